#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "app/Traduction.h"
#include "app/child1.h"
#include "app/pack_lines_model.h"
#include "app_support.h"
#include "imaging/picture_loader.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

using platform::FromQ;
using platform::ToQ;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

std::string Zeros(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += "0:";
  return s;
}

const std::vector<std::string> kCircadel = {
    "// Circadel sample",
    "DIL14:0:1:" + Zeros(3, 30) + "IC_DIL14(:Boîtier DIL:RÉSISTANCE de tirage",
    "",
    "R0805:1:1:1:" + Zeros(4, 30) + "RES_0805(:Widerstand:Résistance CMS",
    "SO8:0:1:" + Zeros(3, 30) + "IC_SO8(:SO:SO8 package",
};

struct Window : RunningProgram {
  Window()
      : RunningProgram([](ProgramTree& t) {
          platform::WriteTextLines(t.root / "3D/cd3d_packperso.dat", kCircadel);
        }) {}
  std::string Pack() const { return tree.root / "3D/cd3d_packperso.dat"; }
};

}  // namespace

TEST(PackFile, OpenEditAFieldAndSaveBehindABackup) {
  Window win;
  win.Click("Button14");
  EXPECT_TRUE(win.w().PackLoaded);
  EXPECT_EQ(win.w().Lines()->Count(), 5);
  EXPECT_EQ(win.w().SelectedIndex(), -1);
  EXPECT_EQ(win.Status(), "Succès: Lecture: " + win.Pack());
  EXPECT_EQ(FromQ(win.w().windowTitle()),
            "Pakvue - Analyse et visualisation des modèles 3D [ " + win.Pack() + " ]");
  const std::string before = ReadFile(win.Pack());

  win.Select(3);
  EXPECT_EQ(FromQ(win.Find<QLineEdit>("Edit_Comment")->text()), "Résistance CMS");
  EXPECT_EQ(FromQ(win.Find<QLineEdit>("Edit_Image")->text()), "RES_0805(");
  EXPECT_EQ(FromQ(win.Find<QLabel>("LabIndex")->text()), "4 / 5");
  win.Find<QLineEdit>("Edit_Comment")->setText(ToQ("Résistance 0805: 1/8 W"));
  win.Click("Button21");
  EXPECT_EQ(win.Status(), "Succès: [33] Commentaires de boitier ( Anglais ou Francais )=Résistance 0805: 1/8 W");
  win.Click("BtnA1");
  EXPECT_EQ(FromQ(win.Find<QLabel>("LabAngle")->text()), "90");
  EXPECT_EQ(ReadFile(win.Pack()), before);  // nothing saved before "Modifier"
  win.Click("BtnL1");
  const std::string after = ReadFile(win.Pack());
  EXPECT_EQ(ReadFile(win.tree.root / "3D/cd3d_packperso.bak"), after);
  platform::Lines lines;
  platform::SplitTextLines(after, lines);
  ASSERT_EQ(lines.size(), kCircadel.size());
  for (size_t i = 0; i < lines.size(); ++i)
    if (i != 3) EXPECT_EQ(lines[i], kCircadel[i]) << i;
  EXPECT_EQ(lines[3], "R0805:1:1:1:" + Zeros(4, 13) + "90:" + Zeros(15, 30) +
                          "RES_0805(:Widerstand:Résistance 0805: 1/8 W");
  EXPECT_EQ(win.Status(), "Succès: Ecriture: " + win.Pack());
}

TEST(PackFile, InsertDeleteMoveAndRefusals) {
  Window win;
  win.Click("Button14");
  win.Click("BtnL1");  // no line selected
  EXPECT_EQ(win.Status(), "Echec: Aucune ligne sélectionnée");
  win.Select(0);
  win.Click("BitBtn3");  // first line up: nothing, nothing saved
  EXPECT_FALSE(std::filesystem::exists(win.tree.root / "3D/cd3d_packperso.bak"));
  win.Click("BitBtn4");
  EXPECT_EQ(win.w().SelectedIndex(), 1);
  EXPECT_EQ(win.w().Lines()->Line(1), kCircadel[0]);
  win.Click("Button27");
  win.Click("BtnL2");
  EXPECT_EQ(win.w().Lines()->Line(1), "Fichier_CPS:" + Zeros(1, 30) + "Macro_PovRay:Info_DE:Info_FR ");
  win.Select(1);
  win.Click("BtnL3");
  platform::Lines lines;
  platform::ReadTextLines(win.Pack(), lines);
  EXPECT_EQ(lines.size(), kCircadel.size());
  EXPECT_EQ(lines[1], kCircadel[0]);

  // Text that would split a line or shift its fields is refused.
  win.Select(4);
  QApplication::clipboard()->setText(QStringLiteral("a\nb"));
  win.Click("Button11");
  EXPECT_EQ(FromQ(win.Find<QLineEdit>("Edit_pack")->text()), kCircadel[4]);
  EXPECT_EQ(win.Status().rfind("Echec: ", 0), 0u);
  win.Find<QComboBox>("CBBBoitier")->setEditText(QStringLiteral("SO:8"));
  win.Click("Button13");
  EXPECT_EQ(FromQ(win.Find<QLineEdit>("Edit_pack")->text()), kCircadel[4]);
  EXPECT_NE(win.Status().find("[00]"), std::string::npos);
  // A field the line lacks.
  win.Find<QLineEdit>("Edit_pack")->setText(QStringLiteral("a:b:c"));
  win.Click("BtnA1");
  EXPECT_EQ(win.Status(), "Echec: [14] Angle de correction (axe Y): non modifié");
}

