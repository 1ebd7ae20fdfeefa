/*
 * Draws on a QPainter with GDI conventions and measures text with Qt font metrics. Each direct
 * drawing call first runs Apply, which turns the Pen and Brush fields into the Qt pen, brush and
 * background, so a change to those fields counts from the next shape onward. Between BeginPath and
 * EndPath, shapes are added to path_ instead of being drawn, and SelectClipPath makes that path
 * the clip. A file-level pointer picks the text measurer and always falls back to the Qt one.
 */
#include "footprint/canvas_qt.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <cmath>
#include <numbers>

#include "platform/qtext.h"

// The low byte is red, the next is green and the third is blue; for example, 0x0000FF is pure red.
QColor ToQColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

namespace {

QFont BaseFont(const TFontRec& f) {
  QFont font(platform::ToQ(f.Name));
  font.setBold(f.Style & 1);
  font.setItalic(f.Style & 2);
  font.setUnderline(f.Style & 4);
  font.setStrikeOut(f.Style & 8);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setKerning(false);
  return font;
}

// Pixel size whose ascent + descent is `cell`, from the metrics at a reference size.
int PixelSizeForCell(const QFont& base, int cell) {
  // The ratio is cached per font key, so the 1000-pixel probe runs once per face and style.
  // Example: a probe height of 1150 gives r = 1.15, and a cell of 23 then gives pixel size 20.
  static QHash<QString, double> ratio;  // ascent + descent per pixel of size, by font key
  const QString key = base.key();
  auto it = ratio.find(key);
  if (it == ratio.end()) {
    QFont probe(base);
    probe.setPixelSize(1000);
    QFontMetrics fm(probe);
    // A zero height falls back to a ratio of 1, so the division below never divides by zero.
    double r = fm.height() > 0 ? fm.height() / 1000.0 : 1.0;
    it = ratio.insert(key, r);
  }
  return std::max(1, static_cast<int>(std::lround(cell / it.value())));
}

constexpr int kMaxPixelSize = 4000;  // taller text would not fit any view

}  // namespace

QFont ToQFont(const TFontRec& f) {
  QFont font = BaseFont(f);
  // A positive height is a cell height converted through the ratio, a negative height is used
  // directly as the pixel size, and zero gives 13. Both are capped at kMaxPixelSize, and negating
  // through long long avoids overflow on the most negative int.
  int size = f.Height > 0 ? PixelSizeForCell(font, std::min(f.Height, kMaxPixelSize))
                          : f.Height < 0 ? std::min(-static_cast<long long>(f.Height), (long long)kMaxPixelSize)
                                         : 13;
  font.setPixelSize(std::max(1, size));
  return font;
}

TPoint TQtTextMeasurer::Extent(const TFontRec& font, const std::string& text) {
  QFontMetrics fm(ToQFont(font));
  return {fm.horizontalAdvance(platform::ToQ(text)), fm.height()};
}

namespace {
TQtTextMeasurer defaultMeasurer;
TTextMeasurer* currentMeasurer = &defaultMeasurer;
}  // namespace

TTextMeasurer& TextMeasurer() { return *currentMeasurer; }

TTextMeasurer* SetTextMeasurer(TTextMeasurer* measurer) {
  TTextMeasurer* previous = currentMeasurer;
  currentMeasurer = measurer ? measurer : &defaultMeasurer;
  return previous;
}

TQtCanvas::TQtCanvas(QPainter& painter) : painter_(painter) {
  // Antialiasing is off for both shapes and text, so edges fall on whole pixels as GDI draws them.
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
}

