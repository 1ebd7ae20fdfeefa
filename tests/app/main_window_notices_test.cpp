// The main window's "Editer" command, its folder notice and its package count, as a user
// meets them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTest>

#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "app_support.h"
#include "common/text_and_numbers.h"
#include "engine/trilingual_messages.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/qtext.h"

using platform::FromQ;

namespace {

// Answers every watched program at once with the outcome the test gives; documents go
// through the desktop's opener as the program's own launcher runs it.
class AnsweringLauncher : public testing_support::RecordingLauncher {
 public:
  void OpenDocumentWatched(const std::string& path,
                           std::function<void(const platform::RunOutcome&)> finished) override {
    platform::Launcher::OpenDocumentWatched(path, std::move(finished));
  }
  void RunWatched(const std::string& program, const std::vector<std::string>& arguments, const std::string&,
                  std::function<void(const platform::RunOutcome&)> finished) override {
    watched.push_back({program, arguments, {}});
    if (finished) finished(outcome);
  }
  platform::RunOutcome outcome;
  std::vector<Start> watched;
};

}  // namespace

// "Editer" hands the pack file to the desktop's opener and says so when nothing opened it.
TEST(MainWindowNotices, EditorOpenerFailuresAreReported) {
  RunningProgram win;
  win.Click(win.w().Button14);
  const std::string pack = win.tree.root / "3D/cd3d_packperso.dat";
  struct Case {
    const char* name;
    platform::RunOutcome outcome;
    std::string status;
  };
  const Case cases[] = {
      {"opened", {true, 0, false, ""}, "Ouverture dans l'éditeur de texte: " + pack},
      {"no program for the file",
       {true, 3, false, "/usr/bin/xdg-open: 882: x-terminal-emulator: not found\n"},
       "Echec: Editer: " + pack +
           ": aucun programme n'a ouvert le fichier (code de sortie 3: /usr/bin/xdg-open: 882: "
           "x-terminal-emulator: not found)"},
      {"opener failed silently", {true, 4, false, ""},
       "Echec: Editer: " + pack + ": aucun programme n'a ouvert le fichier (code de sortie 4)"},
      {"opener crashed", {true, 0, true, ""},
       "Echec: Editer: " + pack + ": aucun programme n'a ouvert le fichier (arrêt anormal)"},
      {"no opener at all", {false, -1, false, ""},
       "Echec: Editer: " + pack + ": l'ouvreur de documents (xdg-open) n'a pas pu démarrer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnsweringLauncher programs;
    programs.outcome = c.outcome;
    win.Click(win.w().SBEdit);
    ASSERT_EQ(programs.watched.size(), 1u);
    EXPECT_EQ(programs.watched[0].program, "xdg-open");
    EXPECT_EQ(programs.watched[0].arguments, std::vector<std::string>{pack});
    EXPECT_EQ(win.Status(), c.status);
  }
  // The recording launcher of the tests answers for the desktop without starting anything.
  {
    testing_support::RecordingLauncher recorder;
    recorder.succeed = false;
    win.Click(win.w().SBEdit);
    EXPECT_EQ(recorder.documents, std::vector<std::string>{pack});
    EXPECT_EQ(win.Status(), "Echec: Editer: " + pack + ": l'ouvreur de documents (xdg-open) n'a pas pu démarrer");
  }
  // No file to edit: the missing-file warning, nothing started.
  AnsweringLauncher programs;
  win.w().PackFileName = win.tree.root / "3D/absent.dat";
  win.messages.entries.clear();
  win.Click(win.w().SBEdit);
  EXPECT_TRUE(programs.watched.empty());
  ASSERT_EQ(win.messages.entries.size(), 1u);
  EXPECT_NE(win.messages.entries[0].text.find("Ce fichier est introuvable"), std::string::npos);
  EXPECT_EQ(win.Status(), "Echec: Fichier non trouvé: " + win.tree.root / "3D/absent.dat");
}

// The notice on differing include and scene folders tells the truth on Linux: Pakvue's own
// renders need nothing; the line goes into the user's POV-Ray configuration file.
TEST(MainWindowNotices, LibraryPathNotice) {
  RunningProgram win;
  const std::string home = platform::SpecialFolderPath(platform::SpecialFolder::Home);
  const std::string config = home + ".povray/3.7/povray.ini";
  const bool systemFile = platform::FileExists("/etc/povray/3.7/povray.ini");
  struct Case {
    const char* name;
    int language;
    bool userFile;
    std::vector<std::string> parts;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"French, no user file yet",
       1,
       false,
       {"Ces 2 dossiers sont différents: \r-", "Les rendus lancés par Pakvue n'ont besoin de rien",
        "(+L)", "Pour les rendus lancés hors de Pakvue, ajoutez la ligne suivante\rau fichier de configuration de PovRay: \r" + config + ".",
        "Ligne à ajouter: Library_Path=\"" + win.tree.root / "INC\""},
       {"Vous devez donc", "renderer", "pvengine"}},
      {"English, with a user file",
       3,
       true,
       {"These 2 directorys are different: ", "Renders started by Pakvue need nothing",
        "For renders started outside Pakvue, add the following line\rin the file of configuration of PovRay: \r" + config + ".",
        "Line to be added: Library_Path=\"" + win.tree.root / "INC\""},
       {"You must thus", "first copy"}},
      {"Spanish",
       2,
       true,
       {"Estos dos directories son diferentes: ",
        "Para los renders lanzados fuera de Pakvue, añada la siguiente línea\rEn la línea de configuración de POV-Ray: \r" +
            config + ".",
        "Línea a añadir: Library_Path="},
       {"ha sido adherida", "Debe adherir"}},
  };
  const int language = TriMessage.Langue;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.userFile) {
      platform::CreateFolders(home + ".povray/3.7");
      testing_support::WriteFile(config, "Library_Path=/usr/share/povray-3.7/include\n");
      ASSERT_TRUE(platform::FileExists(config));
    }
    else
      platform::DeleteFileAt(config);
    TriMessage.Langue = c.language;
    win.messages.entries.clear();
    win.dialogs.answers = {win.tree.root / "INC"};
    win.Click(win.w().Button5);
    ASSERT_EQ(win.messages.entries.size(), 1u);
    const std::string& text = win.messages.entries[0].text;
    for (const std::string& part : c.parts) EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    for (const std::string& part : c.absent) EXPECT_EQ(text.find(part), std::string::npos) << part << "\n" << text;
    // A new user file must start from the system's, which POV-Ray would no longer read.
    const bool copyAdvice = text.find("/etc/povray/3.7/povray.ini") != std::string::npos;
    EXPECT_EQ(copyAdvice, !c.userFile && systemFile);
  }
  TriMessage.Langue = language;
  platform::DeleteFileAt(config);
  // An include folder POV-Ray cannot open: the notice says so.
  win.messages.entries.clear();
  platform::CreateFolders(win.tree.root / "Modèles");
  win.dialogs.answers = {win.tree.root / "Modèles"};
  win.Click(win.w().Button5);
  ASSERT_EQ(win.messages.entries.size(), 1u);
  EXPECT_NE(win.messages.entries[0].text.find("POV-Ray ne sait pas lire ce chemin (caractère accentué ou non ASCII): " +
                                              win.tree.root / "Modèles/"),
            std::string::npos)
      << win.messages.entries[0].text;
  // POVINI names the file POV-Ray reads first.
  qputenv("POVINI", QByteArray::fromStdString(win.tree.root / "mine.ini"));
  EXPECT_EQ(PovrayUserConfigFile(), win.tree.root / "mine.ini");
  qunsetenv("POVINI");
  EXPECT_EQ(PovrayUserConfigFile(), config);
}

