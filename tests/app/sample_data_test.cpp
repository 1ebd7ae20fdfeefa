#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

#include "platform/paths.h"
#include "platform/qtext.h"
#include "test_support.h"

using testing_support::ReadFile;
using testing_support::WriteFile;

// The build lays the sample data into the program tree: it adds what is missing and never
// overwrites a file the user edited or rendered there.
TEST(SampleData, LayingKeepsTheUsersFiles) {
  const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
  ASSERT_FALSE(cmake.isEmpty());
  testing_support::TempFolder tree;
  const std::string data = std::string(PAKVUE_SOURCE_DIR) + "/data/";
  std::filesystem::create_directories(tree / "3D");
  WriteFile(tree / "3D/cd3d_pack.dat", "MY EDIT\r\n");
  WriteFile(tree / "3D/CD3D_DIL8.png", "my render");
  auto lay = [&] {
    QProcess p;
    p.start(cmake, {QStringLiteral("-DSOURCE=") + platform::ToQ(data), QStringLiteral("-DTARGET=") + platform::ToQ(tree.path()),
                    QStringLiteral("-P"), platform::ToQ(std::string(PAKVUE_SOURCE_DIR) + "/scripts/lay_sample_data.cmake")});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  };
  lay();
  EXPECT_EQ(ReadFile(tree / "3D/cd3d_pack.dat"), "MY EDIT\r\n");
  EXPECT_EQ(ReadFile(tree / "3D/CD3D_DIL8.png"), "my render");
  EXPECT_EQ(ReadFile(tree / "3D/cd3d_packperso.dat"), ReadFile(data + "3D/cd3d_packperso.dat"));
  EXPECT_TRUE(platform::FileExists(tree / "3D/Pakvue_Introduction.pov"));
  EXPECT_TRUE(std::filesystem::is_directory(tree / "bin"));
  // A second build changes nothing the user wrote meanwhile.
  WriteFile(tree / "3D/cd3d_packperso.dat", "EDITED LATER\r\n");
  lay();
  EXPECT_EQ(ReadFile(tree / "3D/cd3d_packperso.dat"), "EDITED LATER\r\n");
}
