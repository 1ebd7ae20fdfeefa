// The component search window on odd names: a footprint folder whose path is long, and
// footprint and file names that hold control characters.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/Dial135.h"
#include "app_support.h"
#include "common/com_filmo.h"
#include "common/controls/c_DrawnPageControl.h"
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
