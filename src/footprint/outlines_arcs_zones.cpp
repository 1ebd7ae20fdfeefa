/*
 * Gives outline segments, arcs and point zones their geometry. The segment base moves both ends
 * together; outlines add width, dash style and colour and write their file line. Arcs keep their
 * angles in 0..359 with an end of 0 written as 360, and compute their bounding box from the
 * angles. Zones hold shared point objects, and the drawing zone reads its vertices from a record.
 */
#include "footprint/outlines_arcs_zones.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "common/text_and_numbers.h"
#include "platform/numbers.h"

using platform::IntToText;

namespace {
// Bounds computed in 64 bits are clamped into the 32-bit rectangle fields.
int32_t Clamp32(long long v) { return static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }
}  // namespace

// ---------------------------------------------------------------- TCustomA1A2, TContour

void TCustomA1A2::Assign(const TAncetre& source) {
  // SameClass raises EInvalidCast when the source has another class.
  const auto& s = SameClass(source, *this);
  A1 = s.A1;
  A2 = s.A2;
}

void TCustomA1A2::Zoom(bool multiply, double factor) {
  ScalePoint(A1, multiply, factor);
  ScalePoint(A2, multiply, factor);
}

bool TCustomA1A2::IsInRect(const TPoint& p1, const TPoint& p2) const {
  return PointInRect(A1, p1, p2) || PointInRect(A2, p1, p2);
}

void TCustomA1A2::Translate(const TPoint& offset) {
  AddPoint(A1, offset);
  AddPoint(A2, offset);
}

void TCustomA1A2::Mirror(const TPoint& center, bool horizontal) {
  MirrorPoint(A1, center, horizontal);
  MirrorPoint(A2, center, horizontal);
}

void TCustomA1A2::Rotate(const TPoint& center, int angle) {
  RotatePoint(A1, center, angle);
  RotatePoint(A2, center, angle);
}

void TCustomA1A2::SwapEnds() { SwapPoints(A1, A2); }

void TCustomA1A2::Description(std::string& text) const { text = PointToText(A1) + ", " + PointToText(A2); }

// Each end adds its own fields with their separators; subclasses append their own fields after
// these.
void TCustomA1A2::FileLine(std::string& text) const { text = PointToFields(A1) + PointToFields(A2); }

// Record fields: X1, Y1, X2, Y2, width, dash style (low 8 bits) and colour.
TContour::TContour(const TCpsRecord& r) {
  A1 = {r.Coord(0), r.Coord(1)};
  A2 = {r.Coord(2), r.Coord(3)};
  Width = r.Int(4);
  DashStyle = r.Byte(5);
  Color = r.Int(6);
}

void TContour::Assign(const TAncetre& source) {
  const auto& s = SameClass(source, *this);
  A1 = s.A1;
  A2 = s.A2;
  Width = s.Width;
  DashStyle = s.DashStyle;
  Color = s.Color;
}

std::unique_ptr<TAncetre> TContour::Clone() const {
  auto c = std::make_unique<TContour>();
  c->Assign(*this);
  return c;
}

void TContour::Description(std::string& text) const {
  TCustomA1A2::Description(text);
  // The width is stored in 1/100 mm and shown in mm with at most 2 decimals, so 25 shows as 0.25.
  text += ", Epaisseur=" + FloatToTextTrim(Width / 100.0, 2) + "mm, " + DashStyleName(DashStyle);
}

void TContour::FileLine(std::string& text) const {
  TCustomA1A2::FileLine(text);
  // Reserve and a literal 0 follow the colour, and each field, the last one included, ends with a
  // separator.
  text += IntToText(Width) + kFieldSep + IntToText(DashStyle) + kFieldSep + IntToText(Color) + kFieldSep +
          IntToText(Reserve) + kFieldSep + "0" + kFieldSep;
}

// ---------------------------------------------------------------- TArc

