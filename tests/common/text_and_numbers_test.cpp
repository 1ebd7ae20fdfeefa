/*
 * Checks the text and number helpers one rule at a time, mostly through tables of inputs with
 * their expected results. They cover splitting on the 0xB7 byte or another separator into the
 * shared FieldList, finding and counting separators, and trimming decimal text. Reading numbers
 * with either decimal separator, with blanks around them or with unit suffixes is checked next,
 * then splitting and comparing names, reading marked sections and several small routines. The last
 * test checks how control bytes are made visible.
 */
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/text_and_numbers.h"
#include "platform/sysinfo.h"
#include "test_support.h"

TEST(SplitFields, FollowsTheSplitterRules) {
  struct Case { std::string text; StringList items; };
  // One trailing separator is dropped, but a second one keeps an empty field: "a··" gives {"a",
  // ""}. Both an empty text and a lone separator give one empty field.
  const Case cases[] = {
      {"a\xB7" "b", {"a", "b"}},   {"a\xB7" "b\xB7", {"a", "b"}},
      {"a\xB7\xB7" "b", {"a", "", "b"}}, {"a\xB7\xB7", {"a", ""}},
      {"\xB7" "a", {"", "a"}},     {"\xB7", {""}},
      {"", {""}},
  };
  for (const auto& c : cases) {
    SplitFields(c.text);
    EXPECT_EQ(FieldList, c.items) << c.text;
  }
  SplitFieldsBy("x:y:", ':');
  EXPECT_EQ(FieldList, (StringList{"x", "y"}));
  // SplitToFields returns its own list; FieldList is shared and is overwritten by the next split,
  // as SplitFieldsBy("other") shows.
  StringList kept = SplitToFields("p:q", ':');
  SplitFieldsBy("other", ':');
  EXPECT_EQ(kept, (StringList{"p", "q"}));  // a second split cannot take a caller's items
}

TEST(Separators, FindCountAndSplit) {
  int pos = -1;
  // Positions are 1-based: the second ':' of "a:b:c" is its fourth character. Asking for the third
  // ':' fails and leaves pos at the length plus one, 6, and n = 0 succeeds with pos 0.
  EXPECT_TRUE(FindNthChar("a:b:c", ':', 2, pos));
  EXPECT_EQ(pos, 4);
  EXPECT_FALSE(FindNthChar("a:b:c", ':', 3, pos));
  EXPECT_EQ(pos, 6);
  EXPECT_TRUE(FindNthChar("a:b:c", ':', 0, pos));
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(CountChar(':', "a:b::"), 3);
  // CountCharIn counts only within the first n characters: "a:b" holds one ':'. A count of 99 is
  // cut to the whole text, and 0 counts nothing.
  EXPECT_EQ(CountCharIn("a:b::", ':', 3), 1);
  EXPECT_EQ(CountCharIn("a:b::", ':', 0), 0);
  EXPECT_EQ(CountCharIn("a:b::", ':', 99), 3);
  std::string before = "x", after = "y";
  // A failed split empties both outputs, so the "x" and "y" they held are gone.
  EXPECT_FALSE(SplitAtChar("abc", before, after, 'x'));
  EXPECT_EQ(before + after, "");
  // Only the first backslash splits; the later ones stay in after.
  EXPECT_TRUE(SplitAtBackslash("a\\b\\c", before, after));
  EXPECT_EQ(before, "a");
  EXPECT_EQ(after, "b\\c");
}

TEST(FloatToTextTrim, TrimsZerosAndThePoint) {
  struct Case { double v; int d; const char* text; };
  // The value is rounded to d decimals before the zeros and the point are trimmed, so 0.004 at 2
  // decimals gives "0". A negative value that rounds to zero, or -0.0, gives "0" without a sign.
  const Case cases[] = {{1.5, 2, "1.5"},   {2.0, 2, "2"},       {100, 2, "100"},
                        {0.004, 2, "0"},   {12, 0, "12"},       {-0.25, 3, "-0.25"},
                        {100, 0, "100"},   {-0.001, 2, "0"},    {-0.0, 2, "0"},
                        {0.635, 3, "0.635"}};
  for (const auto& c : cases) EXPECT_EQ(FloatToTextTrim(c.v, c.d), c.text) << c.v;
}

