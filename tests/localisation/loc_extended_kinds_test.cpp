// Extended translations on Qt widgets: a Q_PROPERTY of every simple type switches with the
// language, reads back as text, and keeps its value when a text does not convert.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include "localisation/gui/loc_qt_properties.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"

namespace {

// A widget with one property of each type that extended translations reach.
class KindsPanel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int count MEMBER count_)
  Q_PROPERTY(short small MEMBER small_)
  Q_PROPERTY(Shade shade MEMBER shade_)
  Q_PROPERTY(bool on MEMBER on_)
  Q_PROPERTY(double ratio MEMBER ratio_)
  Q_PROPERTY(Sides sides READ sides WRITE setSides)  // moc takes no MEMBER for flags
  Q_PROPERTY(qlonglong big MEMBER big_)
  Q_PROPERTY(char mark MEMBER mark_)
  Q_PROPERTY(QChar letter MEMBER letter_)
  Q_PROPERTY(QString title MEMBER title_)
  Q_PROPERTY(QByteArray raw MEMBER raw_)
  Q_PROPERTY(QStringList names MEMBER names_)
  Q_PROPERTY(QObject* buddy MEMBER buddy_)

 public:
  // Q_ENUM registers the names, so a text matches Light, Dark or Pale without regard to case and
  // reads back as the declared name.
  enum Shade { Light, Dark, Pale };
  Q_ENUM(Shade)
  enum Side { Left = 1, Right = 2, Top = 4 };
  // Sides is a flag set whose text is a comma list of Side names. It reads back in flag value
  // order, so "Top,Left,Right" shows "Left,Right,Top".
  Q_DECLARE_FLAGS(Sides, Side)
  Q_FLAG(Sides)

  explicit KindsPanel(QWidget* parent = nullptr) : QWidget(parent) {}
  Sides sides() const { return sides_; }
  void setSides(Sides sides) { sides_ = sides; }
  // The members are public so the tests can set and check stored values directly, bypassing the
  // property system.
  int count_ = 0;
  short small_ = 0;
  Shade shade_ = Light;
  bool on_ = false;
  double ratio_ = 0;
  Sides sides_;
  qlonglong big_ = 0;
  char mark_ = 'a';
  QChar letter_ = u'a';
  QString title_;
  QByteArray raw_;
  QStringList names_;
  QObject* buddy_ = nullptr;
};

// form is the translated form itself, reached by its class name KindsPanel. Panel1, Buddy and
// Button1 are its children, owned through the Qt parent. qt wraps the form, lang is built on qt,
// and then lang is handed back to qt with SetLang.
struct Kinds : ::testing::Test {
  KindsPanel form;
  KindsPanel* panel = nullptr;
  KindsPanel* buddy = nullptr;
  std::unique_ptr<TLocQtForm> qt;
  std::unique_ptr<TLocLang> lang;
  void SetUp() override {
    form.setObjectName(QStringLiteral("Form1"));
    panel = new KindsPanel(&form);
    panel->setObjectName(QStringLiteral("Panel1"));
    buddy = new KindsPanel(&form);
    buddy->setObjectName(QStringLiteral("Buddy"));
    panel->buddy_ = buddy;
    (new QPushButton(QStringLiteral("Fermer"), &form))->setObjectName(QStringLiteral("Button1"));
    qt = std::make_unique<TLocQtForm>(&form);
    lang = std::make_unique<TLocLang>(qt.get());
    qt->SetLang(lang.get());
    lang->SetLangNames({"Francais", "Spanish", "Anglais"});
  }
};

