// Drawing a component: units, the operations drawn for sample footprints, pens, brushes,
// hatching, dashes and vertical text, on the recording canvas and on images.
#include <gtest/gtest.h>

#include <QPainter>

#include "footprint/canvas_qt.h"
#include "footprint/canvas_recording.h"
#include "footprint/dashed_lines_and_vertical_text.h"
#include "footprint/component_drawing.h"
#include "footprint_test_support.h"

using namespace fp_test;

namespace {
// Draws the component on a recording canvas whose visible rectangle bounds hatching and dashes,
// and returns the text of each operation in order; the tests compare these strings exactly.
std::vector<std::string> Record(const TComposant& c, bool originMark, TRect visible = {0, 0, 1000, 1000}) {
  TRecordingCanvas canvas(visible);
  DrawComponent(canvas, c, true, originMark, 3);
  return canvas.Ops;
}

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// Builds a drawing zone from vertices in drawing units; FillStyle 0 draws a solid polygon and 6 a
// clipped grid of lines, as the tests below show.
std::shared_ptr<TZoneDessin> Zone(const std::vector<TPoint>& pts, uint8_t fill, int32_t color, uint8_t layer = 0) {
  auto z = std::make_shared<TZoneDessin>();
  for (const auto& p : pts) z->Points.Add(std::make_shared<TPointObjet>(p.x, p.y));
  z->FillStyle = fill;
  z->Color = color;
  z->LayerColor = layer;
  return z;
}

// A white image with the component drawn at the given scale and origin.
QImage Paint(const TComposant& c, int w, int h) {
  // Paint keeps whatever scale and origin the test has set, unlike DrawToImage, so one unit is one
  // pixel when Scale is 100.
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TQtCanvas canvas(painter);
  DrawComponent(canvas, c, true, false, 3);
  return image;
}
}  // namespace

TEST(Drawing, UnitsToPixels) {
  // The guard restores DrawSettings and LayerColors at the end, since these are global and other
  // tests draw with them.
  DrawRecordsGuard guard;
  DrawSettings.Scale = 4;
  DrawSettings.OriginX = DrawSettings.OriginY = 0;
  // The figures agree with units * Scale / 100, rounded, plus the origin: 254 * 4 / 100 = 10.16
  // gives 10, -127 * 4 / 100 = -5.08 gives -5, and 62.5 * 4 / 100 = 2.5 below.
  EXPECT_EQ(ToScreen({254, -127}), (TPoint{10, -5}));
  EXPECT_EQ(ScaleToPixels(62.5), 2) << "2.5 rounds to the even 2";
  DrawSettings.OriginX = 100;
  DrawSettings.OriginY = -7;
  // The origin is added after scaling: 10 + 100 = 110 and -5 - 7 = -12.
  EXPECT_EQ(ToScreen({254, -127}), (TPoint{110, -12}));
  DrawSettings.Scale = 1e12;  // pixel coordinates are clamped
  EXPECT_EQ(ToScreen({2000000000, -2000000000}), (TPoint{kPixelLimit, -kPixelLimit}));
}

