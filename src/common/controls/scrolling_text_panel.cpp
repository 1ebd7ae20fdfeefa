/*
 * Scrolls a list of text lines through the panel, vertically or horizontally, one pixel per timer
 * tick, with an optional glyph beside the text inside a bevelled frame. SetActive(true) measures
 * lines and areas through RecalcMemoryImage and RecalcDrawRect, starts the timer and hides the
 * visible children. Each tick advances position_ and PaintText redraws the off-screen image
 * memory_, which paintEvent then draws over the frame and background. At the end the scroll either
 * restarts (Cycled) or deactivates, which fires OnStopPlay and shows the hidden children again.
 * Setters rebuild the image only while active.
 */
#include "common/controls/scrolling_text_panel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

#include "platform/exceptions.h"
#include "platform/qtext.h"

namespace {

bool IsBlank(const std::string& line) {
  // A line of spaces and control bytes only, or an empty one, is blank. Leading blank lines are
  // skipped through firstLine_, and trailing ones are left out of the horizontal centring.
  return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace

TScrollTextPanel::TScrollTextPanel(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(false);
  timer_.SetEnabled(false);
  timer_.SetInterval(30);
  timer_.SetOnTimer([this](TThreadTimer*) { TimerExpired(); });
}

TScrollTextPanel::~TScrollTextPanel() {
  // The timer is stopped first, so that no tick runs during teardown.
  timer_.SetEnabled(false);
  if (!active_) return;
  // Made inactive first, as a stop does, OnStopPlay included. Stopping would show the
  // hidden children again: their parent is going, so they are only forgotten.
  active_ = false;
  position_ = 0;
  memory_ = QImage();
  hidden_.clear();
  if (!OnStopPlay) return;
  try {
    OnStopPlay(this);
  } catch (...) {
    // Nothing may leave a destructor: the error goes to the application's handling, once
    // the destruction is over.
    platform::HandleExceptionOnGuiThread(std::current_exception());
  }
}

QColor TScrollTextPanel::Color() const { return palette().color(QPalette::Window); }

void TScrollTextPanel::SetColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
}

int TScrollTextPanel::BevelSize() const {
  // For example, BorderWidth 1 with both bevels on and BevelWidth 1 gives 3.
  int b = BorderWidth;
  if (BevelOuter != TBevelCut::bvNone) b += BevelWidth;
  if (BevelInner != TBevelCut::bvNone) b += BevelWidth;
  return b;
}

void TScrollTextPanel::SetActive(bool value) {
  if (value == active_) return;
  if (value) {
    active_ = true;
    // RecalcMemoryImage can throw for a line height over 255, and OnStartPlay may throw. The catch
    // restores the inactive state and rethrows, before any child has been hidden.
    try {
      position_ = 0;
      RecalcMemoryImage();
      timer_.SetEnabled(true);
      if (OnStartPlay) OnStartPlay(this);
    } catch (...) {
      active_ = false;
      timer_.SetEnabled(false);
      memory_ = QImage();
      throw;
    }
    for (QObject* child : children()) {
      auto* w = qobject_cast<QWidget*>(child);
      // Only children visible now are remembered, so a child that was already hidden stays hidden
      // after the stop.
      if (w && w->isVisible()) {
        hidden_.push_back(w);
        w->hide();
      }
    }
  } else {
    timer_.SetEnabled(false);
    active_ = false;
    position_ = 0;
    memory_ = QImage();
    // OnStopPlay runs after the state is cleared and before the children reappear.
    if (OnStopPlay) OnStopPlay(this);
    for (QWidget* w : hidden_) {
      w->show();
      w->update();
    }
    hidden_.clear();
  }
  update();
}

void TScrollTextPanel::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  if (active_) update();
}

void TScrollTextPanel::SetGlyph(const QImage& glyph) {
  glyph_ = glyph;
  if (active_) {
    RecalcMemoryImage();
    update();
  }
}