// The package count "( n )" follows the file just opened and the mode.
TEST(MainWindowNotices, PackageCountFollowsTheFileJustOpened) {
  RunningProgram win;
  win.Click(win.w().RBEA);
  win.Click(win.w().Button2);  // 3dpack.dat
  int index = -1;
  for (int i = 0; i < win.w().Lines()->Count(); ++i)
    if (win.w().Lines()->Line(i).rfind("R1206;R1206W:", 0) == 0) index = i;
  ASSERT_GE(index, 0);
  win.Select(index);
  EXPECT_EQ(FromQ(win.w().LabNBBoitier->text()), "( 2 )");
  // Another file, no line remembered there: the box is empty and so is the count.
  win.Click(win.w().Button20);  // 3dusrpac.dat
  EXPECT_EQ(win.w().SelectedIndex(), -1);
  EXPECT_EQ(win.w().CBBBoitier->count(), 0);
  EXPECT_EQ(FromQ(win.w().LabNBBoitier->text()), "( 0 )");
  // Back to the first file: its remembered line and its count come back.
  win.Click(win.w().Button2);
  EXPECT_EQ(win.w().SelectedIndex(), index);
  EXPECT_EQ(FromQ(win.w().LabNBBoitier->text()), "( 2 )");
  // A file that cannot be read leaves no count of the file before.
  win.w().PackFileName = win.tree.root / "3D/absent.dat";
  win.w().LoadPackFile();
  EXPECT_EQ(FromQ(win.w().LabNBBoitier->text()), "( 0 )");
  // Circadel mode has no count.
  win.Click(win.w().RBWT);
  EXPECT_TRUE(win.w().LabNBBoitier->isHidden());
  EXPECT_TRUE(win.w().LabNBBoitier->text().isEmpty());
}

// Switching the mode with a line in view shows its package names as the new mode does: the
// package list then starts from the real names and the count says how many there are.
TEST(MainWindowNotices, ModeSwitchShowsTheLinesPackageNames) {
  RunningProgram win;
  win.Click(win.w().RBWT);
  win.Click(win.w().Button2);  // 3dpack.dat, read in Circadel mode
  int index = -1;
  for (int i = 0; i < win.w().Lines()->Count(); ++i)
    if (win.w().Lines()->Line(i).rfind("R1206;R1206W:", 0) == 0) index = i;
  ASSERT_GE(index, 0);
  win.Select(index);
  EXPECT_EQ(FromQ(win.w().CBBBoitier->currentText()), "R1206;R1206W");

  win.Click(win.w().RBEA);
  ASSERT_EQ(win.w().CBBBoitier->count(), 2);
  EXPECT_EQ(FromQ(win.w().CBBBoitier->itemText(0)), "R1206");
  EXPECT_EQ(FromQ(win.w().CBBBoitier->itemText(1)), "R1206W");
  EXPECT_EQ(FromQ(win.w().CBBBoitier->currentText()), "R1206");
  EXPECT_EQ(FromQ(win.w().LabNBBoitier->text()), "( 2 )");
  EXPECT_TRUE(win.w().Edit_pack->text().startsWith(QStringLiteral("R1206;R1206W:")));

  win.Click(win.w().RBWT);
  EXPECT_EQ(FromQ(win.w().CBBBoitier->currentText()), "R1206;R1206W");
  EXPECT_TRUE(win.w().LabNBBoitier->isHidden());
  EXPECT_TRUE(win.w().Edit_pack->text().startsWith(QStringLiteral("R1206;R1206W:")));
}