TEST(Drawing, PinsTheOperationsOfTwoSampleFootprints) {
  // FixedMeasurer makes text extents depend only on string length and font height, so text
  // positions in the expected operations do not vary with installed fonts.
  FixedMeasurer fixed;
  DrawRecordsGuard guard;
  DrawSettings.Scale = 10;
  struct Case { const char* name; std::vector<std::string> ops; };
  // R0805 begins with a hatched shape whose lines are clipped between Save and Restore and which
  // is then outlined; both footprints end with the two lines, circle and pixel that the origin
  // mark adds, since Record is called with originMark true.
  const Case cases[] = {
      {"R0805",
       {
           "Save",
           "BeginPath",
           "Polygon pen(303030,1,solid) brush(303030,clear) (102,94) (117,94) (117,106) (102,106) (102,94)",
           "EndPath",
           "SelectClipPath",
           "Line pen(303030,1,solid) brush(303030,clear) (90,94)-(102,106)",
           "Line pen(303030,1,solid) brush(303030,clear) (90,106)-(102,94)",
           "Line pen(303030,1,solid) brush(303030,clear) (110,94)-(122,106)",
           "Line pen(303030,1,solid) brush(303030,clear) (110,106)-(122,94)",
           "Restore",
           "Polygon pen(303030,0,solid) brush(303030,clear) (102,94) (117,94) (117,106) (102,106) (102,94)",
           "Line pen(FF00FF,1,solid) brush(303030,clear) (90,90)-(129,90)",
           "Line pen(FF00FF,1,solid) brush(303030,clear) (90,110)-(129,110)",
           "RoundRect pen(0000FF,1,solid) brush(0000FF,solid) (91,93)-(101,107) corner (2,14)",
           "Text font(Arial,8,s1,e0,00FFFF) align 6 brush(0000FF,clear) (100,96) \"1\"",
           "RoundRect pen(0000FF,1,solid) brush(0000FF,solid) (118,93)-(128,107) corner (2,14)",
           "Text font(Arial,8,s1,e0,00FFFF) align 6 brush(0000FF,clear) (119,96) \"2\"",
           "Line pen(808000,2,solid) brush(0000FF,clear) (87,100)-(113,100)",
           "Line pen(808000,2,solid) brush(0000FF,clear) (100,87)-(100,113)",
           "Ellipse pen(808000,2,solid) brush(0000FF,clear) (94,94)-(106,106)",
           "Pixel (100,100) 808000",
       }},
      {"TO92",
       {
           "Line pen(FF00FF,2,solid) brush(FFFFFF,solid) (107,118)-(123,118)",
           "Line pen(FF00FF,2,solid) brush(FFFFFF,solid) (136,118)-(144,118)",
           "Arc pen(FF00FF,2,solid) (99,74)-(151,126) (144,118)->(107,118)",
           "RoundRect pen(FF0000,1,solid) brush(FF0000,solid) (93,93)-(107,107) corner (14,14)",
           "Text font(Arial,12,s1,e0,00FFFF) align 6 brush(FF0000,clear) (100,94) \"1\"",
           "RoundRect pen(FF0000,1,solid) brush(FF0000,solid) (118,93)-(132,107) corner (14,14)",
           "Text font(Arial,12,s1,e0,00FFFF) align 6 brush(FF0000,clear) (125,94) \"2\"",
           "RoundRect pen(FF0000,1,solid) brush(FF0000,solid) (144,93)-(158,107) corner (14,14)",
           "Text font(Arial,12,s1,e0,00FFFF) align 6 brush(FF0000,clear) (151,94) \"3\"",
           "Line pen(808000,2,solid) brush(FF0000,clear) (87,100)-(113,100)",
           "Line pen(808000,2,solid) brush(FF0000,clear) (100,87)-(100,113)",
           "Ellipse pen(808000,2,solid) brush(FF0000,clear) (94,94)-(106,106)",
           "Pixel (100,100) 808000",
       }},
  };
  // Samples are found by file stem; a missing sample gives an empty path, and the load assertion
  // fails.
  for (const auto& k : cases) {
    TComposant c;
    ASSERT_TRUE(c.LoadFromFile(SamplePath(k.name)).Ok);
    EXPECT_EQ(Record(c, true), k.ops) << k.name;
  }
}

TEST(Drawing, DefaultColourFollowsTheSideModeAndTextsTheirSwitch) {
  FixedMeasurer fixed;
  DrawRecordsGuard guard;
  DrawSettings.Scale = 10;
  TComposant c;
  auto line = std::make_shared<TContour>();
  line->A2 = {1000, 0};
  line->Width = 10;
  c.Contours.Add(line);
  c.Texts.Add(std::make_shared<TTexte>());
  // The contour's pen colour follows Ref.SideMode: mode 0 gives a different colour from modes 1, 3
  // and 4.
  for (auto [mode, color] : {std::pair{0, "FF0000"}, {1, "FF00FF"}, {3, "FF00FF"}, {4, "FF00FF"}}) {
    c.Ref.SideMode = static_cast<uint8_t>(mode);
    const auto ops = Record(c, false);
    ASSERT_FALSE(ops.empty());
    EXPECT_TRUE(StartsWith(ops[0], std::string("Line pen(") + color)) << mode << ": " << ops[0];
  }
  // A default TTexte is drawn last, in Arial at height 40 with alignment 0; with ShowTexts at 0
  // the contour line becomes the last operation.
  EXPECT_TRUE(StartsWith(Record(c, false).back(), "Text font(Arial,40,s0,e0,000000) align 0"));
  c.Ref.ShowTexts = 0;
  EXPECT_TRUE(StartsWith(Record(c, false).back(), "Line")) << "no text when the component hides them";
}

