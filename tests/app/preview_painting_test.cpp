// The preview area of the component search window: cell geometry, scales, the grid, and a
// real drawing probed pixel by pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>

#include "app/component_search_window.h"
#include "app_support.h"
#include "common/controls/number_entry.h"
#include "common/controls/paint_scroll_box.h"
#include "footprint/canvas_qt.h"
#include "footprint/canvas_recording.h"

namespace {

struct Preview : RunningProgram {
  TDlg135& d() { return *search; }
  void Open(const char* folder, const char* file = nullptr) {
    d().LBDir->setCurrentItem(d().LBDir->findItems(folder, Qt::MatchExactly).front());
    if (!file) return;
    d().FLB->setCurrentItem(d().FLB->findItems(file, Qt::MatchExactly).front());
    d().FLBClick();
  }
  std::vector<std::string> Record(int width, int height) {
    TRecordingCanvas canvas({0, 0, width, height});
    d().PaintPreview(canvas, width, height);
    return canvas.Ops;
  }
  QImage Draw(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    TQtCanvas canvas(painter);
    d().PaintPreview(canvas, width, height);
    return image;
  }
};

int Count(const std::vector<std::string>& ops, const std::string& part) {
  return static_cast<int>(
      std::count_if(ops.begin(), ops.end(), [&](const std::string& op) { return op.find(part) != std::string::npos; }));
}

int CountPixels(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}

}  // namespace

TEST(PreviewCells, HitTest) {
  EXPECT_EQ(preview_cells::CellSize(784, 5), 156);
  struct Case {
    int x, y, width, columns, scroll, count, index;
  };
  const Case cases[] = {
      {312, 157, 784, 5, 0, 10, 7},   // entry 7: row 1, column 2, at x 312
      {311, 157, 784, 5, 0, 10, 6},
      {783, 10, 784, 5, 0, 10, 5},    // beyond 5 x 156 = 780: the next row's first cell
      {783, 10, 784, 5, 0, 5, -1},
      {0, 0, 784, 5, 160, 10, 5},     // scrolled by a row
      {10, 10, 784, 0, 0, 10, -1},    // no columns
      {10, 10, 3, 5, 0, 10, -1},      // narrower than the columns: no cell at all
      {10, 10, 784, 5, 0, 0, -1},     // an empty list
  };
  for (const Case& c : cases)
    EXPECT_EQ(preview_cells::HitCell(c.x, c.y, c.width, c.columns, c.scroll, c.count), c.index)
        << c.x << "," << c.y << " in " << c.width << "/" << c.columns;
}

TEST(PreviewCells, ScalesAndGrid) {
  // A single point: 5.0 both ways, then the cell / 3 cap and the margin.
  EXPECT_DOUBLE_EQ(preview_cells::CellScale({0, 0, 0, 0}, 156), 4.0);
  EXPECT_DOUBLE_EQ(preview_cells::CellScale({0, 0, 0, 0}, 9), 2.4);
  EXPECT_DOUBLE_EQ(preview_cells::CellScale({0, 0, 1000, 500}, 156), 0.8 * 15.6);
  EXPECT_DOUBLE_EQ(preview_cells::CellScale({0, 0, 100000000, 100000000}, 1), 0.001);
  // 2.54 mm at the scale, rounded half to even: under 3 pixels draws no grid.
  EXPECT_EQ(preview_cells::GridStep(0.98), 2);
  EXPECT_EQ(preview_cells::GridStep(0.985), 3);
  EXPECT_EQ(preview_cells::GridStep(1.18), 3);
  EXPECT_EQ(preview_cells::PointsToHeight(10), -13);
}

