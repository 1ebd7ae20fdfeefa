/*
 * End-to-end tests that drive the main window through RunningProgram as it opens, edits, saves,
 * searches and previews colon-separated pack tables. Each test builds a Window, whose default
 * setup writes kCircadel to 3D/cd3d_packperso.dat under tree.root. The test then clicks named
 * widgets, selects list rows, and reads back the status text, the widgets, the line model and the
 * bytes on disk. Saves are checked line by line, together with their .bak copies and line-end
 * styles. A refusal is checked by a status starting with "Echec: " and a file left as it was.
 * Records are built with Zeros so each value's field index is known: field 14 for the angle, 31
 * for the model name and 33 for the comment.
 */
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
#include <QPlainTextEdit>
#include <QScrollBar>
#include "common/controls/drawn_page_control.h"
#include <filesystem>

#include "app/package_list_dialog.h"
#include "app/translation_form.h"
#include "app/main_window.h"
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

// Appends "0:" once for each index from `from` to `to` inclusive, so Zeros(3, 30) gives 28 copies
// that fill fields 3 to 30 after a three-field prefix; if from is greater than to the result is
// empty.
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

// A 1x1 red GIF.
constexpr char kOnePixelGifBytes[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                                     ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
// sizeof counts the literal's closing NUL, so subtracting one keeps exactly the picture bytes; the
// length argument also keeps the embedded zero bytes that a plain char* constructor would stop at.
const std::string kOnePixelGif(kOnePixelGifBytes, sizeof kOnePixelGifBytes - 1);

// The default constructor hands RunningProgram a setup step that writes kCircadel as the pack
// file; Pack() returns that file's path under tree.root.
struct Window : RunningProgram {
  Window()
      : RunningProgram([](ProgramTree& t) {
          platform::WriteTextLines(t.root / "3D/cd3d_packperso.dat", kCircadel);
        }) {}
  // Any argument selects this overload, which calls RunningProgram's default constructor and
  // writes no kCircadel file, so a test can write its own lines to Pack() before opening it.
  template <class F>
  explicit Window(F) : RunningProgram() {}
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
  // Taken right after opening, so the later equality proves that editing a field and pressing
  // BtnA1 leave the disk untouched until BtnL1.
  const std::string before = ReadFile(win.Pack());

  win.Select(3);
  EXPECT_EQ(FromQ(win.Find<QLineEdit>("Edit_Comment")->text()), "Résistance CMS");
  EXPECT_EQ(FromQ(win.Find<QLineEdit>("Edit_Image")->text()), "RES_0805(");
  EXPECT_EQ(FromQ(win.Find<QLabel>("LabIndex")->text()), "4 / 5");
  win.Find<QLineEdit>("Edit_Comment")->setText(ToQ("Résistance 0805: 1/8 W"));
  // Button21 copies the comment box into field 33 of the line being edited; the status names the
  // field number and its new value.
  win.Click("Button21");
  EXPECT_EQ(win.Status(), "Succès: [33] Commentaires de boitier ( Anglais ou Francais )=Résistance 0805: 1/8 W");
  // BtnA1 sets field 14, the Y-axis correction angle, to 90, as both LabAngle and the saved line
  // show.
  win.Click("BtnA1");
  EXPECT_EQ(FromQ(win.Find<QLabel>("LabAngle")->text()), "90");
  EXPECT_EQ(ReadFile(win.Pack()), before);  // nothing saved before "Modifier"
  // After BtnL1 writes the file, the .bak copy must equal the new contents, not the old ones.
  win.Click("BtnL1");
  const std::string after = ReadFile(win.Pack());
  EXPECT_EQ(ReadFile(win.tree.root / "3D/cd3d_packperso.bak"), after);
  platform::Lines lines;
  platform::SplitTextLines(after, lines);
  ASSERT_EQ(lines.size(), kCircadel.size());
  for (size_t i = 0; i < lines.size(); ++i)
    if (i != 3) { EXPECT_EQ(lines[i], kCircadel[i]) << i; }
  // Worked line: "R0805:1:1:1:" is fields 0 to 3, Zeros(4, 13) fills fields 4 to 13, "90:" is
  // field 14 and Zeros(15, 30) ends at field 30, so only the angle and the comment differ from
  // kCircadel[3].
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
  // BitBtn4 moves the selected line down one row and the selection follows it, so the former first
  // line now sits at index 1.
  win.Click("BitBtn4");
  EXPECT_EQ(win.w().SelectedIndex(), 1);
  EXPECT_EQ(win.w().Lines()->Line(1), kCircadel[0]);
  // Button27 fills the editor with the template record spelled out two lines below, and BtnL2
  // inserts it at the selected row.
  win.Click("Button27");
  win.Click("BtnL2");
  EXPECT_EQ(win.w().Lines()->Line(1), "Fichier_CPS:" + Zeros(1, 30) + "Macro_PovRay:Info_DE:Info_FR ");
  win.Select(1);
  // Deleting the inserted row and reading the file back shows that the earlier move was saved too:
  // five lines, with kCircadel[0] at index 1.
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
  // A colon in the package name would add a field and shift every later one, so Button13 refuses
  // it with a status naming field [00].
  win.Find<QComboBox>("CBBBoitier")->setEditText(QStringLiteral("SO:8"));
  win.Click("Button13");
  EXPECT_EQ(FromQ(win.Find<QLineEdit>("Edit_pack")->text()), kCircadel[4]);
  EXPECT_NE(win.Status().find("[00]"), std::string::npos);
  // A tab in the comment is refused as well, with a status that starts with field [33].
  win.Find<QLineEdit>("Edit_Comment")->setText(QStringLiteral("tab\there"));
  win.Click("Button21");
  EXPECT_EQ(FromQ(win.Find<QLineEdit>("Edit_pack")->text()), kCircadel[4]);
  EXPECT_EQ(win.Status().rfind("Echec: [33]", 0), 0u) << win.Status();
  // A field the line lacks.
  win.Find<QLineEdit>("Edit_pack")->setText(QStringLiteral("a:b:c"));
  // "a:b:c" has only fields 0 to 2, so field 14 cannot be set and the status says it was not
  // modified.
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
  // The next History slot stays empty, which shows that the same text typed in capitals adds no
  // new entry.
  EXPECT_EQ(win.w().History[2], "");  // the same text in another case is not added again
  search->setEditText({});
  // With an empty search text, SBCherche adds exactly one message and searches nothing.
  const size_t shown = win.messages.entries.size();
  win.Click("SBCherche");
  EXPECT_EQ(win.messages.entries.size(), shown + 1);
  EXPECT_EQ(win.messages.entries.back().text, "Le texte à chercher est vide !");

  // The two extra records repeat the IC_SO8 model name, once in lowercase and once in uppercase.
  std::vector<std::string> extra = kCircadel;
  extra.push_back("SO8B:0:1:" + Zeros(3, 30) + "ic_so8(:x:y");
  extra.push_back("SO8C:0:1:" + Zeros(3, 30) + "IC_SO8(:x:y");
  platform::WriteTextLines(win.Pack(), extra);
  win.dialogs.answers = {win.tree.root / "models.txt"};
  // SBListe writes the field-31 model names without their "(" to the file given as the dialog
  // answer: each name once, sorted, with CR LF line ends.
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
  // Inserting into that list writes only the new line, never the message, and the .bak copy
  // matches the written file.
  win.Click("BtnL2");
  EXPECT_EQ(ReadFile(win.tree.root / "3D/mylist.dat"), "NEW:line\r\n");
  EXPECT_EQ(ReadFile(win.tree.root / "3D/mylist.bak"), "NEW:line\r\n");

  // A folder that cannot be written: red status, the old file intact, the change kept.
  win.Click("Button14");
  const std::string before = ReadFile(win.Pack());
  // Read and execute only: the folder can be listed, but no file in it can be created or replaced.
  std::filesystem::permissions(win.tree.root / "3D", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
  win.Select(4);
  win.Find<QLineEdit>("Edit_pack")->setText(QStringLiteral("CHANGED"));
  win.Click("BtnL1");
  // Permissions are restored before any check, so a failed expectation cannot leave the folder
  // locked for later steps.
  std::filesystem::permissions(win.tree.root / "3D", std::filesystem::perms::owner_all);
  EXPECT_EQ(win.Status().rfind("Echec: Ecriture: ", 0), 0u);
  // The old file keeps its bytes while the edited line stays in the list, so nothing typed is
  // lost.
  EXPECT_EQ(ReadFile(win.Pack()), before);
  EXPECT_EQ(win.w().Lines()->Line(4), "CHANGED");
}

TEST(PackFile, ThumbnailsAndEaglePackageLists) {
  Window win;
  QImage red(8, 6, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(ToQ(win.tree.root / "3D/IC_SO8.png")));
  // A .png and a .gif both exist for IC_SO8; the 1x1 size of the shown pixmap proves that the .gif
  // was the one loaded.
  WriteFile(win.tree.root / "3D/IC_SO8.gif", kOnePixelGif);  // Qt reads GIF but cannot write it
  win.Click("Button14");
  win.Select(4);
  EXPECT_EQ(win.w().ImageBaseName, win.tree.root / "3D/IC_SO8.gif");  // ".gif" before ".png"
  EXPECT_EQ(win.w().Image3D->pixmap().size(), QSize(1, 1));
  win.Select(1);  // no picture: the four names looked for
  EXPECT_TRUE(win.w().Image3D->isHidden());
  // With no picture found, Lab3D2d shows the .png path for the line's model.
  EXPECT_EQ(FromQ(win.w().Lab3D2d->text()), win.tree.root / "3D/IC_DIL14.png");
  win.Select(0);  // a comment line hides the thumbnail controls
  EXPECT_TRUE(win.w().Lab3D1->isHidden());

  // Eagle mode: the package names of field 0 as a list.
  platform::WriteTextLines(win.tree.root / "3D/3dusrpac.dat",
                           {"DIL14;SO14:0:1:" + Zeros(3, 30) + "IC_DIL14(:x:y"});
  // RBEA then Button20 opens 3dusrpac.dat, whose field 0 holds package names separated by ";".
  win.Click("RBEA");
  win.Click("Button20");
  win.Select(0);
  // "DIL14;SO14" gives two combo entries and the count label "( 2 )".
  EXPECT_EQ(win.w().CBBBoitier->count(), 2);
  EXPECT_EQ(FromQ(win.w().LabNBBoitier->text()), "( 2 )");
  // Button13 writes the combo back into field 0 and keeps both names, as the first 11 characters
  // show.
  win.Click("Button13");
  EXPECT_EQ(FromQ(win.w().Edit_pack->text()).substr(0, 11), "DIL14;SO14:");
}

TEST(PackFile, DeleteLeavesNoLineSelected) {
  Window win;
  win.Click("Button14");
  win.Select(2);
  win.Click("BtnL3");
  EXPECT_EQ(win.Status(), "Succès: Ecriture: " + win.Pack());
  EXPECT_EQ(win.w().SelectedIndex(), -1);
  EXPECT_EQ(FromQ(win.w().LabIndex->text()), ".. / 4");
  EXPECT_TRUE(win.w().Edit_Comment->text().isEmpty());
  win.Click("BtnL3");  // a second click deletes nothing
  EXPECT_EQ(win.Status(), "Echec: Aucune ligne sélectionnée");
  platform::Lines lines;
  platform::ReadTextLines(win.Pack(), lines);
  // The file keeps the other four lines in their order.
  EXPECT_EQ(lines, (platform::Lines{kCircadel[0], kCircadel[1], kCircadel[3], kCircadel[4]}));
}

// A file is written back in its own line-end style; only the changed line differs.
TEST(PackFile, SavesKeepTheLineEndStyle) {
  struct Case { const char* name; std::string bytes; std::string expected; };
  const Case cases[] = {
      {"lf.dat", "// LF\nA:1:\nB:2:\n", "// LF\nCHANGED\nB:2:\n"},
      {"nofinal.dat", "// LF\nA:1:\nB:2:", "// LF\nCHANGED\nB:2:"},
      {"cr.dat", "// CR\rA:1:\rB:2:\r", "// CR\rCHANGED\rB:2:\r"},
      {"crlf.dat", "// CRLF\r\nA:1:\r\nB:2:\r\n", "// CRLF\r\nCHANGED\r\nB:2:\r\n"},
  };
  Window win;
  for (const auto& c : cases) {
    WriteFile(win.tree.root / ("3D/" + std::string(c.name)), c.bytes);
    // Button17 opens the file given as the dialog answer; one Window serves every case in turn.
    win.dialogs.answers = {win.tree.root / ("3D/" + std::string(c.name))};
    win.Click("Button17");
    win.Select(1);
    win.w().Edit_pack->setText(QStringLiteral("CHANGED"));
    win.Click("BtnL1");
    EXPECT_EQ(ReadFile(win.tree.root / ("3D/" + std::string(c.name))), c.expected) << c.name;
  }
  // A file the program creates has CR LF.
  win.w().EditFilePack->setText(QStringLiteral("new.dat"));
  // new.dat does not exist, so Button9 shows the missing-file message, and BtnL2 then creates the
  // file with CR LF.
  win.Click("Button9");
  win.w().Edit_pack->setText(QStringLiteral("NEW:1:"));
  win.Click("BtnL2");
  EXPECT_EQ(ReadFile(win.tree.root / "3D/new.dat"), "NEW:1:\r\n");
}

TEST(PackFile, AFileWithNulBytesIsNotAPackFile) {
  Window win;
  const std::string binary = std::string("\x7f" "ELF\x02\x01\x01\x00\x00\x00:\n", 13) + std::string(300, '\0');
  WriteFile(win.tree.root / "3D/binary.dat", binary);
  // A line of a good file is in view; none of it stays once the list holds the message.
  win.Click("Button1");
  win.Select(3);
  ASSERT_FALSE(win.w().Edit_Image->text().isEmpty());
  win.w().EditFilePack->setText(QStringLiteral("binary.dat"));
  win.Click("Button9");
  for (QLineEdit* box : {win.w().Edit_pack, win.w().Edit_Image, win.w().Edit_Comment})
    EXPECT_TRUE(box->text().isEmpty()) << FromQ(box->objectName());
  EXPECT_TRUE(win.w().CBBBoitier->currentText().isEmpty());
  EXPECT_TRUE(win.w().ImageBaseName.empty());
  // The reason becomes both the status and the list's only line.
  const std::string message = win.tree.root / "3D/binary.dat" + ": ce n'est pas un fichier pack (il contient des octets nuls)";
  EXPECT_EQ(win.Status(), "Echec: " + message);
  ASSERT_EQ(win.w().Lines()->Count(), 1);
  EXPECT_EQ(win.w().Lines()->Line(0), message);
  // Nothing can be written over it.
  win.w().Edit_pack->setText(QStringLiteral("X:1:"));
  // Insert, modify and delete are each refused while the list holds only the reason; the file
  // keeps its bytes and gets no .bak.
  for (const char* button : {"BtnL2", "BtnL1", "BtnL3"}) {
    win.Click(button);
    EXPECT_EQ(win.Status().rfind("Echec: ", 0), 0u) << button;
  }
  EXPECT_EQ(ReadFile(win.tree.root / "3D/binary.dat"), binary);
  EXPECT_FALSE(std::filesystem::exists(win.tree.root / "3D/binary.bak"));

  // A file far larger than any pack table is not read into memory.
  WriteFile(win.tree.root / "3D/huge.dat", "A:1:\n");
  // 65 * 1024 * 1024 = 68157440 bytes, just over the 64 Mo limit the message names. The size
  // message is the one shown, not the zero-byte one, even though the added tail is all zero bytes.
  std::filesystem::resize_file(win.tree.root / "3D/huge.dat", 65 * 1024 * 1024);
  win.w().EditFilePack->setText(QStringLiteral("huge.dat"));
  win.Click("Button9");
  EXPECT_EQ(win.Status(), "Echec: " + win.tree.root / "3D/huge.dat" +
                              ": fichier trop grand pour un fichier pack (68157440 octets, au plus 64 Mo)");
  EXPECT_EQ(win.w().Lines()->Count(), 1);
}

TEST(PackFile, ALargePictureIsScaledDownWhole) {
  Window win;
  QImage big(800, 600, QImage::Format_RGB32);
  big.fill(Qt::blue);
  ASSERT_TRUE(big.save(ToQ(win.tree.root / "3D/IC_SO8.png")));
  // A fixed window size and page 1 of DrawnPageControl1 give a thumbnail area narrower than 800
  // pixels; qWait lets the layout and the scaled pixmap settle.
  win.w().resize(1280, 700);
  win.w().DrawnPageControl1->setCurrentIndex(1);
  win.Click("Button14");
  win.Select(4);
  QTest::qWait(20);
  const QSize room = win.w().Image3D->contentsRect().size();
  const QSize shown = win.w().Image3D->pixmap().size();
  ASSERT_LT(room.width(), 800);
  EXPECT_LE(shown.width(), room.width());
  EXPECT_LE(shown.height(), room.height());
  // Scaled whole: the pixmap fits inside contentsRect, fills it along one side and keeps the
  // 800:600 aspect ratio within 0.02.
  EXPECT_TRUE(shown.width() == room.width() || shown.height() == room.height()) << room.width() << "x" << room.height();
  EXPECT_NEAR(double(shown.width()) / shown.height(), 800.0 / 600, 0.02);
  // A small picture keeps its size.
  QImage small(40, 30, QImage::Format_RGB32);
  small.fill(Qt::green);
  ASSERT_TRUE(small.save(ToQ(win.tree.root / "3D/RES_0805.png")));
  // A 40x30 picture already fits, so it is shown at its own size and not enlarged.
  win.Select(3);
  EXPECT_EQ(win.w().Image3D->pixmap().size(), QSize(40, 30));
}

TEST(PackFile, ANewFileShowsItsTopAndTheReadStatus) {
  std::vector<std::string> many;
  // Three hundred records, enough for the list to need a scroll bar.
  for (int i = 0; i < 300; ++i) many.push_back("P" + std::to_string(i) + ":" + Zeros(1, 30) + "M(:a:b");
  Window win;
  platform::WriteTextLines(win.tree.root / "3D/cd3d_pack.dat", many);
  win.Click("Button1");
  win.w().LB->scrollToBottom();
  QTest::qWait(10);
  // Proves the list really scrolled, so the check after the next open is not met by default.
  ASSERT_GT(win.w().LB->verticalScrollBar()->value(), 0);
  win.Click("Button14");
  // Opening another file puts its first line at the top.
  EXPECT_EQ(win.w().LB->verticalScrollBar()->value(), 0);
  EXPECT_EQ(win.Status(), "Succès: Lecture: " + win.Pack());
  // A remembered line is shown, with the read status too.
  win.Select(3);
  win.Click("Button1");
  win.Click("Button14");
  EXPECT_EQ(win.w().SelectedIndex(), 3);
  EXPECT_EQ(FromQ(win.w().Edit_Image->text()), "RES_0805(");
  EXPECT_EQ(win.Status(), "Succès: Lecture: " + win.Pack());
}

TEST(PackFile, ShowingALineClearsWhatItLacks) {
  // The lambda only selects the constructor that skips kCircadel; the test writes its own four
  // lines to Pack().
  Window win([] {});
  platform::WriteTextLines(win.Pack(), {"R0805:1:1:1:" + Zeros(4, 30) + "RES_0805(:Widerstand:Résistance CMS",
                                        "// a comment line", "SHORT:" + Zeros(1, 29) + "MAC(",
                                        "THIRTY_ONE_COLONS:" + Zeros(1, 29) + "0"});
  QImage red(8, 6, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(ToQ(win.tree.root / "3D/RES_0805.png")));
  win.Click("Button14");
  win.Select(0);
  EXPECT_FALSE(win.w().Image3D->pixmap().isNull());
  win.Select(1);
  EXPECT_TRUE(win.w().Edit_Comment->text().isEmpty());
  EXPECT_TRUE(win.w().Edit_Image->text().isEmpty());
  EXPECT_TRUE(win.w().Image3D->pixmap().isNull());
  EXPECT_TRUE(win.w().ImageBaseName.empty());
  win.Select(0);
  EXPECT_FALSE(win.w().Image3D->pixmap().isNull());
  win.Click("Button1");  // another file: nothing of the line shown before stays
  EXPECT_TRUE(win.w().Image3D->pixmap().isNull());
  EXPECT_TRUE(win.w().Edit_Image->text().isEmpty());
  win.Click("Button14");
  win.Select(3);  // 31 ":": field 31 is its last field, it has no comment
  EXPECT_TRUE(win.w().Edit_Comment->text().isEmpty());
  EXPECT_EQ(FromQ(win.w().Edit_Image->text()), "");
  // The package combo still shows field 0.
  EXPECT_EQ(FromQ(win.w().CBBBoitier->currentText()), "THIRTY_ONE_COLONS");
}

TEST(PackFile, SearchButtonsAndEnter) {
  Window win;
  win.Click("Button14");
  auto* search = win.Find<QComboBox>("CBBCherche");
  search->setEditText(QStringLiteral("SO8"));
  QTest::keyClick(search->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(win.w().SelectedIndex(), 4);
  EXPECT_EQ(win.w().History[1], "SO8");
  // A count of 1 shows the combo holds only the History entry, with no second copy inserted on
  // Return.
  EXPECT_EQ(search->count(), 1);  // the history, not a copy made by the box
  EXPECT_TRUE(win.Find<QToolButton>("SBSuivant")->isEnabled());
  // SBClear ends the search, so there is no next match to ask for.
  win.Click("SBClear");
  EXPECT_FALSE(win.Find<QToolButton>("SBSuivant")->isEnabled());
}

TEST(PackFile, ThumbnailsInAnyLetterCase) {
  Window win;
  QImage red(8, 6, QImage::Format_RGB32);
  red.fill(Qt::red);
  // Neither file name matches "IC_SO8" or "IC_DIL14" in case, in either the name or the extension,
  // yet both are found.
  ASSERT_TRUE(red.save(ToQ(win.tree.root / "3D/ic_so8.PNG")));
  ASSERT_TRUE(red.save(ToQ(win.tree.root / "3D/Ic_Dil14.JPG"), "JPG"));
  win.Click("Button14");
  win.Select(4);
  EXPECT_EQ(win.w().ImageBaseName, win.tree.root / "3D/ic_so8.PNG");
  EXPECT_FALSE(win.w().Image3D->pixmap().isNull());
  ASSERT_TRUE(red.save(ToQ(win.tree.root / "3D/IC_SO8.png")));  // the exact name wins
  win.Select(1);
  EXPECT_EQ(win.w().ImageBaseName, win.tree.root / "3D/Ic_Dil14.JPG");
  win.Select(4);
  EXPECT_EQ(win.w().ImageBaseName, win.tree.root / "3D/IC_SO8.png");
}

// Eagle3D's tables are UTF-8: shown and edited as UTF-8, untouched lines keep their bytes.
TEST(PackFile, Utf8FilesStayUtf8) {
  const std::string utf8 = "// Eagle3D\nLED:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:LED_5(:"
                           "Leuchtdiode 5mm gr\xC3\xBCn:LED 5mm 90\xC2\xB0\n"
                           "R:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:RES(:Widerstand:x\n";
  Window win;
  WriteFile(win.tree.root / "3D/3dusrpac.dat", utf8);
  // RBEA then Button20 opens 3dusrpac.dat, as in the thumbnail test.
  win.Click("RBEA");
  win.Click("Button20");
  win.Select(1);
  EXPECT_TRUE(win.w().Edit_pack->text().endsWith(QStringLiteral("grün:LED 5mm 90°"))) << FromQ(win.w().Edit_pack->text());
  // The list model's display text decodes the same bytes as the editor does.
  EXPECT_EQ(win.w().Lines()->data(win.w().Lines()->index(1), Qt::DisplayRole).toString().right(3),
            QStringLiteral("90°"));
  win.w().Edit_Comment->setText(QStringLiteral("LED 5 mm, 45° grün"));
  win.Click("Button21");
  win.Click("BtnL1");
  const std::string saved = ReadFile(win.tree.root / "3D/3dusrpac.dat");
  platform::Lines lines, before;
  platform::SplitTextLines(saved, lines);
  platform::SplitTextLines(utf8, before);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], before[0]);
  EXPECT_EQ(lines[2], before[2]);
  EXPECT_NE(lines[1].find("gr\xC3\xBCn:LED 5 mm, 45\xC2\xB0 gr\xC3\xBCn"), std::string::npos) << lines[1];
  // A Windows-1252 file stays Windows-1252.
  WriteFile(win.tree.root / "3D/3dpack.dat", "X:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:M(:a:90\xB0\n");
  win.Click("Button2");
  win.Select(0);
  EXPECT_EQ(win.w().Edit_Comment->text(), QStringLiteral("90°"));
}

TEST(PackFile, PackageListShowsUtf8Names) {
  Window win;
  TDlg102 dialog;
  // With Utf8 set, SetLines decodes the UTF-8 bytes for the memo and Lines() returns the same
  // bytes, so the round trip changes nothing.
  dialog.Utf8 = true;
  dialog.SetLines({"Gr\xC3\xBCn", "DIL8"});
  EXPECT_EQ(dialog.Memo->toPlainText(), QStringLiteral("Grün\nDIL8"));
  EXPECT_EQ(dialog.Lines(), (std::vector<std::string>{"Gr\xC3\xBCn", "DIL8"}));
}

// The window title names the file whose lines the list holds: after a refused open the list
// holds only the reason, so the title names no file, in every language; an open that never
// dropped the list keeps naming the file still open.
TEST(PackFile, TheTitleNamesOnlyTheFileTheListHolds) {
  Window win;
  const std::string folder = win.tree.root / "3D/";
  WriteFile(folder + "binary.dat", std::string("A:1:\n\0\0", 7));
  WriteFile(folder + "huge.dat", "A:1:\n");
  std::filesystem::resize_file(folder + "huge.dat", 65 * 1024 * 1024);
  const std::string plain = "Pakvue - Analyse et visualisation des modèles 3D";
  // title() reads the current window title; named() builds the title that shows a file path in
  // brackets.
  auto title = [&] { return FromQ(win.w().windowTitle()); };
  auto named = [&](const std::string& path) { return plain + " [ " + path + " ]"; };
  struct Case {
    const char* name;
    std::function<void()> open;
    bool refused;  // the list holds a reason, not the file open before
  };
  // Returns a closure so each case can store its open step in std::function; it captures the name
  // pointer by value and win by reference.
  auto typed = [&](const char* name) {
    return [&win, name] {
      win.w().EditFilePack->setText(QString::fromLatin1(name));
      win.Click("Button9");
    };
  };
  // The cancelled dialog is the only case that leaves Button14's file in the list.
  const Case cases[] = {
      {"a binary file, typed", typed("binary.dat"), true},
      {"a binary file, chosen with \"...\"",
       [&] {
         win.dialogs.answers = {folder + "binary.dat"};
         win.Click("Button17");
       },
       true},
      {"a file too large", typed("huge.dat"), true},
      {"a missing file", typed("absent.dat"), true},
      {"\"...\" cancelled",
       [&] {
         win.dialogs.answers = {""};
         win.Click("Button17");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the good file, so the title names Pack() before the open under test.
    win.Click("Button14");
    ASSERT_EQ(title(), named(win.Pack()));
    c.open();
    // ListHoldsFile and the title must agree: a refused open drops the file from both.
    EXPECT_EQ(win.w().ListHoldsFile(), !c.refused);
    EXPECT_EQ(title(), c.refused ? plain : named(win.Pack()));
  }

  // A language chosen after a refused open names no file either.
  win.Click("Button14");
  typed("binary.dat")();
  // RB_EN and RB_ES rebuild the title in their language, still naming no file after the refused
  // open.
  win.Click("RB_EN");
  EXPECT_EQ(title(), "Pakvue - Pack file management");
  win.Click("RB_ES");
  EXPECT_EQ(title(), "Pakvue - Analiza y visualiza modelos EAGLE3D & circadel");
  // Reopening the good file adds the bracketed path to the title in the chosen language.
  win.Click("Button14");
  EXPECT_EQ(title(), "Pakvue - Analiza y visualiza modelos EAGLE3D & circadel [ " + win.Pack() + " ]");
  // Switches back to French so the following checks compare against the French title.
  win.Click("RB_FR");

  // "Insérer" on a missing file creates it: the list then holds that file, which the title names.
  typed("new.dat")();
  EXPECT_EQ(title(), plain);
  win.w().Edit_pack->setText(QStringLiteral("NEW:line"));
  win.Click("BtnL2");
  EXPECT_EQ(ReadFile(folder + "new.dat"), "NEW:line\r\n");
  EXPECT_EQ(title(), named(folder + "new.dat"));
}
