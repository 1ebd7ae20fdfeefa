// The components of a Qt form as a translation pass finds them: through one index of the
// form's names per pass, answering as a walk of the form would at the time of each look-up:
// names with their case, the first of two alike, none inside another window or among Qt's own
// parts; a widget made, renamed or deleted between passes, or by a write of the pass itself;
// a control that the program renames during a pass unseen keeps its lines and its extended
// items, which are applied in that pass, the form walked at most twice a pass.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "localisation/gui/loc_qt_properties.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"
#include "platform/qtext.h"
#include "qt_form_test.h"

namespace {

constexpr char kDelim = '\x01';

std::string L3(const std::string& key, const char* fr, const char* es, const char* en) {
  return key + kDelim + fr + kDelim + es + kDelim + en + kDelim;
}

// Named widgets at several depths, two labels of one name (the first inside a group box),
// an action, a scroll area with Qt's own named parts, and a dialog that the form owns, whose
// controls are its own.
class NamesDialog : public QDialog {
 public:
  QGroupBox* group = new QGroupBox(QStringLiteral("Vue"));
  QLabel* inner = new QLabel(QStringLiteral("dedans"), group);
  QLabel* twin = new QLabel(QStringLiteral("dehors"));
  QLabel* label = new QLabel(QStringLiteral("Nom"));
  QLineEdit* edit = new QLineEdit(QStringLiteral("texte"));
  QScrollArea* scroll = new QScrollArea;
  QAction* action = new QAction(QStringLiteral("Ouvrir"), this);
  QDialog* owned = new QDialog(this);
  QPushButton* ownedButton = new QPushButton(QStringLiteral("OK"), owned);
  QLabel* accented = new QLabel(QStringLiteral("accent"), this);  // "Étiquette": Latin-1
  QLabel* euro = new QLabel(QStringLiteral("euro"), this);        // "Prix€": no Latin-1 name

