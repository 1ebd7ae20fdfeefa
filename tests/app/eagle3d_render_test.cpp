// Real lines of Eagle3D's tables through the main window's scene code in Eagle mode, with
// the Eagle3D include set laid into a copy of Eagle3D's library as the README says, rendered
// by POV-Ray: every line parses and renders, and its part shows on the picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <thread>

#include "../engine/option_answers.h"
#include "app/main_window.h"
#include "app_support.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

using testing_support::ReadFile;

namespace {

const char* const kPovray = "/usr/bin/povray";
const char* const kIncludeSet[] = {"Pakvue_Introduction.pov", "tools.inc", "user.inc", "arial.ttf"};

// A view of the scene options: its radio button and whether the top view is cut.
struct View {
  const char* button;
  bool cut;
};
const View kViews[] = {{"RBVue1a", false}, {"RBVue1b", false}, {"RBVue2", false}, {"RBVue3", false},
                       {"RBVue3", true},   {"RBVue4", false},  {"RBVue5", false}, {"RBVue6", false}};
constexpr int kViewCount = sizeof(kViews) / sizeof(kViews[0]);

// A real table line (the first one that starts with `start`), the value typed in the
// "Valeur" box ("" leaves it unticked: the package name stands for the value), the view it
// is drawn in (each view, the cut included, at least once; small parts close enough to show)
// and what it covers. Together they hold every flag combination of the tables whose macro
// exists, but for the part without a macro below; the one combination left out (field 18
// alone) stands only on the five "NOMACRO" entries of Eagle3D's prefix rule, which name no
// macro call.
struct Case {
  const char* table;
  const char* start;
  const char* value;
  int view;
  const char* covers;
};
const Case kCases[] = {
    {"3dpack.dat", "R0805:", "4.7k", 0, "SMD resistor: code 472"},
    {"3dpack.dat", "R1206:", "", 3, "SMD resistor without a value: empty code"},
    {"3dpack.dat", "F/TMB:", "", 7, "no flag; '/' in the name"},
    {"3dpack.dat", "SO08:", "LM358", 1, "value, SMD offset, logo"},
    {"3dpack.dat", "DIP08;DIL08;DIL08-OPTO:", "NE555", 6, "package list; value, socket, logo"},
    {"3dpack.dat", "MULTIWATT-15:", "", 4, "value; offset below the board, cut"},
    {"3dpack.dat", "CHIPLED_1206:", "", 5, "SMD offset, LED"},
    {"3dpack.dat", "NOEAGLEPAC:0:0:0:0:0:1:", "", 7, "socket alone"},
    {"3dpack.dat", "0207/7:", "4.7k", 0, "colour bands"},
    {"3dusrpac.dat", "SOT-223:", "", 1, "value, SMD offset, logo flag 2 (user table)"},
    {"3dpack.dat", "B-DIL:", "", 2, "value, SMD offset"},
    {"3dpack.dat", "HC49/S:", "16MHz", 6, "value, quartz height"},
    {"3dpack.dat", "MINI_MELF-0207R:", "47", 3, "colour bands, SMD offset"},
    {"3dpack.dat", "LED5MM:", "", 5, "LED"},
    {"3dpack.dat", "DIL08-4:", "", 2, "value, socket of 4 pins"},
    {"3dpack.dat", "KA-3528ASYC:", "", 1, "SMD offset"},
};
// A part without a macro (field 8): its scene is the empty scene of its view.
const Case kNoMacro = {"3dpack.dat", "SJ:", "", 0, "no macro"};

std::string TableLine(const Case& c) {
  platform::Lines lines;
  EXPECT_TRUE(platform::ReadTextLines(testing_support::SourcePath("tests/data/eagle3d/") + c.table, lines));
  for (const auto& line : lines)
    if (line.rfind(c.start, 0) == 0) return line;
  ADD_FAILURE() << "no line " << c.start << " in " << c.table;
  return {};
}

// One scene to render and how it went.
struct Render {
  std::string label, scene, picture;
  int view = 0;
  int exitCode = -1;
  std::string output;  // POV-Ray's messages
  std::string Tail() const { return output.substr(output.size() > 1500 ? output.size() - 1500 : 0); }
};

void RunPovray(Render& r, const std::vector<std::string>& libraries) {
  QStringList args{u"-D"_qs, u"+W320"_qs, u"+H240"_qs, u"-GS"_qs, u"-GR"_qs};
  for (const auto& l : libraries) args << platform::ToQ("+L\"" + l + "\"");
  args << platform::ToQ("+I\"" + r.scene + "\"") << platform::ToQ("+O\"" + r.picture + "\"");
  QProcess process;
  process.setWorkingDirectory(platform::ToQ(platform::FolderOf(r.scene)));
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QString::fromLatin1(kPovray), args);
  if (!process.waitForStarted(10000)) {
    r.output = "povray did not start";
    return;
  }
  process.waitForFinished(60000);
  r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  r.output = process.readAll().toStdString();
}