TEST(Drawing, ArcsByFillKind) {
  DrawRecordsGuard guard;
  DrawSettings.Scale = 100;  // 1 unit = 1 pixel
  struct Case { int s, e; uint8_t fill; std::string first; };
  // An arc of radius 100 at (500,500) spans (400,400)-(600,600). Angle 0 maps to (600,500) and 90
  // to (500,400), so angles run counter-clockwise with screen y growing downward. A full 0-360
  // circle with fill 0 or 4 becomes an Ellipse; fill 1 adds two radius lines through the centre;
  // fills 2, 3, 7 and 9 draw a Pie with the brush style shown.
  const Case cases[] = {
      {0, 360, 0, "Ellipse pen(FF00FF,20,solid) brush(FF00FF,clear) (400,400)-(600,600)"},
      {0, 90, 0, "Arc pen(FF00FF,20,solid) (400,400)-(600,600) (600,500)->(500,400)"},
      {0, 90, 1, "Arc pen(FF00FF,20,solid) (400,400)-(600,600) (600,500)->(500,400)"},
      {0, 360, 2, "Pie pen(FF00FF,20,solid) brush(FF00FF,solid) (400,400)-(600,600) (600,500)->(600,500)"},
      {0, 90, 3, "Pie pen(FF00FF,20,solid) brush(FF00FF,diagcross) (400,400)-(600,600) (600,500)->(500,400)"},
      {0, 360, 4, "Ellipse pen(FF00FF,20,solid) brush(FF00FF,bdiagonal) (400,400)-(600,600)"},
      {90, 180, 7, "Pie pen(FF00FF,20,solid) brush(FF00FF,vertical) (400,400)-(600,600) (500,400)->(400,500)"},
      {0, 90, 9, "Pie pen(FF00FF,20,solid) brush(FF00FF,solid) (400,400)-(600,600) (600,500)->(500,400)"},
  };
  for (const auto& k : cases) {
    TComposant c;
    auto a = std::make_shared<TArc>();
    a->Position = {500, 500};
    a->Radius = 100;
    a->StartAngle = k.s;
    a->EndAngle = k.e;
    a->FillKind = k.fill;
    c.Arcs.Add(a);
    const auto ops = Record(c, false);
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0], k.first) << int(k.fill);
    if (k.fill == 1) {
      ASSERT_EQ(ops.size(), 3u);
      EXPECT_TRUE(ops[1].find("(600,500)-(500,500)") != std::string::npos) << ops[1];
      EXPECT_TRUE(ops[2].find("(500,500)-(500,400)") != std::string::npos) << ops[2];
    }
  }
}

TEST(Drawing, ZonesOfManyVerticesAreDrawnWhole) {
  DrawRecordsGuard guard;
  DrawSettings.Scale = 100;
  std::vector<TPoint> pts;
  // The vertices zig-zag between y = 100 and 110 every 5 units, so a long vertex list must still
  // go into a single Polygon operation.
  for (int i = 0; i < 150; ++i) pts.push_back({i * 5, (i % 2) * 10 + 100});
  TComposant c;
  c.Zones.Add(Zone(pts, 0, 0x123456));
  const auto ops = Record(c, false);
  ASSERT_EQ(ops.size(), 1u);
  size_t points = 0;
  // Each '(' opens the pen, the brush or one point, so 153 = 2 + 150 vertices + the first one
  // again to close.
  for (size_t i = ops[0].find('('); i != std::string::npos; i = ops[0].find('(', i + 1)) ++points;
  EXPECT_EQ(points, 2 + 151u) << "pen, brush, then every vertex and the first again";
  // FillStyle 0 gives a solid brush in the zone colour.
  EXPECT_TRUE(StartsWith(ops[0], "Polygon pen(123456,20,solid) brush(123456,solid) (0,100)"));
}

