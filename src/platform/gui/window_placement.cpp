#include "platform/gui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace platform {

namespace {

long long Area(const QRect& r) { return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

// Squared distance from a point to a rectangle (0 inside it), in 64 bits: stored
// coordinates may lie far outside any screen.
long long DistanceSquared(const QRect& r, long long x, long long y) {
  const long long dx = x < r.left() ? r.left() - x : x > r.right() ? x - r.right() : 0;
  const long long dy = y < r.top() ? r.top() - y : y > r.bottom() ? y - r.bottom() : 0;
  return dx * dx + dy * dy;
}

const QRect& ChooseArea(const QRect& window, const std::vector<QRect>& areas) {
  // The middle of the title bar: a few pixels below the window's top edge.
  const long long titleX = static_cast<long long>(window.left()) + window.width() / 2;
  const long long titleY = static_cast<long long>(window.top()) + 8;
  for (const QRect& a : areas)
    if (DistanceSquared(a, titleX, titleY) == 0) return a;
  const QRect* best = nullptr;
  long long bestOverlap = 0;
  for (const QRect& a : areas) {
    const long long overlap = Area(a.intersected(window));
    if (overlap > bestOverlap) best = &a, bestOverlap = overlap;
  }
  if (best) return *best;
  // Else the nearest to the title bar, a screen above or below it first: a window lost
  // below or above its screen comes back to that screen.
  best = &areas.front();
  long long bestDistance = std::numeric_limits<long long>::max();
  for (int pass = 0; pass < 2 && bestDistance == std::numeric_limits<long long>::max(); ++pass)
    for (const QRect& a : areas) {
      const bool sameColumn = titleX >= a.left() && titleX <= a.right();
      if (pass == 0 && !sameColumn) continue;
      const long long d = DistanceSquared(a, titleX, titleY);
      if (d < bestDistance) best = &a, bestDistance = d;
    }
  return *best;
}

int Clamp(long long v, int low, int high) { return static_cast<int>(std::clamp<long long>(v, low, high)); }

// A rectangle from values of any size: far beyond every screen, but with no int overflow.
QRect SafeRect(long long left, long long top, long long width, long long height) {
  constexpr int kFar = 1 << 24;
  return QRect(Clamp(left, -kFar, kFar), Clamp(top, -kFar, kFar), Clamp(width, 0, kFar), Clamp(height, 0, kFar));
}

}  // namespace

QRect KeepOnScreen(const QRect& window, const std::vector<QRect>& areas) {
  if (areas.empty()) return window;
  const QRect& area = ChooseArea(window, areas);
  const int width = std::clamp(window.width(), 0, area.width());
  const int height = std::clamp(window.height(), 0, area.height());
  const int left = Clamp(window.left(), area.left(), area.left() + area.width() - width);
  const int top = Clamp(window.top(), area.top(), area.top() + area.height() - height);
  return QRect(left, top, width, height);
}

std::vector<QRect> AvailableScreenAreas() {
  std::vector<QRect> areas;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary) areas.push_back(primary->availableGeometry());
  for (const QScreen* s : QGuiApplication::screens())
    if (s != primary && !s->availableGeometry().isEmpty()) areas.push_back(s->availableGeometry());
  return areas;
}

QMargins FrameMargins(const QWidget* window) {
  // Only a shown window in its normal state has its frame: the geometry of a hidden or
  // maximised one tells nothing of it.
  if (!window->isWindow() || !window->isVisible() ||
      (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
    return {};
  const QRect frame = window->frameGeometry(), own = window->geometry();
  return QMargins(std::max(0, own.left() - frame.left()), std::max(0, own.top() - frame.top()),
                  std::max(0, frame.right() - own.right()), std::max(0, frame.bottom() - own.bottom()));
}

void PlaceOnScreen(QWidget* window, long long frameLeft, long long frameTop, long long width, long long height) {
  const QMargins m = FrameMargins(window);
  const QRect outer = SafeRect(frameLeft, frameTop, std::max(0LL, width) + m.left() + m.right(),
                               std::max(0LL, height) + m.top() + m.bottom());
  const QRect fitted = KeepOnScreen(outer, AvailableScreenAreas());
  window->move(fitted.topLeft());
  window->resize(fitted.size().shrunkBy(m));
}

void SetGeometryOnScreen(QWidget* window, long long left, long long top, long long width, long long height) {
  const QMargins m = FrameMargins(window);
  const QRect outer = SafeRect(left - m.left(), top - m.top(), std::max(0LL, width) + m.left() + m.right(),
                               std::max(0LL, height) + m.top() + m.bottom());
  const QRect fitted = KeepOnScreen(outer, AvailableScreenAreas());
  window->setGeometry(fitted.marginsRemoved(m));
}

}  // namespace platform