TArc::TArc(const TCpsRecord& r) {
  // Record fields: X, Y, radius (a checked coordinate), start and end angles, width, fill kind
  // (low 8 bits) and colour.
  Position = {r.Coord(0), r.Coord(1)};
  Radius = r.Coord(2);
  StartAngle = r.Int(3);
  EndAngle = r.Int(4);
  Width = r.Int(5);
  FillKind = r.Byte(6);
  Color = r.Int(7);
}

void TArc::Assign(const TAncetre& source) {
  const auto& s = SameClass(source, *this);
  Position = s.Position;
  Radius = s.Radius;
  StartAngle = s.StartAngle;
  EndAngle = s.EndAngle;
  Width = s.Width;
  FillKind = s.FillKind;
  Color = s.Color;
}

std::unique_ptr<TAncetre> TArc::Clone() const {
  auto a = std::make_unique<TArc>();
  a->Assign(*this);
  return a;
}

void TArc::Zoom(bool multiply, double factor) {
  TAvecPosition::Zoom(multiply, factor);
  // The centre scales through the base class, and the radius is scaled here.
  ScaleInt(Radius, multiply, factor);
}

void TArc::Mirror(const TPoint& center, bool horizontal) {
  MirrorPoint(Position, center, horizontal);
  // Reflected and swapped, so that the arc still runs counter-clockwise; brought into
  // 0..359 (an end of 0 written 360), so that a full circle stays one.
  const long long k = horizontal ? 180 : 360;
  // A horizontal mirror of 0..90 gives 90..180, and a vertical one gives 270..360.
  const long long s = k - EndAngle, e = k - StartAngle;
  StartAngle = NormalAngle(s);
  EndAngle = NormalAngle(e);
  if (EndAngle == 0) EndAngle = 360;
}

void TArc::Rotate(const TPoint& center, int angle) {
  RotatePoint(Position, center, angle);
  // Brought into 0..359 (an end of 0 written 360) whatever the angle's sign.
  StartAngle = NormalAngle(static_cast<long long>(StartAngle) + 360 - angle);
  // Turning 0..90 by 90 gives 270, and 90 + 360 - 90 = 360, which normalises to 0 and is then
  // written as 360.
  EndAngle = NormalAngle(static_cast<long long>(EndAngle) + 360 - angle);
  if (EndAngle == 0) EndAngle = 360;
}

// Start and end angles that normalise to the same value, such as 0 and 360, mean a full circle.
bool TArc::IsFullCircle() const { return NormalAngle(StartAngle) == NormalAngle(EndAngle); }

void TArc::GetBounds(TRect& rect) const {
  const long long cx = Position.x, cy = Position.y, r = Radius;
  long long s = NormalAngle(StartAngle), e = NormalAngle(EndAngle);
  // A full circle has the whole square around the centre as its box.
  if (s == e) {  // a full circle, wherever it starts
    rect = {Clamp32(cx - r), Clamp32(cy - r), Clamp32(cx + r), Clamp32(cy + r)};
    return;
  }
  bool p0, p90, p180, p270;
  auto in = [](long long v, long long lo, long long hi) { return lo <= v && v <= hi; };
  // When the sweep crosses 0 degrees, the end is moved on by 360 and each axis direction is also
  // tested one turn later. For 270..90 this gives e2 = 450, so 0, 90 and 270 are in the sweep and
  // 180 is not.
  if (s > e) {
    const long long e2 = e + 360;
    p0 = in(360, s, e2);
    p90 = in(90, s, e2) || in(450, s, e2);
    p180 = in(180, s, e2) || in(540, s, e2);
    p270 = in(270, s, e2) || in(630, s, e2);
  } else {
    if (s == e) e = s + 360;
    p0 = s == 0;
    p90 = in(90, s, e);
    p180 = in(180, s, e);
    p270 = in(270, s, e);
  }
  const double rad = std::numbers::pi / 180.0;
  const long long xs = platform::RoundHalfEven64(cx + r * std::cos(s * rad));
  const long long ys = platform::RoundHalfEven64(cy + r * std::sin(s * rad));
  const long long xe = platform::RoundHalfEven64(cx + r * std::cos(e * rad));
  const long long ye = platform::RoundHalfEven64(cy + r * std::sin(e * rad));
  // Along each axis the box reaches the full radius when the sweep passes that direction;
  // otherwise it stops at the further of the two end points.
  const long long right = p0 ? cx + r : std::max(xs, xe);
  const long long lower = p90 ? cy + r : std::max(ys, ye);
  const long long left = p180 ? cx - r : std::min(xs, xe);
  const long long upper = p270 ? cy - r : std::min(ys, ye);
  // The angles are worked out with y rising, then mirrored about cy for the canvas. Centre (0,0),
  // radius 100 and 0..90 give the rectangle {0, -100, 100, 0}.
  rect = {Clamp32(left), Clamp32(2 * cy - lower), Clamp32(right), Clamp32(2 * cy - upper)};
}

