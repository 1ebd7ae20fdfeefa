/*
 * Tests TLocLang on a FakeForm, where each list line holds a key followed by one value per
 * language, separated by '\x01'. SetActiveLanguage or ApplyLanguage writes the active language's
 * value into the property the key names. Captions, MultiLines, OtherStrings, Collections, Locales
 * and ExtendedTranslations address properties in different ways, while Strings, DlgsCaptions and
 * CharSets are read by lookup. Collections lines whose target is missing are taken out as a
 * language is applied. A value equal to the current text causes no write.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_form.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"

namespace {

// The fixture form has class TDlg102 and holds a button, a memo and an edit, with three language
// names. The active language starts at 1.
struct Translated : ::testing::Test {
  FakeForm form{"TDlg102", "Dlg102"};
  std::unique_ptr<TLocLang> lang;
  void SetUp() override {
    form.Add("BitBtn2", "TBitBtn").texts["Caption"] = "Annuler";
    form.Add("Memo", "TMemo").lines["Lines"] = {"un", "deux", "trois"};
    form.Add("Edit1", "TEdit").texts["Text"] = "texte";
    lang = std::make_unique<TLocLang>(&form);
    lang->SetLangNames({"Francais", "Spanish", "Anglais"});
  }
};

TEST_F(Translated, AppliesTheValueOfTheActiveLanguage) {
  // The key TDlg102 names the form by its class and reaches the form's own caption. Unknown
  // matches no component and changes nothing.
  lang->Captions = {L("TDlg102", {"Liste", "Lista", "List"}), L("BitBtn2", {"Annuler", "Cancelar", "Cancel"}),
                    L("Unknown", {"a", "b", "c"})};
  // A MultiLines value is split at commas into the memo's lines, so "uno,dos" gives two lines.
  lang->MultiLines = {L("Memo.Lines", {"un,deux", "uno,dos", "one,two"})};
  lang->OtherStrings = {L("Edit1.Text", {"texte", "", "text"})};
  // Case order matters: language 2 has no Edit1 value, so it keeps the "text" left by the language
  // 3 run.
  struct Case { int language; const char* caption; const char* button; TLocStrings memo; const char* edit; } cases[] = {
      {3, "List", "Cancel", {"one", "two"}, "text"},
      {2, "Lista", "Cancelar", {"uno", "dos"}, "text"},  // no Spanish value: the text stays
      {1, "Liste", "Annuler", {"un", "deux"}, "texte"},
  };
  for (const auto& c : cases) {
    lang->SetActiveLanguage(c.language);
    EXPECT_EQ(form.self().texts["Caption"], c.caption);
    EXPECT_EQ(form["BitBtn2"].texts["Caption"], c.button);
    EXPECT_EQ(form["Memo"].lines["Lines"], c.memo);
    EXPECT_EQ(form["Edit1"].texts["Text"], c.edit);
  }
}

TEST_F(Translated, MissingValuesAndDefaults) {
  // Only the first language has a value here, so switching to 3 leaves "Annuler" as it was.
  lang->Captions = {L("BitBtn2", {"Annuler"}) + '\x01'};
  lang->SetActiveLanguage(3);
  EXPECT_EQ(form["BitBtn2"].texts["Caption"], "Annuler");
  form["BitBtn2"].texts["Caption"] = "autre";
  // With ttGetDefault, a missing value is replaced by the first language's value, which turns
  // "autre" back into "Annuler".
  lang->TranslateType = TTranslateType::ttGetDefault;
  lang->ApplyLanguage();
  EXPECT_EQ(form["BitBtn2"].texts["Caption"], "Annuler");
  // When even the first language is empty there is nothing to fall back to, so "x" survives
  // ttGetDefault.
  lang->Captions = {"BitBtn2\x01\x01"};  // a key and two delimiters: every language empty
  form["BitBtn2"].texts["Caption"] = "x";
  lang->ApplyLanguage();
  EXPECT_EQ(form["BitBtn2"].texts["Caption"], "x");
}

// form.writes counts property writes. Applying language 1 finds "Annuler" already set and writes
// nothing, while language 3 writes once.
TEST_F(Translated, AnEqualValueIsNotWrittenAgain) {
  lang->Captions = {L("BitBtn2", {"Annuler", "Cancelar", "Cancel"})};
  lang->ApplyLanguage();
  EXPECT_EQ(form.writes, 0);
  lang->SetActiveLanguage(3);
  EXPECT_EQ(form.writes, 1);
}

TEST_F(Translated, CollectionsLinesFailAlone) {
  // The columns are loose objects reached only through the list view's Columns collection. col0 is
  // made to fail when written.
  auto& list = form.Add("ListView1", "TListView");
  auto& col0 = form.Loose("TListColumn");
  auto& col1 = form.Loose("TListColumn");
  col0.texts["Caption"] = "Nom";
  col0.failing = true;
  col1.texts["Caption"] = "Taille";
  list.collections["Columns"] = {&col0, &col1};
  lang->Collections = {L("ListView1.Columns[5].Caption", {"x", "y", "z"}),   // no such item: tidied away
                       L("ListView1.Columns[0].Caption", {"Nom", "Nombre", "Name"}),  // its write fails
                       L("ListView1.Columns[1].Caption", {"Taille", "Tamaño", "Size"}),
                       L("ListView1.Missing[0].Caption", {"a", "b", "c"})};  // no such property: deleted
  // One switch shows three fates. The out-of-range line moves to RemovedLines, and the
  // missing-property line is deleted without record. The failing write keeps its line while col1
  // still gets "Size", so 2 of the 4 lines remain.
  lang->SetActiveLanguage(3);
  EXPECT_EQ(col0.texts["Caption"], "Nom");
  EXPECT_EQ(col1.texts["Caption"], "Size");
  EXPECT_EQ(lang->Collections.size(), 2u);
  EXPECT_EQ(lang->RemovedLines().size(), 1u);
}

// An item property that the item has keeps its line, whatever its kind, and only a text or a
// list of lines is written; a missing property (an unreadable or unwritable one is none to the
// form), or an object property that holds no object, takes its line out.
TEST_F(Translated, CollectionLinesStayUnlessTheirItemPropertyIsMissing) {
  auto& view = form.Add("ListView1", "TListView");
  auto& column = form.Loose("TListColumn");
  auto& font = form.Loose("TFont");
  column.texts["Caption"] = "Nom";
  column.lines["Lines"] = {"un"};
  column.values["Width"] = "50";
  column.values["AutoSize"] = "False";
  column.objects["Font"] = &font;
  column.objects["Empty"] = nullptr;
  font.texts["Name"] = "Arial";
  font.values["Size"] = "8";
  view.collections["Columns"] = {&column};
  // Caption, Lines and Font.Name take the value. Width, AutoSize and Font.Size keep their lines
  // but stay unchanged. Everything through Empty, which holds nullptr, loses its line, as does any
  // missing name.
  struct Case { const char* item; bool kept; } cases[] = {
      {"Caption", true},       {"Lines", true},         {"Width", true},         {"AutoSize", true},
      {"Font", true},          {"Font.Name", true},     {"Font.Size", true},     {"Missing", false},
      {"Empty", false},        {"Empty.Name", false},   {"Missing.Name", false}, {"Font.Missing", false},
  };
  for (const auto& c : cases)
    lang->Collections.push_back(L(std::string("ListView1.Columns[0].") + c.item, {"10", "20", "30"}));
  // A second language checks that the kept lines apply again and that removed ones stay gone.
  for (int language : {3, 2}) {
    lang->SetActiveLanguage(language);
    const std::string v = language == 3 ? "30" : "20";
    EXPECT_EQ(column.texts["Caption"], v);
    EXPECT_EQ(column.lines["Lines"], TLocStrings{v});
    EXPECT_EQ(font.texts["Name"], v);
    EXPECT_EQ(column.values["Width"], "50");  // only an extended translation sets it
    EXPECT_EQ(column.values["AutoSize"], "False");
    EXPECT_EQ(font.values["Size"], "8");
    std::vector<std::string> kept;
    // KeyOf takes the text before the first '\x01', which is the path each case was added under.
    for (const auto& line : lang->Collections) kept.push_back(loc::KeyOf(line, '\x01'));
    for (const auto& c : cases) {
      const bool found = std::find(kept.begin(), kept.end(), std::string("ListView1.Columns[0].") + c.item) != kept.end();
      EXPECT_EQ(found, c.kept) << c.item << " in language " << language;
    }
  }
  EXPECT_TRUE(lang->RemovedLines().empty());  // deleted, not tidied away
}

// The collection that a line names: a property that the component does not have takes the
// line out, at the first level as at the second; a property that it has but whose object is
// nil now leaves the line, which sets nothing.
TEST_F(Translated, CollectionLinesGoWhenTheirCollectionPropertyIsMissing) {
  auto& view = form.Add("ListView1", "TListView");
  auto& props = form.Loose("TProperties");
  auto& column = form.Loose("TListColumn");
  auto& inner = form.Loose("TListColumn");
  column.texts["Caption"] = "Nom";
  inner.texts["Caption"] = "Taille";
  view.collections["Columns"] = {&column};
  view.objects["Properties"] = &props;
  view.objects["Empty"] = nullptr;
  props.collections["Items"] = {&inner};
  // written names the object whose Caption must take the value; nullptr means nothing may be
  // written for that line.
  struct Case { const char* path; bool kept; FakeObject* written; } cases[] = {
      {"Columns[0].Caption", true, &column},
      {"Properties.Items[0].Caption", true, &inner},
      {"Empty.Items[0].Caption", true, nullptr},        // its object is nil: skipped
      {"Caption.Items[0].Caption", true, nullptr},      // a text holds no object: skipped
      {"NoProp.Items[0].Caption", false, nullptr},      // no such property
      {"NoProp[0].Caption", false, nullptr},
      {"Properties.NoSub[0].Caption", false, nullptr},  // no such property of its object
      {"Caption[0].Caption", false, nullptr},           // a property that is no collection
  };
  for (const auto& c : cases) lang->Collections.push_back(L(std::string("ListView1.") + c.path, {"10", "20", "30"}));
  for (int language : {3, 2}) {
    lang->SetActiveLanguage(language);
    const std::string v = language == 3 ? "30" : "20";
    for (const auto& c : cases) {
      EXPECT_EQ(loc::IndexOfKey(lang->Collections, std::string("ListView1.") + c.path, '\x01') >= 0, c.kept)
          << c.path << " in language " << language;
      if (c.written) {
        EXPECT_EQ(c.written->texts["Caption"], v) << c.path;
      }
    }
    // The line that goes through the view's Caption text must not write to the view itself.
    EXPECT_EQ(view.texts["Caption"], "");
  }
  EXPECT_TRUE(lang->RemovedLines().empty());  // deleted, not tidied away
}

TEST_F(Translated, LocalesSetTheFormatSettings) {
  // Turning locales on fills 15 default lines, and switching off and on again must not add a
  // second set.
  lang->SetChangeLocales(true);
  ASSERT_EQ(lang->Locales.size(), 15u);
  lang->SetChangeLocales(false);
  lang->SetChangeLocales(true);
  EXPECT_EQ(lang->Locales.size(), 15u);
  // Only the first character of a value is used, so ",;" gives "," and ".x" gives ".".
  lang->Locales = {L("Decimal Separator", {",;", ".x", "."})};
  lang->SetActiveLanguage(1);
  lang->ApplyLanguage();
  EXPECT_EQ(FormatSettings().DecimalSeparator, ",");
  lang->SetActiveLanguage(2);
  EXPECT_EQ(FormatSettings().DecimalSeparator, ".");
}

TEST_F(Translated, LookupByKeyAndDialogTexts) {
  // Lookup ignores the case of the key, so "hello" finds Hello. An empty value gives "" unless the
  // third argument asks for the first language's value. A missing key gives "", or throws when
  // DoRaiseExceptions is set.
  lang->Strings = {L("Hello", {"Bonjour", "Hola", "Hello"}), L("Only", {"Seul", "", ""})};
  lang->UpdateStringCollections();
  lang->SetActiveLanguage(2);
  EXPECT_EQ(lang->GetString(lang->Strings, "hello"), "Hola");
  EXPECT_EQ(lang->GetString(lang->Strings, "Only"), "");
  EXPECT_EQ(lang->GetString(lang->Strings, "Only", true), "Seul");
  EXPECT_EQ(lang->GetString(lang->Strings, "none"), "");
  lang->DoRaiseExceptions = true;
  EXPECT_THROW(lang->GetString(lang->Strings, "none"), ELanguageError);
  lang->DlgsCaptions = {L("File name:", {"Nom de fichier :", "Nombre:", "File name:"})};
  // The '&' accelerator mark is dropped before the lookup, so "File &name:" finds "File name:".
  EXPECT_EQ(lang->DialogText("File &name:"), "Nombre:");
}

TEST_F(Translated, CommonStringsNeverRedirectToThemselves) {
  TLocLangDispatcher dispatcher;
  dispatcher.SetLangNames({"Francais", "Spanish", "Anglais"});
  lang->SetLangDispatcher(&dispatcher);
  // With loUseExtCommonStrings, a lookup may be answered by other components linked to the same
  // dispatcher. With only lang linked, the answer is empty and the search must not come back to
  // lang itself.
  lang->SetOptions(static_cast<int>(TLocLangOption::loUseExtCommonStrings));
  EXPECT_EQ(lang->GetString(lang->DlgsCaptions, "OK"), "");  // only itself is linked: no answer, no loop
  FakeForm other("TOther", "Other");
  TLocLang common(&other);
  common.DlgsCaptions = {L("OK", {"D'accord", "Vale", "OK"})};
  common.SetLangDispatcher(&dispatcher);
  dispatcher.SetActiveLanguage(2);
  // Once common is linked, its DlgsCaptions answers in the dispatcher's language 2.
  EXPECT_EQ(lang->GetString(lang->DlgsCaptions, "OK"), "Vale");
}

TEST_F(Translated, ExtendedItems) {
  // An extended item holds an identifier, its values and the property kind. A tkClass Lines value
  // is split at commas, like MultiLines.
  lang->ExtendedTranslations.Add() = {"Memo.Lines", "a,b\x01" "c,d\x01" "e,f\x01", TTypeKind::tkClass};
  lang->ExtendedTranslations.Add() = {"TDlg102.Caption", "F\x01" "E\x01" "A\x01", TTypeKind::tkLString};
  lang->SetActiveLanguage(3);
  EXPECT_EQ(form["Memo"].lines["Lines"], (TLocStrings{"e", "f"}));
  EXPECT_EQ(form.self().texts["Caption"], "A");
  // GetPropertyText joins the lines back together with commas.
  EXPECT_EQ(lang->GetPropertyText("Memo.Lines"), "e,f");
  form["Memo"].lines["Lines"] = {"x"};
  // Gathering replaces only the active language's slot, the third here, with the current property
  // text, so "e,f" becomes "x".
  lang->GatherExtended();
  EXPECT_EQ(lang->ExtendedTranslations.Items(0).Values, "a,b\x01" "c,d\x01" "x\x01");
  // An item naming a component the form lacks is dropped by gathering, which leaves 2 items.
  lang->ExtendedTranslations.Add().SetIdentifier("Gone.Caption");
  lang->GatherExtended();
  EXPECT_EQ(lang->ExtendedTranslations.Count(), 2);
}

TEST_F(Translated, CharsetOfTheActiveLanguage) {
  // Names map to charset numbers: ANSI_CHARSET gives 0 and RUSSIAN_CHARSET gives 204. A name in
  // the wrong case, or no entry at all, gives 1, the same result as DEFAULT_CHARSET.
  struct Case { TLocStrings charsets; int language; int expected; } cases[] = {
      {{L("TDlg102", {"DEFAULT_CHARSET", "ANSI_CHARSET", "DEFAULT_CHARSET"})}, 2, 0},
      {{L("TDlg102", {"DEFAULT_CHARSET", "RUSSIAN_CHARSET", "DEFAULT_CHARSET"})}, 2, 204},
      {{L("TDlg102", {"DEFAULT_CHARSET", "russian_charset", "DEFAULT_CHARSET"})}, 2, 1},  // case counts
      {{}, 2, 1},
  };
  for (const auto& c : cases) {
    lang->CharSets = c.charsets;
    lang->SetActiveLanguage(c.language);
    lang->UpdateCharset();
    EXPECT_EQ(lang->CurrentCharset(), c.expected);
    // Each case starts again from language 1 before its switch to language 2.
    lang->SetActiveLanguage(1);
  }
}

}  // namespace
