/*
 * Tests for TLocLang, which keeps per-language text lists such as Captions, Hints, DlgsCaptions,
 * Locales and MultiLines, keyed by component and separated by LangDelim. Most tests attach one
 * TLocLang to a FakeForm, call its setters and check the lists, the errors raised and the form's
 * cursor. Once BeginLoading has been called, some checks give way: an out-of-range ActiveLanguage
 * is ignored and an unknown Language name is added. The loading tests go through
 * ReadTranslationData and Loaded, or through a LangToStreamObject and ReadLangObject round trip.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_form.h"
#include "localisation/loc_component_stream.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"

namespace {

const char D = '\x01';

// Three names, so NumOfLanguages becomes 3 and the valid ActiveLanguage range is 1..3; "Anglais"
// is language 3.
TLocStrings Three() { return {"Francais", "Spanish", "Anglais"}; }

// The second constructor on the same form must throw; the first component keeps its place.
TEST(LocLang, OneComponentPerForm) {
  FakeForm form("TDlg102", "Dlg102");
  TLocLang first(&form);
  try {
    TLocLang second(&form);
    FAIL() << "a second component was created";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Only one TLocCustomLang component per Form/DataModule allowed!");
  }
}

// With no owner form, the component starts with one language named "Language N1" and delimiter 1.
// SetVersion leaves Version at "6.2.2".
TEST(LocLang, CreationDefaults) {
  TLocLang lang(nullptr);
  EXPECT_EQ(lang.ActiveLanguage(), 1);
  EXPECT_EQ(lang.NumOfLanguages(), 1);
  EXPECT_EQ(lang.LangNames(), TLocStrings{"Language N1"});
  EXPECT_EQ(lang.Language(), "Language N1");
  EXPECT_EQ(lang.LangDelim(), '\x01');
  EXPECT_EQ(lang.ExcludedProperties().size(), 20u);
  EXPECT_EQ(lang.StringsTypes(), (TLocStrings{"TIB_STRINGLIST", "TSTRINGLIST"}));
  lang.SetVersion("7.0");
  EXPECT_EQ(lang.Version(), "6.2.2");
}

TEST(LocLang, ActiveLanguageRange) {
  FakeForm form("TF", "F");
  TLocLang lang(&form);
  lang.SetLangNames(Three());
  // Against three names, 0, 4 and -1 must raise and leave the previous value in place. Setting 3
  // before 1 shows that a valid value sticks each time.
  struct Case { int value; bool raises; } cases[] = {{0, true}, {4, true}, {-1, true}, {3, false}, {1, false}};
  for (const auto& c : cases) {
    const int before = lang.ActiveLanguage();
    try {
      lang.SetActiveLanguage(c.value);
      EXPECT_FALSE(c.raises) << c.value;
      EXPECT_EQ(lang.ActiveLanguage(), c.value);
    } catch (const ELanguageError& e) {
      EXPECT_TRUE(c.raises) << c.value;
      EXPECT_EQ(e.what(), RangeErrorText(c.value, 3));
      EXPECT_EQ(lang.ActiveLanguage(), before);
    }
  }
  // The message is the value, " - is not a valid property value!", a CR, then the allowed range.
  EXPECT_EQ(RangeErrorText(0, 3), "0 - is not a valid property value!\rValue must be within [1..3]!");
  // While the form loads an out-of-range value is ignored.
  lang.BeginLoading();
  // While loading, 9 is dropped without an exception, so the value stays 1.
  lang.SetActiveLanguage(9);
  EXPECT_EQ(lang.ActiveLanguage(), 1);
}

// Records the cursor and counts every SetCursor call, so a test can see the set and the restore as
// separate steps.
class CountingScreen : public TLocScreen {
 public:
  int Cursor() override { return cursor; }
  void SetCursor(int c) override {
    cursor = c;
    ++changes;
  }
  int cursor = 0, changes = 0;
};

TEST(LocLang, WaitCursorRestoredWhenTheSwitchFails) {
  CountingScreen screen;
  SetLocScreen(&screen);
  FakeForm form("TF", "F");
  TLocLang lang(&form);
  lang.SetLangNames(Three());
  lang.ChangingCursor = 11;
  // The handler runs while ChangingCursor is on the screen, then fails so the test can check the
  // restore on the error path.
  lang.OnChangeLanguage = [&](TLocCustomLang*) {
    EXPECT_EQ(screen.cursor, 11);
    throw std::runtime_error("handler failed");
  };
  EXPECT_THROW(lang.SetActiveLanguage(2), std::runtime_error);
  // After the exception escapes, the cursor is back at 0, and exactly two calls were made: one to
  // set it and one to restore it.
  EXPECT_EQ(screen.cursor, 0);
  EXPECT_EQ(screen.changes, 2);
  // Clears the global screen so later tests do not reach this stack object.
  SetLocScreen(nullptr);
}

TEST(LocLang, NumberOfLanguages) {
  TLocLang lang(nullptr);
  // Growing the count fills in the default names "Language N1".."Language N3".
  lang.SetNumOfLanguages(3);
  EXPECT_EQ(lang.LangNames(), (TLocStrings{"Language N1", "Language N2", "Language N3"}));
  lang.Captions = {L("B", {"a", "b", "c"}), L("C", {"x"})};
  // Shrinking to two cuts only the values beyond the second, so "B" loses "c" and "C" with one
  // value is untouched.
  lang.SetNumOfLanguages(2);
  EXPECT_EQ(lang.Captions, (TLocStrings{L("B", {"a", "b"}), L("C", {"x"})}));
  // Zero languages is rejected.
  EXPECT_THROW(lang.SetNumOfLanguages(0), ELanguageError);
  // An empty list of names keeps one language.
  lang.SetLangNames({});
  EXPECT_EQ(lang.NumOfLanguages(), 1);
  EXPECT_EQ(lang.LangNames(), TLocStrings{"Language N1"});
  lang.SetLangNames({"Francais", "Espagnol"});
  EXPECT_EQ(lang.NumOfLanguages(), 2);
}

TEST(LocLang, LanguageByName) {
  FakeForm form("TF", "F");
  TLocLang lang(&form);
  lang.SetLangNames(Three());
  // The match ignores case, so "anglais" selects the third name.
  lang.SetLanguage("anglais");
  EXPECT_EQ(lang.ActiveLanguage(), 3);
  try {
    lang.SetLanguage("Deutsch");
    FAIL();
  } catch (const ELanguageError& e) {
    // Outside loading, an unknown name raises and LangNames is left as it was.
    EXPECT_STREQ(e.what(), "Language name shall be included in LangNames property!");
  }
  lang.BeginLoading();
  lang.SetLanguage("Deutsch");  // while loading the name is added
  EXPECT_EQ(lang.LangNames().back(), "Deutsch");
}

TEST(LocLang, DelimiterChanges) {
  FakeForm form("TF", "F");
  TLocLang lang(&form);
  lang.Captions = {"K\tx\ty\t"};
  lang.ExtendedTranslations.Add() = {"K.Caption", "x\ty\t", TTypeKind::tkString};
  // Going from tab back to 1 rewrites every separator in Captions and in the extended item values.
  lang.SetLangDelim('\t');
  lang.SetLangDelim('\x01');
  EXPECT_EQ(lang.Captions[0], "K\x01x\x01y\x01");
  EXPECT_EQ(lang.ExtendedTranslations.Items(0).Values, "x\x01y\x01");
  // A form whose lists still carry tabs has them turned into its delimiter as it loads.
  FakeForm old("TOld", "Old");
  TLocLang loaded(&old);
  loaded.BeginLoading();
  loaded.SetLangNames({"a", "b"});
  // The section header "stCaptions" is followed by CRLF-separated lines. Their tabs are turned
  // into the delimiter once Loaded runs.
  loaded.ReadTranslationData("stCaptions\r\nTOld\tA\tB\t\r\n");
  loaded.Loaded();
  EXPECT_EQ(loaded.Captions[0], "TOld\x01" "A\x01" "B\x01");
}

// A component stored with tabs for delimiters (while LangDelim says 1) loads with its
// delimiter everywhere: in every list and in the extended items, whichever list shows it.
TEST(LocLang, TabbedListsAndExtendedItemsTakeTheDelimiterAsTheFormLoads) {
  // tabbed says whether tabs are expected to become the delimiter. The last case already uses
  // delimiter 1 and has a tab inside its text, so nothing is converted, not even the extended
  // item.
  struct Case {
    const char* what;
    TLocStrings captions, hints, dlgsCaptions, locales;
    bool tabbed;
  } cases[] = {
      {"DlgsCaptions' first line holds a tab", {}, {}, {"Cancel\tAnnuler\t"}, {}, true},
      {"Locales' first line holds a tab", {}, {}, {}, {"Decimal Separator\t,\t"}, true},
      {"Captions' first line holds a key and two values", {"Label1\tNom\tName\t"}, {}, {}, {}, true},
      {"Hints' first line holds a key and two values", {}, {"Label1\tAide\tHelp\t"}, {}, {}, true},
      {"a caption with one tab in its text", {"Label1\x01" "A\tB\x01" "AB\x01"}, {}, {}, {}, false},
  };
  for (const auto& c : cases) {
    FakeForm source("TOld", "Old");
    source.Add("Label1");
    TLocLang stored(&source);
    stored.SetLangNames({"Francais", "Anglais"});
    stored.Captions = c.captions;
    stored.Hints = c.hints;
    stored.DlgsCaptions = c.dlgsCaptions;
    stored.Locales = c.locales;
    stored.ExtendedTranslations.Add() = {"Label1.Hint", "Aide\tHelp\t", TTypeKind::tkLString};
    // Stores the component so that ReadLangObject can load it into a fresh form.
    const TStreamObject object = LangToStreamObject(stored);

    FakeForm form("TOld", "Old");
    form.Add("Label1");
    TLocLang loaded(&form);
    ReadLangObject(object, loaded);
    ASSERT_EQ(loaded.ExtendedTranslations.Count(), 1) << c.what;
    EXPECT_EQ(loaded.ExtendedTranslations.Items(0).Values, c.tabbed ? "Aide\x01Help\x01" : "Aide\tHelp\t") << c.what;
    // Pairs each given list with the loaded list of the same kind.
    const std::pair<const TLocStrings*, const TLocStrings*> lists[] = {
        {&c.captions, &loaded.Captions}, {&c.hints, &loaded.Hints},
        {&c.dlgsCaptions, &loaded.DlgsCaptions}, {&c.locales, &loaded.Locales}};
    for (const auto& [given, list] : lists) {
      for (std::string line : *given) {
        // Applies the same tab-to-delimiter change to the expected line. Then find is used,
        // because the loaded list may hold lines beyond the given ones.
        if (c.tabbed) std::replace(line.begin(), line.end(), '\t', '\x01');
        EXPECT_NE(std::find(list->begin(), list->end(), line), list->end()) << c.what << ": " << line;
      }
    }
  }
}

TEST(LocLang, SetTranslation) {
  TLocLang lang(nullptr);
  // n is the 1-based language number. An existing n-th value is replaced. A line holding exactly
  // n-1 values gets the text appended. A line holding fewer is left alone. The key "k" still finds
  // "K", so the lookup ignores case.
  struct Case { std::string line; int n; std::string expected; } cases[] = {
      {L("K", {"a", "b", "c"}), 2, L("K", {"a", "X", "c"})},
      {L("K", {"a", "b"}), 3, L("K", {"a", "b"}) + "X"},
      {"K\x01" "a", 1, "K\x01X"},
      {L("K", {"a"}), 3, L("K", {"a"})},
  };
  for (const auto& c : cases) {
    TLocStrings list{L("other", {"o"}), c.line};
    lang.SetTranslation(list, "X", c.n, "k");
    EXPECT_EQ(list[1], c.expected) << c.n;
    // Only the matching line changes.
    EXPECT_EQ(list[0], L("other", {"o"}));
  }
  TLocStrings list{L("K", {"a"})};
  // An unknown key leaves the list as it was.
  lang.SetTranslation(list, "X", 1, "missing");
  EXPECT_EQ(list, TLocStrings{L("K", {"a"})});
}

TEST(LocLang, RenameAndRemoveComponents) {
  FakeForm form("TForm1", "Form1");
  form.Add("Button1");
  TLocLang lang(&form);
  lang.Captions = {L("TForm1", {"F"}), L("Button1", {"b"}), L("Button10", {"c"})};
  lang.MultiLines = {L("Button1.Items", {"x"})};
  lang.ExtendedTranslations.Add().SetIdentifier("Button1.Font.Size");
  // Only the exact key "Button1" is renamed, not "Button10". MultiLines keys and extended
  // identifiers that start with "Button1." are renamed as well.
  lang.RenameComponent("Button1", "OkButton");
  EXPECT_EQ(lang.Captions, (TLocStrings{L("TForm1", {"F"}), L("OkButton", {"b"}), L("Button10", {"c"})}));
  EXPECT_EQ(lang.MultiLines[0], L("OkButton.Items", {"x"}));
  EXPECT_EQ(lang.ExtendedTranslations.Items(0).Identifier(), "OkButton.Font.Size");
  // The form's own line is keyed "T" plus its name, so renaming Form1 turns "TForm1" into "TMain".
  lang.RenameComponent("Form1", "Main");
  EXPECT_EQ(lang.Captions[0], L("TMain", {"F"}));
  // Removing a component deletes its lines only at design time.
  FakeForm other("TF", "F");
  auto& gone = other.Add("Gone");
  TLocLang l2(&other);
  l2.Captions = {L("TF", {"t"}), L("Gone", {"g"})};
  // Outside design time the notification keeps the removed component's lines.
  l2.Notification(&gone);
  EXPECT_EQ(l2.Captions.size(), 2u);
  l2.SetDesigning(true);
  // At design time the same notification deletes the "Gone" line.
  l2.Notification(&gone);
  EXPECT_EQ(l2.Captions, TLocStrings{L("TF", {"t"})});
}

TEST(LocLang, TidyingMovesLinesOfRemovedComponents) {
  FakeForm form("TF", "F");
  form.Add("Kept");
  TLocLang lang(&form);
  lang.Captions = {L("TF", {"t"}), L("Kept", {"k"}), L("Deleted", {"d"})};
  // "Deleted" has no component on the form, so its line moves to RemovedLines.
  lang.TidyList(TStringsType::stCaptions);
  EXPECT_EQ(lang.Captions, (TLocStrings{L("TF", {"t"}), L("Kept", {"k"})}));
  EXPECT_EQ(lang.RemovedLines(), TLocStrings{L("Deleted", {"d"})});
  // A removed line can be found again by one of its values.
  EXPECT_EQ(lang.FindRemovedLine("d"), L("Deleted", {"d"}));
}

TEST(LocLang, GatheringAddsNewTextsAndCarriesTranslationsOverARename) {
  FakeForm form("TDlg", "Dlg");
  form.self().texts["Caption"] = "Titre";
  form.Add("Label1").texts["Caption"] = "Nom";
  auto& renamed = form.Add("NewName");
  renamed.texts["Caption"] = "Ancien";
  TLocLang lang(&form);
  lang.SetLangNames(Three());
  lang.Captions = {L("Dlg", {"Titre", "Título", "Title"}), L("OldName", {"Ancien", "Viejo", "Old"})};
  // The form line "Dlg" is rekeyed to "TDlg". Label1 gets a new line with its caption as the first
  // value and empty values for the others. The "OldName" line, whose first value matches NewName's
  // caption, has its translations carried over to NewName.
  lang.GatherFormTexts();
  EXPECT_EQ(lang.Captions[0], L("TDlg", {"Titre", "Título", "Title"}));
  EXPECT_NE(std::find(lang.Captions.begin(), lang.Captions.end(), L("Label1", {"Nom", "", ""})), lang.Captions.end());
  EXPECT_NE(std::find(lang.Captions.begin(), lang.Captions.end(), L("NewName", {"Ancien", "Viejo", "Old"})),
            lang.Captions.end());
}

}  // namespace