TEST(PreviewPainting, NarrowAreasAndEmptyLists) {
  Preview p;
  p.Open("CI");
  // Narrower than the number of columns: only the background, no division by zero.
  const auto narrow = p.Record(3, 300);
  ASSERT_EQ(narrow.size(), 1u);
  EXPECT_EQ(p.d().HitCellIndex(1, 1), p.d().SBP->width() >= 5 ? 0 : -1);
  p.d().SN1->SetValeurI(50);
  EXPECT_EQ(p.Record(40, 300).size(), 1u);
  // An empty folder: the background only, and no scroll range.
  p.d().FLBFiles.clear();
  p.d().FLB->clear();
  EXPECT_EQ(p.Record(784, 400).size(), 1u);
  EXPECT_EQ(p.d().SBP->verticalScrollBar()->maximum(), 0);
}

TEST(PreviewPainting, OnlyTheRowsInViewAreDrawnAndTheRangeCoversAll) {
  Preview p;
  p.Open("Discrets");  // five footprints
  p.d().SN1->SetValeurI(2);
  p.d().SBP->resize(400, 150);  // cells of 200: rows at 0, 200 and 400
  const auto ops = p.Record(400, 150);
  EXPECT_EQ(Count(ops, "(0,200)-(200,200)"), 1);  // row 0
  EXPECT_EQ(Count(ops, "(0,400)-(200,400)"), 0);  // row 1 is out of view
  EXPECT_EQ(p.d().SBP->verticalScrollBar()->maximum(), 600 - 150);
}

TEST(PreviewPainting, SingleFootprintGrid) {
  Preview p;
  p.Open("CI", "DIL14");
  ASSERT_EQ(p.d().PreviewMode, 0);
  // Solid grid lines across the whole area.
  auto ops = p.Record(784, 400);
  EXPECT_GE(Count(ops, "Line pen(808080,1,solid) brush(C0C0C0,solid) (0,"), 4);
  EXPECT_EQ(Count(ops, "Pixel"), 0);
  // Dots.
  p.d().RBG1->click();
  ops = p.Record(784, 400);
  EXPECT_GE(Count(ops, ") 000000"), 40);  // black dots
  EXPECT_EQ(Count(ops, "Line pen(808080,1,solid) brush(C0C0C0,solid) (0,"), 0);
  // So small that 2.54 mm is under 3 pixels: no grid.
  EXPECT_EQ(Count(p.Record(20, 20), "Pixel"), 0);
}

TEST(PreviewPainting, RealDrawingOfDil14) {
  Preview p;
  p.Open("CI", "DIL14");
  QImage image = p.Draw(784, 400);
  EXPECT_EQ(image.pixel(0, 399) & 0xFFFFFF, 0xC0C0C0u);  // silver background
  // Solid grey grid lines reach the top row.
  int greyOnTop = 0;
  for (int x = 0; x < 784; ++x) greyOnTop += (image.pixel(x, 1) & 0xFFFFFF) == 0x808080;
  EXPECT_GT(greyOnTop, 5);
  // Pads of both sides in the shared colour (blue), then on one side in its own colour.
  const int blue = CountPixels(image, qRgb(0, 0, 255));
  EXPECT_GT(blue, 500);
  EXPECT_LT(CountPixels(image, qRgb(0, 128, 0)), 10);
  const int magenta = CountPixels(image, qRgb(255, 0, 255));  // the outline
  EXPECT_GT(magenta, 200);
  // Copper side only: green pads, and the outline in the shared colour.
  p.d().RBCu->click();
  image = p.Draw(784, 400);
  EXPECT_GT(CountPixels(image, qRgb(0, 128, 0)), 500);
  EXPECT_LT(CountPixels(image, qRgb(255, 0, 255)), 10);
  // Component side only: red pads, the outline magenta again.
  p.d().RBCo->click();
  image = p.Draw(784, 400);
  EXPECT_GT(CountPixels(image, qRgb(255, 0, 0)), 500);
  EXPECT_LT(CountPixels(image, qRgb(0, 128, 0)), 10);
  EXPECT_GT(CountPixels(image, qRgb(255, 0, 255)), magenta / 2);
  image.save(QString::fromLatin1(PAKVUE_TREE_DIR "/../footprint_png/preview_DIL14_component_side.png"));
}
