/*
 * Exercises TLocLangDispatcher, which keeps a shared list of language names and an active language
 * for the TLocLang components linked to it. Components link through SetLangDispatcher, either at
 * once or when Loaded ends a BeginLoading phase, and each link applies the active language to its
 * form. A later SetActiveLanguage or SetLanguage retranslates all linked forms together. A
 * language that any linked component cannot take is refused before any form changes. Destroying
 * the dispatcher clears the pointer that each component holds.
 */
#include <gtest/gtest.h>

#include "fake_form.h"
#include "localisation/translation_component.h"
#include "test_support.h"

namespace {

// Languages are numbered from 1 and names default to "Language N<n>". An empty name list still
// leaves one language. SetLanguage matches a name without regard to case, so "anglais" selects 3
// and an unknown name throws.
TEST(Dispatcher, LanguageNamesAndCount) {
  TLocLangDispatcher d;
  EXPECT_EQ(d.LangNames(), TLocStrings{"Language N1"});
  d.SetNumOfLanguages(3);
  EXPECT_EQ(d.LangNames(), (TLocStrings{"Language N1", "Language N2", "Language N3"}));
  d.SetNumOfLanguages(1);
  EXPECT_EQ(d.LangNames(), TLocStrings{"Language N1"});
  d.SetLangNames({});
  EXPECT_EQ(d.NumOfLanguages(), 1);
  EXPECT_EQ(d.LangNames(), TLocStrings{"Language N1"});
  d.SetLangNames({"Francais", "Spanish", "Anglais"});
  d.SetLanguage("anglais");
  EXPECT_EQ(d.ActiveLanguage(), 3);
  EXPECT_THROW(d.SetLanguage("Deutsch"), ELanguageError);
}

// Links made while loading take effect at Loaded. Linking a again adds no entry, and
// OnLinkToDispatcher fires once each for a and b, so both counts stay at 2.
TEST(Dispatcher, LinksTranslateAndSwitchTogether) {
  TLocLangDispatcher d;
  d.SetLangNames({"Francais", "Spanish", "Anglais"});
  d.SetActiveLanguage(3);
  int linked = 0;
  d.OnLinkToDispatcher = [&](TLocLangDispatcher*, TLocCustomLang*) { ++linked; };
  FakeForm f1("TA", "A"), f2("TB", "B");
  f1.Add("L").texts["Caption"] = "un";
  f2.Add("L").texts["Caption"] = "deux";
  TLocLang a(&f1), b(&f2);
  for (auto* lang : {&a, &b}) {
    lang->BeginLoading();
    lang->SetLangDispatcher(&d);
  }
  a.Captions = {L("L", {"un", "uno", "one"})};
  b.Captions = {L("L", {"deux", "dos", "two"})};
  a.Loaded();
  b.Loaded();
  d.AddLink(&a);  // twice: one entry
  EXPECT_EQ(d.LinkCount(), 2);
  EXPECT_EQ(linked, 2);
  EXPECT_EQ(f1["L"].texts["Caption"], "one");  // translated at once into the active language
  // One switch on the dispatcher reaches both forms, and Language reports the name of the new
  // number.
  d.SetActiveLanguage(2);
  EXPECT_EQ(f1["L"].texts["Caption"], "uno");
  EXPECT_EQ(f2["L"].texts["Caption"], "dos");
  EXPECT_EQ(d.Language(), "Spanish");
}

// With FileName set, linking fills Captions from the file. The key TA.L, made of class and
// component, becomes L, and its ';'-separated values become the component's own entries, applied
// at once in language 2.
TEST(Dispatcher, ComponentsLinkedWithATranslationFileTakeItsTexts) {
  testing_support::TempFolder dir;
  const std::string path = dir / "texts.txt";
  testing_support::WriteFile(path,
                             "[OPTIONS]\r\nDELIMITER=;\r\n[Language names - for internal use only!]\r\n"
                             "Language_1=Francais\r\nLanguage_2=Spanish\r\nLanguage_3=Anglais\r\n"
                             "[Captions]\r\nTA.L=un;uno;one;\r\n");
  TLocLangDispatcher d;
  d.SetLangNames({"Francais", "Spanish", "Anglais"});
  d.SetActiveLanguage(2);
  d.FileName = path;
  FakeForm f("TA", "A");
  f.Add("L").texts["Caption"] = "?";
  TLocLang a(&f);
  a.SetLangDispatcher(&d);
  EXPECT_EQ(a.Captions, TLocStrings{L("L", {"un", "uno", "one"})});
  EXPECT_EQ(f["L"].texts["Caption"], "uno");
  d.SetActiveLanguage(3);
  EXPECT_EQ(f["L"].texts["Caption"], "one");
}

// Each bad value is refused by someone: 0 and 4 lie outside the three names, and 3 is beyond what
// b knows. The active language stays 1 and neither form changes, so a refusal by one component
// leaves no form half switched.
TEST(Dispatcher, OutOfRangeLanguageSwitchesNoForm) {
  TLocLangDispatcher d;
  d.SetLangNames({"Francais", "Spanish", "Anglais"});
  FakeForm f1("TA", "A"), f2("TB", "B");
  f1.Add("L").texts["Caption"] = "un";
  f2.Add("L").texts["Caption"] = "deux";
  TLocLang a(&f1), b(&f2);
  a.Captions = {L("L", {"un", "uno", "one"})};
  b.Captions = {L("L", {"deux", "dos", "two"})};
  a.SetLangDispatcher(&d);
  b.SetLangDispatcher(&d);
  b.SetNumOfLanguages(2);  // the second form knows only two languages
  for (int bad : {0, 4, 3}) {
    EXPECT_THROW(d.SetActiveLanguage(bad), ELanguageError) << bad;
    EXPECT_EQ(d.ActiveLanguage(), 1);
    EXPECT_EQ(f1["L"].texts["Caption"], "un");
    EXPECT_EQ(f2["L"].texts["Caption"], "deux");
  }
}

// The dispatcher goes out of scope before a, so its destructor must reset a's pointer to nullptr.
TEST(Dispatcher, DestroyedFirstUnlinksItsComponents) {
  FakeForm f("TA", "A");
  TLocLang a(&f);
  {
    TLocLangDispatcher d;
    a.SetLangDispatcher(&d);
    EXPECT_EQ(a.LangDispatcher(), &d);
  }
  EXPECT_EQ(a.LangDispatcher(), nullptr);
}

// Spanish and English hold empty values. With test mode active, the source text is shown marked by
// the chosen kind, "abc" becoming "a*b*c*" or "ABC", while language 1 shows it unchanged.
TEST(Dispatcher, TestModeShowsUntranslatedTexts) {
  TLocLangDispatcher d;
  d.SetLangNames({"Francais", "Spanish", "Anglais"});
  FakeForm f("TA", "A");
  f.Add("L").texts["Caption"] = "abc";
  TLocLang a(&f);
  a.Captions = {L("L", {"abc", "", ""})};
  a.SetLangDispatcher(&d);
  d.TestModeInfo.Active = true;
  struct Case { TTestModeKind kind; const char* expected; } cases[] = {
      {TTestModeKind::tmkExpandChars, "a*b*c*"}, {TTestModeKind::tmkFlipCase, "ABC"}};
  for (const auto& c : cases) {
    d.TestModeInfo.Kind = c.kind;
    d.SetActiveLanguage(2);
    EXPECT_EQ(f["L"].texts["Caption"], c.expected);
    d.SetActiveLanguage(1);
    EXPECT_EQ(f["L"].texts["Caption"], "abc");
  }
  d.TestModeInfo.Kind = TTestModeKind::tmkExpandWidth;
  d.SetActiveLanguage(3);
  EXPECT_EQ(f["L"].texts["Caption"].size(), 6u);  // twice the width in the fake's measure
}

}  // namespace
