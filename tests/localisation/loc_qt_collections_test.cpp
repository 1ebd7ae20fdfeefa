// The Qt binding's property kinds and collections: only string properties are texts; the
// header sections of item views, the tabs of a tab widget and the items of list controls are
// collections whose items the engine, gathering, the tidying and extended translations reach.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <new>

#include "localisation/gui/loc_qt_properties.h"
#include "localisation/loc_lists_change.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"
#include "platform/qtext.h"
#include "qt_form_test.h"

namespace {

constexpr char kDelim = '\x01';

std::string L3(const std::string& key, const char* fr, const char* es, const char* en) {
  return key + kDelim + fr + kDelim + es + kDelim + en + kDelim;
}

std::vector<std::string> Keys(const TLocStrings& lines) {
  std::vector<std::string> keys;
  for (const auto& line : lines) keys.push_back(loc::KeyOf(line, kDelim));
  return keys;
}

// A dialog with a control of each collection kind, a scroll area (with Qt's own named
// parts), and controls with properties of every kind.
class CollectionsDialog : public QDialog {
 public:
  QTreeWidget* tree = new QTreeWidget;
  QTableWidget* table = new QTableWidget(2, 2);
  QTableView* view = new QTableView;
  QStandardItemModel model{1, 2};
  QTabWidget* tabs = new QTabWidget;
  QComboBox* combo = new QComboBox;
  QListWidget* list = new QListWidget;
  QPushButton* button = new QPushButton(QStringLiteral("Fermer"));
  QLineEdit* edit = new QLineEdit(QStringLiteral("texte"));
  QSpinBox* spin = new QSpinBox;
  QScrollArea* scroll = new QScrollArea;