// Renders every scene, four POV-Ray runs at a time.
void RunAll(std::vector<Render>& renders, const std::vector<std::string>& libraries) {
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < renders.size();) RunPovray(renders[i], libraries);
    });
  for (auto& t : workers) t.join();
}

int DifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// The program in Eagle mode whose "EAGLE Librairies" folder is a copy of Eagle3D's library
// with the include set copied into it from beside the program.
struct EagleWindow : RunningProgram {
  std::string eagle;  // the Eagle3D folder, with "/"
  std::string out;    // the scene output folder
  AnsweringOptionDialog options;
  OptionRecordGuard guard;

  explicit EagleWindow(const std::string& folder = "Eagle3D/") {
    eagle = tree.root / folder;
    out = tree.root / "Rendus/";
    platform::CreateFolders(eagle);
    platform::CreateFolders(out);
    std::filesystem::copy(platform::FsPath(testing_support::SourcePath("tests/data/eagle3d/povray")),
                          platform::FsPath(eagle), std::filesystem::copy_options::recursive);
    for (const char* name : kIncludeSet)
      std::filesystem::copy_file(platform::FsPath(tree.root / "eagle3d/" + name), platform::FsPath(eagle + name));
    const std::string tables = tree.root / "Tables/";
    platform::CreateFolders(tables);
    for (const char* table : {"3dpack.dat", "3dusrpac.dat"})
      std::filesystem::copy_file(platform::FsPath(testing_support::SourcePath("tests/data/eagle3d/") + table),
                                 platform::FsPath(tables + table));
    Click(w().RBEA);
    dialogs.answers = {eagle, tables};
    Click(w().Button5);   // "EAGLE Librairies"
    Click(w().Button15);  // "Fichiers Pack"
    Click(w().Button2);   // 3dpack.dat
    Dir_FsPOV = out;
    options.answer.Socket = options.answer.Jumper = options.answer.Logo.UseLogo = true;
    options.answer.Logo.LogoName = "ST";
    options.answer.QuartzHeight = 7.5;
  }

  void SetView(const View& v, const char* value) {
    Find<QRadioButton>(v.button)->click();
    w().CBCoupe->setChecked(v.cut);
    w().CB_Valeur->setChecked(*value != 0);
    if (*value) w().Edit_Valeur->setText(platform::ToQ(value));
  }

  // Writes the scene of `c` in view `view` as `name`.pov in the output folder.
  Render Scene(const Case& c, int view, const std::string& name) {
    SetView(kViews[view], c.value);
    const bool written = w().GeneratePovFile(TableLine(c), out, false);
    Render r;
    r.label = std::string(c.start) + " (" + c.covers + ") view " + std::to_string(view);
    r.scene = out + name + ".pov";
    r.picture = out + name + ".png";
    r.view = view;
    EXPECT_EQ(written, &c != &kNoMacro) << r.label << ": " << Status();
    std::filesystem::rename(platform::FsPath(w().PovFileName), platform::FsPath(r.scene));
    return r;
  }
};

}  // namespace

