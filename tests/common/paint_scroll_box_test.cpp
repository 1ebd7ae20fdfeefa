// TScrollBoxPaint: painting through its event and canvas, presses on its scroll bars.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include "common/controls/paint_scroll_box.h"

namespace {
// Runs pending events first, so a scheduled repaint has happened before the viewport is grabbed; x
// and y are in viewport pixels.
QColor ViewportPixel(TScrollBoxPaint& box, int x, int y) {
  QApplication::processEvents();
  const QImage shot = box.viewport()->grab().toImage();
  return shot.pixelColor(x, y);
}

// Sends a press and then a release straight to the widget, each with local and global positions.
// The press names the button as both the cause and the held button; the release reports no button
// held.
void Press(QWidget* target, QPoint at, Qt::MouseButton button) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), target->mapToGlobal(QPointF(at)), button, button,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), target->mapToGlobal(QPointF(at)), button,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}
}  // namespace

TEST(ScrollBoxPaint, PaintsThroughItsEventAndCanvas) {
  TScrollBoxPaint box;
  box.resize(200, 150);
  box.show();
  // The colour an unpainted viewport shows; the first check has no OnPaint handler, so this is all
  // it should draw.
  const QColor background = box.viewport()->palette().color(box.viewport()->backgroundRole());
  EXPECT_EQ(ViewportPixel(box, 10, 10), background) << "no handler: the default background";

  int paints = 0;
  // During painting GetCanvas gives the painter for the viewport; the red square covers 0..49, so
  // (10,10) turns red while (100,100) keeps the background.
  box.OnPaint = [&](TScrollBoxPaint* sender) {
    ++paints;
    QPainter* canvas = sender->GetCanvas();
    canvas->fillRect(0, 0, 50, 50, Qt::red);
  };
  // Only schedules the repaint; ViewportPixel's event processing makes it run.
  box.viewport()->update();
  EXPECT_EQ(ViewportPixel(box, 10, 10), QColor(Qt::red));
  EXPECT_EQ(ViewportPixel(box, 100, 100), background);
  EXPECT_GT(paints, 0);

  // Drawing outside painting shows at once (until the next paint).
  box.GetCanvas()->fillRect(90, 90, 20, 20, Qt::blue);
  // No events are processed here, so the pixel shows the blue drawn just now, inside the 20 by 20
  // square from (90,90).
  EXPECT_EQ(box.viewport()->grab().toImage().pixelColor(100, 100), QColor(Qt::blue));
}

TEST(ScrollBoxPaint, ReportsPressesOnItsScrollBarsAndBorder) {
  TScrollBoxPaint box;
  box.resize(200, 150);
  // With the bar always shown, range 0..1000 and page step 100, a press near the bar's lower end
  // should page down, so its value rises above 0.
  box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box.verticalScrollBar()->setRange(0, 1000);
  box.verticalScrollBar()->setPageStep(100);
  box.show();
  // Lets the box lay out, so the bar's size is settled before press positions are taken from it.
  QApplication::processEvents();
  int left = 0, right = 0;
  box.OnNCLButtonDown = [&](TScrollBoxPaint*) { ++left; };
  box.OnNCRButtonDown = [&](TScrollBoxPaint*) { ++right; };
  QScrollBar* bar = box.verticalScrollBar();
  Press(bar, QPoint(bar->width() / 2, bar->height() - 30), Qt::LeftButton);
  EXPECT_EQ(left, 1);
  EXPECT_GT(bar->value(), 0) << "the scroll bar still scrolls";
  // (0,0) of the box itself lies outside the viewport, so it counts as a press on the border.
  Press(&box, QPoint(0, 0), Qt::RightButton);
  EXPECT_EQ(right, 1);
  Press(box.viewport(), QPoint(20, 20), Qt::LeftButton);
  EXPECT_EQ(left, 1) << "the client area is not the non-client area";
}
