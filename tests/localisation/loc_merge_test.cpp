/*
 * Tests merging translation files into a TLocLang bound to a fake form, the save and load wrappers
 * around those files, and the setters that rewrite or purge its lists. The Merges fixture gives
 * each test a temp folder, a TDlg102 form with three controls and a three-language TLocLang. Its
 * helpers write either a text file, made of a "~"-delimited OPTIONS header, an optional
 * language-names section and the caller's sections, or an LTB file holding one serialized
 * component. The checks cover column reordering into the component's language order, keys absent
 * from a file surviving after the merged lines, and failures returning false with a reason while
 * the lists stay as they were.
 */
#include <gtest/gtest.h>

#include "fake_form.h"
#include "localisation/loc_component_stream.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"
#include "localisation/ltb_file.h"
#include "ltb_test_support.h"
#include "platform/paths.h"
#include "test_support.h"

namespace {

using testing_support::TempFolder;
// The component's language names in its own column order; merged columns are expected in this
// order.
const TLocStrings kThree = {"Francais", "Spanish", "Anglais"};

// A text translation file: its language names (none when empty) and its sections.
std::string TextFile(const TLocStrings& names, const std::string& body) {
  // The values strings the tests write use this "~" delimiter with a trailing one, e.g.
  // "Annuler~Cancelar~Cancel~".
  std::string s = "[OPTIONS]\r\nDELIMITER=~\r\n";
  // With no names the whole section is left out; a merge then takes the file's columns in the
  // component's order, and LoadLangNamesFromFile fails on it.
  if (!names.empty()) {
    s += "[Language names - for internal use only!]\r\n";
    // Keys count from 1, so {"Anglais", "Francais"} gives Language_1=Anglais and
    // Language_2=Francais.
    for (size_t i = 0; i < names.size(); ++i) s += "Language_" + std::to_string(i + 1) + "=" + names[i] + "\r\n";
  }
  // The body follows the headers as given, so callers write their own section headers.
  return s + body;
}

// gtest builds a fresh fixture per test, so the folder, form and component never carry over
// between tests.
struct Merges : ::testing::Test {
  TempFolder dir;
  FakeForm form{"TDlg102", "Dlg102"};
  std::unique_ptr<TLocLang> lang;
  void SetUp() override {
    // The controls exist before the TLocLang is made; file keys such as "TDlg102.BitBtn2" match
    // this form's class name, while "TChild." keys belong to another form.
    for (const char* name : {"BitBtn1", "BitBtn2", "Label1"}) form.Add(name);
    lang = std::make_unique<TLocLang>(&form);
    // Three names fix the component at three languages.
    lang->SetLangNames(kThree);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    testing_support::WriteFile(dir / name, bytes);
    // The full path is returned so it can go straight into the merge and load calls.
    return dir / name;
  }
  // An ".LTB" file holding a TDlg102 component with these language names and captions.
  std::string Ltb(const std::string& name, const TLocStrings& names, const TLocStrings& captions) {
    // The source component sits on a data-only form of the same class and stores its own language
    // names in the stream, which lets a merge map its columns back into the target's order.
    TLocDataOnlyForm data("TDlg102");
    TLocLang source(&data);
    source.SetLangNames(names);
    source.Captions = captions;
    return Write(name, ltbtest::LtbFile({{"TDlg102", WriteComponentStream(LangToStreamObject(source))}}));
  }
};

// The file's language columns come into the component's order, whatever order the file
// keeps them in; the component keeps its own language names.
TEST_F(Merges, LanguageColumnsTable) {
  // Each case gives the file's language names and BitBtn2's values in that order; expected is the
  // line in the component's order.
  struct Case {
    const char* name;
    TLocStrings fileNames;
    const char* values;  // BitBtn2's values in the file's order
    std::string expected;
  } cases[] = {
      {"same names, other case and blanks", {" francais", "SPANISH ", "Anglais"}, "Annuler~Cancelar~Cancel~", L("BitBtn2", {"Annuler", "Cancelar", "Cancel"})},
      {"rotated", {"Anglais", "Francais", "Spanish"}, "Cancel~Annuler~Cancelar~", L("BitBtn2", {"Annuler", "Cancelar", "Cancel"})},
      {"first pair swapped", {"Spanish", "Francais", "Anglais"}, "Cancelar~Annuler~Cancel~", L("BitBtn2", {"Annuler", "Cancelar", "Cancel"})},
      {"last pair swapped", {"Francais", "Anglais", "Spanish"}, "Annuler~Cancel~Cancelar~", L("BitBtn2", {"Annuler", "Cancelar", "Cancel"})},
      {"reversed", {"Anglais", "Spanish", "Francais"}, "Cancel~Cancelar~Annuler~", L("BitBtn2", {"Annuler", "Cancelar", "Cancel"})},
      {"a language the component lacks", {"Francais", "Deutsch", "Spanish", "Anglais"}, "Annuler~Abbrechen~Cancelar~Cancel~", L("BitBtn2", {"Annuler", "Cancelar", "Cancel"})},
      {"a language the file lacks", {"Anglais", "Francais"}, "Cancel~Annuler~", L("BitBtn2", {"Annuler", "", "Cancel"})},
      {"no language names", {}, "Annuler~Cancelar~Cancel~", L("BitBtn2", {"Annuler", "Cancelar", "Cancel"})},
  };
  // Every case resets the captions and rewrites the same file, so no case depends on another.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Language 3 is the third column, "Anglais", so the applied caption is "Cancel".
    lang->SetActiveLanguage(3);
    // BitBtn2's a/b/c must be wholly replaced, and Label1 is absent from the file.
    lang->Captions = {L("BitBtn2", {"a", "b", "c"}), L("Label1", {"Nom", "Nombre", "Name"})};
    // Traced for "rotated": file columns Anglais, Francais, Spanish holding Cancel, Annuler,
    // Cancelar map to the component's Francais, Spanish, Anglais as Annuler, Cancelar, Cancel. A
    // file-only language (Deutsch) is dropped, and a language the file lacks gets an empty value.
    const std::string file = Write("merge.txt", TextFile(c.fileNames, std::string("[Captions]\r\nTDlg102.BitBtn2=") + c.values + "\r\n"));
    ASSERT_TRUE(lang->MergeTypeFromFile(TStringsType::stCaptions, file)) << lang->MergeError();
    // The key absent from the file survives, after the file's lines.
    EXPECT_EQ(lang->Captions, (TLocStrings{c.expected, L("Label1", {"Nom", "Nombre", "Name"})}));
    // The merge never adopts the file's language names or count.
    EXPECT_EQ(lang->LangNames(), kThree);
    EXPECT_EQ(lang->NumOfLanguages(), 3);
    EXPECT_EQ(form["BitBtn2"].texts["Caption"], "Cancel");  // applied at once
    // A merge ends with the component no longer in its loading state.
    EXPECT_FALSE(lang->LoadingLists());
  }
}

