/*
 * Drives the main window as the program starts it: a TChild whose translation form, set as the
 * global FTrad, applies the language before the window shows. The tests check what a first start
 * shows, that mode, language, folders, list font, history and last file are written on close and
 * read back at the next start, that two checked language buttons resolve to one language, and that
 * the folder browser keeps the case of the chosen folder or falls back to the initial one. Each
 * test makes its own ProgramTree first, so the window reads that tree's folders and settings file.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/translation_form.h"
#include "app/main_window.h"
#include "app_support.h"
#include "platform/profile.h"
#include "platform/qtext.h"

namespace {

// Looks a child up by object name; when none is found it records a non-fatal failure naming it and
// returns nullptr.
template <class W>
W* Find(QWidget* window, const char* name) {
  W* w = window->findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// The program's start: the main window, then the translation form applies the language.
struct Running {
  TChild child;
  TFTrad translation;
  // FTrad is set before SwitchLanguage is called through it, and the window is shown only once the
  // language is applied.
  Running() {
    FTrad = &translation;
    FTrad->SwitchLanguage();
    child.show();
  }
  // Clears the global before the translation member is destroyed, so nothing reaches a form that
  // no longer exists.
  ~Running() { FTrad = nullptr; }
};

}  // namespace

TEST(MainWindowFrame, FirstStartUsesTheDefaults) {
  ProgramTree tree;
  Running run;
  TChild& w = run.child;
  // Langue 1 is French, 2 Spanish and 3 English, as the radio buttons in these tests show.
  EXPECT_EQ(TriMessage.Langue, 1);
  EXPECT_TRUE(Find<QRadioButton>(&w, "RB_FR")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(&w, "RBWT")->isChecked());
  EXPECT_EQ(w.Soft, 0);
  for (const std::string* folder : {&dir_inc, &dir_dat, &dir_vignette, &Dir_FsPOV})
    EXPECT_EQ(*folder, tree.root / "3D/");
  EXPECT_EQ(dir_pv, "/usr/bin/");
  EXPECT_EQ(dir_pvexe, "povray");
  EXPECT_EQ(platform::FromQ(Find<QLineEdit>(&w, "EditFilePack")->text()), "cd3d_packperso.dat");
  EXPECT_EQ(Find<QLabel>(&w, "Lab_DirDAT")->text(), platform::ToQ(tree.root / "3D/"));
  EXPECT_EQ(Find<QListView>(&w, "LB")->font().pointSize(), 8);
  EXPECT_TRUE(w.PackFileName.empty());
  EXPECT_FALSE(Find<QPushButton>(&w, "BtnPov1")->isEnabled());
  EXPECT_EQ(platform::FromQ(w.windowTitle()), "Pakvue - Analyse et visualisation des modèles 3D");
  // Options written from a fresh window must equal the defaults.
  w.WriteViewOptions();
  EXPECT_EQ(w.ViewOptions, DefaultViewOptions());
}

TEST(MainWindowFrame, ModeLanguageFoldersAndSettingsSurviveARestart) {
  ProgramTree tree;
  ScriptedDialogs dialogs;
  {
    Running run;
    TChild& w = run.child;
    // Eagle mode disables the Circadel commands.
    QTest::mouseClick(Find<QRadioButton>(&w, "RBEA"), Qt::LeftButton);
    EXPECT_EQ(w.Soft, 1);
    EXPECT_TRUE(w.EagleMode);
    for (const char* name : {"Button1", "Button14", "Button16", "BtnV2"})
      EXPECT_FALSE(Find<QPushButton>(&w, name)->isEnabled()) << name;
    QTest::mouseClick(Find<QRadioButton>(&w, "RBWT"), Qt::LeftButton);
    EXPECT_TRUE(Find<QPushButton>(&w, "Button1")->isEnabled());
    QTest::mouseClick(Find<QRadioButton>(&w, "RBEA"), Qt::LeftButton);

    // English, then a folder chosen in its own case, a cancelled one, and a bigger list font.
    QTest::mouseClick(Find<QRadioButton>(&w, "RB_EN"), Qt::LeftButton);
    EXPECT_EQ(TriMessage.Langue, 3);
    // Answers are taken one per dialog, in order: Button15 gets a folder without a trailing slash
    // and stores it with one; Button26 gets "", a cancel, so dir_vignette keeps its folder.
    dialogs.answers = {tree.root / "Mes Packs", ""};
    QTest::mouseClick(Find<QPushButton>(&w, "Button15"), Qt::LeftButton);
    // initials records the folder each dialog opened on.
    EXPECT_EQ(dialogs.initials.back(), tree.root / "3D/");
    EXPECT_EQ(dir_dat, tree.root / "Mes Packs/");
    EXPECT_EQ(Find<QLabel>(&w, "Lab_DirDAT")->text(), platform::ToQ(tree.root / "Mes Packs/"));
    QTest::mouseClick(Find<QPushButton>(&w, "Button26"), Qt::LeftButton);
    EXPECT_EQ(dir_vignette, tree.root / "3D/");
    // One click raises the list font from 8 to 9 points, saved as tailleLB "9".
    QTest::mouseClick(Find<QPushButton>(&w, "Button18"), Qt::LeftButton);
    w.ShowStatus(1, "x");
    EXPECT_EQ(platform::FromQ(Find<QLabel>(&w, "PInfo")->text()), "Failed: x");
    w.PackFileName = "/p/3dpack.dat";
    w.SetFileCaption();
    EXPECT_EQ(platform::FromQ(w.windowTitle()), "Pakvue - Pack file management [ /p/3dpack.dat ]");
    // An accented entry checks that the history survives the settings file's round trip.
    w.History[1] = "résistance";
    // Closing writes the settings, and leaving the scope destroys the window before the file is
    // read.
    w.close();
  }
  const platform::ProfileFile ini(tree.SettingsFile());
  EXPECT_EQ(ini.ReadString("Pakvue", "langage", ""), "3");
  EXPECT_EQ(ini.ReadString("Pakvue", "Soft", ""), "1");
  EXPECT_EQ(ini.ReadString("Pakvue", "tailleLB", ""), "9");
  EXPECT_EQ(ini.ReadString("Pakvue", "OldFile", ""), "/p/3dpack.dat");
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(ini.KeyExists("Historique", std::to_string(i))) << i;
  EXPECT_FALSE(ini.SectionExists("OldLine"));  // no line was selected

  // Setting langage to 2 in the file makes the next start Spanish, hence "Satisfactoriamente"
  // below.
  platform::ProfileFile(tree.SettingsFile()).WriteString("Pakvue", "langage", "2");
  Running again;
  TChild& w = again.child;
  EXPECT_EQ(TriMessage.Langue, 2);
  EXPECT_TRUE(Find<QRadioButton>(&w, "RB_ES")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(&w, "RBEA")->isChecked());
  EXPECT_FALSE(Find<QPushButton>(&w, "Button14")->isEnabled());
  EXPECT_EQ(dir_dat, tree.root / "Mes Packs/");
  EXPECT_EQ(Find<QListView>(&w, "LB")->font().pointSize(), 9);
  EXPECT_EQ(w.History[1], "résistance");
  w.ShowStatus(0, "y");
  EXPECT_EQ(platform::FromQ(Find<QLabel>(&w, "PInfo")->text()), "Satisfactoriamente: y");
  // A cleared status is neither green nor red: an empty panel never looks like a result.
  for (const int kind : {0, 1}) {
    w.ShowStatus(kind, "z");
    w.ClearStatus();
    QLabel* info = Find<QLabel>(&w, "PInfo");
    EXPECT_TRUE(info->text().isEmpty());
    EXPECT_EQ(info->palette().color(QPalette::Window), w.palette().color(QPalette::Window)) << kind;
    EXPECT_EQ(info->grab().toImage().pixelColor(info->width() / 2, info->height() / 2),
              w.palette().color(QPalette::Window))
        << kind;
  }
}

TEST(MainWindowFrame, LanguageButtonsAreAppliedInOrder) {
  ProgramTree tree;
  Running run;
  // Without auto-exclusion both buttons stay checked at once, which the group would otherwise
  // undo.
  run.child.RB_FR->setAutoExclusive(false);
  run.child.RB_ES->setAutoExclusive(false);
  run.child.RB_FR->setChecked(true);
  run.child.RB_ES->setChecked(true);
  // With French and Spanish both checked, Spanish (2) is the language applied.
  FTrad->SwitchLanguage();
  EXPECT_EQ(TriMessage.Langue, 2);
  EXPECT_EQ(FTrad->ActiveLanguage(), 2);
  // TriMessage is global: French is put back for the tests that follow.
  TriMessage.Langue = 1;
}

TEST(MainWindowFrame, FolderBrowserKeepsCaseOrTheInitialFolder) {
  ScriptedDialogs dialogs;
  // One answer per call: a folder in mixed case, a cancel, and a folder that already ends in a
  // slash.
  dialogs.answers = {"/Opt/POV-Ray", "", "/x/"};
  EXPECT_EQ(SelectFolderPrompt(nullptr, "/D/X/3D/", "p"), "/Opt/POV-Ray/");
  // A cancelled dialog returns the initial folder unchanged.
  EXPECT_EQ(SelectFolder(nullptr, "/D/X/3D/"), "/D/X/3D/");
  // Given a file, the dialog opens on the file's folder, "/D/X/", as initials shows.
  EXPECT_EQ(SelectFolder(nullptr, "/D/X/file.pov"), "/x/");
  EXPECT_EQ(dialogs.initials, (std::vector<std::string>{"/D/X/3D/", "/D/X/3D/", "/D/X/"}));
}