TEST_F(Kinds, EveryKindSwitchesWithTheLanguage) {
  // path is component.property; further dots step through object properties such as buddy or Font.
  struct Case {
    const char* path;
    TTypeKind kind;
    const char* values[3];    // as the translation holds them
    const char* shown[3];     // as the property reads back
  } cases[] = {
      {"Panel1.count", TTypeKind::tkInteger, {"7", "12", "-3"}, {"7", "12", "-3"}},
      {"Panel1.small", TTypeKind::tkInteger, {"-32768", "32767", "5"}, {"-32768", "32767", "5"}},
      {"Panel1.shade", TTypeKind::tkEnumeration, {"Dark", "pale", "Light"}, {"Dark", "Pale", "Light"}},
      {"Panel1.on", TTypeKind::tkEnumeration, {"True", "false", "TRUE"}, {"True", "False", "True"}},
      {"Panel1.ratio", TTypeKind::tkFloat, {"1.5", "0.1", "-2e3"}, {"1.5", "0.1", "-2000"}},
      {"Panel1.sides", TTypeKind::tkSet, {"Left, Top", "[Right]", "Top,Left,Right"}, {"Left,Top", "Right", "Left,Right,Top"}},
      {"Panel1.big", TTypeKind::tkInt64, {"9000000000", "-1", "123"}, {"9000000000", "-1", "123"}},
      {"Panel1.mark", TTypeKind::tkChar, {"x", "y", "z"}, {"x", "y", "z"}},
      {"Panel1.letter", TTypeKind::tkWChar, {"\xE9", "\xF1", "e"}, {"\xE9", "\xF1", "e"}},
      {"Panel1.title", TTypeKind::tkWString, {"Titre", "T\xEDtulo", "Title"}, {"Titre", "T\xEDtulo", "Title"}},
      {"Panel1.raw", TTypeKind::tkLString, {"abc", "def", "ghi"}, {"abc", "def", "ghi"}},
      {"Panel1.names", TTypeKind::tkClass, {"a,b", "\"c d\",e", "f"}, {"a,b", "\"c d\",e", "f"}},
      {"Panel1.buddy.count", TTypeKind::tkInteger, {"1", "2", "3"}, {"1", "2", "3"}},  // through an object property
      {"Panel1.Font.Size", TTypeKind::tkInteger, {"9", "11", "14"}, {"9", "11", "14"}},  // a font is an object
      {"Panel1.Font.Name", TTypeKind::tkWString, {"Arial", "Tahoma", "Courier New"}, {"Arial", "Tahoma", "Courier New"}},
      {"Panel1.Font.Style", TTypeKind::tkSet, {"fsBold", "fsItalic,fsUnderline", "fsStrikeOut"},
       {"fsBold", "fsItalic,fsUnderline", "fsStrikeOut"}},
      {"Button1.Caption", TTypeKind::tkWString, {"Fermer", "Cerrar", "Close"}, {"Fermer", "Cerrar", "Close"}},
      {"KindsPanel.count", TTypeKind::tkInteger, {"4", "5", "6"}, {"4", "5", "6"}},  // the form itself
  };
  // Each item's values are the three texts, each ended by '\x01'. Its kind is read from the live
  // property by PropertyTypeOf and must match the expected kind, so bool counts as an enumeration
  // and QStringList as a class.
  for (const auto& c : cases) {
    std::string values;
    for (const char* v : c.values) values += std::string(v) + '\x01';
    lang->ExtendedTranslations.Add() = {c.path, values, lang->PropertyTypeOf(c.path)};
    EXPECT_EQ(lang->PropertyTypeOf(c.path), c.kind) << c.path;
  }
  // Ending at language 1 leaves the first values in place. The member checks below rely on this:
  // sides Left|Top, ratio 1.5, buddy count 1, font size 9 and bold.
  for (int language : {3, 2, 1}) {
    lang->SetActiveLanguage(language);
    for (const auto& c : cases) EXPECT_EQ(lang->GetPropertyText(c.path), c.shown[language - 1]) << c.path << " " << language;
  }
  EXPECT_EQ(panel->sides_, KindsPanel::Sides(KindsPanel::Left | KindsPanel::Top));
  EXPECT_EQ(panel->ratio_, 1.5);
  EXPECT_EQ(buddy->count_, 1);
  EXPECT_EQ(panel->font().pointSize(), 9);
  EXPECT_TRUE(panel->font().bold());
  EXPECT_FALSE(panel->font().strikeOut());
  // An unknown property or an unknown component both give tkUnknown.
  EXPECT_EQ(lang->PropertyTypeOf("Panel1.nothing"), TTypeKind::tkUnknown);
  EXPECT_EQ(lang->PropertyTypeOf("Nobody.count"), TTypeKind::tkUnknown);
}

