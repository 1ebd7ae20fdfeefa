// Real POV-Ray parses and renders the scene of every sample pack line, in its program mode,
// for several view option sets; golden files pin the scene text of six option sets; the
// longest package name a scene hands its macro renders, and one byte more is refused.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/engine.h"
#include "option_answers.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/textfile.h"
#include "pov_text.h"
#include "test_support.h"

namespace {

const char* const kPovray = "/usr/bin/povray";

// A sample pack file and the program mode it belongs to.
struct SampleFile {
  const char* name;
  int soft;
};
const SampleFile kSampleFiles[] = {
    {"cd3d_pack.dat", 0}, {"cd3d_packperso.dat", 0}, {"3dpack.dat", 1}, {"3dusrpac.dat", 1}};

std::string SampleFolder() { return testing_support::SourcePath("data/3D/"); }

// A named set of view options and how the option dialog answers.
struct OptionSet {
  const char* name;
  TOptionVue3D options;
  bool socketsAndLogos;  // the dialog answers yes to socket, jumper and logo
};

std::vector<OptionSet> OptionSets() {
  std::vector<OptionSet> sets;
  sets.push_back({"defaults", DefaultViewOptions(), true});
  {
    TOptionVue3D o = DefaultViewOptions();
    o.ViewTopPersp1 = 0;
    o.ViewTop = 1;
    o.Cut = 1;
    o.Grid254 = 0;
    o.NoGrid = 1;
    o.ZoomIn = 1;
    o.Hdri = 1;
    o.UseValue = 1;
    o.ValueText = "99.6";
    sets.push_back({"top_cut_nogrid_hdri", o, false});
  }
  {
    TOptionVue3D o = DefaultViewOptions();
    o.ViewTopPersp1 = 0;
    o.ViewFront = 1;
    o.VerticalGrid = 1;
    o.Grid254 = 0;
    o.Grid127 = 1;
    o.ZoomOut = 1;
    o.Rotate180 = 0;
    o.AxesXZ = 0;
    o.UseValue = 1;
    o.ValueText = "4.7k";
    sets.push_back({"front_vertical_127", o, true});
  }
  {
    TOptionVue3D o = DefaultViewOptions();
    o.ViewTopPersp1 = 0;
    o.ViewSide = 1;
    o.VerticalGrid = 1;
    o.GridLines = 20;
    o.AxisY = 0;
    o.UseValue = 1;
    // Quotes and backslashes reach POV-Ray strings escaped; a Windows-1252 letter passes.
    o.ValueText = "R \"4µ7\\y\"";
    sets.push_back({"side_vertical_quoted", o, false});
  }
  {
    TOptionVue3D o = DefaultViewOptions();
    o.ViewTopPersp1 = 0;
    o.ViewBottomPersp = 1;
    o.ZoomOut = 1;
    o.Grid254 = 0;
    o.NoGrid = 1;
    sets.push_back({"bottom_persp", o, true});
  }
  {
    TOptionVue3D o = DefaultViewOptions();
    o.ViewTopPersp1 = 0;
    o.ViewTop = 1;
    o.Cut = 1;
    o.ViewBottom = 1;  // several views: each gets its camera, the last one counts
    o.UseValue = 1;
    o.ValueText = "0.47";
    sets.push_back({"top_cut_grid", o, true});
  }
  return sets;
}

// One scene file to render and the picture it should leave.
struct SceneJob {
  std::string label;
  std::string scene;
  std::string picture;
};

// How one POV-Ray run ended.
struct RunResult {
  int exitCode = -1;
  std::string error;
};

// Runs POV-Ray on one scene: no display, a tiny picture, no messages but its fatal ones, the
// include folder as library path (none when empty: the scene's include lines alone must reach
// the includes), in `workingFolder` when one is given.
RunResult RenderScene(const SceneJob& job, const std::string& includeFolder, const std::string& workingFolder = {}) {
  QProcess process;
  QStringList args{u"-D"_qs, u"+W32"_qs, u"+H24"_qs, u"+Q3"_qs, u"-GD"_qs, u"-GR"_qs, u"-GS"_qs, u"-GW"_qs,
                   platform::ToQ("+I\"" + job.scene + "\""),
                   platform::ToQ("+O\"" + job.picture + "\"")};
  if (!includeFolder.empty()) args << platform::ToQ("+L\"" + includeFolder + "\"");
  if (!workingFolder.empty()) process.setWorkingDirectory(platform::ToQ(workingFolder));
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QString::fromLatin1(kPovray), args);
  RunResult r;
  if (!process.waitForStarted(10000)) {
    r.error = "could not start povray";
    return r;
  }
  process.waitForFinished(120000);
  r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  QByteArray out = process.readAll();
  if (r.exitCode != 0) {
    // POV-Ray's error lines, wherever they stand, then the end of its output.
    for (const QByteArray& line : out.split('\n'))
      if (line.contains("Error")) r.error += line.toStdString() + "\n";
    r.error += out.right(1500).toStdString();
  }
  return r;
}