// The LTB keeps Anglais first; the merge must reorder each line to Francais, Spanish, Anglais.
TEST_F(Merges, AnLtbFileInItsOwnLanguageOrder) {
  const std::string file = Ltb("x.ltb", {"Anglais", "Francais", "Spanish"},
                               {L("TDlg102", {"List", "Liste", "Lista"}), L("BitBtn2", {"Cancel", "Annuler", "Cancelar"})});
  lang->Captions = {L("Label1", {"Nom", "Nombre", "Name"})};
  lang->Hints = {L("BitBtn2", {"h1", "h2", "h3"})};
  ASSERT_TRUE(lang->MergeTypeFromFile(TStringsType::stCaptions, file)) << lang->MergeError();
  EXPECT_EQ(lang->Captions, (TLocStrings{L("TDlg102", {"Liste", "Lista", "List"}), L("BitBtn2", {"Annuler", "Cancelar", "Cancel"}),
                                         L("Label1", {"Nom", "Nombre", "Name"})}));
  // Only the requested kind is merged, so Hints are untouched.
  EXPECT_EQ(lang->Hints, (TLocStrings{L("BitBtn2", {"h1", "h2", "h3"})}));  // one kind only
  EXPECT_EQ(lang->LangNames(), kThree);
  // No active language was set here, and the form's own caption takes the first column, "Liste".
  EXPECT_EQ(form.self().texts["Caption"], "Liste");
  TLocStrings names;
  // The names come back in the file's order, not the component's.
  EXPECT_TRUE(LoadLangNamesFromFile(*lang, file, names));
  EXPECT_EQ(names, (TLocStrings{"Anglais", "Francais", "Spanish"}));
  // A file without this form's component leaves the list as it is.
  const std::string other = Write("other.LTB", ltbtest::LtbFile({{"TChild", ltbtest::FormComponentData("TChild", testing_support::SourcePath("src/app/translations/TChild.ini"))}}));
  const TLocStrings before = lang->Captions;
  EXPECT_TRUE(lang->MergeTypeFromFile(TStringsType::stCaptions, other));
  EXPECT_EQ(lang->Captions, before);
  EXPECT_FALSE(LoadLangNamesFromFile(*lang, other, names));
  EXPECT_TRUE(names.empty());
}

