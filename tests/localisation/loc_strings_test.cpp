#include <gtest/gtest.h>


#include "fake_form.h"
#include "localisation/loc_dialog_captions.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"
#include "work_clock.h"

namespace {

const char D = '\x01';

TEST(LocStrings, FieldRoutines) {
  const std::string two = L("K", {"a", "b"});     // K|a|b|
  const std::string one = L("K", {"a"});
  EXPECT_EQ(loc::StartOfField(two, D, 3), 5);     // the first character of value 2
  EXPECT_EQ(loc::StartOfField(one, D, 3), static_cast<int>(one.size()));
  EXPECT_EQ(loc::Field(two, D, 0), "K");
  EXPECT_EQ(loc::Field(two, D, 2), "b");
  EXPECT_EQ(loc::Field(two, D, 5), "");
  EXPECT_EQ(loc::DelimiterCount(two, D), 3);
  EXPECT_EQ(loc::DeleteValue(L("K", {"a", "b", "c"}), D, 2), L("K", {"a", "c", ""}));
  EXPECT_EQ(loc::MoveValue(L("K", {"a", "b", "c"}), D, 1, 3), L("K", {"b", "c", "a"}));
  EXPECT_EQ(loc::MoveValue(L("K", {"a", "b", "c"}), D, 2, 2), L("K", {"a", "b", "c"}));
  EXPECT_EQ(loc::ValueOfKey({L("x", {"1"}), L("Key", {"2", "3"})}, "KEY", D, 2), "3");
  EXPECT_EQ(loc::ValueOfKey({L("x", {"1"})}, "none", D, 1), "");
}

// The key index answers every key as IndexOfKey and ValueOfKey do: ignoring case (accented
// letters of Windows-1252 too), the first of keys alike, a line without delimiter keyed by
// all of it; and by a search once the list has changed.
TEST(LocStrings, KeyIndexAnswersAsASearchOfTheList) {
  TLocStrings list{L("Label1", {"ANSI_CHARSET"}), L("\xC9tiquette", {"GREEK_CHARSET"}), L("LABEL1", {"OEM_CHARSET"}),
                   "Bare", L("", {"empty key"}), L("Memo", {"", "RUSSIAN_CHARSET"})};
  const char* keys[] = {"Label1", "label1", "LABEL1", "\xE9tiquette", "\xC9TIQUETTE", "Bare", "bare", "", "Memo",
                        "Memo ", "Lab", "Label1\x01", "None"};
  const loc::KeyIndex index(list, D);
  for (const char* key : keys) {
    EXPECT_EQ(index.IndexOf(key), loc::IndexOfKey(list, key, D)) << key;
    for (int n : {1, 2}) EXPECT_EQ(index.ValueOf(key, n), loc::ValueOfKey(list, key, D, n)) << key << " " << n;
  }
  EXPECT_EQ(index.IndexOf("label1"), 0);
  EXPECT_EQ(index.ValueOf("MEMO", 2), "RUSSIAN_CHARSET");
  list.insert(list.begin(), L("Memo", {"THAI_CHARSET"}));
  EXPECT_EQ(index.IndexOf("Memo"), 0);
  list.erase(list.begin(), list.begin() + 2);
  EXPECT_EQ(index.IndexOf("label1"), 1);
  EXPECT_EQ(index.IndexOf("Bare"), loc::IndexOfKey(list, "Bare", D));
}

TEST(LocStrings, ReplaceText) {
  struct Case { const char* text; const char* pattern; const char* by; bool first; const char* expected; } cases[] = {
      {"N&o To All", "&", "", false, "No To All"},
      {"&a&b", "&", "", true, "a&b"},
      {"abc", "", "x", false, "abc"},
      {"aaa", "a", "aa", false, "aaaaaa"},  // the replacement is not searched again
      {"x~!@#y~!@#", "~!@#", "\x01", false, "x\x01y\x01"},
  };
  for (const auto& c : cases) EXPECT_EQ(loc::ReplaceText(c.text, c.pattern, c.by, c.first), c.expected) << c.text;
}

// A value dense with delimiters, and a long pattern that almost matches everywhere, are
// replaced in one linear pass: a 1 MB value took most of a minute when each replacement
// copied the rest of the text.
TEST(LocStrings, ReplaceTextIsLinearOnDenseAndNearMatches) {
  const std::string dense(1 << 20, '~');
  const testing_support::WorkClock work;
  const std::string replaced = loc::ReplaceText(dense, "~", std::string(1, D));
  const std::string near = std::string(1 << 20, 'a');
  const std::string pattern = std::string(4096, 'a') + "b";
  EXPECT_EQ(loc::ReplaceText(near, pattern, "x"), near);
  const std::string mixed = loc::ReplaceText(std::string(1 << 19, 'a') + pattern + "z", pattern, "!");
  const double seconds = work.Seconds();
  EXPECT_EQ(replaced, std::string(1 << 20, D));
  EXPECT_EQ(mixed, std::string(1 << 19, 'a') + "!z");
  EXPECT_LT(seconds, 10.0);  // milliseconds; quadratic took most of a minute
}

TEST(LocStrings, KeepValuesAndSplitFields) {
  struct Case { std::string line; int count; std::string expected; } cases[] = {
      {L("K", {"a", "b", "c"}), 2, L("K", {"a", "b"})},
      {L("K", {"a", "b", "c"}), 3, L("K", {"a", "b", "c"})},
      {L("K", {"a"}), 2, L("K", {"a"})},
      {"K\x01" "a\x01" "b", 1, L("K", {"a"})},
      {"K", 1, "K"},
  };
  for (const auto& c : cases) EXPECT_EQ(loc::KeepValues(c.line, D, c.count), c.expected) << c.line << " " << c.count;
  EXPECT_EQ(loc::SplitFields("K\x01\x01x", D), (std::vector<std::string_view>{"K", "", "x"}));
}

TEST(LocStrings, TestModeTransforms) {
  EXPECT_EQ(loc::FlipCase("Ab1é"), "aB1É");
  // "abcde" at 50 %: 2.5 padding characters round to 2 (halves to even).
  struct Case { const char* text; int percent; const char* expected; } cases[] = {
      {"abc", 100, "a*b*c*"}, {"abcd", 50, "abc*d*"}, {"", 100, ""}, {"ab", 0, "ab"}, {"abcde", 50, "abcd*e*"}};
  for (const auto& c : cases) EXPECT_EQ(loc::ExpandChars(c.text, '*', c.percent), c.expected) << c.text << " " << c.percent;
  auto width = [](const std::string& s) { return static_cast<long long>(s.size()) * 6; };
  const std::string wide = loc::ExpandWidth("abcd", '*', 100, width);
  EXPECT_EQ(wide.size(), 8u);
  EXPECT_EQ(loc::ReplaceText(wide, "*", ""), "ABCD");
  // A padding character without width: the widening stops instead of running forever.
  auto noPadWidth = [](const std::string& s) {
    return static_cast<long long>(s.size() - std::count(s.begin(), s.end(), '*')) * 6;
  };
  EXPECT_EQ(loc::ExpandWidth("abcd", '*', 100, noPadWidth), "ABC*D");
}

TEST(LocStrings, CommaTextRoundTrip) {
  const TLocStrings cases[] = {{"a", "b"}, {"with blank", "x"}, {"quo\"te", ""}, {"a,b"}, {}};
  for (const auto& lines : cases) EXPECT_EQ(loc::ParseCommaText(loc::CommaText(lines)), lines) << loc::CommaText(lines);
  EXPECT_EQ(loc::ParseCommaText("a b,c"), (TLocStrings{"a", "b", "c"}));
}

TEST(LocStrings, DialogCaptionsCompleteAndTrim) {
  TLocLang lang(nullptr);
  EXPECT_EQ(lang.DlgsCaptions.size(), 15u);
  EXPECT_EQ(lang.DlgsCaptions[0], L("Warning", {"Avertissement"}));
  EXPECT_EQ(lang.DlgsCaptions[12], L("No To All", {"Non à &tout"}));
  lang.SetNeedAllDlgs(true);
  ASSERT_EQ(lang.DlgsCaptions.size(), 83u);
  EXPECT_EQ(lang.DlgsCaptions[16], L("Look in:", {"Look &in:"}));
  EXPECT_EQ(lang.DlgsCaptions[82], L("Close", {"Close"}));
  lang.SetNeedAllDlgs(false);
  EXPECT_EQ(lang.DlgsCaptions.size(), 15u);
  EXPECT_FALSE(IsExtraDialogCaption("Yes To All"));
  EXPECT_TRUE(IsExtraDialogCaption("Look in:"));
}

}  // namespace
