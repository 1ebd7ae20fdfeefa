// Outline segments, arcs, zones, pads and texts: their geometry and transformations.
#include <gtest/gtest.h>

#include "footprint/dashed_lines_and_vertical_text.h"
#include "footprint/outlines_arcs_zones.h"
#include "footprint/footprint_texts.h"
#include "footprint/pads.h"
#include "footprint_test_support.h"

using namespace fp_test;

namespace {
TArc MakeArc(int s, int e, TPoint c = {0, 0}, int r = 100) {
  TArc a;
  a.Position = c;
  a.Radius = r;
  a.StartAngle = s;
  a.EndAngle = e;
  return a;
}
TRect Bounds(const TArc& a) {
  TRect r;
  a.GetBounds(r);
  return r;
}
}  // namespace

// Rectangles read as left, top, right, bottom, and y grows downward, so the arc from 0 to 90 about
// the origin with radius 100 reaches up to y = -100 and right to x = 100, giving {0, -100, 100,
// 0}.
TEST(Arc, BoundsFollowTheDirectionsItPasses) {
  struct Case { int s, e; TRect bounds; };
  const Case cases[] = {
      {0, 90, {0, -100, 100, 0}},        // the point above the centre on the canvas
      {270, 90, {0, -100, 100, 100}},    // wraps past 0: right = cx + r
      {90, 270, {-100, -100, 0, 100}},
      {0, 360, {-100, -100, 100, 100}},  // full circle
      {45, 45, {-100, -100, 100, 100}},  // start = end: full circle
      {180, 270, {-100, 0, 0, 100}},
  };
  for (const auto& k : cases) EXPECT_EQ(Bounds(MakeArc(k.s, k.e)), k.bounds) << k.s << ".." << k.e;
  // With the centre moved to (1000, 500), the same quarter shifts with it: left 1000, top 500 -
  // 100 = 400, right 1100, bottom 500.
  EXPECT_EQ(Bounds(MakeArc(0, 90, {1000, 500})), (TRect{1000, 400, 1100, 500}));
}

TEST(Arc, RotationAndMirrorKeepAnglesInRange) {
  struct Case { int s, e; bool mirror, horizontal; int angle; int s2, e2; };
  const Case cases[] = {
      {90, 180, false, false, 90, 0, 90},
      {0, 90, false, false, 90, 270, 360},  // the end 0 is written 360
      {0, 90, true, true, 0, 90, 180},
      {0, 90, true, false, 0, 270, 360},
      {10, 20, false, false, -450, 100, 110},
      {10, 20, false, false, 900, 190, 200},
  };
  for (const auto& k : cases) {
    TArc a = MakeArc(k.s, k.e);
    // A horizontal mirror maps each angle to 180 minus it and swaps the ends, so 0..90 becomes
    // 90..180; the other mirror maps it to 360 minus it, so 0..90 becomes 270..360.
    if (k.mirror) a.Mirror({0, 0}, k.horizontal);
    else a.Rotate({0, 0}, k.angle);
    EXPECT_EQ(a.StartAngle, k.s2) << k.s << ".." << k.e;
    EXPECT_EQ(a.EndAngle, k.e2) << k.s << ".." << k.e;
  }
}

TEST(Arc, AFullCircleStaysOneAfterMirrorAndRotation) {
  for (bool horizontal : {true, false}) {
    TArc a = MakeArc(0, 360, {500, 500});
    a.Mirror({500, 500}, horizontal);
    EXPECT_TRUE(a.IsFullCircle());
    // A radius of 100 about (500, 500) must still give 400..600 on both axes after the mirror and
    // after the 45-degree turn.
    EXPECT_EQ(Bounds(a), (TRect{400, 400, 600, 600}));
    a.Rotate({500, 500}, 45);
    EXPECT_TRUE(a.IsFullCircle());
    EXPECT_EQ(Bounds(a), (TRect{400, 400, 600, 600}));
  }
  // A span of exactly 360 counts as a full circle even from a negative start; -90..90 spans only
  // 180.
  EXPECT_TRUE(MakeArc(-90, 270).IsFullCircle());
  EXPECT_FALSE(MakeArc(-90, 90).IsFullCircle());
}

