#pragma once
// A point object and its list (the vertices of zones).
#include "footprint/drawable_objects.h"

class TPointObjet : public TAncetre {
 public:
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Reserve = 0;  // always 0

  TPointObjet() = default;
  TPointObjet(int32_t x, int32_t y) : X(x), Y(y) {}

  void Assign(const TAncetre& source) override;
  std::unique_ptr<TAncetre> Clone() const override;

  void SetPoint(const TPoint& p) { X = p.x; Y = p.y; }
  TPoint GetPoint() const { return {X, Y}; }
  // Mirror and translation check for overflow (EIntOverflow).
  void Mirror(const TPoint& center, bool horizontal);
  void Translate(const TPoint& offset);
  void Rotate(const TPoint& center, int angle);
};

class TListPoint : public TObjectList<TPointObjet> {
 public:
  // Replaces this list's points with copies of those of `source`.
  void AssignPoints(const TListPoint& source);
  void TranslateAll(const TPoint& offset);
  void MirrorAll(const TPoint& center, bool horizontal);
  void RotateAll(const TPoint& center, int angle);
};
