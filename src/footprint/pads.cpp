/*
 * Builds pads from their records and keeps their shapes consistent when they are mirrored or
 * rotated. Mirror and Rotate move the position and remap the finger codes of both land shapes, and
 * Rotate also swaps widths and heights once per quarter turn. Normalise squares regular shapes.
 * For a pad on both sides with a shared shape, it also copies shape 0 onto side 1. ShapeForSide
 * and ExtentForSide then read the result per side.
 */
#include "footprint/pads.h"

#include "common/text_and_numbers.h"

TPastille::TPastille(const TCpsRecord& r) {
  Position = {r.Coord(0), r.Coord(1)};
  Number = r.Int(2);
  PadInt = r.Int(3);
  PadByte = r.Byte(4);
  Name = r.Text(5);
  PadByte2 = r.Byte(6);
  SideSet = r.Byte(7);
  SharedShape = r.Byte(8);
  Shape0 = {r.Int(9), r.Int(10), r.Byte(11)};
  Shape1 = {r.Int(12), r.Int(13), r.Byte(14)};
  Hole = {r.Int(15), r.Int(16), r.Byte(17)};
  PadByte3 = r.Byte(18);
  PadByte4 = r.Byte(19);
  LastInt = r.Int(21);
}

void TPastille::Assign(const TAncetre& source) {
  const auto& s = SameClass(source, *this);
  Position = s.Position;
  Number = s.Number;
  PadInt = s.PadInt;
  PadByte = s.PadByte;
  Name = s.Name;
  PadByte2 = s.PadByte2;
  SideSet = s.SideSet;
  SharedShape = s.SharedShape;
  Shape0 = s.Shape0;
  Shape1 = s.Shape1;
  Hole = s.Hole;
  PadByte3 = s.PadByte3;
  LastInt = s.LastInt;
  PadByte4 = s.PadByte4;
  Reserve = s.Reserve;
}

std::unique_ptr<TAncetre> TPastille::Clone() const {
  auto p = std::make_unique<TPastille>();
  p->Assign(*this);
  return p;
}

namespace {
// Swaps code a with b in place and leaves any other code unchanged, so applying the same mirror
// twice restores it.
void MapCode(uint8_t& code, uint8_t a, uint8_t b) {
  if (code == a) code = b;
  else if (code == b) code = a;
}

// One quarter turn of a finger code: 7 -> 10 -> 8 -> 9 -> 7, 11 -> 14 -> 12 -> 13 -> 11.
uint8_t QuarterTurn(uint8_t code) {
  switch (code) {
    case 7: return 10;
    case 10: return 8;
    case 8: return 9;
    case 9: return 7;
    case 11: return 14;
    case 14: return 12;
    case 12: return 13;
    case 13: return 11;
    default: return code;
  }
}
}  // namespace

void TPastille::Mirror(const TPoint& center, bool horizontal) {
  MirrorPoint(Position, center, horizontal);
  for (TPadShape* s : {&Shape1, &Shape0}) {
    if (horizontal) {
      MapCode(s->Code, 7, 8);
      MapCode(s->Code, 11, 12);
    } else {
      MapCode(s->Code, 9, 10);
      MapCode(s->Code, 13, 14);
    }
  }
}

void TPastille::Rotate(const TPoint& center, int angle) {
  RotatePoint(Position, center, angle);
  // Squaring regular shapes first keeps them square through the width and height swaps below.
  Normalise();
  // Gives 0..3 turns for any angle: -90 gives 3, 450 gives 1, and 135 counts as one turn because
  // the division truncates.
  const int turns = ((angle / 90) % 4 + 4) % 4;
  for (int t = 0; t < turns; ++t) {
    for (TPadShape* s : {&Shape0, &Shape1, &Hole}) std::swap(s->Width, s->Height);
    Shape0.Code = QuarterTurn(Shape0.Code);
    Shape1.Code = QuarterTurn(Shape1.Code);
  }
}

uint8_t TPastille::SideCode() const {
  switch (SideSet) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 3;
    default: return 5;
  }
}

void TPastille::Normalise() {
  if (IsRegularShape(Shape0.Code)) Shape0.Height = Shape0.Width;
  // Sits between the two squarings so that a copied shape 0 is already square when side 1 takes
  // it.
  if (SideCode() == 3 && SharedShape != 0) Shape1 = Shape0;
  if (IsRegularShape(Shape1.Code)) Shape1.Height = Shape1.Width;
  if (IsRegularShape(Hole.Code)) Hole.Height = Hole.Width;
}

const TPadShape& TPastille::ShapeForSide(int side) const {
  if (SharedShape != 0) return Shape0;
  return side == 0 ? Shape0 : Shape1;
}

int32_t TPastille::ExtentForSide(int side) const {
  const TPadShape& s = ShapeForSide(side);
  // Any other shape returns its height, so an oblong of 150 x 80 gives 80.
  return IsRegularShape(s.Code) ? s.Width : s.Height;
}

void TListPas::NormaliseAll() {
  for (auto& p : items_) p->Normalise();
}

void SideName(int side, int form, bool capitalise, std::string& text) {
  static const char* const names[3][3] = {
      {"Le coté cuivre", "Coté cuivre", "Cuivre"},
      {"Le coté composants", "Coté composant", "Composants"},
      {"implantation", "implantation", "implantation"},
  };
  if (side < 0 || side > 2 || form < 1 || form > 3) return;
  text = names[side][form - 1];
  // Only an ASCII lowercase first letter is raised, so side 2 in form 3 gives "Implantation".
  TrimLeadingChar(text, ' ');
  if (capitalise && !text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
}