TSceneFileSettings SettingsFor(int soft, const std::string& includeFolder,
                               const std::string& outputFolder, const std::string& ini) {
  TSceneFileSettings s;
  s.Soft = soft;
  s.IncludeFolder = includeFolder;
  s.OutputFolder = outputFolder;
  s.VersionLabel = "Version 2.2";
  s.AuthorText = "Pakvue team - https://pakvue.example.org";
  s.IniFile = ini;
  return s;
}

}  // namespace

TEST(PovRayScenes, EverySampleLineParsesAndRendersInItsMode) {
  ASSERT_TRUE(platform::FileExists(kPovray)) << "povray is not installed";
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  testing_support::TempFolder temp;
  const std::string include = SampleFolder();
  const std::string saveDirInc = dir_inc;
  dir_inc = include;
  platform::Lines intro;
  ASSERT_TRUE(platform::ReadTextLines(include + kIntroductionScene, intro));

  std::vector<SceneJob> jobs;
  int undecoded = 0;
  const auto sets = OptionSets();
  for (size_t si = 0; si < sets.size(); ++si) {
    const OptionSet& set = sets[si];
    // Half the sets write beside the includes (include lines stay), half elsewhere.
    const bool sameFolder = si % 2 == 1;
    const std::string out = temp / (std::string(set.name) + "/");
    platform::CreateFolders(out);
    dialog.answer.Socket = dialog.answer.Jumper = dialog.answer.Logo.UseLogo = set.socketsAndLogos;
    dialog.answer.Logo.LogoName = "ST";
    dialog.answer.Color = 0x00FF00;  // green LED
    dialog.answer.Transparency = 0.3;
    dialog.answer.QuartzHeight = 7.5;
    for (const SampleFile& file : kSampleFiles) {
      platform::Lines pack;
      ASSERT_TRUE(platform::ReadTextLines(include + file.name, pack)) << file.name;
      for (size_t li = 0; li < pack.size(); ++li) {
        if (!IsDataLine(pack[li])) continue;
        TLAssign a;
        if (!DecodePackLine(pack[li], static_cast<int>(li), a)) {
          ++undecoded;
          continue;
        }
        Option3D.Mode = 0;
        StringList scene = SceneFileLines(
            intro, &a, set.options, SettingsFor(file.soft, include, sameFolder ? include : out, out + "opt.ini"));
        SceneJob job;
        job.label = std::string(set.name) + " " + file.name + ":" + std::to_string(li + 1);
        job.scene = out + file.name + "_" + std::to_string(li + 1) + ".pov";
        job.picture = out + file.name + "_" + std::to_string(li + 1) + ".png";
        ASSERT_TRUE(platform::WriteTextLines(job.scene, scene)) << job.scene;
        jobs.push_back(job);
      }
    }
  }
  dir_inc = saveDirInc;
  // Only the two faulty sample lines (too short, bad number) do not decode, once per set.
  EXPECT_EQ(undecoded, 2 * static_cast<int>(sets.size()));
  ASSERT_GT(jobs.size(), 400u);

  // Every scene goes through POV-Ray. A tiny render spends most of its wall time in POV-Ray's
  // own start-up waits, not on a processor, so three runs per processor share the machine.
  std::vector<RunResult> results(jobs.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  const unsigned n = std::max(4u, std::min(32u, 3 * std::thread::hardware_concurrency()));
  for (unsigned w = 0; w < n; ++w)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < jobs.size();) results[i] = RenderScene(jobs[i], include);
    });
  for (auto& t : workers) t.join();
  int failures = 0;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (results[i].exitCode == 0 && platform::FileExists(jobs[i].picture) &&
        std::filesystem::file_size(platform::FsPath(jobs[i].picture)) > 0)
      continue;
    if (++failures <= 5)
      ADD_FAILURE() << jobs[i].label << " exit " << results[i].exitCode << "\n" << results[i].error;
  }
  EXPECT_EQ(failures, 0) << "of " << jobs.size() << " scenes";
}

