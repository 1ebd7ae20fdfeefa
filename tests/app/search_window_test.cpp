// The component search window on the sample footprint library laid in a program tree, with
// a second footprint folder beside it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "app/component_search_window.h"
#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "app_support.h"
#include "common/files_and_programs.h"
#include "common/controls/drawn_page_control.h"
#include "common/controls/number_entry.h"
#include "footprint/canvas_recording.h"
#include "modal_answer.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

using platform::FromQ;
using platform::ToQ;
using testing_support::ReadFile;

namespace fs = std::filesystem;

namespace {

void Copy(const std::string& from, const std::string& to) {
  platform::CreateFolders(platform::FolderOf(to));
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// The sample library as footprint folder 1, a second folder with more DIL footprints (and
// a folder named like one), folder 3 left empty.
void LaySecondFolder(ProgramTree& t, int bulk = 0) {
  const std::string lib = t.root / "empreinte/";
  const std::string second = t.root / "empreinte2/";
  Copy(lib + "CI/DIL14.cps", second + "Boitiers/DIL16.cps");
  Copy(lib + "CI/DIL8.cps", second + "Boitiers/DIL8.cps");
  Copy(lib + "CI/SO8.cps", second + "dil_rangement/SO14.cps");
  platform::CreateFolders(second + "Boitiers/DILX.cps");  // a folder, no footprint
  for (int i = 0; i < bulk; ++i)
    Copy(lib + "CI/DIL8.cps", second + "Vrac" + std::to_string(i / 50) + "/dil_" + std::to_string(i) + ".cps");
  const platform::ProfileFile ini(SuiteIniName(0));
  ini.WriteString("Dossier_CAO", "empreinte1", lib);
  ini.WriteString("Dossier_CAO", "empreinte2", second);
  ini.WriteString("Dossier_CAO", "empreinte3", "");
}

struct Search : RunningProgram {
  explicit Search(int bulk = 0) : RunningProgram([bulk](ProgramTree& t) { LaySecondFolder(t, bulk); }) {}
  TDlg135& d() { return *search; }
  void OpenSubfolder(const char* name) {
    const auto items = d().LBDir->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name;
    d().LBDir->setCurrentItem(items.front());
  }
  void ClickFile(const char* name) {
    const auto items = d().FLB->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name;
    d().FLB->setCurrentItem(items.front());
    d().FLBClick();
  }
  std::vector<std::string> Hits() {
    std::vector<std::string> hits;
    for (int i = 0; i < d().LBC->count(); ++i) hits.push_back(FromQ(d().LBC->item(i)->text()));
    return hits;
  }
  std::vector<std::string> Paint(int width = 784, int height = 400) {
    TRecordingCanvas canvas({0, 0, width, height});
    d().PaintPreview(canvas, width, height);
    return canvas.Ops;
  }
};

int CountWith(const std::vector<std::string>& ops, const std::string& part) {
  return static_cast<int>(std::count_if(ops.begin(), ops.end(),
                                        [&](const std::string& op) { return op.find(part) != std::string::npos; }));
}

}  // namespace

TEST(SearchWindow, SubfoldersAndAFolderPreviewedAsCells) {
  Search s;
  EXPECT_EQ(FromQ(s.d().windowTitle()), "Chercher un composant");
  std::vector<std::string> folders;
  for (int i = 0; i < s.d().LBDir->count(); ++i) folders.push_back(FromQ(s.d().LBDir->item(i)->text()));
  EXPECT_EQ(folders, (std::vector<std::string>{"CI", "Connecteurs", "Discrets", "Divers", "Quartz"}));
  s.d().RB1->setChecked(true);
  s.d().RB1Click();
  s.OpenSubfolder("Divers");
  // Opening a folder shows all of its footprints.
  EXPECT_TRUE(s.d().RB2->isChecked());
  EXPECT_EQ(s.d().PreviewMode, 1);
  EXPECT_EQ(FromQ(s.d().LabDir2->text()), "Divers");
  ASSERT_EQ(s.d().FLB->count(), 2);
  EXPECT_EQ(FromQ(s.d().FLB->item(0)->text()), "TEXTES");
  const auto ops = s.Paint();
  ASSERT_FALSE(ops.empty());
  EXPECT_NE(ops.front().find("Rectangle pen(C0C0C0,1,solid) brush(C0C0C0,solid) (0,0)-(784,400)"), std::string::npos);
  // One cell per file, 156 pixels wide: its bottom and right edges.
  EXPECT_EQ(CountWith(ops, "pen(808080,1,solid) brush(C0C0C0,solid) (0,156)-(156,156)"), 1);
  EXPECT_EQ(CountWith(ops, "(156,0)-(156,156)"), 1);
  EXPECT_EQ(CountWith(ops, "(156,156)-(312,156)"), 1);
  EXPECT_EQ(CountWith(ops, "(468,0)"), 0);
  // TEXTES holds texts only and VIDE nothing: both count as empty (a red cross and a note).
  EXPECT_EQ(CountWith(ops, "\"[ vide ]\""), 2);
  EXPECT_EQ(CountWith(ops, "Line pen(0000FF,1,solid) brush(C0C0C0,clear) (156,0)-(312,156)"), 1);
  EXPECT_EQ(s.d().PathList.size(), 2u);
  EXPECT_EQ(s.d().PathList[1], s.tree.root / "empreinte/Divers/VIDE.cps");

  // One footprint: the empty one says so.
  s.ClickFile("VIDE");
  EXPECT_TRUE(s.d().RB1->isChecked());
  EXPECT_EQ(s.d().LoadedPath, s.tree.root / "empreinte/Divers/VIDE.cps");
  EXPECT_EQ(CountWith(s.Paint(), "\"[ Empreinte vide ]\""), 1);

  // A right click on the folder list goes on to folder 2 without opening a subfolder.
  QTest::mouseClick(s.d().LBDir->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(s.d().FolderNumber, 2);
  EXPECT_TRUE(s.d().SB2->isChecked());
  EXPECT_EQ(FromQ(s.d().LBDir->item(0)->text()), "Boitiers");
  EXPECT_EQ(s.d().FLB->count(), 2);
}

TEST(SearchWindow, AnEmptyFootprintFolder) {
  Search s;
  s.d().show();
  EXPECT_EQ(FromQ(s.d().SB3->toolTip()), "(vide)");
  EXPECT_EQ(FromQ(s.d().CBC3->text()), "(vide)");
  EXPECT_FALSE(s.d().CBC3->isChecked());
  EXPECT_FALSE(s.d().CBC3->isEnabled());
  EXPECT_EQ(FromQ(s.d().SB2->toolTip()), s.tree.root / "empreinte2/");
  s.Click(s.d().SB3);
  // The folder cannot be read: its lines say so, and the file list is emptied.
  ASSERT_EQ(s.d().LBDir->count(), 6);
  EXPECT_EQ(FromQ(s.d().LBDir->item(0)->text()), "Accès impossible");
  EXPECT_EQ(s.d().FLB->count(), 0);
  s.d().reject();
}

TEST(SearchWindow, SearchesFileNamesAcrossTheCheckedFolders) {
  Search s;
  s.d().show();
  s.d().PageCtl->setCurrentWidget(s.d().TabSheet2);
  s.d().EditC->setText("dil");
  s.Click(s.d().BitBtnC1);
  EXPECT_EQ(s.Hits(), (std::vector<std::string>{"D1:  CI/DIL14.cps", "D1:  CI/DIL8.cps", "D2:  Boitiers/DIL16.cps",
                                               "D2:  Boitiers/DIL8.cps"}));
  ASSERT_EQ(s.d().PathList.size(), 4u);
  EXPECT_EQ(s.d().PathList[2], s.tree.root / "empreinte2/Boitiers/DIL16.cps");
  EXPECT_EQ(s.d().ListSource, 1);
  EXPECT_TRUE(s.d().RB2->isChecked());
  EXPECT_TRUE(s.d().BitBtnC1->isEnabled());
  EXPECT_FALSE(s.d().BitBtnC2->isEnabled());
  // Cells of hits are labelled with the footprint's own name.
  s.d().CBNom->setChecked(true);
  s.d().CBNumero->setChecked(true);
  EXPECT_EQ(CountWith(s.Paint(), "\"3-DIL14.cps\""), 1);
  EXPECT_EQ(CountWith(s.Paint(), "\"1-DIL14.cps\""), 1);

  // Only folder 2, in capitals.
  s.d().CBC1->setChecked(false);
  s.d().EditC->setText("DIL1");
  s.Click(s.d().BitBtnC1);
  EXPECT_EQ(s.Hits(), (std::vector<std::string>{"D2:  Boitiers/DIL16.cps"}));
  // A hit clicked is previewed alone, with where it lies.
  s.d().LBC->setCurrentRow(0);
  s.d().LBCClick();
  EXPECT_TRUE(s.d().RB1->isChecked());
  EXPECT_EQ(s.d().LoadedPath, s.tree.root / "empreinte2/Boitiers/DIL16.cps");
  EXPECT_EQ(FromQ(s.d().LabDir1->text()), s.tree.root / "empreinte2/");
  EXPECT_EQ(FromQ(s.d().LabDir2->text()), "Boitiers");
  EXPECT_EQ(FromQ(s.d().LabSym->text()), "DIL14.cps");

  // Refusals, each with its warning.
  struct Refusal {
    const char* text;
    bool anyFolder;
    const char* message;
  };
  const Refusal refusals[] = {{"", true, "Le texte à rechercher ne peut être vide"},
                              {"DIL*", true, "Les caractères * et ? sont interdits."},
                              {"DIL", false, "Il faut sélectionner au minimum un dossier"}};
  for (const Refusal& r : refusals) {
    s.messages.entries.clear();
    s.d().EditC->setText(ToQ(r.text));
    s.d().CBC2->setChecked(r.anyFolder);
    s.Click(s.d().BitBtnC1);
    ASSERT_EQ(s.messages.entries.size(), 1u) << r.text;
    EXPECT_EQ(s.messages.entries[0].text, r.message);
    EXPECT_EQ(s.Hits().size(), 1u);  // the last hits stay
  }
  s.d().reject();
}

TEST(SearchWindow, StoppingASearchKeepsItsHits) {
  Search s(1500);
  s.d().show();
  s.OpenSubfolder("Discrets");  // the preview shows a folder until the search starts
  s.d().EditC->setText("dil");
  // Once folder 1 is done, "Stop" is pressed while folder 2 is walked; the preview is
  // repainted meanwhile.
  bool pressed = false;
  std::function<void()> stopper = [&] {
    if (!s.d().Searching()) return;
    s.Paint();
    if (s.d().LBC->count() >= 2 && !pressed) {
      pressed = true;
      EXPECT_TRUE(s.d().BitBtnC2->isEnabled());
      EXPECT_FALSE(s.d().BitBtnC1->isEnabled());
      s.Click(s.d().BitBtnC2);
      return;
    }
    QTimer::singleShot(0, stopper);
  };
  QTimer::singleShot(0, stopper);
  s.d().BitBtnC1Click();
  EXPECT_TRUE(pressed);
  const auto hits = s.Hits();
  ASSERT_GE(hits.size(), 2u);
  EXPECT_LT(hits.size(), 1504u);
  EXPECT_EQ(hits[0], "D1:  CI/DIL14.cps");
  EXPECT_EQ(hits.size(), s.d().PathList.size());
  EXPECT_TRUE(s.d().BitBtnC1->isEnabled());
  EXPECT_FALSE(s.d().BitBtnC2->isEnabled());
  s.d().reject();
}

TEST(SearchWindow, ClosingOrDestroyingTheWindowDuringASearch) {
  for (bool destroy : {false, true}) {
    Search s(1500);
    s.d().DialogResult = 1;
    s.d().show();
    s.d().EditC->setText("dil");
    bool done = false;
    std::function<void()> closer = [&] {
      if (!s.search->Searching()) {
        QTimer::singleShot(0, closer);
        return;
      }
      done = true;
      if (destroy) s.search.reset();
      else s.Click(s.d().BitBtn5);
    };
    QTimer::singleShot(0, closer);
    s.search->BitBtnC1Click();
    EXPECT_TRUE(done);
    if (destroy) {
      EXPECT_EQ(s.search, nullptr);
      EXPECT_EQ(Dlg135, nullptr);
      continue;
    }
    EXPECT_FALSE(s.d().isVisible());
    EXPECT_EQ(s.d().DialogResult, 7);
    EXPECT_LT(s.Hits().size(), 1504u);  // the walk ended early
    EXPECT_TRUE(s.d().BitBtnC1->isEnabled());
  }
}

TEST(SearchWindow, ViewingANamedFootprint) {
  Search s;
  s.d().ViewMode = 1;
  s.d().ComponentName = "DIL8";
  AnswerModal<TDlg135>(
      [&](TDlg135& d) {
        EXPECT_EQ(d.PageCtl->currentWidget(), d.TabSheet2);
        EXPECT_EQ(FromQ(d.EditC->text()), "DIL8");
        EXPECT_EQ(s.Hits().size(), 2u);
        EXPECT_EQ(d.LBC->currentRow(), 1);  // the last line holding "DIL8.cps"
        EXPECT_TRUE(d.RB1->isChecked());
        EXPECT_EQ(d.LoadedPath, s.tree.root / "empreinte2/Boitiers/DIL8.cps");
        d.BitBtn5->click();
      },
      [](TDlg135& d) { return !d.Searching() && d.LBC->count() > 0; });
  s.d().ShowModal();
  EXPECT_EQ(s.d().DialogResult, 7);

  // A name no file holds: the hits stay cells, none selected.
  s.d().ComponentName = "DIL";
  AnswerModal<TDlg135>(
      [&](TDlg135& d) {
        EXPECT_EQ(d.LBC->currentRow(), -1);
        EXPECT_TRUE(d.RB2->isChecked());
        d.reject();  // the close box
      },
      [](TDlg135& d) { return !d.Searching() && d.LBC->count() == 4; });
  s.d().ShowModal();
  EXPECT_EQ(s.d().DialogResult, 0);  // reset at each showing
}

TEST(SearchWindow, ChoosingAFootprintForTheLine) {
  Search s;
  s.Click("Button14");
  s.Select(4);  // DIL14:...
  const std::string pack = s.tree.root / "3D/cd3d_packperso.dat";
  const std::string before = ReadFile(pack);
  EXPECT_TRUE(s.Find<QPushButton>("BtnV3")->isEnabled());
  EXPECT_TRUE(s.Find<QPushButton>("BtnV2")->isEnabled());
  AnswerModal<TDlg135>([&](TDlg135& d) {
    EXPECT_EQ(d.PageCtl->currentWidget(), d.TabSheet1);
    EXPECT_EQ(d.DialogResult, 0);
    s.OpenSubfolder("Discrets");
    s.ClickFile("TO92");
    EXPECT_TRUE(d.BtnOK->isEnabled());
    d.BtnOK->click();
  });
  s.Click("BtnV3");
  EXPECT_EQ(s.d().DialogResult, 1);
  EXPECT_EQ(s.d().ComponentName, "TO92");
  EXPECT_EQ(FromQ(s.w().CBBBoitier->currentText()), "TO92");
  std::string line = FromQ(s.w().Edit_pack->text());
  EXPECT_EQ(line.substr(0, 5), "TO92:");
  EXPECT_EQ(ReadFile(pack), before);  // nothing saved before "Modifier"
  s.Click("BtnL1");
  const std::string after = ReadFile(pack);
  EXPECT_EQ(ReadFile(s.tree.root / "3D/cd3d_packperso.bak"), after);
  EXPECT_EQ(s.w().Lines()->Line(4), line);

  // Shown again and closed without a choice: the earlier choice no longer counts.
  AnswerModal<TDlg135>([&](TDlg135& d) {
    EXPECT_EQ(d.DialogResult, 0);
    d.reject();
  });
  s.Click("BtnV3");
  EXPECT_EQ(s.d().DialogResult, 0);
  EXPECT_EQ(FromQ(s.w().Edit_pack->text()), line);
}

TEST(SearchWindow, OkWithoutAFootprintChoosesNothing) {
  Search s;
  s.d().show();
  s.Click(s.d().SB3);  // no subfolders: no file in view
  s.d().RB1->click();
  s.d().ComponentName = "avant";
  s.d().BtnOKClick();
  EXPECT_TRUE(s.d().isVisible());
  EXPECT_EQ(s.d().ComponentName, "avant");
  EXPECT_EQ(s.d().DialogResult, 0);
  s.d().reject();
}

TEST(SearchWindow, MirrorTwiceGivesTheFirstDrawingBack) {
  Search s;
  s.OpenSubfolder("CI");
  s.ClickFile("SOT23");
  const auto first = s.Paint();
  s.d().CBMirroir->click();
  EXPECT_TRUE(s.d().Lab_EM->isVisibleTo(&s.d()));
  const auto mirrored = s.Paint();
  EXPECT_NE(mirrored, first);
  s.d().CBMirroir->click();
  EXPECT_EQ(s.Paint(), first);
  // Clicking the same file again loads nothing.
  s.d().CBMirroir->click();
  const auto again = s.Paint();
  s.ClickFile("SOT23");
  EXPECT_EQ(s.Paint(), again);
}

TEST(SearchWindow, FootprintEditor) {
  Search s;
  testing_support::RecordingLauncher launcher;
  s.d().CurrentIndex = -1;
  s.d().SBEmpClick();
  ASSERT_EQ(s.messages.entries.size(), 1u);
  EXPECT_EQ(s.messages.entries[0].text, "Erreur interne 01\rL'action en cours est annulée.");
  EXPECT_EQ(s.messages.entries[0].kind, platform::MessageKind::Warning);

  s.OpenSubfolder("CI");
  s.ClickFile("DIL8");
  s.d().PaintPreview(*std::make_unique<TRecordingCanvas>(), 784, 400);
  ASSERT_EQ(s.d().CurrentIndex, 1);
  // No editor beside the program: the message names what is missing; nothing starts.
  s.messages.entries.clear();
  s.d().PathList = {s.tree.root / "empreinte/CI/DIL14.cps", s.tree.root / "empreinte/CI/DIL8.cps"};
  s.d().SBEmpClick();
  ASSERT_EQ(s.messages.entries.size(), 1u);
  EXPECT_NE(s.messages.entries[0].text.find(s.tree.root / "bin/padforge"), std::string::npos);
  EXPECT_TRUE(launcher.starts.empty());
  // An editor in any letter case: started on the file, the path an argument of its own.
  const std::string editor = s.tree.root / "bin/PadForge.EXE";
  platform::WriteTextLines(editor, {"#!/bin/sh"});
  fs::permissions(editor, fs::perms::owner_all);
  s.d().SBEmpClick();
  ASSERT_EQ(launcher.starts.size(), 1u);
  EXPECT_EQ(launcher.starts[0].program, editor);
  EXPECT_EQ(launcher.starts[0].arguments, (std::vector<std::string>{s.tree.root / "empreinte/CI/DIL8.cps"}));
}

TEST(SearchWindow, StateComesBackAtTheNextStart) {
  ProgramTree tree;
  const std::string dlgIni = SuiteIniName(4);
  {
    testing_support::RecordingMessages messages;
    TDlg135 d;
    EXPECT_FALSE(platform::FileExists(dlgIni));
    d.SN1->SetValeurI(7);
    d.CBNom->setChecked(true);
    d.RBG3->setChecked(true);
    d.CBC2->setChecked(false);
    d.move(21, 22);
    d.resize(760, 560);  // within the test screen (800 x 600): a placement is kept on the screen
  }
  ASSERT_TRUE(platform::FileExists(dlgIni));
  const platform::ProfileFile ini(dlgIni);
  EXPECT_EQ(ini.ReadString("Dlg135", "SN1", ""), "7");
  EXPECT_EQ(ini.ReadString("Dlg135", "CBNom", ""), "1");
  EXPECT_EQ(ini.ReadString("Dlg135", "width", ""), "760");
  TDlg135 d;
  EXPECT_EQ(d.SN1->ValeurI(), 7);
  EXPECT_TRUE(d.CBNom->isChecked());
  EXPECT_TRUE(d.RBG3->isChecked());
  EXPECT_FALSE(d.RBG2->isChecked());
  EXPECT_FALSE(d.CBC2->isChecked());
  EXPECT_EQ(d.pos(), QPoint(21, 22));
  EXPECT_EQ(d.size(), QSize(760, 560));
}

TEST(SearchWindow, AnUnreadableFootprint) {
  Search s;
  testing_support::WriteFile(s.tree.root / "empreinte/Divers/CASSE.cps", "\xA4#Autre\xA4\r\nabc\xB7" "def\xB7\r\n");
  const std::string before = ReadFile(s.tree.root / "empreinte/Divers/CASSE.cps");
  s.OpenSubfolder("Divers");
  ASSERT_EQ(s.d().FLB->count(), 3);
  // In a cell: a red cross and a note, and the other cells still drawn.
  const auto ops = s.Paint();
  EXPECT_EQ(CountWith(ops, "\"[ illisible ]\""), 1);
  EXPECT_EQ(CountWith(ops, "\"[ vide ]\""), 2);
  EXPECT_TRUE(s.messages.entries.empty());
  // Alone: the loader's message, once; the preview stays empty.
  s.ClickFile("CASSE");
  ASSERT_EQ(s.messages.entries.size(), 1u);
  EXPECT_NE(s.messages.entries[0].text.find("CASSE.cps"), std::string::npos);
  EXPECT_TRUE(s.d().Preview->IsEmpty());
  EXPECT_EQ(CountWith(s.Paint(), "\"[ Empreinte vide ]\""), 1);
  EXPECT_EQ(ReadFile(s.tree.root / "empreinte/Divers/CASSE.cps"), before);
}