TEST(Drawing, HatchingIsBoundedByTheVisibleCanvas) {
  TRecordingCanvas canvas({0, 0, 100, 100});
  canvas.Pen.Width = 1;
  // Style 6 over (0,0)-(10,10) with spacing 5 yields horizontal lines at y = 0 and 5 and vertical
  // ones at x = 0 and 5, with none on the far edge at 10; the shape path between BeginPath and
  // EndPath becomes the clip, removed by Restore.
  DrawHatchedShape(canvas, 1, {0, 0, 10, 10}, 6, 5, 0, {});
  EXPECT_EQ(canvas.Ops, (std::vector<std::string>{
                            "Save", "BeginPath", "Rectangle pen(000000,1,solid) brush(FFFFFF,solid) (0,0)-(10,10)",
                            "EndPath", "SelectClipPath",
                            "Line pen(000000,1,solid) brush(FFFFFF,solid) (0,0)-(10,0)",
                            "Line pen(000000,1,solid) brush(FFFFFF,solid) (0,5)-(10,5)",
                            "Line pen(000000,1,solid) brush(FFFFFF,solid) (0,0)-(0,10)",
                            "Line pen(000000,1,solid) brush(FFFFFF,solid) (5,0)-(5,10)", "Restore"}));
  // A shape millions of pixels wide draws only the lines that can cross the view.
  for (int style = 2; style <= 7; ++style) {
    TRecordingCanvas big({0, 0, 100, 100});
    // With spacing 1 and a 100-pixel view each style gives between 50 and 500 operations, where
    // hatching the whole 8000000-pixel shape would take millions.
    DrawHatchedShape(big, 3, {-4000000, -4000000, 4000000, 4000000}, style, 1, 0, {});
    EXPECT_LT(big.Ops.size(), 500u) << style;
    EXPECT_GT(big.Ops.size(), 50u) << style;
  }
  TRecordingCanvas none({0, 0, 100, 100});
  DrawHatchedShape(none, 3, {0, 0, 50, 50}, 1, 5, 0, {});
  // The six operations left are Save, BeginPath, the shape, EndPath, SelectClipPath and Restore.
  EXPECT_EQ(none.Ops.size(), 6u) << "styles 0 and 1 draw no line";
}

TEST(Drawing, DashedLines) {
  struct Case { TPoint p1, p2; int width, factor; std::vector<std::string> lines; };
  // With width 1 the step equals the factor. Dashes of one step alternate with gaps of one step,
  // and in every case here a last piece ends exactly on p2: (0,0)-(16,0) gives dashes 0-4 and 8-12
  // and the last piece 14-16.
  const Case cases[] = {
      {{0, 0}, {3, 0}, 1, 4, {"(0,0)-(3,0)"}},                                   // shorter than a step
      {{0, 0}, {5, 0}, 1, 4, {"(0,0)-(4,0)", "(3,0)-(5,0)"}},
      {{0, 0}, {16, 0}, 1, 4, {"(0,0)-(4,0)", "(8,0)-(12,0)", "(14,0)-(16,0)"}},
      {{0, 0}, {6, 0}, 0, 3, {"(0,0)-(3,0)", "(4,0)-(6,0)"}},                      // width 0: step = factor
      {{0, 0}, {4, 0}, 0, 0, {"(0,0)-(1,0)", "(2,0)-(3,0)", "(4,0)-(4,0)"}},     // step 1
      {{0, 10}, {0, 0}, 1, 2, {"(0,10)-(0,8)", "(0,6)-(0,4)", "(0,1)-(0,0)"}},
  };
  for (const auto& k : cases) {
    TRecordingCanvas canvas;
    canvas.Pen = {0, k.width, TPenStyle::Dot};
    DrawDashedLine(canvas, k.p1, k.p2, k.factor);
    std::vector<std::string> got;
    for (const auto& op : canvas.Ops) {
      EXPECT_NE(op.find("solid"), std::string::npos) << "the pen becomes solid";
      // Only the last token, the two end points, is compared; the style check above covers the
      // pen.
      got.push_back(op.substr(op.rfind(' ') + 1));
    }
    EXPECT_EQ(got, k.lines) << PointToText(k.p1) << PointToText(k.p2);
  }
  TRecordingCanvas huge({0, 0, 100, 100});
  huge.Pen.Width = 1;
  // The view crosses y = 50, so fewer than 40 dashes are drawn, yet the last one still ends on the
  // far end point at 4000000.
  DrawDashedLine(huge, {-4000000, 50}, {4000000, 50}, 4);
  EXPECT_LT(huge.Ops.size(), 40u) << "only the dashes near the view";
  EXPECT_EQ(huge.Ops.back().substr(huge.Ops.back().rfind(' ') + 1), "(3999998,50)-(4000000,50)");
}

