/*
 * Draws dashed lines and text turned by 90 degrees on a canvas, and measures text in a font
 * record's own units. DrawDashedLine uses ClipSegment so that only the dashes near the visible
 * part of the canvas are drawn. DrawVerticalText saves the canvas's pen, brush, font and alignment
 * and restores them, apart from the mode 1 colour. TextSizeForFont measures at a bounded height
 * and scales the width to the record's height.
 */
#include "footprint/dashed_lines_and_vertical_text.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "footprint/vertical_font.h"
#include "platform/numbers.h"

using platform::RoundHalfEven;

namespace {

// The part [d0, d1] (distances from p1) of the segment p1-p2 inside `r`; false when none.
bool ClipSegment(const TPoint& p1, const TPoint& p2, const TRect& r, double& d0, double& d1) {
  // The segment is taken as p1 + t(dx, dy) for t in [0, 1]; each pair p[i], q[i] stands for one
  // edge of the rectangle.
  const double x0 = p1.x, y0 = p1.y, dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - r.Left, r.Right - x0, y0 - r.Top, r.Bottom - y0};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to an edge is either wholly inside that edge's half-plane or wholly
    // outside it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      const double t = q[i] / p[i];
      // Edges where the segment enters raise the start t0, and edges where it leaves lower the end
      // t1.
      if (p[i] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return false;
  const double len = std::sqrt(dx * dx + dy * dy);
  // The parameters are turned into distances along the segment so that the caller can compare them
  // with the dash length.
  d0 = t0 * len;
  d1 = t1 * len;
  return true;
}

}  // namespace

void DrawDashedLine(TCanvas& canvas, const TPoint& p1, const TPoint& p2, int factor) {
  // A pen of width 0 draws one pixel: it counts as 1.
  long long segL = static_cast<long long>(std::max(1, canvas.Pen.Width)) * factor;
  // A factor of 0 would give a dash length of 0 and a division by zero, so it becomes 1 pixel.
  const double seg = segL == 0 ? 1.0 : static_cast<double>(segL);
  canvas.Pen.Style = TPenStyle::Solid;
  const double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
  const double dist = std::sqrt(dx * dx + dy * dy);
  // n is the number of dash and gap periods: with a pen width of 2 and a factor of 3, seg is 6,
  // and a length of 100 gives round(100 / 12) = 8 dashes. A line shorter than half a period, or a
  // negative seg, gives n <= 0 and a solid line.
  const long long n = platform::RoundHalfEven64(dist / (2 * seg));
  if (n <= 0) {
    canvas.MoveTo(p1.x, p1.y);
    canvas.LineTo(p2.x, p2.y);
    return;
  }
  const double a = VectorAngle(p1, p2);
  // (sx, sy) is one dash length along the line's direction.
  const double sx = seg * std::cos(a), sy = seg * std::sin(a);
  // Only the dashes near the visible pixels: a huge zoom cannot loop for minutes.
  TRect vis = canvas.VisibleRect();
  // The margin lets a thick pen still draw a dash that starts just outside the visible area.
  const int margin = std::max(2, canvas.Pen.Width + 2);
  vis = {vis.Left - margin, vis.Top - margin, vis.Right + margin, vis.Bottom + margin};
  double d0 = 0, d1 = 0;
  if (ClipSegment(p1, p2, vis, d0, d1)) {
    // One extra period is taken on each side of the visible distances to cover rounding, clamped
    // to the dashes 0..n-1 that exist.
    const long long kFirst = std::max(0LL, static_cast<long long>(std::floor(d0 / (2 * seg))) - 1);
    const long long kLast = std::min(n - 1, static_cast<long long>(std::ceil(d1 / (2 * seg))) + 1);
    for (long long k = kFirst; k <= kLast; ++k) {
      TPoint pa{RoundHalfEven(p1.x + 2.0 * k * sx), RoundHalfEven(p1.y + 2.0 * k * sy)};
      TPoint pb{RoundHalfEven(pa.x + sx), RoundHalfEven(pa.y + sy)};
      // When the last dash would start past p2, it is cut short at p2 instead.
      if (k == n - 1 && !PointInRect(pa, p1, p2)) pb = p2;
      canvas.MoveTo(pa.x, pa.y);
      canvas.LineTo(pb.x, pb.y);
    }
  }
  // A half dash ending at p2 always puts ink at the end, whatever the rounding of the dash count.
  canvas.MoveTo(RoundHalfEven(p2.x - sx / 2), RoundHalfEven(p2.y - sy / 2));
  canvas.LineTo(p2.x, p2.y);
}

void DrawVerticalText(TCanvas& canvas, const TPoint& p, const std::string& text, int mode, int align,
                      int32_t color, int height, uint8_t styleBits, const std::string& fontName) {
  if (mode == 1) {
    const TFontRec previous = canvas.Font;
    // Mode 1 uses the canvas's own text alignment and leaves the pen and brush settings as they
    // were.
    canvas.Font = TFont90(fontName, color, height, styleBits);
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.TextAlign = align;
    canvas.TextOut(p.x, p.y, text);
    canvas.Font = previous;  // the previous face comes back; the colour stays the text's
    canvas.Font.Color = color;
    return;
  }
  if (mode != 2 && mode != 3) return;
  // The turned text fills a box as wide as the text is high and as high as it is long.
  const TFont90 font(fontName, color, height, styleBits);
  const TPoint size = TextMeasurer().Extent(font, text);
  // Width and height swap because the text is turned.
  const int boxW = size.y, boxH = size.x;
  int y = p.y - boxH;                 // align 0: the text starts at p and rises
  if (align == kTaRight) y = p.y;     // the text ends at p
  else if (align == kTaCenter) y = p.y - boxH / 2;
  const TPen pen = canvas.Pen;
  const TBrush brush = canvas.Brush;
  const TFontRec previousFont = canvas.Font;
  const int previousAlign = canvas.TextAlign;
  if (mode == 2) {
    // A white pen and brush give a box with no visible border.
    canvas.Pen = {0xFFFFFF, 1, TPenStyle::Solid};
    canvas.Brush = {0xFFFFFF, TBrushStyle::Solid};
    canvas.Rectangle(p.x, y, p.x + boxW, y + boxH);
  }
  canvas.Font = font;
  canvas.Brush.Style = TBrushStyle::Clear;
  // The y position already holds the alignment, so the text is always written with kTaRight at the
  // computed point.
  canvas.TextAlign = kTaRight;
  canvas.TextOut(p.x, y, text);
  canvas.Pen = pen;
  canvas.Brush = brush;
  canvas.Font = previousFont;
  canvas.TextAlign = previousAlign;
}

TPoint TextSizeForFont(const std::string& text, const TPolice& police) {
  TFontRec font;
  font.Name = police.Nom;
  // Only the low 4 style bits are used.
  font.Style = police.Style & 15;
  // Heights are bounded to +-kMaxMeasureHeight, and 0 becomes 1, so that the measuring font is
  // never empty or huge.
  font.Height = std::clamp(police.Hauteur, -kMaxMeasureHeight, kMaxMeasureHeight);
  if (font.Height == 0) font.Height = 1;
  const TPoint m = TextMeasurer().Extent(font, text);
  if (m.y == 0) return {0, 0};
  const long long product = static_cast<long long>(police.Hauteur) * m.x;
  // The width is scaled by Hauteur / measured height: a Hauteur of 4000 measured at 2000 as (3000,
  // 2000) gives (6000, 4000). The product uses 64 bits so that it cannot overflow.
  return {RoundHalfEven(static_cast<double>(product) / m.y), police.Hauteur};
}