// ---------------------------------------------------------------- zones

void TCustomZone::Assign(const TAncetre& source) { SameClass(source, *this); }

// The points are cloned into the new zone, so the copy shares no point with this one.
std::unique_ptr<TAncetre> TCustomZone::Clone() const {
  auto z = std::make_unique<TCustomZone>();
  Points.AddClones(z->Points);
  return z;
}

void TCustomZone::Zoom(bool multiply, double factor) {
  for (int i = 0; i < Points.Count(); ++i) {
    TPoint p = Points[i]->GetPoint();
    ScalePoint(p, multiply, factor);
    Points[i]->SetPoint(p);
  }
}

// Every point must be inside the rectangle, so a zone with no points counts as inside.
bool TCustomZone::IsInRect(const TPoint& p1, const TPoint& p2) const {
  for (int i = 0; i < Points.Count(); ++i)
    if (!PointInRect(Point(i), p1, p2)) return false;
  return true;
}

void TCustomZone::GetBounds(TRect& rect) const {
  // Left and top start at the largest value and right and bottom at 0; a zone with no points keeps
  // {INT32_MAX, INT32_MAX, 0, 0}.
  rect = {INT32_MAX, INT32_MAX, 0, 0};
  for (int i = 0; i < Points.Count(); ++i) {
    const TPoint p = Point(i);
    rect.Left = std::min(rect.Left, p.x);
    rect.Top = std::min(rect.Top, p.y);
    rect.Right = std::max(rect.Right, p.x);
    rect.Bottom = std::max(rect.Bottom, p.y);
  }
}

TZoneDessin::TZoneDessin(const TCpsRecord& r) {
  Color = r.Int(0);
  // Record fields: colour, layer colour and fill style (both low 8 bits), vertex count, width, one
  // field that is not read, then the vertex X, Y pairs.
  LayerColor = r.Byte(1);
  FillStyle = r.Byte(2);
  const int32_t n = r.Int(3);
  Width = r.Int(4);
  // A width of 0 in the file becomes 20.
  if (Width == 0) Width = 20;
  if (n < 0) throw ECountError(n);
  // The vertices run from field 6 to field 5 + 2n: a count the record cannot hold fails at
  // the first missing field, before anything is allocated.
  if (n > 0 && 5 + 2LL * n >= r.Count()) throw EListError(std::max(6, r.Count()));
  for (int32_t k = 0; k < n; ++k)
    Points.Add(std::make_shared<TPointObjet>(r.Coord(6 + 2 * k), r.Coord(7 + 2 * k)));
}

void TZoneDessin::Assign(const TAncetre& source) {
  const auto& s = SameClass(source, *this);
  Color = s.Color;
  LayerColor = s.LayerColor;
  FillStyle = s.FillStyle;
  Width = s.Width;
}

std::unique_ptr<TAncetre> TZoneDessin::Clone() const {
  auto z = std::make_unique<TZoneDessin>();
  // The points are cloned first, then Assign copies the colour, fill and width fields.
  Points.AddClones(z->Points);
  z->Assign(*this);
  return z;
}