TEST(Drawing, VerticalText) {
  FixedMeasurer fixed;
  TRecordingCanvas canvas;
  canvas.Font = {"Courier", 9, 0, 0, 0x111111};
  // With FixedMeasurer, "AB" at height 10 measures 20 by 10, which sets the boxes and offsets of
  // the cases below.
  DrawVerticalText(canvas, {50, 100}, "AB", 1, 6, 0x0000FF, 10, 1, "Arial");
  ASSERT_EQ(canvas.Ops.size(), 1u);
  EXPECT_EQ(canvas.Ops[0], "Text font(Arial,10,s1,e900,0000FF) align 6 brush(FFFFFF,clear) (50,100) \"AB\"");
  // The font returns to Courier 9 but keeps the new colour, so later drawing on this canvas uses
  // 0x0000FF.
  EXPECT_EQ(canvas.Font, (TFontRec{"Courier", 9, 0, 0, 0x0000FF})) << "the previous font comes back in the colour";
  struct Case { int mode, align; std::vector<std::string> ops; };
  // Mode 2 first fills the text box white, 10 wide and 20 tall above the point at
  // (50,80)-(60,100), then draws from its top. Mode 3 moves the point only for alignment 6, by
  // half the 20-pixel length to (50,90). Mode 4 draws nothing.
  const Case cases[] = {
      {2, 0, {"Rectangle pen(FFFFFF,1,solid) brush(FFFFFF,solid) (50,80)-(60,100)",
              "Text font(Arial,10,s0,e900,0000FF) align 2 brush(FFFFFF,clear) (50,80) \"AB\""}},
      {3, 2, {"Text font(Arial,10,s0,e900,0000FF) align 2 brush(FFFFFF,clear) (50,100) \"AB\""}},
      {3, 6, {"Text font(Arial,10,s0,e900,0000FF) align 2 brush(FFFFFF,clear) (50,90) \"AB\""}},
      {4, 0, {}},
  };
  for (const auto& k : cases) {
    TRecordingCanvas c;
    DrawVerticalText(c, {50, 100}, "AB", k.mode, k.align, 0x0000FF, 10, 0, "Arial");
    EXPECT_EQ(c.Ops, k.ops) << k.mode << " " << k.align;
    EXPECT_EQ(c.Brush.Style, TBrushStyle::Solid) << "modes 2 and 3 leave the canvas as it was";
  }
}

