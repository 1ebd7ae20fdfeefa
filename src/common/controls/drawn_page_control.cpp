#include "common/controls/drawn_page_control.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionTab>

#include "platform/qtext.h"

std::string StripAccelerator(const std::string& caption, int& position) {
  std::string out;
  out.reserve(caption.size());
  position = 0;
  for (char c : caption) {
    if (c == '&') {
      position = static_cast<int>(out.size()) + 1;
      continue;
    }
    out += c;
  }
  if (position > static_cast<int>(out.size())) position = 0;
  return out;
}

TDrawnTabBar::TDrawnTabBar(QWidget* parent) : QTabBar(parent) {}

QFont TDrawnTabBar::TabFont(int index) const {
  QFont f = font();
  f.setBold(index == currentIndex());
  f.setItalic(false);
  f.setUnderline(false);
  f.setStrikeOut(false);
  return f;
}

QColor TDrawnTabBar::TabTextColor(int index) const {
  return index == currentIndex() ? QColor(255, 0, 0) : QColor(0, 0, 0);
}

void TDrawnTabBar::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (int i = 0; i < count(); ++i) {
    // A hidden tab has no place (its rectangle is empty, its caption would be centred on
    // the bar's corner), and a tab scrolled out of the bar or outside the region to paint
    // has nothing to show.
    if (!isTabVisible(i)) continue;
    const QRect r = tabRect(i);
    if (r.isEmpty() || !r.intersects(rect()) || !r.intersects(event->rect())) continue;
    // The tab's frame as the style draws it, then its caption drawn here.
    QStyleOptionTab option;
    initStyleOption(&option, i);
    option.text.clear();
    style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, this);
    painter.fillRect(r.adjusted(2, 2, -2, -2), palette().brush(QPalette::Window));
    int accel = 0;
    const QString text = platform::ToQ(StripAccelerator(platform::FromQ(tabText(i)), accel));
    QFont f = TabFont(i);
    painter.setFont(f);
    painter.setPen(TabTextColor(i));
    const QFontMetrics fm(f);
    const int x = r.left() + (r.width() - fm.horizontalAdvance(text) + 1) / 2;
    const int y = r.top() + (r.height() - fm.height() + 1) / 2 - 1;
    painter.drawText(x, y + fm.ascent(), text);
    if (accel > 0) {
      f.setUnderline(true);
      painter.setFont(f);
      const QFontMetrics fu(f);
      painter.drawText(x + fm.horizontalAdvance(text.left(accel - 1)), y + fu.ascent(),
                       text.mid(accel - 1, 1));
    }
  }
}

TDrawnPageControl::TDrawnPageControl(QWidget* parent)
    : QTabWidget(parent), bar_(new TDrawnTabBar(this)) {
  setTabBar(bar_);
  connect(bar_, &QTabBar::currentChanged, bar_, qOverload<>(&QWidget::update));
}