  CollectionsDialog() {
    setObjectName(QStringLiteral("Dlg1"));
    auto* v = new QVBoxLayout(this);
    auto add = [&](QWidget* w, const char* name) {
      w->setObjectName(QString::fromLatin1(name));
      v->addWidget(w);
    };
    tree->setHeaderLabels({QStringLiteral("Nom"), QStringLiteral("Taille"), QStringLiteral("Date")});
    add(tree, "Tree1");
    table->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Fichier")));  // column 1 has none
    add(table, "Table1");
    model.setHorizontalHeaderLabels({QStringLiteral("Broche"), QStringLiteral("Signal")});
    view->setModel(&model);
    add(view, "View1");
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    tabs->addTab(page, QStringLiteral("Vue"));
    tabs->addTab(new QWidget, QStringLiteral("Coupe"));  // a page without a name
    add(tabs, "PageControl1");
    combo->addItems({QStringLiteral("un"), QStringLiteral("deux")});
    combo->setCurrentIndex(1);
    add(combo, "Combo1");
    list->addItems({QStringLiteral("rouge"), QStringLiteral("vert")});
    list->setCurrentRow(1);
    add(list, "List1");
    add(button, "Button1");
    add(edit, "Edit1");
    add(spin, "Spin1");
    scroll->setWidget(new QWidget);
    add(scroll, "Scroll1");
    setWindowTitle(QStringLiteral("Exemple"));
  }
};

struct QtCollections : QtFormTest<CollectionsDialog> {
  TLocHandle Named(const char* name) { return qt->FindComponent(name); }
};

TEST_F(QtCollections, OnlyStringPropertiesAreTexts) {
  struct Case { const char* component; const char* property; TLocPropKind kind; } cases[] = {
      {"Button1", "Caption", TLocPropKind::String},        {"Button1", "Hint", TLocPropKind::String},
      {"Button1", "enabled", TLocPropKind::Value},         {"Button1", "visible", TLocPropKind::Value},
      {"Button1", "iconSize", TLocPropKind::Value},        {"Button1", "autoDefault", TLocPropKind::Value},
      {"Button1", "font", TLocPropKind::Value},            {"Button1", "palette", TLocPropKind::Value},
      {"Button1", "geometry", TLocPropKind::Value},        {"Button1", "Font", TLocPropKind::Font},
      {"Button1", "whatsThis", TLocPropKind::String},      {"Button1", "accessibleName", TLocPropKind::String},
      {"Edit1", "Text", TLocPropKind::String},             {"Edit1", "placeholderText", TLocPropKind::String},
      {"Edit1", "maxLength", TLocPropKind::Value},         {"Edit1", "readOnly", TLocPropKind::Value},
      {"Edit1", "echoMode", TLocPropKind::Value},          {"Edit1", "displayText", TLocPropKind::None},  // read-only
      {"Spin1", "suffix", TLocPropKind::String},           {"Spin1", "value", TLocPropKind::Value},
      {"Combo1", "Items", TLocPropKind::Strings},          {"Combo1", "currentIndex", TLocPropKind::Value},
      {"Tree1", "Columns", TLocPropKind::Collection},      {"Table1", "Columns", TLocPropKind::Collection},
      {"View1", "Columns", TLocPropKind::Collection},      {"PageControl1", "Tabs", TLocPropKind::Collection},
      {"PageControl1", "Pages", TLocPropKind::Collection}, {"PageControl1", "currentIndex", TLocPropKind::Value},
      {"Scroll1", "widgetResizable", TLocPropKind::Value}, {"Button1", "NoSuchProperty", TLocPropKind::None},
  };
  for (const auto& c : cases) {
    TLocHandle h = Named(c.component);
    ASSERT_NE(h, nullptr) << c.component;
    EXPECT_EQ(qt->PropertyKind(h, c.property), c.kind) << c.component << "." << c.property;
    const bool text = c.kind == TLocPropKind::String;
    if (c.kind != TLocPropKind::None) {  // a read-only text is still a string to read
      EXPECT_EQ(IsStringKind(qt->ValueKind(h, c.property)), text) << c.component << "." << c.property;
    }
    EXPECT_EQ(LocQtHasText(static_cast<QObject*>(h), c.property), text) << c.component << "." << c.property;
  }
  // Qt's own parts are no components of the form, and neither are unnamed widgets.
  EXPECT_EQ(qt->FindComponent("qt_scrollarea_viewport"), nullptr);
  for (TLocHandle h : qt->Components()) {
    EXPECT_FALSE(qt->ComponentName(h).empty());
    EXPECT_FALSE(loc::StartsText("qt_", qt->ComponentName(h))) << qt->ComponentName(h);
  }
  // A number written as a text is refused: the engine never sets it.
  EXPECT_FALSE(qt->SetText(Named("Edit1"), "maxLength", "3"));
  EXPECT_EQ(dialog.edit->maxLength(), 32767);
}

TEST_F(QtCollections, EachCollectionCountsAndSwitchesItsItems) {
  struct Case {
    const char* key;
    const char* values[3];
    std::function<QString()> shown;
  } cases[] = {
      {"Tree1.Columns[0].Caption", {"Nom", "Nombre", "Name"}, [&] { return dialog.tree->headerItem()->text(0); }},
      {"Tree1.Columns[2].Hint", {"Jour", "Día", "Day"}, [&] { return dialog.tree->headerItem()->toolTip(2); }},
      {"Table1.Columns[0].Caption", {"Fichier", "Archivo", "File"},
       [&] { return dialog.table->horizontalHeaderItem(0)->text(); }},
      {"Table1.Columns[1].Caption", {"Taille", "Tamaño", "Size"},  // no header item until then
       [&] { return dialog.table->model()->headerData(1, Qt::Horizontal).toString(); }},
      {"View1.Columns[1].Caption", {"Signal", "Señal", "Signal"},
       [&] { return dialog.model.headerData(1, Qt::Horizontal).toString(); }},
      {"PageControl1.Tabs[0].Hint", {"La vue", "La vista", "The view"}, [&] { return dialog.tabs->tabToolTip(0); }},
      {"PageControl1.Tabs[1].Caption", {"Coupe", "Corte", "Cut"}, [&] { return dialog.tabs->tabText(1); }},
      {"PageControl1.Pages[1].Hint", {"La coupe", "El corte", "The cut"}, [&] { return dialog.tabs->tabToolTip(1); }},
      {"Combo1.Items[0].Caption", {"un", "uno", "one"}, [&] { return dialog.combo->itemText(0); }},
      {"Combo1.Items[1].Hint", {"Deux", "Dos", "Two"}, [&] { return dialog.combo->itemData(1, Qt::ToolTipRole).toString(); }},
      {"List1.Items[1].Caption", {"vert", "verde", "green"}, [&] { return dialog.list->item(1)->text(); }},
      {"List1.Items[0].Hint", {"Rouge", "Rojo", "Red"}, [&] { return dialog.list->item(0)->toolTip(); }},
  };
  EXPECT_EQ(qt->CollectionCount(Named("Tree1"), "Columns"), 3);
  EXPECT_EQ(qt->CollectionCount(Named("Table1"), "Columns"), 2);
  EXPECT_EQ(qt->CollectionCount(Named("View1"), "Columns"), 2);
  EXPECT_EQ(qt->CollectionCount(Named("PageControl1"), "Tabs"), 2);
  EXPECT_EQ(qt->CollectionCount(Named("Combo1"), "Items"), 2);
  EXPECT_EQ(qt->CollectionCount(Named("List1"), "Items"), 2);
  EXPECT_EQ(qt->CollectionCount(Named("Button1"), "Items"), 0);
  EXPECT_EQ(qt->CollectionItem(Named("Tree1"), "Columns", 3), nullptr);
  EXPECT_EQ(qt->CollectionItem(Named("Tree1"), "Columns", 1), qt->CollectionItem(Named("Tree1"), "Columns", 1));
  for (const auto& c : cases) lang->Collections.push_back(L3(c.key, c.values[0], c.values[1], c.values[2]));
  lang->Collections.push_back(L3("Tree1.Columns[7].Caption", "x", "y", "z"));  // no such column: tidied away
  for (int language : {3, 2, 1}) {
    lang->SetActiveLanguage(language);
    for (const auto& c : cases) EXPECT_EQ(c.shown(), platform::ToQ(c.values[language - 1])) << c.key << " " << language;
    EXPECT_EQ(dialog.combo->currentIndex(), 1);
    EXPECT_EQ(dialog.list->currentRow(), 1);
  }
  EXPECT_EQ(lang->Collections.size(), std::size(cases));
  ASSERT_NE(dialog.table->horizontalHeaderItem(1), nullptr);  // made for the caption
  EXPECT_EQ(dialog.table->horizontalHeaderItem(1)->toolTip(), QString());
}

// Gathering walks the columns and the tabs: their texts, not a column's width; a named page's
// caption is that page's own line, and a list control's items are its lines.
TEST_F(QtCollections, GatheringTakesColumnsAndTabs) {
  lang->GatherFormTexts();
  EXPECT_EQ(Keys(lang->Collections),
            (std::vector<std::string>{"Tree1.Columns[0].Caption", "Tree1.Columns[0].Hint", "Tree1.Columns[1].Caption",
                                      "Tree1.Columns[1].Hint", "Tree1.Columns[2].Caption", "Tree1.Columns[2].Hint",
                                      "Table1.Columns[0].Caption", "Table1.Columns[0].Hint", "Table1.Columns[1].Caption",
                                      "Table1.Columns[1].Hint", "View1.Columns[0].Caption", "View1.Columns[0].Hint",
                                      "View1.Columns[1].Caption", "View1.Columns[1].Hint", "PageControl1.Tabs[0].Hint",
                                      "PageControl1.Tabs[1].Caption", "PageControl1.Tabs[1].Hint"}));
  EXPECT_EQ(loc::ValueOfKey(lang->Collections, "Tree1.Columns[1].Caption", kDelim, 1), "Taille");
  EXPECT_EQ(loc::ValueOfKey(lang->Collections, "PageControl1.Tabs[1].Caption", kDelim, 1), "Coupe");
  EXPECT_EQ(loc::ValueOfKey(lang->Captions, "TabSheet1", kDelim, 1), "Vue");
  EXPECT_GE(loc::IndexOfKey(lang->MultiLines, "Combo1.Items", kDelim), 0);
  EXPECT_GE(loc::IndexOfKey(lang->MultiLines, "List1.Items", kDelim), 0);
  for (const auto& key : Keys(lang->OtherStrings)) {
    const std::string component = key.substr(0, key.find('.')), property = key.substr(key.find('.') + 1);
    EXPECT_FALSE(loc::StartsText("qt_", key)) << key;
    TLocHandle h = component == "Dlg1" ? qt->Self() : Named(component.c_str());
    ASSERT_NE(h, nullptr) << key;
    EXPECT_TRUE(IsStringKind(qt->ValueKind(h, property))) << key;
  }
  EXPECT_GE(loc::IndexOfKey(lang->OtherStrings, "Edit1.Text", kDelim), 0);
  EXPECT_GE(loc::IndexOfKey(lang->OtherStrings, "Edit1.placeholderText", kDelim), 0);
  EXPECT_GE(loc::IndexOfKey(lang->OtherStrings, "Spin1.suffix", kDelim), 0);
  EXPECT_LT(loc::IndexOfKey(lang->OtherStrings, "Edit1.maxLength", kDelim), 0);
  EXPECT_LT(loc::IndexOfKey(lang->OtherStrings, "Button1.text", kDelim), 0);  // its caption
  EXPECT_LT(loc::IndexOfKey(lang->OtherStrings, "Combo1.currentText", kDelim), 0);  // its selection
  // A column that the tree loses takes its lines to the removed lines at the next tidy.
  dialog.tree->setColumnCount(2);
  lang->TidyList(TStringsType::stCollections);
  EXPECT_LT(loc::IndexOfKey(lang->Collections, "Tree1.Columns[2].Caption", kDelim), 0);
  EXPECT_GE(loc::IndexOfKey(lang->Collections, "Tree1.Columns[1].Caption", kDelim), 0);
}

// A column's width is no text: an extended translation sets it; a collection line naming it
// stays and sets nothing.
TEST_F(QtCollections, AColumnsWidthIsAnExtendedValue) {
  EXPECT_EQ(lang->PropertyTypeOf("Tree1.Columns[1].Width"), TTypeKind::tkInteger);
  EXPECT_EQ(lang->PropertyTypeOf("Tree1.Columns[1].Caption"), TTypeKind::tkWString);
  EXPECT_EQ(lang->PropertyTypeOf("Combo1.Items[0].Hint"), TTypeKind::tkWString);
  EXPECT_EQ(lang->PropertyTypeOf("Tree1.Columns[9].Width"), TTypeKind::tkUnknown);
  lang->ExtendedTranslations.Add() = {"Tree1.Columns[1].Width", "80\x01" "120\x01" "60\x01", TTypeKind::tkInteger};
  lang->ExtendedTranslations.Add() = {"Table1.Columns[0].Width", "70\x01" "90\x01" "-5\x01", TTypeKind::tkInteger};
  lang->Collections = {L3("Tree1.Columns[0].Width", "10", "10", "10")};
  const int first = dialog.tree->columnWidth(0);
  const int treeWidths[] = {80, 120, 60}, tableWidths[] = {70, 90, 90};  // -5 is refused: 90 stays
  for (int language : {2, 3, 1}) {
    lang->SetActiveLanguage(language);
    EXPECT_EQ(dialog.tree->columnWidth(1), treeWidths[language - 1]) << language;
    EXPECT_EQ(dialog.table->columnWidth(0), tableWidths[language - 1]) << language;
    EXPECT_EQ(dialog.tree->columnWidth(0), first) << language;
  }
  EXPECT_EQ(Keys(lang->Collections), std::vector<std::string>{"Tree1.Columns[0].Width"});
  EXPECT_EQ(lang->GetPropertyText("Tree1.Columns[1].Width"), "80");
}

// Collection lines on the widgets' items: one naming an item property that is readable and
// writable stays, and only a text is written; one naming a property that the item does not
// have goes at the first pass.
TEST_F(QtCollections, ALineStaysWhenItsItemHasTheProperty) {
  dialog.tree->setColumnWidth(0, 90);
  struct Case {
    const char* key;
    bool kept;
    std::function<QString()> shown;  // what the widget shows of it
    const char* before;              // shown before any pass, and after every pass when nothing is written
    bool written;
  } cases[] = {
      {"Tree1.Columns[0].Width", true, [&] { return QString::number(dialog.tree->columnWidth(0)); }, "90", false},
      {"Table1.Columns[0].Width", true, [&] { return QString::number(dialog.table->columnWidth(0)); }, nullptr, false},
      {"Tree1.Columns[1].Caption", true, [&] { return dialog.tree->headerItem()->text(1); }, "Taille", true},
      {"Combo1.Items[1].Hint", true, [&] { return dialog.combo->itemData(1, Qt::ToolTipRole).toString(); }, "", true},
      {"Tree1.Columns[2].Colour", false, nullptr, nullptr, false},
      {"Combo1.Items[0].Width", false, [&] { return dialog.combo->itemText(0); }, "un", false},  // items have no width
      {"PageControl1.Tabs[0].Caption.Text", false, [&] { return dialog.tabs->tabText(0); }, "Vue", false},
  };
  QStringList before;
  for (const auto& c : cases) {
    before << (c.shown ? c.shown() : QString());
    if (c.before) {
      EXPECT_EQ(before.back(), QString::fromLatin1(c.before)) << c.key;
    }
    lang->Collections.push_back(L3(c.key, "31", "32", "33"));
  }
  for (int language : {3, 2, 1}) {
    lang->SetActiveLanguage(language);
    const QString value = QString::number(30 + language);
    std::vector<std::string> kept;
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      if (c.kept) kept.push_back(c.key);
      if (c.shown) {
        EXPECT_EQ(c.shown(), c.written ? value : before[static_cast<int>(i)]) << c.key << " " << language;
      }
    }
    EXPECT_EQ(Keys(lang->Collections), kept) << language;
  }
  EXPECT_TRUE(lang->RemovedLines().empty());  // deleted, not tidied away
}