// The second Captions section names only TChild, so its line must be ignored.
TEST_F(Merges, AllKindsFromATextFile) {
  lang->Captions = {L("Label1", {"Nom", "Nombre", "Name"})};
  lang->Strings = {L("Old", {"vieux", "viejo", "old"})};
  const std::string file = Write("all.txt", TextFile({"Anglais", "Francais", "Spanish"},
                                                     "[Captions]\r\nTDlg102.TDlg102=List~Liste~Lista~\r\nTDlg102.BitBtn1=OK~D'accord~Vale~\r\n"
                                                     "[Hints]\r\nTDlg102.BitBtn1=Closes~Ferme~Cierra~\r\n"
                                                     "[Strings]\r\nTDlg102.Msg1=Done~Fini~Hecho~\r\n"
                                                     "[Captions]\r\nTChild.Label1=x~y~z~\r\n"));
  // One call merges every kind present and applies the result to the form.
  ASSERT_TRUE(lang->MergeAllFromFileAndApply(file)) << lang->MergeError();
  EXPECT_EQ(lang->Captions, (TLocStrings{L("TDlg102", {"Liste", "Lista", "List"}), L("BitBtn1", {"D'accord", "Vale", "OK"}),
                                         L("Label1", {"Nom", "Nombre", "Name"})}));
  EXPECT_EQ(lang->Hints, (TLocStrings{L("BitBtn1", {"Ferme", "Cierra", "Closes"})}));
  // The lookup finds both the merged key and the older one, and returns the first column, the
  // Francais text.
  EXPECT_EQ(lang->GetString(lang->Strings, "Msg1"), "Fini");  // the index over Strings is rebuilt
  EXPECT_EQ(lang->GetString(lang->Strings, "Old"), "vieux");
  EXPECT_EQ(form["BitBtn1"].texts["Hint"], "Ferme");
  EXPECT_EQ(lang->LangNames(), kThree);
  EXPECT_FALSE(lang->LoadingLists());
  TLocStrings names;
  EXPECT_TRUE(LoadLangNamesFromFile(*lang, file, names));
  EXPECT_EQ(names, (TLocStrings{"Anglais", "Francais", "Spanish"}));
  // A file without a names section fails and leaves the output list empty.
  EXPECT_FALSE(LoadLangNamesFromFile(*lang, Write("unnamed.txt", TextFile({}, "[Captions]\r\n")), names));
  EXPECT_TRUE(names.empty());
}

