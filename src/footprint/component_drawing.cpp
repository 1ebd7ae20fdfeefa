/*
 * Turns footprint coordinates into pixels through the shared DrawSettings, and draws each object
 * kind by setting the canvas pen, brush and font before each call. DrawComponent first picks
 * DefaultColor from the side mode. It then draws zones, contours, arcs, pads, texts and the origin
 * mark in that order, so later objects cover earlier ones. Every pixel value is kept within plus
 * or minus kPixelLimit. Hatching clips to its shape and draws only the lines that reach the
 * visible rectangle.
 */
#include "footprint/component_drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "footprint/dashed_lines_and_vertical_text.h"
#include "platform/numbers.h"

// Shared by every drawing function here. DrawComponent overwrites DefaultColor on each call.
TDrawSettings DrawSettings;
TLayerColors LayerColors;

namespace {

int ClampPixel(double v) {
  // The negated comparisons send NaN to -kPixelLimit. Values inside the limit are truncated toward
  // zero.
  if (!(v >= -kPixelLimit)) return -kPixelLimit;
  if (!(v <= kPixelLimit)) return kPixelLimit;
  return static_cast<int>(v);
}

TPoint ToScreenXY(double x, double y) {
  // The origin offset is added after scaling, so the sum is clamped again.
  return {ClampPixel(static_cast<double>(ScaleToPixels(x)) + DrawSettings.OriginX),
          ClampPixel(static_cast<double>(ScaleToPixels(y)) + DrawSettings.OriginY)};
}

// At Scale 4, a width of 20 gives nearbyint(0.8) = 1 pixel.
int PenWidth(int32_t width) { return ScaleToPixels(width * DrawSettings.LineWidthFactor); }

// As the class library's brush: giving a colour to a clear brush makes it solid.
void SetBrushColor(TCanvas& canvas, int32_t color) {
  canvas.Brush.Color = color;
  if (canvas.Brush.Style == TBrushStyle::Clear) canvas.Brush.Style = TBrushStyle::Solid;
}

// Ceiling division for positive b. CeilDiv(7, 3) = 3, and CeilDiv(-7, 3) = -2, because truncating
// a negative quotient toward zero already rounds up.
long long CeilDiv(long long a, long long b) {  // b > 0
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

void Line(TCanvas& c, long long x1, long long y1, long long x2, long long y2) {
  c.MoveTo(static_cast<int>(x1), static_cast<int>(y1));
  c.LineTo(static_cast<int>(x2), static_cast<int>(y2));
}

}  // namespace

int ScaleToPixels(double value) {
  // nearbyint follows the current rounding mode, which by default rounds halves to even. At Scale
  // 4, 127 becomes 5.08 and then 5.
  const double v = std::nearbyint(value * DrawSettings.Scale / 100.0);
  return ClampPixel(v);
}

TPoint ToScreen(const TPoint& p) { return ToScreenXY(p.x, p.y); }

// ---------------------------------------------------------------- hatching

void DrawHatchedShape(TCanvas& canvas, int kind, const TRect& rect, int style, int step, int corner,
                      const std::vector<TPoint>& points) {
  // Save is paired with the Restore at the end, which removes the clip so later drawing is not
  // confined to this shape. A kind outside 1 to 4 leaves the path empty.
  canvas.Save();
  canvas.BeginPath();
  switch (kind) {
    case 1: canvas.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); break;
    case 2: canvas.RoundRect(rect.Left, rect.Top, rect.Right, rect.Bottom, corner, corner); break;
    case 3: canvas.Ellipse(rect.Left, rect.Top, rect.Right, rect.Bottom); break;
    case 4: canvas.Polygon(points); break;
    default: break;
  }
  canvas.EndPath();
  canvas.SelectClipPath();

  // The rectangle may be given with its corners reversed.
  const long long xmin = std::min(rect.Left, rect.Right), xmax = std::max(rect.Left, rect.Right);
  const long long ymin = std::min(rect.Top, rect.Bottom), ymax = std::max(rect.Top, rect.Bottom);
  const long long h = ymax - ymin;
  // A step of at least 1 keeps the loops finite.
  const long long st = std::max(1, step);
  // The lines are bounded by the visible pixels: a huge zoom draws only what can show.
  TRect v = canvas.VisibleRect();
  // The margin lets a line whose thickness reaches into the view still be drawn.
  const long long m = std::max(2, canvas.Pen.Width + 2);
  const long long vL = static_cast<long long>(v.Left) - m, vR = static_cast<long long>(v.Right) + m;
  const long long vT = static_cast<long long>(v.Top) - m, vB = static_cast<long long>(v.Bottom) + m;
  const long long xa = std::max(xmin, vL), xb = std::min(xmax, vR);
  const long long ya = std::max(ymin, vT), yb = std::min(ymax, vB);

