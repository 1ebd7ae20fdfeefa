#include "platform/gui/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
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

QRect PlaceFrameOnScreen(long long frameLeft, long long frameTop, long long width, long long height,
                         const QMargins& frame, const std::vector<QRect>& areas) {
  const QRect outer = SafeRect(frameLeft, frameTop, std::max(0LL, width) + frame.left() + frame.right(),
                               std::max(0LL, height) + frame.top() + frame.bottom());
  const QRect fitted = KeepOnScreen(outer, areas);
  // A frame larger than the screen leaves no own area, never a negative one.
  return QRect(fitted.topLeft() + QPoint(frame.left(), frame.top()),
               fitted.size().shrunkBy(frame).expandedTo(QSize(0, 0)));
}

namespace {

FrameMarginsReader& Reader() {
  static FrameMarginsReader reader;
  return reader;
}

bool ShownInNormalState(const QWidget* window) {
  return window->isWindow() && window->isVisible() &&
         !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// Places a window again once the window manager has framed it: a window placed before it
// was first shown could not know its frame. The frame comes after the window is shown, with
// no event of its own: it is looked for at the window's events and a few times a second,
// for a few seconds after the show. It ends at the first frame seen, when the window is
// hidden, or when that time is over (no window manager, no frame); and it does nothing when
// the window was moved or resized after it was placed: the newer placement holds.
class FramePlacer : public QObject {
 public:
  FramePlacer(QWidget* window, long long left, long long top, long long width, long long height)
      : QObject(window), window_(window), left_(left), top_(top), width_(width), height_(height),
        placedAt_(window->pos()), placedSize_(window->size()) {
    setObjectName(QStringLiteral("FramePlacer"));
    window->installEventFilter(this);
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] {
      if (!LookForFrame() && ++polls_ * kPollMs >= kWaitMs) Finish();
    });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || placing_ || finished_) return false;
    switch (event->type()) {
      case QEvent::Hide:
        Finish();
        break;
      case QEvent::Show:
        if (PlacedSinceThen()) {
          Finish();
        } else if (!LookForFrame()) {
          // Not framed yet: placed as it is expected to be framed, before it appears.
          Place(ExpectedFrameMargins(window_));
          polls_ = 0;
          poll_.start();
        }
        break;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowActivate:
        LookForFrame();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static constexpr int kPollMs = 40, kWaitMs = 3000;

  // The window no longer stands where it was placed: only its minimum size, which its
  // layout sets as it is shown, may have grown it.
  bool PlacedSinceThen() const {
    return window_->pos() != placedAt_ ||
           window_->size() != placedSize_.expandedTo(window_->minimumSize()).boundedTo(window_->maximumSize());
  }

  // Places the window for its frame once it has one; true then.
  bool LookForFrame() {
    if (!ShownInNormalState(window_)) return false;
    const QMargins frame = FrameMargins(window_);
    if (frame.isNull()) return false;
    Finish();
    Place(frame);
    return true;
  }
  void Place(const QMargins& frame) {
    placing_ = true;
    const QRect own = PlaceFrameOnScreen(left_, top_, width_, height_, frame, AvailableScreenAreas());
    if (own != window_->geometry()) {
      window_->move(own.topLeft() - QPoint(frame.left(), frame.top()));
      window_->resize(own.size());
    }
    placing_ = false;
  }
  void Finish() {
    finished_ = true;
    poll_.stop();
    window_->removeEventFilter(this);
    deleteLater();
  }

  QWidget* window_;
  long long left_, top_, width_, height_;
  QPoint placedAt_;
  QSize placedSize_;
  QTimer poll_;
  int polls_ = 0;
  bool placing_ = false, finished_ = false;
};

}  // namespace

QMargins FrameMargins(const QWidget* window) {
  // Only a shown window in its normal state has its frame: the geometry of a hidden or
  // maximised one tells nothing of it.
  if (!ShownInNormalState(window)) return {};
  if (Reader()) return Reader()(window);
  const QRect frame = window->frameGeometry(), own = window->geometry();
  return QMargins(std::max(0, own.left() - frame.left()), std::max(0, own.top() - frame.top()),
                  std::max(0, frame.right() - own.right()), std::max(0, frame.bottom() - own.bottom()));
}

QMargins ExpectedFrameMargins(const QWidget* window) {
  const QMargins own = FrameMargins(window);
  if (!own.isNull()) return own;
  QMargins other;
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w == window) continue;
    const QMargins m = FrameMargins(w);
    if (m.isNull()) continue;
    if (w->windowType() == window->windowType()) return m;
    if (other.isNull()) other = m;
  }
  return other;
}

void SetFrameMarginsReader(FrameMarginsReader reader) { Reader() = std::move(reader); }

void PlaceOnScreen(QWidget* window, long long frameLeft, long long frameTop, long long width, long long height) {
  const QMargins frame = ExpectedFrameMargins(window);
  const QRect own = PlaceFrameOnScreen(frameLeft, frameTop, width, height, frame, AvailableScreenAreas());
  window->move(own.topLeft() - QPoint(frame.left(), frame.top()));
  window->resize(own.size());
  // One placer a window: the last placement is the one to keep.
  delete window->findChild<QObject*>(QStringLiteral("FramePlacer"), Qt::FindDirectChildrenOnly);
  if (FrameMargins(window).isNull()) new FramePlacer(window, frameLeft, frameTop, width, height);
}

void SetGeometryOnScreen(QWidget* window, long long left, long long top, long long width, long long height) {
  const QMargins m = FrameMargins(window);
  const QRect outer = SafeRect(left - m.left(), top - m.top(), std::max(0LL, width) + m.left() + m.right(),
                               std::max(0LL, height) + m.top() + m.bottom());
  const QRect fitted = KeepOnScreen(outer, AvailableScreenAreas());
  window->setGeometry(fitted.marginsRemoved(m));
}

}  // namespace platform
