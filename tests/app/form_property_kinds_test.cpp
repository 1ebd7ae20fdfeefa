// Only text properties are translated on the program's forms: a translation line naming a
// flag, a number or a size of a control is taken out by the property check and never written
// by a language switch, and gathering a form takes only the texts of its own controls. The
// forms' collections (the tabs of their page controls, the items of their combo boxes) are
// gathered and switched like the other texts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <set>

#include "app/about_box.h"
#include "app/line_editor.h"
#include "app/main_window.h"
#include "app/package_list_dialog.h"
#include "app_support.h"
#include "common/controls/drawn_page_control.h"
#include "common/controls/number_entry.h"
#include "engine/gui/component_3d_options_dialog.h"
#include "localisation/gui/loc_form.h"
#include "localisation/loc_strings.h"
#include "platform/qtext.h"

namespace {

constexpr char kDelim = '\x01';

void ClickLanguage(QRadioButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(button->isChecked());
}

std::string Line(const std::string& key, const char* fr, const char* es, const char* en) {
  return key + kDelim + fr + kDelim + es + kDelim + en + kDelim;
}

// A property as the test reads it: "visible" as the control's own flag, since a dialog that is
// not shown is never visible.
QVariant State(QObject* control, const std::string& property) {
  if (property == "visible") return !static_cast<QWidget*>(control)->isHidden();
  return control->property(property.c_str());
}

// The component and the property a key names ("BitBtn1.enabled").
std::pair<std::string, std::string> Split(const std::string& key) {
  const size_t dot = key.find('.');
  return {key.substr(0, dot), key.substr(dot + 1)};
}

// Lines planted in the other strings of the package list and the line editor: flags, numbers,
// a size and a real, which a switch must leave alone, beside a text, which it must write.
struct Planted {
  QWidget* form;
  const char* key;
  const char* values[3];
  bool text;
};

TEST(FormPropertyKinds, NonTextLinesAreCheckedOutAndNeverWritten) {
  RunningProgram p;
  TChild& child = p.w();
  ClickLanguage(child.RB_FR);
  TDlg102 packages(&child);
  TDlg101 editor(&child);
  const Planted planted[] = {
      {&packages, "BitBtn1.enabled", {"false", "false", "false"}, false},
      {&packages, "BitBtn1.visible", {"false", "0", "false"}, false},
      {&packages, "BitBtn1.iconSize", {"4x4", "4x4", "4x4"}, false},
      {&packages, "BitBtn1.autoDefault", {"true", "true", "true"}, false},
      {&packages, "Memo.tabStopDistance", {"7.5", "7.5", "7.5"}, false},
      {&packages, "Memo.readOnly", {"true", "true", "true"}, false},
      {&packages, "Memo.placeholderText", {"Un boîtier par ligne", "Un paquete por línea", "One package a line"}, true},
      {&editor, "BitBtnOK.enabled", {"false", "false", "false"}, false},
      {&editor, "Edit00.maxLength", {"2", "2", "2"}, false},
      {&editor, "Edit00.readOnly", {"true", "true", "true"}, false},
      {&editor, "Edit00.placeholderText", {"Boîtiers", "Paquetes", "Packages"}, true},
  };
  auto plant = [&] {
    for (const auto& line : planted)
      FormLang(line.form)->OtherStrings.push_back(Line(line.key, line.values[0], line.values[1], line.values[2]));
  };
  auto control = [&](const Planted& line) {
    QObject* o = line.form->findChild<QObject*>(QString::fromLatin1(Split(line.key).first.c_str()));
    EXPECT_NE(o, nullptr) << line.key;
    return o;
  };
  // The property check takes out exactly the planted lines that name no text.
  plant();
  for (QWidget* form : {static_cast<QWidget*>(&packages), static_cast<QWidget*>(&editor)}) {
    TLocLang* lang = FormLang(form);
    std::set<std::string> removed, kept;
    for (const auto& line : lang->CheckProperties(TStringsType::stOtherStrings)) removed.insert(loc::KeyOf(line, kDelim));
    for (const auto& line : lang->OtherStrings) kept.insert(loc::KeyOf(line, kDelim));
    for (const auto& line : planted) {
      if (line.form != form) continue;
      EXPECT_EQ(removed.count(line.key), line.text ? 0u : 1u) << line.key;
      EXPECT_EQ(kept.count(line.key), line.text ? 1u : 0u) << line.key;
    }
    EXPECT_EQ(removed.size(), 0u + std::count_if(std::begin(planted), std::end(planted),
                                                 [&](const Planted& l) { return l.form == form && !l.text; }));
  }
  // Planted again, unchecked: a switch writes the texts and none of the others.
  std::vector<QVariant> before;
  for (const auto& line : planted) before.push_back(State(control(line), Split(line.key).second));
  plant();
  for (auto [button, language] : {std::pair{child.RB_EN, 3}, std::pair{child.RB_ES, 2}, std::pair{child.RB_FR, 1}}) {
    ClickLanguage(button);
    for (size_t i = 0; i < std::size(planted); ++i) {
      const Planted& line = planted[i];
      const QVariant now = State(control(line), Split(line.key).second);
      if (line.text) EXPECT_EQ(now.toString(), platform::ToQ(line.values[language - 1])) << line.key << " " << language;
      else EXPECT_EQ(now, before[i]) << line.key << " written in language " << language;
    }
  }
  auto* ok = packages.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_FALSE(ok->isHidden());
  EXPECT_GT(editor.findChild<QLineEdit*>(QStringLiteral("Edit00"))->maxLength(), 1000);
}

// The numeric entries of the form itself (not of the dialogs that it owns).
std::vector<TSaisieNombre*> NumericEntries(QWidget* form) {
  std::vector<TSaisieNombre*> entries;
  for (TSaisieNombre* entry : form->findChildren<TSaisieNombre*>())
    if (entry->window() == form) entries.push_back(entry);
  return entries;
}

// The names of the parts inside the form's numeric entries (their edit, labels and buttons),
// the same in every entry.
std::set<std::string> NumericEntryParts(QWidget* form) {
  std::set<std::string> names;
  for (TSaisieNombre* entry : NumericEntries(form))
    for (QWidget* part : entry->findChildren<QWidget*>())
      if (!part->objectName().isEmpty()) names.insert(platform::FromQ(part->objectName()));
  return names;
}

// A gathered form names only its own controls' text properties: no flag, number, size, font
// or palette, no part that Qt builds inside a control ("qt_tabwidget_stackedwidget"), and no
// part of a numeric entry, which is one control whose captions are its Texte1 and Texte2.
// Returns how many numeric entries the form has.
int ExpectOnlyTexts(TLocLang& lang, const char* what) {
  TLocOwner& owner = *lang.Owner();
  auto* form = static_cast<QWidget*>(owner.Self());
  const std::set<std::string> parts = NumericEntryParts(form);
  for (TStringsType type : {TStringsType::stCaptions, TStringsType::stHints, TStringsType::stFonts, TStringsType::stCharSets,
                            TStringsType::stOtherStrings, TStringsType::stMultiLines, TStringsType::stCollections})
    for (const auto& line : *lang.ListOfType(type)) {
      const std::string key = loc::KeyOf(line, kDelim);
      EXPECT_FALSE(loc::StartsText("qt_", key)) << what << " " << StringsTypeName(type) << ": " << key;
      EXPECT_EQ(parts.count(key.substr(0, key.find('.'))), 0u) << what << " " << StringsTypeName(type) << ": " << key;
      if (type != TStringsType::stOtherStrings) continue;
      const auto [component, property] = Split(key);
      TLocHandle h = component == owner.Name() ? owner.Self() : owner.FindComponent(component);
      EXPECT_NE(h, nullptr) << what << ": " << key;
      if (!h) continue;
      EXPECT_EQ(owner.PropertyKind(h, property), TLocPropKind::String) << what << ": " << key;
      EXPECT_TRUE(IsStringKind(owner.ValueKind(h, property))) << what << ": " << key;
    }
  for (const auto& part : parts) EXPECT_EQ(owner.FindComponent(part), nullptr) << what << ": " << part;
  std::set<TLocHandle> components;
  for (TLocHandle h : owner.Components()) components.insert(h);
  const std::vector<TSaisieNombre*> entries = NumericEntries(form);
  for (TSaisieNombre* entry : entries) {
    const std::string name = platform::FromQ(entry->objectName());
    EXPECT_EQ(components.count(entry), 1u) << what << ": " << name;
    for (QWidget* part : entry->findChildren<QWidget*>()) EXPECT_EQ(components.count(part), 0u) << what << ": " << name;
    for (const char* property : {"Texte1", "Texte2"})
      EXPECT_EQ(loc::ValueOfKey(lang.OtherStrings, name + "." + property, kDelim, lang.ActiveLanguage()),
                platform::FromQ(entry->property(property).toString()))
          << what << ": " << name << "." << property;
  }
  return static_cast<int>(entries.size());
}

TEST(FormPropertyKinds, GatheringTheMainWindowKeepsItsTabBarOverItsPage) {
  RunningProgram p;
  TChild& child = p.w();
  ClickLanguage(child.RB_FR);
  TDrawnPageControl* pages = child.DrawnPageControl1;
  ASSERT_GE(pages->count(), 2);
  pages->setCurrentIndex(0);
  TLocLang& lang = *FormLang(&child);
  lang.GatherFormTexts();
  ExpectOnlyTexts(lang, "main window");
  // The user turns to the second tab, then switches to English and back.
  pages->setCurrentIndex(1);
  for (QRadioButton* button : {child.RB_EN, child.RB_FR}) {
    ClickLanguage(button);
    auto* stack = pages->findChild<QStackedWidget*>();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(pages->tabBar()->currentIndex(), 1) << platform::FromQ(button->text());
    EXPECT_EQ(stack->currentIndex(), 1) << platform::FromQ(button->text());
    EXPECT_EQ(stack->currentWidget(), pages->widget(1)) << platform::FromQ(button->text());
  }
  ExpectOnlyTexts(lang, "main window, switched");
}

// Every translated form gathers its own texts only; its page control's tabs are a collection
// whose hints gathering adds, a named page's caption stays with its page, and each numeric
// entry's captions are its own lines.
TEST(FormPropertyKinds, EveryFormGathersOnlyTexts) {
  RunningProgram p;
  TOption3D option;
  TDlg102 packages(&p.w());
  TDlg3DOption options(option, &p.w());
  TDlg101 editor(&p.w());
  TDlgInfo about(&p.w());
  struct Form { QWidget* widget; const char* name; QTabWidget* pages; } forms[] = {
      {&p.w(), "main window", p.w().DrawnPageControl1}, {&packages, "package list", nullptr},
      {&options, "3D options", options.PageCtl},       {&editor, "line editor", nullptr},
      {&about, "about box", about.DrawnPageControl1}};
  int entries = 0;
  for (const auto& form : forms) {
    TLocLang& lang = *FormLang(form.widget);
    lang.GatherFormTexts();
    entries += ExpectOnlyTexts(lang, form.name);
    if (!form.pages) continue;
    const std::string name = platform::FromQ(form.pages->objectName());
    for (int i = 0; i < form.pages->count(); ++i) {
      const std::string tab = name + ".Tabs[" + std::to_string(i) + "].";
      EXPECT_GE(loc::IndexOfKey(lang.Collections, tab + "Hint", kDelim), 0) << form.name << " " << tab;
      const std::string page = platform::FromQ(form.pages->widget(i)->objectName());
      ASSERT_FALSE(page.empty()) << form.name << " tab " << i;
      EXPECT_LT(loc::IndexOfKey(lang.Collections, tab + "Caption", kDelim), 0) << form.name << " " << tab;
      EXPECT_GE(loc::IndexOfKey(lang.Captions, page, kDelim), 0) << form.name << " " << page;
    }
  }
  EXPECT_GE(entries, 2);  // the forms hold numeric entries whose parts share their names
}

// The tabs of the forms' page controls and the items of their combo boxes switch through
// collection lines: a tab's hint and caption, an item's caption and hint.
TEST(FormPropertyKinds, TabsAndComboItemsOfTheFormsSwitch) {
  RunningProgram p;
  TChild& child = p.w();
  ClickLanguage(child.RB_FR);
  TOption3D option;
  TDlg3DOption options(option, &child);
  ASSERT_GE(options.CBoxLogo->count(), 2);
  child.CBBCherche->addItem(QStringLiteral("DIL"));
  struct Case {
    QWidget* form;
    const char* key;
    const char* values[3];
    std::function<QString()> shown;
  } cases[] = {
      {&child, "DrawnPageControl1.Tabs[0].Hint", {"Fichier pack", "Archivo pack", "Pack file"},
       [&] { return child.DrawnPageControl1->tabToolTip(0); }},
      {&child, "DrawnPageControl1.Tabs[1].Hint", {"Image", "Imagen", "Picture"},
       [&] { return child.DrawnPageControl1->tabToolTip(1); }},
      {&options, "PageCtl.Pages[1].Hint", {"Cavalier", "Puente", "Jumper"}, [&] { return options.PageCtl->tabToolTip(1); }},
      {&options, "CBoxLogo.Items[1].Caption", {"Logo un", "Logo uno", "Logo one"}, [&] { return options.CBoxLogo->itemText(1); }},
      {&options, "CBoxLogo.Items[0].Hint", {"Aucun", "Ninguno", "None"},
       [&] { return options.CBoxLogo->itemData(0, Qt::ToolTipRole).toString(); }},
      {&child, "CBBCherche.Items[0].Hint", {"Cherché", "Buscado", "Searched"},
       [&] { return child.CBBCherche->itemData(0, Qt::ToolTipRole).toString(); }},
  };
  for (const auto& c : cases) FormLang(c.form)->Collections.push_back(Line(c.key, c.values[0], c.values[1], c.values[2]));
  const int logo = options.CBoxLogo->currentIndex();
  for (auto [button, language] : {std::pair{child.RB_EN, 3}, std::pair{child.RB_ES, 2}, std::pair{child.RB_FR, 1}}) {
    ClickLanguage(button);
    for (const auto& c : cases) EXPECT_EQ(c.shown(), platform::ToQ(c.values[language - 1])) << c.key << " " << language;
    EXPECT_EQ(options.CBoxLogo->currentIndex(), logo);
  }
  // The lines stay: each names a collection item that the form has.
  for (const auto& c : cases) EXPECT_GE(loc::IndexOfKey(FormLang(c.form)->Collections, c.key, kDelim), 0) << c.key;
}

// A collection line naming a property that the forms' items do not have (a tab's colour, a
// combo box item's width, a text taken for an object) goes at the first switch and changes
// nothing; the lines of the items' texts beside it stay and switch.
TEST(FormPropertyKinds, CollectionLinesOfMissingItemPropertiesGo) {
  RunningProgram p;
  TChild& child = p.w();
  ClickLanguage(child.RB_FR);
  TOption3D option;
  TDlg3DOption options(option, &child);
  ASSERT_GE(options.CBoxLogo->count(), 2);
  struct Case { QWidget* form; const char* key; bool kept; } cases[] = {
      {&child, "DrawnPageControl1.Tabs[0].Colour", false},     {&child, "DrawnPageControl1.Tabs[1].Caption.Text", false},
      {&options, "CBoxLogo.Items[0].Width", false},            {&options, "PageCtl.Pages[0].Enabled", false},
      {&child, "DrawnPageControl1.Tabs[0].Hint", true},        {&options, "CBoxLogo.Items[1].Hint", true},
  };
  for (const auto& c : cases) FormLang(c.form)->Collections.push_back(Line(c.key, "Un", "Uno", "One"));
  ClickLanguage(child.RB_EN);
  for (const auto& c : cases)
    EXPECT_EQ(loc::IndexOfKey(FormLang(c.form)->Collections, c.key, kDelim) >= 0, c.kept) << c.key;
  EXPECT_EQ(child.DrawnPageControl1->tabToolTip(0), QStringLiteral("One"));
  EXPECT_EQ(options.CBoxLogo->itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("One"));
  EXPECT_NE(child.DrawnPageControl1->tabText(1), QStringLiteral("One"));
  EXPECT_NE(child.DrawnPageControl1->tabText(0), QStringLiteral("One"));
  EXPECT_NE(options.CBoxLogo->itemText(0), QStringLiteral("One"));
}

}  // namespace
