// The component: defaults, side modes, bounds, placement, fitting and transformations.
#include <gtest/gtest.h>

#include "footprint/component.h"
#include "footprint_test_support.h"

using namespace fp_test;

namespace {
// Builds a pad at `p` on the given side set. Both shapes default to 100 by 100 with code 0.
std::shared_ptr<TPastille> Pad(TPoint p, uint8_t sides, TPadShape s0 = {100, 100, 0}, TPadShape s1 = {100, 100, 0}) {
  auto pad = std::make_shared<TPastille>();
  pad->Position = p;
  pad->SideSet = sides;
  pad->Shape0 = s0;
  pad->Shape1 = s1;
  return pad;
}
std::shared_ptr<TContour> Line(TPoint a, TPoint b) {
  auto c = std::make_shared<TContour>();
  c->A1 = a;
  c->A2 = b;
  return c;
}
// Every coordinate of the component, to compare states.
std::string Coordinates(const TComposant& c) {
  std::string s = PointToText(c.Origin);
  for (const auto& l : c.Contours.Items()) s += PointToText(l->A1) + PointToText(l->A2);
  for (const auto& p : c.Pads.Items()) s += PointToText(p->Position) + std::to_string(p->Shape0.Code);
  for (const auto& a : c.Arcs.Items())
    s += PointToText(a->Position) + std::to_string(a->StartAngle) + "/" + std::to_string(a->EndAngle);
  for (const auto& z : c.Zones.Items())
    for (int i = 0; i < z->Points.Count(); ++i) s += PointToText(z->Point(i));
  for (const auto& t : c.Texts.Items()) s += PointToText(t->Ref) + std::to_string(t->Font.Angle);
  for (const auto& l : c.Labels) s += PointToText({l.X, l.Y});
  return s;
}
}  // namespace

TEST(Composant, StartsWithItsDefaults) {
  TComposant c;
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_EQ(c.Ref.SideMode, 3);
  EXPECT_EQ(c.Ref.Int3, 100);
  EXPECT_EQ(c.Ref.ShowTexts, 1);
  EXPECT_EQ(c.Origin, (TPoint{762, 762}));
  EXPECT_EQ(c.Labels[0].Texte, "Nom");
  EXPECT_EQ((TPoint{c.Labels[0].X, c.Labels[0].Y}), (TPoint{762, 812}));
  EXPECT_EQ(c.Labels[1].Texte, "Valeur");
  EXPECT_EQ((TPoint{c.Labels[1].X, c.Labels[1].Y}), (TPoint{762, 1112}));
  EXPECT_EQ(c.Labels[3].Y, 1712);
  EXPECT_EQ(c.Labels[0].Visible, 1);
  EXPECT_EQ(c.Labels[2].Visible, 0);
  EXPECT_EQ(c.Labels[2].Police, (TPolice{"Arial", 300, 0, 0, 0}));
  c.Texts.Add(std::make_shared<TTexte>());
  EXPECT_TRUE(c.IsEmpty()) << "texts do not count";
  c.Ref.Int1 = 42;
  c.Labels[0].Alignement = 6;
  c.Pads.Add(Pad({0, 0}, 3));
  // Clear(true) empties pads and texts but keeps Ref.Int1 and the label alignments.
  c.Clear(true);
  EXPECT_TRUE(c.Pads.Empty());
  EXPECT_TRUE(c.Texts.Empty());
  EXPECT_EQ(c.Ref.Int1, 42) << "the first integer is not reset";
  EXPECT_EQ(c.Labels[0].Alignement, 6) << "label alignments are not reset";
}