  NamesDialog() {
    setObjectName(QStringLiteral("Names"));
    auto* v = new QVBoxLayout(this);
    auto add = [&](QWidget* w, const char* name) {
      w->setObjectName(QString::fromLatin1(name));
      v->addWidget(w);
    };
    add(group, "GroupBox1");
    inner->setObjectName(QStringLiteral("Label2"));
    add(twin, "Label2");
    add(label, "Label1");
    add(edit, "Edit1");
    scroll->setWidget(new QWidget);
    add(scroll, "Scroll1");
    action->setObjectName(QStringLiteral("ActionOpen"));
    owned->setObjectName(QStringLiteral("Owned"));
    ownedButton->setObjectName(QStringLiteral("OwnedOK"));
    accented->setObjectName(QString::fromUtf8("\xC3\x89tiquette"));
    euro->setObjectName(QString::fromUtf8("Prix\xE2\x82\xAC"));
    setWindowTitle(QStringLiteral("Noms"));
  }
};

struct QtNames : QtFormTest<NamesDialog> {
  QObject* Named(const std::string& name) { return static_cast<QObject*>(qt->FindComponent(name)); }
};

// Every name of the dialog, its parts' and some that it does not hold, looked up within a
// pass's look-ups and by a walk: the same answers, the same components in the same order.
TEST_F(QtNames, TheIndexAnswersAsAWalkOfTheForm) {
  std::set<std::string> names{"", "label1", "LABEL2", "Names", "Nobody", "qt_scrollarea_viewport", "Edit1 "};
  for (QObject* o : dialog.findChildren<QObject*>()) names.insert(platform::FromQ(o->objectName()));
  // Names are read as Latin-1 up to a NUL byte: "\xC9" is "É", and the byte 0x80 that stands
  // for "€" in Windows-1252 is another character.
  names.insert({std::string("Label1\0x", 8), std::string("\0Label1", 7), "\xC9tiquette", "\xE9tiquette", "Prix\x80"});
  std::map<std::string, QObject*> walked;
  for (const auto& name : names) walked[name] = static_cast<QObject*>(qt->FindComponent(name));
  const std::vector<TLocHandle> walkedComponents = qt->Components();
  struct Case { std::string name; QObject* found; } cases[] = {
      {"Label2", dialog.inner},   {"Label1", dialog.label},  {"label1", nullptr},       {"LABEL2", nullptr},
      {"ActionOpen", dialog.action}, {"Owned", nullptr},     {"OwnedOK", nullptr},      {"Names", nullptr},
      {"qt_scrollarea_viewport", nullptr}, {"Edit1 ", nullptr}, {"", nullptr},        {"Nobody", nullptr},
      {std::string("Label1\0x", 8), dialog.label},          {std::string("\0Label1", 7), nullptr},
      {"\xC9tiquette", dialog.accented}, {"\xE9tiquette", nullptr}, {"Prix\x80", nullptr},
  };
  {
    const TLocFormLookups lookups(qt.get());
    for (const auto& c : cases) EXPECT_EQ(Named(c.name), c.found) << c.name;
    for (const auto& name : names) EXPECT_EQ(Named(name), walked[name]) << name;
    EXPECT_EQ(qt->Components(), walkedComponents);
    for (QObject* o : dialog.findChildren<QObject*>()) {
      const bool owned = std::find(walkedComponents.begin(), walkedComponents.end(), o) != walkedComponents.end();
      EXPECT_EQ(qt->OwnsComponent(o), owned) << platform::FromQ(o->objectName());
    }
  }
  for (const auto& c : cases) EXPECT_EQ(Named(c.name), c.found) << c.name << " (walked)";
}

// Within the look-ups, a component that the program renames or deletes is not given under
// its old name: the form is looked at again for it (the second of two alike is found then).
TEST_F(QtNames, AControlRenamedOrDeletedIsNotGivenUnderItsOldName) {
  const TLocFormLookups lookups(qt.get());
  ASSERT_EQ(Named("Label1"), dialog.label);
  ASSERT_EQ(Named("Label2"), dialog.inner);
  dialog.label->setObjectName(QStringLiteral("Label9"));
  EXPECT_EQ(Named("Label1"), nullptr);
  dialog.inner->setObjectName(QStringLiteral("Label8"));
  EXPECT_EQ(Named("Label2"), dialog.twin);
  delete dialog.twin;
  EXPECT_EQ(Named("Label2"), nullptr);
  EXPECT_EQ(qt->Components(), TLocQtForm(&dialog).Components());
}

// A name is found with its case and only so: a line naming a control in another case is
// tidied away and changes nothing, as before the index.
TEST_F(QtNames, APassFindsANameOnlyInItsOwnCase) {
  lang->Captions = {L3("Label1", "Nom", "Nombre", "Name"), L3("label1", "x", "y", "z"), L3("LABEL2", "x", "y", "z")};
  lang->SetActiveLanguage(3);
  EXPECT_EQ(dialog.label->text(), QStringLiteral("Name"));
  EXPECT_EQ(dialog.inner->text(), QStringLiteral("dedans"));
  EXPECT_EQ(lang->Captions.size(), 1u);
  EXPECT_EQ(lang->RemovedLines().size(), 2u);
}

// Each pass sees the form as it is then: a widget made since the last pass is found, one
// deleted is not (its line is tidied away), a renamed one under its new name only; the
// second of two labels of one name is found once the first is gone.
TEST_F(QtNames, EachPassSeesTheFormAsItIsThen) {
  auto pass = [&](int language, const TLocStrings& captions) {
    lang->Captions = captions;
    lang->SetActiveLanguage(language);
  };
  // (The tidying keeps a first line, which could be the form's own.)
  pass(3, {L3("Label1", "Nom", "Nombre", "Name"), L3("Late", "Tard", "Tarde", "Late")});
  EXPECT_EQ(lang->Captions.size(), 1u);  // no "Late" yet
  auto* late = new QLabel(QStringLiteral("?"), dialog.group);
  late->setObjectName(QStringLiteral("Late"));
  pass(2, {L3("Label1", "Nom", "Nombre", "Name"), L3("Late", "Tard", "Tarde", "Late")});
  EXPECT_EQ(late->text(), QStringLiteral("Tarde"));
  EXPECT_EQ(dialog.label->text(), QStringLiteral("Nombre"));
  dialog.label->setObjectName(QStringLiteral("Label9"));
  delete late;
  pass(1, {L3("Label9", "Neuf", "Nueve", "Nine"), L3("Late", "Tard", "Tarde", "Late"), L3("Label1", "Nom", "Nombre", "Name")});
  EXPECT_EQ(dialog.label->text(), QStringLiteral("Neuf"));
  EXPECT_EQ(lang->Captions.size(), 1u);
  delete dialog.inner;  // the first Label2: the other one is found now
  pass(3, {L3("Label2", "Deux", "Dos", "Two")});
  EXPECT_EQ(dialog.twin->text(), QStringLiteral("Two"));
}

// Writes of a pass that make, delete or rename controls: the look-ups that follow in the same
// pass answer as the form is then (the extended items, applied last, name them), and a control
// deleted by a write is never reached. One index spans both passes here, as a load's does.
TEST_F(QtNames, AWriteThatMakesDeletesOrRenamesAControlIsSeenByTheRestOfThePass) {
  QPointer<QLabel> doomed = new QLabel(QStringLiteral("condamné"), &dialog);
  doomed->setObjectName(QStringLiteral("Doomed"));
  QPointer<QPushButton> made;
  QObject::connect(dialog.edit, &QLineEdit::textChanged, &dialog, [&] {
    if (made) return;
    made = new QPushButton(QStringLiteral("?"), dialog.group);
    made->setObjectName(QStringLiteral("Made"));
    delete doomed;
  });
  auto* renamed = new QLineEdit(QStringLiteral("avant"), &dialog);
  renamed->setObjectName(QStringLiteral("Edit2"));
  auto extended = [&](std::initializer_list<const char*> ids) {
    while (lang->ExtendedTranslations.Count() > 0) lang->ExtendedTranslations.Delete(0);
    for (const char* id : ids) lang->ExtendedTranslations.Add() = {id, "un\x01" "dos\x01" "three\x01", TTypeKind::tkWString};
  };
  const TLocFormLookups lookups(qt.get());
  EXPECT_EQ(Named("Doomed"), doomed.data());
  EXPECT_EQ(Named("Made"), nullptr);
  // The edit's new text makes a button and deletes a label.
  lang->OtherStrings = {L3("Edit1.Text", "texte", "texto", "text")};
  extended({"Made.Caption", "Doomed.Caption"});
  lang->SetActiveLanguage(3);
  ASSERT_TRUE(made);
  EXPECT_FALSE(doomed);
  EXPECT_EQ(made->text(), QStringLiteral("three"));
  EXPECT_EQ(Named("Doomed"), nullptr);
  // A line renames an edit, which the next look-ups find under its new name.
  EXPECT_EQ(Named("Edit3"), nullptr);
  lang->OtherStrings = {L3("Edit2.objectName", "Edit2", "Edit3", "Edit3")};
  extended({"Edit3.Text"});
  lang->SetActiveLanguage(2);
  EXPECT_EQ(renamed->objectName(), QStringLiteral("Edit3"));
  EXPECT_EQ(renamed->text(), QStringLiteral("dos"));
  EXPECT_EQ(Named("Edit2"), nullptr);
  EXPECT_EQ(Named("Edit3"), renamed);
}

// The names dialog with a combo box, "Combo1", that the program renames during a pass.
class RenamingDialog : public NamesDialog {
 public:
  QComboBox* combo = new QComboBox(this);
  RenamingDialog() {
    combo->setObjectName(QStringLiteral("Combo1"));
    combo->addItems({QStringLiteral("un"), QStringLiteral("deux")});
  }
};

// The renaming dialog bound to a translation component in French, Spanish and English; the
// combo box is renamed "Combo2" once, as a slot of the program does, which sends no event.
struct RenamingForm {
  RenamingDialog dialog;
  TLocQtForm qt{&dialog};
  TLocLang lang{&qt};
  bool renamed = false;
  RenamingForm() {
    qt.SetLang(&lang);
    lang.SetLangNames({"Francais", "Spanish", "Anglais"});
  }
  // True the first time only.
  bool RenameComboOnce() {
    if (renamed) return false;
    renamed = true;
    dialog.combo->setObjectName(QStringLiteral("Combo2"));
    return true;
  }
};

std::vector<std::string> Keys(const TLocStrings& lines) {
  std::vector<std::string> keys;
  for (const auto& line : lines) keys.push_back(loc::KeyOf(line, kDelim));
  return keys;
}

bool HasKey(const TLocStrings& lines, const std::string& key) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return loc::KeyOf(l, kDelim) == key; });
}

