/*
 * Tests how TLocLang gathers a form's texts, fonts and character sets into its lists and how those
 * lists apply back. Collections holds collection items and nested objects, MultiLines holds string
 * lists, OtherStrings holds other string properties, and Fonts and CharSets hold one line per
 * component. The Gathering fixture builds one form, and MakeLang gives a fresh component over it,
 * so each table case starts from empty lists. Every line is read as a key and one field per
 * language, split on '\x01'.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "fake_form.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"

namespace {

// A form with a memo, a list view whose columns are a collection (the first column holds a string
// list, a plain object and a link to another component of the form) and a grid whose
// "Properties" object holds a string list and a collection of buttons.
struct Gathering : ::testing::Test {
  // The class name TDlg and the name Dlg differ on purpose: Fonts and CharSets key the form by its
  // class name, and OtherStrings keys it by its name, as the tests below expect.
  FakeForm form{"TDlg", "Dlg"};
  std::unique_ptr<TLocLang> lang;
  // These point into objects that the form holds, so they stay valid for the fixture's life. Tests
  // change their texts between gatherings to change what the form shows.
  FakeObject *col0 = nullptr, *col1 = nullptr, *title = nullptr, *props = nullptr, *button = nullptr;

  void SetUp() override {
    auto& label = form.Add("Label1");
    form.Add("Memo1", "TMemo").lines["Lines"] = {"un", "deux"};
    auto& view = form.Add("ListView1", "TListView");
    // col0 is reached only through ListView1's Columns collection, so its texts are keyed by path,
    // e.g. ListView1.Columns[0].Caption.
    col0 = &form.Loose("TListColumn");
    col0->texts["Caption"] = "Nom";
    col0->lines["Notes"] = {"court", "long"};
    title = &form.Loose("TColumnTitle");
    title->texts["Text"] = "Titre";
    col0->objects["Title"] = title;
    col0->objects["Control"] = &label;  // a component of the form: gathered under its own name
    col1 = &form.Loose("TListColumn");
    col1->texts["Caption"] = "Taille";
    // Gathering skips a property called Name even when it holds a string, so no
    // ListView1.Columns[1].Name entry appears in any expected list.
    col1->texts["Name"] = "colSize";  // never a text to translate
    view.collections["Columns"] = {col0, col1};
    auto& grid = form.Add("Grid1", "TcxGrid");
    props = &form.Loose("TcxGridProperties");
    props->lines["Items"] = {"oui", "non"};
    button = &form.Loose("TcxButtonItem");
    button->texts["Caption"] = "Ok";
    props->collections["Buttons"] = {button};
    grid.objects["Properties"] = props;
    // This runs last, so the component is built over the finished form.
    MakeLang();
  }
  void MakeLang() {
    // The old component is destroyed before the new one is built, so two components never exist
    // over the form at once.
    lang.reset();
    lang = std::make_unique<TLocLang>(&form);
    // Language 1 is Francais and 3 is Anglais. The tests write English translations as language 3
    // and read the first-language field as field 1.
    lang->SetLangNames({"Francais", "Spanish", "Anglais"});
    // At design time, gathering copies the shown text into the active language, and each language
    // switch runs a gathering.
    lang->SetDesigning(true);
  }
  // The keys of the two lists that the collection and "Properties" walks fill.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    // MultiLines comes first, so with the fixture's form Keys() gives the 2 MultiLines keys and
    // then the 5 Collections keys, 7 in all.
    for (const TLocStrings* list : {&lang->MultiLines, &lang->Collections})
      for (const auto& line : *list) keys.push_back(loc::KeyOf(line, '\x01'));
    return keys;
  }
  std::string LineOf(const TLocStrings& list, const std::string& key) const {
    // IndexOfKey is negative when no line has the key, and LineOf then gives an empty string.
    // OnlyStringListClassesGiveMultiLines relies on that empty string to mean "not gathered".
    const int i = loc::IndexOfKey(list, key, '\x01');
    return i < 0 ? std::string() : list[i];
  }
  static std::vector<std::string> KeysOf(const TLocStrings& list) {
    std::vector<std::string> keys;
    for (const auto& line : list) keys.push_back(loc::KeyOf(line, '\x01'));
    return keys;
  }
};

TEST_F(Gathering, CollectionItemsAndPropertiesObjectsGiveNewEntries) {
  lang->GatherFormTexts();
  // A new line holds the shown text in language 1 and empty fields for the others. A collection's
  // string list is joined with "\r\n" after every line, so {"court","long"} becomes
  // "court\r\nlong\r\n". No line appears for col0's Control, because Label1 is a component of the
  // form.
  EXPECT_EQ(lang->Collections, (TLocStrings{L("ListView1.Columns[0].Caption", {"Nom", "", ""}),
                                            L("ListView1.Columns[0].Notes", {"court\r\nlong\r\n", "", ""}),
                                            L("ListView1.Columns[0].Title.Text", {"Titre", "", ""}),
                                            L("ListView1.Columns[1].Caption", {"Taille", "", ""}),
                                            L("Grid1.Properties.Buttons[0].Caption", {"Ok", "", ""})}));
  // A component's own string list, and one on a nested object such as Properties, go to MultiLines
  // as comma text, e.g. {"un","deux"} becomes "un,deux".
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
    // Designing is off while the language is switched and the stored line is planted, so that
    // switch does not gather the fixture's texts into the line.
    lang->SetDesigning(false);
    lang->SetActiveLanguage(c.language);
    const std::string key = c.properties ? "Grid1.Properties.Items" : "ListView1.Columns[1].Caption";
    TLocStrings& list = c.properties ? lang->MultiLines : lang->Collections;
    auto line = [&](const TLocStrings& v) { return L(key, {v[0].c_str(), v[1].c_str(), v[2].c_str()}); };
    list = {line(c.stored)};
    if (c.properties) props->lines["Items"] = loc::ParseCommaText(c.shown);
    else col1->texts["Caption"] = c.shown;
    // Trace for the first case: language 1 is active and shows "Largeur" where "Taille" was
    // stored, so field 1 becomes "Largeur" and Tamano and Size stay. With designing off, as in the
    // fourth case, the stored line is left as it was.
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
    // Seven keys are expected after a plain gathering: 2 MultiLines keys and 5 Collections keys.
    ASSERT_EQ(Keys().size(), all.size());
    if (c.smart) {
      // A smart entry names a component and then a property. "ListView1.Caption" reaches the
      // Caption of every item in ListView1's collections, and "ListView1.Columns" reaches the
      // whole collection.
      lang->SetSmartExcludeProps({c.entry});
    } else {
      TLocStrings excluded = lang->ExcludedProperties();
      excluded.push_back(c.entry);
      // A plain excluded property matches a property name at any depth of the path: "Title" drops
      // ListView1.Columns[0].Title.Text, and "Properties" drops both Grid1 entries.
      lang->SetExcludedProperties(excluded);
    }
    // Keys are read straight after the exclusion is set, with no second GatherFormTexts, so
    // setting the exclusion must drop the entries by itself.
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
  // ListView9 and Grid9 are not on the form, and ListView1 has no column 5. The first-language
  // text of each of these lines equals what the form shows under a current key, and the test
  // expects all three translations to end up under that key.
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
  // SetTranslation takes the list, the text, the language number and the key, and writes that one
  // field of the line.
  for (auto& c : cases) lang->SetTranslation(*c.list, c.english, 3, c.key);
  const TLocStrings collections = lang->Collections, multiLines = lang->MultiLines;
  lang->SetActiveLanguage(3);
  for (const auto& c : cases) EXPECT_EQ(c.shown(), c.english) << c.key;
  lang->SetActiveLanguage(1);
  // Field 1 of the gathered line is the first-language text taken at gathering time, so switching
  // back must restore the original texts.
  for (const auto& c : cases) EXPECT_EQ(c.shown(), loc::Field(LineOf(*c.list, c.key), '\x01', 1)) << c.key;
  // The gathering that each switch runs at design time found nothing to change.
  EXPECT_EQ(lang->Collections, collections);
  EXPECT_EQ(lang->MultiLines, multiLines);
}

// The form's own string properties come first among the other strings, under its name, and
// apply back to it; a form marked not to translate keeps them out.
TEST_F(Gathering, TheFormsOwnOtherStringsComeFirst) {
  // self() is the form's own object, so its Title is gathered under the form's name, Dlg.
  form.self().texts["Title"] = "Aide";
  form["Label1"].texts["Title"] = "Etiquette";
  lang->GatherFormTexts();
  EXPECT_EQ(KeysOf(lang->OtherStrings), (std::vector<std::string>{"Dlg.Title", "Label1.Title"}));
  lang->SetTranslation(lang->OtherStrings, "Help", 3, "Dlg.Title");
  lang->SetActiveLanguage(3);
  EXPECT_EQ(form.self().texts["Title"], "Help");
  lang->SetActiveLanguage(1);
  EXPECT_EQ(form.self().texts["Title"], "Aide");

  MakeLang();
  // The form's class name is listed as not to translate, so the form's own strings are skipped
  // while Label1's are still gathered.
  lang->SetDoNotTranslate({"TDlg"});
  lang->GatherFormTexts();
  EXPECT_EQ(KeysOf(lang->OtherStrings), (std::vector<std::string>{"Label1.Title"}));
}

TEST_F(Gathering, FontsAndCharsetsOfTheFormAndItsControls) {
  form.self().fontName = "Arial";
  form.self().charset = 0;
  form["Label1"].fontName = "Tahoma";
  form["Label1"].charset = 204;
  // Memo1 and ListView1 get no font line. Grid1 has no font set, so its line holds "MS Sans Serif"
  // and DEFAULT_CHARSET. Charset 0 is written as ANSI_CHARSET and 204 as RUSSIAN_CHARSET.
  form["Memo1"].parentFont = true;  // shows the form's font: none of its own
  form["ListView1"].hasFont = false;
  lang->GatherFormTexts();
  EXPECT_EQ(lang->Fonts, (TLocStrings{L("TDlg", {"Arial", "", ""}), L("Label1", {"Tahoma", "", ""}),
                                      L("Grid1", {"MS Sans Serif", "", ""})}));
  EXPECT_EQ(lang->CharSets, (TLocStrings{L("TDlg", {"ANSI_CHARSET", "", ""}), L("Label1", {"RUSSIAN_CHARSET", "", ""}),
                                         L("Grid1", {"DEFAULT_CHARSET", "", ""})}));
}

TEST_F(Gathering, ExcludedFontsDropTheirEntries) {
  const std::vector<std::string> all = {"TDlg", "Label1", "Memo1", "ListView1", "Grid1"};
  const std::vector<std::string> noForm = {"Label1", "Memo1", "ListView1", "Grid1"};
  const std::vector<std::string> noLabel = {"TDlg", "Memo1", "ListView1", "Grid1"};
  auto exclude = [&](const char* property) {
    TLocStrings excluded = lang->ExcludedProperties();
    excluded.push_back(property);
    lang->SetExcludedProperties(excluded);
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> fonts, charsets;  // the keys left
  } cases[] = {
      {"the form's font smart-excluded", [&] { lang->SetSmartExcludeProps({"TDlg.Font"}); }, noForm, noForm},
      {"a label's font smart-excluded", [&] { lang->SetSmartExcludeProps({"Label1.Font"}); }, noLabel, noLabel},
      {"a label's charset smart-excluded", [&] { lang->SetSmartExcludeProps({"Label1.Charset"}); }, all, noLabel},
      {"a label showing its parent's font",
       [&] {
         // Showing the parent's font takes effect only at the next gathering. That is why this
         // case gathers again, while the exclusion cases drop their lines at once.
         form["Label1"].parentFont = true;
         lang->GatherFormTexts();
       },
       noLabel, noLabel},
      {"Charset excluded", [&] { exclude("Charset"); }, all, {}},
      {"Font excluded", [&] { exclude("Font"); }, {}, {}},
  };
  for (const auto& c : cases) {
    // The form outlives the cases, so this undoes the parentFont that the fourth case sets before
    // the next case gathers.
    form["Label1"].parentFont = false;
    MakeLang();
    lang->GatherFormTexts();
    ASSERT_EQ(KeysOf(lang->Fonts), all);
    ASSERT_EQ(KeysOf(lang->CharSets), all);
    c.change();
    EXPECT_EQ(KeysOf(lang->Fonts), c.fonts) << c.what;
    EXPECT_EQ(KeysOf(lang->CharSets), c.charsets) << c.what;
  }
}

TEST_F(Gathering, TheFormsFirstFontLineIsItsOwn) {
  // Only TDlg and Label1 keep font lines, so each expected list has exactly two lines.
  for (const char* name : {"Memo1", "ListView1", "Grid1"}) form[name].hasFont = false;
  const std::string form3 = L("TDlg", {"MS Sans Serif", "Tahoma", "Arial"});
  const std::string label3 = L("Label1", {"MS Sans Serif", "Tahoma", "Arial"});
  struct Case {
    const char* what;
    std::string stored;
    TLocStrings expected;
  } cases[] = {
      {"keyed by the form's name", L("Dlg", {"MS Sans Serif", "Tahoma", "Arial"}),
       {form3, L("Label1", {"MS Sans Serif", "", ""})}},
      {"keyed by the form's former class name", L("TOldDlg", {"MS Sans Serif", "Tahoma", "Arial"}),
       {form3, L("Label1", {"MS Sans Serif", "", ""})}},
      // The same font on a control's line: the control keeps it, the form gets its own.
      {"a control's line", label3, {L("TDlg", {"MS Sans Serif", "", ""}), label3}},
  };
  for (const auto& c : cases) {
    MakeLang();
    // A stored line keyed by the form's name or a former class name becomes the form's line under
    // TDlg and keeps all three fonts. A line keyed by a control stays with that control, and the
    // form gets a fresh line of its default font.
    lang->Fonts = {c.stored};
    lang->GatherFormTexts();
    EXPECT_EQ(lang->Fonts, c.expected) << c.what;
  }
}

TEST_F(Gathering, OnlyStringListClassesGiveMultiLines) {
  struct Case {
    const char* componentClass;
    const char* listClass;
    const char* namedClass;  // added to StringsTypes
    bool gathered;
  } cases[] = {
      {"TListBox", "TStrings", nullptr, true},
      {"TListBox", "TStringList", nullptr, true},
      {"TListBox", "TMyLines", nullptr, false},
      {"TListBox", "TMyLines", "TMYLINES", true},
      {"TFormStorage", "TStrings", nullptr, false},  // the names of stored properties, no texts
  };
  for (const auto& c : cases) {
    // Each case adds Extra afresh with its own component and list classes.
    form.Remove("Extra");
    auto& extra = form.Add("Extra", c.componentClass);
    extra.lines["Items"] = {"a", "b"};
    extra.lineClasses["Items"] = c.listClass;
    MakeLang();
    // The names are uppercase, and SetStringsTypes is given the two other names alongside the
    // added one.
    if (c.namedClass) lang->SetStringsTypes({"TIB_STRINGLIST", "TSTRINGLIST", c.namedClass});
    lang->GatherFormTexts();
    EXPECT_EQ(LineOf(lang->MultiLines, "Extra.Items"), c.gathered ? L("Extra.Items", {"a,b", "", ""}) : "")
        << c.componentClass << " " << c.listClass;
  }
}

TEST_F(Gathering, TranslationComponentsAndDispatchersAreNotGathered) {
  struct Case {
    const char* className;
    bool gathered;
  } cases[] = {{"TLocLang", false}, {"TLocCustomLang", false}, {"TLocLangDispatcher", false}, {"TLangPanel", true}};
  FakeObject& item = form.Loose("TLocExtendedItem");
  item.texts["Identifier"] = "Label1.Font.Size";
  for (const auto& c : cases) {
    form.Remove("locLang1");
    auto& component = form.Add("locLang1", c.className);
    component.texts["Caption"] = "Langue";
    component.texts["Language"] = "Francais";
    component.lines["LangNames"] = {"Francais", "Anglais"};
    component.collections["ExtendedTranslations"] = {&item};
    component.fontName = "Arial";
    MakeLang();
    lang->GatherFormTexts();
    for (TStringsType type : {TStringsType::stCaptions, TStringsType::stHints, TStringsType::stFonts,
                              TStringsType::stCharSets, TStringsType::stMultiLines, TStringsType::stOtherStrings,
                              TStringsType::stCollections}) {
      const auto keys = KeysOf(*lang->ListOfType(type));
      // rfind with position 0 is a prefix test, so any key that starts with the component's name
      // counts, whatever path follows it.
      const bool found = std::any_of(keys.begin(), keys.end(), [](const std::string& k) { return k.rfind("locLang1", 0) == 0; });
      EXPECT_EQ(found, c.gathered) << c.className << " in list " << Ordinal(type);
    }
  }
}

TEST_F(Gathering, GatheredFontsApplyBack) {
  form.self().fontName = "Arial";
  form.self().charset = 0;
  form["Label1"].fontName = "Tahoma";
  struct Case {
    FakeObject* object;
    const char* key;
    std::string font;
    int charset;
    // Memo1 has no English line, so at language 3 it keeps its font and its charset 1.
    const char* english;  // language 3, none when null
    const char* englishCharset;
    int englishValue;
  } cases[] = {
      {&form.self(), "TDlg", "Arial", 0, "Arial Cyr", "RUSSIAN_CHARSET", 204},
      {&form["Label1"], "Label1", "Tahoma", 1, "Times New Roman", "GREEK_CHARSET", 161},
      {&form["Memo1"], "Memo1", "MS Sans Serif", 1, nullptr, nullptr, 1},
  };
  lang->GatherFormTexts();
  for (const auto& c : cases)
    if (c.english) {
      lang->SetTranslation(lang->Fonts, c.english, 3, c.key);
      lang->SetTranslation(lang->CharSets, c.englishCharset, 3, c.key);
    }
  const TLocStrings fonts = lang->Fonts, charsets = lang->CharSets;
  lang->SetActiveLanguage(3);
  for (const auto& c : cases) {
    EXPECT_EQ(c.object->fontName, c.english ? c.english : c.font) << c.key;
    // The charset name written as a translation, e.g. GREEK_CHARSET, is applied as its number,
    // 161.
    EXPECT_EQ(c.object->charset, c.englishValue) << c.key;
  }
  lang->SetActiveLanguage(1);
  for (const auto& c : cases) {
    EXPECT_EQ(c.object->fontName, c.font) << c.key;
    EXPECT_EQ(c.object->charset, c.charset) << c.key;
  }
  // The gathering that each switch runs at design time found nothing to change.
  EXPECT_EQ(lang->Fonts, fonts);
  EXPECT_EQ(lang->CharSets, charsets);
}

}  // namespace