  auto horizontal = [&] {
    if (xa > xb) return;
    // Rows stay on the grid ymin + k x step, starting at the first one not above the view. With
    // ymin = 0, step 10 and vT = 25, CeilDiv gives 3 and the first row is 30. The rows stop before
    // ymax.
    for (long long y = ymin + std::max(0LL, CeilDiv(vT - ymin, st)) * st; y < ymax && y <= vB; y += st)
      Line(canvas, xa, y, xb, y);
  };
  auto vertical = [&] {
    if (ya > yb) return;
    for (long long x = xmin + std::max(0LL, CeilDiv(vL - xmin, st)) * st; x < xmax && x <= vR; x += st)
      Line(canvas, x, ya, x, yb);
  };
  // Diagonals start at x = xmin - h, xmin - h + step, ... while x < xmax + h.
  auto diagonals = [&](bool down, bool up) {
    if (ya > yb) return;
    const long long x0 = xmin - h, xEnd = xmax + h;
    // The x for which each line crosses the visible rows.
    const long long downLo = vL - (yb - ymin), downHi = vR - (ya - ymin);  // (x, ymin) -> (x + h, ymax)
    const long long upLo = vL - (ymax - ya), upHi = vR - (ymax - yb);      // (x, ymax) -> (x + h, ymin)
    // A down line at row y sits at x + (y - ymin), and an up line at x + (ymax - y). That gives
    // the two x ranges above. The loop walks their union, and each direction draws only inside its
    // own range. The LLONG sentinels drop an unused direction from the union.
    const long long lo = std::min(down ? downLo : LLONG_MAX, up ? upLo : LLONG_MAX);
    const long long hi = std::max(down ? downHi : LLONG_MIN, up ? upHi : LLONG_MIN);
    for (long long x = x0 + std::max(0LL, CeilDiv(lo - x0, st)) * st; x < xEnd && x <= hi; x += st) {
      if (down && x >= downLo && x <= downHi) Line(canvas, x, ymin, x + h, ymax);
      if (up && x >= upLo && x <= upHi) Line(canvas, x, ymax, x + h, ymin);
    }
  };
  // Styles 0, 1 and unknown values draw no lines, but still set and remove the clip.
  switch (style) {
    case 2: horizontal(); break;
    case 3: vertical(); break;
    case 4: diagonals(true, false); break;
    case 5: diagonals(false, true); break;
    case 6: horizontal(); vertical(); break;
    case 7: diagonals(true, true); break;
    default: break;
  }
  canvas.Restore();
}

void DrawHatched(TCanvas& canvas, int kind, const TRect& rect, int style, int32_t color,
                 const std::vector<TPoint>& points) {
  // At Scale 4, the pen is nearbyint(0.4) = 0 pixels wide and the step is 8 pixels.
  canvas.Pen = {color, ScaleToPixels(10), TPenStyle::Solid};
  canvas.Brush.Style = TBrushStyle::Clear;
  DrawHatchedShape(canvas, kind, rect, style, ScaleToPixels(200), 0, points);
}

// ---------------------------------------------------------------- shapes

void DrawZone(TCanvas& canvas, const TZoneDessin& zone) {
  const int n = zone.Points.Count();
  // An empty zone leaves the canvas untouched.
  if (n == 0) return;
  // A nonzero LayerColor uses the component's colour from DrawComponent instead of the zone's own.
  const int32_t color = zone.LayerColor ? DrawSettings.DefaultColor : zone.Color;
  canvas.Pen.Color = color;
  SetBrushColor(canvas, color);
  // Every vertex (no fixed buffer), the first repeated to close the polygon.
  std::vector<TPoint> pts;
  pts.reserve(static_cast<size_t>(n) + 1);
  for (int i = 0; i < n; ++i) pts.push_back(ToScreen(zone.Point(i)));
  // The closing copy is left out of the count given to BoundingBox; it would not change the box
  // anyway.
  pts.push_back(pts.front());
  // FillStyle 0 fills solid and 1 draws only the outline. Higher values go to DrawHatched as the
  // hatch style, then the outline is drawn over them with a clear brush.
  if (zone.FillStyle <= 1) {
    canvas.Brush.Style = zone.FillStyle == 0 ? TBrushStyle::Solid : TBrushStyle::Clear;
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Pen.Width = PenWidth(zone.Width);
    canvas.Polygon(pts);
    return;
  }
  TRect box;
  BoundingBox(pts.data(), n, box);
  DrawHatched(canvas, 4, box, zone.FillStyle, color, pts);
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.Pen = {color, PenWidth(zone.Width), TPenStyle::Solid};
  canvas.Polygon(pts);
}