// A merge that fails gives False with its reason, keeps the list, and never leaves the
// component loading.
TEST_F(Merges, FailuresTable) {
  // The component data is only the four "TPF0" bytes, too short to read.
  std::string damaged = ltbtest::LtbFile({{"TDlg102", "TPF0"}});
  struct Case {
    const char* name;
    std::string file;
    const char* error;
  } cases[] = {
      {"missing file", dir / "missing.txt", "does not exist"},
      {"wrong signature", Write("bad.LTB", "LTB file: something else entirely, surely\0\0\0\0"), "Unrecognized stream format!"},
      {"cut component data", Write("cut.LTB", damaged), "Stream read error"},
  };
  // The three merge entry points are tried in turn against the same captions, and each must fail
  // and leave them as they were.
  const TLocStrings captions = {L("BitBtn2", {"a", "b", "c"})};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lang->Captions = captions;
    EXPECT_FALSE(lang->MergeTypeFromFile(TStringsType::stCaptions, c.file));
    // The reason is matched as a substring of MergeError().
    EXPECT_NE(lang->MergeError().find(c.error), std::string::npos) << lang->MergeError();
    EXPECT_EQ(lang->Captions, captions);
    EXPECT_FALSE(lang->MergeAllFromFile(c.file));
    EXPECT_EQ(lang->Captions, captions);
    EXPECT_FALSE(lang->LoadingLists());
    EXPECT_FALSE(lang->MergeAllFromFileAndApply(c.file));
  }
  // A kind without a list merges as a success, loading nothing.
  EXPECT_TRUE(lang->MergeTypeFromFile(TStringsType::stListView_TreeView_Items, Write("x.txt", TextFile(kThree, ""))));
}

// The save calls must keep the file's TChild line, and the loads must rebuild an equal component
// on a second form.
TEST_F(Merges, FileWrappersKeepOtherFormsAndReportWriteFailures) {
  lang->Captions = {L("TDlg102", {"Liste", "Lista", "List"}), L("BitBtn2", {"Annuler", "Cancelar", "Cancel"})};
  lang->Hints = {L("BitBtn2", {"Ferme", "Cierra", "Closes"})};
  lang->Strings = {L("Msg1", {"Fini", "Hecho", "Done"})};
  // Extended values hold one entry per language, each ending in '\x01'.
  lang->ExtendedTranslations.Add() = {"BitBtn2.Font.Size", "8\x01" "9\x01" "10\x01", TTypeKind::tkInteger};
  const std::string file = Write("shared.txt", "[Captions]\r\nTChild.Label1=x~y~z~\r\n");
  // The result counts the caption lines written: 2.
  EXPECT_EQ(lang->SaveTypeToFile(TStringsType::stCaptions, file, "~"), 2);
  EXPECT_NE(testing_support::ReadFile(file).find("TChild.Label1=x~y~z~"), std::string::npos);
  // A kind with no list gives -1.
  EXPECT_EQ(lang->SaveTypeToFile(TStringsType::stListView_TreeView_Items, file, "~"), -1);
  lang->SaveAllToFile(file, "~");
  // The strings file uses "|" as its delimiter and reports one line written.
  EXPECT_EQ(lang->SaveStringsToFile(dir / "strings.txt", "|"), 1);

  FakeForm form2("TDlg102", "Dlg102");
  for (const char* name : {"BitBtn1", "BitBtn2", "Label1"}) form2.Add(name);
  TLocLang copy(&form2);
  // Loading from a missing file gives -1 and leaves Captions empty; LoadExtraFromFile on it adds
  // nothing either.
  EXPECT_EQ(copy.LoadTypeFromFile(TStringsType::stCaptions, dir / "missing.txt", true), -1);
  copy.LoadExtraFromFile(dir / "missing.txt", true);
  EXPECT_TRUE(copy.Captions.empty());
  // Captions, hints, language names, extended items and strings all come back from the one shared
  // file.
  copy.LoadAllFromFile(file, true);
  EXPECT_FALSE(copy.LoadingLists());
  EXPECT_EQ(copy.Captions, lang->Captions);
  EXPECT_EQ(copy.Hints, lang->Hints);
  EXPECT_EQ(copy.LangNames(), kThree);
  ASSERT_EQ(copy.ExtendedTranslations.Count(), 1);
  EXPECT_EQ(copy.ExtendedTranslations.Items(0).Values, "8\x01" "9\x01" "10\x01");
  EXPECT_EQ(copy.GetString(copy.Strings, "Msg1"), "Fini");
  copy.Strings.clear();
  // After clearing, the "|"-delimited strings file restores the single Msg1 line.
  EXPECT_EQ(copy.LoadStringsFromFile(dir / "strings.txt", true), 1);
  EXPECT_EQ(copy.Strings, lang->Strings);
  copy.SetActiveLanguage(3);
  copy.LoadExtraFromFile(file, true);  // loads and translates the form
  EXPECT_EQ(form2["BitBtn2"].texts["Caption"], "Cancel");

  // The extended items alone, into a file that keeps its other sections.
  const std::string extended = Write("extended.txt", "[Captions]\r\nTChild.Label1=x~y~z~\r\n");
  // The extended items are written with "|" while the TChild section already in the file stays.
  lang->SaveExtendedToFile(extended, "|");
  EXPECT_NE(testing_support::ReadFile(extended).find("TChild.Label1=x~y~z~"), std::string::npos);
  FakeForm form3("TDlg102", "Dlg102b");
  TLocLang third(&form3);
  // A missing file loads no extended items.
  third.LoadExtendedFromFile(dir / "missing.txt", true);
  EXPECT_EQ(third.ExtendedTranslations.Count(), 0);
  third.LoadExtendedFromFile(extended, true);
  ASSERT_EQ(third.ExtendedTranslations.Count(), 1);
  EXPECT_EQ(third.ExtendedTranslations.Items(0).Values, "8\x01" "9\x01" "10\x01");
  // Only extended items are read, so Captions stays empty.
  EXPECT_TRUE(third.Captions.empty());

  // Writing where no file can be made is an error, and leaves nothing behind.
  const std::string nowhere = dir / "no folder/file.txt";
  // Each save into a folder that does not exist throws std::runtime_error.
  EXPECT_THROW(lang->SaveTypeToFile(TStringsType::stCaptions, nowhere, "~"), std::runtime_error);
  EXPECT_THROW(lang->SaveAllToFile(nowhere, "~"), std::runtime_error);
  EXPECT_THROW(lang->SaveExtendedToFile(nowhere, "~"), std::runtime_error);
  // No file is created at the failed path.
  EXPECT_FALSE(platform::FileExists(nowhere));
}

