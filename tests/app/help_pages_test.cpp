// The help pages say what the program does: each claim checked through the real window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "app/image_window.h"
#include "app/line_editor.h"
#include "app/main_window.h"
#include "app/model_picture.h"
#include "app_support.h"
#include "common/text_and_numbers.h"
#include "platform/launcher.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

using platform::FromQ;
using platform::ToQ;

namespace {

std::string PackLine(const std::string& package, const std::string& macro) {
  std::string line = package + ":";
  for (int i = 1; i <= 30; ++i) line += "0:";
  return line + macro + ":DD:FR";
}

// The lines of a message box's text (they end in CR).
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', from)) {
    lines.push_back(text.substr(from, cr - from));
    from = cr + 1;
  }
  lines.push_back(text.substr(from));
  return lines;
}

// The line of `text` that starts with `start`, empty when none does.
std::string LineStarting(const std::string& text, const std::string& start) {
  for (const std::string& line : TextLines(text))
    if (line.rfind(start, 0) == 0) return line;
  return {};
}

// Answers the desktop's opener as xdg-open does when the desktop knows no program for a file.
class NoProgramForTheFile : public testing_support::RecordingLauncher {
 public:
  void OpenDocumentWatched(const std::string& path,
                           std::function<void(const platform::RunOutcome&)> finished) override {
    documents.push_back(path);
    finished({true, 3, false, "xdg-open: no method available for opening '" + path + "'\n"});
  }
};

}  // namespace

TEST(HelpPages, TheLineSearchIgnoresCaseButNotAccents) {
  const std::string page = HelpPageText("index.htm");
  EXPECT_NE(page.find("sans tenir compte des majuscules : « é » trouve « É ». Les accents comptent : « e » ne "
                      "trouve pas « é »."),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("ni des accents"), std::string::npos);
  // No line holds an "e" or an "E" but as "é" or "É".
  RunningProgram win([](ProgramTree& t) {
    platform::WriteTextLines(t.root / "3D/cd3d_packperso.dat",
                             {PackLine("\xC9T\xC9", "CD3D_X("), PackLine("ABC", "CD3D_Y(")});
  });
  win.Click("Button14");
  struct Case {
    const char* text;
    int line;  // the line found, -1 none
  };
  for (const Case& c : {Case{"é", 0}, Case{"É", 0}, Case{"été", 0}, Case{"tÉ", 0}, Case{"e", -1}, Case{"E", -1},
                        Case{"ete", -1}, Case{"abc", 1}, Case{"aBc", 1}}) {
    win.Select(-1);
    win.messages.entries.clear();
    win.Find<QComboBox>("CBBCherche")->setEditText(ToQ(c.text));
    win.Click("SBCherche");
    if (c.line >= 0) {
      EXPECT_EQ(win.w().SelectedIndex(), c.line) << c.text;
      EXPECT_TRUE(win.messages.entries.empty()) << c.text;
    } else {
      ASSERT_EQ(win.messages.entries.size(), 1u) << c.text;
      EXPECT_EQ(win.messages.entries[0].text, std::string(c.text) + ": Fin du fichier atteinte.");
    }
  }
}

TEST(HelpPages, OnlyTheCommentFieldMayHoldAColon) {
  const std::string page = HelpPageText("Dlg_LignePack.htm");
  EXPECT_NE(page.find("Les champs [00] à [32] ne peuvent pas contenir « : », qui sépare les champs. Le dernier, le "
                      "commentaire [33], va jusqu'au bout de la ligne : il peut en contenir."),
            std::string::npos)
      << page;
  // The editor's text fields, typed into and pasted into.
  TDlg101 d;
  d.Line = "DIL14:0:1:0:0:0:0:0:1:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:IC_DIL14(:DIL:Boîtier DIL";
  d.Soft = 1;
  d.FormShow();
  struct Case {
    QLineEdit* edit;
    bool colon;
  };
  for (const Case& c : {Case{d.Edit00, false}, Case{d.Edit10, false}, Case{d.Edit12, false}, Case{d.Edit31, false},
                        Case{d.Edit32, false}, Case{d.Edit33, true}}) {
    const std::string name = FromQ(c.edit->objectName());
    c.edit->setFocus();
    c.edit->end(false);
    const QString before = c.edit->text();
    QTest::keyClicks(c.edit, ":");
    EXPECT_EQ(c.edit->text(), c.colon ? before + ":" : before) << name;
    QApplication::clipboard()->setText(QStringLiteral("a:b"));
    c.edit->setText(before);
    c.edit->end(false);
    c.edit->paste();
    EXPECT_EQ(c.edit->text(), c.colon ? before + "a:b" : before) << name;
  }
  d.BitBtnOKClick();
  std::string comment;
  ASSERT_TRUE(GetLineField(d.Line, 33, comment));
  EXPECT_EQ(comment, "Boîtier DILa:b");
  EXPECT_EQ(CountChar(':', d.Line), 34);  // 33 separators and the one of the comment
}

