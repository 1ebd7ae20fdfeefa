/*
 * In-place arithmetic on integer TPoint values covers offsetting, scaling, mirroring, rotating
 * about a centre and grid snapping. Every non-integer result is brought back to integers through
 * RoundHalfEven. It also has rectangle tests and unions, a bounding box over a 1-based point
 * array, text forms of a point, and the names of dash-style codes.
 */
#include "common/geometry.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "common/text_and_numbers.h"
#include "platform/numbers.h"

TPolice PoliceDefaut{"Arial", 300, 0, 0, 0};

using platform::RoundHalfEven;

void AddPoint(TPoint& p, const TPoint& d) {
  p.x += d.x;
  p.y += d.y;
}

void SwapPoints(TPoint& a, TPoint& b) { std::swap(a, b); }

// Factor 2 uses integer arithmetic, so dividing truncates toward zero (5 gives 2, -5 gives -2).
// Other factors compute in double and round through RoundHalfEven.
void ScaleInt(int32_t& v, bool multiply, double factor) {
  if (factor == 2) {
    v = multiply ? v * 2 : v / 2;
  } else {
    v = RoundHalfEven(multiply ? v * factor : v / factor);
  }
}

void ScalePoint(TPoint& p, bool multiply, double factor) {
  ScaleInt(p.x, multiply, factor);
  ScaleInt(p.y, multiply, factor);
}

// Reflects across the line x = c.x when mirrorX is set, otherwise across y = c.y. For example, (3,
// 1) about (5, 0) with mirrorX gives (7, 1).
void MirrorPoint(TPoint& p, const TPoint& c, bool mirrorX) {
  if (mirrorX)
    p.x = 2 * c.x - p.x;
  else
    p.y = 2 * c.y - p.y;
}

// Quarter and half turns swap integers exactly: (10, 0) turned 90 about (0, 0) gives (0, 10).
// Other angles use polar form with the point's own angle rounded to whole degrees, so turning (10,
// 0) by 45 gives about (7.07, 7.07) before rounding. A point at the centre does not move.
void RotatePoint(TPoint& p, const TPoint& c, int angle) {
  const int32_t dx = p.x - c.x, dy = p.y - c.y;
  if (angle == 90 || angle == -270) {
    p = {c.x - dy, c.y + dx};
  } else if (angle == -90 || angle == 270) {
    p = {c.x + dy, c.y - dx};
  } else if (angle == 180 || angle == -180) {
    p = {c.x - dx, c.y - dy};
  } else {
    const double r = std::sqrt(double(dx) * dx + double(dy) * dy);
    if (r == 0) return;
    // acos gives 0..180 degrees, and a negative dy moves the angle to the other half.
    double a = std::nearbyint(std::acos(dx / r) * 180.0 / std::numbers::pi);
    if (dy < 0) a = -a;
    const double t = (angle + a) * std::numbers::pi / 180.0;
    p = {RoundHalfEven(c.x + r * std::cos(t)), RoundHalfEven(c.y + r * std::sin(t))};
  }
}

// Truncation moves toward zero, not to the nearest line: with step 50, x = 147 gives 100 and x =
// -147 gives -100.
void SnapToGrid(TPoint& p, double step) {
  p.x = RoundHalfEven(std::trunc(p.x / step) * step);
  p.y = RoundHalfEven(std::trunc(p.y / step) * step);
}

// Returns radians in -pi..pi, positive when p2 has the larger y, and 0 when the points coincide.
double VectorAngle(const TPoint& p1, const TPoint& p2) {
  const double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len == 0) return 0;
  double a = std::acos(dx / len);
  return dy < 0 ? -a : a;
}

// The corners may come in any order, and points on an edge count as inside.
bool PointInRect(const TPoint& p, const TPoint& c1, const TPoint& c2) {
  return p.x >= std::min(c1.x, c2.x) && p.x <= std::max(c1.x, c2.x) &&
         p.y >= std::min(c1.y, c2.y) && p.y <= std::max(c1.y, c2.y);
}

void RectUnion(const TRect& a, const TRect& b, TRect& r) {
  r = {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
       std::max(a.Bottom, b.Bottom)};
}

void BoundingBox(const TPoint* points, int n, TRect& r) {
  r = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int i = 1; i <= n; ++i) {
    r.Left = std::min(r.Left, points[i].x);
    r.Top = std::min(r.Top, points[i].y);
    r.Right = std::max(r.Right, points[i].x);
    r.Bottom = std::max(r.Bottom, points[i].y);
  }
}

std::string PointToText(const TPoint& p) {
  return "[" + platform::IntToText(p.x) + "," + platform::IntToText(p.y) + "]";
}

std::string PointToFields(const TPoint& p) {
  return platform::IntToText(p.x) + kFieldSep + platform::IntToText(p.y) + kFieldSep;
}

std::string DashStyleName(int code) {
  // Only the low 7 bits choose the name, so higher bits are ignored; 8..127 give an empty name.
  switch (code & 0x7F) {
    case 0: return "Continu";
    case 1: return "Pointillé fin";
    case 2: return "Pointillé long";
    case 3: return "Pointillé extra long";
    case 4: return "Pointillé (largeur 1 pixel)";
    case 5: return "Pointillé axe (largeur 1 pixel)";
    case 6: return "Pointillé personnalisé";
    case 7: return "Pointillé bicolore ";
    default: return {};
  }
}
