// The component search window's all-components preview: one repaint of a folder of 2,000
// footprints beside one of a folder of 30, in the same window size (about 30 cells in
// view); then a search that finds the 2,000 and views each hit alone, in footprints per
// second.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/component_search_window.h"
#include "bench_tree.h"
#include "common/files_and_programs.h"
#include "footprint/canvas_qt.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

constexpr int kWidth = 784, kHeight = 936;  // 5 cells of 156 a row, 6 rows in view

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One repaint of the subfolder `name` in all-components mode (opening it is not timed).
double Repaint(TDlg135& d, const char* name) {
  d.LBDir->setCurrentItem(d.LBDir->findItems(name, Qt::MatchExactly).front());
  d.LBDirClick();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  TQtCanvas canvas(painter);
  const auto t0 = Clock::now();
  d.PaintPreview(canvas, kWidth, kHeight);
  return Ms(t0, Clock::now());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const fs::path root = MakeBenchTree("pakvue-search-bench");
  QApplication app(argc, argv);

  // The footprints, made from the sample library.
  std::vector<fs::path> samples;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(PAKVUE_SOURCE_DIR) / "data/empreinte"))
    if (e.is_regular_file() && e.path().extension() == ".cps") samples.push_back(e.path());
  std::sort(samples.begin(), samples.end());
  const fs::path lib = root / "empreinte";
  fs::create_directories(lib / "Big");
  fs::create_directories(lib / "Small");
  for (int i = 0; i < 2000; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "F%04d_%s", i, samples[i % samples.size()].filename().c_str());
    fs::copy_file(samples[i % samples.size()], lib / "Big" / name);
    if (i < 30) fs::copy_file(samples[i % samples.size()], lib / "Small" / name);
  }
  const platform::ProfileFile suite(SuiteIniName(0));
  suite.WriteString("Dossier_CAO", "empreinte1", platform::FromFsPath(lib) + "/");
  suite.WriteString("Dossier_CAO", "empreinte2", "");
  suite.WriteString("Dossier_CAO", "empreinte3", "");

  double big = 0, small = 0, walk = 0, view = 0, everyCell = 0;
  size_t hits = 0;
  {
    TDlg135 d;
    d.resize(kWidth, kHeight + 280);
    d.show();
    app.processEvents();
    // The two folders in turn, so that both meet the same machine load.
    std::vector<double> bigTimes, smallTimes;
    for (int round = 0; round < 15; ++round) {
      bigTimes.push_back(Repaint(d, "Big"));
      smallTimes.push_back(Repaint(d, "Small"));
    }
    big = Median(bigTimes);
    small = Median(smallTimes);
    {
      // For comparison: every cell of the folder loaded and drawn, as an area tall enough to
      // hold them all would need.
      Repaint(d, "Big");
      QImage image(kWidth, kHeight, QImage::Format_RGB32);
      QPainter painter(&image);
      TQtCanvas canvas(painter);
      const auto t0 = Clock::now();
      d.PaintPreview(canvas, kWidth, 400 * 156);
      everyCell = Ms(t0, Clock::now());
    }

    d.EditC->setText(QStringLiteral("f"));
    d.CBC1->setChecked(true);
    const auto t0 = Clock::now();
    d.BitBtnC1Click();
    const auto t1 = Clock::now();
    hits = d.PathList.size();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    TQtCanvas canvas(painter);
    for (int i = 0; i < static_cast<int>(hits); ++i) {
      d.LBC->setCurrentRow(i);
      d.LBCClick();  // loads the hit
      d.PaintPreview(canvas, kWidth, kHeight);
    }
    const auto t2 = Clock::now();
    walk = Ms(t0, t1);
    view = Ms(t1, t2);
  }
  std::printf("all-components repaint, %dx%d (30 cells in view), median of 15, taken in turn:\n", kWidth, kHeight);
  std::printf("  folder of 2000 footprints: %.2f ms\n  folder of 30 footprints:   %.2f ms\n  ratio %.2f\n", big, small,
              big / small);
  std::printf("  (every cell of the 2000 loaded and drawn: %.1f ms)\n", everyCell);
  std::printf("search of 2000 footprints: %.1f ms; viewing each hit alone: %.1f ms\n", walk, view);
  std::printf("footprints loaded per second during the search and view: %.0f (%zu hits)\n",
              hits / ((walk + view) / 1000.0), hits);
  fs::remove_all(root);
  return 0;
}
