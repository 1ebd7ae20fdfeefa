// The right button on the component search window's folder and file lists, pressed with the
// mouse on a row of the window opened from the main window: it does what it stands for and
// never selects or opens the row under the pointer.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "app/component_search_window.h"
#include "app/main_window.h"
#include "app_support.h"
#include "common/files_and_programs.h"
#include "modal_answer.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"

using platform::FromQ;

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kFolder1 = {"CI", "Connecteurs", "Discrets", "Divers", "Quartz"};
const std::vector<std::string> kFolder2 = {"A1", "A2", "A3", "A4", "A5", "A6"};
const std::vector<std::string> kFolder3 = {"B1", "B2", "B3", "B4", "B5"};
const std::vector<std::string> kCI = {"DIL14", "DIL8", "SO8", "SOT23"};

// The sample library as footprint folder 1; folders 2 and 3 with as many subfolders, each
// holding a footprint, so that a row of folder 1 is a row of the others too.
void LayThreeFolders(ProgramTree& t) {
  const std::string lib = t.root / "empreinte/";
  const std::string folders[2] = {t.root / "empreinte2/", t.root / "empreinte3/"};
  const std::vector<std::string>* names[2] = {&kFolder2, &kFolder3};
  for (int f = 0; f < 2; ++f)
    for (const std::string& name : *names[f]) {
      platform::CreateFolders(folders[f] + name);
      fs::copy_file(lib + "CI/DIL8.cps", folders[f] + name + "/" + name + ".cps");
    }
  const platform::ProfileFile ini(SuiteIniName(0));
  ini.WriteString("Dossier_CAO", "empreinte1", lib);
  ini.WriteString("Dossier_CAO", "empreinte2", folders[0]);
  ini.WriteString("Dossier_CAO", "empreinte3", folders[1]);
}

std::vector<std::string> Items(const QListWidget* list) {
  std::vector<std::string> items;
  for (int i = 0; i < list->count(); ++i) items.push_back(FromQ(list->item(i)->text()));
  return items;
}

// The middle of a list's row, where the mouse presses it.
QPoint RowCentre(const QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); }

// The program with a pack line selected, its search window opened to choose a footprint;
// `answer` runs on the window, which is then closed.
void WithSearchWindow(const std::function<void(TDlg135&)>& answer) {
  RunningProgram s(LayThreeFolders);
  s.Click("Button14");
  s.Select(4);
  bool shown = false;
  AnswerModal<TDlg135>([&](TDlg135& d) {
    shown = true;
    QTest::qWait(10);
    answer(d);
    d.reject();
  });
  s.Click("BtnV3");
  EXPECT_TRUE(shown);
}

}  // namespace

// Three presses on the "Quartz" row go through folders 2, 3 and 1, listing their subfolders:
// none is selected, and the file list keeps the files of the subfolder opened before ("CI"),
// in the all-components mode. A double click is two presses.
TEST(SearchWindowRightButton, OnTheFolderListCyclesTheFoldersAndOpensNone) {
  WithSearchWindow([](TDlg135& d) {
    ASSERT_EQ(Items(d.LBDir), kFolder1);
    QTest::mouseClick(d.LBDir->viewport(), Qt::LeftButton, {}, RowCentre(d.LBDir, 0));
    ASSERT_EQ(Items(d.FLB), kCI);
    ASSERT_TRUE(d.RB2->isChecked());
    const QPoint quartz = RowCentre(d.LBDir, 4);
    const struct Step {
      int folder;
      QToolButton* button;
      const std::vector<std::string>* subfolders;
      bool second;  // the second press of a double click, which comes as a double click
    } steps[] = {{2, d.SB2, &kFolder2, false}, {3, d.SB3, &kFolder3, false}, {1, d.SB1, &kFolder1, false},
                 {2, d.SB2, &kFolder2, false}, {3, d.SB3, &kFolder3, true}};
    int press = 0;
    for (const Step& step : steps) {
      SCOPED_TRACE("press " + std::to_string(++press));
      if (step.second) {
        QTest::mouseDClick(d.LBDir->viewport(), Qt::RightButton, {}, quartz);
        QTest::mouseRelease(d.LBDir->viewport(), Qt::RightButton, {}, quartz);
      } else {
        QTest::mouseClick(d.LBDir->viewport(), Qt::RightButton, {}, quartz);
      }
      EXPECT_EQ(d.FolderNumber, step.folder);
      EXPECT_TRUE(step.button->isChecked());
      EXPECT_EQ(Items(d.LBDir), *step.subfolders);
      EXPECT_EQ(d.LBDir->currentRow(), -1);
      EXPECT_TRUE(d.LBDir->selectedItems().isEmpty());
      EXPECT_EQ(Items(d.FLB), kCI);
      EXPECT_EQ(FromQ(d.LabDir2->text()), "CI");
      EXPECT_TRUE(d.RB2->isChecked());
    }
  });
}

// A press on a row of the file list reads the open subfolder again (a footprint added since
// shows) and does not take that row: with one footprint shown, the first file of the list
// read again is selected and shown, as opening the subfolder does; with all of them, none is
// selected and all stay shown. A press with a key held does nothing.
TEST(SearchWindowRightButton, OnTheFileListReadsTheSubfolderAgain) {
  WithSearchWindow([](TDlg135& d) {
    QTest::mouseClick(d.LBDir->viewport(), Qt::LeftButton, {}, RowCentre(d.LBDir, 0));
    ASSERT_EQ(Items(d.FLB), kCI);
    const std::string ci = d.FootprintFolder(1) + "CI/";
    QTest::mouseClick(d.FLB->viewport(), Qt::LeftButton, {}, RowCentre(d.FLB, 2));
    ASSERT_TRUE(d.RB1->isChecked());
    ASSERT_EQ(d.LoadedPath, ci + "SO8.cps");

    fs::copy_file(ci + "DIL8.cps", ci + "DIL16.cps");
    const QPoint sot23 = RowCentre(d.FLB, 3);
    QTest::mouseClick(d.FLB->viewport(), Qt::RightButton, Qt::ShiftModifier, sot23);
    EXPECT_EQ(Items(d.FLB), kCI);
    EXPECT_EQ(d.FLB->currentRow(), 2);
    EXPECT_EQ(d.LoadedPath, ci + "SO8.cps");

    QTest::mouseClick(d.FLB->viewport(), Qt::RightButton, {}, sot23);
    EXPECT_EQ(Items(d.FLB), (std::vector<std::string>{"DIL14", "DIL16", "DIL8", "SO8", "SOT23"}));
    EXPECT_TRUE(d.RB1->isChecked());
    EXPECT_EQ(d.FLB->currentRow(), 0);
    EXPECT_EQ(d.LoadedPath, ci + "DIL14.cps");
    EXPECT_EQ(d.PathList.size(), 5u);

    d.RB2->click();
    ASSERT_TRUE(d.RB2->isChecked());
    QTest::mouseClick(d.FLB->viewport(), Qt::RightButton, {}, sot23);
    EXPECT_EQ(d.FLB->count(), 5);
    EXPECT_TRUE(d.RB2->isChecked());
    EXPECT_EQ(d.FLB->currentRow(), -1);
    EXPECT_TRUE(d.FLB->selectedItems().isEmpty());
    EXPECT_EQ(d.LoadedPath, ci + "DIL14.cps");
    EXPECT_EQ(d.PathList.size(), 5u);
  });
}
