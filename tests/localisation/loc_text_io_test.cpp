/*
 * Tests the export and import of a form's translation lists as INI-style text. Each test works on
 * a fake dialog TDlg102 that has two components, a label and a list view holding one item, and a
 * component with three language names. The tests write lists with SaveTypeToStream, SaveAllToFile
 * or SaveToStream, then read them back through TMemIniFile or the component's load, merge and
 * import methods. In the text, a key is the form's class name, a dot and the component path.
 * Values are joined by the delimiter passed in, and each value is followed by it.
 */
#include <gtest/gtest.h>

#include "fake_form.h"
#include "localisation/memory_ini_file.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"
#include "test_support.h"

namespace {

// The form's class name TDlg102 keys the entries the export writes, and its component name Dlg102
// keys the old-style entries that the tests expect to be read on import and dropped on export.
struct TextFiles : ::testing::Test {
  FakeForm form{"TDlg102", "Dlg102"};
  std::unique_ptr<TLocLang> lang;
  void SetUp() override {
    form.Add("BitBtn2");
    form.Add("Label1");
    auto& list = form.Add("ListView1");
    // One loose TItem object stands as the list view's Items collection, so that the key
    // ListView1.Items[0] names an item that exists.
    list.collections["Items"] = {&form.Loose("TItem")};
    // lang is created only after the form is filled; a test that needs another form builds its own
    // component, as ExportThenImportGivesTheSameLists does with form2.
    lang = std::make_unique<TLocLang>(&form);
    // Three names give three languages; ImportTable checks that a file without a names section
    // leaves NumOfLanguages at 3.
    lang->SetLangNames({"Francais", "Spanish", "Anglais"});
  }
  // Splits the text into lines and parses them, so assertions can look up a section and key
  // without depending on line order.
  static TMemIniFile Ini(const std::string& text) {
    TMemIniFile ini;
    ini.SetStrings(loc::SplitLines(text));
    return ini;
  }
};

TEST_F(TextFiles, ExportWritesOneLinePerEntry) {
  lang->Captions = {L("BitBtn2", {"Annuler", "Cancelar", "Cancel"})};
  lang->Collections = {L("ListView1.Items[0]", {"a", "b", "c"})};
  std::string file = "[Captions]\r\nTChild.Label1=x;y;z;\r\n";
  // Each call returns 1 for a kind it wrote; the [Captions] line already present for TChild must
  // survive next to this form's new line.
  EXPECT_EQ(lang->SaveTypeToStream(TStringsType::stCaptions, file, ";"), 1);
  EXPECT_EQ(lang->SaveTypeToStream(TStringsType::stCollections, file, ";"), 1);
  const TMemIniFile ini = Ini(file);
  EXPECT_EQ(ini.ReadString("Captions", "TDlg102.BitBtn2", ""), "Annuler;Cancelar;Cancel;");
  EXPECT_EQ(ini.ReadString("Captions", "TChild.Label1", ""), "x;y;z;");  // other forms' keys kept
  // The brackets of a collection key are written as '-' and '+': Items[0] becomes Items-0+.
  EXPECT_EQ(ini.ReadString("Collections", "TDlg102.ListView1.Items-0+", ""), "a;b;c;");
  // Saving also writes the language names section with keys numbered from 1, so Language_3 holds
  // the third name.
  EXPECT_EQ(ini.ReadString("Language names - for internal use only!", "Language_3", ""), "Anglais");
  // A kind without a list here gives -1 instead of a count.
  EXPECT_EQ(lang->SaveTypeToStream(TStringsType::stListView_TreeView_Items, file, ";"), -1);
}

// The export of every kind into an existing file parses it once and writes what the kinds
// and the extended items written one after the other write: other forms' keys kept, this
// form's old-style keys (by its component name) gone from every kind it has a list of, the
// misspelt names section gone.
TEST_F(TextFiles, ExportOfAllKindsWritesWhatEachKindWrites) {
  lang->Captions = {L("TDlg102", {"Liste", "Lista", "List"}), L("BitBtn2", {"Annuler", "Cancelar", "Cancel"})};
  lang->Hints = {L("Label1", {"n", "", "name"})};
  lang->Collections = {L("ListView1.Items[0]", {"a", "b", "c"})};
  // An extended entry holds a property path, its per-language values joined by \x01 with a
  // trailing \x01, and its type; the file shows them as 8;9;10; under [Extended].
  lang->ExtendedTranslations.Add() = {"BitBtn2.Font.Size", "8\x01" "9\x01" "10\x01", TTypeKind::tkInteger};
  // The existing text holds what the export must keep or remove: TChild keys, old-style Dlg102
  // keys, a second [CAPTIONS] header, filled Hints and Strings, a bare Dlg102 key and the misspelt
  // names section.
  const std::string existing =
      "[OPTIONS]\r\nDELIMITER=|\r\n[Language names - for intenal use only!]\r\nLanguage_1=x\r\n"
      "[Captions]\r\nTChild.Label1=x;y;z;\r\nDlg102.BitBtn2=old;old;old;\r\nDlg102=own\r\n"
      "[CAPTIONS]\r\nDlg102.Label1=old\r\n[Hints]\r\nDlg102.Label1=h\r\n[Strings]\r\nDlg102.S=s\r\n"
      "[Extended]\r\nTChild.X=1;\r\n";
  // The reference result: every kind written one after another, then the extended items, into a
  // copy of the same text.
  std::string oneByOne = existing;
  for (int t = 0; t < kStringsTypeCount; ++t) lang->SaveTypeToStream(StringsTypeAt(t), oneByOne, ";");
  lang->SaveExtendedToStream(oneByOne, ";");
  testing_support::TempFolder dir;
  const std::string file = dir / "all.txt";
  testing_support::WriteFile(file, existing);
  // SaveAllToFile must give the same bytes as that sequence, although it parses the file only
  // once.
  lang->SaveAllToFile(file, ";");
  EXPECT_EQ(testing_support::ReadFile(file), oneByOne);
  const TMemIniFile ini = Ini(oneByOne);
  EXPECT_EQ(ini.ReadString("Captions", "TChild.Label1", ""), "x;y;z;");
  // The old-style Dlg102.BitBtn2 is removed, while the export writes TDlg102.BitBtn2 in its place.
  EXPECT_EQ(ini.ReadString("Captions", "Dlg102.BitBtn2", "<none>"), "<none>");
  EXPECT_EQ(ini.ReadString("Captions", "Dlg102", "<none>"), "own");  // not an old-style key
  EXPECT_EQ(ini.ReadString("Captions", "Dlg102.Label1", "<none>"), "<none>");  // under a repeated header
  EXPECT_EQ(ini.ReadString("Strings", "Dlg102.S", "<none>"), "<none>");  // a kind the form leaves empty
  EXPECT_EQ(ini.ReadString("Extended", "TChild.X", ""), "1;");
  EXPECT_EQ(ini.ReadString("Extended", "TDlg102.BitBtn2.Font.Size", ""), "8;9;10;");
  // The section spelt "intenal" is dropped, and only the correctly spelt names section remains.
  EXPECT_FALSE(ini.SectionExists("Language names - for intenal use only!"));
  // SaveToStream into an empty string must equal the same sequence run on an empty text.
  std::string fresh;
  lang->SaveToStream(fresh, ";");
  std::string fromNothing;
  for (int t = 0; t < kStringsTypeCount; ++t) lang->SaveTypeToStream(StringsTypeAt(t), fromNothing, ";");
  lang->SaveExtendedToStream(fromNothing, ";");
  EXPECT_EQ(fresh, fromNothing);
}

TEST_F(TextFiles, ExportThenImportGivesTheSameLists) {
  // Values with CRLF inside, and hints with '|', must come back unchanged from the line-per-entry
  // text.
  lang->Captions = {L("TDlg102", {"Liste", "Lista", "List"}), L("BitBtn2", {"Annuler", "Cancelar", "Cancel"}),
                    L("Label1", {"Deux\r\nlignes", "Dos\r\nlíneas", "Two\r\nlines"})};
  lang->Hints = {L("BitBtn2", {"Ferme|Ferme la fenêtre", "Cierra|Cierra la ventana", "Close|Closes the window"})};
  lang->Collections = {L("ListView1.Items[0]", {"a", "b", "c"})};
  lang->ExtendedTranslations.Add() = {"BitBtn2.Font.Size", "8\x01" "9\x01" "10\x01", TTypeKind::tkInteger};
  std::string file;
  // '~' is the delimiter here; the OPTIONS section that records it lets LoadFromStream split
  // values without being told.
  lang->SaveToStream(file, "~");
  const TMemIniFile ini = Ini(file);
  TLocStrings sections;
  ini.ReadSections(sections);
  for (const char* s : {"Captions", "Hints", "Extended", "Language names - for internal use only!", "OPTIONS"})
    EXPECT_GE(loc::IndexOfText(sections, s), 0) << s;
  // form2 has the same class name but another component name, so only the class-keyed entries can
  // match it.
  FakeForm form2("TDlg102", "Other");
  form2.Add("BitBtn2");
  form2.Add("Label1");
  form2.Add("ListView1").collections["Items"] = {&form2.Loose("TItem")};
  TLocLang copy(&form2);
  copy.LoadFromStream(file, true);
  EXPECT_EQ(copy.LangNames(), lang->LangNames());
  for (auto t : {TStringsType::stCaptions, TStringsType::stHints, TStringsType::stCollections}) {
    TLocStrings a = *lang->ListOfType(t), b = *copy.ListOfType(t);
    // For captions the sort starts at index 1, which leaves the form's own entry in place: the
    // load may reorder the other entries, but must put that one first.
    std::sort(a.begin() + (t == TStringsType::stCaptions), a.end());
    std::sort(b.begin() + (t == TStringsType::stCaptions), b.end());
    EXPECT_EQ(a, b) << StringsTypeName(t);
  }
  EXPECT_EQ(copy.Captions[0], L("TDlg102", {"Liste", "Lista", "List"}));  // the form's own entry first
  ASSERT_EQ(copy.ExtendedTranslations.Count(), 1);
  // Extended values come back \x01-joined, not with the file's '~'.
  EXPECT_EQ(copy.ExtendedTranslations.Items(0).Values, "8\x01" "9\x01" "10\x01");
  EXPECT_EQ(copy.ExtendedTranslations.Items(0).PropertyType, TTypeKind::tkInteger);
}

TEST_F(TextFiles, ImportTable) {
  // The cases show the following: ~!@# is the delimiter when DELIMITER is missing or empty,
  // missing values are padded up to three languages, and old-style keys by component name are
  // still read.
  struct Case {
    const char* name;
    std::string file;
    TLocStrings captions;
  } cases[] = {
      {"another form's keys ignored", "[Captions]\r\nTChild.Label1=a;b;c;\r\n[OPTIONS]\r\nDELIMITER=;\r\n", {}},
      {"default delimiter", "[Captions]\r\nTDlg102.Label1=a~!@#b~!@#c~!@#\r\n", {L("Label1", {"a", "b", "c"})}},
      {"empty delimiter counts as missing", "[OPTIONS]\r\nDELIMITER=\r\n[Captions]\r\nTDlg102.Label1=a~!@#b~!@#\r\n",
       {L("Label1", {"a", "b", ""})}},
      {"value without delimiter fills language 1 only", "[Captions]\r\nTDlg102.Label1=seul\r\n",
       {L("Label1", {"seul", "", ""})}},
      {"short line padded", "[OPTIONS]\r\nDELIMITER=;\r\n[Captions]\r\nTDlg102.Label1=a;\r\n", {L("Label1", {"a", "", ""})}},
      {"old-style key by component name", "[OPTIONS]\r\nDELIMITER=;\r\n[Captions]\r\nDlg102.Label1=a;b;c;\r\n",
       {L("Label1", {"a", "b", "c"})}},
  };
  for (const auto& c : cases) {
    // Captions is cleared before each case, so each expected list shows only that case's file.
    lang->Captions.clear();
    lang->LoadTypeFromStream(TStringsType::stCaptions, c.file, true);
    EXPECT_EQ(lang->Captions, c.captions) << c.name;
    EXPECT_EQ(lang->NumOfLanguages(), 3) << c.name;  // a file without names keeps them
  }
}

TEST_F(TextFiles, NamesSectionWithoutTheFirstLanguageKeepsTheNames) {
  // A names section without Language_1 is not taken as a new list of names.
  const std::string file = "[Language names - for internal use only!]\r\nLanguage_2=X\r\n[Captions]\r\n";
  lang->LoadTypeFromStream(TStringsType::stCaptions, file, true);
  EXPECT_EQ(lang->LangNames(), (TLocStrings{"Francais", "Spanish", "Anglais"}));
}

TEST_F(TextFiles, ImportAppendsMergeReplaces) {
  const std::string file = "[OPTIONS]\r\nDELIMITER=;\r\n[Captions]\r\nTDlg102.Label1=n1;n2;n3;\r\n";
  lang->Captions = {L("Label1", {"o1", "o2", "o3"}), L("BitBtn2", {"b1", "b2", "b3"})};
  // With false, the file's Label1 is appended as a second Label1 entry, so 2 + 1 = 3 entries.
  lang->LoadTypeFromStream(TStringsType::stCaptions, file, false);
  EXPECT_EQ(lang->Captions.size(), 3u);
  lang->Captions = {L("Label1", {"o1", "o2", "o3"}), L("BitBtn2", {"b1", "b2", "b3"})};
  // A merge replaces the values of the matching key in place and keeps the other entries and their
  // order.
  EXPECT_TRUE(lang->MergeTypeFromStream(TStringsType::stCaptions, file));
  EXPECT_EQ(lang->Captions, (TLocStrings{L("Label1", {"n1", "n2", "n3"}), L("BitBtn2", {"b1", "b2", "b3"})}));
  EXPECT_TRUE(lang->MergeAllFromStream(file));
  // LoadingLists must be false again once the merge returns.
  EXPECT_FALSE(lang->LoadingLists());
  // A merge that stops early leaves no loading state behind, and the list as it was.
  TLocLang formless(nullptr);
  formless.Captions = {L("Label1", {"o1"})};
  // Without a form, the merge returns false.
  EXPECT_FALSE(formless.MergeAllFromStream(file));
  EXPECT_FALSE(formless.LoadingLists());
  EXPECT_EQ(formless.Captions, TLocStrings{L("Label1", {"o1"})});
}

TEST_F(TextFiles, ImportOneLanguageByName) {
  testing_support::TempFolder dir;
  const std::string path = dir / "t.txt";
  // The file names Anglais and Deutsch; the component has Francais, Spanish and Anglais, so
  // Anglais is file column 1 and component language 3.
  testing_support::WriteFile(path,
                             "[OPTIONS]\r\nDELIMITER=;\r\n[Language names - for internal use only!]\r\n"
                             "Language_1=Anglais\r\nLanguage_2=Deutsch\r\n[Captions]\r\n"
                             "TDlg102.Label1=Name;Name (de);\r\nTDlg102.BitBtn2=Cancel;Abbrechen;\r\n"
                             "[Options]\r\nDelimiter=;\r\n[Extended]\r\nTDlg102.Label1.Font.Size=10;11;\r\n"
                             "TDlg102.Label1.Font.Size_TypeKind=tkInteger\r\n");
  lang->Captions = {L("Label1", {"Nom", "Nombre", "old"})};
  // Only the Anglais column is taken. Label1 keeps Nom and Nombre and gets Name as value 3;
  // BitBtn2 is new, so its other values are empty.
  lang->ImportLanguage(TStringsType::stCaptions, path, "Anglais");
  EXPECT_EQ(lang->Captions, (TLocStrings{L("Label1", {"Nom", "Nombre", "Name"}), L("BitBtn2", {"", "", "Cancel"})}));
  // The type comes from the _TypeKind key, and only language 3 is filled: the values read \x01\x01
  // then 10\x01.
  lang->ImportExtendedLanguage(path, "Anglais");
  ASSERT_EQ(lang->ExtendedTranslations.Count(), 1);
  EXPECT_EQ(lang->ExtendedTranslations.Items(0).Values, "\x01\x01" "10\x01");
  EXPECT_EQ(lang->ExtendedTranslations.Items(0).PropertyType, TTypeKind::tkInteger);
  // A name the component lacks is added as a fourth language.
  lang->ImportLanguage(TStringsType::stCaptions, path, "Deutsch");
  EXPECT_EQ(lang->NumOfLanguages(), 4);
  EXPECT_EQ(lang->LangNames().back(), "Deutsch");
  // With DoRaiseExceptions set, a name absent from the file throws runtime_error.
  lang->DoRaiseExceptions = true;
  EXPECT_THROW(lang->ImportLanguage(TStringsType::stCaptions, path, "Klingon"), std::runtime_error);
}

// A language's column goes into each entry at its place, every value followed by its
// delimiter: into a line short of values, and into a language that the import adds.
TEST_F(TextFiles, ImportedValuesEndWithTheirDelimiter) {
  testing_support::TempFolder dir;
  const std::string path = dir / "t.txt";
  testing_support::WriteFile(path,
                             "[OPTIONS]\r\nDELIMITER=;\r\n[Language names - for internal use only!]\r\n"
                             "Language_1=Anglais\r\nLanguage_2=Deutsch\r\n[Captions]\r\nTDlg102.Label1=Name;Name (de);\r\n");
  struct Case {
    const char* name;
    TLocStrings before;
    const char* language;
    TLocStrings after;
  } cases[] = {
      {"a full line", {L("Label1", {"Nom", "Nombre", "old"})}, "Anglais", {L("Label1", {"Nom", "Nombre", "Name"})}},
      {"a short line", {L("Label1", {"Nom"})}, "Anglais", {L("Label1", {"Nom", "", "Name"})}},
      {"a new language", {L("Label1", {"Nom", "Nombre", "Name"})}, "Deutsch", {L("Label1", {"Nom", "Nombre", "Name", "Name (de)"})}},
      {"a new language, a short line", {L("Label1", {"Nom"})}, "Deutsch", {L("Label1", {"Nom", "", "", "Name (de)"})}},
      {"a new language, a new entry", {}, "Deutsch", {L("Label1", {"", "", "", "Name (de)"})}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The names are reset for each case, since the Deutsch cases add a fourth language.
    lang->SetLangNames({"Francais", "Spanish", "Anglais"});
    lang->Captions = c.before;
    lang->ImportLanguage(TStringsType::stCaptions, path, c.language);
    // An empty FileError means the import reported no problem.
    EXPECT_EQ(lang->FileError(), "");
    EXPECT_EQ(lang->Captions, c.after);
  }
}

TEST_F(TextFiles, AnOversizedFileIsNotRead) {
  testing_support::TempFolder dir;
  const std::string path = dir / "huge.txt";
  std::string text = "[OPTIONS]\r\nDELIMITER=;\r\n[Language names - for internal use only!]\r\n"
                     "Language_1=Anglais\r\n[Captions]\r\nTDlg102.Label1=Name;\r\n";
  // The text is padded to one byte past kMaxTranslationFileBytes; Captions must stay as it was,
  // although the header would match.
  text.resize(kMaxTranslationFileBytes + 1, ';');
  testing_support::WriteFile(path, text);
  lang->Captions = {L("Label1", {"Nom", "Nombre", "old"})};
  lang->ImportLanguage(TStringsType::stCaptions, path, "Anglais");
  EXPECT_EQ(lang->Captions, TLocStrings{L("Label1", {"Nom", "Nombre", "old"})});
}

}  // namespace
