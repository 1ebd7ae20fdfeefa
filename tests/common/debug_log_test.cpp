#include <gtest/gtest.h>

#include <cstdlib>

#include "common/help_router.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "test_support.h"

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
  InitHelpFuncs({"-DEBUG"});
  EXPECT_TRUE(Help.DebugSwitch);
  EXPECT_NE(ProgramLog().FileName().find("/Pakvue/HHDebug.txt"), std::string::npos);
  EXPECT_EQ(ProgramLog().FileName().rfind(std::getenv("XDG_CACHE_HOME"), 0), 0u);  // per user
  platform::Lines lines;
  ASSERT_TRUE(platform::ReadTextLines(ProgramLog().FileName(), lines));
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[1].rfind("Log File:             \t", 0), 0u);
  InitHelpFuncs({"--debug"});
  EXPECT_FALSE(Help.DebugSwitch);
  EXPECT_FALSE(platform::FileExists(ProgramLog().FileName()));  // deleted, nothing written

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
