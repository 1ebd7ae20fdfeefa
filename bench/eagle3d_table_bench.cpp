// Renders the scene of every line of Eagle3D's package tables with Eagle3D's own library and
// Pakvue's Eagle3D include set, several POV-Ray runs at a time, and sorts the outcome: lines
// rendered, lines that cannot render for reasons of Eagle3D's (a table line that does not
// decode or names no macro call, a macro missing from the library) and lines that fail for
// reasons of Pakvue's (everything else).
//
//   eagle3d_table_bench [-j N] [EAGLE3D_FOLDER]
//
// EAGLE3D_FOLDER holds 3dpack.dat, 3dusrpac.dat and povray/ (default: the shared fixtures).
// N is the number of POV-Ray runs at a time, 1 to 4 (default 4).
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/u3D2.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

namespace fs = std::filesystem;

namespace {

const char* const kPovray = "/usr/bin/povray";
// Pakvue's Eagle3D include set, as the build lays it beside the program.
const char* const kIncludeSet[] = {"Pakvue_Introduction.pov", "tools.inc", "user.inc", "arial.ttf"};

// Answers every option ask: sockets, jumpers and logos on, so their macros are rendered too.
class YesOptionDialog : public Option3DDialog {
 public:
  void Run(TOption3D& option) override {
    DefaultOption3D(option);
    option.Socket = option.Jumper = option.Logo.UseLogo = true;
    option.Logo.LogoName = "ATMEL";
  }
};

// One table line and what became of it.
struct LineJob {
  std::string label;    // file:line
  std::string scene;    // scene file, empty when nothing is rendered
  std::string picture;
  std::string verdict;  // "", or why the line cannot render for Eagle3D's reasons
  bool noMacro = false; // field 8: written without a package
  int exitCode = -1;
  std::string error;    // POV-Ray's message on failure
};

bool IsIdentifier(const std::string& name) {
  static const std::regex re("[A-Za-z_][A-Za-z0-9_]*");
  return std::regex_match(name, re);
}

// The macros that the library's include files define.
std::set<std::string> LibraryMacros(const fs::path& library) {
  std::set<std::string> names;
  static const std::regex re(R"(#macro\s+([A-Za-z_][A-Za-z0-9_]*)\s*\()");
  for (const auto& e : fs::recursive_directory_iterator(library)) {
    if (!e.is_regular_file() || e.path().extension() != ".inc") continue;
    std::string text;
    if (!platform::ReadFileBytes(e.path().string(), text)) continue;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
      names.insert((*it)[1].str());
  }
  return names;
}

// Eagle3D's reason why a decoded line cannot render, or "" when it should.
std::string TableReason(const TLAssign& a, const std::set<std::string>& macros) {
  auto call = [&](const std::string& field, const char* what) -> std::string {
    if (field.empty() || field.back() != '(' || !IsIdentifier(field.substr(0, field.size() - 1)))
      return std::string(what) + " is no macro call: \"" + field + "\"";
    const std::string name = field.substr(0, field.size() - 1);
    if (!macros.count(name)) return "missing macro " + name;
    return {};
  };
  std::string reason = call(a.PovMacro, "field 31");
  if (reason.empty() && a.SocketReady) reason = call(a.SocketMacro, "field 10 (socket)");
  return reason;
}

// The first error line POV-Ray printed, with the file and line it names.
std::string PovError(const std::string& output) {
  std::string joined;
  size_t start = output.find("Parse Error");
  if (start == std::string::npos) start = output.find("Error");
  if (start == std::string::npos) return output.size() > 400 ? output.substr(output.size() - 400) : output;
  size_t from = output.rfind("File '", start);
  if (from == std::string::npos || start - from > 300) from = start;
  joined = output.substr(from, 400);
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  return joined;
}

void Render(LineJob& job, const std::string& include) {
  QProcess process;
  process.setWorkingDirectory(platform::ToQ(platform::FolderOf(job.scene)));
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QString::fromLatin1(kPovray),
                QStringList{u"-D"_qs, u"+W80"_qs, u"+H60"_qs, u"-GS"_qs, u"-GR"_qs,
                            platform::ToQ("+L\"" + include + "\""),
                            platform::ToQ("+I\"" + job.scene + "\""),
                            platform::ToQ("+O\"" + job.picture + "\"")});
  if (!process.waitForStarted(10000)) {
    job.error = "povray did not start";
    return;
  }
  process.waitForFinished(300000);
  job.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  if (job.exitCode != 0) job.error = PovError(process.readAll().toStdString());
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int jobsAtOnce = 4;
  std::string eagle = std::string(PAKVUE_FIXTURES_DIR) + "/eagle3d";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-j" && i + 1 < argc)
      jobsAtOnce = std::clamp(std::atoi(argv[++i]), 1, 4);
    else
      eagle = arg;
  }
  const fs::path library = fs::path(eagle) / "povray";
  const std::string set =
      fs::weakly_canonical(fs::path(platform::ExecutableFolder()) / ".." / "tree" / "eagle3d").string() + "/";
  if (!fs::is_directory(library) || !platform::FileExists(set + kIntroductionScene) ||
      !platform::FileExists(kPovray)) {
    std::fprintf(stderr, "needs %s, %s%s and %s\n", library.c_str(), set.c_str(), kIntroductionScene,
                 kPovray);
    return 1;
  }

  // The include folder a user sets up: Eagle3D's povray folder with the include set in it.
  const std::string root = fs::temp_directory_path().string() + "/pakvue-eagle3d-" +
                           std::to_string(::getpid()) + "/";
  const std::string include = root + "Eagle3D/", out = root + "scenes/";
  platform::CreateFolders(include);
  platform::CreateFolders(out);
  for (const auto& e : fs::directory_iterator(library)) fs::create_symlink(e.path(), include + e.path().filename().string());
  for (const char* name : kIncludeSet) fs::copy_file(set + name, include + name);

  const auto started = std::chrono::steady_clock::now();
  const std::set<std::string> macros = LibraryMacros(library);
  platform::Lines intro;
  platform::ReadTextLines(include + kIntroductionScene, intro);
  YesOptionDialog dialog;
  SetOption3DDialog(&dialog);
  dir_inc = include;
  TSceneFileSettings settings;
  settings.Soft = 1;
  settings.IncludeFolder = include;
  settings.OutputFolder = out;
  settings.VersionLabel = "Version 2.2";
  settings.AuthorText = "Pakvue - bench";
  const TOptionVue3D options = DefaultViewOptions();

  std::vector<LineJob> jobs;
  LineJob empty;
  empty.label = "empty scene";
  empty.scene = out + "empty.pov";
  empty.picture = out + "empty.png";
  platform::WriteTextLines(empty.scene, SceneFileLines(intro, nullptr, options, settings));
  for (const char* file : {"3dpack.dat", "3dusrpac.dat"}) {
    platform::Lines table;
    if (!platform::ReadTextLines(eagle + "/" + file, table)) {
      std::fprintf(stderr, "cannot read %s/%s\n", eagle.c_str(), file);
      return 1;
    }
    for (size_t i = 0; i < table.size(); ++i) {
      if (!IsDataLine(table[i])) continue;
      LineJob job;
      job.label = std::string(file) + ":" + std::to_string(i + 1);
      TLAssign a;
      if (!DecodePackLine(table[i], static_cast<int>(i + 1), a)) {
        job.verdict = "incorrect line";
        jobs.push_back(job);
        continue;
      }
      job.noMacro = !ScenePackageWanted(a);
      if (!job.noMacro) job.verdict = TableReason(a, macros);
      if (job.verdict.empty()) {
        const std::string base = out + std::string(file).substr(0, 6) + "_" + std::to_string(i + 1);
        job.scene = base + ".pov";
        job.picture = base + ".png";
        Option3D.Mode = 0;
        platform::WriteTextLines(job.scene, SceneFileLines(intro, &a, options, settings));
      }
      jobs.push_back(job);
    }
  }

  Render(empty, include);
  std::vector<size_t> todo;
  for (size_t i = 0; i < jobs.size(); ++i)
    if (!jobs[i].scene.empty()) todo.push_back(i);
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < jobsAtOnce; ++w)
    workers.emplace_back([&] {
      for (size_t k; (k = next++) < todo.size();) Render(jobs[todo[k]], include);
    });
  for (auto& t : workers) t.join();

  const QImage emptyPicture(platform::ToQ(empty.picture));
  int rendered = 0, sameAsEmpty = 0, noMacro = 0, incorrect = 0, noCall = 0;
  std::map<std::string, int> missing;
  std::vector<const LineJob*> ours;
  for (const LineJob& job : jobs) {
    if (job.verdict == "incorrect line") ++incorrect;
    else if (job.verdict.rfind("missing macro ", 0) == 0) ++missing[job.verdict.substr(14)];
    else if (!job.verdict.empty()) ++noCall;
    else if (job.exitCode != 0 || !platform::FileExists(job.picture)) ours.push_back(&job);
    else if (job.noMacro) ++noMacro;
    else {
      ++rendered;
      sameAsEmpty += !emptyPicture.isNull() && QImage(platform::ToQ(job.picture)) == emptyPicture;
    }
  }
  int missingLines = 0;
  for (const auto& [name, count] : missing) missingLines += count;

  std::printf("Eagle3D table lines (3dpack.dat, 3dusrpac.dat): %zu, %d POV-Ray runs at a time, %.1f s\n",
              jobs.size(), jobsAtOnce, Seconds(started));
  std::printf("empty scene renders: %s\n", empty.exitCode == 0 ? "yes" : empty.error.c_str());
  std::printf("rendered with their part: %d (picture equal to the empty scene's: %d)\n", rendered, sameAsEmpty);
  std::printf("parts without a macro (field 8), rendered without a package: %d\n", noMacro);
  std::printf("Eagle3D's reasons: %d\n", incorrect + noCall + missingLines);
  std::printf("  incorrect lines (too few fields, a field that is no number): %d\n", incorrect);
  std::printf("  field 31 or field 10 is no macro call: %d\n", noCall);
  for (const LineJob& job : jobs)
    if (!job.verdict.empty() && job.verdict != "incorrect line" && job.verdict.rfind("missing macro ", 0) != 0)
      std::printf("    %s: %s\n", job.label.c_str(), job.verdict.c_str());
  std::printf("  macros missing from the library: %d lines, %zu macros\n", missingLines, missing.size());
  for (const auto& [name, count] : missing) std::printf("    %s (%d)\n", name.c_str(), count);
  std::printf("ours: %zu\n", ours.size());
  for (const LineJob* job : ours) std::printf("    %s: %s\n", job->label.c_str(), job->error.c_str());
  fs::remove_all(root);
  return 0;
}
