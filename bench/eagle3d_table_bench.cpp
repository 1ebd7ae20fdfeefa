// Renders the scene of every line of Eagle3D's package tables with Eagle3D's own library and
// Pakvue's Eagle3D include set, several POV-Ray runs at a time, and sorts the outcome: lines
// rendered, lines that cannot render for reasons of Eagle3D's (a table line that does not
// decode or names no macro call, a macro missing from the library or from its folder lists,
// flags that give another number of arguments than the macro takes, an error inside one of
// Eagle3D's files that is not a setting left undeclared) and lines that fail for reasons of
// Pakvue's (everything else).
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
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "eagle3d_library.h"
#include "engine/engine.h"
#include "engine/scene_field_check.h"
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

// Where a line ends up.
enum class Outcome { Rendered, NoMacro, Eagle3D, Ours };

// One table line and what became of it.
struct LineJob {
  std::string label;    // file:line
  std::string scene;    // scene file, empty when nothing is rendered
  std::string picture;
  std::string macro;    // field 31 less its "("
  Outcome outcome = Outcome::Ours;
  std::string reason;   // Eagle3D's reason, or POV-Ray's message for ours
  std::string group;    // the reason's kind, for the summary
  int exitCode = -1;
  std::string output;   // POV-Ray's messages on failure
};

bool IsIdentifier(const std::string& name) {
  static const std::regex re("[A-Za-z_][A-Za-z0-9_]*");
  return std::regex_match(name, re);
}

void Eagle3DReason(LineJob& job, const std::string& group, const std::string& reason) {
  job.outcome = Outcome::Eagle3D;
  job.group = group;
  job.reason = reason;
}

// Before rendering: a field 31 or field 10 that is no macro call, a macro the library lacks
// or that its folder lists do not include.
bool TableReason(LineJob& job, const TLAssign& a, const Eagle3DLibrary& library) {
  auto call = [&](const std::string& field, const char* what) {
    if (field.empty() || field.back() != '(' || !IsIdentifier(field.substr(0, field.size() - 1))) {
      Eagle3DReason(job, "field 31 or 10 is no macro call", std::string(what) + " \"" + field + "\"");
      return true;
    }
    const std::string name = field.substr(0, field.size() - 1);
    const Eagle3DMacro* m = library.Find(name);
    if (!m) {
      Eagle3DReason(job, "macro missing from the library", name);
      return true;
    }
    if (!m->included) {
      Eagle3DReason(job, "macro in a file that Eagle3D's folder lists leave out", name + " (" + m->file + ")");
      return true;
    }
    return false;
  };
  return call(a.PovMacro, "field 31") || (a.SocketReady && call(a.SocketMacro, "field 10"));
}

// POV-Ray's first error: the file and line it names and its text.
struct PovError {
  std::string file;
  int line = 0;
  std::string text;
};

PovError FirstError(const std::string& output) {
  PovError e;
  static const std::regex located(R"(File '([^']+)' line (\d+):\s*(Possible\s+)?Parse\s+Error:\s*([^\n]*(\n [^\n]*)*))");
  std::smatch m;
  if (std::regex_search(output, m, located)) {
    e.file = m[1].str();
    e.line = std::stoi(m[2].str());
    e.text = m[4].str();
  } else {
    const size_t at = output.find("Error");
    e.text = at == std::string::npos ? output.substr(output.size() > 300 ? output.size() - 300 : 0)
                                     : output.substr(at, 300);
  }
  std::replace(e.text.begin(), e.text.end(), '\n', ' ');
  return e;
}

std::string LineOf(const std::string& file, int number) {
  platform::Lines lines;
  if (!platform::ReadTextLines(file, lines) || number < 1 || number > static_cast<int>(lines.size())) return {};
  return lines[static_cast<size_t>(number - 1)];
}

// After a failed render: flags that give another number of arguments than the macro takes;
// a macro that one of Eagle3D's files calls and the library lacks; another error inside one
// of Eagle3D's files. An identifier left undeclared that is no macro call (a setting the
// include set should declare) and anything else stay ours.
void FailureReason(LineJob& job, const Eagle3DLibrary& library) {
  const PovError e = FirstError(job.output);
  job.reason = e.file.empty() ? e.text : e.file + ":" + std::to_string(e.line) + ": " + e.text;
  std::string text;
  platform::ReadFileBytes(job.scene, text);
  const size_t call = text.find("object{" + job.macro + "(");
  const Eagle3DMacro* m = library.Find(job.macro);
  if (call != std::string::npos && m) {
    const int given = Eagle3DLibrary::ArgumentCount(text, call + 7 + job.macro.size());
    if (given != m->parameters) {
      Eagle3DReason(job, "flags give another number of arguments than the macro takes",
                    job.macro + ": " + std::to_string(given) + " given, " + std::to_string(m->parameters) +
                        " taken (" + m->file + ")");
      return;
    }
  }
  if (!library.Holds(e.file)) return;
  static const std::regex undeclared(R"(undeclared identifier '([A-Za-z_][A-Za-z0-9_]*)')");
  std::smatch u;
  if (std::regex_search(e.text, u, undeclared)) {
    const std::string name = u[1].str();
    if (LineOf(e.file, e.line).find(name + "(") != std::string::npos && !library.Find(name))
      Eagle3DReason(job, "macro that Eagle3D's files call and the library lacks", name + " (" + job.reason + ")");
    return;
  }
  Eagle3DReason(job, "error inside Eagle3D's macro", job.macro + ": " + job.reason);
}

