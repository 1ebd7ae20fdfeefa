/*
 * Implements the footprint's editing and measuring on its five object lists, four labels, origin
 * and reference block. Translate, Mirror and Rotate apply one change to every list, then to the
 * labels and the origin. Mirror and Rotate move labels about their text centre, so the text keeps
 * its place relative to the footprint. GetBounds and GetSideBounds measure the footprint.
 * PlaceInRect and FitScale use those bounds to pick a new origin, and MoveOriginTo applies it
 * through Translate. Sums of coordinates are computed in 64 bits and saturated to 32 bits.
 */
#include "footprint/component.h"

#include <algorithm>
#include <climits>

#include "footprint/dashed_lines_and_vertical_text.h"
#include "platform/numbers.h"

namespace {
// Saturates instead of wrapping, e.g. INT32_MAX + 10 stays INT32_MAX.
int32_t Clamp32(long long v) { return static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }
// Width or height of a bounds rectangle; empty bounds (start values) measure 0.
long long Extent(int32_t low, int32_t high) { return std::max(0LL, static_cast<long long>(high) - low); }
}  // namespace

TComposant::TComposant() { SetDefaults(); }

void TComposant::SetDefaults() {
  // Labels get Y = 812, 1112, 1412 and 1712, each 300 below the last, matching their 300 font
  // height. Only labels 1 and 2 are visible.
  Origin = {762, 762};
  for (int i = 1; i <= 4; ++i) {
    TChamp& l = Labels[static_cast<size_t>(i - 1)];
    l.Texte.clear();
    l.X = 762;
    l.Y = 512 + 300 * i;
    l.Police = {"Arial", 300, 0, 0, 0};
    l.Visible = i <= 2 ? 1 : 0;
  }
  Labels[0].Texte = "Nom";
  Labels[1].Texte = "Valeur";
  // Every field of Ref returns to its TDivers default except Int1, which survives the reset.
  const int32_t int1 = Ref.Int1;
  Ref = TDivers();
  Ref.Int1 = int1;
}

// Texts are freed too. The origin, labels and Ref stay unless restoreDefaults is set.
void TComposant::Clear(bool restoreDefaults) {
  Contours.FreeAndClear();
  Pads.FreeAndClear();
  Arcs.FreeAndClear();
  Zones.FreeAndClear();
  Texts.FreeAndClear();
  if (restoreDefaults) SetDefaults();
}

// Copies only the origin, labels and Ref, never the lists. Clone and the loader pair it with their
// own list handling.
void TComposant::AssignFields(const TComposant& s) {
  Origin = s.Origin;
  Ref = s.Ref;
  Labels = s.Labels;
}

void TComposant::Assign(const TAncetre& source) {
  const auto& s = SameClass(source, *this);
  Contours.AssignRefs(s.Contours);
  Arcs.AssignRefs(s.Arcs);
  Pads.AssignRefs(s.Pads);
  Zones.AssignRefs(s.Zones);
  AssignFields(s);
}

// Unlike Assign, this also handles Texts.
std::unique_ptr<TAncetre> TComposant::Clone() const {
  auto c = std::make_unique<TComposant>();
  Contours.AddClones(c->Contours);
  Pads.AddClones(c->Pads);
  Arcs.AddClones(c->Arcs);
  Zones.AddClones(c->Zones);
  Texts.AddClones(c->Texts);
  c->AssignFields(*this);
  return c;
}

// Any single pad or arc in the rectangle is enough. Contours and zones count only together: at
// least one contour and at least one zone must both be in it. Texts and labels are never tested.
bool TComposant::IsInRect(const TPoint& p1, const TPoint& p2) const {
  for (const auto& p : Pads.Items())
    if (p->IsInRect(p1, p2)) return true;
  for (const auto& a : Arcs.Items())
    if (a->IsInRect(p1, p2)) return true;
  bool contour = false, zone = false;
  for (const auto& c : Contours.Items())
    if (c->IsInRect(p1, p2)) { contour = true; break; }
  for (const auto& z : Zones.Items())
    if (z->IsInRect(p1, p2)) { zone = true; break; }
  return contour && zone;
}

void TComposant::Translate(const TPoint& offset) {
  Contours.TranslateAll(offset);
  Pads.TranslateAll(offset);
  Arcs.TranslateAll(offset);
  Zones.TranslateAll(offset);
  Texts.TranslateAll(offset);
  for (auto& l : Labels) {
    l.X = Clamp32(static_cast<long long>(l.X) + offset.x);
    l.Y = Clamp32(static_cast<long long>(l.Y) + offset.y);
  }
  AddPoint(Origin, offset);
}