void TScrollTextPanel::SetGlyphLayout(TGlyphLayout value) {
  if (value == glyphLayout_) return;
  glyphLayout_ = value;
  if (active_) {
    RecalcMemoryImage();
    update();
  }
}

void TScrollTextPanel::SetScrollDirection(TScrollDirection value) {
  if (value == direction_) return;
  direction_ = value;
  if (active_) {
    // position_ means something different in each direction, so the scroll restarts.
    position_ = 0;
    RecalcMemoryImage();
    update();
  }
}

void TScrollTextPanel::SetTextStyle(TBevelCut value) {
  if (value == textStyle_) return;
  textStyle_ = value;
  if (active_) {
    RecalcMemoryImage();
    update();
  }
}

void TScrollTextPanel::SetLines(const std::vector<std::string>& lines) {
  lines_ = lines;
  LinesChanged();
}

void TScrollTextPanel::AddLine(const std::string& line) {
  lines_.push_back(line);
  LinesChanged();
}

void TScrollTextPanel::LinesChanged() {
  if (!active_) return;
  position_ = 0;
  RecalcMemoryImage();
  update();
}

void TScrollTextPanel::RecalcDrawRect() {
  textRect_ = paintRect_ = rect();
  const int b = BevelSize();
  paintRect_.adjust(b, b, -b, -b);
  // The text area lies 3 pixels inside the bevels. For a 200x100 panel with b = 2: left 5, right
  // 195, top 5, bottom 95.
  QRect t = rect().adjusted(b + 3, b + 3, -(b + 3), -(b + 3));
  // Windows rectangles: right and bottom are exclusive.
  int left = t.left(), top = t.top(), right = t.left() + t.width(), bottom = t.top() + t.height();
  const int w = glyph_.isNull() ? 0 : glyph_.width(), h = glyph_.isNull() ? 0 : glyph_.height();
  int x = 0, y = 0;
  switch (glyphLayout_) {
    case TGlyphLayout::glGlyphLeft:
    case TGlyphLayout::glGlyphRight:
      y = std::max((top + bottom - h) / 2, top);
      if (glyphLayout_ == TGlyphLayout::glGlyphLeft) {
        x = left;
        if (w > 0) {
          // A glyph of width 16 on the left is drawn at x 8, and the text then starts at 8 + 16 +
          // 2 + 3 = 29.
          x += 3;
          left = x + w + b + 3;
        }
      } else {
        x = right - w;
        if (w > 0) {
          x = std::max(x - 3, left);
          right = x - (b + 3);
        }
      }
      break;
    case TGlyphLayout::glGlyphTop:
    case TGlyphLayout::glGlyphBottom:
      x = std::max((left + right - w) / 2, left);
      if (glyphLayout_ == TGlyphLayout::glGlyphTop) {
        y = top;
        if (h > 0) {
          y += 3;
          top = y + h + b + 6;
        }
      } else {
        y = bottom - h;
        if (h > 0) {
          y = std::max(y - 3, top);
          bottom = y - (b + 6);
        }
      }
      break;
  }
  glyphOrigin_ = QPoint(x, y);
  if (direction_ == TScrollDirection::sdHorizontal) {
    int n = 0;
    for (int i = static_cast<int>(lines_.size()) - 1; i >= 0; --i)
      if (!IsBlank(lines_[static_cast<size_t>(i)])) {
        n = i + 1;
        break;
      }
    // The text block is centred vertically. For example, 90 pixels of height with 3 lines of 16
    // leaves d = 42, so 21 pixels come off each side.
    const int d = (bottom - top) - (n - firstLine_) * lineHeight_;
    if (d > 0) {
      top += d / 2;
      bottom -= d / 2;
    }
  }
  // A collapsed area becomes empty, so RecalcMemoryImage drops memory_ and nothing is drawn.
  if (left >= right || top >= bottom)
    textRect_ = QRect();
  else
    textRect_ = QRect(left, top, right - left, bottom - top);
}

