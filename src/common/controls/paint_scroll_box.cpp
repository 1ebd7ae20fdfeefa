#include "common/controls/paint_scroll_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>

TScrollBoxPaint::TScrollBoxPaint(QWidget* parent) : QScrollArea(parent) {
  setObjectName("SBP");
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  horizontalScrollBar()->installEventFilter(this);
  verticalScrollBar()->installEventFilter(this);
}

TScrollBoxPaint::~TScrollBoxPaint() { EndCanvas(); }

void TScrollBoxPaint::EnsureBuffer() {
  const QSize size = viewport()->size().expandedTo(QSize(1, 1));
  if (buffer_.size() != size) {
    EndCanvas();
    buffer_ = QImage(size, QImage::Format_RGB32);
    buffer_.fill(viewport()->palette().color(viewport()->backgroundRole()));
  }
}

void TScrollBoxPaint::EndCanvas() {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

QPainter* TScrollBoxPaint::GetCanvas() {
  EnsureBuffer();
  if (!painter_) painter_ = std::make_unique<QPainter>(&buffer_);
  if (!painting_) {
    drawnOutside_ = true;
    viewport()->update();
  }
  return painter_.get();
}

bool TScrollBoxPaint::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::Paint) return QScrollArea::viewportEvent(event);
  EnsureBuffer();
  if (drawnOutside_) {
    // Show what the owner drew outside painting, as it stands.
    EndCanvas();
    drawnOutside_ = false;
  } else {
    EndCanvas();
    // Without a handler the default background shows.
    buffer_.fill(viewport()->palette().color(viewport()->backgroundRole()));
    if (OnPaint) {
      painting_ = true;
      OnPaint(this);
      painting_ = false;
      EndCanvas();
    }
  }
  QPainter p(viewport());
  p.drawImage(0, 0, buffer_);
  return true;
}

void TScrollBoxPaint::NonClientPress(Qt::MouseButton button) {
  if (button == Qt::LeftButton && OnNCLButtonDown) OnNCLButtonDown(this);
  if (button == Qt::RightButton && OnNCRButtonDown) OnNCRButtonDown(this);
}

bool TScrollBoxPaint::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == horizontalScrollBar() || watched == verticalScrollBar()))
    NonClientPress(static_cast<QMouseEvent*>(event)->button());
  return QScrollArea::eventFilter(watched, event);  // the scroll bar still scrolls
}

bool TScrollBoxPaint::event(QEvent* event) {
  // Presses that reach the box itself fall on its border: the client area is the viewport,
  // whose events go to the viewport handlers.
  // (A press the viewport leaves unhandled comes up here too, inside the viewport's place.)
  if (event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (!viewport()->geometry().contains(mouse->position().toPoint())) NonClientPress(mouse->button());
  }
  return QScrollArea::event(event);
}
