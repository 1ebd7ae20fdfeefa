// The design-time routines run at test time: the property check of gathering, the binding of
// extended items to their components, their "ValuesEx" in the component stream, and the
// engine's care for file names.
#include <gtest/gtest.h>

#include <filesystem>

#include "fake_form.h"
#include "localisation/loc_component_stream.h"
#include "localisation/loc_file_names.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"

namespace {

std::vector<std::string> Keys(const TLocStrings& lines) {
  std::vector<std::string> keys;
  for (const auto& line : lines) keys.push_back(loc::KeyOf(line, '\x01'));
  return keys;
}

// A form with a label, a memo without a caption, a grid with a column collection, a panel
// whose "Properties" object holds a string list and a text, an edit with a display label and
// a control without a font.
struct CheckedForm : ::testing::Test {
  FakeForm form{"TDlg102", "Dlg102"};
  std::unique_ptr<TLocLang> lang;
  void SetUp() override {
    form.self().hasFont = true;
    form.Add("Label1");
    form.Add("Memo1", "TMemo").lines["Lines"] = {"a"};
    form["Memo1"].texts.erase("Caption");
    FakeObject& column = form.Loose("TColumn");
    column.texts["Caption"] = "Nom";
    form.Add("Grid", "TListView").collections["Columns"] = {&column};
    FakeObject& properties = form.Loose("TProperties");
    properties.lines["Items"] = {"x"};
    properties.texts["Title"] = "t";
    form.Add("Panel", "TcxPanel").objects["Properties"] = &properties;
    form.Add("Edit1", "TEdit").texts["Text"] = "texte";
    form["Edit1"].texts["DisplayLabel"] = "Champ";
    form["Edit1"].values["MaxLength"] = "0";
    form["Edit1"].values["Enabled"] = "True";
    form.Add("NoFont", "TShape").hasFont = false;
    lang = std::make_unique<TLocLang>(&form);
    lang->SetLangNames({"Francais", "Spanish", "Anglais"});
  }
};

TEST_F(CheckedForm, EachListKeepsOnlyLinesOfPropertiesTheFormHas) {
  struct Case {
    TStringsType type;
    std::vector<std::string> kept, removed;
  } cases[] = {
      {TStringsType::stCaptions, {"TDlg102", "Dlg102", "Label1", "NoFont"}, {"Memo1", "Gone", ""}},
      {TStringsType::stHints, {"TDlg102", "Label1", "Memo1"}, {"Gone"}},
      {TStringsType::stDisplayLabels, {"Edit1"}, {"Label1"}},
      {TStringsType::stFonts, {"TDlg102", "Label1"}, {"NoFont", "Gone"}},
      {TStringsType::stCharSets, {"TDlg102", "Label1"}, {"NoFont"}},
      {TStringsType::stMultiLines,
       {"Memo1.Lines", "Panel.Properties.Items"},
       {"Memo1.Items", "Memo1", "Panel.Properties.Title", "Panel.Properties.Items.Count", "Label1.Caption", "Gone.Lines",
        "Edit1.MaxLength"}},
      {TStringsType::stOtherStrings,
       {"Edit1.Text", "Panel.Properties.Title", "TDlg102.Caption", "Dlg102.Hint"},
       {"Edit1.Lines", "Memo1.Lines", "Edit1", "Panel.Title", ".Text", "Edit1.MaxLength", "Edit1.Enabled"}},
      {TStringsType::stCollections,
       {"Grid.Columns[0].Caption", "Panel.Properties.Items[0].Text"},
       {"Grid.Rows[0].Caption", "Gone.Columns[0].Caption", "Grid"}},
  };
  for (const auto& c : cases) {
    TLocStrings& list = *lang->ListOfType(c.type);
    list.clear();
    // Kept and removed lines interleaved, so that the order kept is seen.
    for (size_t i = 0; i < std::max(c.kept.size(), c.removed.size()); ++i) {
      if (i < c.kept.size()) list.push_back(L(c.kept[i], {"a", "b", "c"}));
      if (i < c.removed.size()) list.push_back(L(c.removed[i], {"a", "b", "c"}));
    }
    const TLocStrings removed = lang->CheckProperties(c.type);
    EXPECT_EQ(Keys(list), c.kept) << StringsTypeName(c.type);
    EXPECT_EQ(Keys(removed), c.removed) << StringsTypeName(c.type);
  }
}

TEST_F(CheckedForm, ListsReadByKeyAreNeverChecked) {
  for (TStringsType type : {TStringsType::stStrings, TStringsType::stDlgsCaptions, TStringsType::stLocales}) {
    TLocStrings& list = *lang->ListOfType(type);
    list = {L("Gone", {"x"}), L("Label1.Nothing", {"y"})};
    EXPECT_TRUE(lang->CheckProperties(type).empty()) << StringsTypeName(type);
    EXPECT_EQ(list.size(), 2u) << StringsTypeName(type);
  }
}

// Gathering drops the lines of properties a control lacks and still hands a renamed control
// the translations of its old line.
TEST_F(CheckedForm, GatheringChecksAfterTheTidy) {
  form["Label1"].texts["Caption"] = "Nom";
  lang->SetDesigning(true);
  lang->Captions = {L("TDlg102", {"", "", ""}), L("OldLabel", {"Nom", "Nombre", "Name"})};
  lang->OtherStrings = {L("Edit1.Text", {"texte", "", ""}), L("Edit1.Gone", {"x", "y", "z"})};
  lang->GatherFormTexts();
  EXPECT_EQ(loc::ValueOfKey(lang->Captions, "Label1", '\x01', 3), "Name");
  EXPECT_LT(loc::IndexOfKey(lang->Captions, "OldLabel", '\x01'), 0);
  EXPECT_GE(loc::IndexOfKey(lang->OtherStrings, "Edit1.Text", '\x01'), 0);
  EXPECT_LT(loc::IndexOfKey(lang->OtherStrings, "Edit1.Gone", '\x01'), 0);
}

// A line that names a number or a flag is never written, whatever the list; the texts beside
// it are.
TEST_F(CheckedForm, ASwitchWritesNoPropertyThatIsNoText) {
  lang->OtherStrings = {L("Edit1.MaxLength", {"2", "3", "4"}), L("Edit1.Enabled", {"False", "False", "False"}),
                        L("Edit1.Text", {"texte", "texto", "text"})};
  lang->MultiLines = {L("Edit1.MaxLength", {"a,b", "c", "d"})};
  lang->SetActiveLanguage(3);
  EXPECT_EQ(form["Edit1"].values, (std::map<std::string, std::string>{{"Enabled", "True"}, {"MaxLength", "0"}}));
  EXPECT_EQ(form["Edit1"].texts.count("MaxLength") + form["Edit1"].lines.count("MaxLength"), 0u);
  EXPECT_EQ(form["Edit1"].texts["Text"], "text");
  EXPECT_EQ(form.writes, 1);
}

// ---------------------------------------------------------------- extended items

struct Bound : ::testing::Test {
  FakeForm form{"TForm1", "Form1"};
  std::unique_ptr<TLocLang> lang;
  void SetUp() override {
    form.Add("Button1");
    form.Add("Other");
  }
  // Loads the component with three items, one of them naming no component.
  void Load(bool designing) {
    lang = std::make_unique<TLocLang>(&form);
    lang->SetDesigning(designing);
    lang->BeginLoading();
    lang->ExtendedTranslations.Add() = {"Button1.Caption", "a\x01" "b\x01", TTypeKind::tkLString};
    lang->ExtendedTranslations.Add() = {"TForm1.Hint", "f\x01" "g\x01", TTypeKind::tkLString};
    lang->ExtendedTranslations.Add() = {"Gone.Caption", "x\x01", TTypeKind::tkLString};
    lang->ExtendedTranslations.Add() = {"Other.Caption", "o\x01", TTypeKind::tkLString};
    lang->Loaded();
  }
};

TEST_F(Bound, LoadingAtDesignTimeBindsItemsAndFreesThoseOfMissingComponents) {
  Load(true);
  ASSERT_EQ(lang->ExtendedTranslations.Count(), 3);
  const TLocExtendedItems& items = lang->ExtendedTranslations;
  EXPECT_EQ(items.Items(0).Component(), form.FindComponent("Button1"));
  EXPECT_EQ(items.Items(1).Component(), form.Self());
  EXPECT_EQ(items.Items(2).Component(), form.FindComponent("Other"));
  EXPECT_FALSE(items.Items(0).IsRoot());
  EXPECT_TRUE(items.Items(1).IsRoot());
  // A renamed component: the path follows it, in look-ups and in the stream.
  form["Button1"].name = "OkButton";
  EXPECT_EQ(items.Items(0).Identifier(), "OkButton.Caption");
  EXPECT_EQ(items.Items(0).StoredIdentifier(), "Button1.Caption");
  EXPECT_EQ(lang->ExtendedTranslations.FindByIdentifier("okbutton.caption"), &lang->ExtendedTranslations.Items(0));
  EXPECT_EQ(lang->ExtendedTranslations.FindByIdentifier("Button1.Caption"), nullptr);
  const TStreamObject o = LangToStreamObject(*lang);
  const TStreamProperty* streamed = o.Find("ExtendedTranslations");
  ASSERT_NE(streamed, nullptr);
  EXPECT_EQ(streamed->Value.Items[0].Properties[0].Value.Text, "OkButton.Caption");
  // Copied to another form's component: the path as it reads now, no binding.
  FakeForm copyForm("TForm1", "Form1");
  TLocLang copy(&copyForm);
  copy.ExtendedTranslations.Assign(lang->ExtendedTranslations);
  ASSERT_EQ(copy.ExtendedTranslations.Count(), 3);
  EXPECT_EQ(copy.ExtendedTranslations.Items(0).StoredIdentifier(), "OkButton.Caption");
  EXPECT_EQ(copy.ExtendedTranslations.Items(0).Component(), nullptr);
  EXPECT_EQ(copy.ExtendedTranslations.Items(0).Values, "a\x01" "b\x01");
  // The item applies to the component under its new name.
  lang->SetDesigning(false);
  lang->SetActiveLanguage(1);
  lang->ApplyExtended();
  EXPECT_EQ(form["OkButton"].texts["Caption"], "a");
  EXPECT_EQ(form.self().texts["Hint"], "f");
  // A component that goes takes its items with it; one that vanished unannounced leaves its
  // item with the path as stored.
  lang->Notification(form.FindComponent("OkButton"));
  ASSERT_EQ(lang->ExtendedTranslations.Count(), 2);
  form.Remove("Other");
  EXPECT_EQ(lang->ExtendedTranslations.Items(1).Identifier(), "Other.Caption");
}

TEST_F(Bound, AtRunTimeItemsKeepTheirStoredPath) {
  Load(false);
  ASSERT_EQ(lang->ExtendedTranslations.Count(), 4);
  EXPECT_EQ(lang->ExtendedTranslations.Items(0).Component(), nullptr);
  form["Button1"].name = "OkButton";
  EXPECT_EQ(lang->ExtendedTranslations.Items(0).Identifier(), "Button1.Caption");
  EXPECT_TRUE(lang->ExtendedTranslations.Items(1).IsRoot());  // by its path alone
  // The binding is a routine of its own for whoever gathers at run time.
  lang->BindExtendedItems();
  ASSERT_EQ(lang->ExtendedTranslations.Count(), 2);  // neither Button1 nor Gone exists
  EXPECT_EQ(lang->ExtendedTranslations.Items(0).Identifier(), "TForm1.Hint");
}

TEST(ExtendedStream, ValuesTravelAsTheBinaryValuesEx) {
  FakeForm form("TForm1", "Form1");
  TLocLang lang(&form);
  lang.SetLangNames({"Francais", "Spanish", "Anglais"});
  const std::string values("8\x01" "9\x01" "\x00\x0D\x0A" "10\x01", 10);  // any bytes, line breaks and NUL included
  lang.ExtendedTranslations.Add() = {"Button1.Font.Size", values, TTypeKind::tkInteger};
  lang.ExtendedTranslations.Add() = {"Label1.Caption", "", TTypeKind::tkLString};
  const TStreamObject o = LangToStreamObject(lang);
  const TStreamProperty* streamed = o.Find("ExtendedTranslations");
  ASSERT_NE(streamed, nullptr);
  ASSERT_EQ(streamed->Value.Items.size(), 2u);
  auto names = [](const TStreamItem& item) {
    std::vector<std::string> n;
    for (const auto& p : item.Properties) n.push_back(p.Name);
    return n;
  };
  EXPECT_EQ(names(streamed->Value.Items[0]), (std::vector<std::string>{"Identifier", "PropertyType", "ValuesEx"}));
  EXPECT_EQ(streamed->Value.Items[0].Properties[2].Value.Type, TValueType::vaBinary);
  EXPECT_EQ(streamed->Value.Items[0].Properties[2].Value.Text, values);
  EXPECT_EQ(names(streamed->Value.Items[1]), (std::vector<std::string>{"Identifier", "PropertyType"}));  // no values, no ValuesEx

  FakeForm other("TForm1", "Form1");
  TLocLang copy(&other);
  ReadLangObject(ReadComponentStream(WriteComponentStream(o)), copy);
  ASSERT_EQ(copy.ExtendedTranslations.Count(), 2);
  EXPECT_EQ(copy.ExtendedTranslations.Items(0).Identifier(), "Button1.Font.Size");
  EXPECT_EQ(copy.ExtendedTranslations.Items(0).Values, values);
  EXPECT_EQ(copy.ExtendedTranslations.Items(0).PropertyType, TTypeKind::tkInteger);
  EXPECT_EQ(copy.ExtendedTranslations.Items(1).Values, "");

  // "ValuesEx" that is not binary data is refused as an invalid value.
  TStreamObject bad = o;
  for (auto& p : bad.Properties)
    if (p.Name == "ExtendedTranslations") p.Value.Items[0].Properties[2].Value = StreamText("8\x01");
  FakeForm third("TForm1", "Form1");
  TLocLang refused(&third);
  EXPECT_THROW(ReadLangObject(bad, refused), EStreamError);
}

// ---------------------------------------------------------------- file names

TEST(FileNames, ARelativeNameOfTheSameFileIsNotWrittenOverIt) {
  const std::string cwd = std::filesystem::current_path().string();
  const std::string parent = std::filesystem::current_path().parent_path().string();
  struct Case { const char* value; std::string current; bool same; } cases[] = {
      {"../Aide/Pakvue.chm", parent + "/Aide/Pakvue.chm", true},
      {"..\\Aide\\Pakvue.chm", parent + "/Aide/Pakvue.chm", true},
      {"./Aide/x.chm", cwd + "/Aide/x.chm", true},
      {".\\x.chm", cwd + "/x.chm", true},
      {"Aide/../x.chm", cwd + "/x.chm", true},
      {"../Aide/Autre.chm", parent + "/Aide/Pakvue.chm", false},
      {"x.chm", cwd + "/x.chm", false},  // no "..", no ".\": a plain text
      {"Chargement...", cwd + "/Chargement...", true},
      {"../Aide/Pakvue.chm", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(loc::NamesSameFile(c.value, c.current), c.same) << c.value;

  FakeForm form("TForm1", "Form1");
  form.Add("Edit1", "TEdit").texts["Text"] = "";
  form["Edit1"].texts["DisplayLabel"] = "";
  form["Edit1"].texts["HelpFile"] = parent + "/Aide/Pakvue.chm";
  form["Edit1"].texts["Caption"] = parent + "/Aide/Pakvue.chm";
  TLocLang lang(&form);
  lang.OtherStrings = {L("Edit1.HelpFile", {"../Aide/Pakvue.chm"})};
  lang.Captions = {L("Edit1", {"../Aide/Pakvue.chm"})};  // captions are texts: always written
  form["Edit1"].texts["DisplayLabel"] = cwd + "/x.chm";
  lang.DisplayLabels = {L("Edit1", {"./x.chm"})};
  lang.ApplyLanguage();
  EXPECT_EQ(form["Edit1"].texts["HelpFile"], parent + "/Aide/Pakvue.chm");
  EXPECT_EQ(form["Edit1"].texts["DisplayLabel"], cwd + "/x.chm");
  EXPECT_EQ(form["Edit1"].texts["Caption"], "../Aide/Pakvue.chm");
  lang.SetList(TStringsType::stOtherStrings, {L("Edit1.HelpFile", {"../Aide/Autre.chm"})});  // another file
  EXPECT_EQ(form["Edit1"].texts["HelpFile"], "../Aide/Autre.chm");
}

}  // namespace
