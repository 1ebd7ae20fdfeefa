// The component search window on odd names: a footprint folder whose path is long, and
// footprint and file names that hold control characters.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "app/component_search_window.h"
#include "app/main_window.h"
#include "footprint/canvas_recording.h"
#include "app_support.h"
#include "common/files_and_programs.h"
#include "common/controls/drawn_page_control.h"
#include "common/text_and_numbers.h"
#include "engine/scene_field_check.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"

using platform::FromQ;
using platform::ToQ;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace fs = std::filesystem;

namespace {

// Footprint folder 1 at `folder` (relative to the tree) holding a copy of the sample
// library's "CI" subfolder; folders 2 and 3 empty.
std::function<void(ProgramTree&)> FootprintFolderAt(const std::string& folder) {
  return [folder](ProgramTree& t) {
    const std::string lib = t.root / folder;
    platform::CreateFolders(lib + "CI");
    for (const auto& e : fs::directory_iterator(platform::FsPath(t.root / "empreinte/CI")))
      fs::copy_file(e.path(), platform::FsPath(lib + "CI/" + platform::FromFsPath(e.path().filename())));
    const platform::ProfileFile ini(SuiteIniName(0));
    ini.WriteString("Dossier_CAO", "empreinte1", lib);
    ini.WriteString("Dossier_CAO", "empreinte2", "");
    ini.WriteString("Dossier_CAO", "empreinte3", "");
  };
}

int MinimumWidth(TDlg135& d) {
  d.show();
  QTest::qWait(20);
  const int width = d.minimumSizeHint().width();
  return width;
}

}  // namespace

TEST(SearchWindowNames, ALongFolderPathNeverWidensTheWindow) {
  int shortWidth = 0;
  {
    RunningProgram s(FootprintFolderAt("e/"));
    shortWidth = MinimumWidth(*s.search);
    s.search->reject();
  }
  const std::string longFolder = "empreintes " + std::string(60, 'a') + "/" + std::string(60, 'b') + "/" +
                                 std::string(60, 'c') + " fin/";
  RunningProgram s(FootprintFolderAt(longFolder));
  TDlg135& d = *s.search;
  const std::string path = s.tree.root / longFolder;
  ASSERT_GT(path.size(), 190u);
  EXPECT_EQ(MinimumWidth(d), shortWidth);
  EXPECT_LE(d.width(), 1280);
  d.PageCtl->setCurrentWidget(d.TabSheet2);
  QTest::qWait(20);
  // The box shows the path elided in the middle, within its width; the whole path is its
  // tooltip.
  EXPECT_EQ(FromQ(d.CBC1->toolTip()), path);
  EXPECT_EQ(FromQ(d.CBC1->Caption()), path);
  const QString shown = d.CBC1->text();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << FromQ(shown);
  EXPECT_TRUE(shown.endsWith(QStringLiteral(" fin/"))) << FromQ(shown);
  EXPECT_LE(d.CBC1->fontMetrics().horizontalAdvance(shown), d.CBC1->width());
  EXPECT_LE(d.CBC1->mapTo(&d, QPoint(d.CBC1->width(), 0)).x(), d.width());
  // A wider window shows more of it.
  d.resize(d.width() + 300, d.height());
  QTest::qWait(20);
  EXPECT_GT(d.CBC1->text().size(), shown.size());
  // The search still takes the whole folder.
  d.EditC->setText("dil");
  d.BitBtnC1->click();
  ASSERT_EQ(d.LBC->count(), 2);
  EXPECT_EQ(FromQ(d.LBC->item(0)->text()), "D1:  CI/DIL14.cps");
  d.ShowEntryInfo(0);
  EXPECT_EQ(FromQ(d.LabDir1->text()), path);
  EXPECT_EQ(FromQ(d.LabDir2->text()), "CI");
  d.reject();
}