// A control holding another object by a property, as a grid's column holds the properties of
// its editor: "Properties" names an unnamed combo box (no component of the form), or nothing.
class Holder : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QObject* Properties READ Properties WRITE SetProperties)

 public:
  QObject* Properties() const { return held_; }
  void SetProperties(QObject* o) { held_ = o; }

 private:
  QPointer<QObject> held_;
};

// The collection dialog with two holders: the first holds a combo box, the second nothing.
class HoldersDialog : public CollectionsDialog {
 public:
  Holder* holder1 = new Holder;
  Holder* holder2 = new Holder;
  QComboBox* held = new QComboBox(holder1);
  HoldersDialog() {
    holder1->setObjectName(QStringLiteral("Holder1"));
    holder2->setObjectName(QStringLiteral("Holder2"));
    layout()->addWidget(holder1);
    layout()->addWidget(holder2);
    held->addItems({QStringLiteral("haut"), QStringLiteral("bas")});
    holder1->SetProperties(held);
  }
};

using QtHeldCollections = QtFormTest<HoldersDialog>;

// The collection that a line names on Qt widgets: a property that the control does not have
// takes the line out, at the first level as at the second; one that it has but whose object
// is nil now leaves the line, which sets nothing.
TEST_F(QtHeldCollections, ALineGoesWhenItsCollectionPropertyIsMissing) {
  struct Case {
    const char* key;
    bool kept;
    std::function<QString()> shown;  // the text that the line writes, when it writes one
  } cases[] = {
      {"Combo1.Items[0].Caption", true, [&] { return dialog.combo->itemText(0); }},
      {"Holder1.Properties.Items[1].Caption", true, [&] { return dialog.held->itemText(1); }},
      {"Holder2.Properties.Items[0].Caption", true, nullptr},  // its object is nil: skipped
      {"Button1.Caption.Items[0].Caption", true, nullptr},     // a text holds no object: skipped
      {"Combo1.NoProp.Items[0].Caption", false, nullptr},      // no such property
      {"Holder1.NoProp.Items[0].Caption", false, nullptr},
      {"Combo1.NoProp[0].Caption", false, nullptr},
      {"Holder1.Properties.NoSub[0].Caption", false, nullptr},  // no such property of its object
      {"Holder1.Properties[0].Caption", false, nullptr},        // a property that is no collection
  };
  for (const auto& c : cases) lang->Collections.push_back(L3(c.key, "31", "32", "33"));
  for (int language : {3, 2, 1}) {
    lang->SetActiveLanguage(language);
    std::vector<std::string> kept;
    for (const auto& c : cases) {
      if (c.kept) kept.push_back(c.key);
      if (c.shown) {
        EXPECT_EQ(c.shown(), QString::number(30 + language)) << c.key << " " << language;
      }
    }
    EXPECT_EQ(Keys(lang->Collections), kept) << language;
    EXPECT_EQ(dialog.held->itemText(0), QStringLiteral("haut"));
    EXPECT_EQ(dialog.button->text(), QStringLiteral("Fermer"));
  }
  EXPECT_TRUE(lang->RemovedLines().empty());  // deleted, not tidied away
}

