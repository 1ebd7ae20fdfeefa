#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "common/help_router.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "test_support.h"

namespace {

// The running program's file set to `path` for the test's life; the log is then ended.
struct ProgramAt {
  explicit ProgramAt(const std::string& path) { platform::SetExecutablePathForTests(path); }
  ~ProgramAt() {
    InitHelpFuncs({});
    platform::SetExecutablePathForTests("");
  }
};

// A folder of mode 0555 for the test's life, made writable again for its removal.
struct ReadOnlyFolder {
  explicit ReadOnlyFolder(std::string folder) : path(std::move(folder)) {
    platform::CreateFolders(path);
    std::filesystem::permissions(platform::FsPath(path), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
  }
  ~ReadOnlyFolder() {
    std::filesystem::permissions(platform::FsPath(path), std::filesystem::perms::owner_all);
  }
  // Root writes into it all the same.
  bool Writable() const { return ::access(path.c_str(), W_OK) == 0; }
  std::string path;
};

}  // namespace

TEST(DebugLog, LinesRulersAndPrefixes) {
  testing_support::TempFolder dir;
  TDebugLog log(dir / "HHDebug.txt", true, true, false, false);
  log.WriteLine("-");
  log.WriteLine("=");
  log.WriteLine("!x");
  log.WriteLine("");
  log.WriteLine("hello");
  platform::Lines lines;
  ASSERT_TRUE(platform::ReadTextLines(dir / "HHDebug.txt", lines));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], std::string(79, '-'));
  EXPECT_EQ(lines[1], std::string(79, '='));
  EXPECT_EQ(lines[2], "x");
  EXPECT_EQ(lines[3].size(), 11u);  // "HH:MM:SS" and three blanks
  EXPECT_EQ(lines[4].substr(11), "hello");
  // A second start replaces the first start's log.
  TDebugLog again(dir / "HHDebug.txt", true, false, false, false);
  again.WriteLine("second");
  ASSERT_TRUE(platform::ReadTextLines(dir / "HHDebug.txt", lines));
  EXPECT_EQ(lines, platform::Lines{"second"});
  // A folder that cannot hold the log moves it to the per-user temporary folder.
  TDebugLog moved(dir / "no/such/HHDebug.txt", true, false, false, false);
  EXPECT_EQ(platform::FolderOf(moved.FileName()),
            platform::SpecialFolderPath(platform::SpecialFolder::Temp));
}

TEST(DebugLog, SwitchHeaderAndVersionNames) {
  testing_support::TempFolder dir;
  platform::CreateFolders(dir / "bin");
  ProgramAt program(dir / "bin/Pakvue");
  InitHelpFuncs({"-DEBUG"});
  EXPECT_TRUE(Help.DebugSwitch);
  platform::Lines lines;
  ASSERT_TRUE(platform::ReadTextLines(ProgramLog().FileName(), lines));
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[1].rfind("Log File:             \t", 0), 0u);
  InitHelpFuncs({"--debug"});
  EXPECT_FALSE(Help.DebugSwitch);
  EXPECT_FALSE(platform::FileExists(ProgramLog().FileName()));  // deleted, nothing written
  // A file "debug.debug" beside the program turns the log on without a switch.
  testing_support::WriteFile(dir / "bin/debug.debug", "");
  InitHelpFuncs({});
  EXPECT_TRUE(Help.DebugSwitch);
  EXPECT_TRUE(platform::FileExists(ProgramLog().FileName()));
  platform::DeleteFileAt(dir / "bin/debug.debug");

  testing_support::RecordingMessages messages;
  DebugError("Cannot open %s (%d)", {"help.chm", "2"});
  ASSERT_EQ(messages.entries.size(), 1u);
  EXPECT_EQ(messages.entries[0].text, "Cannot open help.chm (2)");

  struct Case { unsigned v[4]; const char* hh; const char* ie; };
  const Case cases[] = {
      {{5, 2, 3669, 0}, "1.4a", "Internet Explorer 5.01"},
      {{5, 2, 3670, 0}, "> 1.4a", "Internet Explorer 5.01"},
      {{5, 50, 4134, 100}, "> 1.4a", "Internet Explorer 5.5 for Windows Me (4.90.3000)"},
      {{4, 72, 7290, 5}, "1.0", "Internet Explorer 4.01 Service Pack 2 (SP2)"},
      {{1, 0, 0, 0}, "< 1.0", "< Internet Explorer 1.0 (Plus!)"},
      {{9, 0, 0, 0}, "> 1.4a", "> Internet Explorer 8"},
      {{6, 0, 2900, 2180}, "> 1.4a", "Internet Explorer 6 (Windows XP SP2)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HtmlHelpFriendlyName(c.v), c.hh);
    EXPECT_EQ(BrowserFriendlyName(c.v), c.ie);
  }
}

// The log goes beside the program when its folder can be written (a build tree), else to the
// per-user temporary folder (an installed program's folder, a folder removed since the start).
TEST(DebugLog, BesideTheProgramWhenItsFolderCanBeWrittenElseInTheTemporaryFolder) {
  testing_support::TempFolder dir;
  platform::CreateFolders(dir / "bin");
  const ReadOnlyFolder locked(dir / "locked/");
  const std::string temporary = std::string(std::getenv("XDG_CACHE_HOME")) + "/Pakvue/tmp/";
  const struct {
    const char* what;
    std::string program, folder;
  } cases[] = {
      {"a build tree", dir / "bin/Pakvue", dir / "bin/"},
      {"a folder of mode 0555", locked.path + "Pakvue", locked.Writable() ? locked.path : temporary},
      {"a folder that takes no file, even from root", "/proc/Pakvue", temporary},
      {"a folder that is gone", dir / "gone/Pakvue", temporary},
  };
  const std::string folders[] = {dir / "bin/", locked.path, temporary};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& folder : folders) platform::DeleteFileAt(folder + "HHDebug.txt");
    ProgramAt program(c.program);
    InitHelpFuncs({"-debug"});
    const std::string log = c.folder + "HHDebug.txt";
    EXPECT_EQ(Help.LogFolder, c.folder);
    EXPECT_EQ(ProgramLog().FileName(), log);
    platform::Lines lines;
    EXPECT_TRUE(platform::ReadTextLines(log, lines));
    EXPECT_TRUE(lines.size() > 1 && lines[1] == "Log File:             \t" + log);
    for (const auto& folder : folders) {
      if (folder == c.folder) continue;
      EXPECT_FALSE(platform::FileExists(folder + "HHDebug.txt")) << folder;
    }
    // A log made without a file name takes the same folder, and replaces the file there.
    EXPECT_EQ(TDebugLog("", false, true, true, false).FileName(), log);
    EXPECT_FALSE(platform::FileExists(log));
  }
}
