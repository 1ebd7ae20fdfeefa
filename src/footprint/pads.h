#pragma once
// Pads: a copper land at a position on side 0, side 1 or both, one shape per side and a hole.
#include <string>

#include "footprint/outlines_arcs_zones.h"

// A pad shape: width, height (1/100 mm) and shape code 0..14.
struct TPadShape {
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t Code = 0;
  bool operator==(const TPadShape&) const = default;
};

// Codes 0 round, 3 square, 5 hexagon and 6 octagon use the width only.
inline bool IsRegularShape(uint8_t code) { return code == 0 || code == 3 || code == 5 || code == 6; }
inline bool IsFingerShape(uint8_t code) { return code >= 7 && code <= 14; }

// A pad of a footprint.
class TPastille : public TAvecPosition {
 public:
  int32_t Number = 0;
  int32_t PadInt = 0;
  uint8_t PadByte = 0;
  std::string Name;
  uint8_t PadByte2 = 0;
  uint8_t SideSet = 3;      // bit 0 side 0, bit 1 side 1
  uint8_t SharedShape = 0;  // the side-0 shape serves both sides
  TPadShape Shape0, Shape1, Hole;
  uint8_t PadByte3 = 0;
  int32_t LastInt = 0;
  uint8_t PadByte4 = 0;
  int32_t Reserve = 0;  // always 0

  TPastille() = default;
  // The 22 fields of a "#Pastille" record (field 20 is not read).
  explicit TPastille(const TCpsRecord& record);
  void Assign(const TAncetre& source) override;
  std::unique_ptr<TAncetre> Clone() const override;
  // Mirror maps the finger codes of both sides (7/8 and 11/12 horizontally, 9/10 and 13/14
  // vertically).
  void Mirror(const TPoint& center, bool horizontal) override;
  // Rotates the position, normalises, and turns the shapes by (angle / 90) mod 4 quarter turns.
  void Rotate(const TPoint& center, int angle) override;

  uint8_t SideCode() const;  // 0 {0}, 1 {1}, 3 {0, 1}, 5 other
  void Normalise();
  const TPadShape& ShapeForSide(int side) const;
  int32_t WidthForSide(int side) const { return ShapeForSide(side).Width; }
  int32_t ExtentForSide(int side) const;
};

// The pads of a component.
class TListPas : public TVisibleList<TPastille> {
 public:
  void NormaliseAll();
};

// French name of a board side (0 copper, 1 components, 2 placement) in form 1, 2 or 3;
// another side or form leaves `text` as it is.
void SideName(int side, int form, bool capitalise, std::string& text);