TEST(ContourAndZone, HitTestsAndCopies) {
  TContour c;
  c.A1 = {0, 0};
  c.A2 = {500, 500};
  EXPECT_TRUE(c.IsInRect({400, 400}, {600, 600})) << "either end inside";
  // The segment from (0, 0) to (500, 500) crosses this rectangle, yet neither end lies in it, so
  // the test fails: only the ends are checked.
  EXPECT_FALSE(c.IsInRect({100, 100}, {200, 200}));

  TZoneDessin z;
  for (TPoint p : {TPoint{0, 0}, TPoint{100, 0}, TPoint{100, 100}}) z.Points.Add(std::make_shared<TPointObjet>(p.x, p.y));
  EXPECT_TRUE(z.IsInRect({0, 0}, {100, 100}));
  EXPECT_FALSE(z.IsInRect({0, 0}, {100, 99})) << "every vertex must be inside";
  // A zone with no vertices has none outside, so it counts as inside any rectangle.
  EXPECT_TRUE(TZoneDessin().IsInRect({0, 0}, {1, 1}));

  TZoneDessin other;
  other.Points.Add(std::make_shared<TPointObjet>(7, 7));
  other.Color = 99;
  // Assign copies Color from z but leaves the target's own single vertex in place.
  other.Assign(z);
  EXPECT_EQ(other.Points.Count(), 1) << "assigning keeps the zone's own vertices";
  EXPECT_EQ(other.Color, z.Color);
  auto clone = z.Clone();
  // Clone returns a base object; the cast to a reference throws std::bad_cast if it is not a zone.
  auto& zc = dynamic_cast<TZoneDessin&>(*clone);
  ASSERT_EQ(zc.Points.Count(), 3);
  zc.Translate({1, 1});
  EXPECT_EQ(z.Point(2), (TPoint{100, 100})) << "the clone owns copies";
  TRect r;
  TZoneDessin().GetBounds(r);
  // An empty zone's bounds come out inverted, left and top at INT32_MAX and right and bottom at 0.
  EXPECT_EQ(r, (TRect{INT32_MAX, INT32_MAX, 0, 0}));
  // A zone cannot be assigned to a contour; the mismatch throws EInvalidCast.
  EXPECT_THROW(c.Assign(z), EInvalidCast);
}

TEST(ContourAndZone, DescriptionAndFileLine) {
  TContour c;
  c.A1 = {0, 10};
  c.A2 = {100, -5};
  c.Width = 25;
  c.DashStyle = 1;
  c.Color = 255;
  std::string text;
  c.Description(text);
  // A width of 25 is shown as 0.25mm, and dash style 1 has its own French name.
  EXPECT_EQ(text, "[0,10], [100,-5], Epaisseur=0.25mm, Pointillé fin");
  c.FileLine(text);
  // Each field is followed by the 0xB7 separator byte: both ends, width, dash style, colour, then
  // two zeros. The literal is split so that the hex escape does not swallow the digits that follow
  // it.
  EXPECT_EQ(text, "0\xB7" "10\xB7" "100\xB7-5\xB7" "25\xB7" "1\xB7" "255\xB7" "0\xB7" "0\xB7");
}