// The whole scene text of one sample line per option set, byte for byte. Set
// PAKVUE_UPDATE_GOLDEN=1 to rewrite the files after an intended change.
TEST(PovRayScenes, SceneTextMatchesTheGoldenFiles) {
  // A golden file: an option set and the sample line it writes.
  struct GoldenCase {
    size_t set;
    const char* file;
    const char* package;
  };
  const GoldenCase cases[] = {
      {0, "cd3d_pack.dat", "DIL8"},
      {1, "cd3d_pack.dat", "RES_0207_B"},
      {2, "3dpack.dat", "0207/15"},
      {3, "3dusrpac.dat", "MY_R0414_B"},
      {4, "cd3d_packperso.dat", "PERSO_LED_10"},
      {5, "cd3d_pack.dat", "DIL16_NOM_LOGO"},
  };
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  dialog.answer.Socket = dialog.answer.Jumper = dialog.answer.Logo.UseLogo = true;
  dialog.answer.Logo.LogoName = "ATMEL";
  dialog.answer.Color = 0x0080FF;
  const bool update = qEnvironmentVariableIsSet("PAKVUE_UPDATE_GOLDEN");
  const std::string saveDirInc = dir_inc;
  const std::string include = "/opt/pakvue/3D/";  // a fixed folder keeps the text machine-free
  dir_inc = include;
  platform::Lines intro;
  ASSERT_TRUE(platform::ReadTextLines(SampleFolder() + kIntroductionScene, intro));
  const auto sets = OptionSets();
  for (const GoldenCase& c : cases) {
    const OptionSet& set = sets.at(c.set);
    const int soft = std::string(c.file).find("cd3d") == 0 ? 0 : 1;
    platform::Lines pack;
    ASSERT_TRUE(platform::ReadTextLines(SampleFolder() + c.file, pack));
    TLAssign a;
    bool found = false;  // the first line of the package: several lines may share its name
    for (const auto& line : pack)
      if (!found && IsDataLine(line) && line.rfind(std::string(c.package) + ":", 0) == 0)
        found = DecodePackLine(line, 1, a);
    ASSERT_TRUE(found) << c.package;
    Option3D.Mode = 0;
    StringList scene =
        SceneFileLines(intro, &a, set.options, SettingsFor(soft, include, "/tmp/scenes/", ""));
    const std::string text = platform::JoinTextLines(scene);
    const std::string golden =
        testing_support::SourcePath("tests/engine/golden/" + std::string(set.name) + ".pov");
    if (update) {
      ASSERT_TRUE(platform::SafeReplaceFile(golden, text)) << golden;
      continue;
    }
    EXPECT_EQ(text, testing_support::ReadFile(golden)) << golden;
  }
  dir_inc = saveDirInc;
}