void TQtCanvas::Apply() {
  QPen pen;
  if (Pen.Style == TPenStyle::Clear) {
    pen = QPen(Qt::NoPen);
  } else {
    pen = QPen(ToQColor(Pen.Color));
    // Widths 0 and 1 both become Qt's cosmetic width 0.
    const bool thin = Pen.Width <= 1;
    // 0: one pixel whatever the transformation; wider than any view is as good as the limit.
    pen.setWidth(thin ? 0 : std::min(Pen.Width, 32000));
    pen.setCapStyle(thin ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(thin ? Qt::MiterJoin : Qt::RoundJoin);
    // As GDI: the patterns hold only for one-pixel pens; wider ones draw solid.
    if (thin && Pen.Style != TPenStyle::Solid) {
      switch (Pen.Style) {
        case TPenStyle::Dash: pen.setDashPattern({18, 6}); break;
        case TPenStyle::Dot: pen.setDashPattern({3, 3}); break;
        case TPenStyle::DashDot: pen.setDashPattern({9, 6, 3, 6}); break;
        default: break;
      }
    }
  }
  painter_.setPen(pen);
  Qt::BrushStyle style = Qt::SolidPattern;
  switch (Brush.Style) {
    case TBrushStyle::Solid: style = Qt::SolidPattern; break;
    case TBrushStyle::Clear: style = Qt::NoBrush; break;
    case TBrushStyle::Horizontal: style = Qt::HorPattern; break;
    case TBrushStyle::Vertical: style = Qt::VerPattern; break;
    case TBrushStyle::FDiagonal: style = Qt::FDiagPattern; break;
    case TBrushStyle::BDiagonal: style = Qt::BDiagPattern; break;
    case TBrushStyle::Cross: style = Qt::CrossPattern; break;
    case TBrushStyle::DiagCross: style = Qt::DiagCrossPattern; break;
  }
  painter_.setBrush(QBrush(ToQColor(Brush.Color), style));
  if (Brush.Style == TBrushStyle::Solid) {
    painter_.setBackgroundMode(Qt::OpaqueMode);
    painter_.setBackground(QBrush(ToQColor(Brush.Color)));
  } else {
    painter_.setBackgroundMode(Qt::TransparentMode);
  }
}

void TQtCanvas::MoveTo(int x, int y) {
  pos_ = QPoint(x, y);
  if (inPath_) path_.moveTo(x, y);
}

void TQtCanvas::LineTo(int x, int y) {
  if (inPath_) {
    path_.lineTo(x, y);
  } else {
    Apply();
    painter_.drawLine(pos_, QPoint(x, y));
  }
  pos_ = QPoint(x, y);
}

void TQtCanvas::Polygon(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  QPolygon poly;
  poly.reserve(static_cast<int>(points.size()));
  for (const auto& p : points) poly << QPoint(p.x, p.y);
  if (inPath_) {
    path_.addPolygon(QPolygonF(poly));
    path_.closeSubpath();
    return;
  }
  Apply();
  // Odd-even fill leaves the overlapping parts of a self-crossing polygon unfilled.
  painter_.drawPolygon(poly, Qt::OddEvenFill);
}

namespace {
// GDI shapes cover left..right-1, top..bottom-1.
QRect BoxOf(int l, int t, int r, int b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  // Example: (10,10,20,15) gives corners (10,10) and (19,14), a box 10 wide and 5 high. Reversed
  // edges are swapped first, and an empty box still keeps one pixel.
  return QRect(QPoint(l, t), QPoint(std::max(l, r - 1), std::max(t, b - 1)));
}
}  // namespace

void TQtCanvas::Rectangle(int l, int t, int r, int b) {
  QRect box = BoxOf(l, t, r, b);
  if (inPath_) {
    path_.addRect(QRectF(l, t, r - l, b - t));
    return;
  }
  Apply();
  if (Pen.Style == TPenStyle::Clear)
    painter_.fillRect(box, painter_.brush());
  else
    painter_.drawRect(box.adjusted(0, 0, -1, -1).normalized());
}

void TQtCanvas::RoundRect(int l, int t, int r, int b, int cw, int ch) {
  QRect box = BoxOf(l, t, r, b);
  // The corner sizes are diameters; halving them gives radii, which are capped at half the box.
  const double rx = std::min(std::abs(cw) / 2.0, box.width() / 2.0);
  const double ry = std::min(std::abs(ch) / 2.0, box.height() / 2.0);
  if (inPath_) {
    path_.addRoundedRect(QRectF(l, t, r - l, b - t), rx, ry);
    return;
  }
  Apply();
  painter_.drawRoundedRect(box.adjusted(0, 0, -1, -1).normalized(), rx, ry, Qt::AbsoluteSize);
}

void TQtCanvas::Ellipse(int l, int t, int r, int b) {
  QRect box = BoxOf(l, t, r, b);
  if (inPath_) {
    path_.addEllipse(QRectF(l, t, r - l, b - t));
    return;
  }
  Apply();
  painter_.drawEllipse(box.adjusted(0, 0, -1, -1).normalized());
}

void TQtCanvas::ArcAngles(const QRectF& r, int sx, int sy, int ex, int ey, double& start,
                          double& span) {
  const QPointF c = r.center();
  const double rx = std::max(r.width() / 2.0, 1e-9), ry = std::max(r.height() / 2.0, 1e-9);
  auto angle = [&](int x, int y) {
    // y is negated because screen y grows downward. Dividing by the radii measures the angle on
    // the ellipse scaled to a circle.
    double a = std::atan2(-(y - c.y()) / ry, (x - c.x()) / rx) * 180.0 / std::numbers::pi;
    return a < 0 ? a + 360.0 : a;
  };
  start = angle(sx, sy);
  double end = angle(ex, ey);
  span = end - start;
  // Example: start 90 and end 0 give a span of -90, which becomes 270, a counter-clockwise sweep
  // through 180.
  if (span <= 0) span += 360.0;
  if (sx == ex && sy == ey) span = 360.0;
}

void TQtCanvas::Arc(int l, int t, int r, int b, int sx, int sy, int ex, int ey) {
  QRect box = BoxOf(l, t, r, b).adjusted(0, 0, -1, -1).normalized();
  double start, span;
  ArcAngles(QRectF(box), sx, sy, ex, ey, start, span);
  if (inPath_) {
    // arcMoveTo opens a new subpath at the arc's start, so the arc is not joined to the previous
    // point.
    path_.arcMoveTo(QRectF(box), start);
    path_.arcTo(QRectF(box), start, span);
    return;
  }
  Apply();
  // Qt takes angles in sixteenths of a degree; for example, 90.4 becomes 1446.
  painter_.drawArc(box, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
}

void TQtCanvas::Pie(int l, int t, int r, int b, int sx, int sy, int ex, int ey) {
  QRect box = BoxOf(l, t, r, b).adjusted(0, 0, -1, -1).normalized();
  double start, span;
  ArcAngles(QRectF(box), sx, sy, ex, ey, start, span);
  if (inPath_) {
    // The pie subpath runs from the centre along the arc and closes back to the centre.
    path_.moveTo(QRectF(box).center());
    path_.arcTo(QRectF(box), start, span);
    path_.closeSubpath();
    return;
  }
  Apply();
  painter_.drawPie(box, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
}

void TQtCanvas::SetPixel(int x, int y, int32_t color) {
  if (inPath_) return;
  // save and restore keep the painter's pen around a one-pixel point in the given colour; the Pen
  // field plays no part.
  painter_.save();
  painter_.setPen(QPen(ToQColor(color), 0));
  painter_.drawPoint(x, y);
  painter_.restore();
}

void TQtCanvas::TextOut(int x, int y, const std::string& text) {
  if (inPath_ || text.empty()) return;
  const QFont font = ToQFont(Font);
  const QFontMetrics fm(font);
  const QString s = platform::ToQ(text);
  const int w = fm.horizontalAdvance(s);
  int dx = 0;
  // Only bits 2 and 4 choose the horizontal offset: 2 shifts the text left by its full advance,
  // and 6 shifts it by half of it.
  switch (TextAlign & 6) {
    case kTaRight: dx = -w; break;
    case kTaCenter: dx = -w / 2; break;
    default: break;
  }
  // Qt draws text from the baseline, so top alignment moves it down by the ascent and bottom
  // alignment moves it up by the descent.
  int dy = fm.ascent();  // top
  if ((TextAlign & 24) == kTaBaseline)
    dy = 0;
  else if ((TextAlign & 24) == kTaBottom)
    dy = -fm.descent();
  painter_.save();
  painter_.translate(x, y);
  // Escapement counts counter-clockwise, while Qt rotates clockwise on screen, hence the negative
  // angle about (x, y).
  if (Font.Escapement % 3600 != 0) painter_.rotate(-Font.Escapement / 10.0);
  if (Brush.Style == TBrushStyle::Solid)
    painter_.fillRect(QRect(dx, dy - fm.ascent(), w, fm.height()), ToQColor(Brush.Color));
  painter_.setFont(font);
  painter_.setPen(ToQColor(Font.Color));
  painter_.setBackgroundMode(Qt::TransparentMode);
  painter_.drawText(QPoint(dx, dy), s);
  painter_.restore();
}

void TQtCanvas::Save() { painter_.save(); }
void TQtCanvas::Restore() { painter_.restore(); }

void TQtCanvas::BeginPath() {
  inPath_ = true;
  path_ = QPainterPath();
  path_.setFillRule(Qt::OddEvenFill);
}

void TQtCanvas::EndPath() { inPath_ = false; }

void TQtCanvas::SelectClipPath() {
  painter_.setClipPath(path_, Qt::ReplaceClip);
  // The path is cleared once it is used, so calling this again without a new path sets an empty
  // path as the clip.
  path_ = QPainterPath();
}

TRect TQtCanvas::VisibleRect() const {
  QRect r(0, 0, 0, 0);
  if (const QPaintDevice* d = painter_.device()) r = QRect(0, 0, d->width(), d->height());
  // The device rectangle is mapped back through the inverse transform into canvas coordinates,
  // then cut to the clip bounds; right and bottom are exclusive.
  r = painter_.transform().inverted().mapRect(r);
  if (painter_.hasClipping()) r = r.intersected(painter_.clipBoundingRect().toAlignedRect());
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