TEST(Pad, SideCodesNamesAndNormalising) {
  TPastille p;
  // Side set 1 gives code 0, 2 gives 1, and 3 gives 3; 0 and 5 both give 5.
  for (auto [set, code] : {std::pair{1, 0}, {2, 1}, {3, 3}, {0, 5}, {5, 5}}) {
    p.SideSet = static_cast<uint8_t>(set);
    EXPECT_EQ(p.SideCode(), code) << set;
  }
  p.SideSet = 3;
  p.SharedShape = 1;
  p.Shape0 = {150, 80, 0};
  p.Shape1 = {10, 10, 1};
  p.Hole = {60, 40, 3};
  // With a shared shape on both sides, Shape1 takes Shape0, and shapes of code 0 and 3 are made
  // square on their width here: 150 x 80 becomes 150 x 150, and the 60 x 40 hole becomes 60 x 60.
  p.Normalise();
  EXPECT_EQ(p.Shape0, (TPadShape{150, 150, 0}));
  EXPECT_EQ(p.Shape1, (TPadShape{150, 150, 0}));
  EXPECT_EQ(p.Hole, (TPadShape{60, 60, 3}));

  struct NameCase { int side, form; bool cap; std::string text; };
  for (const auto& k : {NameCase{1, 2, false, "Coté composant"}, NameCase{0, 3, true, "Cuivre"},
                        NameCase{0, 1, false, "Le coté cuivre"}, NameCase{2, 1, true, "Implantation"},
                        NameCase{3, 1, false, "unchanged"}, NameCase{0, 4, false, "unchanged"}}) {
    // Side 3 and form 4 leave the string untouched, which the "unchanged" cases rely on.
    std::string t = "unchanged";
    SideName(k.side, k.form, k.cap, t);
    EXPECT_EQ(t, k.text);
  }
}

TEST(Pad, MirrorAndRotationTurnFingers) {
  struct Case { uint8_t code; bool horizontal; uint8_t mirrored; };
  // A horizontal mirror swaps codes 7 and 8 and codes 11 and 12; the other mirror swaps 9 and 10
  // and 13 and 14. Code 3, and 7 under the other mirror, stay as they are.
  for (const auto& k : {Case{7, true, 8}, Case{11, true, 12}, Case{8, true, 7}, Case{7, false, 7},
                        Case{9, false, 10}, Case{14, false, 13}, Case{3, true, 3}}) {
    TPastille p;
    p.Shape0.Code = p.Shape1.Code = k.code;
    p.Mirror({0, 0}, k.horizontal);
    EXPECT_EQ(p.Shape0.Code, k.mirrored) << int(k.code);
    EXPECT_EQ(p.Shape1.Code, k.mirrored) << int(k.code);
  }
  struct Turn { int angle; TPadShape after; };
  // A quarter turn swaps width and height and turns the finger code: from 200 x 100 code 7, 90
  // gives code 10, 180 gives code 8, and -90 or 270 give code 9. 450 acts as 90, while 0 and 45
  // leave the shape as it was.
  for (const auto& k : {Turn{90, {100, 200, 10}}, Turn{180, {200, 100, 8}}, Turn{-90, {100, 200, 9}},
                        Turn{270, {100, 200, 9}}, Turn{0, {200, 100, 7}}, Turn{45, {200, 100, 7}},
                        Turn{450, {100, 200, 10}}}) {
    TPastille p;
    p.Position = {100, 0};
    p.SideSet = 1;
    p.Shape0 = {200, 100, 7};
    p.Rotate({0, 0}, k.angle);
    EXPECT_EQ(p.Shape0, k.after) << k.angle;
  }
  TPastille p;
  p.Position = {100, 0};
  p.Rotate({0, 0}, 90);
  // The position turns about the origin as the arcs do: (100, 0) by 90 goes to (0, 100).
  EXPECT_EQ(p.Position, (TPoint{0, 100}));
}

