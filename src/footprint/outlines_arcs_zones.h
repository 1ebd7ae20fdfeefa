#pragma once
// Outline segments, arcs and filled zones of a footprint.
#include <string>

#include "footprint/point_list.h"
#include "footprint/cps_record.h"
#include "footprint/drawable_objects.h"

// An object defined by two points A1 and A2.
class TCustomA1A2 : public TVisible {
 public:
  TPoint A1, A2;

  void Assign(const TAncetre& source) override;
  void Zoom(bool multiply, double factor) override;
  bool IsInRect(const TPoint& p1, const TPoint& p2) const override;
  void Translate(const TPoint& offset) override;
  void Mirror(const TPoint& center, bool horizontal) override;
  void Rotate(const TPoint& center, int angle) override;
  virtual void SwapEnds();
  virtual void Description(std::string& text) const;
  virtual void FileLine(std::string& text) const;
};

// A straight outline segment with its width, dash style (0..7) and colour.
class TContour : public TCustomA1A2 {
 public:
  int32_t Width = 0;
  uint8_t DashStyle = 0;
  int32_t Color = 0;
  int32_t Reserve = 0;  // always 0

  TContour() = default;
  // Fields: X1, Y1, X2, Y2, width, dash style, colour.
  explicit TContour(const TCpsRecord& record);
  void Assign(const TAncetre& source) override;
  std::unique_ptr<TAncetre> Clone() const override;
  void Description(std::string& text) const override;
  void FileLine(std::string& text) const override;
};

// The outline segments of a component.
class TListCustomA1A2 : public TVisibleList<TContour> {};

// An object placed at one point.
class TAvecPosition : public TVisible {
 public:
  TPoint Position;

  void Zoom(bool multiply, double factor) override { ScalePoint(Position, multiply, factor); }
  bool IsInRect(const TPoint& p1, const TPoint& p2) const override { return PointInRect(Position, p1, p2); }
  void Translate(const TPoint& offset) override { AddPoint(Position, offset); }
  void Mirror(const TPoint& center, bool horizontal) override { MirrorPoint(Position, center, horizontal); }
  void Rotate(const TPoint& center, int angle) override { RotatePoint(Position, center, angle); }
};

// A circular arc: centre, radius, start and end angles (degrees, counter-clockwise on the
// canvas), line width, fill kind and colour.
class TArc : public TAvecPosition {
 public:
  int32_t Radius = 0;
  int32_t StartAngle = 0;
  int32_t EndAngle = 0;
  int32_t Width = 20;
  uint8_t FillKind = 0;
  int32_t Color = 0xFF0000;
  int32_t Reserve = 0;  // always 0

  TArc() = default;
  // Fields: centre X, centre Y, radius, start, end, width, fill kind, colour.
  explicit TArc(const TCpsRecord& record);
  void Assign(const TAncetre& source) override;
  std::unique_ptr<TAncetre> Clone() const override;
  void Zoom(bool multiply, double factor) override;
  void Mirror(const TPoint& center, bool horizontal) override;
  void Rotate(const TPoint& center, int angle) override;
  // Start and end on the same direction (angles taken modulo 360, negatives included).
  bool IsFullCircle() const;
  void GetBounds(TRect& rect) const;
};

// A polygon given by its vertices.
class TCustomZone : public TVisible {
 public:
  TListPoint Points;

  // Keeps this zone's own vertices: only a clone copies them.
  void Assign(const TAncetre& source) override;
  std::unique_ptr<TAncetre> Clone() const override;
  void Zoom(bool multiply, double factor) override;
  bool IsInRect(const TPoint& p1, const TPoint& p2) const override;
  void Translate(const TPoint& offset) override { Points.TranslateAll(offset); }
  void Mirror(const TPoint& center, bool horizontal) override { Points.MirrorAll(center, horizontal); }
  void Rotate(const TPoint& center, int angle) override { Points.RotateAll(center, angle); }
  TPoint Point(int i) const { return Points[i]->GetPoint(); }
  // From (INT32_MAX, INT32_MAX, 0, 0) widened by every vertex.
  void GetBounds(TRect& rect) const;
};

// A filled drawing zone: colour (or the drawing's default colour), fill style (0 solid,
// 1 outline, 2..7 hatching) and outline width.
class TZoneDessin : public TCustomZone {
 public:
  int32_t Color = 0;
  uint8_t LayerColor = 1;
  uint8_t FillStyle = 0;
  int32_t Width = 20;
  int32_t Reserve = 0;  // always 0

  TZoneDessin() = default;
  // Fields: colour, layer flag, fill style, vertex count n, width (0 reads 20), unread,
  // then X and Y of each vertex.
  explicit TZoneDessin(const TCpsRecord& record);
  void Assign(const TAncetre& source) override;
  std::unique_ptr<TAncetre> Clone() const override;
};

// An angle brought into 0..359.
inline int32_t NormalAngle(long long a) { return static_cast<int32_t>(((a % 360) + 360) % 360); }