void DrawContour(TCanvas& canvas, const TContour& c) {
  canvas.Pen.Color = DrawSettings.DefaultColor;
  canvas.Pen.Width = PenWidth(c.Width);
  const TPoint p1 = ToScreen(c.A1), p2 = ToScreen(c.A2);
  // Styles 1 to 3 go to DrawDashedLine with 4, 8 and 12. Styles 4 and 5 are 1-pixel dotted and
  // dash-dotted lines. Any other value draws nothing.
  switch (c.DashStyle) {
    case 0:
      canvas.Pen.Style = TPenStyle::Solid;
      canvas.MoveTo(p1.x, p1.y);
      canvas.LineTo(p2.x, p2.y);
      break;
    case 1: DrawDashedLine(canvas, p1, p2, 4); break;
    case 2: DrawDashedLine(canvas, p1, p2, 8); break;
    case 3: DrawDashedLine(canvas, p1, p2, 12); break;
    case 4:
    case 5:
      canvas.Pen.Width = 1;
      canvas.Pen.Style = c.DashStyle == 4 ? TPenStyle::Dot : TPenStyle::DashDot;
      SetBrushColor(canvas, DrawSettings.DottedLineBrushColor);
      canvas.MoveTo(p1.x, p1.y);
      canvas.LineTo(p2.x, p2.y);
      break;
    default:
      break;
  }
}

void DrawArc(TCanvas& canvas, const TArc& a) {
  canvas.Pen = {DrawSettings.DefaultColor, PenWidth(a.Width), TPenStyle::Solid};
  SetBrushColor(canvas, canvas.Pen.Color);
  const double cx = a.Position.x, cy = a.Position.y, r = a.Radius;
  const TPoint tl = ToScreenXY(cx - r, cy - r), br = ToScreenXY(cx + r, cy + r);
  const double rad = std::numbers::pi / 180.0;
  // The angle is in degrees and runs counterclockwise on screen, because the sine is subtracted
  // from y. Radius 100 at 90 degrees gives the point 100 above the centre. The point is rounded in
  // footprint units before scaling.
  auto radial = [&](int32_t angle) {
    return ToScreenXY(cx + platform::RoundHalfEven64(r * std::cos(angle * rad)),
                      cy - platform::RoundHalfEven64(r * std::sin(angle * rad)));
  };
  const TPoint s = radial(a.StartAngle), e = radial(a.EndAngle);
  const bool full = a.IsFullCircle();
  auto ellipseOrArc = [&] {
    if (full) canvas.Ellipse(tl.x, tl.y, br.x, br.y);
    else canvas.Arc(tl.x, tl.y, br.x, br.y, s.x, s.y, e.x, e.y);
  };
  auto ellipseOrPie = [&] {
    if (full) canvas.Ellipse(tl.x, tl.y, br.x, br.y);
    else canvas.Pie(tl.x, tl.y, br.x, br.y, s.x, s.y, e.x, e.y);
  };
  // Kind 1 draws the arc, then the two radii through the centre. Kind 2 always uses Pie, even for
  // a full circle. Kinds 3 to 7 pick a hatch brush. Other kinds keep the brush left by
  // SetBrushColor.
  switch (a.FillKind) {
    case 0:
      canvas.Brush.Style = TBrushStyle::Clear;
      ellipseOrArc();
      break;
    case 1: {
      ellipseOrArc();
      const TPoint c = ToScreen(a.Position);
      canvas.MoveTo(s.x, s.y);
      canvas.LineTo(c.x, c.y);
      canvas.LineTo(e.x, e.y);
      break;
    }
    case 2:
      canvas.Brush.Style = TBrushStyle::Solid;
      canvas.Pie(tl.x, tl.y, br.x, br.y, s.x, s.y, e.x, e.y);
      break;
    case 3: canvas.Brush.Style = TBrushStyle::DiagCross; ellipseOrPie(); break;
    case 4: canvas.Brush.Style = TBrushStyle::BDiagonal; ellipseOrPie(); break;
    case 5: canvas.Brush.Style = TBrushStyle::Horizontal; ellipseOrPie(); break;
    case 6: canvas.Brush.Style = TBrushStyle::FDiagonal; ellipseOrPie(); break;
    case 7: canvas.Brush.Style = TBrushStyle::Vertical; ellipseOrPie(); break;
    default: ellipseOrPie(); break;
  }
}