TEST(Eagle3DScenes, RealLinesRenderInEveryViewAndShowTheirPart) {
  ASSERT_TRUE(platform::FileExists(kPovray)) << "povray is not installed";
  QElapsedTimer timer;
  timer.start();
  EagleWindow win;
  ASSERT_EQ(win.w().Soft, 1);
  ASSERT_EQ(dir_inc, win.eagle);

  // The part without a macro, once per view: the scene has no package and says so.
  std::vector<Render> empty;
  for (int v = 0; v < kViewCount; ++v) {
    empty.push_back(win.Scene(kNoMacro, v, "empty_" + std::to_string(v)));
    EXPECT_EQ(win.Status(), "Echec: Fichier POV créé, mais sans boitier");
    const std::string text = ReadFile(empty.back().scene);
    EXPECT_EQ(text.find("Pakvue_Package"), std::string::npos);
    EXPECT_EQ(text.find("NOMACRO"), std::string::npos);
  }
  // Each line in the next view, in turn.
  std::vector<Render> parts;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    parts.push_back(win.Scene(kCases[i], kCases[i].view, "part_" + std::to_string(i)));
    EXPECT_EQ(win.Status(), "Succès: Création du fichier: " + win.w().PovFileName);
  }
  // The resistor code is computed from the value; without a value it is empty.
  EXPECT_NE(ReadFile(parts[0].scene).find("RES_SMD_CHIP_0805(\"472\",)"), std::string::npos);
  EXPECT_NE(ReadFile(parts[1].scene).find("RES_SMD_CHIP_1206(\"\",)"), std::string::npos);
  EXPECT_NE(ReadFile(parts[4].scene).find("SOCKET_DIP8()"), std::string::npos);
  EXPECT_NE(ReadFile(parts[5].scene).find("difference{Pakvue_Package() Pakvue_Coupe()"), std::string::npos);

  std::vector<Render> all = empty;
  all.insert(all.end(), parts.begin(), parts.end());
  RunAll(all, {win.eagle});
  for (const Render& r : all) {
    ASSERT_EQ(r.exitCode, 0) << r.label << "\n" << r.Tail();
    ASSERT_FALSE(QImage(platform::ToQ(r.picture)).isNull()) << r.label;
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    const Render& r = all[empty.size() + i];
    const int changed = DifferentPixels(QImage(platform::ToQ(r.picture)),
                                        QImage(platform::ToQ(all[r.view].picture)));
    EXPECT_GE(changed, 40) << r.label << ": the part is not visible";
  }
  std::printf("%zu scenes written and rendered in %.1f s\n", all.size(), timer.elapsed() / 1000.0);
}

// Installed as Eagle3D's own note says (its povray folder copied as "Eagle3D" into a POV-Ray
// library folder that also holds Eagle3D_main.inc), the include set reads Eagle3D's main
// include; without that library folder it reads Eagle3D's folder list itself.
TEST(Eagle3DScenes, InstalledLibraryLayout) {
  ASSERT_TRUE(platform::FileExists(kPovray)) << "povray is not installed";
  EagleWindow win("include/Eagle3D/");
  const std::string library = win.tree.root / "include/";
  const std::string marker = "Eagle3D main include read";
  testing_support::WriteFile(library + "Eagle3D_main.inc",
                             ReadFile(win.eagle + "Eagle3D_main.inc") + "\n#debug \"" + marker + "\\n\"\n");
  platform::DeleteFileAt(win.eagle + "Eagle3D_main.inc");
  std::vector<Render> renders{win.Scene(kCases[4], 0, "installed")};
  RunAll(renders, {win.eagle, library});
  EXPECT_EQ(renders[0].exitCode, 0) << renders[0].Tail();
  EXPECT_NE(renders[0].output.find(marker), std::string::npos) << renders[0].Tail();
  EXPECT_FALSE(QImage(platform::ToQ(renders[0].picture)).isNull());

  platform::DeleteFileAt(renders[0].picture);
  RunAll(renders, {win.eagle});
  EXPECT_EQ(renders[0].exitCode, 0) << renders[0].Tail();
  EXPECT_EQ(renders[0].output.find(marker), std::string::npos) << renders[0].Tail();
  EXPECT_FALSE(QImage(platform::ToQ(renders[0].picture)).isNull());
}

// The render button on a real line draws its picture beside the scene; on a part without a
// macro it writes the empty scene and starts nothing.
TEST(Eagle3DScenes, RenderButton) {
  ASSERT_TRUE(platform::FileExists(kPovray)) << "povray is not installed";
  EagleWindow win;
  win.w().Edit_pack->setText(platform::ToQ(TableLine(kNoMacro)));
  win.Click(win.w().BtnPov2);
  EXPECT_EQ(win.Status(), "Echec: Fichier POV créé, mais sans boitier");
  EXPECT_TRUE(platform::FileExists(win.out + "NOMACRO.pov"));
  EXPECT_TRUE(win.w().LastRenderCommand.empty()) << win.w().LastRenderCommand;

  win.w().Edit_pack->setText(platform::ToQ(TableLine(kCases[4])));  // on its socket
  win.Click(win.w().BtnPov2);
  QElapsedTimer timer;
  timer.start();
  while (win.w().RenderRunning()) {
    ASSERT_LT(timer.elapsed(), 180000) << win.Status();  // far above a render on a loaded machine
    QTest::qWait(50);
  }
  const std::string picture = win.out + "IC_DIS_DIP8.png";
  EXPECT_EQ(win.Status(), "Succès: Image créée: " + picture);
  EXPECT_FALSE(QImage(platform::ToQ(picture)).isNull());
}