TEST(SearchWindowNames, HelpPageAndWindowAgreeOnWildcards) {
  const std::string page = HelpPageText("Dlg_placer_comp.htm");
  ASSERT_NE(page.find("Recherche"), std::string::npos);
  EXPECT_EQ(page.find("sont permis"), std::string::npos);
  // The page quotes the window's refusal, and the example it gives finds what it says.
  const std::string refusal = "Les caractères * et ? sont interdits.";
  EXPECT_NE(page.find("« " + refusal + " »"), std::string::npos);
  EXPECT_NE(page.find("« dil » trouve DIL8 et DIL14"), std::string::npos);
  RunningProgram s;
  TDlg135& d = *s.search;
  d.show();
  for (const char* text : {"DIL*", "D?L"}) {
    s.messages.entries.clear();
    d.EditC->setText(ToQ(text));
    d.BitBtnC1->click();
    ASSERT_EQ(s.messages.entries.size(), 1u) << text;
    EXPECT_EQ(s.messages.entries[0].text, refusal) << text;
  }
  d.EditC->setText("dil");
  d.BitBtnC1->click();
  std::vector<std::string> hits;
  for (int i = 0; i < d.LBC->count(); ++i) hits.push_back(FromQ(d.LBC->item(i)->text()));
  EXPECT_EQ(hits, (std::vector<std::string>{"D1:  CI/DIL14.cps", "D1:  CI/DIL8.cps"}));
  d.reject();
}

namespace {

// Footprints whose names, or whose file and folder names, hold control characters, in a
// subfolder "Noms" of the sample library (footprint folder 1).
struct OddName {
  const char* file;  // file name in "Noms", without ".cps"
  std::string name;  // the footprint's name in its reference block
};

const std::vector<OddName>& OddNames() {
  static const std::vector<OddName> names = {
      {"N_NUL", std::string("NU\0L.cps", 8)}, {"N_TAB", "TA\tB.cps"},  {"N_CTL", "C\x01T\x7FL\x1B.cps"},
      {"N_C1", "C\x81\x9D.cps"},            {"N_COLON", "A:B.cps"},   {"F\tTAB", "SOT23.cps"},
      {"F\x01" "CTL", "SOT23.cps"},          {"F\nLF", "SOT23.cps"}};
  return names;
}

void LayOddNames(ProgramTree& t) {
  const std::string lib = t.root / "empreinte/";
  const std::string good = ReadFile(lib + "CI/SOT23.cps");
  platform::CreateFolders(lib + "Noms");
  platform::CreateFolders(lib + "Sous\x01" "dossier");
  for (const OddName& n : OddNames()) {
    std::string cps = good;
    cps.replace(cps.find("SOT23.cps"), 9, n.name);
    WriteFile(lib + "Noms/" + n.file + ".cps", cps);
  }
  WriteFile(lib + "Sous\x01" "dossier/DANS.cps", good);
  const platform::ProfileFile ini(SuiteIniName(0));
  ini.WriteString("Dossier_CAO", "empreinte1", lib);
  ini.WriteString("Dossier_CAO", "empreinte2", "");
  ini.WriteString("Dossier_CAO", "empreinte3", "");
}

// Every character of a shown text is one that the widget's font draws itself: no control
// character, nothing that sends the text engine looking for another font.
void ExpectDrawable(const QWidget& widget, const QString& text, const std::string& where) {
  const QFontMetrics metrics(widget.font());
  for (QChar c : text) {
    EXPECT_FALSE(c.category() == QChar::Other_Control) << where << ": U+" << std::hex << static_cast<int>(c.unicode());
    EXPECT_TRUE(metrics.inFontUcs4(c.unicode())) << where << ": U+" << std::hex << static_cast<int>(c.unicode());
  }
}

void ExpectListDrawable(const QListWidget& list, const std::string& where) {
  for (int i = 0; i < list.count(); ++i) ExpectDrawable(list, list.item(i)->text(), where);
}

void ExpectLabelsDrawable(const TDlg135& d, const std::string& where) {
  ExpectDrawable(d, d.windowTitle(), where + " caption");
  for (const QLabel* l : {d.LabDir1, d.LabDir2, d.LabSym}) ExpectDrawable(*l, l->text(), where);
}

}  // namespace

