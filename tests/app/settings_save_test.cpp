// Closing the main window keeps its settings ("Pakvue", "Historique" and the open file's
// line under "OldLine") in one write of the "_option" file, which ends byte for byte as the
// separate writes of each key, one file replace each, left it; what cannot be kept is said.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "app/main_window.h"
#include "app_support.h"
#include "common/files_and_programs.h"
#include "failing_file_calls.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"
#include "test_support.h"

using platform::FromQ;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

// The settings file as the window would leave it writing each key on its own, in its order,
// through a profile file that reads and replaces the file at every key.
std::string WrittenKeyByKey(TChild& w, const std::string& file) {
  const platform::ProfileFile ini(file);
  const std::pair<const char*, std::string> keys[] = {
      {"dir_pvexe", dir_pvexe},
      {"dir_pv", dir_pv},
      {"dir_inc", dir_inc},
      {"dir_dat", dir_dat},
      {"dir_vignette", dir_vignette},
      {"pack", FromQ(w.EditFilePack->text())},
      {"recherche", FromQ(w.CBBCherche->currentText())},
      {"Dir_FsPOV", Dir_FsPOV},
      {"langage", platform::IntToText(TriMessage.Langue)},
      {"tailleLB", platform::IntToText(w.LB->font().pointSize())},
      {"OldFile", w.PackFileName},
      {"Soft", platform::IntToText(w.Soft)},
  };
  for (const auto& [key, value] : keys) ini.WriteString("Pakvue", key, value);
  for (int i = 1; i <= 10; ++i) ini.WriteString("Historique", platform::IntToText(i), w.History[i]);
  if (w.SelectedIndex() >= 0) ini.WriteInteger("OldLine", w.PackFileName, w.SelectedIndex());
  return platform::FileExists(file) ? ReadFile(file) : std::string();
}

size_t Count(const std::vector<std::string>& log, const char* call) {
  return static_cast<size_t>(std::count(log.begin(), log.end(), call));
}

// A warning naming the settings file and `what`.
bool SaidNotSaved(const testing_support::RecordingMessages& messages, const std::string& file,
                  const std::string& what) {
  for (const auto& m : messages.entries)
    if (m.kind == platform::MessageKind::Warning && m.text.find(file) == 0 && m.text.find(what) != std::string::npos)
      return true;
  return false;
}

// A settings file of an earlier run: LF line ends, a comment, keys in another case, a quoted
// value, a blank line closing a section, another component's 3D options, and lines of
// other pack files.
const char* const kEarlierFile =
    "; Pakvue\n"
    "[R1 / 10k]\ncolor=255\ntr=0.5\n"
    "[pakvue]\nLANGAGE=2\npack=\"perso.dat\"\n  tailleLB = 11 \n\n"
    "[Historique]\n1=condensateur\n2=résistance\n"
    "[OldLine]\n/ailleurs/3dpack.dat=4\n";

}  // namespace

