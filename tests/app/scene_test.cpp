#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "app/Traduction.h"
#include "app/child1.h"
#include "app/pack_lines_model.h"
#include "app_support.h"
#include "common/version_info.h"
#include "imaging/picture_loader.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

using platform::FromQ;
using testing_support::ReadFile;

namespace {

struct SceneWindow : RunningProgram {
  int FindLine(const std::string& start) {
    for (int i = 0; i < w().Lines()->Count(); ++i)
      if (w().Lines()->Line(i).rfind(start, 0) == 0) return i;
    return -1;
  }
  void Select(const std::string& start) {
    const int i = FindLine(start);
    ASSERT_GE(i, 0) << start;
    RunningProgram::Select(i);
  }
  int CountLinesWith(const std::string& path, const std::string& text) {
    platform::Lines lines;
    platform::ReadTextLines(path, lines);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos;
    }));
  }
};

}  // namespace

TEST(SceneFiles, OneLineIntoTheIncludeFolder) {
  SceneWindow win;
  win.Click(win.w().Button1);
  win.Select("DIL8:");
  win.Click(win.w().BtnPov1);
  const std::string scene = win.tree.root / "3D/CD3D_DIL8.pov";
  EXPECT_EQ(win.Status(), "Succès: Création du fichier: " + scene);
  ASSERT_TRUE(platform::FileExists(scene));
  const std::string text = ReadFile(scene);
  EXPECT_NE(text.find("\r\n// Pakvue Version 2.2\r\n// Equipe Pakvue - "), std::string::npos);
  EXPECT_NE(text.find("CD3D_DIL8("), std::string::npos);
  EXPECT_EQ(win.CountLinesWith(scene, "#include \"cd3d_modele.inc\""), 1);  // same folders: as written
}

TEST(SceneFiles, RenderWritesThePictureThatBecomesTheThumbnail) {
  SceneWindow win;
  const std::string out = win.tree.root / "Rendus/";
  platform::CreateFolders(out);
  Dir_FsPOV = out;
  dir_vignette = out;
  win.Click(win.w().Button1);
  win.Select("C1206:");
  EXPECT_TRUE(win.w().Image3D->isHidden() || win.w().ImageBaseName.find("/Rendus/") == std::string::npos);
  win.Click(win.w().BtnPov2);
  const std::string scene = out + "CD3D_CMS_1206.pov";
  ASSERT_TRUE(platform::FileExists(scene)) << win.Status();
  // The folders differ: each include line names the include folder, after a comment line.
  EXPECT_EQ(win.CountLinesWith(scene, "#include \"" + win.tree.root / "3D/tools.inc\""), 1);
  EXPECT_EQ(win.CountLinesWith(scene, "#include \"tools.inc\""), 0);
  EXPECT_NE(win.w().LastRenderCommand.find("/usr/bin/povray +I" + scene), std::string::npos);
  const std::string picture = out + "CD3D_CMS_1206.png";
  QElapsedTimer timer;
  timer.start();
  while (!platform::FileExists(out + "CD3D_CMS_1206.log") || !platform::FileExists(picture) ||
         ReadFile(out + "CD3D_CMS_1206.log").find("Render Statistics") == std::string::npos) {
    ASSERT_LT(timer.elapsed(), 60000) << ReadFile(out + "CD3D_CMS_1206.log");
    QTest::qWait(100);
  }
  QTest::qWait(200);
  win.Select("R0805:");
  win.Select("C1206:");
  EXPECT_EQ(win.w().ImageBaseName, picture);
  EXPECT_FALSE(win.w().Image3D->pixmap().isNull());
}

TEST(SceneFiles, AllLinesOfAnEagleFileAndHostileMacroNames) {
  SceneWindow win;
  win.Click(win.w().RBEA);
  const std::string out = win.tree.root / "Tous/";
  platform::CreateFolders(out);
  win.Click(win.w().Button2);  // 3dpack.dat
  int decodable = 0;
  for (int i = 0; i < win.w().Lines()->Count(); ++i) {
    TLAssign a;
    decodable += DecodePackLine(win.w().Lines()->Line(i), i, a);
  }
  win.messages.answer = true;
  win.dialogs.answers = {out};
  win.Click(win.w().BtnPov3);
  EXPECT_EQ(win.Status(), "Succès: Nombre de fichiers POV générés: " + std::to_string(decodable));
  EXPECT_EQ(Dir_FsPOV, out);
  size_t written = 0;
  for (const auto& e : std::filesystem::directory_iterator(out)) {
    ++written;
    EXPECT_EQ(win.CountLinesWith(platform::FromFsPath(e.path()), "cd3d_modele.inc"), 0) << e.path();
  }
  EXPECT_GT(written, 10u);
  EXPECT_TRUE(win.w().RBNom2->isChecked());

  // "No" generates nothing and leaves the name buttons as they were.
  win.w().RBnom1->setChecked(true);
  win.messages.answer = false;
  win.Click(win.w().BtnPov3);
  EXPECT_EQ(win.Status(), "Succès: Nombre de fichiers POV générés: 0");
  EXPECT_TRUE(win.w().RBnom1->isChecked());
  win.w().RBNom2->setChecked(true);

  // A macro name that would leave the folder writes nothing.
  std::string zeros;
  for (int i = 1; i <= 30; ++i) zeros += "0:";
  for (const char* macro : {"../../evil(", "sub/dir(", "(", ""}) {
    win.w().Edit_pack->setText(platform::ToQ("X:" + zeros + macro + ":d:e"));
    win.Click(win.w().BtnPov1);
    EXPECT_EQ(win.Status().rfind("Echec: ", 0), 0u) << macro;
  }
  EXPECT_FALSE(platform::FileExists(win.tree.root / "evil.pov"));
  EXPECT_FALSE(platform::FileExists(win.tree.root.path().substr(0, win.tree.root.path().size() - 1) + "/../evil.pov"));
}

TEST(SceneFiles, MissingIntroductionAndFolderAdvice) {
  SceneWindow win;
  win.Click(win.w().Button1);
  win.Select("DIL8:");
  dir_inc = win.tree.root / "nowhere/";
  win.Click(win.w().BtnPov1);
  EXPECT_EQ(win.Status(), "Echec: Fichier non trouvé: " + win.tree.root / "nowhere/Pakvue_Introduction.pov");
  EXPECT_EQ(win.messages.entries.front().text,
            "\" " + win.tree.root / "nowhere/Pakvue_Introduction.pov" + " \"\r\rCe fichier est introuvable.");

  win.messages.entries.clear();
  win.dialogs.answers = {win.tree.root / "INC"};
  win.Click(win.w().Button5);
  ASSERT_EQ(win.messages.entries.size(), 1u);
  EXPECT_NE(win.messages.entries[0].text.find("Library_Path=\"" + win.tree.root / "INC\""), std::string::npos);
  win.messages.entries.clear();
  win.dialogs.answers = {win.tree.root / "inc"};  // another case: the same folder for the advice
  Dir_FsPOV = win.tree.root / "INC/";
  win.Click(win.w().Button5);
  EXPECT_TRUE(win.messages.entries.empty());
}
