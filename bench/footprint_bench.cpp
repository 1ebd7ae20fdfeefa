// Footprint benchmark: searching a large footprint tree with TFileSearch (events running
// between entries, as in the search window) beside find(1), loading and drawing footprints
// into an image, and the memory held after many load/clear cycles of one component.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/file_search.h"
#include "footprint/canvas_qt.h"
#include "footprint/component_drawing.h"

namespace fs = std::filesystem;

namespace {

// kFiles / kDrawn is 12, so the drawing pass loads every twelfth file; i % kFolders spreads the
// files over the folders, about 92 in each.
constexpr int kFiles = 12000, kFolders = 130, kDrawn = 1000, kCycles = 10000, kRuns = 10;

// Each field is followed by the byte \xB7, the last one included, so Rec({"1000", "1762"}) yields
// "1000\xB71762\xB7".
std::string Rec(const std::vector<std::string>& f) {
  std::string s;
  for (const auto& x : f) s += x + "\xB7";
  return s;
}

// A dual-in-line footprint of 2n pads with outline, notch, zone and a text.
std::string Footprint(int index) {
  // n runs from 2 to 21 pads a row: index 25 gives n = 7, so 14 pads.
  const int n = 2 + index % 20;
  const std::string name = "BENCH" + std::to_string(index);
  std::string s = "\xA4#Autre\xA4\r\n" + Rec({"1000", "1762"}) + "\r\n" +
                  Rec({"0", "3", "0", "100", name + ".cps", "", "", "0", "", "", "", "0", "0", "1"}) + "\r\n";
  for (int l = 0; l < 4; ++l) s += Rec({"IC?", "850", "600", "1", "0", "Arial", "300", "0", "0", "0"}) + "\r\n";
  // The outline's right edge is the last pad's x plus 150: for n = 2, 1000 + 254 + 150 = 1404.
  const int right = 1000 + 254 * (n - 1) + 150;
  s += "\xA4#Contour\xA4\r\n";
  const int xs[] = {850, right, right, 850}, ys[] = {1130, 1130, 1632, 1632};
  // Edge i joins corner i to corner (i + 1) % 4, so the fourth edge closes the rectangle back at
  // (850, 1130).
  for (int i = 0; i < 4; ++i)
    s += Rec({std::to_string(xs[i]), std::to_string(ys[i]), std::to_string(xs[(i + 1) % 4]),
              std::to_string(ys[(i + 1) % 4]), "20", std::to_string(i), "0"}) + "\r\n";
  s += "\xA4#Arc\xA4\r\n" + Rec({"850", "1381", "100", "270", "90", "20", "0", "0"}) + "\r\n";
  s += "\xA4#ZoneDessin\xA4\r\n" +
       Rec({"8421504", "0", "6", "4", "10", "0", "870", "1150", std::to_string(right - 20), "1150",
            std::to_string(right - 20), "1612", "870", "1612"}) + "\r\n";
  s += "\xA4#Pastille\xA4\r\n";
  // Row 0 (y 1762) is numbered 1..n left to right, and row 1 (y 1000) is numbered 2n down to n+1.
  // For n = 2, the pads at x 1000 are 1 and 4, and at x 1254 they are 2 and 3.
  for (int i = 0; i < n; ++i)
    for (int row = 0; row < 2; ++row)
      s += Rec({std::to_string(1000 + 254 * i), row ? "1000" : "1762", std::to_string(row ? 2 * n - i : i + 1), "0",
                "0", "", "0", "3", "1", "150", "230", "4", "150", "230", "4", "80", "80", "0", "0", "0", "0", "0"}) +
           "\r\n";
  s += "\xA4#TexteCom\xA4\r\n" + Rec({"900", "1381", name, "", "0", "0", "Arial", "140", "0", "0", "0", "-1", "0"}) + "\r\n";
  return s;
}

// This reads the Linux /proc file. std::stol skips the spaces after "VmRSS:" and stops at " kB".
// It returns -1 when no such line is found.
long VmRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// The vector is taken by value, so sorting leaves the caller's copy alone. With the 5 samples each
// list gets, the median is index 2.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // A set QT_QPA_PLATFORM is kept. It has to be set before QGuiApplication is built to take
  // effect.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  // The process id in the folder name keeps concurrent runs apart, and remove_all clears a
  // leftover tree first.
  const fs::path root = fs::temp_directory_path() / ("pakvue_bench_" + std::to_string(QCoreApplication::applicationPid()));
  fs::remove_all(root);
  std::vector<std::string> files;
  for (int i = 0; i < kFiles; ++i) {
    const fs::path folder = root / ("Lib" + std::to_string(i % kFolders));
    // For i below kFolders, i % kFolders equals i, so each folder is created on its first use.
    if (i < kFolders) fs::create_directories(folder);
    // Files with i % 3 == 0 get an upper-case .CPS, which checks that both searches match the
    // extension without regard to case.
    const fs::path file = folder / ("BENCH" + std::to_string(i) + (i % 3 ? ".cps" : ".CPS"));
    std::ofstream(file, std::ios::binary) << Footprint(i);
    files.push_back(file.string());
    // One non-footprint file per folder that neither search should count.
    if (i < kFolders) std::ofstream(folder / "lisezmoi.txt") << "not a footprint";
  }
  std::printf("tree: %d footprint files in %d sub-folders of %s\n", kFiles, kFolders, root.c_str());