// Changing the delimiter rewrites every list and extended item; the version stays; the
// language names set the number of languages.
TEST_F(Merges, MaintenanceSetters) {
  // The lists below are written with tab delimiters; switching to '\x01' must rewrite each of
  // them.
  lang->SetLangDelim('\t');
  lang->Captions = {"BitBtn2\tAnnuler\tCancelar\tCancel\t"};
  lang->OtherStrings = {"Label1.Text\ta\tb\tc\t"};
  // Empty columns keep their places through the rewrite.
  lang->Strings = {"Msg\tx\t\t\t"};
  lang->ExtendedTranslations.Add() = {"BitBtn2.Font.Size", "8\t9\t10\t", TTypeKind::tkInteger};
  lang->SetLangDelim('\x01');
  EXPECT_EQ(lang->Captions[0], L("BitBtn2", {"Annuler", "Cancelar", "Cancel"}));
  EXPECT_EQ(lang->OtherStrings[0], L("Label1.Text", {"a", "b", "c"}));
  EXPECT_EQ(lang->Strings[0], L("Msg", {"x", "", ""}));
  EXPECT_EQ(lang->ExtendedTranslations.Items(0).Values, "8\x01" "9\x01" "10\x01");
  lang->SetVersion("7.0");
  // SetVersion leaves Version() at "6.2.2".
  EXPECT_EQ(lang->Version(), "6.2.2");
  // Two names give two languages, and Language() reports the first, "Francais".
  lang->SetLangNames({"Francais", "Espagnol"});
  EXPECT_EQ(lang->NumOfLanguages(), 2);
  EXPECT_EQ(lang->Language(), "Francais");
}

}  // namespace