TEST(DrawingPixels, PadsShowTheColoursOfTheirSides) {
  DrawRecordsGuard guard;
  DrawSettings.Scale = 100;
  LayerColors.ShowPadNumbers = false;
  TComposant c;
  // Adds a pad with its side set, shared flag and the two side shapes in drawing units, one unit
  // per pixel at Scale 100.
  auto pad = [&](TPoint p, uint8_t sides, uint8_t shared, TPadShape s0, TPadShape s1) {
    auto x = std::make_shared<TPastille>();
    x->Position = p;
    x->SideSet = sides;
    x->SharedShape = shared;
    x->Shape0 = s0;
    x->Shape1 = s1;
    c.Pads.Add(x);
  };
  pad({20, 20}, 1, 0, {20, 20, 3}, {20, 20, 3});
  pad({60, 20}, 2, 0, {20, 20, 3}, {20, 20, 3});
  pad({100, 20}, 3, 0, {30, 30, 3}, {16, 16, 0});  // side 1 drawn over side 0
  pad({140, 20}, 3, 1, {20, 20, 3}, {30, 30, 3});
  c.Ref.SideMode = 4;
  const QImage image = Paint(c, 160, 40);
  // In the 0x00BBGGRR order of PixelColor, side 0 alone draws 0x008000, side 1 alone 0x0000FF, and
  // the shared pad on both sides 0xFF0000.
  EXPECT_EQ(PixelColor(image, 20, 20), 0x008000);
  EXPECT_EQ(PixelColor(image, 60, 20), 0x0000FF);
  EXPECT_EQ(PixelColor(image, 100, 20), 0x0000FF);
  // (88,9) lies 12 and 11 pixels from the pad centre: inside the 30-unit side-0 shape, which
  // reaches 15, but outside the 16-unit side-1 shape.
  EXPECT_EQ(PixelColor(image, 88, 9), 0x008000) << "the corner of the side-0 square shows";
  EXPECT_EQ(PixelColor(image, 140, 20), 0xFF0000);
  // (140,33) lies 13 below the centre, outside the 20-unit Shape0 but inside the 30-unit Shape1.
  EXPECT_EQ(PixelColor(image, 140, 33), 0xFFFFFF) << "a shared pad uses its side-0 shape only";
  // ShownSides 1 hides the side-1 pad, and the pad on both sides then shows only its side-0
  // colour.
  LayerColors.ShownSides = 1;
  const QImage side0 = Paint(c, 160, 40);
  EXPECT_EQ(PixelColor(side0, 60, 20), 0xFFFFFF) << "a side-1 pad hides when side 1 is not shown";
  EXPECT_EQ(PixelColor(side0, 100, 20), 0x008000);
}

TEST(DrawingPixels, HatchIsClippedToTheZone) {
  DrawRecordsGuard guard;
  DrawSettings.Scale = 100;  // 1 unit = 1 pixel: hatch lines every 200 pixels, 10 pixels wide
  TComposant c;
  // A triangle in a 300 x 300 box: the box holds lines at x = 0, 200 and y = 0, 200.
  c.Zones.Add(Zone({{0, 0}, {300, 0}, {0, 300}}, 6, 0x0000FF));
  c.Zones[0]->Width = 1;
  const QImage image = Paint(c, 320, 320);
  // Inside the triangle means x + y < 300: (200,52) sums to 252 and shows the line, (200,250) sums
  // to 450 and is clipped, and (150,150) lies on the hypotenuse, where the outline is drawn.
  EXPECT_EQ(PixelColor(image, 200, 52), 0x0000FF) << "the line at x = 200 inside the triangle";
  EXPECT_EQ(PixelColor(image, 200, 250), 0xFFFFFF) << "the same line outside it is clipped away";
  EXPECT_EQ(PixelColor(image, 50, 200), 0x0000FF);
  EXPECT_EQ(PixelColor(image, 250, 200), 0xFFFFFF);
  EXPECT_EQ(PixelColor(image, 100, 100), 0xFFFFFF) << "no fill between the lines";
  EXPECT_EQ(PixelColor(image, 150, 150), 0x0000FF) << "the outline";
}

TEST(DrawingPixels, DottedLinesShowTheBrushInTheirGaps) {
  DrawRecordsGuard guard;
  DrawSettings.Scale = 100;
  TComposant c;
  auto line = std::make_shared<TContour>();
  line->A1 = {10, 10};
  line->A2 = {190, 10};
  line->Width = 50;
  // DashStyle 4 gives a dotted pen whose gaps show the grey brush 0xC0C0C0, while the dots use the
  // ink colour 0xFF00FF.
  line->DashStyle = 4;
  c.Contours.Add(line);
  const QImage image = Paint(c, 200, 20);
  int ink = 0, gap = 0, other = 0;
  // Sampling keeps 2 pixels from each end, and every pixel on the line must be ink or gap, with no
  // white between.
  for (int x = 12; x < 188; ++x) {
    const int32_t p = PixelColor(image, x, 10);
    if (p == 0xFF00FF) ++ink;
    else if (p == 0xC0C0C0) ++gap;
    else ++other;
  }
  EXPECT_GT(ink, 60);
  EXPECT_GT(gap, 60);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(PixelColor(image, 100, 12), 0xFFFFFF) << "one pixel wide whatever the width";
}