TEST(SearchWindowNames, ControlCharactersInNamesAreShownVisible) {
  RunningProgram s(LayOddNames);
  TDlg135& d = *s.search;
  s.w().CBBBoitier->setEditText(QStringLiteral("AVANT"));
  d.show();
  // A subfolder whose name holds one: shown visible, opened by its real name.
  const auto sub = d.LBDir->findItems(QStringLiteral("Sous^Adossier"), Qt::MatchExactly);
  ASSERT_EQ(sub.size(), 1);
  d.LBDir->setCurrentItem(sub.front());
  ASSERT_EQ(d.FLB->count(), 1);
  EXPECT_EQ(FromQ(d.LabDir2->text()), "Sous^Adossier");
  ExpectListDrawable(*d.LBDir, "LBDir");

  // File names: each shown visible in the file list and loaded by its real name.
  d.LBDir->setCurrentItem(d.LBDir->findItems(QStringLiteral("Noms"), Qt::MatchExactly).front());
  ASSERT_EQ(d.FLB->count(), static_cast<int>(OddNames().size()));
  ExpectListDrawable(*d.FLB, "FLB");
  for (const OddName& n : OddNames()) {
    const auto items = d.FLB->findItems(ShownText(n.file), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << VisibleControlChars(n.file);
    d.FLB->setCurrentItem(items.front());
    d.FLBClick();
    EXPECT_EQ(d.LoadedPath, s.tree.root / "empreinte/Noms/" + n.file + ".cps");
    EXPECT_EQ(d.Preview->Ref.FootprintName, n.name);
    d.grab();  // painted for real
    ExpectLabelsDrawable(d, VisibleControlChars(n.file));
  }

  // Footprint names: the hits' cells are labelled with the names made visible.
  d.EditC->setText("n_");
  d.BitBtnC1->click();
  ASSERT_EQ(d.LBC->count(), 5);
  ExpectListDrawable(*d.LBC, "LBC");
  d.CBNom->setChecked(true);
  TRecordingCanvas canvas({0, 0, 784, 400});
  d.PaintPreview(canvas, 784, 400);
  std::string texts;
  for (const std::string& op : canvas.Ops) {
    if (op.rfind("Text ", 0) != 0) continue;
    EXPECT_FALSE(HasControlCharacter(op)) << VisibleControlChars(op);
    texts += op + "\n";
  }
  for (const char* label : {"\"NU^@L.cps\"", "\"TA^IB.cps\"", "\"C^AT^?L^[.cps\"", "\"C<81><9D>.cps\"", "\"A:B.cps\""})
    EXPECT_NE(texts.find(label), std::string::npos) << label << "\n" << texts;
  d.grab();

  // Each hit alone: its name shown visible; chosen, the name goes back whole to the caller,
  // who checks it, and the main window's package box takes none of these.
  for (int i = 0; i < d.LBC->count(); ++i) {
    d.LBC->setCurrentRow(i);
    d.LBCClick();
    ASSERT_EQ(d.PreviewMode, 0);
    const std::string name = d.Preview->Ref.FootprintName;
    EXPECT_EQ(d.LabSym->text(), ShownText(name));
    ExpectLabelsDrawable(d, VisibleControlChars(name));
    d.grab();
    d.DialogResult = 0;
    d.BtnOK->click();
    EXPECT_EQ(d.DialogResult, 1) << VisibleControlChars(name);
    EXPECT_EQ(d.ComponentName, RemoveFileExt(name));
    EXPECT_EQ(FromQ(s.w().CBBBoitier->currentText()), "AVANT") << VisibleControlChars(name);
    d.show();
  }
  d.reject();
}

namespace {

// Footprint folder 1 holding names as the disk holds them: a subfolder "ok" with footprints
// named "SOT23", "SOT?", UTF-8 "SOTé", UTF-8 "SOT日" and "SOT" followed by a lone Latin-1 "é"
// (0xE9); and subfolders UTF-8 "日" and Latin-1 "é" holding one footprint each. Each file's
// footprint name tells which file was loaded.
struct RawName {
  std::string disk;       // path under the footprint folder, as bytes
  std::string footprint;  // the name in its reference block
};

const std::vector<RawName>& RawNames() {
  static const std::vector<RawName> names = {
      {"ok/SOT23.cps", "PLAIN.cps"},         {"ok/SOT?.cps", "QUESTION.cps"},
      {"ok/SOT\xC3\xA9.cps", "UTF8.cps"},   {"ok/SOT\xE6\x97\xA5.cps", "HAN.cps"},
      {"ok/SOT\xE9.cps", "LATIN1.cps"},     {"\xE6\x97\xA5/SOT23.cps", "IN_HAN.cps"},
      {"\xE9/SOT23.cps", "IN_LATIN1.cps"}};
  return names;
}

void LayRawNames(ProgramTree& t) {
  const std::string good = ReadFile(t.root / "empreinte/CI/SOT23.cps");
  const std::string lib = t.root / "raw/";
  for (const RawName& n : RawNames()) {
    std::string cps = good;
    cps.replace(cps.find("SOT23.cps"), 9, n.footprint);
    const std::string path = platform::Cp1252ToUtf8(lib) + n.disk;  // the bytes as they are
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << cps;
  }
  const platform::ProfileFile ini(SuiteIniName(0));
  ini.WriteString("Dossier_CAO", "empreinte1", lib);
  ini.WriteString("Dossier_CAO", "empreinte2", "");
  ini.WriteString("Dossier_CAO", "empreinte3", "");
}

std::vector<std::string> ItemTexts(const QListWidget& list, bool enabled) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i)
    if (static_cast<bool>(list.item(i)->flags() & Qt::ItemIsEnabled) == enabled) texts.push_back(FromQ(list.item(i)->text()));
  return texts;
}

}  // namespace