namespace {

// Excluding properties purges their lines; the components not to translate lose theirs at
// design time only.
TEST(ListMaintenance, ExcludedPropertiesAndComponentsNotToTranslate) {
  // Edit1 and Edit2 are TEdit controls; the other controls take the default class.
  FakeForm form("TDlg102", "Dlg102");
  for (const char* name : {"BitBtn2", "Label1", "Memo1"}) form.Add(name);
  form.Add("Edit1", "TEdit");
  form.Add("Edit2", "TEdit");
  // The properties that the lines name (the gathering drops lines of properties a form lacks).
  form["Memo1"].lines["Lines"] = {"x"};
  form["BitBtn2"].lines["Items"] = {"x"};
  form["Label1"].texts["Text"] = "t";
  form["Edit2"].texts["Text"] = "t";
  form.self().texts["HelpFile"] = "f";
  TLocLang lang(&form);
  lang.SetLangNames(kThree);
  lang.SetAutoSkipEmpties(true);  // the gathering that follows a change adds no empty texts
  // Label1.Text is smart-excluded, so its line goes when the lists are purged.
  lang.SetSmartExcludeProps({"Label1.Text"});
  auto fill = [&] {
    lang.Captions = {L("TDlg102", {"a", "b", "c"}), L("BitBtn2", {"a", "b", "c"}), L("Edit1", {"a", "b", "c"})};
    lang.Hints = {L("BitBtn2", {"h", "i", "j"})};
    lang.MultiLines = {L("Memo1.Lines", {"x", "y", "z"}), L("BitBtn2.Items", {"x", "y", "z"})};
    lang.OtherStrings = {L("Label1.Text", {"t", "u", "v"}), L("Edit1.Name", {"n", "o", "p"}), L("Edit2.Text", {"t", "u", "v"}),
                         L("TDlg102.HelpFile", {"f", "g", "h"})};
  };
  fill();
  // Excluding Caption empties Captions and excluding Lines drops Memo1.Lines. Label1.Text goes as
  // smart-excluded, and Edit1.Name goes because Edit1 was given no Name text. The regathering then
  // adds HelpFile under the form's name with only its first column filled.
  lang.SetExcludedProperties({"Caption", "Lines"});
  EXPECT_TRUE(lang.Captions.empty());
  EXPECT_EQ(lang.Hints, (TLocStrings{L("BitBtn2", {"h", "i", "j"})}));
  EXPECT_EQ(lang.MultiLines, (TLocStrings{L("BitBtn2.Items", {"x", "y", "z"})}));
  EXPECT_EQ(lang.OtherStrings, (TLocStrings{L("Edit2.Text", {"t", "u", "v"}), L("TDlg102.HelpFile", {"f", "g", "h"}),
                                           L("Dlg102.HelpFile", {"f", "", ""})}));  // gathered under the form's name

  lang.SetExcludedProperties({});
  fill();
  // At run time the call purges nothing: all three captions stay.
  lang.SetDoNotTranslate({"BitBtn2", "!TEdit", "TDlg102"});  // at run time: kept
  EXPECT_EQ(lang.Captions.size(), 3u);
  lang.SetDesigning(true);
  // At design time BitBtn2 is purged by name, both TEdit controls by the "!TEdit" entry and the
  // form by its class name, leaving only Memo1 and Label1 lines.
  lang.SetDoNotTranslate({"BitBtn2", "!TEdit", "TDlg102"});
  EXPECT_TRUE(lang.Captions.empty());
  EXPECT_TRUE(lang.Hints.empty());
  EXPECT_EQ(lang.MultiLines, (TLocStrings{L("Memo1.Lines", {"x", "y", "z"})}));
  EXPECT_EQ(lang.OtherStrings, (TLocStrings{L("Label1.Text", {"t", "u", "v"})}));
}

}  // namespace