  // 1. Search: TFileSearch with events between entries, and find(1), alternately.
  std::vector<double> ours, withEvents, finds;
  size_t oursFound = 0, findFound = 0;
  for (int run = 0; run < kRuns; ++run) {
    TFileSearch search;
    size_t events = 0;
    // Odd runs install the handler, so ours and withEvents get 5 samples each.
    if (run % 2) search.OnFileFind = [&](const std::string&, const TSearchRec&) { ++events; };
    search.SearchFile = root.string() + "/*.cps";
    QElapsedTimer t;
    t.start();
    search.Execute();
    (run % 2 ? withEvents : ours).push_back(t.nsecsElapsed() / 1e6);
    oursFound = search.FilesFound().size();

    QProcess find;
    t.restart();
    find.start("find", {QString::fromStdString(root.string()), "-iname", "*.cps"});
    // A timeout of -1 waits without limit. The timing includes starting the find process.
    find.waitForFinished(-1);
    const QByteArray out = find.readAllStandardOutput();
    finds.push_back(t.nsecsElapsed() / 1e6);
    // find prints one path per line.
    findFound = static_cast<size_t>(out.count('\n'));
  }
  const double oursMs = Median(ours), eventsMs = Median(withEvents), findMs = Median(finds);
  std::printf("search  find -iname: %zu files, median %.1f ms\n", findFound, findMs);
  std::printf("search  TFileSearch as the search window runs it (OnFinish only): %zu files, median %.1f ms, ratio %.2f\n",
              oursFound, oursMs, oursMs / findMs);
  std::printf("search  TFileSearch with an OnFileFind handler (size and time read per file): median %.1f ms, ratio %.2f\n",
              eventsMs, eventsMs / findMs);

  // 2. Load and draw into an image.
  QImage image(400, 300, QImage::Format_RGB32);
  TComposant component;
  QElapsedTimer t;
  t.start();
  int failed = 0;
  for (int i = 0; i < kDrawn; ++i) {
    // Clearing before each load keeps the component from accumulating the previous footprint.
    component.Clear(true);
    if (!component.LoadFromFile(files[static_cast<size_t>(i) * (kFiles / kDrawn)]).Ok) ++failed;
    image.fill(Qt::white);
    // The scale fits the footprint to the image, through the global DrawSettings, before drawing.
    DrawSettings.Scale = component.FitScale(image.width(), image.height(), false);
    // The painter ends with each loop body, so every drawing is finished before the next fill.
    QPainter painter(&image);
    TQtCanvas canvas(painter);
    DrawComponent(canvas, component, true, true, 3);
  }
  const double drawMs = t.nsecsElapsed() / 1e6;
  // For example, 1000 footprints in 500 ms gives 2000 per second.
  std::printf("draw    %d footprints loaded and drawn in %.1f ms: %.0f footprints per second (%d failed)\n", kDrawn,
              drawMs, kDrawn / (drawMs / 1000.0), failed);

  // 3. Memory after many load/clear cycles of one component.
  const long before = VmRssKb();
  t.restart();
  for (int i = 0; i < kCycles; ++i) {
    component.Clear(true);
    // i % files.size() loads files 0 to 9999, each once.
    component.LoadFromFile(files[static_cast<size_t>(i) % files.size()]);
  }
  // The final Clear makes the after figure the memory left with an empty component.
  component.Clear(true);
  const long after = VmRssKb();
  std::printf("memory  VmRSS before %ld kB, after %d load/clear cycles %ld kB (%+ld kB), %.1f ms\n", before, kCycles,
              after, after - before, t.nsecsElapsed() / 1e6);
  fs::remove_all(root);
  return 0;
}
