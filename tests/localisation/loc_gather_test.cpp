#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "fake_form.h"
#include "localisation/loc_strings.h"
#include "localisation/locComp.h"

namespace {

// A form with a memo, a list view whose columns are a collection (the first column holds a string
// list, a plain object and a link to another component of the form) and a grid whose
// "Properties" object holds a string list and a collection of buttons.
struct Gathering : ::testing::Test {
  FakeForm form{"TDlg", "Dlg"};
  std::unique_ptr<TLocLang> lang;
  FakeObject *col0 = nullptr, *col1 = nullptr, *title = nullptr, *props = nullptr, *button = nullptr;

  void SetUp() override {
    auto& label = form.Add("Label1");
    form.Add("Memo1", "TMemo").lines["Lines"] = {"un", "deux"};
    auto& view = form.Add("ListView1", "TListView");
    col0 = &form.Loose("TListColumn");
    col0->texts["Caption"] = "Nom";
    col0->lines["Notes"] = {"court", "long"};
    title = &form.Loose("TColumnTitle");
    title->texts["Text"] = "Titre";
    col0->objects["Title"] = title;
    col0->objects["Control"] = &label;  // a component of the form: gathered under its own name
    col1 = &form.Loose("TListColumn");
    col1->texts["Caption"] = "Taille";
    col1->texts["Name"] = "colSize";  // never a text to translate
    view.collections["Columns"] = {col0, col1};
    auto& grid = form.Add("Grid1", "TcxGrid");
    props = &form.Loose("TcxGridProperties");
    props->lines["Items"] = {"oui", "non"};
    button = &form.Loose("TcxButtonItem");
    button->texts["Caption"] = "Ok";
    props->collections["Buttons"] = {button};
    grid.objects["Properties"] = props;
    MakeLang();
  }
  void MakeLang() {
    lang.reset();
    lang = std::make_unique<TLocLang>(&form);
    lang->SetLangNames({"Francais", "Spanish", "Anglais"});
    lang->SetDesigning(true);
  }
  // The keys of the two lists that the collection and "Properties" walks fill.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const TLocStrings* list : {&lang->MultiLines, &lang->Collections})
      for (const auto& line : *list) keys.push_back(loc::KeyOf(line, '\x01'));
    return keys;
  }
  std::string LineOf(const TLocStrings& list, const std::string& key) const {
    const int i = loc::IndexOfKey(list, key, '\x01');
    return i < 0 ? std::string() : list[i];
  }
};

TEST_F(Gathering, CollectionItemsAndPropertiesObjectsGiveNewEntries) {
  lang->GatherFormTexts();
  EXPECT_EQ(lang->Collections, (TLocStrings{L("ListView1.Columns[0].Caption", {"Nom", "", ""}),
                                            L("ListView1.Columns[0].Notes", {"court\r\nlong\r\n", "", ""}),
                                            L("ListView1.Columns[0].Title.Text", {"Titre", "", ""}),
                                            L("ListView1.Columns[1].Caption", {"Taille", "", ""}),
                                            L("Grid1.Properties.Buttons[0].Caption", {"Ok", "", ""})}));
  EXPECT_EQ(lang->MultiLines,
            (TLocStrings{L("Memo1.Lines", {"un,deux", "", ""}), L("Grid1.Properties.Items", {"oui,non", "", ""})}));
  // Gathering again changes nothing.
  const TLocStrings collections = lang->Collections, multiLines = lang->MultiLines;
  lang->GatherFormTexts();
  EXPECT_EQ(lang->Collections, collections);
  EXPECT_EQ(lang->MultiLines, multiLines);
}

TEST_F(Gathering, TheActiveLanguageTakesTheShownTextAtDesignTime) {
  struct Case {
    bool properties;  // the grid's "Properties" string list, else the second column's caption
    bool designing;
    int language;
    TLocStrings stored;  // as stored before
    const char* shown;
    TLocStrings expected;
  } cases[] = {
      {false, true, 1, {"Taille", "Tamano", "Size"}, "Largeur", {"Largeur", "Tamano", "Size"}},
      {false, true, 3, {"Taille", "Tamano", "Size"}, "Width", {"Taille", "Tamano", "Width"}},
      {false, true, 2, {"Taille", "", "Size"}, "Largeur", {"Taille", "", "Size"}},  // no Spanish yet: stays empty
      {false, false, 1, {"Taille", "Tamano", "Size"}, "Largeur", {"Taille", "Tamano", "Size"}},  // run time
      {true, true, 3, {"oui,non", "si,no", "yes,no"}, "yes,no,maybe", {"oui,non", "si,no", "yes,no,maybe"}},
  };
  for (const auto& c : cases) {
    MakeLang();
    lang->SetDesigning(false);
    lang->SetActiveLanguage(c.language);
    const std::string key = c.properties ? "Grid1.Properties.Items" : "ListView1.Columns[1].Caption";
    TLocStrings& list = c.properties ? lang->MultiLines : lang->Collections;
    auto line = [&](const TLocStrings& v) { return L(key, {v[0].c_str(), v[1].c_str(), v[2].c_str()}); };
    list = {line(c.stored)};
    if (c.properties) props->lines["Items"] = loc::ParseCommaText(c.shown);
    else col1->texts["Caption"] = c.shown;
    lang->SetDesigning(c.designing);
    lang->GatherFormTexts();
    EXPECT_EQ(LineOf(list, key), line(c.expected)) << key << " in language " << c.language;
  }
}

