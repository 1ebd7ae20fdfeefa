// Closing the program after a search in the component search window: the time the search
// window takes to save its state into the "_dlg" ini file, and the whole close (the main
// window's settings too), with 3,000 hits beside 3 hits, and with 3,000 hits over a file of
// an earlier version that holds one key per hit; with the keys and the file writes it made.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/component_search_window.h"
#include "app/main_window.h"
#include "bench_tree.h"
#include "file_replaces.h"
#include "common/files_and_programs.h"
#include "common/version_info.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/textfile.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Result {
  size_t hits = 0, keys = 0;
  int programWrites = 0, searchWrites = 0;  // file replaces by the main window, the search window
  double searchWindow = 0, program = 0;
};

// One start of the program: a search for `text`, then the program closed, timed.
Result CloseAfterSearch(QApplication& app, const char* text, bool earlierFile) {
  const std::string ini = SuiteIniName(4);
  platform::DeleteFileAt(ini);
  if (earlierFile) {
    // What an earlier version wrote after a search of 3,000 hits.
    platform::Lines lines = {"[Dlg135]", "LBC=0"};
    for (int i = 0; i < 3000; ++i) lines.push_back("LBC" + std::to_string(i) + "=1");
    platform::WriteTextLines(ini, lines);
  }
  Result r;
  auto child = std::make_unique<TChild>();
  auto search = std::make_unique<TDlg135>(child.get());
  child->show();
  search->show();
  app.processEvents();
  search->EditC->setText(QString::fromLatin1(text));
  search->CBC1->setChecked(true);
  search->BitBtnC1Click();
  r.hits = search->PathList.size();
  search->hide();  // the user closes the search window, then the program

  CountingFileCalls calls;
  const auto t0 = Clock::now();
  child->close();   // the main window's settings
  const auto t1 = Clock::now();
  r.programWrites = calls.renames;
  search.reset();   // the search window's state, as the program ends
  const auto t2 = Clock::now();
  child.reset();
  r.searchWindow = Ms(t1, t2);
  r.program = Ms(t0, t2);
  r.searchWrites = calls.renames - r.programWrites;
  r.keys = platform::ProfileFile(ini).ReadSectionKeys("Dlg135").size();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const fs::path root = MakeBenchTree("pakvue-dialog-state-bench");
  QApplication app(argc, argv);
  SetProductVersion(10);

  // 3,000 footprints named "H0000".."H2999" and 3 named "T0".."T2", made from a sample.
  const fs::path sample = fs::path(PAKVUE_SOURCE_DIR) / "data/empreinte/CI/DIL8.cps";
  const fs::path lib = root / "empreinte";
  for (int i = 0; i < 3000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "H%04d.cps", i);
    const fs::path folder = lib / ("Lot" + std::to_string(i / 500));
    fs::create_directories(folder);
    fs::copy_file(sample, folder / name);
  }
  for (int i = 0; i < 3; ++i) fs::copy_file(sample, lib / "Lot0" / ("T" + std::to_string(i) + ".cps"));
  const platform::ProfileFile suite(SuiteIniName(0));
  suite.WriteString("Dossier_CAO", "empreinte1", platform::FromFsPath(lib) + "/");
  suite.WriteString("Dossier_CAO", "empreinte2", "");
  suite.WriteString("Dossier_CAO", "empreinte3", "");

  struct Row {
    const char* name;
    const char* text;
    bool earlierFile;
    std::vector<Result> runs;
  } rows[] = {{"3 hits", "T", false, {}},
              {"3,000 hits", "H", false, {}},
              {"3,000 hits, earlier file", "H", true, {}}};
  // The cases in turn, so that each meets the same machine load; the median of 5.
  for (int round = 0; round < 5; ++round)
    for (Row& row : rows) row.runs.push_back(CloseAfterSearch(app, row.text, row.earlierFile));

  std::printf("closing the program after a search (median of 5, cases taken in turn):\n");
  std::printf("  %-26s %6s %12s %13s %12s %14s\n", "case", "hits", "search (ms)", "keys written",
              "its writes", "program (ms)");
  std::vector<double> medians;
  for (Row& row : rows) {
    std::sort(row.runs.begin(), row.runs.end(),
              [](const Result& a, const Result& b) { return a.program < b.program; });
    const Result& m = row.runs[row.runs.size() / 2];
    medians.push_back(m.program);
    std::printf("  %-26s %6zu %12.2f %13zu %12d %14.2f\n", row.name, m.hits, m.searchWindow, m.keys, m.searchWrites,
                m.program);
  }
  std::printf("  (\"search\": the search window's save; \"program\": the main window's close and that save;\n"
              "   \"its writes\": files the search window replaced; the main window replaced %d)\n",
              rows[0].runs.front().programWrites);
  std::printf("  ratio 3,000 hits / 3 hits, program close: %.2f\n", medians[1] / medians[0]);
  fs::remove_all(root);
  return 0;
}
