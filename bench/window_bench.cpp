// Opens a 34,000-line pack file (the real Eagle3D table ten times) in the main window
// offscreen, selects its last line, changes its comment and saves; beside each step, in the
// same run, a baseline that does the least the same job needs.
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/main_window.h"
#include "bench_tree.h"
#include "app/pack_lines_model.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

namespace {

using Clock = std::chrono::steady_clock;
// Gives the time from a to b in milliseconds as a double, so sub-millisecond steps are not rounded
// away.
double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform is set only when the variable is empty, so a platform chosen in the
  // environment still applies.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::filesystem::path root = MakeBenchTree("pakvue-window-bench");
  std::filesystem::create_directories(root / "3D");
  QApplication app(argc, argv);

  platform::Lines source, lines;
  // Without the fixture there is nothing to measure, so the run stops with status 1.
  if (!platform::ReadTextLines(std::string(PAKVUE_SOURCE_DIR) + "/tests/data/eagle3d/3dpack.dat", source)) {
    std::fprintf(stderr, "cannot read the fixture\n");
    return 1;
  }
  // Appends the whole fixture ten times, in order, to build the large pack.
  for (int i = 0; i < 10; ++i) lines.insert(lines.end(), source.begin(), source.end());
  const std::string pack = platform::FromFsPath(root / "3D/big.dat");
  const std::string baselinePack = platform::FromFsPath(root / "3D/base.dat");
  platform::WriteTextLines(pack, lines);
  // Window and baseline each get their own identical copy, so one side's save never changes what
  // the other opens.
  platform::WriteTextLines(baselinePack, lines);

  // The large starting values let the first round's times replace them through std::min.
  double openWindow = 1e9, openBase = 1e9, saveWindow = 1e9, saveBase = 1e9;
  for (int round = 0; round < 5; ++round) {
    // A new window each round keeps state from one round out of the next; the best of five rounds
    // is reported.
    TChild child;
    child.resize(1280, 800);
    child.show();
    app.processEvents();

    auto t0 = Clock::now();
    child.OpenPackFile(pack);
    // Processing the queued events inside the timed span counts the layout and paint work that the
    // open triggers.
    app.processEvents();
    auto t1 = Clock::now();

    QListView view;
    auto* model = new QStringListModel(&view);
    view.setUniformItemSizes(true);
    view.setModel(model);
    view.resize(600, 600);
    view.show();
    // The baseline view is created and shown before t2, so only loading its data is timed.
    app.processEvents();
    auto t2 = Clock::now();
    {
      std::string bytes;
      platform::ReadFileBytes(baselinePack, bytes);
      platform::Lines split;
      platform::SplitTextLines(bytes, split);
      QStringList list;
      list.reserve(static_cast<qsizetype>(split.size()));
      // Each line is converted to a QString one by one, matching the conversion a model must do
      // before it can show text.
      for (const auto& l : split) list << platform::ToQ(l);
      model->setStringList(list);
      app.processEvents();
    }
    auto t3 = Clock::now();

    // Count() - 1 selects the last line; the selection and the edit before t4 are kept out of both
    // save timings.
    child.SelectIndex(child.Lines()->Count() - 1);
    child.LBClick();
    child.Edit_Comment->setText(QStringLiteral("changed comment"));
    child.Button21Click();
    auto t4 = Clock::now();
    child.BtnL1Click();
    auto t5 = Clock::now();
    // The baseline writes the very bytes the window now holds, so both saves handle the same
    // content.
    const std::string bytes = platform::JoinTextLines(child.Lines()->Lines());
    // The backup is written before the pack, in the same order as the window's save that it is
    // compared with.
    platform::SafeReplaceFile(platform::FromFsPath(root / "3D/base.bak"), bytes);
    platform::SafeReplaceFile(baselinePack, bytes);
    auto t6 = Clock::now();

    openWindow = std::min(openWindow, Ms(t0, t1));
    openBase = std::min(openBase, Ms(t2, t3));
    saveWindow = std::min(saveWindow, Ms(t4, t5));
    saveBase = std::min(saveBase, Ms(t5, t6));
  }
  std::printf("lines: %zu\n", lines.size());
  // A ratio above 1 means the window took longer than the baseline for the same job.
  std::printf("open: window %.1f ms, baseline (read, split, QStringListModel view) %.1f ms, ratio %.2f\n",
              openWindow, openBase, openWindow / openBase);
  std::printf("save: window %.1f ms, baseline (same bytes, .bak then pack, safe replace) %.1f ms, ratio %.2f\n",
              saveWindow, saveBase, saveWindow / saveBase);
  // The whole temporary tree, both packs and the backup included, is deleted before exit.
  std::filesystem::remove_all(root);
  return 0;
}