// ---------------------------------------------------------------- pads

void DrawPadShape(TCanvas& canvas, const TPoint& c, const TPadShape& shape, int32_t color) {
  canvas.Pen = {color, 1, TPenStyle::Solid};
  canvas.Brush = {color, TBrushStyle::Solid};
  // a and b are half the width and height; a1 and b1 are a tenth of them.
  const int a = ScaleToPixels(shape.Width / 2.0), b = ScaleToPixels(shape.Height / 2.0);
  const int a1 = ScaleToPixels(shape.Width / 10.0), b1 = ScaleToPixels(shape.Height / 10.0);
  const int cx = c.x, cy = c.y;
  // Codes 0 and 3 use only the width, drawing a circle and a square. Codes 7 to 14 put the centre
  // one tenth from one end: with a1 = 2, code 7 spans cx - 2 to cx + 18.
  switch (shape.Code) {
    case 0: canvas.RoundRect(cx - a, cy - a, cx + a, cy + a, 2 * a, 2 * a); break;
    case 1: canvas.Rectangle(cx - a, cy - b, cx + a, cy + b); break;
    case 2: canvas.RoundRect(cx - a, cy - b, cx + a, cy + b, a, b); break;
    case 3: canvas.Rectangle(cx - a, cy - a, cx + a, cy + a); break;
    case 4: canvas.RoundRect(cx - a, cy - b, cx + a, cy + b, 2 * a, 2 * b); break;
    case 5: {
      // A hexagon with points at plus and minus r on the x axis, 2k tall. r = 10 gives k = 9 and g
      // = 5.
      const int r = a, k = platform::RoundHalfEven(0.86 * r), g = r / 2;
      canvas.Polygon({{cx - r, cy}, {cx - g, cy + k}, {cx + g, cy + k}, {cx + r, cy}, {cx + g, cy - k}, {cx - g, cy - k}});
      break;
    }
    case 6: {
      const int r = a, k = platform::RoundHalfEven(0.37 * r);
      canvas.Polygon({{cx - r, cy + k}, {cx - k, cy + r}, {cx + k, cy + r}, {cx + r, cy + k},
                      {cx + r, cy - k}, {cx + k, cy - r}, {cx - k, cy - r}, {cx - r, cy - k}});
      break;
    }
    case 7: canvas.Rectangle(cx - a1, cy - b, cx + 9 * a1, cy + b); break;
    case 8: canvas.Rectangle(cx - 9 * a1, cy - b, cx + a1, cy + b); break;
    case 9: canvas.Rectangle(cx - a, cy - 9 * b1, cx + a, cy + b1); break;
    case 10: canvas.Rectangle(cx - a, cy - b1, cx + a, cy + 9 * b1); break;
    case 11: canvas.RoundRect(cx - a1, cy - b, cx + 9 * a1, cy + b, 2 * a1, 2 * b); break;
    case 12: canvas.RoundRect(cx - 9 * a1, cy - b, cx + a1, cy + b, 2 * a1, 2 * b); break;
    case 13: canvas.RoundRect(cx - a, cy - 9 * b1, cx + a, cy + b1, 2 * a, 2 * b1); break;
    case 14: canvas.RoundRect(cx - a, cy - b1, cx + a, cy + 9 * b1, 2 * a, 2 * b1); break;
    default: break;
  }
}