TEST_F(Gathering, ExcludedPropertiesDropTheirEntries) {
  const std::vector<std::string> all = {"Memo1.Lines", "Grid1.Properties.Items", "ListView1.Columns[0].Caption",
                                        "ListView1.Columns[0].Notes", "ListView1.Columns[0].Title.Text",
                                        "ListView1.Columns[1].Caption", "Grid1.Properties.Buttons[0].Caption"};
  struct Case {
    bool smart;  // SmartExcludeProps, else ExcludedProperties
    const char* entry;
    std::vector<std::string> removed;
  } cases[] = {
      {true, "ListView1.Columns",
       {"ListView1.Columns[0].Caption", "ListView1.Columns[0].Notes", "ListView1.Columns[0].Title.Text",
        "ListView1.Columns[1].Caption"}},
      {true, "ListView1.Caption", {"ListView1.Columns[0].Caption", "ListView1.Columns[1].Caption"}},
      {false, "Notes", {"ListView1.Columns[0].Notes"}},
      {false, "Title", {"ListView1.Columns[0].Title.Text"}},
      {false, "Text", {"ListView1.Columns[0].Title.Text"}},
      {false, "Properties.Items", {"Grid1.Properties.Items"}},
      {false, "Properties.Buttons", {"Grid1.Properties.Buttons[0].Caption"}},
      {false, "Properties", {"Grid1.Properties.Items", "Grid1.Properties.Buttons[0].Caption"}},
      {true, "Memo1.Lines", {"Memo1.Lines"}},
  };
  for (const auto& c : cases) {
    MakeLang();
    lang->GatherFormTexts();
    ASSERT_EQ(Keys().size(), all.size());
    if (c.smart) {
      lang->SetSmartExcludeProps({c.entry});
    } else {
      TLocStrings excluded = lang->ExcludedProperties();
      excluded.push_back(c.entry);
      lang->SetExcludedProperties(excluded);
    }
    const std::vector<std::string> keys = Keys();
    for (const auto& key : all) {
      const bool gone = std::find(c.removed.begin(), c.removed.end(), key) != c.removed.end();
      EXPECT_EQ(std::find(keys.begin(), keys.end(), key) == keys.end(), gone) << c.entry << ": " << key;
    }
  }
}

TEST_F(Gathering, RenamedComponentsKeepTheirTranslations) {
  lang->Collections = {L("ListView9.Columns[0].Caption", {"Nom", "Nombre", "Name"}),
                       L("ListView1.Columns[5].Caption", {"Taille", "Tamano", "Size"})};  // no sixth column
  lang->MultiLines = {L("Grid9.Properties.Items", {"oui,non", "si,no", "yes,no"})};
  lang->GatherFormTexts();
  struct Case { const TLocStrings* list; std::string line; } kept[] = {
      {&lang->Collections, L("ListView1.Columns[0].Caption", {"Nom", "Nombre", "Name"})},
      {&lang->Collections, L("ListView1.Columns[1].Caption", {"Taille", "Tamano", "Size"})},
      {&lang->MultiLines, L("Grid1.Properties.Items", {"oui,non", "si,no", "yes,no"})},
  };
  for (const auto& c : kept)
    EXPECT_NE(std::find(c.list->begin(), c.list->end(), c.line), c.list->end()) << c.line;
  const std::vector<std::string> keys = Keys();
  for (const char* old : {"ListView9.Columns[0].Caption", "ListView1.Columns[5].Caption", "Grid9.Properties.Items"})
    EXPECT_EQ(std::find(keys.begin(), keys.end(), old), keys.end()) << old;
}

TEST_F(Gathering, GatheredKeysApplyBack) {
  lang->GatherFormTexts();
  struct Case {
    TLocStrings* list;
    const char* key;
    const char* english;
    std::function<std::string()> shown;
  } cases[] = {
      {&lang->Collections, "ListView1.Columns[0].Caption", "Name", [&] { return col0->texts["Caption"]; }},
      {&lang->Collections, "ListView1.Columns[0].Notes", "short\r\nlong\r\n", [&] { return loc::Join(col0->lines["Notes"]); }},
      {&lang->Collections, "ListView1.Columns[0].Title.Text", "Title", [&] { return title->texts["Text"]; }},
      {&lang->Collections, "ListView1.Columns[1].Caption", "Size", [&] { return col1->texts["Caption"]; }},
      {&lang->Collections, "Grid1.Properties.Buttons[0].Caption", "OK", [&] { return button->texts["Caption"]; }},
      {&lang->MultiLines, "Grid1.Properties.Items", "yes,no", [&] { return loc::CommaText(props->lines["Items"]); }},
  };
  for (auto& c : cases) lang->SetTranslation(*c.list, c.english, 3, c.key);
  const TLocStrings collections = lang->Collections, multiLines = lang->MultiLines;
  lang->SetActiveLanguage(3);
  for (const auto& c : cases) EXPECT_EQ(c.shown(), c.english) << c.key;
  lang->SetActiveLanguage(1);
  for (const auto& c : cases) EXPECT_EQ(c.shown(), loc::Field(LineOf(*c.list, c.key), '\x01', 1)) << c.key;
  // The gathering that each switch runs at design time found nothing to change.
  EXPECT_EQ(lang->Collections, collections);
  EXPECT_EQ(lang->MultiLines, multiLines);
}

}  // namespace