// A control that the program renames during a pass, where no event tells the form's index
// (a slot that a write of the pass runs, or OnChangeLanguage starting a pass of its own): the
// collection lines naming it under its new name stay and translate it, as with a walk of the
// form, and a line naming no control still goes. When the pass has already looked at the form
// again before the rename, the lines that it cannot confirm stay for a later pass, which
// translates the control and takes out the line that names none.
TEST(QtRenamesDuringAPass, TheLinesOfARenamedControlStay) {
  enum class By { TextWrite, ItsOwnItemsWrite, ChangeLanguage, TextWriteAfterALookAgain };
  struct Case { const char* what; By by; bool atOnce; } cases[] = {
      {"a slot on an edit's text", By::TextWrite, true},
      {"a slot on the combo box's own items", By::ItsOwnItemsWrite, true},
      {"OnChangeLanguage setting the list", By::ChangeLanguage, true},
      {"a slot after the pass looked again", By::TextWriteAfterALookAgain, false},
  };
  const TLocStrings collections{L3("Combo2.Items[0].Caption", "un", "uno", "one"),
                                L3("Combo2.Items[1].Caption", "deux", "dos", "two"),
                                L3("Ghost.Items[0].Caption", "x", "y", "z")};
  for (const auto& c : cases) {
    RenamingForm form;
    RenamingDialog& dialog = form.dialog;
    TLocLang& lang = form.lang;
    auto rename = [&] {
      if (form.RenameComboOnce() && c.by == By::ChangeLanguage) lang.SetList(TStringsType::stCollections, collections);
    };
    if (c.by == By::ItsOwnItemsWrite) {
      QObject::connect(dialog.combo->model(), &QAbstractItemModel::dataChanged, &dialog, rename);
      lang.MultiLines = {L3("Combo1.Items", "un,deux", "uno,dos", "one,two")};
    } else if (c.by == By::ChangeLanguage) {
      lang.Captions = {L3("Label1", "Nom", "Nom", "Nom")};  // looked up, and nothing written
      lang.OnChangeLanguage = [&](TLocCustomLang*) { rename(); };
    } else {
      QObject::connect(dialog.edit, &QLineEdit::textChanged, &dialog, rename);
      lang.OtherStrings = {L3("Edit1.Text", "texte", "texto", "text")};
    }
    if (c.by == By::TextWriteAfterALookAgain) {
      // Written before the hints are tidied, where a line naming no control makes the pass look
      // at the form again, before the edit's text is written.
      lang.Captions = {L3("Label1", "Nom", "Nombre", "Name")};
      lang.Hints = {L3("Label1", "Nom", "Nombre", "Name"), L3("Nobody", "x", "y", "z")};
    }
    if (c.by != By::ChangeLanguage) lang.Collections = collections;
    lang.SetActiveLanguage(3);
    ASSERT_TRUE(form.renamed) << c.what;
    EXPECT_TRUE(HasKey(lang.Collections, "Combo2.Items[0].Caption")) << c.what;
    EXPECT_TRUE(HasKey(lang.Collections, "Combo2.Items[1].Caption")) << c.what;
    EXPECT_EQ(HasKey(lang.Collections, "Ghost.Items[0].Caption"), !c.atOnce) << c.what;
    if (c.atOnce) {
      EXPECT_EQ(dialog.combo->itemText(1), QStringLiteral("two")) << c.what;
    }
    lang.SetActiveLanguage(2);
    EXPECT_EQ(Keys(lang.Collections), (std::vector<std::string>{"Combo2.Items[0].Caption", "Combo2.Items[1].Caption"}))
        << c.what;
    EXPECT_TRUE(HasKey(lang.RemovedLines(), "Ghost.Items[0].Caption")) << c.what;
    EXPECT_EQ(dialog.combo->itemText(0), QStringLiteral("uno")) << c.what;
    EXPECT_EQ(dialog.combo->itemText(1), QStringLiteral("dos")) << c.what;
  }
}

