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
#include <filesystem>

#include "app/component_search_window.h"
#include "app/main_window.h"
#include "footprint/canvas_recording.h"
#include "app_support.h"
#include "common/files_and_programs.h"
#include "common/controls/drawn_page_control.h"
#include "common/text_and_numbers.h"
#include "engine/scene_field_check.h"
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

namespace {

// The text of a help page: its tags dropped, its entities as Windows-1252 characters.
std::string PageText(const std::string& html) {
  static const std::pair<const char*, const char*> entities[] = {
      {"&eacute;", "é"}, {"&egrave;", "è"}, {"&ecirc;", "ê"}, {"&agrave;", "à"}, {"&ocirc;", "ô"},
      {"&icirc;", "î"},  {"&ccedil;", "ç"}, {"&laquo;", "«"}, {"&raquo;", "»"},  {"&amp;", "&"}};
  std::string text;
  bool inTag = false;
  for (char c : html) {
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag) text += c;
  }
  for (const auto& [entity, character] : entities)
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at))
      text.replace(at, std::string(entity).size(), character);
  return text;
}

}  // namespace

TEST(SearchWindowNames, HelpPageAndWindowAgreeOnWildcards) {
  const std::string page = PageText(ReadFile(testing_support::SourcePath("help/Dlg_placer_comp.htm")));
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