// Works on the text's centre, not its top-left corner. For a 400 x 300 text at (100, 200), the
// centre (300, 350) is moved, and the halves are subtracted again. Integer halving of an odd size
// loses the same amount both ways.
void TComposant::MoveLabelAboutCentre(TChamp& label, const std::function<void(TPoint&)>& move) {
  const TPoint size = TextSizeForFont(label.Texte, label.Police);
  TPoint centre{label.X + size.x / 2, label.Y + size.y / 2};
  move(centre);
  label.X = centre.x - size.x / 2;
  label.Y = centre.y - size.y / 2;
}

void TComposant::Mirror(const TPoint& center, bool horizontal) {
  Pads.MirrorAll(center, horizontal);
  Contours.MirrorAll(center, horizontal);
  Arcs.MirrorAll(center, horizontal);
  Zones.MirrorAll(center, horizontal);
  Texts.MirrorAll(center, horizontal);
  for (auto& l : Labels)
    MoveLabelAboutCentre(l, [&](TPoint& c) { MirrorPoint(c, center, horizontal); });
  MirrorPoint(Origin, center, horizontal);
  // Any nonzero value counts as mirrored and becomes 0.
  Ref.Mirrored = Ref.Mirrored ? 0 : 1;
}

void TComposant::Rotate(const TPoint& center, int angle) {
  Contours.RotateAll(center, angle);
  Arcs.RotateAll(center, angle);
  Pads.RotateAll(center, angle);
  Zones.RotateAll(center, angle);
  Texts.RotateAll(center, angle);
  // Only label 1 is rotated. StackLabels then puts labels 2 to 4 under it, so the labels stay an
  // upright column.
  MoveLabelAboutCentre(Labels[0], [&](TPoint& c) { RotatePoint(c, center, angle); });
  StackLabels();
  RotatePoint(Origin, center, angle);
  // C++ % keeps the sign: 270 + 180 gives 90, and 0 - 90 stays -90.
  Ref.Rotation = static_cast<int32_t>((static_cast<long long>(Ref.Rotation) + angle) % 360);
}

// Each label from 2 on takes label 1's X and the previous label's Y plus that label's font height.
// Hidden labels are stacked too. With the defaults, a label 1 at Y 812 puts the others at 1112,
// 1412 and 1712.
void TComposant::StackLabels() {
  long long y = static_cast<long long>(Labels[0].Y) + Labels[0].Police.Hauteur;
  for (size_t i = 1; i < 4; ++i) {
    Labels[i].X = Labels[0].X;
    Labels[i].Y = Clamp32(y);
    y += Labels[i].Police.Hauteur;
  }
}

bool TComposant::IsEmpty() const {
  return Contours.Empty() && Pads.Empty() && Arcs.Empty() && Zones.Empty();
}

void TComposant::SetPadSides(uint8_t sideSet) {
  for (const auto& p : Pads.Items()) p->SideSet = sideSet;
  UpdateSideMode();
}

int TComposant::CountPadsOnSide(int side) const {
  int n = 0;
  for (const auto& p : Pads.Items()) n += (p->SideSet >> side) & 1;
  return n;
}

// With no pads SideMode is left as it was. For example, three pads with SideSet 1, 1 and 3 give a
// = 3 and b = 1, so the mode is 4 and the pads are normalised.
void TComposant::UpdateSideMode() {
  const int n = Pads.Count();
  if (n == 0) return;
  const int a = CountPadsOnSide(0), b = CountPadsOnSide(1);
  if (a == n && b == n) {
    Ref.SideMode = 3;
  } else if (a == n && b == 0) {
    Ref.SideMode = 0;
  } else if (b == n && a == 0) {
    Ref.SideMode = 1;
  } else {
    Ref.SideMode = 4;
    Pads.NormaliseAll();
  }
}

void TComposant::GetBounds(TRect& r) const {
  // The start values make Left > Right, which PlaceInRect reads as empty bounds. Right and Bottom
  // start at 0, so they never end below 0. Contours add only their two end points, and pads only
  // their positions. Arcs, zones and texts add their own bounds.
  r = {INT32_MAX, INT32_MAX, 0, 0};
  auto widen = [&](const TPoint& p) {
    r.Left = std::min(r.Left, p.x);
    r.Top = std::min(r.Top, p.y);
    r.Right = std::max(r.Right, p.x);
    r.Bottom = std::max(r.Bottom, p.y);
  };
  for (const auto& c : Contours.Items()) {
    widen(c->A1);
    widen(c->A2);
  }
  TRect b;
  for (const auto& a : Arcs.Items()) {
    a->GetBounds(b);
    RectUnion(r, b, r);
  }
  for (const auto& z : Zones.Items()) {
    z->GetBounds(b);
    RectUnion(r, b, r);
  }
  for (const auto& t : Texts.Items()) {
    t->GetBounds(b);
    RectUnion(r, b, r);
  }
  for (const auto& p : Pads.Items()) widen(p->Position);
}