TEST(Composant, SideModeFollowsThePads) {
  struct Case { std::vector<uint8_t> sides; uint8_t mode; };
  // Sides 1 and 3 mixed give mode 4, all 3 give 3, all 1 give 0 and all 2 give 1. With no pads,
  // the earlier mode 7 is kept.
  for (const auto& k : {Case{{1, 3, 3}, 4}, Case{{3, 3}, 3}, Case{{1, 1}, 0}, Case{{2, 2}, 1}, Case{{}, 7}}) {
    TComposant c;
    c.Ref.SideMode = 7;
    for (uint8_t s : k.sides) c.Pads.Add(Pad({0, 0}, s, {150, 80, 0}));
    c.UpdateSideMode();
    EXPECT_EQ(c.Ref.SideMode, k.mode);
    if (k.mode == 4) {
      EXPECT_EQ(c.Pads[0]->Shape0.Height, 150) << "a mixed component normalises its pads";
    }
  }
  TComposant c;
  c.Pads.Add(Pad({0, 0}, 3));
  c.Pads.Add(Pad({0, 0}, 1));
  // Side set 2 moves every pad to side 1, so CountPadsOnSide(1) counts both pads.
  c.SetPadSides(2);
  EXPECT_EQ(c.Ref.SideMode, 1);
  EXPECT_EQ(c.CountPadsOnSide(0), 0);
  EXPECT_EQ(c.CountPadsOnSide(1), 2);
}

TEST(Composant, BoundsAndSideBounds) {
  FixedMeasurer fixed;
  TComposant c;
  c.Contours.Add(Line({100, 200}, {300, 50}));
  c.Pads.Add(Pad({1000, 1000}, 1, {200, 100, 1}, {400, 300, 0}));
  TRect r;
  c.GetBounds(r);
  EXPECT_EQ(r, (TRect{100, 50, 1000, 1000})) << "pads count by their centres";
  c.GetSideBounds(r);
  // Side 0 shape: 200 wide, height 100 (not regular); side 1: round of 400.
  EXPECT_EQ(r, (TRect{100, 50, 1200, 1200}));
  c.Pads[0]->SharedShape = 1;
  c.GetSideBounds(r);
  // With a shared shape only side 0 counts: 200 wide adds 100 in x, and 100 high adds 50 in y.
  EXPECT_EQ(r, (TRect{100, 50, 1100, 1050}));
}

TEST(Composant, FitsAndPlacesInAView) {
  TComposant point;
  point.Pads.Add(Pad({500, 500}, 3, {0, 0, 1}, {0, 0, 1}));
  EXPECT_DOUBLE_EQ(point.FitScale(480, 360, false), 5.0 * 0.8);
  EXPECT_DOUBLE_EQ(point.FitScale(6, 6, false), 2.0 * 0.8) << "at least 3 mm across the view";

  TComposant c;
  c.Contours.Add(Line({0, 0}, {1000, 500}));
  const double s = c.FitScale(400, 400, false);
  // For a 1000-unit span in 400 pixels the scale is 400 * 100 / 1000 * 0.8 = 32.
  EXPECT_DOUBLE_EQ(s, 400 * 100.0 / 1000 * 0.8);
  // Centred in the view of 400/s*100 = 1250 units: the 1000-unit span starts at 125.
  EXPECT_EQ(c.Contours[0]->A1, (TPoint{125, 375}));
  EXPECT_EQ(c.Contours[0]->A2, (TPoint{1125, 875}));

  TComposant empty;  // empty bounds: size 0, never a negative scale; the origin centred
  const double e = empty.FitScale(400, 200, false);
  EXPECT_DOUBLE_EQ(e, 4.0);
  // At scale 4, a 400 by 200 view is 10000 by 5000 units, so the centred origin is (5000, 2500).
  EXPECT_EQ(empty.Origin, (TPoint{5000, 2500}));

  TComposant wide;  // widths in 64 bits
  // A span of 10^9 units is computed in 64 bits, and the scale stays positive.
  wide.Contours.Add(Line({-500000000, 0}, {500000000, 10}));
  const double w = wide.FitScale(400, 400, false);
  EXPECT_GT(w, 0);
  EXPECT_LT(w, 1e-3);

  TComposant snap;
  snap.Origin = {0, 0};
  snap.Contours.Add(Line({0, 0}, {100, 100}));
  snap.PlaceInRect(0, 0, 1000, 1000, true, false);
  EXPECT_EQ(snap.Origin, (TPoint{254, 254}));
}

