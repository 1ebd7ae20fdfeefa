// The whole program, run in a process of its own, ends cleanly after it has shown a PNG
// picture through GDI+ and drawn text that no window font holds (a footprint named with a
// NUL, texts with C1 controls, a Chinese letter): GDI+ ends fontconfig only once Qt has let
// go of the fonts it took for them.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "platform/textfile.h"
#include "test_support.h"

using testing_support::ReadFile;
using testing_support::WriteFile;

TEST(ProgramExit, EndsCleanlyAfterGdiPlusAndFallbackFonts) {
  testing_support::TempFolder home;
  for (const char* sub : {"data", "config", "cache", "runtime"})
    std::filesystem::create_directories(home / sub);
  std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
  std::string cps = ReadFile(testing_support::SourcePath("data/empreinte/CI/SOT23.cps"));
  cps.replace(cps.find("SOT23.cps"), 9, std::string("NU\0L.cps", 8));
  cps.replace(cps.find("Q?\xB7"), 3, std::string("Q\0\x81\xB7", 4));
  WriteFile(home / "odd.cps", cps);

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("HOME", QString::fromStdString(home.path()));
  env.insert("XDG_DATA_HOME", QString::fromStdString(home / "data"));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(home / "config"));
  env.insert("XDG_CACHE_HOME", QString::fromStdString(home / "cache"));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(home / "runtime"));
  env.insert("PAKVUE_PROBE_PNG", QString::fromStdString(testing_support::SourcePath("data/3D/PKV_DIL8.png")));
  env.insert("PAKVUE_PROBE_CPS", QString::fromStdString(home / "odd.cps"));
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.setWorkingDirectory(QString::fromStdString(home.path()));
  probe.start(QStringLiteral(PAKVUE_EXIT_PROBE), {});
  ASSERT_TRUE(probe.waitForStarted(30000));
  ASSERT_TRUE(probe.waitForFinished(180000)) << "the program did not end";
  const std::string out = probe.readAllStandardOutput().toStdString();
  const std::string err = probe.readAllStandardError().toStdString();
  // GDI+ was up (libgdiplus is a dependency: its absence fails here) and the footprint drawn.
  EXPECT_NE(out.find("GDI+ loaded"), std::string::npos) << out << err;
  EXPECT_NE(out.find("odd.cps drawn"), std::string::npos) << out << err;
  EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << err;
  EXPECT_EQ(probe.exitCode(), 0) << err;
  EXPECT_EQ(err.find("FcCacheFini"), std::string::npos) << err;
}