// The main page quotes the questions asked when the file changed outside Pakvue, the red notice
// and its button, and the question asked before pending changes are dropped, in the words the
// program shows them; each is brought up through the window.
TEST(HelpPages, TheOutsideChangeQuestionsAndTheUnsavedNoticeInTheProgramsWords) {
  const std::string page = HelpPageText("index.htm");
  auto quoted = [&](const std::string& words) {
    EXPECT_NE(page.find("« " + words + " »"), std::string::npos) << words << "\n" << page;
  };
  RunningProgram win([](ProgramTree& t) {
    platform::WriteTextLines(t.root / "3D/cd3d_packperso.dat", {PackLine("DIL14", "IC_DIL14("), PackLine("SO8", "IC_SO8(")});
  });
  TChild& w = win.w();
  const std::string pack = win.tree.root / "3D/cd3d_packperso.dat";
  win.Click("Button14");
  win.Select(1);
  w.Edit_pack->setText(QStringLiteral("CHANGED:line"));
  testing_support::WriteFile(pack, testing_support::ReadFile(pack) + "OUTSIDE:line\r\n");

  // The question before a save over an outside change, answered "Annuler".
  win.messages.choices = {2};
  win.Click("BtnL1");
  ASSERT_FALSE(win.messages.entries.empty());
  const auto conflict = win.messages.entries.back();
  ASSERT_EQ(conflict.buttons, (std::vector<std::string>{"Relire", "Ecraser", "Annuler"}));
  const std::vector<std::string> lines = TextLines(conflict.text);
  ASSERT_GT(lines.size(), 2u);
  quoted(lines[2]);  // what changed
  quoted(LineStarting(conflict.text, "Annuler: "));
  // "Relire" and "Ecraser" keep what they keep in a new file of its own: the page quotes them
  // with that file's name where the question gives its path.
  const std::string copy = win.tree.root / "3D/cd3d_packperso-copie-1.dat";
  auto named = [&](std::string line) {
    const size_t at = line.find(copy);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) line.replace(at, copy.size(), "cd3d_packperso-copie-1.dat");
    return line;
  };
  const std::string reload = LineStarting(conflict.text, "Relire: ");
  quoted(named(reload));
  quoted(named(LineStarting(conflict.text, "Ecraser: ")));
  // After "Relire", the line worked on stays in the edit box: the page says so of the line
  // editor's OK too.
  EXPECT_NE(page.find("Il en va de même après le OK de l'éditeur de ligne : la ligne éditée reste dans la zone "
                      "d'édition"),
            std::string::npos);

  // Cancelled, the change is pending: the red notice and its button.
  ASSERT_TRUE(w.HasUnsavedChanges());
  ASSERT_TRUE(w.LabNonSauve->isVisibleTo(&w));
  ASSERT_TRUE(w.BtnSauver->isVisibleTo(&w));
  EXPECT_NE(page.find("l'avis rouge « " + FromQ(w.LabNonSauve->text()) + " » reste affiché avec son bouton " +
                      FromQ(w.BtnSauver->text()) + ", qui essaie de nouveau d'enregistrer la liste"),
            std::string::npos);

  // Back in the window after another outside change: the offer to read the file again.
  testing_support::WriteFile(pack, testing_support::ReadFile(pack) + "AGAIN:line\r\n");
  win.messages.choices = {1};
  const size_t before = win.messages.entries.size();
  LeaveAndComeBack(w);
  ASSERT_EQ(win.messages.entries.size(), before + 1);
  const auto offer = win.messages.entries.back();
  ASSERT_EQ(offer.buttons, (std::vector<std::string>{"Relire", "Ne pas relire"}));
  EXPECT_NE(page.find("« Le relire ? », avec les boutons " + offer.buttons[0] + " et " + offer.buttons[1]),
            std::string::npos);
  EXPECT_NE(offer.text.find(" Le relire ?"), std::string::npos) << offer.text;
  // With the change pending, the offer's "Relire" keeps the list as the question's does.
  EXPECT_EQ(LineStarting(offer.text, "Relire: "), reload);
  quoted(LineStarting(offer.text, "Ne pas relire: "));
  EXPECT_EQ(offer.text.find("perdues"), std::string::npos) << offer.text;

  // Pending changes and another file: the question before they are dropped, answered "Annuler".
  win.messages.choices = {2};
  win.Click("Button1");
  const auto leave = win.messages.entries.back();
  ASSERT_EQ(leave.buttons, (std::vector<std::string>{"Enregistrer", "Abandonner", "Annuler"}));
  const std::string notSaved = LineStarting(leave.text, "Vos modifications");
  ASSERT_NE(notSaved.find(" ("), std::string::npos) << leave.text;
  quoted(notSaved.substr(0, notSaved.find(" (")));
  for (const char* answer : {"Enregistrer: ", "Abandonner: ", "Annuler: "}) quoted(LineStarting(leave.text, answer));
  EXPECT_EQ(w.PackFileName, pack);  // cancelled: still on the file
  // The same question before a mode switch, which keeps the file, says which mode each answer
  // leaves the window in.
  win.messages.choices = {2};
  win.Click("RBEA");
  const auto mode = win.messages.entries.back();
  ASSERT_EQ(mode.buttons, leave.buttons);
  for (const char* answer : {"Enregistrer: ", "Abandonner: ", "Annuler: "}) quoted(LineStarting(mode.text, answer));
  EXPECT_TRUE(w.RBWT->isChecked());
}

