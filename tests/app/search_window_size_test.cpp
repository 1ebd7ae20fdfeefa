// The component search window's size: at the first start it opens with the client area that
// its form gives it, in which every page shows its controls whole and apart; a size the user
// gave it comes back at the next start.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "app/component_search_window.h"
#include "app/main_window.h"
#include "app_support.h"
#include "common/controls/drawn_page_control.h"
#include "common/files_and_programs.h"
#include "modal_answer.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "shown_controls.h"

using platform::FromQ;

namespace {

constexpr QSize kFirstSize(784, 564);

QListWidgetItem* Item(QListWidget* list, const char* text) {
  const auto items = list->findItems(QString::fromLatin1(text), Qt::MatchExactly);
  EXPECT_EQ(items.size(), 1) << text;
  return items.value(0);
}

void Click(QListWidget* list, const char* text) {
  if (QListWidgetItem* item = Item(list, text))
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Each page the window shows now: its texts whole, its controls apart.
void ExpectEveryPageWhole(TDlg135& d) {
  for (int page = 0; page < d.PageCtl->count(); ++page) {
    if (!d.PageCtl->isTabVisible(page)) continue;
    SCOPED_TRACE("page " + FromQ(d.PageCtl->tabText(page)));
    d.PageCtl->setCurrentIndex(page);
    QTest::qWait(5);
    EXPECT_EQ(CutTexts(&d), std::vector<std::string>{});
    EXPECT_EQ(OverlappingControls(&d), std::vector<std::string>{});
  }
}

}  // namespace

// Opened from the main window at the first start: 784 x 564, centred on the screen. Its pages
// hold their controls whole with all components shown, and with one footprint shown, mirrored
// and surface-mounted, its state labels shown too.
TEST(SearchWindowSize, FirstOpensAtItsFormsSizeWithEveryControlWhole) {
  RunningProgram s;
  ASSERT_FALSE(platform::FileExists(SuiteIniName(4)));
  s.Click("Button14");
  s.Select(4);
  bool shown = false;
  AnswerModal<TDlg135>([&](TDlg135& d) {
    shown = true;
    QTest::qWait(10);
    EXPECT_EQ(d.size(), kFirstSize);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(d.pos(), QPoint((screen.width() - kFirstSize.width()) / 2, (screen.height() - kFirstSize.height()) / 2));
    {
      SCOPED_TRACE("all components");
      Click(d.LBDir, "CI");
      ASSERT_TRUE(d.RB2->isChecked());
      d.CBNom->click();  // enables the label options beneath it
      ExpectEveryPageWhole(d);
    }
    {
      SCOPED_TRACE("one footprint, mirrored");
      d.PageCtl->setCurrentWidget(d.TabSheet1);
      Click(d.FLB, "SO8");
      ASSERT_TRUE(d.RB1->isChecked());
      d.CBMirroir->click();
      ASSERT_TRUE(d.Lab_EM->isVisibleTo(&d));
      ASSERT_TRUE(d.Lab_CMS->isVisibleTo(&d));
      ASSERT_TRUE(d.PageCtl->isTabVisible(d.PageCtl->indexOf(d.TabSheet3)));
      ExpectEveryPageWhole(d);
    }
    EXPECT_EQ(d.size(), kFirstSize);
    d.reject();
  });
  s.Click("BtnV3");
  EXPECT_TRUE(shown);

  // The user's size is kept as the program ends, and the window opens with it again.
  s.search->resize(kFirstSize + QSize(10, 20));
  s.search.reset();
  TDlg135 again;
  EXPECT_EQ(again.size(), kFirstSize + QSize(10, 20));
}