TEST(SearchWindowNames, NamesProgramTextCannotHoldAreLeftOutWithTheirReason) {
  // The help page tells what the window shows.
  const std::string page = HelpPageText("Dlg_placer_comp.htm");
  EXPECT_NE(page.find("n'est pas cherché : la fenêtre le nomme après une recherche (un dossier toujours, un fichier "
                      "quand son nom pourrait contenir le texte cherché), et la page Dossier le montre grisé, suivi "
                      "de « (nom illisible) »."),
            std::string::npos)
      << page;
  RunningProgram s(LayRawNames);
  TDlg135& d = *s.search;
  d.show();

  // The search: each hit names its own file; what could not be searched is told at once.
  s.messages.entries.clear();
  d.EditC->setText("sot");
  d.BitBtnC1->click();
  EXPECT_EQ(ItemTexts(*d.LBC, true),
            (std::vector<std::string>{"D1:  ok/SOT23.cps", "D1:  ok/SOT?.cps", "D1:  ok/SOT\xE9.cps"}));
  ASSERT_EQ(d.PathList.size(), 3u);
  ASSERT_EQ(s.messages.entries.size(), 1u);
  EXPECT_EQ(s.messages.entries[0].caption, "Chercher un composant");
  EXPECT_EQ(s.messages.entries[0].text,
            "Pakvue ne sait pas écrire le nom de ces fichiers ou dossiers (caractère hors de Windows-1252) : "
            "ils n'ont pas été cherchés. Renommez-les pour les trouver.\r"
            "\rD1:  <E6><97><A5>/\rD1:  <E9>/\rD1:  ok/SOT<E6><97><A5>.cps\rD1:  ok/SOT<E9>.cps");
  const char* hitFootprints[] = {"PLAIN.cps", "QUESTION.cps", "UTF8.cps"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(platform::FileExists(d.PathList[static_cast<size_t>(i)])) << d.PathList[static_cast<size_t>(i)];
    d.LBC->setCurrentRow(i);
    d.LBCClick();
    EXPECT_EQ(d.LoadedPath, d.PathList[static_cast<size_t>(i)]);
    EXPECT_EQ(d.Preview->Ref.FootprintName, hitFootprints[i]);
  }
  // The folder page: the subfolders and files it cannot open are listed greyed, with why.
  d.PageCtl->setCurrentWidget(d.TabSheet1);
  d.SB1->click();
  EXPECT_EQ(ItemTexts(*d.LBDir, true), std::vector<std::string>{"ok"});
  EXPECT_EQ(ItemTexts(*d.LBDir, false),
            (std::vector<std::string>{"<E6><97><A5>  (nom illisible)", "<E9>  (nom illisible)"}));
  for (int i = 1; i < d.LBDir->count(); ++i)
    EXPECT_NE(FromQ(d.LBDir->item(i)->toolTip()).find("caractère hors de Windows-1252"), std::string::npos);
  d.LBDir->setCurrentRow(0);
  EXPECT_EQ(ItemTexts(*d.FLB, true), (std::vector<std::string>{"SOT23", "SOT?", "SOT\xE9"}));
  EXPECT_EQ(ItemTexts(*d.FLB, false),
            (std::vector<std::string>{"SOT<E6><97><A5>.cps  (nom illisible)", "SOT<E9>.cps  (nom illisible)"}));
  for (int i = 0; i < 3; ++i) {
    d.FLB->setCurrentRow(i);
    d.FLBClick();
    EXPECT_EQ(d.Preview->Ref.FootprintName, hitFootprints[i]);
    EXPECT_TRUE(platform::FileExists(d.LoadedPath)) << d.LoadedPath;
  }
  // A greyed entry can be neither selected nor opened.
  d.FLB->setCurrentRow(3);
  d.FLBClick();
  EXPECT_EQ(d.Preview->Ref.FootprintName, "UTF8.cps");
  d.LBDir->setCurrentRow(1);
  d.LBDirClick();
  EXPECT_EQ(ItemTexts(*d.FLB, true), (std::vector<std::string>{"SOT23", "SOT?", "SOT\xE9"}));
  d.reject();
}

