/*
 * Checks the character-set table and the conversions between single-byte text and UTF-16. Names
 * map to numbers and back, each code page converts both ways, and characters a code page lacks
 * become '?'. The wide getters of TLocLang convert a translation in the code page that the form's
 * CharSets line names for the active language.
 */
#include <gtest/gtest.h>

#include "fake_form.h"
#include "localisation/loc_charsets.h"
#include "localisation/translation_component.h"

namespace {

TEST(Charsets, NamesAndValues) {
  // Lookup is case-sensitive unless ignoreCase is set; a name not found, or an empty one, gives
  // -1.
  struct Case { const char* name; bool ignoreCase; int value; } cases[] = {
      {"ANSI_CHARSET", false, 0}, {"DEFAULT_CHARSET", false, 1}, {"OEM_CHARSET", false, 255},
      {"russian_charset", true, 204}, {"russian_charset", false, -1}, {"", false, -1}};
  for (const auto& c : cases) EXPECT_EQ(CharsetByName(c.name, c.ignoreCase), c.value) << c.name;
  EXPECT_EQ(CharsetName(238), "EASTEUROPE_CHARSET");
}

TEST(Charsets, Conversions) {
  // Each pair must convert in both directions, so these characters map one to one in their code
  // page.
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

// GetStringW and DialogTextW read a value in the code page of the character set that the
// form's CharSets entry names for the active language.
TEST(Charsets, WideStringsFollowTheFormsCharacterSet) {
  FakeForm form("TDlg102", "Dlg102");
  TLocLang lang(&form);
  lang.SetLangNames({"Francais", "Russian", "Polish", "Symbols"});
  // One name per language after the form's class name, each ended by 0x01; the fourth name matches
  // no character set.
  lang.CharSets = {"TDlg102\x01" "DEFAULT_CHARSET\x01" "RUSSIAN_CHARSET\x01" "EASTEUROPE_CHARSET\x01" "NO_SUCH_CHARSET\x01"};
  lang.Strings = {"Close\x01" "Fermer\x01" "\xC7\xE0\xEA\xF0\xFB\xF2\xFC\x01" "Zamkni\xEA\x01" "\x80\x01"};
  lang.DlgsCaptions = {"Cancel\x01" "Annuler\x01" "\xCE\xF2\xEC\xE5\xED\xE0\x01" "Anuluj\x01" "\x80\x01"};
  struct Case { int language, charset; std::u16string close, cancel; } cases[] = {
      {2, 204, u"Закрыть", u"Отмена"},
      {3, 238, u"Zamknię", u"Anuluj"},
      {4, 1, u"€", u"€"},  // an unknown name: the default character set, Windows-1252
      {1, 1, u"Fermer", u"Annuler"},
  };
  for (const auto& c : cases) {
    lang.SetActiveLanguage(c.language);
    EXPECT_EQ(lang.CurrentCharset(), c.charset) << c.language;
    // "close" finds the "Close" line and "&Cancel" finds "Cancel", so neither case nor the
    // ampersand plays a part in the match.
    EXPECT_EQ(GetStringW(lang, lang.Strings, "close"), c.close) << c.language;
    EXPECT_EQ(DialogTextW(lang, "&Cancel"), c.cancel) << c.language;
  }
  EXPECT_EQ(GetStringW(lang, lang.Strings, "Missing"), u"");
  lang.DoRaiseExceptions = true;
  // A missing key gives an empty string unless DoRaiseExceptions is set, and then GetStringW
  // throws.
  EXPECT_THROW(GetStringW(lang, lang.Strings, "Missing"), ELanguageError);
  EXPECT_EQ(DialogTextW(lang, "Missing"), u"") << "a dialog text is never an error";
}

}  // namespace