void TScrollTextPanel::RecalcMemoryImage() {
  firstLine_ = static_cast<int>(lines_.size());
  for (size_t i = 0; i < lines_.size(); ++i)
    if (!IsBlank(lines_[i])) {
      firstLine_ = static_cast<int>(i);
      break;
    }
  const QFontMetrics fm(font());
  // Positive leading is added to the font height. A bevelled text style adds one pixel for its
  // offset highlight copy.
  int height = fm.height() + std::max(0, fm.leading());
  if (textStyle_ != TBevelCut::bvNone) ++height;
  if (height > 255)
    throw std::range_error("Hauteur de ligne hors limites: " + std::to_string(height) + " pixels (255 au plus)");
  lineHeight_ = std::max(1, height);
  RecalcDrawRect();
  const int count = static_cast<int>(lines_.size());
  if (direction_ == TScrollDirection::sdVertical) {
    // The text starts just below the bottom edge and ends once its last line has passed the top.
    // For example, 90 pixels of height and 5 lines of 16 give 170 positions.
    maxPosition_ = textRect_.height() + (count - firstLine_) * lineHeight_;
  } else {
    int widest = 0;
    for (int i = firstLine_; i < count; ++i)
      widest = std::max(widest, fm.horizontalAdvance(platform::ToQ(lines_[static_cast<size_t>(i)].substr(0, 255))));
    // The text enters beyond the right edge and leaves past the left, so the travel is the widest
    // line (first 255 bytes) plus the area's width.
    maxPosition_ = widest + textRect_.width();
  }
  // The off-screen bitmap follows the text rectangle; an empty one draws nothing.
  if (textRect_.isEmpty())
    memory_ = QImage();
  else if (memory_.size() != textRect_.size())
    memory_ = QImage(textRect_.size(), QImage::Format_ARGB32_Premultiplied);
}

void TScrollTextPanel::PaintClient(QPainter& painter, const QRect& rect) {
  if (OnPaintClient)
    OnPaintClient(this, painter, rect);
  else
    painter.fillRect(rect, Color());
}

void TScrollTextPanel::TimerExpired() {
  if (position_ < maxPosition_) {
    ++position_;
    if (!memory_.isNull()) PaintText();
  } else if (Cycled) {
    position_ = 0;
    PaintText();
  } else {
    SetActive(false);
  }
}

void TScrollTextPanel::PaintText() {
  if (lines_.empty() || textRect_.isEmpty() || memory_.isNull()) return;
  QPainter p(&memory_);
  // The background is painted in panel coordinates and shifted, so the image repeats the part of
  // the panel it covers; anything outside the image is dropped.
  p.translate(-textRect_.topLeft());
  PaintClient(p, paintRect_);
  p.resetTransform();
  p.setFont(font());
  const int w = textRect_.width(), h = textRect_.height();
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  QRect r(0, 0, w, lineHeight_);
  if (direction_ == TScrollDirection::sdVertical) {
    // At position 0 the first line sits just below the bottom edge, and each tick lifts it by one
    // pixel.
    r.moveTop(h - position_);
  } else if (!rightToLeft) {
    r.setLeft(w - position_);
    r.setWidth(maxPosition_ - w);
  } else {
    // With right-to-left layout the text enters from the left edge instead.
    r.setLeft(position_ - (maxPosition_ - w));
    r.setWidth(maxPosition_ - w);
  }
  r.setHeight(lineHeight_);
  int align = Qt::AlignHCenter;
  if (alignment_ == TAlignment::taLeftJustify) align = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
  if (alignment_ == TAlignment::taRightJustify) align = rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
  const int flags = align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextDontClip;
  const QColor highlight = palette().color(QPalette::Light);
  const QColor ink = palette().color(QPalette::WindowText);
  const int count = static_cast<int>(lines_.size());
  for (int i = firstLine_; i <= count; ++i) {
    // Rows below the area end the loop. Rows still above the top are skipped but keep the line
    // spacing.
    if (r.top() >= h) break;
    if (r.bottom() + 1 > 0) {
      const QString text = i < count ? platform::ToQ(lines_[static_cast<size_t>(i)].substr(0, 255)) : QString();
      // A lowered style puts the highlight copy one pixel down and right under the ink; a raised
      // style puts it up and left.
      if (textStyle_ == TBevelCut::bvLowered) {
        p.setPen(highlight);
        p.drawText(r.translated(1, 1), flags, text);
      } else if (textStyle_ == TBevelCut::bvRaised) {
        p.setPen(highlight);
        p.drawText(r.translated(-1, -1), flags, text);
      }
      p.setPen(ink);
      p.drawText(r, flags, text);
    }
    r.translate(0, lineHeight_);
  }
  p.end();
  // Only the text area is repainted, from the new image.
  update(textRect_);
}