TEST(Numbers, ReadWithAnySeparatorAndUnits) {
  // Both ',' and '.' are read as the decimal separator. On failure the EConvertError text quotes
  // the input whole, blanks included.
  EXPECT_DOUBLE_EQ(StrToFloatLocal("1,5"), 1.5);
  EXPECT_DOUBLE_EQ(StrToFloatLocal("1.5"), 1.5);
  try {
    StrToFloatLocal("x1");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'x1' n'est pas une valeur en virgule flottante correcte");
  }
  // Blanks and control characters around the number are skipped, as the class library's
  // conversion does; inside it, or alone, they are no number.
  struct Blank { std::string text; bool ok; double value; };
  // Bytes up to the space, NUL included, are skipped before and after the number. 0xA0 and 0x7F
  // are not skipped, and a blank inside the number, as in "2 5" or "- 2", makes it fail.
  const Blank blanks[] = {{" 2 ", true, 2},          {"\t-2,5\r\n", true, -2.5}, {"  1e3", true, 1000},
                          {"7   ", true, 7},         {std::string("\x01" "3\x1f", 3), true, 3},
                          {std::string("4\0", 2), true, 4},                      {"2 5", false, 0},
                          {"   ", false, 0},         {"", false, 0},             {"- 2", false, 0},
                          {"\xA0" "2", false, 0},    {"2\x7F", false, 0}};
  for (const Blank& b : blanks) {
    try {
      EXPECT_DOUBLE_EQ(StrToFloatLocal(b.text), b.value) << VisibleControlChars(b.text);
      EXPECT_TRUE(b.ok) << VisibleControlChars(b.text);
    } catch (const EConvertError& e) {
      EXPECT_FALSE(b.ok) << VisibleControlChars(b.text);
      EXPECT_EQ(e.what(), "'" + b.text + "' n'est pas une valeur en virgule flottante correcte");
    }
  }
  // IsNumber takes only '.' as separator and allows leading but not trailing blanks; an exponent
  // needs digits, so "1e" fails while "1." passes.
  for (const char* yes : {"1", " -2.5", "+3e4", "1.", "1.5E-2"}) EXPECT_TRUE(IsNumber(yes)) << yes;
  for (const char* no : {"", "1,5", "1 ", "e5", ".", "1e"}) EXPECT_FALSE(IsNumber(no)) << no;

  struct Case { const char* text; bool ok; double value; };
  // 'k' or 'K' multiplies by 1000, with or without a space before it. 'M' multiplies by 1e6 and
  // 'm' by 1e-3. Digits after the suffix are not read, since "2M2" gives 2e6. An unknown suffix
  // leaves the number as it is ("1x" gives 1), and on failure v keeps its old value.
  const Case cases[] = {{"10k", true, 10000},   {"10 K", true, 10000},  {"10K", true, 10000},
                        {"2M2", true, 2000000}, {"3m", true, 0.003},    {"22", true, 22},
                        {"-5k", true, -5000},   {"4.7k", true, 4700},   {"4,7k", true, 4700},
                        {"k5", false, 0},       {"", false, 0},         {"1x", true, 1}};
  for (const auto& c : cases) {
    double v = -1;
    EXPECT_EQ(ParseValueWithUnit(c.text, v), c.ok) << c.text;
    if (c.ok) EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    else EXPECT_EQ(v, -1) << c.text;
  }
}

TEST(Numbers, LocalizeDecimalFollowsTheSeparator) {
  // Only the first '.' or ',' becomes the system decimal separator; later ones stay. With ';' as
  // the separator, "1.5" comes back unchanged.
  EXPECT_EQ(LocalizeDecimal("1,5,6"), "1.5,6");
  platform::SetDecimalSeparatorForTests(',');
  EXPECT_EQ(LocalizeDecimal("1.5.6"), "1,5.6");
  platform::SetDecimalSeparatorForTests(';');
  EXPECT_EQ(LocalizeDecimal("1.5"), "1.5");
  platform::SetDecimalSeparatorForTests('.');
}

TEST(Names, SplitAndCompareNaturally) {
  std::string prefix = "keep";
  int number = 7;
  // Empty text fails and leaves prefix untouched; "abc" also fails but clears prefix. A number too
  // large for an int, or letters after the digits, make it fail.
  EXPECT_FALSE(SplitTextNumber("", prefix, number));
  EXPECT_EQ(prefix, "keep");
  EXPECT_FALSE(SplitTextNumber("abc", prefix, number));
  EXPECT_EQ(prefix, "");
  EXPECT_TRUE(SplitTextNumber("R-12", prefix, number));
  EXPECT_EQ(prefix, "R");
  EXPECT_EQ(number, -12);
  EXPECT_FALSE(SplitTextNumber("R99999999999", prefix, number));
  EXPECT_FALSE(SplitTextNumber("R1a", prefix, number));

  // The prefix is compared first, then the numbers by value, so "R2" comes before "R10"; text
  // after the number breaks a tie.
  EXPECT_EQ(NaturalCompare("R2", "R10"), -1);
  EXPECT_EQ(NaturalCompare("R10", "R2"), 1);
  EXPECT_EQ(NaturalCompare("C1", "R1"), -1);
  EXPECT_EQ(NaturalCompare("R10", "r2"), 0);
  EXPECT_EQ(NaturalCompare("R1a", "R1b"), -1);
  // The third argument chooses whether case is ignored.
  EXPECT_TRUE(SameTextLocale("/Data/3D/", "/data/3d/", true));
  EXPECT_FALSE(SameTextLocale("/Data/3D/", "/data/3d/", false));
}