// A merge that fails at its last write to the form puts back every column, tab and item as
// the widgets held them: the captions and hints of the columns (a table's column that had no
// header item shows its number again), the items of a list widget with their selection, and a
// column's width.
TEST_F(QtCollections, AFailedMergePutsBackTheColumnsTabsAndItems) {
  const std::string text =
      "[OPTIONS]\r\nDELIMITER=~\r\n[Language names - for internal use only!]\r\nLanguage_1=Francais\r\n"
      "Language_2=Spanish\r\nLanguage_3=Anglais\r\n[Multilines]\r\nDlg1.List1.Items=bleu~azul~blue~\r\n"
      "[Collections]\r\nDlg1.Tree1.Columns-0+.Caption=Titre~Titulo~Title~\r\nDlg1.Table1.Columns-1+.Caption=Poids~Peso~Weight~\r\n"
      "Dlg1.View1.Columns-1+.Hint=Broche~Pin~Pin~\r\nDlg1.PageControl1.Tabs-1+.Caption=Face~Frente~Front~\r\n"
      "Dlg1.Combo1.Items-1+.Caption=trois~tres~three~\r\nDlg1.List1.Items-0+.Hint=Bleu~Azul~Blue~\r\n"
      "[Extended]\r\nQDialog.Tree1.Columns[2].Width=77~77~77~\r\nQDialog.Tree1.Columns[2].Width_TypeKind=tkInteger\r\n";
  auto shown = [&] {
    QStringList s{dialog.tree->headerItem()->text(0), dialog.table->model()->headerData(1, Qt::Horizontal).toString(),
                  dialog.model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), dialog.tabs->tabText(1),
                  dialog.combo->itemText(1), QString::number(dialog.combo->currentIndex()), QString::number(dialog.list->count()),
                  QString::number(dialog.list->currentRow()), QString::number(dialog.tree->columnWidth(2))};
    for (int i = 0; i < dialog.list->count(); ++i) s << dialog.list->item(i)->text() << dialog.list->item(i)->toolTip();
    return platform::FromQ(s.join(u'|'));
  };
  const std::string before = shown();
  int writes = 0;
  SetLocStepHook([&](TLocStep step) { writes += step == TLocStep::Form; });
  {
    CollectionsDialog probe;  // a run that nothing fails, on a dialog of its own
    TLocQtForm form(&probe);
    TLocLang other(&form);
    form.SetLang(&other);
    other.SetLangNames({"Francais", "Spanish", "Anglais"});
    ASSERT_TRUE(other.LoadFromStream(text, true)) << other.FileError();
    EXPECT_EQ(probe.list->count(), 1);
    EXPECT_EQ(probe.tree->columnWidth(2), 77);
  }
  ASSERT_GE(writes, 8);
  const int last = writes;
  writes = 0;
  SetLocStepHook([&](TLocStep step) {
    if (step == TLocStep::Form && ++writes == last) throw std::bad_alloc();
  });
  EXPECT_FALSE(lang->LoadFromStream(text, true));
  SetLocStepHook(nullptr);
  EXPECT_EQ(writes, last);
  EXPECT_EQ(shown(), before);
  EXPECT_EQ(dialog.table->horizontalHeaderItem(1) ? dialog.table->horizontalHeaderItem(1)->text() : QStringLiteral("2"), QStringLiteral("2"));
}

}  // namespace

#include "loc_qt_collections_test.moc"