// What the ".bak" copy holds and what "Editer" does, as the main page says, through the window.
TEST(HelpPages, TheBackupCopyHoldsTheNewContentAndEditerOpensTheDesktopsEditor) {
  const std::string page = HelpPageText("index.htm");
  EXPECT_NE(page.find("La copie « .bak » contient donc le nouveau contenu, elle aussi : la version d'avant le "
                      "changement n'y est pas gardée."),
            std::string::npos)
      << page;
  // What is kept goes elsewhere, and stays (as the statuses say, see the kept copies' tests).
  EXPECT_NE(page.find("Pakvue n'écrit plus jamais ce fichier et ne l'efface pas : il reste jusqu'à ce que vous le "
                      "supprimiez"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("quand l'éditeur de ligne remplace une ligne qu'il n'a pas pu lire, la liste d'avant, ancienne "
                      "ligne comprise."),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("Editer ouvre le fichier dans l'éditeur de texte du bureau (par xdg-open). Quand le bureau "
                      "n'en connaît aucun, la barre d'état le dit en rouge : « aucun programme n'a ouvert le "
                      "fichier »."),
            std::string::npos);
  RunningProgram win([](ProgramTree& t) {
    platform::WriteTextLines(t.root / "3D/cd3d_packperso.dat", {PackLine("DIL14", "IC_DIL14("), PackLine("SO8", "IC_SO8(")});
  });
  const std::string pack = win.tree.root / "3D/cd3d_packperso.dat";
  const std::string bak = win.tree.root / "3D/cd3d_packperso.bak";
  win.Click("Button14");
  // Two changes in a row: the ".bak" holds the file after the last one, never the one before.
  for (const char* changed : {"FIRST:line", "SECOND:line"}) {
    win.Select(1);
    win.w().Edit_pack->setText(QString::fromLatin1(changed));
    win.Click("BtnL1");
    EXPECT_EQ(testing_support::ReadFile(bak), testing_support::ReadFile(pack)) << changed;
  }
  platform::Lines kept;
  platform::SplitTextLines(testing_support::ReadFile(bak), kept);
  EXPECT_EQ(kept[1], "SECOND:line");

  NoProgramForTheFile desktop;
  win.Click(win.w().SBEdit);
  EXPECT_EQ(desktop.documents, std::vector<std::string>{pack});
  EXPECT_EQ(win.Status().rfind("Echec: Editer: " + pack + ": aucun programme n'a ouvert le fichier (", 0), 0u)
      << win.Status();
}

// The image window's page shows its "not found" line as the window writes it.
TEST(HelpPages, TheImageWindowNamesThePictureLookedFor) {
  const std::string page = HelpPageText("Dlg_Image3D.htm");
  const std::string example = "/home/moi/Pakvue/3D/RES_0805";
  EXPECT_NE(page.find("« Non trouvé: " + ModelPictureNamesTried(example) + " »"), std::string::npos) << page;
  RunningProgram win;
  TDlg100 d(&win.w());
  d.ImageName = win.tree.root / "3D/RES_0805.png";
  d.show();
  EXPECT_EQ(FromQ(d.Label2->text()), "Non trouvé: " + ModelPictureNamesTried(win.tree.root / "3D/RES_0805"));
  EXPECT_EQ(FromQ(d.Label2->text()), "Non trouvé: " + win.tree.root / "3D/RES_0805 (.bmp, .gif, .jpg, .png)");
}