TEST(SettingsSave, OneWriteLeavesTheFileTheKeyByKeyWritesLeft) {
  struct Case {
    const char* name;
    const char* earlier;  // the file before the start; nullptr: none
    std::function<void(RunningProgram&)> use;
    const char* refused;  // the setting reported as not saved; nullptr: none
  } cases[] = {
      {"first close", nullptr, [](RunningProgram&) {}, nullptr},
      {"a file of an earlier run", kEarlierFile,
       [](RunningProgram& win) {
         win.Click("RB_EN");
         win.Click("RBEA");
         win.Click("Button18");
         win.w().CBBCherche->setEditText(platform::ToQ("DIL à 14"));
       },
       nullptr},
      {"an open file, a selected line and a full history", kEarlierFile,
       [](RunningProgram& win) {
         win.Click("Button1");
         win.Select(3);
         for (int i = 1; i <= 12; ++i) win.w().AddToHistory("recherche n°" + platform::IntToText(i));
       },
       nullptr},
      {"a folder named with a line break", nullptr,
       [](RunningProgram& win) { dir_vignette = win.tree.root / "3D/deux\nlignes/"; }, "dir_vignette"},
      {"a pack file whose path holds \"=\"", nullptr,
       [](RunningProgram& win) {
         const std::string path = win.tree.root / "3D/a=b.dat";
         WriteFile(path, ReadFile(win.tree.root / "3D/cd3d_pack.dat"));
         win.w().OpenPackFile(path);
         win.Select(2);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunningProgram win([&](ProgramTree& tree) {
      if (c.earlier) WriteFile(tree.SettingsFile(), c.earlier);
    });
    c.use(win);
    const std::string file = win.tree.SettingsFile();
    const std::string reference = win.tree.root / "reference.ini";
    if (platform::FileExists(file)) WriteFile(reference, ReadFile(file));
    const std::string expected = WrittenKeyByKey(win.w(), reference);
    ASSERT_NE(expected.find("[Historique]"), std::string::npos);

    FailingFileCalls calls(0, 0);
    win.w().close();
    EXPECT_EQ(calls.RenamesTo(file), 1u) << "one file replace";
    EXPECT_EQ(ReadFile(file), expected);
    // The search window's state goes with them, in one write of its own file.
    EXPECT_EQ(calls.RenamesTo(SuiteIniName(4)), 1u);
    EXPECT_EQ(Count(calls.log(), "rename"), 2u);
    EXPECT_NE(ReadFile(SuiteIniName(4)).find("[Dlg135]"), std::string::npos);
    EXPECT_EQ(c.refused != nullptr, SaidNotSaved(win.messages, file, c.refused ? c.refused : ""));
    if (!c.refused) { EXPECT_TRUE(win.messages.entries.empty()) << win.messages.entries.front().text; }
  }
}

// A close whose write fails at any of its system calls, or whose settings file cannot be
// read, says so; the file is the one before or the whole new one, never a mix. The search
// window's state, written next, is reported the same way.
TEST(SettingsSave, AFailedWriteIsReported) {
  bool stateFailed = false;
  for (int failAt = 1;; ++failAt) {
    SCOPED_TRACE(failAt);
    RunningProgram win([](ProgramTree& tree) { WriteFile(tree.SettingsFile(), kEarlierFile); });
    win.Click("Button14");
    win.Select(1);
    const std::string file = win.tree.SettingsFile();
    const std::string before = ReadFile(file);
    const std::string reference = win.tree.root / "reference.ini";
    WriteFile(reference, before);
    const std::string after = WrittenKeyByKey(win.w(), reference);
    FailingFileCalls calls(failAt, EIO);
    win.w().close();
    if (!calls.failed()) {
      EXPECT_EQ(ReadFile(file), after);
      EXPECT_TRUE(win.messages.entries.empty());
      EXPECT_GT(failAt, 4) << "a replace makes several calls";
      break;
    }
    const std::string now = ReadFile(file);
    EXPECT_TRUE(now == before || now == after) << calls.failedCall();
    const bool settingsTold = SaidNotSaved(win.messages, file, std::strerror(EIO));
    const bool stateTold = SaidNotSaved(win.messages, SuiteIniName(4), std::strerror(EIO));
    EXPECT_NE(settingsTold, stateTold) << calls.failedCall();
    EXPECT_EQ(win.messages.entries.size(), 1u);
    if (stateTold) { EXPECT_EQ(now, after); }
    stateFailed = stateFailed || stateTold;
  }
  EXPECT_TRUE(stateFailed);

  // The line kept as another file opens, then the close.
  RunningProgram unreadable;
  unreadable.Click("Button14");
  unreadable.Select(1);
  unreadable.w().IniFileName = "/proc/self/mem";  // its first read fails, for root too
  FailingFileCalls calls(0, 0);
  unreadable.Click("Button1");
  ASSERT_EQ(unreadable.messages.entries.size(), 1u);
  EXPECT_TRUE(SaidNotSaved(unreadable.messages, "/proc/self/mem", std::strerror(EIO)));
  unreadable.w().close();
  EXPECT_EQ(unreadable.messages.entries.size(), 2u);
  EXPECT_FALSE(calls.Touched("/proc/self/")) << "a file that could not be read is not written";
}