void Render(LineJob& job, const std::string& include) {
  QProcess process;
  process.setWorkingDirectory(platform::ToQ(platform::FolderOf(job.scene)));
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QString::fromLatin1(kPovray),
                QStringList{u"-D"_qs, u"+W160"_qs, u"+H120"_qs, u"-GS"_qs, u"-GR"_qs,
                            platform::ToQ("+L\"" + include + "\""),
                            platform::ToQ("+I\"" + job.scene + "\""),
                            platform::ToQ("+O\"" + job.picture + "\"")});
  if (!process.waitForStarted(10000)) {
    job.output = "povray did not start";
    return;
  }
  process.waitForFinished(300000);
  job.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  if (job.exitCode != 0) job.output = process.readAll().toStdString();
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
  const fs::path libraryFolder = fs::path(eagle) / "povray";
  const std::string set =
      fs::weakly_canonical(fs::path(platform::ExecutableFolder()) / ".." / "tree" / "eagle3d").string() + "/";
  if (!fs::is_directory(libraryFolder) || !platform::FileExists(set + kIntroductionScene) ||
      !platform::FileExists(kPovray)) {
    std::fprintf(stderr, "needs %s, %s%s and %s\n", libraryFolder.c_str(), set.c_str(), kIntroductionScene,
                 kPovray);
    return 1;
  }

  // The include folder a user sets up: Eagle3D's povray folder with the include set in it.
  const std::string root = fs::temp_directory_path().string() + "/pakvue-eagle3d-" +
                           std::to_string(::getpid()) + "/";
  const std::string include = root + "Eagle3D/", out = root + "scenes/";
  platform::CreateFolders(include);
  platform::CreateFolders(out);
  for (const auto& e : fs::directory_iterator(libraryFolder))
    fs::create_symlink(e.path(), include + e.path().filename().string());
  for (const char* name : kIncludeSet) fs::copy_file(set + name, include + name);

  const auto started = std::chrono::steady_clock::now();
  const Eagle3DLibrary library(libraryFolder, include);
  platform::Lines intro;
  platform::ReadTextLines(include + kIntroductionScene, intro);
  YesOptionDialog dialog;
  SetOption3DDialog(&dialog);
  TriMessage.Langue = 3;  // the check's messages in English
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
        Eagle3DReason(job, "incorrect line (too few fields, a field that is no number)", "");
        jobs.push_back(job);
        continue;
      }
      const bool noMacro = !ScenePackageWanted(a, 1);
      if (!noMacro && TableReason(job, a, library)) {
        jobs.push_back(job);
        continue;
      }
      // The main window checks the fields before it writes a scene: a refusal there is ours.
      if (!CheckSceneFields(a, static_cast<int>(i + 1), 1)) {
        job.reason = LastMessage;
        jobs.push_back(job);
        continue;
      }
      if (noMacro) job.outcome = Outcome::NoMacro;
      job.macro = a.PovMacro.substr(0, a.PovMacro.size() - (a.PovMacro.empty() ? 0 : 1));
      const std::string base = out + std::string(file).substr(0, 6) + "_" + std::to_string(i + 1);
      job.scene = base + ".pov";
      job.picture = base + ".png";
      Option3D.Mode = 0;
      platform::WriteTextLines(job.scene, SceneFileLines(intro, &a, options, settings));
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
  int rendered = 0, noMacro = 0;
  std::vector<const LineJob*> sameAsEmpty, ours;
  std::map<std::string, std::vector<const LineJob*>> eagle3d;
  for (LineJob& job : jobs) {
    if (job.outcome == Outcome::Eagle3D) {
      eagle3d[job.group].push_back(&job);
      continue;
    }
    if (job.scene.empty()) {
      ours.push_back(&job);  // refused by the field check
    } else if (job.exitCode != 0 || !platform::FileExists(job.picture)) {
      job.outcome = Outcome::Ours;
      FailureReason(job, library);
      if (job.outcome == Outcome::Eagle3D) eagle3d[job.group].push_back(&job);
      else ours.push_back(&job);
    } else if (job.outcome == Outcome::NoMacro) {
      ++noMacro;
    } else {
      ++rendered;
      if (!emptyPicture.isNull() && QImage(platform::ToQ(job.picture)) == emptyPicture) sameAsEmpty.push_back(&job);
    }
  }
  size_t eagle3dCount = 0;
  for (const auto& [group, list] : eagle3d) eagle3dCount += list.size();

  std::printf("Eagle3D table lines (3dpack.dat, 3dusrpac.dat): %zu, %d POV-Ray runs at a time, %.1f s\n",
              jobs.size(), jobsAtOnce, Seconds(started));
  std::printf("empty scene renders: %s\n", empty.exitCode == 0 ? "yes" : FirstError(empty.output).text.c_str());
  std::printf("rendered with their part: %d (picture equal to the empty scene's: %zu)\n", rendered,
              sameAsEmpty.size());
  for (const LineJob* job : sameAsEmpty) std::printf("    %s: %s\n", job->label.c_str(), job->macro.c_str());
  std::printf("parts without a macro (field 8), rendered without a package: %d\n", noMacro);
  std::printf("Eagle3D's reasons: %zu\n", eagle3dCount);
  for (const auto& [group, list] : eagle3d) {
    std::printf("  %s: %zu\n", group.c_str(), list.size());
    for (const LineJob* job : list)
      if (!job->reason.empty()) std::printf("    %s: %s\n", job->label.c_str(), job->reason.c_str());
  }
  std::printf("ours: %zu\n", ours.size());
  for (const LineJob* job : ours) std::printf("    %s: %s\n", job->label.c_str(), job->reason.c_str());
  fs::remove_all(root);
  return 0;
}