TEST(MarkedSections, ReadOneSection) {
  // A line is a section line when it starts with the 0xA4 byte; the name is the text between two
  // such bytes, and is empty for a lone marker.
  EXPECT_FALSE(IsSectionLine(""));
  EXPECT_TRUE(IsSectionLine("\xA4"));
  EXPECT_EQ(SectionName("\xA4"), "");
  EXPECT_EQ(SectionName("\xA4Pastille\xA4"), "Pastille");
  const StringList source = {"x", "\xA4" "A\xA4", "a1", "a2", "\xA4" "B\xA4", "b1"};
  StringList dest = {"old"};
  // dest is replaced, not appended to, by the lines after the section line up to the next section
  // line. Names match case-sensitively, and a section that is not found leaves dest empty.
  EXPECT_TRUE(ReadMarkedSection("A", source, dest));
  EXPECT_EQ(dest, (StringList{"a1", "a2"}));
  EXPECT_TRUE(ReadMarkedSection("B", source, dest));
  EXPECT_EQ(dest, (StringList{"b1"}));
  EXPECT_FALSE(ReadMarkedSection("b", source, dest));
  EXPECT_TRUE(dest.empty());
}

TEST(SmallRoutines, Edges) {
  // The last character of an empty text is reported as a space.
  EXPECT_EQ(LastChar(""), ' ');
  EXPECT_EQ(DeleteLastChar(""), "");
  EXPECT_EQ(DeleteLastChar("ab"), "a");
  std::string t = "0";
  // Leading copies are trimmed, but a text made only of that character keeps one of it: "000"
  // becomes "0".
  TrimLeadingChar(t, '0');
  EXPECT_EQ(t, "0");
  t = "000";
  TrimLeadingChar(t, '0');
  EXPECT_EQ(t, "0");
  t = "0012";
  TrimLeadingChar(t, '0');
  EXPECT_EQ(t, "12");
  EXPECT_FALSE(HasNoWildcard("a*"));
  EXPECT_TRUE(HasNoWildcard("ab"));
  testing_support::RecordingMessages messages;
  // WildcardMessage records one warning with the caption and text checked below.
  WildcardMessage();
  ASSERT_EQ(messages.entries.size(), 1u);
  EXPECT_EQ(messages.entries[0].caption, "Avertissement");
  EXPECT_EQ(messages.entries[0].text, "Les caractères * et ? sont interdits.");
  EXPECT_EQ(MaxF(1, 1), 1);
  EXPECT_TRUE(InRangeI(3, 3, 4));
}

TEST(VisibleControlChars, EveryControlCharacterShows) {
  struct Case {
    std::string text, shown;
  };
  // Bytes 0 to 31 and 127 become caret pairs such as ^@ and ^?, and five bytes above 0x80 become
  // their hex value in angle brackets. All other bytes pass unchanged, so a second pass over the
  // result changes nothing.
  const Case cases[] = {
      {"DIL8.cps", "DIL8.cps"},
      {std::string("NU\0L", 4), "NU^@L"},
      {"a\tb", "a^Ib"},
      {"a\r\nb", "a^M^Jb"},
      {"\x01\x1F", "^A^_"},
      {"x\x7Fy", "x^?y"},
      {"\x81\x8D\x8F\x90\x9D", "<81><8D><8F><90><9D>"},
      // Assigned Windows-1252 characters and the marks themselves stay.
      {"\x80 é \x9F ^@ <81> a:b", "\x80 é \x9F ^@ <81> a:b"},
      {"", ""},
  };
  for (const Case& c : cases) {
    const std::string shown = VisibleControlChars(c.text);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(VisibleControlChars(shown), shown);  // nothing left to show
  }
  // Every one of the 256 bytes comes out as characters that a font draws.
  for (int b = 0; b < 256; ++b) {
    // The output for each single byte must hold no byte that would itself be shown: nothing below
    // 32, not 127 and none of the five bracketed bytes.
    const std::string shown = VisibleControlChars(std::string(1, static_cast<char>(b)));
    for (char c : shown) {
      const auto u = static_cast<unsigned char>(c);
      EXPECT_TRUE(u >= 32 && u != 127 && u != 0x81 && u != 0x8D && u != 0x8F && u != 0x90 && u != 0x9D) << b;
    }
  }
}
