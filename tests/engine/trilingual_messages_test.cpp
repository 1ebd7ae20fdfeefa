/*
 * Tests that the engine's message helpers follow the global TriMessage.Langue: PickMessage picks a
 * text by language index, LoadTextFile reports a missing file or a folder and keeps the list, and
 * CheckDecimalPoint warns only when the separator is not a point.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/sysinfo.h"
#include "test_support.h"

TEST(TrilingualMessage, PicksTheCurrentLanguage) {
  // Language 2 selects the second of the three texts, TextES.
  TriMessage.Langue = 2;
  TriMessage.TextFR = "a";
  TriMessage.TextES = "b";
  TriMessage.TextEN = "c";
  std::string text = "x";
  PickMessage(text);
  EXPECT_EQ(text, "b");
  // Language 0 matches none of the three texts, so the string keeps its earlier value.
  TriMessage.Langue = 0;
  text = "x";
  PickMessage(text);
  EXPECT_EQ(text, "x");
  // Langue is process-wide, so it is set back to 1 before later tests run.
  TriMessage.Langue = 1;
}

TEST(TrilingualMessage, LoadTextFileReportsAMissingFile) {
  testing_support::TempFolder dir;
  StringList lines = {"kept"};
  TriMessage.Langue = 3;
  // Language 3 gives the English message, and a failed load leaves the list unchanged.
  EXPECT_FALSE(LoadTextFile(lines, "x.dat"));
  EXPECT_EQ(LastMessage, "x.dat: File not found");
  EXPECT_EQ(lines, StringList{"kept"});
  EXPECT_FALSE(LoadTextFile(lines, dir.path()));  // a folder is no file
  // CR LF ends are stripped, giving exactly two lines and no empty third one.
  testing_support::WriteFile(dir / "p.dat", "a\r\nb\r\n");
  EXPECT_TRUE(LoadTextFile(lines, dir / "p.dat"));
  EXPECT_EQ(lines, (StringList{"a", "b"}));
  TriMessage.Langue = 1;
}

TEST(TrilingualMessage, DecimalPointWarningOnlyWhenTheSeparatorIsNotAPoint) {
  testing_support::RecordingMessages messages;
  for (int l : {1, 2, 3}) {
    TriMessage.Langue = l;
    CheckDecimalPoint();
  }
  EXPECT_TRUE(messages.entries.empty());
  platform::SetDecimalSeparatorForTests(',');
  TriMessage.Langue = 3;
  CheckDecimalPoint();
  // The separator is restored before the assertion, so a failing ASSERT cannot leave ',' set for
  // other tests.
  platform::SetDecimalSeparatorForTests('.');
  TriMessage.Langue = 1;
  ASSERT_EQ(messages.entries.size(), 1u);
  EXPECT_EQ(messages.entries[0].text,
            "With Povray, you must use decimal point: \".\", not \",\"\rsee Windows / "
            "Configuration panel to set this");
}
