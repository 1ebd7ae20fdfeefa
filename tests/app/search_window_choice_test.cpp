// The component search window on footprint entries that cannot be chosen: files that do not
// load whole, and entries that are no regular file. Whichever way the user chooses (OK, a
// click on the one-footprint preview, a click on a cell, the callers' "Choisir"), nothing is
// taken and neither the main window's package box nor the line editor's field changes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/line_editor.h"
#include "app/component_search_window.h"
#include "app/main_window.h"
#include "app_support.h"
#include "common/files_and_programs.h"
#include "common/controls/paint_scroll_box.h"
#include "modal_answer.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"

using platform::FromQ;
using platform::ToQ;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace fs = std::filesystem;

namespace {

// One entry of the "Casse" subfolder: how it is made.
struct BadEntry {
  const char* name;  // file name without ".cps"
  bool said;         // shown alone, a message says that it cannot be read
  std::function<void(const std::string& path, const std::string& good)> make;
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

const std::vector<BadEntry>& BadEntries() {
  static const std::vector<BadEntry> entries = {
      {"X_JUNK", false, [](const std::string& p, const std::string&) { WriteFile(p, "\x01\x02PK\x03\x04\xFF\xFE garbage\r\n\xA4#"); }},
      {"X_EMPTY", false, [](const std::string& p, const std::string&) { WriteFile(p, ""); }},
      // Cut inside the reference block's name, and inside a pad record.
      {"X_CUT1", true, [](const std::string& p, const std::string& g) { WriteFile(p, g.substr(0, g.find("SOT23.cps") + 3)); }},
      {"X_CUT2", true, [](const std::string& p, const std::string& g) { WriteFile(p, g.substr(0, g.rfind("1200\xB7") + 7)); }},
      {"X_NONAME", false, [](const std::string& p, const std::string& g) { WriteFile(p, Replaced(g, "SOT23.cps", "")); }},
      {"X_BLANK", false, [](const std::string& p, const std::string& g) { WriteFile(p, Replaced(g, "SOT23.cps", "   ")); }},
      {"X_EXTONLY", false, [](const std::string& p, const std::string& g) { WriteFile(p, Replaced(g, "SOT23.cps", ".cps")); }},
      {"X_UNREAD", true,
       [](const std::string& p, const std::string& g) {
         WriteFile(p, g);
         fs::permissions(p, fs::perms::none);
       }},
      {"X_FIFO", true, [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"X_LINK", true, [](const std::string& p, const std::string&) { fs::create_symlink(p + ".nowhere", p); }},
  };
  return entries;
}

// Footprint folder 1 is the sample library, with a subfolder "Casse" holding a good
// footprint ("GOOD", a copy of SOT23) and every bad entry, and a folder named like a
// footprint.
void LayBrokenFootprints(ProgramTree& t) {
  const std::string lib = t.root / "empreinte/";
  const std::string good = ReadFile(lib + "CI/SOT23.cps");
  platform::CreateFolders(lib + "Casse/X_DOSSIER.cps");
  fs::create_symlink(lib + "CI", lib + "Casse/X_LIENDOSSIER.cps");
  WriteFile(lib + "Casse/GOOD.cps", good);
  for (const BadEntry& e : BadEntries()) e.make(lib + "Casse/" + e.name + ".cps", good);
  // Folders an ordinary user may pass through, so that the file without read permission is
  // found and refused for what it is.
  for (const std::string& folder : {std::string(t.root.path()), lib, lib + "Casse"})
    fs::permissions(folder, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
  const platform::ProfileFile ini(SuiteIniName(0));
  ini.WriteString("Dossier_CAO", "empreinte1", lib);
  ini.WriteString("Dossier_CAO", "empreinte2", "");
  ini.WriteString("Dossier_CAO", "empreinte3", "");
}

// Runs `action`; for the file without read permission, with permissions checked as for an
// ordinary user, so that it cannot be read even when the tests run as root (a filesystem user
// id other than 0 drops the capability that overrides permissions).
void AsUser(const std::string& entry, const std::function<void()>& action) {
  const bool root = ::geteuid() == 0 && entry.find("X_UNREAD") != std::string::npos;
  if (root) {
    ::setfsgid(65534);
    ::setfsuid(65534);
  }
  action();
  if (root) {
    ::setfsuid(0);
    ::setfsgid(0);
  }
}

struct Broken : RunningProgram {
  Broken() : RunningProgram(LayBrokenFootprints) {}
  TDlg135& d() { return *search; }
  void OpenCasse() {
    const auto items = d().LBDir->findItems("Casse", Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    d().LBDir->setCurrentItem(items.front());
  }
  int Row(const char* name) {
    const auto items = d().FLB->findItems(name, Qt::MatchExactly);
    return items.size() == 1 ? d().FLB->row(items.front()) : -1;
  }
  // One footprint alone: the file clicked in the folder's list.
  void ShowAlone(const char* name) {
    const int row = Row(name);
    ASSERT_GE(row, 0) << name;
    d().FLB->setCurrentRow(row);
    d().FLBClick();
  }
  void ClickPreview(QPoint at) { QTest::mouseClick(d().SBP->viewport(), Qt::LeftButton, {}, at); }
};

// The state a choice must leave alone.
struct Untouched {
  std::string component, package;
  int result;
  explicit Untouched(Broken& s)
      : component(s.d().ComponentName),
        package(FromQ(s.w().CBBBoitier->currentText())),
        result(s.d().DialogResult) {}
  void Check(Broken& s, const std::string& label) {
    EXPECT_TRUE(s.d().isVisible()) << label;
    EXPECT_EQ(s.d().ComponentName, component) << label;
    EXPECT_EQ(s.d().DialogResult, result) << label;
    EXPECT_EQ(FromQ(s.w().CBBBoitier->currentText()), package) << label;
  }
};

}  // namespace

TEST(SearchWindowChoice, AnEntryThatDidNotLoadIsNeverChosen) {
  Broken s;
  s.w().CBBBoitier->setEditText(QStringLiteral("AVANT"));
  s.d().ComponentName = "AVANT";
  s.d().show();
  s.OpenCasse();
  // The folder is listed without the folders named like a footprint.
  EXPECT_EQ(s.Row("X_DOSSIER"), -1);
  EXPECT_EQ(s.Row("X_LIENDOSSIER"), -1);
  ASSERT_GE(s.Row("X_FIFO"), 0);
  ASSERT_GE(s.Row("X_LINK"), 0);
  const std::string casse = s.tree.root / "empreinte/Casse/";

  for (const BadEntry& e : BadEntries()) {
    {
      // The good footprint first, so that a choice falling back on what was shown before
      // would be seen.
      s.ShowAlone("GOOD");
      ASSERT_EQ(s.d().ChoosableName(), "SOT23");
      s.messages.entries.clear();
      AsUser(e.name, [&] { s.ShowAlone(e.name); });
      EXPECT_EQ(s.d().ChoosableName(), "") << e.name;
      // Shown alone, a file that cannot be read is said so, once; one that loads without a
      // name shows an empty footprint.
      if (!e.said) {
        EXPECT_TRUE(s.messages.entries.empty()) << e.name;
      } else {
        ASSERT_EQ(s.messages.entries.size(), 1u) << e.name;
        EXPECT_NE(s.messages.entries[0].text.find(casse + e.name + ".cps"), std::string::npos) << e.name;
        if (std::string(e.name) == "X_UNREAD") {  // found, and refused for its permissions
          EXPECT_NE(s.messages.entries[0].text.find("Impossible d'ouvrir le fichier"), std::string::npos)
              << s.messages.entries[0].text;
        }
      }
      Untouched before(s);
      s.d().BtnOK->click();
      before.Check(s, std::string(e.name) + " OK");
      s.ClickPreview({100, 100});
      before.Check(s, std::string(e.name) + " click alone");
      // Every footprint of the folder: a click on its cell.
      s.d().RB2->click();
      ASSERT_EQ(s.d().PreviewMode, 1);
      const int row = s.Row(e.name);
      const int cell = s.d().SBP->width() / s.d().Columns;
      ASSERT_GT(cell, 0);
      s.d().SBP->verticalScrollBar()->setValue(0);
      const int scroll = (row / s.d().Columns) * cell;
      s.d().SBP->verticalScrollBar()->setMaximum(scroll + cell);
      s.d().SBP->verticalScrollBar()->setValue(scroll);
      ASSERT_EQ(s.d().SBP->verticalScrollBar()->value(), scroll);
      const QPoint at((row % s.d().Columns) * cell + cell / 2, cell / 2);
      ASSERT_EQ(s.d().HitCellIndex(at.x(), at.y()), row);
      AsUser(e.name, [&] { s.ClickPreview(at); });
      before.Check(s, std::string(e.name) + " cell");
      s.d().RB1->click();
    }
  }
  // The sound file is still taken, from its cell too.
  s.d().RB2->click();
  s.d().SBP->verticalScrollBar()->setValue(0);
  const int row = s.Row("GOOD");
  const int cell = s.d().SBP->width() / s.d().Columns;
  ASSERT_LT(row, s.d().Columns);
  s.ClickPreview({row * cell + cell / 2, cell / 2});
  EXPECT_FALSE(s.d().isVisible());
  EXPECT_EQ(s.d().ComponentName, "SOT23");
  EXPECT_EQ(FromQ(s.w().CBBBoitier->currentText()), "SOT23");
}

TEST(SearchWindowChoice, SearchHitsThatAreNoFootprint) {
  Broken s;
  s.d().show();
  s.d().EditC->setText("x_");
  s.Click(s.d().BitBtnC1);
  std::vector<std::string> hits;
  for (const std::string& p : s.d().PathList) hits.push_back(platform::FileNameOf(p));
  // The folder named like a footprint is no hit; the rest are listed, each chosen in vain.
  EXPECT_EQ(std::count(hits.begin(), hits.end(), "X_DOSSIER.cps"), 0);
  EXPECT_EQ(std::count(hits.begin(), hits.end(), "X_LIENDOSSIER.cps"), 0);
  EXPECT_EQ(std::count(hits.begin(), hits.end(), "X_FIFO.cps"), 1);
  ASSERT_EQ(hits.size(), BadEntries().size());
  s.d().ComponentName = "AVANT";
  for (int i = 0; i < s.d().LBC->count(); ++i) {
    AsUser(hits[static_cast<size_t>(i)], [&] {
      s.d().LBC->setCurrentRow(i);
      s.d().LBCClick();
    });
    ASSERT_EQ(s.d().PreviewMode, 0);
    Untouched before(s);
    s.d().BtnOK->click();
    before.Check(s, hits[static_cast<size_t>(i)]);
  }
  s.d().reject();
}

TEST(SearchWindowChoice, CallersKeepTheirFieldWhenNothingIsChosen) {
  Broken s;
  s.Click("Button14");
  s.Select(4);
  const QString line = s.w().Edit_pack->text();
  const QString package = s.w().CBBBoitier->currentText();
  ASSERT_FALSE(package.isEmpty());
  // The main window's "Choisir...": OK on a FIFO, then the close button.
  AnswerModal<TDlg135>([&](TDlg135& d) {
    d.LBDir->setCurrentItem(d.LBDir->findItems("Casse", Qt::MatchExactly).front());
    d.FLB->setCurrentItem(d.FLB->findItems("X_FIFO", Qt::MatchExactly).front());
    d.FLBClick();
    d.BtnOK->click();
    EXPECT_TRUE(d.isVisible());
    d.BitBtn5->click();
  });
  s.Click("BtnV3");
  EXPECT_EQ(s.w().CBBBoitier->currentText(), package);
  EXPECT_EQ(s.w().Edit_pack->text(), line);

  // The line editor's "Choisir": a click on a junk file's preview, then the close box.
  TDlg101 editor(s.child.get());
  editor.Line = FromQ(line);
  editor.FootprintOK = true;
  editor.FormShow();
  const QString field = editor.Edit00->text();
  ASSERT_FALSE(field.isEmpty());
  AnswerModal<TDlg135>([&](TDlg135& d) {
    d.FLB->setCurrentItem(d.FLB->findItems("X_JUNK", Qt::MatchExactly).front());
    d.FLBClick();
    QTest::mouseClick(d.SBP->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(d.isVisible());
    d.reject();
  });
  editor.B00_2->click();
  EXPECT_EQ(editor.Edit00->text(), field);
  EXPECT_EQ(s.w().CBBBoitier->currentText(), package);
}