TEST(Text, MeasuresBoundsAndTurns) {
  FixedMeasurer fixed;
  TTexte t;
  EXPECT_EQ(t.Text, "Corvant");
  EXPECT_EQ(t.Font.Hauteur, 400);
  EXPECT_EQ(t.TextInt, -1);
  t.Text = "AB";
  t.Font.Hauteur = 300;
  // Under the fixed measurer, "AB" at height 300 measures 600, so each character is as wide as the
  // height.
  EXPECT_EQ(t.MeasureWidth(), 600);
  t.Ref = {1000, 500};
  struct Case { int angle, align; TRect bounds; };
  for (const auto& k : {Case{0, 0, {1000, 500, 1600, 800}}, Case{0, 2, {400, 500, 1000, 800}},
                        Case{0, 6, {700, 500, 1300, 800}}, Case{90, 0, {1000, -100, 1300, 500}},
                        Case{90, 2, {1000, 500, 1300, 1100}}, Case{90, 6, {1000, 200, 1300, 800}}}) {
    t.Font.Angle = k.angle;
    t.Alignment = k.align;
    TRect r;
    t.GetBounds(r);
    EXPECT_EQ(r, k.bounds) << k.angle << " " << k.align;
  }
  t.Font.Angle = 0;
  t.Rotate({0, 0}, 90);
  // The font angle turns against the rotation, as the arc angles do: +90 gives 270 and -90 gives
  // 90.
  EXPECT_EQ(t.Font.Angle, 270);
  t.Font.Angle = 0;
  t.Rotate({0, 0}, -90);
  EXPECT_EQ(t.Font.Angle, 90);
  EXPECT_EQ(TextSizeForFont("AB", {"Arial", 300, 0, 0, 0}), (TPoint{600, 300}));
  EXPECT_EQ(TextSizeForFont("AB", {"Arial", 0, 0, 0, 0}), (TPoint{0, 0}));
}

TEST(Text, RealFontsMeasureInProportion) {
  // With the font metrics, a longer text is wider, and the width scales with the height.
  TTexte t;
  t.Text = "Align";
  t.Font.Hauteur = 200;
  const int w200 = t.MeasureWidth();
  t.Font.Hauteur = 400;
  const int w400 = t.MeasureWidth();
  EXPECT_GT(w200, 200);
  EXPECT_NEAR(w400, 2 * w200, 8);
  t.Font.Hauteur = 1000000;  // measured at a bounded size, scaled
  // A height of 1,000,000 is 2500 times 400, so the width scaled back by 2500 must match w400.
  EXPECT_NEAR(t.MeasureWidth() / 2500.0, w400, 8);
}

TEST(Text, ListSortsByEachCriterion) {
  TListTexte list;
  const std::vector<std::tuple<std::string, std::string, int>> items = {
      {"R10", "b", 30}, {"r2", "C", 10}, {"R2", "a", 20}, {"Q1", "B", 40}};
  for (const auto& [text, name, y] : items) {
    auto t = std::make_shared<TTexte>();
    t->Text = text;
    t->Name = name;
    t->Ref.y = y;
    list.Add(t);
  }
  auto texts = [&] {
    std::vector<std::string> v;
    for (const auto& t : list.Items()) v.push_back(t->Text);
    return v;
  };
  list.Sort(1);
  // Criterion 1 orders by Ref.y: 10, 20, 30, 40.
  EXPECT_EQ(texts(), (std::vector<std::string>{"r2", "R2", "R10", "Q1"}));
  list.Sort(4);
  const auto natural = texts();
  // Criterion 4 compares numbers by value, so R2 comes before R10.
  EXPECT_LT(std::find(natural.begin(), natural.end(), "R2"), std::find(natural.begin(), natural.end(), "R10"));
  list.Sort(3);
  // Criterion 3 orders by Name without regard to case: a, b or B, then C.
  EXPECT_EQ(list[0]->Name, "a");
  EXPECT_EQ(list[3]->Name, "C");
  list.Sort(2);
  EXPECT_EQ(list[0]->Text, "Q1");
  // Criterion 2 compares Text by character, so R10 sorts before R2.
  EXPECT_EQ(list[1]->Text, "R10");
  const auto before = texts();
  list.Sort(9);
  // An unknown criterion leaves the order as it was.
  EXPECT_EQ(texts(), before);
  TListObjetV other;
  // The base list class has no comparison of its own; sorting it throws EAbstractError.
  EXPECT_THROW(other.Sort(1), EAbstractError);
}