void DrawPad(TCanvas& canvas, const TPastille& pad) {
  const TPoint c = ToScreen(pad.Position);
  // SideSet 3 with a shared shape draws once in the shared colour. Otherwise each shown side draws
  // its own shape and colour. Other values draw no shape, but the number below is still drawn.
  switch (pad.SideSet) {
    case 1: DrawPadShape(canvas, c, pad.Shape0, LayerColors.Side0PadColor()); break;
    case 2: DrawPadShape(canvas, c, pad.Shape1, LayerColors.Side1PadColor()); break;
    case 3:
      if (pad.SharedShape) {
        DrawPadShape(canvas, c, pad.Shape0, LayerColors.SharedPadColor());
      } else {
        if (LayerColors.ShownSides & 1) DrawPadShape(canvas, c, pad.Shape0, LayerColors.Side0PadColor());
        if (LayerColors.ShownSides & 2) DrawPadShape(canvas, c, pad.Shape1, LayerColors.Side1PadColor());
      }
      break;
    default: break;
  }
  if (!LayerColors.ShowPadNumbers) return;
  canvas.Font.Color = LayerColors.PadNumberColor();
  canvas.Font.Name = "Arial";
  canvas.Font.Style = 1;
  canvas.Font.Escapement = 0;
  canvas.Brush.Style = TBrushStyle::Clear;
  // The number's size comes from Shape1 when bit 0 is set, and from Shape0 otherwise.
  const TPadShape& s = (pad.SideSet & 1) ? pad.Shape1 : pad.Shape0;
  const int32_t h = std::min(s.Width, s.Height);
  canvas.Font.Height = ScaleToPixels(h / 1.2);
  canvas.TextAlign = kTaCenter;
  // Centred horizontally by kTaCenter, and raised half a font height to centre it vertically on
  // the pad.
  canvas.TextOut(c.x, c.y - canvas.Font.Height / 2, platform::IntToText(pad.Number));
}

// ---------------------------------------------------------------- texts and origin

void DrawTexte(TCanvas& canvas, const TTexte& t) {
  const TPoint p = ToScreen(t.Ref);
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.Font.Color = t.Font.Couleur;
  canvas.Font.Name = t.Font.Nom;
  canvas.Font.Style = t.Font.Style & 15;
  // Escapement is in tenths of a degree, so an angle of 400 becomes 4000 % 3600 = 400. A negative
  // angle stays negative.
  canvas.Font.Escapement = static_cast<int>((static_cast<long long>(t.Font.Angle) * 10) % 3600);
  canvas.Font.Height = std::abs(ScaleToPixels(t.Font.Hauteur));
  canvas.TextAlign = t.Alignment;
  canvas.TextOut(p.x, p.y, t.Text);
}

void DrawOriginMark(TCanvas& canvas, const TPoint& origin) {
  const TPoint c = ToScreen(origin);
  // At Scale 4, l = 5: the cross spans 10 pixels, and the circle is l pixels across in the current
  // brush.
  const int l = ScaleToPixels(127);
  canvas.Pen = {kOriginMarkColor, 2, TPenStyle::Solid};
  canvas.MoveTo(c.x - l, c.y);
  canvas.LineTo(c.x + l, c.y);
  canvas.MoveTo(c.x, c.y - l);
  canvas.LineTo(c.x, c.y + l);
  canvas.Ellipse(c.x - l / 2, c.y - l / 2, c.x + l / 2, c.y + l / 2);
  canvas.SetPixel(c.x, c.y, kOriginMarkColor);
}

// ---------------------------------------------------------------- the component

void DrawComponent(TCanvas& canvas, const TComposant& comp, bool allLayers, bool showOriginMark,
                   uint8_t mode) {
  (void)allLayers;
  (void)mode;
  // Zones with LayerColor, contours and arcs all draw in this colour.
  DrawSettings.DefaultColor =
      comp.Ref.SideMode == 0 ? LayerColors.SharedPadColor() : LayerColors.OtherDefaultColor();
  for (const auto& z : comp.Zones.Items()) DrawZone(canvas, *z);
  for (const auto& c : comp.Contours.Items()) DrawContour(canvas, *c);
  for (const auto& a : comp.Arcs.Items()) DrawArc(canvas, *a);
  const uint8_t shown = LayerColors.ShownSides;
  for (const auto& p : comp.Pads.Items()) {
    bool draw;
    // Mode 4 tests each pad's SideSet against the shown sides, and mode 3 needs any shown side.
    // Other modes below 8 test their own bit of ShownSides, so mode 1 with ShownSides 1 hides
    // every pad. Modes 8 and up hide all pads.
    switch (comp.Ref.SideMode) {
      case 4: draw = (p->SideSet & shown) != 0; break;
      case 3: draw = shown != 0; break;
      default: draw = comp.Ref.SideMode < 8 && ((shown >> comp.Ref.SideMode) & 1); break;
    }
    if (draw) DrawPad(canvas, *p);
  }
  // Labels are never drawn here, only the footprint's texts.
  if (comp.Ref.ShowTexts)
    for (const auto& t : comp.Texts.Items()) DrawTexte(canvas, *t);
  if (showOriginMark) DrawOriginMark(canvas, comp.Origin);
}