// A search names only the entries it left out that could hold the text: every folder (what
// it holds was not looked at) and each file whose name, read where it can be, might. A
// character the program's text cannot hold is none of the text's plain ASCII letters.
TEST(SearchWindowNames, ASearchNamesOnlyTheLeftOutEntriesThatCouldBeHits) {
  const std::string intro =
      "Pakvue ne sait pas écrire le nom de ces fichiers ou dossiers (caractère hors de Windows-1252) : "
      "ils n'ont pas été cherchés. Renommez-les pour les trouver.\r";
  const std::string folders = "\rD1:  <E6><97><A5>/\rD1:  <E9>/";
  const std::string files = "\rD1:  ok/SOT<E6><97><A5>.cps\rD1:  ok/SOT<E9>.cps";
  const struct {
    const char* footprints;  // footprint folder 1, under the laid names
    const char* text;
    std::vector<std::string> hits;
    std::string leftOut;  // the names told, empty for no message
  } cases[] = {
      {"", "23", {"D1:  ok/SOT23.cps"}, folders},
      {"", "sot", {"D1:  ok/SOT23.cps", "D1:  ok/SOT?.cps", "D1:  ok/SOT\xE9.cps"}, folders + files},
      {"", "ot\xE9", {"D1:  ok/SOT\xE9.cps"}, folders + files},
      {"ok/", "23", {"D1:  SOT23.cps"}, ""},
      {"ok/", "sot2", {"D1:  SOT23.cps"}, ""},
      {"ok/", "t\xE9", {"D1:  SOT\xE9.cps"}, "\rD1:  SOT<E6><97><A5>.cps\rD1:  SOT<E9>.cps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.footprints) + " " + c.text);
    RunningProgram s([&c](ProgramTree& t) {
      LayRawNames(t);
      platform::ProfileFile(SuiteIniName(0)).WriteString("Dossier_CAO", "empreinte1", t.root / "raw/" + c.footprints);
    });
    TDlg135& d = *s.search;
    d.show();
    s.messages.entries.clear();
    d.EditC->setText(ToQ(c.text));
    d.BitBtnC1->click();
    EXPECT_EQ(ItemTexts(*d.LBC, true), c.hits);
    if (c.leftOut.empty()) {
      EXPECT_TRUE(s.messages.entries.empty()) << s.messages.entries[0].text;
    } else {
      ASSERT_EQ(s.messages.entries.size(), 1u);
      EXPECT_EQ(s.messages.entries[0].text, intro + c.leftOut);
    }
    d.reject();
  }
}