// An include folder whose name holds a backslash, as Linux allows, is named as it stands by the
// scene's include lines, and POV-Ray opens it: the scene renders in another folder with no
// library path to the includes. The largest reals a scene takes render too.
TEST(PovRayScenes, ABackslashIncludeFolderAndTheLargestRealsRender) {
  ASSERT_TRUE(platform::FileExists(kPovray)) << "povray is not installed";
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  testing_support::TempFolder temp;
  const std::string include = temp / "inc\\lude\\/";
  const std::string out = temp / "out/";
  platform::CreateFolders(include);
  platform::CreateFolders(out);
  for (const char* name : {kIntroductionScene, "tools.inc", "user.inc", "cd3d_modele.inc", "cd3d_pack.dat"})
    std::filesystem::copy_file(platform::FsPath(SampleFolder() + name), platform::FsPath(include + name));
  // The axis labels' font is looked up in the working folder.
  std::filesystem::copy_file(platform::FsPath(SampleFolder() + "arial.ttf"), platform::FsPath(out + "arial.ttf"));
  const std::string saveDirInc = dir_inc;
  dir_inc = include;
  platform::Lines intro, pack;
  ASSERT_TRUE(platform::ReadTextLines(include + kIntroductionScene, intro));
  ASSERT_TRUE(platform::ReadTextLines(include + "cd3d_pack.dat", pack));
  TLAssign dil8;
  for (const auto& line : pack)
    if (line.rfind("DIL8:", 0) == 0) { ASSERT_TRUE(DecodePackLine(line, 1, dil8)); }
  ASSERT_EQ(dil8.PackageName, "DIL8");
  TLAssign largest = dil8;
  largest.AngleY = -kMaxSceneReal;
  largest.OffsetX = kMaxSceneReal;
  largest.OffsetY = -kMaxSceneReal;
  largest.OffsetZ = kMaxSceneReal - 0.125;
  largest.SocketHeight = kMaxSceneReal;
  ASSERT_TRUE(CheckSceneFields(largest, 1, 0)) << LastMessage;
  dialog.answer.Socket = true;
  std::vector<SceneJob> jobs;
  for (const auto& [name, line] : {std::pair{"dil8", dil8}, {"largest", largest}}) {
    Option3D.Mode = 0;
    const StringList scene = SceneFileLines(intro, &line, DefaultViewOptions(), SettingsFor(0, include, out, out + "opt.ini"));
    ASSERT_FALSE(scene.empty()) << LastMessage;
    for (const char* inc : {"tools.inc", "user.inc", "cd3d_modele.inc"})
      EXPECT_NE(std::find(scene.begin(), scene.end(), "#include \"" + include + inc + "\""), scene.end()) << inc;
    SceneJob job{name, out + name + ".pov", out + name + ".png"};
    ASSERT_TRUE(WriteSceneFile(job.scene, scene));
    jobs.push_back(job);
  }
  dir_inc = saveDirInc;
  for (const SceneJob& job : jobs) {
    const RunResult r = RenderScene(job, "", out);
    EXPECT_EQ(r.exitCode, 0) << job.label << "\n" << r.error;
    EXPECT_TRUE(platform::FileExists(job.picture)) << job.label;
  }
}