TEST(PackFile, SearchHistoryAndModelList) {
  Window win;
  win.Click("Button14");
  auto* search = win.Find<QComboBox>("CBBCherche");
  search->setEditText(ToQ("résistance"));
  win.Click("SBCherche");
  EXPECT_EQ(win.w().SelectedIndex(), 1);  // "RÉSISTANCE de tirage"
  EXPECT_EQ(win.w().History[1], "résistance");
  EXPECT_TRUE(win.Find<QToolButton>("SBSuivant")->isEnabled());
  win.Click("SBSuivant");
  EXPECT_EQ(win.w().SelectedIndex(), 3);
  win.Click("SBSuivant");
  EXPECT_FALSE(win.Find<QToolButton>("SBSuivant")->isEnabled());
  ASSERT_FALSE(win.messages.entries.empty());
  EXPECT_EQ(win.messages.entries.back().text, "résistance: Fin du fichier atteinte.");
  search->setEditText(ToQ("RÉSISTANCE"));
  win.Click("SBCherche");
  EXPECT_EQ(win.w().History[2], "");  // the same text in another case is not added again
  search->setEditText({});
  const size_t shown = win.messages.entries.size();
  win.Click("SBCherche");
  EXPECT_EQ(win.messages.entries.size(), shown + 1);
  EXPECT_EQ(win.messages.entries.back().text, "Le texte à chercher est vide !");

  std::vector<std::string> extra = kCircadel;
  extra.push_back("SO8B:0:1:" + Zeros(3, 30) + "ic_so8(:x:y");
  extra.push_back("SO8C:0:1:" + Zeros(3, 30) + "IC_SO8(:x:y");
  platform::WriteTextLines(win.Pack(), extra);
  win.dialogs.answers = {win.tree.root / "models.txt"};
  win.Click("SBListe");
  EXPECT_EQ(ReadFile(win.tree.root / "models.txt"), "IC_DIL14\r\nIC_SO8\r\nRES_0805\r\n");
}

TEST(PackFile, UnreadableFilesAndFoldersLoseNothing) {
  Window win;
  // A missing file: its message is shown but never written as a line.
  win.w().EditFilePack->setText(QStringLiteral("mylist"));
  win.Click("Button9");
  EXPECT_EQ(FromQ(win.w().EditFilePack->text()), "mylist.dat");
  EXPECT_EQ(win.w().Lines()->Line(0), win.tree.root / "3D/mylist.dat" + ": Fichier non trouvé");
  win.Find<QLineEdit>("Edit_pack")->setText(QStringLiteral("NEW:line"));
  win.Click("BtnL2");
  EXPECT_EQ(ReadFile(win.tree.root / "3D/mylist.dat"), "NEW:line\r\n");
  EXPECT_EQ(ReadFile(win.tree.root / "3D/mylist.bak"), "NEW:line\r\n");

  // A folder that cannot be written: red status, the old file intact, the change kept.
  win.Click("Button14");
  const std::string before = ReadFile(win.Pack());
  std::filesystem::permissions(win.tree.root / "3D", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
  win.Select(4);
  win.Find<QLineEdit>("Edit_pack")->setText(QStringLiteral("CHANGED"));
  win.Click("BtnL1");
  std::filesystem::permissions(win.tree.root / "3D", std::filesystem::perms::owner_all);
  EXPECT_EQ(win.Status().rfind("Echec: Ecriture: ", 0), 0u);
  EXPECT_EQ(ReadFile(win.Pack()), before);
  EXPECT_EQ(win.w().Lines()->Line(4), "CHANGED");
}

TEST(PackFile, ThumbnailsAndEaglePackageLists) {
  Window win;
  QImage red(8, 6, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(ToQ(win.tree.root / "3D/IC_SO8.png")));
  ASSERT_TRUE(red.save(ToQ(win.tree.root / "3D/IC_SO8.gif"), "GIF") || true);
  win.Click("Button14");
  win.Select(4);
  EXPECT_FALSE(win.w().Image3D->pixmap().isNull());
  const bool gif = std::filesystem::exists(win.tree.root / "3D/IC_SO8.gif");
  EXPECT_EQ(win.w().ImageBaseName, win.tree.root / (gif ? "3D/IC_SO8.gif" : "3D/IC_SO8.png"));
  win.Select(1);  // no picture: the four names looked for
  EXPECT_TRUE(win.w().Image3D->isHidden());
  EXPECT_EQ(FromQ(win.w().Lab3D2d->text()), win.tree.root / "3D/IC_DIL14.png");
  win.Select(0);  // a comment line hides the thumbnail controls
  EXPECT_TRUE(win.w().Lab3D1->isHidden());

  // Eagle mode: the package names of field 0 as a list.
  platform::WriteTextLines(win.tree.root / "3D/3dusrpac.dat",
                           {"DIL14;SO14:0:1:" + Zeros(3, 30) + "IC_DIL14(:x:y"});
  win.Click("RBEA");
  win.Click("Button20");
  win.Select(0);
  EXPECT_EQ(win.w().CBBBoitier->count(), 2);
  EXPECT_EQ(FromQ(win.w().LabNBBoitier->text()), "( 2 )");
  win.Click("Button13");
  EXPECT_EQ(FromQ(win.w().Edit_pack->text()).substr(0, 11), "DIL14;SO14:");
}
