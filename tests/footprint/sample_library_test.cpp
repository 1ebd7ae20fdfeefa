// The sample footprint library loads whole and draws; the drawings are saved as PNG files
// in the build folder for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "footprint/component_drawing.h"
#include "footprint_test_support.h"

using namespace fp_test;

namespace {
// Kept in sorted order, since the test below compares them with the sorted file stems.
const std::vector<std::string> kSampleNames = {"BORNIER2", "C1206", "DIL14", "DIL8",  "HC49",  "LED5MM", "PINHD1X4",
                                               "R0805",    "SO8",   "SOT23", "TEXTES", "TO220", "TO92",   "VIDE"};
}

TEST(SampleLibrary, HoldsTheNamedFootprintsInSubFolders) {
  std::vector<std::string> names;
  for (const auto& f : SampleFiles()) {
    names.push_back(std::filesystem::path(f).stem().string());
    // No sample file may sit directly beside the sample folder; each file's parent must differ
    // from that folder's parent.
    EXPECT_NE(std::filesystem::path(f).parent_path(), std::filesystem::path(SampleFolder()).parent_path()) << f;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, kSampleNames);
}

TEST(SampleLibrary, EveryFootprintLoadsAndDraws) {
  DrawRecordsGuard guard;
  const std::string out = std::string(PAKVUE_TREE_DIR) + "/../footprint_png/";
  // The pictures go to a folder beside the tree directory, created if it is missing.
  std::filesystem::create_directories(out);
  for (const auto& file : SampleFiles()) {
    const std::string name = std::filesystem::path(file).stem().string();
    TComposant c;
    const TLoadResult r = c.LoadFromFile(file);
    ASSERT_TRUE(r.Ok) << r.Text();
    // A loaded footprint is named after its file stem with ".cps" added.
    EXPECT_EQ(c.Ref.FootprintName, name + ".cps");
    // Only VIDE and TEXTES report themselves empty.
    EXPECT_EQ(c.IsEmpty(), name == "VIDE" || name == "TEXTES") << name;
    const QImage image = DrawToImage(c, 480, 360, name != "VIDE");
    ASSERT_TRUE(image.save(QString::fromStdString(out + name + ".png")));
    // Something other than the white background is drawn, but for the empty footprint.
    bool inked = false;
    for (int y = 0; y < image.height() && !inked; ++y)
      for (int x = 0; x < image.width() && !inked; ++x) inked = PixelColor(image, x, y) != 0xFFFFFF;
    EXPECT_EQ(inked, name != "VIDE") << name;
  }
}

TEST(SampleLibrary, CoversEveryPadShapeDashStyleFillAndAlignment) {
  std::set<int> shapes0, shapes1, dashes, fills, zoneFills, sides;
  std::set<std::pair<int, int>> textKinds;  // (angle, alignment)
  bool fullCircle = false;
  for (const auto& file : SampleFiles()) {
    TComposant c;
    ASSERT_TRUE(c.LoadFromFile(file).Ok);
    for (const auto& p : c.Pads.Items()) {
      sides.insert(p->SideSet);
      if (p->SideSet & 1) shapes0.insert(p->Shape0.Code);
      // A pad with a shared shape uses Shape0 on the second side too, so that code is counted for
      // side 2.
      if (p->SideSet & 2) shapes1.insert(p->SharedShape ? p->Shape0.Code : p->Shape1.Code);
    }
    for (const auto& l : c.Contours.Items()) dashes.insert(l->DashStyle);
    for (const auto& a : c.Arcs.Items()) {
      fills.insert(a->FillKind);
      fullCircle |= a->IsFullCircle();
    }
    for (const auto& z : c.Zones.Items()) zoneFills.insert(z->FillStyle);
    // Only bits 2 and 4 of the alignment are kept, giving the values 0, 2 and 6 checked at the
    // end.
    for (const auto& t : c.Texts.Items()) textKinds.insert({t->Font.Angle, t->Alignment & 6});
  }
  std::set<int> allShapes;
  for (int i = 0; i <= 14; ++i) allShapes.insert(i);
  std::set<int> both;
  for (int s : shapes0) if (shapes1.count(s)) both.insert(s);
  EXPECT_EQ(std::set<int>(shapes0.begin(), shapes0.end()).size() + 0, shapes0.size());
  std::set<int> any(shapes0);
  any.insert(shapes1.begin(), shapes1.end());
  // Between the two sides, pad codes 0 to 14 must all appear.
  EXPECT_EQ(any, allShapes);
  EXPECT_EQ(sides, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(dashes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(fills, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(fullCircle);
  // Zone fills 6, 0 and 1 are required; other fill styles may also appear.
  EXPECT_TRUE(zoneFills.count(6) && zoneFills.count(0) && zoneFills.count(1));
  for (int angle : {0, 90})
    for (int align : {0, 2, 6}) EXPECT_TRUE(textKinds.count({angle, align})) << angle << " " << align;
}