// A package name handed to its macro as a string: POV-Ray keeps at most 255 bytes of it (a
// Windows-1252 letter one, a "\" two as its escape "\\" is kept whole, a '"' one as of its
// escape "\"" the quote alone is kept). At 255 the scene renders; one byte more, the check
// refuses the line and no scene is built, and the same scene written by hand is one POV-Ray
// refuses ("String too long").
TEST(PovRayScenes, APackageNameStringRendersAtTheLimitAndIsRefusedBeyondIt) {
  ASSERT_TRUE(platform::FileExists(kPovray)) << "povray is not installed";
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  testing_support::TempFolder temp;
  const std::string include = SampleFolder();
  const std::string out = temp / "out/";
  platform::CreateFolders(out);
  const std::string saveDirInc = dir_inc;
  dir_inc = include;
  platform::Lines intro, pack;
  ASSERT_TRUE(platform::ReadTextLines(include + kIntroductionScene, intro));
  ASSERT_TRUE(platform::ReadTextLines(include + "cd3d_pack.dat", pack));
  TLAssign named;  // name and value handed to the macro: the name twice
  for (const auto& line : pack)
    if (line.rfind("RES_0207_V:", 0) == 0) { ASSERT_TRUE(DecodePackLine(line, 1, named)); }
  ASSERT_TRUE(named.OutputName && named.OutputValue);
  const TSceneFileSettings settings = SettingsFor(0, include, out, out + "opt.ini");
  struct Case {
    const char* label;
    std::string name;  // 255 bytes kept by POV-Ray
  };
  const Case cases[] = {
      {"letters_quote_backslash", std::string(251, 'R') + "µ\"\\"},  // 256 bytes written
      {"backslashes", std::string(127, '\\') + "R"},                 // 255 written
      {"quotes", std::string(255, '"')},                              // 510 written
  };
  std::vector<SceneJob> fits, beyond;
  for (const Case& c : cases) {
    ASSERT_EQ(PovStringBytes(c.name), kMaxPovString) << c.label;
    TLAssign a = named;
    a.PackageName = c.name;
    ASSERT_TRUE(CheckSceneFields(a, 1, 0)) << c.label << ": " << LastMessage;
    Option3D.Mode = 0;
    const StringList scene = SceneFileLines(intro, &a, DefaultViewOptions(), settings);
    ASSERT_FALSE(scene.empty()) << c.label << ": " << LastMessage;
    EXPECT_EQ(testing_support::LongestPovString(scene), kMaxPovString) << c.label;
    SceneJob job{c.label, out + c.label + ".pov", out + c.label + ".png"};
    ASSERT_TRUE(WriteSceneFile(job.scene, scene));
    fits.push_back(job);

    // One byte more.
    a.PackageName = "R" + c.name;
    LastMessage.clear();
    EXPECT_FALSE(CheckSceneFields(a, 1, 0)) << c.label;
    EXPECT_NE(LastMessage.find("(256 "), std::string::npos) << LastMessage;
    EXPECT_TRUE(SceneFileLines(intro, &a, DefaultViewOptions(), settings).empty()) << c.label;
    // The scene the check keeps from POV-Ray, made by hand from the one that fits.
    StringList byHand = scene;
    const std::string fitting = "\"" + PovStringText(c.name) + "\"";
    int replaced = 0;
    for (std::string& l : byHand)
      for (size_t at = l.find(fitting); at != std::string::npos; at = l.find(fitting, at + fitting.size() + 1)) {
        l.replace(at, fitting.size(), "\"R" + PovStringText(c.name) + "\"");
        ++replaced;
      }
    EXPECT_EQ(replaced, 2) << c.label;  // the name and, standing for the value, the name again
    EXPECT_EQ(testing_support::LongestPovString(byHand), kMaxPovString + 1) << c.label;
    SceneJob longer{std::string(c.label) + "_256", out + c.label + "_256.pov", out + c.label + "_256.png"};
    ASSERT_TRUE(WriteSceneFile(longer.scene, byHand));
    beyond.push_back(longer);
  }
  dir_inc = saveDirInc;
  for (const SceneJob& job : fits) {
    const RunResult r = RenderScene(job, include);
    EXPECT_EQ(r.exitCode, 0) << job.label << "\n" << r.error;
    EXPECT_TRUE(platform::FileExists(job.picture)) << job.label;
  }
  for (const SceneJob& job : beyond) {
    const RunResult r = RenderScene(job, include);
    EXPECT_NE(r.exitCode, 0) << job.label;
    std::string unwrapped = r.error;  // POV-Ray wraps its messages at 80 columns
    std::erase(unwrapped, '\n');
    EXPECT_NE(unwrapped.find("Parse Error: String too long."), std::string::npos) << job.label << "\n" << r.error;
    EXPECT_FALSE(platform::FileExists(job.picture)) << job.label;
  }
}
