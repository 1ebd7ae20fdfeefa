#include <gtest/gtest.h>

#include "localisation/loc_charsets.h"

namespace {

TEST(Charsets, NamesAndValues) {
  struct Case { const char* name; bool ignoreCase; int value; } cases[] = {
      {"ANSI_CHARSET", false, 0}, {"DEFAULT_CHARSET", false, 1}, {"OEM_CHARSET", false, 255},
      {"russian_charset", true, 204}, {"russian_charset", false, -1}, {"", false, -1}};
  for (const auto& c : cases) EXPECT_EQ(CharsetByName(c.name, c.ignoreCase), c.value) << c.name;
  EXPECT_EQ(CharsetName(238), "EASTEUROPE_CHARSET");
}

TEST(Charsets, Conversions) {
  struct Case { int charset; std::string ansi; std::u16string wide; } cases[] = {
      {0, "Ann\xE9" "e", u"Année"},
      {1, "\x80", u"€"},
      {204, "\xCF\xF0\xE8", u"При"},
      {161, "\xE1", u"α"},
      {238, "\xB9", u"ą"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiToWide(c.ansi, c.charset), c.wide) << c.charset;
    EXPECT_EQ(WideToAnsi(c.wide, c.charset), c.ansi) << c.charset;
  }
  EXPECT_EQ(AnsiToWide("", 204), u"");
}

TEST(Charsets, UnrepresentableCharactersBecomeQuestionMarks) {
  struct Case { int charset; std::u16string wide; std::string ansi; } cases[] = {
      {0, u"a\u0416b", "a?b"},          // Cyrillic in Windows-1252
      {204, u"x\u00E9y", "x?y"},        // é in Windows-1251
      {0, u"\u001A\u0019", "??"},       // never the bytes that stand for LF and CR
      {204, u"\u001Az", "?z"},
  };
  for (const auto& c : cases) EXPECT_EQ(WideToAnsi(c.wide, c.charset), c.ansi) << c.charset;
}

}  // namespace