// The extended items under the same rule, the combo box renamed "Combo2" by a slot during a
// pass: an item naming its new name sets its hint in that pass, whether the rename came from a
// list's write or from an earlier item's; once the pass has looked at the form again before
// the rename, the item waits for the next pass. Applying deletes no item.
TEST(QtRenamesDuringAPass, AnExtendedItemOfARenamedControlIsApplied) {
  enum class By { TextLine, ItemsLine, EarlierItem, TextLineAfterALookAgain };
  struct Case { const char* what; By by; bool atOnce; } cases[] = {
      {"a slot on an edit's text, from its line", By::TextLine, true},
      {"a slot on the combo box's own items", By::ItemsLine, true},
      {"a slot on an edit's text, from an earlier item", By::EarlierItem, true},
      {"a slot after the pass looked again", By::TextLineAfterALookAgain, false},
  };
  for (const auto& c : cases) {
    RenamingForm form;
    RenamingDialog& dialog = form.dialog;
    TLocLang& lang = form.lang;
    auto rename = [&] { form.RenameComboOnce(); };
    if (c.by == By::ItemsLine) {
      QObject::connect(dialog.combo->model(), &QAbstractItemModel::dataChanged, &dialog, rename);
      lang.MultiLines = {L3("Combo1.Items", "un,deux", "uno,dos", "one,two")};
    } else {
      QObject::connect(dialog.edit, &QLineEdit::textChanged, &dialog, rename);
    }
    if (c.by == By::EarlierItem) {
      lang.TranslateExtendedFirst = true;
      lang.ExtendedTranslations.Add() = {"Edit1.Text", "texte\x01texto\x01text\x01", TTypeKind::tkLString};
    } else if (c.by != By::ItemsLine) {
      lang.OtherStrings = {L3("Edit1.Text", "texte", "texto", "text")};
    }
    if (c.by == By::TextLineAfterALookAgain) {
      // Written before the hints are tidied, where a line naming no control makes the pass look
      // at the form again, before the edit's text is written.
      lang.Captions = {L3("Label1", "Nom", "Nombre", "Name")};
      lang.Hints = {L3("Label1", "Nom", "Nombre", "Name"), L3("Nobody", "x", "y", "z")};
    }
    lang.ExtendedTranslations.Add() = {"Combo2.Hint", "bulle\x01globo\x01tip\x01", TTypeKind::tkLString};
    lang.ExtendedTranslations.Add() = {"Ghost.Hint", "x\x01y\x01z\x01", TTypeKind::tkLString};
    lang.SetActiveLanguage(3);
    ASSERT_TRUE(form.renamed) << c.what;
    EXPECT_EQ(dialog.combo->toolTip(), c.atOnce ? QStringLiteral("tip") : QString()) << c.what;
    lang.SetActiveLanguage(2);
    EXPECT_EQ(dialog.combo->toolTip(), QStringLiteral("globo")) << c.what;
    EXPECT_NE(lang.ExtendedTranslations.FindByIdentifier("Combo2.Hint"), nullptr) << c.what;
    EXPECT_NE(lang.ExtendedTranslations.FindByIdentifier("Ghost.Hint"), nullptr) << c.what;
  }
}

