/*
 * Checks the geometry helpers by example: rotation about a centre, scaling with rounding, grid
 * snapping, mirroring, vector angles, point-in-rectangle tests, unions and bounding boxes, and the
 * text forms of points and dash styles.
 */
#include <gtest/gtest.h>

#include <climits>

#include "common/geometry.h"

TEST(Geometry, RotateScaleSnap) {
  struct Case { int angle; TPoint result; };
  const Case cases[] = {{0, {100, 31}},    {90, {-30, 100}}, {-270, {-30, 100}},
                        {270, {30, -100}}, {180, {-100, -30}}, {360, {100, 31}}};
  for (const auto& c : cases) {
    TPoint p{100, 30};
    RotatePoint(p, {0, 0}, c.angle);
    EXPECT_EQ(p, c.result) << c.angle;
  }
  // A point at the centre stays put for any angle, including the non-right -33.
  for (int angle : {0, 45, 90, 180, 270, -33}) {
    TPoint p{5, 7};
    RotatePoint(p, {5, 7}, angle);
    EXPECT_EQ(p, (TPoint{5, 7}));
  }
  int32_t v = -5;
  // -5 / 2 = -2.5 rounds to the even -2, and 5 * 2.5 = 12.5 rounds to the even 12.
  ScaleInt(v, false, 2);
  EXPECT_EQ(v, -2);
  v = 5;
  ScaleInt(v, true, 2.5);
  EXPECT_EQ(v, 12);
  v = 7;
  ScaleInt(v, true, 2.5);
  EXPECT_EQ(v, 18);  // 17.5 rounds to the even 18
  TPoint s{-149, 149};
  // Each coordinate goes to the nearest multiple of 100: -149 to -100, 149 to 100.
  SnapToGrid(s, 100);
  EXPECT_EQ(s, (TPoint{-100, 100}));
  TPoint m{3, 4};
  // Mirroring across x = 10 takes x from 3 to 17; false then mirrors y, taking 4 to 16.
  MirrorPoint(m, {10, 10}, true);
  EXPECT_EQ(m, (TPoint{17, 4}));
  MirrorPoint(m, {10, 10}, false);
  EXPECT_EQ(m, (TPoint{17, 16}));
}

TEST(Geometry, BoundsTextsAndDashNames) {
  EXPECT_DOUBLE_EQ(VectorAngle({0, 0}, {0, 0}), 0);
  EXPECT_NEAR(VectorAngle({0, 0}, {0, -5}), -1.5707963, 1e-6);
  EXPECT_TRUE(PointInRect({5, 5}, {10, 10}, {5, 0}));
  EXPECT_FALSE(PointInRect({11, 5}, {10, 10}, {5, 0}));
  TRect r;
  RectUnion({0, 0, 5, 5}, {-1, 2, 3, 9}, r);
  EXPECT_EQ(r, (TRect{-1, 0, 5, 9}));
  TPoint pts[4] = {{999, 999}, {1, 2}, {-3, 4}, {1, 2}};
  BoundingBox(pts, 3, r);
  EXPECT_EQ(r, (TRect{-3, 2, 1, 4}));  // point 0 is not read
  BoundingBox(pts, 0, r);
  // With no points, the box is left inverted, with minimums at INT32_MAX and maximums at
  // INT32_MIN.
  EXPECT_EQ(r, (TRect{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}));
  EXPECT_EQ(PointToText({-1, 20}), "[-1,20]");
  EXPECT_EQ(PointToFields({-1, 20}), "-1\xB7" "20\xB7");
  EXPECT_EQ(DashStyleName(129), "Pointillé fin");
  EXPECT_EQ(DashStyleName(7), "Pointillé bicolore ");
  EXPECT_EQ(DashStyleName(8), "");
  EXPECT_EQ(PoliceDefaut.Nom, "Arial");
  EXPECT_EQ(PoliceDefaut.Hauteur, 300);
}