TEST(Composant, FlipTwiceAndFourQuarterTurnsRestoreIt) {
  FixedMeasurer fixed;
  TComposant c;
  c.Origin = {1000, 1000};
  c.Contours.Add(Line({900, 900}, {1500, 1100}));
  c.Pads.Add(Pad({1000, 1000}, 3, {200, 100, 7}, {200, 100, 11}));
  auto arc = std::make_shared<TArc>();
  arc->Position = {1200, 1000};
  arc->Radius = 100;
  arc->StartAngle = 30;
  arc->EndAngle = 120;
  c.Arcs.Add(arc);
  auto zone = std::make_shared<TZoneDessin>();
  zone->Points.Add(std::make_shared<TPointObjet>(950, 950));
  zone->Points.Add(std::make_shared<TPointObjet>(1050, 1200));
  c.Zones.Add(zone);
  auto text = std::make_shared<TTexte>();
  text->Ref = {1300, 800};
  c.Texts.Add(text);
  const std::string start = Coordinates(c);
  c.Flip();
  EXPECT_EQ(c.Ref.Mirrored, 1);
  EXPECT_EQ(c.Pads[0]->Shape0.Code, 8);
  // The flip mirrors x about the origin: 2 * 1000 - 1500 = 500. Pad code 7 becomes 8.
  EXPECT_EQ(c.Contours[0]->A2, (TPoint{500, 1100}));
  c.Flip();
  EXPECT_EQ(c.Ref.Mirrored, 0);
  EXPECT_EQ(Coordinates(c), start);
  // Labels are stacked under label 1 at every turn; stack them first to compare.
  c.StackLabels();
  const std::string stacked = Coordinates(c);
  // Four quarter turns give Rotation 0, while a single turn of -90 is kept as -90.
  for (int i = 0; i < 4; ++i) c.Rotate(c.Origin, 90);
  EXPECT_EQ(c.Ref.Rotation, 0);
  EXPECT_EQ(Coordinates(c), stacked);
  c.Rotate(c.Origin, -90);
  EXPECT_EQ(c.Ref.Rotation, -90);
}

TEST(Composant, HitTestAssignAndClone) {
  TComposant c;
  EXPECT_FALSE(c.IsInRect({-1000000, -1000000}, {1000000, 1000000})) << "an empty component is never inside";
  c.Contours.Add(Line({0, 0}, {10, 10}));
  // A contour alone does not put the component inside. A zone point or a pad inside the rectangle
  // does.
  EXPECT_FALSE(c.IsInRect({0, 0}, {100, 100})) << "a contour alone is not enough";
  auto zone = std::make_shared<TZoneDessin>();
  zone->Points.Add(std::make_shared<TPointObjet>(50, 50));
  c.Zones.Add(zone);
  EXPECT_TRUE(c.IsInRect({0, 0}, {100, 100}));
  c.Pads.Add(Pad({5000, 5000}, 3));
  EXPECT_TRUE(c.IsInRect({4000, 4000}, {6000, 6000}));

  TComposant shared;
  shared.Texts.Add(std::make_shared<TTexte>());
  // Assign copies the object pointers and keeps the target's own texts.
  shared.Assign(c);
  EXPECT_EQ(shared.Contours.Item(0), c.Contours.Item(0)) << "assigning shares the objects";
  EXPECT_EQ(shared.Texts.Count(), 1) << "the texts stay";
  c.Clear(true);
  EXPECT_EQ(shared.Contours[0]->A2, (TPoint{10, 10})) << "shared objects outlive the source's clear";

  auto clone = shared.Clone();
  auto& cc = dynamic_cast<TComposant&>(*clone);
  // The clone holds its own objects, so moving it leaves the source at (0,0).
  cc.Translate({5, 5});
  EXPECT_EQ(shared.Contours[0]->A1, (TPoint{0, 0}));
  EXPECT_EQ(cc.Contours[0]->A1, (TPoint{5, 5}));
  EXPECT_EQ(cc.Texts.Count(), 1);
}