// Gathering run by a slot during a pass (the program switching AutoSkipEmpties on), just after
// it renamed the combo box "Combo2": an item naming the combo box's new name stays; one naming
// a control that none has, or the combo box's old name, goes once a look at the form confirms
// it, and stays while the pass cannot confirm it any more (a later gathering takes it out).
// An item whose control is found but not a property on its path goes at once, as before.
TEST(QtRenamesDuringAPass, GatheringKeepsTheExtendedItemOfARenamedControl) {
  struct Case { const char* what; bool lookedAgain; } cases[] = {
      {"the pass has not looked again", false},
      {"the pass has looked again before the rename", true},
  };
  for (const auto& c : cases) {
    RenamingForm form;
    RenamingDialog& dialog = form.dialog;
    TLocLang& lang = form.lang;
    dialog.combo->setToolTip(QStringLiteral("tip"));
    QObject::connect(dialog.edit, &QLineEdit::textChanged, &dialog, [&] {
      if (form.RenameComboOnce()) lang.SetAutoSkipEmpties(true);
    });
    lang.OtherStrings = {L3("Edit1.Text", "texte", "texto", "text")};
    if (c.lookedAgain) {
      lang.Captions = {L3("Label1", "Nom", "Nombre", "Name")};
      lang.Hints = {L3("Label1", "Nom", "Nombre", "Name"), L3("Nobody", "x", "y", "z")};
    }
    for (const char* id : {"Combo2.Hint", "Ghost.Hint", "Combo1.Hint", "Edit1.NoSuch.Hint"})
      lang.ExtendedTranslations.Add() = {id, "bulle\x01globo\x01tip\x01", TTypeKind::tkLString};
    lang.SetActiveLanguage(3);
    ASSERT_TRUE(form.renamed) << c.what;
    auto has = [&](const char* id) { return lang.ExtendedTranslations.FindByIdentifier(id) != nullptr; };
    EXPECT_TRUE(has("Combo2.Hint")) << c.what;
    EXPECT_EQ(has("Ghost.Hint"), c.lookedAgain) << c.what;
    EXPECT_EQ(has("Combo1.Hint"), c.lookedAgain) << c.what;
    EXPECT_FALSE(has("Edit1.NoSuch.Hint")) << c.what;
    if (TLocExtendedItem* item = lang.ExtendedTranslations.FindByIdentifier("Combo2.Hint")) {
      EXPECT_EQ(item->Values, "bulle\x01globo\x01tip\x01") << c.what;
    }
    EXPECT_EQ(dialog.combo->toolTip(), QStringLiteral("tip")) << c.what;
    lang.GatherFormTexts();  // outside a pass: every answer is sure
    EXPECT_TRUE(has("Combo2.Hint")) << c.what;
    EXPECT_FALSE(has("Ghost.Hint")) << c.what;
    EXPECT_FALSE(has("Combo1.Hint")) << c.what;
  }
}

