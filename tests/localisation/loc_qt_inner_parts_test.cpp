// A custom control that owns its parts is one component of its form: the parts inside it,
// named alike in every such control, are never found, walked, gathered or switched on their
// own; the control's own text properties are.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "localisation/gui/loc_qt_properties.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"
#include "platform/qtext.h"

namespace {

constexpr char kDelim = '\x01';

std::string L3(const std::string& key, const char* fr, const char* es, const char* en) {
  return key + kDelim + fr + kDelim + es + kDelim + en + kDelim;
}

// A caption and an edit, named the same in every entry; the caption is set through Title.
class Entry : public QFrame {
  Q_OBJECT
  Q_CLASSINFO("OwnsItsParts", "true")
  Q_PROPERTY(QString Title READ Title WRITE SetTitle)

 public:
  QLabel* caption = new QLabel(this);
  QLineEdit* edit = new QLineEdit(QStringLiteral("5"), this);
  explicit Entry(const QString& title) {
    caption->setObjectName(QStringLiteral("LabelTitle"));
    edit->setObjectName(QStringLiteral("EditValue"));
    edit->setToolTip(QStringLiteral("De 0 à 10"));
    SetTitle(title);
  }
  QString Title() const { return caption->text(); }
  void SetTitle(const QString& title) { caption->setText(title); }
};

// A form with two entries, and a plain frame whose named label is a component of the form.
class EntriesForm : public QWidget {
 public:
  Entry* width = new Entry(QStringLiteral("Largeur"));
  Entry* height = new Entry(QStringLiteral("Hauteur"));
  QFrame* box = new QFrame;
  QLabel* label = new QLabel(QStringLiteral("Cote"), box);
  EntriesForm() {
    setObjectName(QStringLiteral("Form1"));
    auto* v = new QVBoxLayout(this);
    width->setObjectName(QStringLiteral("SNWidth"));
    height->setObjectName(QStringLiteral("SNHeight"));
    box->setObjectName(QStringLiteral("Box1"));
    label->setObjectName(QStringLiteral("Label1"));
    for (QWidget* w : std::initializer_list<QWidget*>{width, height, box}) v->addWidget(w);
  }
};

struct QtInnerParts : ::testing::Test {
  EntriesForm form;
  std::unique_ptr<TLocQtForm> qt;
  std::unique_ptr<TLocLang> lang;
  void SetUp() override {
    qt = std::make_unique<TLocQtForm>(&form);
    lang = std::make_unique<TLocLang>(qt.get());
    qt->SetLang(lang.get());
    lang->SetLangNames({"Francais", "Spanish", "Anglais"});
  }
  std::vector<std::string> ComponentNames() {
    std::vector<std::string> names;
    for (TLocHandle h : qt->Components()) names.push_back(qt->ComponentName(h));
    return names;
  }
};

TEST_F(QtInnerParts, TheControlIsOneComponentAndItsPartsAreNone) {
  EXPECT_TRUE(LocQtOwnsItsParts(form.width));
  EXPECT_FALSE(LocQtOwnsItsParts(form.box));
  EXPECT_EQ(ComponentNames(), (std::vector<std::string>{"SNWidth", "SNHeight", "Box1", "Label1"}));
  struct Case { const char* name; QObject* found; } cases[] = {
      {"SNWidth", form.width}, {"SNHeight", form.height}, {"Box1", form.box},
      {"Label1", form.label},  {"LabelTitle", nullptr},   {"EditValue", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(qt->FindComponent(c.name), c.found) << c.name;
  EXPECT_EQ(qt->PropertyKind(form.width, "Title"), TLocPropKind::String);
}

TEST_F(QtInnerParts, GatheringTakesTheControlsTextsAndNoPart) {
  lang->GatherFormTexts();
  for (TStringsType type : {TStringsType::stCaptions, TStringsType::stHints, TStringsType::stFonts,
                            TStringsType::stCharSets, TStringsType::stMultiLines, TStringsType::stOtherStrings,
                            TStringsType::stCollections})
    for (const auto& line : *lang->ListOfType(type)) {
      const std::string key = loc::KeyOf(line, kDelim), component = key.substr(0, key.find('.'));
      EXPECT_NE(component, "LabelTitle") << StringsTypeName(type) << ": " << key;
      EXPECT_NE(component, "EditValue") << StringsTypeName(type) << ": " << key;
    }
  EXPECT_EQ(loc::ValueOfKey(lang->OtherStrings, "SNWidth.Title", kDelim, 1), "Largeur");
  EXPECT_EQ(loc::ValueOfKey(lang->OtherStrings, "SNHeight.Title", kDelim, 1), "Hauteur");
  EXPECT_EQ(loc::ValueOfKey(lang->Captions, "Label1", kDelim, 1), "Cote");
}

// A line naming a part would reach the first entry's part alone: it names no component, so the
// tidy takes it out and a switch writes nothing through it, while each entry's own line
// reaches that entry.
TEST_F(QtInnerParts, LinesReachEachControlAndNoPart) {
  lang->Captions = {L3("QWidget", "Cotes", "Cotas", "Sizes"), L3("LabelTitle", "Titre", "Título", "Title"),
                    L3("Label1", "Cote", "Cota", "Size")};
  lang->Hints = {L3("QWidget", "", "", ""), L3("EditValue", "Valeur", "Valor", "Value")};
  lang->OtherStrings = {L3("SNWidth.Title", "Largeur", "Anchura", "Width"),
                        L3("SNHeight.Title", "Hauteur", "Altura", "Height")};
  const QString tip = form.width->edit->toolTip();
  struct Case { int language; const char *width, *height, *label; } cases[] = {
      {3, "Width", "Height", "Size"}, {2, "Anchura", "Altura", "Cota"}, {1, "Largeur", "Hauteur", "Cote"}};
  for (const auto& c : cases) {
    lang->SetActiveLanguage(c.language);
    EXPECT_EQ(form.width->caption->text(), platform::ToQ(c.width)) << c.language;
    EXPECT_EQ(form.height->caption->text(), platform::ToQ(c.height)) << c.language;
    EXPECT_EQ(form.label->text(), platform::ToQ(c.label)) << c.language;
    EXPECT_EQ(form.width->edit->toolTip(), tip) << c.language;
  }
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Cotes"));
  EXPECT_LT(loc::IndexOfKey(lang->Captions, "LabelTitle", kDelim), 0);
  EXPECT_LT(loc::IndexOfKey(lang->Hints, "EditValue", kDelim), 0);
  EXPECT_EQ(lang->OtherStrings.size(), 2u);
}

}  // namespace

#include "loc_qt_inner_parts_test.moc"
