// The dialog state kept in the "_dlg" ini file: controls and placement, saved and read back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/component_search_window.h"
#include "app/dialog_state.h"
#include "app_support.h"
#include "common/files_and_programs.h"
#include "common/controls/color_panel.h"
#include "common/controls/number_entry.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"
#include "test_support.h"

namespace {

// A form with one control of every kind that keeps its state.
struct Form : QDialog {
  QCheckBox* check;
  QRadioButton *radioA, *radioB;
  QComboBox* combo;
  QListWidget* list;
  QListWidget* ticks;
  TSaisieNombre* whole;
  TSaisieNombre* real;
  QLineEdit* edit;
  TColorPanel* colour;

  explicit Form(int tickCount = 3) {
    setObjectName("Dlg1");
    resize(400, 300);
    auto* v = new QVBoxLayout(this);
    auto add = [&](auto* w, const char* name) {
      w->setObjectName(name);
      v->addWidget(w);
      return w;
    };
    check = add(new QCheckBox, "CB1");
    radioA = add(new QRadioButton, "RBA");
    radioB = add(new QRadioButton, "RBB");
    radioA->setChecked(true);
    combo = add(new QComboBox, "Combo");
    combo->addItems({"a", "b", "c"});
    list = add(new QListWidget, "LB1");
    list->addItems({"x", "y", "z"});
    ticks = add(new QListWidget, "CLB");
    for (int i = 0; i < tickCount; ++i) {
      auto* item = new QListWidgetItem(QString::number(i), ticks);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
    whole = add(new TSaisieNombre, "SNI");
    whole->SetMode(TModeSN::mLongint);
    whole->SetMin(1);
    whole->SetMax(50);
    whole->SetValeurI(5);
    real = add(new TSaisieNombre, "SNR");
    real->SetMode(TModeSN::mReal);
    real->SetMin(-10);
    real->SetNegatif(true);
    real->SetMax(10);
    real->SetValeurR(1);
    edit = add(new QLineEdit, "Edit1");
    colour = add(new TColorPanel, "Pan1");
  }
};

std::string Read(const std::string& ini, const char* key) {
  return platform::ProfileFile(ini).ReadString("Dlg1", key, "<none>");
}

}  // namespace

TEST(DialogState, EveryKindOfControlComesBack) {
  testing_support::TempFolder temp;
  const std::string ini = temp / "Pakvue_dlg.ini";
  {
    Form f;
    f.check->setChecked(true);
    f.radioB->setChecked(true);
    f.combo->setCurrentIndex(2);
    f.list->setCurrentRow(1);
    f.ticks->item(0)->setCheckState(Qt::Checked);
    f.ticks->item(2)->setCheckState(Qt::Checked);
    f.whole->SetValeurI(12);
    f.real->SetValeurR(-2.25);
    f.edit->setText(platform::ToQ("Résistance = 10k"));
    f.colour->SetColor(0x0000FF);
    ASSERT_TRUE(SaveFormState(&f, ini, false));
  }
  // Reals with "." whatever the locale; the inner controls of a numeric entry are not saved.
  EXPECT_EQ(Read(ini, "SNR"), "-2.25");
  EXPECT_EQ(Read(ini, "EditSaisie"), "<none>");
  EXPECT_EQ(Read(ini, "CLB"), "-1");
  EXPECT_EQ(Read(ini, "CLB0"), "1");
  EXPECT_EQ(Read(ini, "CLB1"), "0");
  EXPECT_EQ(Read(ini, "CLB2"), "1");
  EXPECT_EQ(Read(ini, "left"), "<none>");  // placement only when asked

  Form g(4);  // the check list now holds four items
  LoadFormState(&g, ini, false);
  EXPECT_TRUE(g.check->isChecked());
  EXPECT_TRUE(g.radioB->isChecked());
  EXPECT_FALSE(g.radioA->isChecked());
  EXPECT_EQ(g.combo->currentIndex(), 2);
  EXPECT_EQ(g.list->currentRow(), 1);
  EXPECT_EQ(g.ticks->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(g.ticks->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(g.ticks->item(2)->checkState(), Qt::Checked);
  EXPECT_EQ(g.ticks->item(3)->checkState(), Qt::Unchecked);  // no key: unchecked
  EXPECT_EQ(g.whole->ValeurI(), 12);
  EXPECT_DOUBLE_EQ(g.real->ValeurR(), -2.25);
  EXPECT_EQ(platform::FromQ(g.edit->text()), "Résistance = 10k");
  EXPECT_EQ(g.colour->Color(), 0x0000FF);
}

TEST(DialogState, ValuesThatDoNotReadAndMissingKeys) {
  testing_support::TempFolder temp;
  const std::string ini = temp / "Pakvue_dlg.ini";
  const platform::ProfileFile file(ini);
  struct Case {
    const char* key;
    const char* value;
  };
  // A real written under a "," locale reads too; text that is no number gives the table's
  // default, which a bounded entry refuses, so it keeps its value.
  const Case cases[] = {{"SNR", "3,5"}, {"SNI", "douze"}, {"CB1", "oui"}, {"Combo", "x"}};
  for (const Case& c : cases) file.WriteString("Dlg1", c.key, c.value);
  Form f;
  f.check->setChecked(true);
  LoadFormState(&f, ini, false);
  EXPECT_DOUBLE_EQ(f.real->ValeurR(), 3.5);
  EXPECT_EQ(f.whole->ValeurI(), 5);
  EXPECT_FALSE(f.check->isChecked());
  EXPECT_EQ(f.combo->currentIndex(), 0);
  EXPECT_EQ(f.list->currentRow(), -1);  // no key: as the form set it
  file.WriteString("Dlg1", "SNR", "1e999");
  LoadFormState(&f, ini, false);
  EXPECT_DOUBLE_EQ(f.real->ValeurR(), 0.0);
}

TEST(DialogState, Placement) {
  testing_support::TempFolder temp;
  const std::string ini = temp / "Pakvue_dlg.ini";
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> keys;  // empty: no file at all
    bool maximised;
    QRect geometry;  // when not maximised
  };
  const int cx = (screen.width() - 400) / 2, cy = (screen.height() - 300) / 2;
  const Case cases[] = {
      {"first run", {}, false, {cx, cy, 400, 300}},
      {"normal", {{"left", 30}, {"top", 40}, {"width", 500}, {"height", 350}, {"state", 0}}, false, {30, 40, 500, 350}},
      {"minimised", {{"left", 31}, {"top", 41}, {"width", 501}, {"height", 351}, {"state", 1}}, false, {31, 41, 501, 351}},
      {"maximised", {{"left", 5}, {"top", 5}, {"width", 10}, {"height", 10}, {"state", 2}}, true, {}},
      {"section without placement", {{"CB1", 0}}, false, {cx, cy, 400, 300}},
  };
  for (const Case& c : cases) {
    platform::DeleteFileAt(ini);
    for (const auto& [key, value] : c.keys) platform::ProfileFile(ini).WriteInteger("Dlg1", key, value);
    Form f;
    f.move(3, 3);
    LoadFormState(&f, ini, true);
    EXPECT_EQ(f.isMaximized(), c.maximised) << c.name;
    EXPECT_FALSE(f.isMinimized()) << c.name;
    if (!c.maximised) {
      EXPECT_EQ(f.pos(), c.geometry.topLeft()) << c.name;
      EXPECT_EQ(f.size(), c.geometry.size()) << c.name;
    } else {
      EXPECT_EQ(f.size(), QSize(400, 300)) << c.name << ": the normal size is not read";
    }
  }
}

TEST(DialogState, SavedPlacementIsTheNormalOne) {
  testing_support::TempFolder temp;
  const std::string ini = temp / "Pakvue_dlg.ini";
  Form f;
  f.move(70, 80);
  f.resize(420, 310);
  f.setWindowState(Qt::WindowMaximized);
  SaveFormState(&f, ini, true);
  const platform::ProfileFile file(ini);
  EXPECT_EQ(file.ReadInteger("Dlg1", "state", -1), 2);
  EXPECT_EQ(file.ReadInteger("Dlg1", "width", -1), 420);
  EXPECT_EQ(file.ReadInteger("Dlg1", "left", -1), 70);
  const std::vector<std::string> order = file.ReadSectionKeys("Dlg1");
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(order.end() - 5, order.end()),
            (std::vector<std::string>{"left", "top", "width", "height", "state"}));
}

// Stored placements that no screen can show, or that do not read: the window keeps a size
// the screen holds and lies wholly on the screen, whatever the file says.
TEST(DialogState, StoredPlacementStaysOnTheScreen) {
  testing_support::TempFolder temp;
  const std::string ini = temp / "Pakvue_dlg.ini";
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const int cx = (screen.width() - 400) / 2, cy = (screen.height() - 300) / 2;
  struct Case {
    const char* name;
    const char *left, *top, *width, *height;
    QRect expected;
  };
  const Case cases[] = {
      {"huge size", "10", "20", "99999999", "5000000", area},
      {"huge size near the edge", "300", "200", "2147483647", "2147483647", area},
      // 4294967796 wraps to 500 in 32 bits: it does not read, the form keeps its size.
      {"wrapped size", "30", "40", "4294967796", "99999999999", {30, 40, 400, 300}},
      {"wrapped position", "4294967326", "-4294967256", "400", "300", {cx, cy, 400, 300}},
      {"negative position", "-5000", "-3000", "400", "300", {area.left(), area.top(), 400, 300}},
      {"negative size", "30", "40", "-500", "0", {30, 40, 400, 300}},
      {"off-screen", "5000", "-3000", "400", "300", {area.right() + 1 - 400, area.top(), 400, 300}},
      {"off-screen below", "100", "90000", "400", "300", {100, area.bottom() + 1 - 300, 400, 300}},
      {"text", "abc", "gauche", "large", "12abc", {cx, cy, 400, 300}},
      {"blanks and sign", " +30 ", " 40", "500 ", "+350", {30, 40, 500, 350}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::DeleteFileAt(ini);
    const platform::ProfileFile file(ini);
    for (const auto& [key, value] :
         {std::pair{"left", c.left}, {"top", c.top}, {"width", c.width}, {"height", c.height}, {"state", "0"}})
      file.WriteString("Dlg1", key, value);
    Form f;
    LoadFormState(&f, ini, true);
    EXPECT_EQ(f.geometry(), c.expected);
    EXPECT_TRUE(area.contains(f.frameGeometry())) << f.frameGeometry().x() << "," << f.frameGeometry().y();
    // What is written back is what the window shows.
    SaveFormState(&f, ini, true);
    EXPECT_EQ(file.ReadInteger("Dlg1", "width", -1), c.expected.width());
    EXPECT_EQ(file.ReadInteger("Dlg1", "left", -1), c.expected.x());
  }
}

// Control values that do not read, or that wrap a 32-bit int, take the table's default.
TEST(DialogState, ControlValuesThatWrapDoNotRead) {
  testing_support::TempFolder temp;
  const std::string ini = temp / "Pakvue_dlg.ini";
  const platform::ProfileFile file(ini);
  file.WriteString("Dlg1", "Combo", "4294967297");  // would wrap to 1
  file.WriteString("Dlg1", "LB1", "2");
  file.WriteString("Dlg1", "CB1", "4294967296");  // would wrap to 0: unchecked either way
  file.WriteString("Dlg1", "RBB", "1");
  file.WriteString("Dlg1", "Pan1", "99999999999");
  file.WriteString("Dlg1", "SNI", "4294967303");  // would wrap to 7, within the bounds
  Form f;
  f.combo->setCurrentIndex(2);
  f.colour->SetColor(0x123456);
  LoadFormState(&f, ini, false);
  EXPECT_EQ(f.combo->currentIndex(), 0);
  EXPECT_EQ(f.list->currentRow(), 2);
  EXPECT_TRUE(f.radioB->isChecked());
  EXPECT_EQ(f.colour->Color(), 0);
  EXPECT_EQ(f.whole->ValeurI(), 5);  // 0 is below the entry's minimum: it keeps its value
}

// The component search window with a placement no screen can show: it comes back on the
// screen, no larger than the screen (or than its own minimum), and writes back what it shows.
TEST(DialogState, SearchWindowWithAPlacementNoScreenShows) {
  struct Case {
    const char* name;
    const char *left, *top, *width, *height;
  } cases[] = {
      {"huge", "10", "20", "99999999999", "99999999"},
      {"off-screen", "5000", "-3000", "700", "500"},
      {"negative", "-5000", "-3000", "-700", "-500"},
      {"text", "abc", "def", "ghi", "jkl"},
  };
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string ini;
    RunningProgram s([&](ProgramTree&) {
      ini = SuiteIniName(4);
      const platform::ProfileFile file(ini);
      for (const auto& [key, value] :
           {std::pair{"left", c.left}, {"top", c.top}, {"width", c.width}, {"height", c.height}, {"state", "0"}})
        ASSERT_TRUE(file.WriteString("Dlg135", key, value));
    });
    TDlg135& w = *s.search;
    const QSize least = w.minimumSize().expandedTo(w.minimumSizeHint());
    EXPECT_LE(w.width(), std::max(area.width(), least.width()));
    EXPECT_LE(w.height(), std::max(area.height(), least.height()));
    // The title bar lies on the screen.
    EXPECT_TRUE(area.contains(w.frameGeometry().topLeft())) << w.x() << "," << w.y();
    s.search.reset();  // saves its state
    const platform::ProfileFile file(ini);
    EXPECT_LE(file.ReadInteger("Dlg135", "width", -1), std::max(area.width(), least.width()));
    EXPECT_GE(file.ReadInteger("Dlg135", "left", -1), area.left());
    EXPECT_GE(file.ReadInteger("Dlg135", "top", -1), area.top());
  }
}