void TComposant::GetSideBounds(TRect& r) const {
  GetBounds(r);
  // For each side, every pad adds a box of half its width and half its extent for that side around
  // its position.
  for (int side = 0; side <= 1; ++side) {
    TRect e{INT32_MAX, INT32_MAX, 0, 0};
    for (const auto& p : Pads.Items()) {
      const long long x = p->Position.x, y = p->Position.y;
      const long long w = p->WidthForSide(side) / 2, h = p->ExtentForSide(side) / 2;
      e.Right = std::max(e.Right, Clamp32(x + w));
      e.Bottom = std::max(e.Bottom, Clamp32(y + h));
      e.Left = std::min(e.Left, Clamp32(x - w));
      e.Top = std::min(e.Top, Clamp32(y - h));
    }
    RectUnion(r, e, r);
  }
}

void TComposant::MoveOriginTo(const TPoint& p) {
  // The offset is p minus the current origin, so the origin lands on p unless the clamping cut the
  // offset.
  Translate({Clamp32(static_cast<long long>(p.x) - Origin.x), Clamp32(static_cast<long long>(p.y) - Origin.y)});
}

void TComposant::PlaceInRect(int32_t left, int32_t top, int32_t right, int32_t bottom, bool snap,
                             bool useSideBounds) {
  TRect b;
  if (useSideBounds) GetSideBounds(b);
  else GetBounds(b);
  // Empty bounds (nothing widened them) centre the origin itself.
  if (b.Right < b.Left) b.Left = b.Right = Origin.x;
  if (b.Bottom < b.Top) b.Top = b.Bottom = Origin.y;
  // The bounds are centred in the rectangle, with the origin kept at its distance from the bounds'
  // left edge. For a rectangle from 0 to 1000, bounds from 100 to 300 and origin 150: nx = 0 + 50
  // + (1000 - 200) / 2 = 450, so the bounds then span 400 to 600.
  const long long nx = static_cast<long long>(left) + (static_cast<long long>(Origin.x) - b.Left) +
                       ((static_cast<long long>(right) - left) - Extent(b.Left, b.Right)) / 2;
  const long long ny = static_cast<long long>(top) + (static_cast<long long>(Origin.y) - b.Top) +
                       ((static_cast<long long>(bottom) - top) - Extent(b.Top, b.Bottom)) / 2;
  TPoint p{Clamp32(nx), Clamp32(ny)};
  // Snapping comes after the centring, so the snapped point, not the exact centre, becomes the
  // origin.
  if (snap) SnapToGrid(p, 254);
  MoveOriginTo(p);
}

double TComposant::FitScale(int w, int h, bool allowRotate) {
  TRect b;
  GetSideBounds(b);
  if (allowRotate) {
    const long long bw = Extent(b.Left, b.Right), bh = Extent(b.Top, b.Bottom);
    // The footprint turns 90 degrees when its longer direction differs from the view's. A square
    // view never rotates it.
    if ((w > h && bh > bw) || (w < h && bw > bh)) {
      Rotate(Origin, 90);
      StackLabels();
      GetSideBounds(b);
    }
  }
  const long long bw = Extent(b.Left, b.Right), bh = Extent(b.Top, b.Bottom);
  const double sx = bw == 0 ? 5.0 : w * 100.0 / static_cast<double>(bw);
  const double sy = bh == 0 ? 5.0 : h * 100.0 / static_cast<double>(bh);
  // For w = 800, h = 600 and bounds of 4000 x 2000: sx = 20 and sy = 30. The minimum is 20, which
  // is below 800 / 3, so s = 20 x 0.8 = 16.
  double s = std::min(sx, sy);
  s = std::min(s, w / 3.0);
  s *= 0.8;
  if (s <= 0) s = 10.0;  // an empty view
  // The view size is turned into footprint units with the inverse of ScaleToPixels (value x Scale
  // / 100). With s = 16, that gives 5000 x 3750, and the footprint is centred in it.
  PlaceInRect(0, 0, platform::RoundHalfEven(w * 100.0 / s), platform::RoundHalfEven(h * 100.0 / s), false, true);
  return s;
}
