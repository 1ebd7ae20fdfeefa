#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>
#include <filesystem>
#include <set>

#include "app/translation_form.h"
#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "app_support.h"
#include "common/controls/color_panel.h"
#include "common/controls/number_entry.h"
#include "engine/gui/component_3d_options_dialog.h"
#include "modal_answer.h"
#include "common/version_info.h"
#include "engine/pack_line_codec.h"
#include "imaging/picture_loader.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

using platform::FromQ;
using testing_support::ReadFile;

namespace {

std::string Zeros(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += "0:";
  return s;
}

std::string Line(const std::string& package, const std::string& macro) {
  return package + ":" + Zeros(1, 30) + macro + ":de:fr";
}

struct SceneWindow : RunningProgram {
  using RunningProgram::RunningProgram;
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
  // Waits for the render the window follows; false after a minute.
  bool WaitForRender() {
    QElapsedTimer timer;
    timer.start();
    while (w().RenderRunning()) {
      if (timer.elapsed() > 60000) return false;
      QTest::qWait(50);
    }
    return true;
  }
  // A folder `name` of the tree holding a copy of the sample include folder but its pack files.
  std::string CopyOfModels(const std::string& name) {
    const std::string models = tree.root / name;
    platform::CreateFolders(models);
    for (const auto& e : std::filesystem::directory_iterator(platform::FsPath(tree.root / "3D")))
      if (e.path().extension() != ".dat")
        std::filesystem::copy_file(e.path(), platform::FsPath(models) / e.path().filename());
    return models;
  }
  std::set<std::string> Files(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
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

// A real POV-Ray run, followed by the window: the picture's path when it ends, the thumbnail
// at once; the scene folder holds a blank, "=" and ";", which POV-Ray reads only when quoted.
TEST(SceneFiles, RenderIsFollowedAndItsPictureBecomesTheThumbnail) {
  SceneWindow win;
  const std::string out = win.tree.root / "Rendus = 1;x/";
  platform::CreateFolders(out);
  Dir_FsPOV = out;
  dir_vignette = out;
  win.Click(win.w().Button1);
  win.Select("C1206:");
  EXPECT_TRUE(win.w().Image3D->isHidden());
  win.Click(win.w().BtnPov2);
  const std::string scene = out + "CD3D_CMS_1206.pov";
  ASSERT_TRUE(platform::FileExists(scene)) << win.Status();
  EXPECT_TRUE(win.w().RenderRunning());
  EXPECT_EQ(win.Status(), "Rendu POV-Ray en cours: " + scene);
  EXPECT_NE(win.w().LastRenderCommand.find("/usr/bin/povray +I\"CD3D_CMS_1206.pov\" +L\""), std::string::npos)
      << win.w().LastRenderCommand;
  // The folders differ: each include line names the include folder, after a comment line.
  EXPECT_EQ(win.CountLinesWith(scene, "#include \"" + win.tree.root / "3D/tools.inc\""), 1);
  ASSERT_TRUE(win.WaitForRender());
  const std::string picture = out + "CD3D_CMS_1206.png";
  EXPECT_EQ(win.Status(), "Succès: Image créée: " + picture) << ReadFile(out + "CD3D_CMS_1206.log");
  EXPECT_EQ(win.w().ImageBaseName, picture);  // shown without selecting the line again
  EXPECT_FALSE(win.w().Image3D->pixmap().isNull());
  EXPECT_FALSE(win.w().Image3D->isHidden());
}

// POV-Ray opens no path beyond ASCII: in an accented folder it is given the scene by its
// name and finds the includes beside it; an accented include folder elsewhere, which the scene
// would have to name, is refused before POV-Ray starts.
TEST(SceneFiles, AccentedFoldersRenderWhenPovRayNeedNotReadThem) {
  SceneWindow win;
  const std::string models = win.CopyOfModels("Modèles 3D/");
  win.Click(win.w().Button1);
  dir_inc = models;
  Dir_FsPOV = models;
  dir_vignette = models;
  win.Select("C1206:");
  win.Click(win.w().BtnPov2);
  ASSERT_TRUE(win.w().RenderRunning()) << win.Status();
  EXPECT_EQ(win.w().LastRenderCommand.find(models), std::string::npos) << win.w().LastRenderCommand;
  ASSERT_TRUE(win.WaitForRender());
  EXPECT_EQ(win.Status(), "Succès: Image créée: " + models + "CD3D_CMS_1206.png");

  const std::string out = win.tree.root / "Rendus/";
  platform::CreateFolders(out);
  Dir_FsPOV = out;
  win.Click(win.w().BtnPov2);
  EXPECT_FALSE(win.w().RenderRunning());
  EXPECT_EQ(win.Status(), "Echec: POV-Ray ne sait pas lire ce chemin (caractère accentué ou non ASCII): " + models);
  EXPECT_FALSE(platform::FileExists(out + "CD3D_CMS_1206.png"));
}

TEST(SceneFiles, AFailedRenderSaysWhyAndAMissingProgramWarns) {
  SceneWindow win;
  const std::string out = win.tree.root / "Rendus/";
  platform::CreateFolders(out);
  Dir_FsPOV = out;
  win.Click(win.w().Button1);
  win.Select("C1206:");
  // A macro that no include file declares: POV-Ray stops at parsing.
  win.w().Edit_pack->setText(platform::ToQ(Line("C1206", "NO_SUCH_MACRO(")));
  win.Click(win.w().BtnPov2);
  ASSERT_TRUE(platform::FileExists(out + "NO_SUCH_MACRO.pov")) << win.Status();
  ASSERT_TRUE(win.WaitForRender());
  EXPECT_EQ(win.Status().rfind("Echec: Rendu POV-Ray: povray: " + out + "NO_SUCH_MACRO.pov: ", 0), 0u)
      << win.Status();
  EXPECT_EQ(win.Status(), "Echec: Rendu POV-Ray: povray: " + out +
                              "NO_SUCH_MACRO.pov: Parse Error: Expected 'object', undeclared identifier "
                              "'NO_SUCH_MACRO' found instead");
  EXPECT_FALSE(platform::FileExists(out + "NO_SUCH_MACRO.png"));
  // The tooltip places the error: its file and line, then the scene lines POV-Ray quotes
  // before it.
  const std::string parse = FromQ(win.w().PInfo->toolTip());
  EXPECT_EQ(parse.rfind("File: NO_SUCH_MACRO.pov  Line: ", 0), 0u) << parse;
  EXPECT_NE(parse.find("\nFile Context ("), std::string::npos) << parse;
  EXPECT_NE(parse.find("\nobject{NO_SUCH_MACRO\nParse Error: Expected 'object'"), std::string::npos) << parse;

  // An include that cannot be opened: POV-Ray's report runs over several lines, and one of its
  // messages over two. The status names the first error whole; the tooltip holds the report.
  platform::DeleteFileAt(win.tree.root / "3D/user.inc");
  win.Select("C1206:");
  win.Click(win.w().BtnPov2);
  ASSERT_TRUE(win.WaitForRender());
  const std::string log = ReadFile(out + "CD3D_CMS_1206.log");
  EXPECT_EQ(win.Status(), "Echec: Rendu POV-Ray: povray: " + out +
                              "CD3D_CMS_1206.pov: Possible Parse Error: Cannot find file '" + win.tree.root /
                              "3D/user.inc', even after trying to append file type extension.")
      << log;
  const std::string details = FromQ(win.w().PInfo->toolTip());
  EXPECT_EQ(details.rfind("File: CD3D_CMS_1206.pov  Line: ", 0), 0u) << details;
  EXPECT_NE(details.find("\nPossible Parse Error: Cannot find file '" + win.tree.root /
                         "3D/user.inc', even after trying to append file type extension.\n"),
            std::string::npos)
      << details;
  EXPECT_NE(details.find("\nParse Error: Cannot open include file " + win.tree.root / "3D/user.inc."),
            std::string::npos)
      << details;
  // Shown only while its status is.
  QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), win.w().PInfo->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(win.w().PInfo, &hover);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(FromQ(QToolTip::text()), details);
  win.w().ShowStatus(2, "autre");
  QToolTip::hideText();
  ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
  QCoreApplication::sendEvent(win.w().PInfo, &hover);
  EXPECT_FALSE(QToolTip::isVisible()) << FromQ(QToolTip::text());
  // The report keeps the scene's own lines as the scene holds them.
  EXPECT_NE(details.find("//Modifié par Pakvue: Ajout du chemin: "), std::string::npos) << details;

  // No program: the common warning, nothing runs.
  win.messages.entries.clear();
  dir_pv = win.tree.root / "nowhere/";
  win.Select("C1206:");
  win.Click(win.w().BtnPov2);
  EXPECT_FALSE(win.w().RenderRunning());
  ASSERT_EQ(win.messages.entries.size(), 1u);
  EXPECT_NE(win.messages.entries[0].text.find("Ce fichier est introuvable"), std::string::npos);
}

TEST(SceneFiles, PathsPovRayCannotReadAreRefused) {
  SceneWindow win;
  win.Click(win.w().Button1);
  win.Select("C1206:");
  for (const char* folder : {"quote\"d/", "tab\tbed/"}) {
    const std::string out = win.tree.root / folder;
    platform::CreateFolders(out);
    Dir_FsPOV = out;
    win.Click(win.w().BtnPov2);
    EXPECT_EQ(win.Status(), "Echec: Chemin refusé par POV-Ray (guillemet ou caractère de contrôle): " + out +
                                "CD3D_CMS_1206.pov");
    EXPECT_FALSE(win.w().RenderRunning());
  }
}

// Ten lines of known make-up: two comments, one too short, seven scenes of which two call the
// same macro, so six files.
TEST(SceneFiles, AllLinesCountTheFilesWritten) {
  SceneWindow win([](ProgramTree& t) {
    platform::WriteTextLines(t.root / "3D/cd3d_packperso.dat",
                             {"// comment one", Line("DIL8", "CD3D_DIL8("), Line("TO92", "CD3D_TO92("),
                              "SHORT:0:0:CD3D_X(", Line("SO8", "CD3D_DIL8("), "// comment two",
                              Line("R0805", "CD3D_CMS_0805("), Line("C1206", "CD3D_CMS_1206("),
                              Line("LED5", "CD3D_LED_5MM("), Line("SOT23", "CD3D_SOT23(")});
  });
  const std::string out = win.tree.root / "Tous/";
  platform::CreateFolders(out);
  win.Click(win.w().Button14);
  win.messages.answer = true;
  win.dialogs.answers = {out};
  win.Click(win.w().BtnPov3);
  EXPECT_EQ(win.Status(), "Succès: Nombre de fichiers POV générés: 6 (7 lignes: des lignes partagent une "
                          "macro, donc un fichier)");
  EXPECT_EQ(win.Files(out), (std::set<std::string>{"CD3D_DIL8.pov", "CD3D_TO92.pov", "CD3D_CMS_0805.pov",
                                                   "CD3D_CMS_1206.pov", "CD3D_LED_5MM.pov", "CD3D_SOT23.pov"}));
  EXPECT_EQ(Dir_FsPOV, out);
  EXPECT_TRUE(win.w().RBNom2->isChecked());

  // "No" generates nothing and leaves the name buttons as they were.
  win.w().RBnom1->setChecked(true);
  win.messages.answer = false;
  win.Click(win.w().BtnPov3);
  EXPECT_EQ(win.Status(), "Succès: Nombre de fichiers POV générés: 0");
  EXPECT_TRUE(win.w().RBnom1->isChecked());
}

TEST(SceneFiles, AllLinesStopOnceOnAMissingIntroductionOrAFolderThatCannotBeWritten) {
  SceneWindow win;
  win.Click(win.w().Button1);
  const std::string out = win.tree.root / "Tous/";
  platform::CreateFolders(out);
  win.messages.answer = true;

  // A folder that cannot be written (here it is gone; the same for any write failure).
  const std::string gone = win.tree.root / "gone/";
  win.dialogs.answers = {gone};
  win.messages.entries.clear();
  win.Click(win.w().BtnPov3);
  EXPECT_EQ(win.messages.entries.size(), 2u);  // the question, then the cause once
  EXPECT_EQ(win.Status().rfind("Echec: Ecriture: " + gone, 0), 0u) << win.Status();
  EXPECT_NE(win.Status().find(" - Nombre de fichiers POV générés: 0"), std::string::npos) << win.Status();

  dir_inc = win.tree.root / "nowhere/";
  win.dialogs.answers = {out};
  win.messages.entries.clear();
  win.Click(win.w().BtnPov3);
  ASSERT_EQ(win.messages.entries.size(), 2u);
  EXPECT_NE(win.messages.entries[1].text.find("Ce fichier est introuvable"), std::string::npos);
  EXPECT_EQ(win.Status(), "Echec: Fichier non trouvé: " + win.tree.root / "nowhere/Pakvue_Introduction.pov" +
                              " - Nombre de fichiers POV générés: 0");
}

TEST(SceneFiles, EagleFilesAndHostileLines) {
  SceneWindow win;
  win.Click(win.w().RBEA);
  const std::string out = win.tree.root / "Tous/";
  platform::CreateFolders(out);
  win.Click(win.w().Button2);  // 3dpack.dat
  win.messages.answer = true;
  win.dialogs.answers = {out};
  win.Click(win.w().BtnPov3);
  EXPECT_EQ(win.Status().rfind("Succès: Nombre de fichiers POV générés: ", 0), 0u) << win.Status();
  EXPECT_GT(win.Files(out).size(), 10u);
  for (const auto& name : win.Files(out)) EXPECT_EQ(win.CountLinesWith(out + name, "cd3d_modele.inc"), 0) << name;

  // A macro name that would leave the folder writes nothing.
  for (const char* macro : {"../../evil(", "sub/dir(", "(", ""}) {
    win.w().Edit_pack->setText(platform::ToQ("X:" + Zeros(1, 30) + macro + ":d:e"));
    win.Click(win.w().BtnPov1);
    EXPECT_EQ(win.Status().rfind("Echec: ", 0), 0u) << macro;
  }
  EXPECT_FALSE(platform::FileExists(win.tree.root / "evil.pov"));

  // A control character read from a file never reaches a scene.
  win.RunningProgram::Select(2);
  for (const std::string& hostile : {Line("TAB\tX", "CD3D_DIL8("), Line("X", "CD3D_\x01TAB(")}) {
    win.w().Edit_pack->setText(platform::ToQ(hostile));
    win.Click(win.w().BtnPov1);
    EXPECT_EQ(win.Status(), "Echec: Ligne 3: caractère de contrôle refusé dans la ligne") << hostile;
  }
  EXPECT_FALSE(platform::FileExists(win.tree.root / "3D/CD3D_DIL8.pov"));
}

TEST(SceneFiles, MessagesNameLinesAsTheCounterDoes) {
  SceneWindow win([](ProgramTree& t) {
    platform::WriteTextLines(t.root / "3D/cd3d_packperso.dat", {"BROKEN:0:1", Line("DIL8", "CD3D_DIL8(")});
  });
  win.Click(win.w().Button14);
  win.RunningProgram::Select(0);
  EXPECT_EQ(FromQ(win.w().LabIndex->text()), "1 / 2");
  // Both scene buttons, after a green and after a red status: while the warning is open the
  // status panel behind it is empty and neither green nor red.
  const QColor neutral = win.w().palette().color(QPalette::Window);
  for (QPushButton* button : {win.w().BtnPov1, win.w().BtnPov2}) {
    for (const int before : {0, 1}) {
      SCOPED_TRACE(std::string(FromQ(button->objectName())) + " after " + std::to_string(before));
      win.w().ShowStatus(before, "before");
      QString shown = QStringLiteral("(no message)");
      QColor colour;
      win.messages.whileAsking = {[&] {
        shown = win.w().PInfo->text();
        colour = win.w().PInfo->palette().color(QPalette::Window);
      }};
      win.Click(button);
      ASSERT_FALSE(win.messages.entries.empty());
      EXPECT_EQ(win.messages.entries.back().text, "Ligne 1: Ligne d'association incorrecte( BROKEN:0:1 )");
      EXPECT_TRUE(shown.isEmpty()) << FromQ(shown);
      EXPECT_EQ(colour, neutral);
      EXPECT_EQ(win.Status(), "Echec: Ligne 1: Ligne d'association incorrecte( BROKEN:0:1 )");
    }
  }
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
  // Paths keep their case: "inc" and "INC" are two folders, so the advice is shown.
  win.messages.entries.clear();
  win.dialogs.answers = {win.tree.root / "inc"};
  Dir_FsPOV = win.tree.root / "INC/";
  win.Click(win.w().Button5);
  EXPECT_EQ(win.messages.entries.size(), 1u);
  win.messages.entries.clear();
  win.dialogs.answers = {win.tree.root / "INC"};
  win.Click(win.w().Button5);
  EXPECT_TRUE(win.messages.entries.empty());
}

// An include folder whose name holds a backslash (Linux allows it): the scene names it as it
// stands and real POV-Ray renders it from another folder.
TEST(SceneFiles, ABackslashIncludeFolderRenders) {
  SceneWindow win;
  const std::string models = win.CopyOfModels("mod\\eles\\/");
  const std::string out = win.tree.root / "Rendus/";
  platform::CreateFolders(out);
  win.Click(win.w().Button1);
  dir_inc = models;
  Dir_FsPOV = out;
  dir_vignette = out;
  win.Select("C1206:");
  win.Click(win.w().BtnPov2);
  ASSERT_TRUE(win.w().RenderRunning()) << win.Status();
  const std::string scene = out + "CD3D_CMS_1206.pov";
  EXPECT_EQ(win.CountLinesWith(scene, "#include \"" + models + "tools.inc\""), 1);
  ASSERT_TRUE(win.WaitForRender());
  EXPECT_EQ(win.Status(), "Succès: Image créée: " + out + "CD3D_CMS_1206.png") << ReadFile(out + "CD3D_CMS_1206.log");
}

// A real POV-Ray could not read, or an include folder it could not read back, is refused
// before the scene is written, naming its field or the folder: never a "Succès" first.
TEST(SceneFiles, ValuesAndFoldersPovRayCannotReadAreRefusedBeforeTheScene) {
  SceneWindow win;
  const std::string out = win.tree.root / "Rendus/";
  platform::CreateFolders(out);
  Dir_FsPOV = out;
  win.Click(win.w().Button1);
  win.Select("C1206:");
  const int number = win.FindLine("C1206:") + 1;
  std::string line = Line("C1206", "CD3D_CMS_1206(");
  ASSERT_TRUE(ReplaceLineField(line, 15, "1e300", line));
  win.w().Edit_pack->setText(platform::ToQ(line));
  for (QPushButton* button : {win.w().BtnPov1, win.w().BtnPov2}) {
    win.Click(button);
    EXPECT_EQ(win.Status(), "Echec: Ligne " + std::to_string(number) +
                                ": [15] Décalage de correction en X: valeur trop grande pour une scène POV-Ray "
                                "(±1000000 au plus) ( 1e+300 )");
    EXPECT_FALSE(win.w().RenderRunning());
  }
  EXPECT_FALSE(platform::FileExists(out + "CD3D_CMS_1206.pov"));
  EXPECT_FALSE(platform::FileExists(win.tree.root / "3D/CD3D_CMS_1206.pov"));

  // An include folder holding a double quote: no scene names it.
  const std::string quoted = win.CopyOfModels("mod\"eles/");
  dir_inc = quoted;
  win.Select("C1206:");
  win.Click(win.w().BtnPov2);
  EXPECT_EQ(win.Status(), "Echec: Chemin refusé par POV-Ray (guillemet ou caractère de contrôle): " + quoted);
  EXPECT_FALSE(platform::FileExists(out + "CD3D_CMS_1206.pov"));
  EXPECT_FALSE(win.w().RenderRunning());
}

// Option values of the settings file that the option dialog cannot show (too long for
// POV-Ray, outside its entries' ranges) give the dialog's defaults in the scene, whether the
// dialog is closed without OK or confirmed (which then stores the defaults).
TEST(SceneFiles, StoredOptionsTheDialogCannotShowGiveItsDefaults) {
  const std::string section = "LED5MM / LED5MM ( LED5MM )";
  const std::string huge = "1" + std::string(300, '0');
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "closed without OK");
    SceneWindow win([&](ProgramTree& tree) {
      const platform::ProfileFile ini(tree.SettingsFile());
      ini.WriteString(section, "color", "16777216");
      ini.WriteString(section, "tr", "1e300");
      ini.WriteString(section, "rh", huge);
    });
    InstallOption3DDialog(&win.w());
    win.Click(win.w().Button1);
    win.Select("LED5MM:");
    bool asked = false;
    AnswerModal<TDlg3DOption>([&](TDlg3DOption& d) {
      asked = true;
      EXPECT_EQ(FromQ(d.LabTitre->text()), section);
      EXPECT_EQ(d.CPLed->Color(), 255);
      EXPECT_EQ(d.SNLed1->ValeurR(), 0.5);
      EXPECT_EQ(d.SNLed2->ValeurR(), 5);
      if (ok) d.BitBtnOK->click();
      else d.reject();  // the title bar's close button
    });
    win.Click(win.w().BtnPov1);
    SetOption3DDialog(nullptr);
    EXPECT_TRUE(asked);
    const std::string scene = win.tree.root / "3D/CD3D_LED_5MM.pov";
    EXPECT_EQ(win.Status(), "Succès: Création du fichier: " + scene);
    EXPECT_NE(ReadFile(scene).find("object{CD3D_LED_5MM(rgb<1,0,0>,0.5,5)"), std::string::npos);
    EXPECT_EQ(platform::ProfileFile(win.tree.SettingsFile()).ReadString(section, "tr", ""), ok ? "0.5" : "1e300");
  }
}
