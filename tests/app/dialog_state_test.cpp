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
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>

#include "app/component_search_window.h"
#include "app/dialog_state.h"
#include "app_support.h"
#include "common/files_and_programs.h"
#include "failing_file_calls.h"
#include "common/controls/check_list_box.h"
#include "common/controls/color_panel.h"
#include "common/controls/number_entry.h"
#include "platform/gui/window_placement.h"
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
  TCheckListBox* ticks;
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
    ticks = add(new TCheckListBox, "CLB");
    for (int i = 0; i < tickCount; ++i) ticks->addItem(QString::number(i));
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

int Replaces(const FailingFileCalls& calls) {
  return static_cast<int>(std::count(calls.log().begin(), calls.log().end(), "rename"));
}

// The keys of a section that name a list's items: the list's name followed by digits only.
std::vector<std::string> ItemKeys(const std::string& ini, const std::string& section, const std::string& list) {
  std::vector<std::string> found;
  for (const std::string& key : platform::ProfileFile(ini).ReadSectionKeys(section))
    if (key.size() > list.size() && platform::SameNameNoCase(key.substr(0, list.size()), list) &&
        key.find_first_not_of("0123456789", list.size()) == std::string::npos)
      found.push_back(key);
  return found;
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

// Qt makes every list item checkable: only a check-list box writes its items' ticks, a plain
// list box its selected index alone; and the whole state is one write of the file.
TEST(DialogState, OnlyACheckListBoxKeepsItsItems) {
  testing_support::TempFolder temp;
  const std::string ini = temp / "Pakvue_dlg.ini";
  Form f;
  ASSERT_TRUE(f.list->item(0)->flags() & Qt::ItemIsUserCheckable) << "Qt's default item flags";
  f.list->setCurrentRow(2);
  f.ticks->SetChecked(1, true);
  {
    FailingFileCalls calls(0, 0);
    ASSERT_TRUE(SaveFormState(&f, ini, true));
    EXPECT_EQ(Replaces(calls), 1);
  }
  struct Case {
    const char* list;
    const char* index;
    std::vector<std::string> items;
  };
  const Case cases[] = {{"LB1", "2", {}}, {"CLB", "-1", {"CLB0", "CLB1", "CLB2"}}};
  for (const Case& c : cases) {
    EXPECT_EQ(Read(ini, c.list), c.index) << c.list;
    EXPECT_EQ(ItemKeys(ini, "Dlg1", c.list), c.items) << c.list;
  }
  EXPECT_EQ(Read(ini, "CLB1"), "1");
  // A list's check boxes come from what it is: every item of a check-list box has one.
  for (int i = 0; i < f.ticks->count(); ++i)
    EXPECT_TRUE(f.ticks->item(i)->data(Qt::CheckStateRole).isValid()) << i;
  EXPECT_FALSE(f.list->item(0)->data(Qt::CheckStateRole).isValid());
}

// Files written by earlier versions hold item keys for plain list boxes: they load without
// harm (nothing reads them, no list grows check boxes) and the next save drops them, but a
// key that names a control of the form.
TEST(DialogState, ItemKeysOfAPlainListFromEarlierVersionsLoadAndGo) {
  testing_support::TempFolder temp;
  const std::string ini = temp / "Pakvue_dlg.ini";
  std::string text = "[Dlg1]\r\nCB1=1\r\nLB1=1\r\n";
  for (int i = 0; i < 3000; ++i) text += "LB1" + std::to_string(i) + "=1\r\n";
  text += "lb1007=0\r\nLB1x=5\r\n[Other]\r\nLB10=1\r\n";
  testing_support::WriteFile(ini, text);
  Form f;
  auto* alike = new QCheckBox(&f);  // a control named like an item key ("LB17=1" above)
  alike->setObjectName("LB17");
  LoadFormState(&f, ini, false);
  EXPECT_TRUE(f.check->isChecked());
  EXPECT_TRUE(alike->isChecked());
  EXPECT_EQ(f.list->currentRow(), 1);
  for (int i = 0; i < f.list->count(); ++i)
    EXPECT_FALSE(f.list->item(i)->data(Qt::CheckStateRole).isValid()) << i;
  ASSERT_TRUE(SaveFormState(&f, ini, false));
  EXPECT_EQ(ItemKeys(ini, "Dlg1", "LB1"), std::vector<std::string>{"LB17"});
  EXPECT_EQ(Read(ini, "LB17"), "1");
  EXPECT_EQ(Read(ini, "LB1x"), "5") << "not an item key";
  EXPECT_EQ(Read(ini, "LB1"), "1");
  EXPECT_EQ(platform::ProfileFile(ini).ReadString("Other", "LB10", ""), "1") << "another form's section";
}

// A save that cannot complete says so and leaves the file as it was: a file that cannot be
// read (the process's memory file fails its first read, for root too) is not even written.
TEST(DialogState, ASaveThatCannotCompleteSaysSo) {
  testing_support::TempFolder temp;
  struct Case {
    std::string file;
    bool tried;  // a write of the file is tried
  } cases[] = {{"/proc/self/mem", false}, {temp / "missing/Pakvue_dlg.ini", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Form f;
    FailingFileCalls calls(0, 0);
    EXPECT_FALSE(SaveFormState(&f, c.file, true));
    EXPECT_EQ(calls.calls() > 0, c.tried);
  }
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

// The search window's three lists are plain list boxes: closing it with its hits writes their
// indexes, not one key per hit, in one write of the file; a file of an earlier version that
// holds thousands of such keys still restores the window, and loses them.
TEST(DialogState, TheSearchWindowKeepsTheIndexesOfItsLists) {
  std::string ini;
  RunningProgram s([&](ProgramTree&) {
    ini = SuiteIniName(4);
    std::string text = "[Dlg135]\r\nSN1=9\r\nCBNom=1\r\nLBC=4\r\n";
    for (int i = 0; i < 3000; ++i) text += "LBC" + std::to_string(i) + "=1\r\n";
    for (int i = 0; i < 40; ++i) text += "FLB" + std::to_string(i) + "=1\r\nLBDir" + std::to_string(i) + "=0\r\n";
    testing_support::WriteFile(ini, text);
  });
  TDlg135& w = *s.search;
  EXPECT_EQ(w.SN1->ValeurI(), 9);
  EXPECT_TRUE(w.CBNom->isChecked());
  w.show();
  w.EditC->setText(QStringLiteral("D"));
  w.BitBtnC1Click();
  ASSERT_GE(w.LBC->count(), 3);
  w.LBC->setCurrentRow(2);
  w.LBDir->setCurrentRow(1);
  w.LBDirClick();  // a subfolder's files
  ASSERT_GT(w.FLB->count(), 0);
  ASSERT_GT(w.LBDir->count(), 0);
  {
    FailingFileCalls calls(0, 0);
    s.search.reset();  // saves its state
    EXPECT_EQ(Replaces(calls), 1) << "one write of the file";
  }
  const platform::ProfileFile file(ini);
  EXPECT_EQ(file.ReadString("Dlg135", "LBC", ""), "2");
  EXPECT_TRUE(file.KeyExists("Dlg135", "FLB"));
  EXPECT_TRUE(file.KeyExists("Dlg135", "LBDir"));
  for (const char* list : {"LBC", "FLB", "LBDir"}) EXPECT_EQ(ItemKeys(ini, "Dlg135", list), std::vector<std::string>{}) << list;
  EXPECT_EQ(file.ReadString("Dlg135", "SN1", ""), "9");
  EXPECT_LT(file.ReadSectionKeys("Dlg135").size(), 80u);
}

namespace {

// A window manager's frame around every shown window (offscreen windows have none). One
// window may get a frame of its own, and only some time after it is shown.
struct FakeWindowManager {
  QMargins frame;
  const QWidget* late = nullptr;  // framed with `lateFrame`, once `lateFramed`
  QMargins lateFrame;
  bool lateFramed = false;
  explicit FakeWindowManager(const QMargins& m) : frame(m) {
    platform::SetFrameMarginsReader([this](const QWidget* w) {
      if (w != late) return frame;
      return lateFramed ? lateFrame : QMargins();
    });
  }
  ~FakeWindowManager() { platform::SetFrameMarginsReader({}); }
};

}  // namespace

// The search window restored under a window manager: its whole frame, title bar and bottom
// border included, lies on the screen, whether the frame is there when the window is shown
// or comes later (it is placed first with the main window's); where it fits, the frame's
// corner is the one stored.
TEST(DialogState, TheSearchWindowsFrameStaysOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QMargins thin(1, 20, 1, 5), thick(4, 35, 4, 4);
  struct Case {
    const char* name;
    const char *left, *top, *width, *height;
    QMargins frame;
    bool late;  // the window's own frame comes some time after the show
    bool fits;  // the stored frame lies on the screen as it is
  } cases[] = {
      {"within the screen", "20", "30", "700", "450", thin, false, true},
      {"within the screen, late frame", "20", "30", "700", "450", thick, true, true},
      {"at the bottom edge", "10", "100", "700", "500", thick, false, false},
      {"at the bottom edge, late frame", "10", "100", "700", "500", thin, true, false},
      {"as large as the screen, late frame", "0", "0", "99999", "99999", thick, true, false},
      {"far below", "50", "90000", "700", "450", thin, false, false},
  };
  FakeWindowManager wm(thin);  // the main window's frame
  RunningProgram s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::ProfileFile file(SuiteIniName(4));
    for (const auto& [key, value] :
         {std::pair{"left", c.left}, {"top", c.top}, {"width", c.width}, {"height", c.height}, {"state", "0"}})
      ASSERT_TRUE(file.WriteString("Dlg135", key, value));
    TDlg135 w;
    wm.late = &w;
    wm.lateFrame = c.frame;
    wm.lateFramed = !c.late;
    w.show();
    // Qt moves a window by its frame's corner: the frame spans from pos(). Not framed yet, it
    // is placed as the main window is framed.
    const QMargins atShow = c.late ? thin : c.frame;
    EXPECT_TRUE(area.contains(QRect(w.pos(), w.size().grownBy(atShow)))) << "at the show";
    if (c.late) {
      QTest::qWait(100);
      wm.lateFramed = true;
      QTest::qWait(200);
    }
    const QRect frame(w.pos(), w.size().grownBy(c.frame));
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height();
    if (c.fits) {
      EXPECT_EQ(w.pos(), QPoint(std::atoi(c.left), std::atoi(c.top)));
    }
  }
}