void TScrollTextPanel::DrawFrame(QPainter& painter, QRect& rect, TBevelCut cut) {
  if (cut == TBevelCut::bvNone) return;
  const QColor shadow = palette().color(QPalette::Dark), light = palette().color(QPalette::Light);
  const QColor topLeft = cut == TBevelCut::bvLowered ? shadow : light;
  const QColor bottomRight = cut == TBevelCut::bvLowered ? light : shadow;
  // Each pass draws one ring one pixel wide and shrinks rect in place, so the caller continues
  // inside the bevel. The loop stops early if rect collapses.
  for (int i = 0; i < BevelWidth && rect.width() > 0 && rect.height() > 0; ++i) {
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    rect.adjust(1, 1, -1, -1);
  }
}

void TScrollTextPanel::PaintGlyph(QPainter& painter) {
  if (glyph_.isNull()) return;
  // The origin is recomputed for the panel's current size before drawing.
  RecalcDrawRect();
  // The glyph's transparent colour is its bottom-left pixel (white for a monochrome glyph).
  QImage masked = glyph_.convertToFormat(QImage::Format_ARGB32);
  const QRgb transparent = glyph_.depth() == 1 ? qRgb(255, 255, 255) : masked.pixel(0, masked.height() - 1);
  for (int y = 0; y < masked.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
    for (int x = 0; x < masked.width(); ++x)
      if ((line[x] & 0xFFFFFF) == (transparent & 0xFFFFFF)) line[x] = 0;
  }
  painter.drawImage(glyphOrigin_, masked);
}

void TScrollTextPanel::paintEvent(QPaintEvent*) {
  if (width() <= 0 || height() <= 0) return;
  QPainter p(this);
  QRect r = rect();
  // The drawing order is outer bevel, border fill, inner bevel and clipped background, then the
  // glyph and the text image on top.
  DrawFrame(p, r, BevelOuter);
  if (BorderWidth > 0) {
    p.fillRect(r, Color());
    r.adjust(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
  }
  DrawFrame(p, r, BevelInner);
  if (r.width() > 0 && r.height() > 0) {
    p.save();
    p.setClipRect(r);
    PaintClient(p, r);
    p.restore();
  }
  if (active_) {
    PaintGlyph(p);
    // The last frame, so that a repaint between two ticks does not blank the text.
    if (!memory_.isNull()) p.drawImage(textRect_.topLeft(), memory_);
  }
}

void TScrollTextPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (active_) {
    // The image is rebuilt and redrawn at once, so the text fits the new size before the next
    // tick.
    RecalcMemoryImage();
    PaintText();
  }
}

void TScrollTextPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A font change alters line height and widths. The rebuilt image shows from the next tick.
  if (active_ && (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange))
    RecalcMemoryImage();
}

void TScrollTextPanel::mousePressEvent(QMouseEvent* event) {
  // OnMouseDown runs before the default handling.
  if (OnMouseDown) OnMouseDown(this, event);
  QWidget::mousePressEvent(event);
}
