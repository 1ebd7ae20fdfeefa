/*
 * Moves single vertices and whole vertex lists. Translation and mirroring compute in 64 bits and
 * throw EIntOverflow when a coordinate leaves the int32 range. The list operations apply one move
 * to each point in turn.
 */
#include "footprint/point_list.h"

namespace {
int32_t Checked(int64_t v) {
  if (v < INT32_MIN || v > INT32_MAX) throw EIntOverflow();
  return static_cast<int32_t>(v);
}
}  // namespace

void TPointObjet::Assign(const TAncetre& source) {
  const auto& s = SameClass(source, *this);
  X = s.X;
  Y = s.Y;
  Reserve = s.Reserve;
}

std::unique_ptr<TAncetre> TPointObjet::Clone() const {
  auto p = std::make_unique<TPointObjet>();
  p->Assign(*this);
  return p;
}

// Mirroring maps one coordinate to 2c minus itself: c.x = 10 and X = 3 give 17.
void TPointObjet::Mirror(const TPoint& c, bool horizontal) {
  if (horizontal)
    X = Checked(2 * int64_t(c.x) - X);
  else
    Y = Checked(2 * int64_t(c.y) - Y);
}

void TPointObjet::Translate(const TPoint& offset) {
  X = Checked(int64_t(X) + offset.x);
  Y = Checked(int64_t(Y) + offset.y);
}

void TPointObjet::Rotate(const TPoint& center, int angle) {
  TPoint p = GetPoint();
  RotatePoint(p, center, angle);
  SetPoint(p);
}

void TListPoint::AssignPoints(const TListPoint& source) {
  // Clearing first would drop a self-source's points before they could be cloned.
  if (&source == this) return;
  items_.clear();
  source.AddClones(*this);
}

void TListPoint::TranslateAll(const TPoint& offset) {
  for (auto& p : items_) p->Translate(offset);
}

void TListPoint::MirrorAll(const TPoint& center, bool horizontal) {
  for (auto& p : items_) p->Mirror(center, horizontal);
}

void TListPoint::RotateAll(const TPoint& center, int angle) {
  for (auto& p : items_) p->Rotate(center, angle);
}