TEST_F(Kinds, ATextThatDoesNotConvertLeavesThePropertyAsItWas) {
  // Each bad text fails conversion for its type. The failures are stray or leading characters, a
  // decimal or exponent for an integer, a number beyond int or short range (40000 exceeds 32767),
  // an unknown name, a comma decimal, infinity, an empty flag item, more than one character, or a
  // font size of 0.
  struct Case { const char* path; const char* before; const char* bad; } cases[] = {
      {"Panel1.count", "5", "12x"},         {"Panel1.count", "5", " 5"},
      {"Panel1.count", "5", "5.0"},         {"Panel1.count", "5", "99999999999"},
      {"Panel1.small", "5", "40000"},       {"Panel1.big", "5", "1e3"},
      {"Panel1.shade", "Dark", "Darkest"},  {"Panel1.on", "True", "yes"},
      {"Panel1.ratio", "1.5", "1,5"},       {"Panel1.ratio", "1.5", "inf"},
      {"Panel1.ratio", "1.5", "abc"},       {"Panel1.sides", "Right", "Left,Bottom"},
      {"Panel1.sides", "Right", "Left,,Top"}, {"Panel1.mark", "x", "xy"},
      {"Panel1.letter", "x", "ab"},       {"Panel1.Font.Size", "9", "0"},
      {"Panel1.Font.Style", "fsBold", "fsHeavy"},
  };
  for (const auto& c : cases) {
    // A valid value is set and read back first, so an unchanged reading after the bad text shows
    // the text was rejected rather than never written.
    lang->SetPropertyText(c.path, c.before);
    ASSERT_EQ(lang->GetPropertyText(c.path), c.before) << c.path;
    lang->SetPropertyText(c.path, c.bad);
    EXPECT_EQ(lang->GetPropertyText(c.path), c.before) << c.path << " given \"" << c.bad << "\"";
  }
}

TEST_F(Kinds, GatheringTakesEachKindsCurrentValue) {
  lang->ExtendedTranslations.Add() = {"Panel1.shade", "Light\x01" "Dark\x01" "Pale\x01", TTypeKind::tkEnumeration};
  lang->ExtendedTranslations.Add() = {"Panel1.ratio", "1\x01" "2\x01" "3\x01", TTypeKind::tkFloat};
  lang->ExtendedTranslations.Add() = {"Panel1.sides", "Left\x01" "Right\x01" "Top\x01", TTypeKind::tkSet};
  lang->ExtendedTranslations.Add() = {"Gone.count", "1\x01", TTypeKind::tkInteger};
  // With language 2 active, gathering replaces only each item's second value with the current
  // property text.
  lang->SetActiveLanguage(2);
  panel->shade_ = KindsPanel::Pale;
  panel->ratio_ = 2.25;
  panel->sides_ = KindsPanel::Sides(KindsPanel::Right | KindsPanel::Top);
  lang->GatherExtended();
  // Gone names no component, so its item is dropped.
  ASSERT_EQ(lang->ExtendedTranslations.Count(), 3);  // the item of a missing component goes
  EXPECT_EQ(lang->ExtendedTranslations.Items(0).Values, "Light\x01" "Pale\x01" "Pale\x01");
  EXPECT_EQ(lang->ExtendedTranslations.Items(1).Values, "1\x01" "2.25\x01" "3\x01");
  // A set is gathered as a comma list without spaces, so Right|Top gives "Right,Top".
  EXPECT_EQ(lang->ExtendedTranslations.Items(2).Values, "Left\x01" "Right,Top\x01" "Top\x01");
}

}  // namespace

#include "loc_extended_kinds_test.moc"
