// Closing the program: the main window keeps its settings ("Pakvue", "Historique" and the
// open file's line under "OldLine") in the "_option" ini file. Timed side by side in one
// run: the whole close, the settings save it makes (one read, one file replace), and the
// same keys written one at a time, one read and one file replace each, as earlier versions
// wrote them. The settings file holds the 3D options of 60 components, as a user's does
// after a while.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench_tree.h"
#include "file_replaces.h"
#include "common/files_and_programs.h"
#include "common/version_info.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/textfile.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Timed {
  double ms = 0;
  int replaces = 0;
};

template <class F>
Timed Time(F&& f) {
  CountingFileCalls calls;
  const auto t0 = Clock::now();
  f();
  Timed t;
  t.ms = Ms(t0, Clock::now());
  t.replaces = calls.renames;
  return t;
}

// The window as a user leaves it: a pack file open on a selected line, ten searches made.
std::unique_ptr<TChild> UsedWindow(QApplication& app, const std::string& pack) {
  auto child = std::make_unique<TChild>();
  child->show();
  app.processEvents();
  child->OpenPackFile(pack);
  child->SelectIndex(5);
  for (int i = 1; i <= 10; ++i) child->AddToHistory("recherche " + platform::IntToText(i));
  return child;
}

// The keys of the three sections that `saved` holds, written one at a time into `file`.
void WriteKeyByKey(const std::string& saved, const std::string& file) {
  const platform::ProfileEdit keys(saved);
  const platform::ProfileFile ini(file);
  for (const char* section : {"Pakvue", "Historique", "OldLine"})
    for (const std::string& key : keys.ReadSectionKeys(section))
      ini.WriteString(section, key, keys.ReadString(section, key, ""));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const fs::path root = MakeBenchTree("pakvue-settings-save-bench");
  QApplication app(argc, argv);
  SetProductVersion(10);

  const std::string pack = platform::FromFsPath(root / "cd3d_pack.dat");
  fs::copy_file(fs::path(PAKVUE_SOURCE_DIR) / "data/3D/cd3d_pack.dat", pack);
  platform::Lines earlier;
  for (int i = 0; i < 60; ++i) {
    earlier.push_back("[LED" + platform::IntToText(i) + " / rouge ( LED_5MM )]");
    earlier.insert(earlier.end(), {"color=255", "tr=0.5", "rh=5"});
  }
  const std::string ini = SuiteIniName(2);
  const std::string oneWrite = platform::FromFsPath(root / "one_write.ini");
  const std::string keyByKey = platform::FromFsPath(root / "key_by_key.ini");

  std::vector<Timed> closes, saves, keyWrites;
  bool same = true;
  // The three in turn, so that each meets the same machine load; the median of 15.
  for (int round = 0; round < 15; ++round) {
    platform::WriteTextLines(ini, earlier);
    auto child = UsedWindow(app, pack);
    closes.push_back(Time([&] { child->close(); }));

    platform::WriteTextLines(ini, earlier);
    saves.push_back(Time([&] { child->SaveSettings(); }));
    fs::copy_file(platform::FsPath(ini), platform::FsPath(oneWrite), fs::copy_options::overwrite_existing);

    platform::WriteTextLines(keyByKey, earlier);
    keyWrites.push_back(Time([&] { WriteKeyByKey(oneWrite, keyByKey); }));
    std::string a, b;
    platform::ReadFileBytes(oneWrite, a);
    platform::ReadFileBytes(keyByKey, b);
    same = same && a == b;
    child.reset();
  }
  auto median = [](std::vector<Timed> v) {
    std::sort(v.begin(), v.end(), [](const Timed& a, const Timed& b) { return a.ms < b.ms; });
    return v[v.size() / 2];
  };
  const Timed close = median(closes), save = median(saves), keys = median(keyWrites);
  std::printf("closing the program, settings file of %zu lines (median of 15, taken in turn):\n", earlier.size());
  std::printf("  %-44s %10s %10s\n", "", "ms", "replaces");
  std::printf("  %-44s %10.2f %10d\n", "whole close (settings in one write)", close.ms, close.replaces);
  std::printf("  %-44s %10.2f %10d\n", "settings save, one read and one write", save.ms, save.replaces);
  std::printf("  %-44s %10.2f %10d\n", "the same keys, one read and write each", keys.ms, keys.replaces);
  std::printf("  key by key / one write: %.1f; the close as it was (its save key by key): about %.2f ms\n",
              keys.ms / save.ms, close.ms - save.ms + keys.ms);
  std::printf("  the two files byte for byte the same: %s\n", same ? "yes" : "NO");
  fs::remove_all(root);
  return same ? 0 : 1;
}
