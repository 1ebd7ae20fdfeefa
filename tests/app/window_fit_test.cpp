#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/main_window.h"
#include "common/controls/number_entry.h"
#include "app_support.h"
#include "platform/qtext.h"

// A 1366x768 screen less a panel and a title bar: the whole form shows, no caption is cut.
TEST(WindowFit, EverythingShowsAt1280x700AndSmallerScrolls) {
  RunningProgram win;
  win.w().resize(1280, 700);
  QTest::qWait(20);
  auto* scroll = win.Find<QScrollArea>("ScrollForm");
  ASSERT_NE(scroll, nullptr);
  EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << scroll->widget()->minimumSizeHint().height();
  EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
  for (QAbstractButton* b : win.w().findChildren<QAbstractButton*>()) {
    // The numeric entry's small step buttons have their size by design.
    if (!b->isVisibleTo(&win.w()) || b->text().isEmpty() || qobject_cast<TSaisieNombre*>(b->parentWidget())) continue;
    EXPECT_GE(b->width(), b->sizeHint().width()) << platform::FromQ(b->text());
    EXPECT_GE(b->height(), b->minimumSizeHint().height()) << platform::FromQ(b->text());
  }
  for (QLabel* l : win.w().findChildren<QLabel*>()) {
    if (!l->isVisibleTo(&win.w()) || l->text().isEmpty() || l->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
      continue;
    EXPECT_GE(l->width(), l->minimumSizeHint().width()) << platform::FromQ(l->text());
  }
  // Smaller: the form keeps its size and scrolls.
  win.w().resize(900, 500);
  QTest::qWait(20);
  EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
  EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
  EXPECT_GE(win.w().BtnPov3->width(), win.w().BtnPov3->sizeHint().width());
}

// Help and the about box work: their buttons are offered.
TEST(WindowFit, HelpAndAboutAreOffered) {
  RunningProgram win;
  EXPECT_TRUE(win.w().Button7->isEnabled());
  EXPECT_TRUE(win.w().BitBtn2->isEnabled());
}