// However many lines or extended items name no control, in every list tidied after the pass's
// first writes, a pass looks at the whole form at most once more than a pass that finds every
// name; the lines of the lists tidied before its first write go at once.
TEST_F(QtNames, APassWalksTheFormAtMostTwice) {
  auto pass = [&](int language) {
    const int before = qt->NameWalks();
    lang->SetActiveLanguage(language);
    return qt->NameWalks() - before;
  };
  lang->Captions = {L3("Label1", "Nom", "Nombre", "Name"), L3("NoCaption", "x", "y", "z")};
  lang->Hints = {L3("Label1", "Nom", "Nombre", "Name"), L3("NoHint", "x", "y", "z")};
  lang->MultiLines = {L3("NoLines.Lines", "x", "y", "z")};
  lang->OtherStrings = {L3("Edit1.Text", "texte", "texto", "text"), L3("NoText.Text", "x", "y", "z")};
  lang->Collections = {L3("NoItems.Items[0].Caption", "x", "y", "z")};
  EXPECT_EQ(pass(3), 2);
  EXPECT_FALSE(HasKey(lang->Captions, "NoCaption"));  // tidied before any write: surely none's
  EXPECT_FALSE(HasKey(lang->Hints, "NoHint"));        // the one look again
  EXPECT_EQ(dialog.label->toolTip(), QStringLiteral("Name"));
  EXPECT_EQ(dialog.edit->text(), QStringLiteral("text"));
  for (int language : {2, 1, 3}) EXPECT_LE(pass(language), 2) << language;
  EXPECT_TRUE(lang->MultiLines.empty());
  EXPECT_EQ(Keys(lang->OtherStrings), std::vector<std::string>{"Edit1.Text"});
  EXPECT_TRUE(lang->Collections.empty());
  EXPECT_EQ(pass(2), 1);  // every name found
  // An extended item naming no control stays (applying takes no item out): each pass that
  // writes looks at the form again for it, once.
  lang->ExtendedTranslations.Add() = {"NoTip.Hint", "x\x01y\x01z\x01", TTypeKind::tkLString};
  for (int language : {3, 2}) EXPECT_EQ(pass(language), 2) << language;
  EXPECT_EQ(lang->ExtendedTranslations.Count(), 1);
}

}  // namespace
