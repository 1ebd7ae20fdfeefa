// Names that come from a file or a dialog into a line field (a picture's name for the macro,
// a footprint's name, a package list) meet the check of typed text: a name the field cannot
// hold (":" or a control character) is refused in words, and the line stays as it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/component_search_window.h"
#include "app/line_editor.h"
#include "app/main_window.h"
#include "app/package_list_dialog.h"
#include "app/pack_lines_model.h"
#include "app_support.h"
#include "common/text_and_numbers.h"
#include "engine/pack_line_codec.h"
#include "modal_answer.h"
#include "platform/paths.h"
#include "platform/qtext.h"

using platform::FromQ;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

struct Language {
  const char* button;
  const char* failed;
  const char* words;
};

const Language kLanguages[] = {
    {"RB_FR", "Echec",
     "le texte ne peut contenir ni \":\" ni caractère de contrôle (saut de ligne, tabulation...)"},
    {"RB_ES", "Fallado", "el texto no puede contener \":\" ni carácter de control (salto de línea, tabulación...)"},
    {"RB_EN", "Failed", "the text may hold neither \":\" nor a control character (line break, tab...)"},
};

// The red status that refuses a name for field n, in the window's language.
std::string Refusal(const Language& l, int n) {
  std::string caption;
  FieldCaption(n, false, caption);
  return std::string(l.failed) + ": " + caption + ": " + l.words;
}

// What a refused name must leave as it was: the edit box, the list and the file.
struct Untouched {
  RunningProgram& win;
  QString line, macro, package;
  std::vector<std::string> lines;
  std::string file;
  explicit Untouched(RunningProgram& w)
      : win(w),
        line(w.w().Edit_pack->text()),
        macro(w.w().Edit_Image->text()),
        package(w.w().CBBBoitier->currentText()),
        lines(w.w().Lines()->Lines()),
        file(ReadFile(w.w().PackFileName)) {}
  void Check() const {
    EXPECT_EQ(FromQ(win.w().Edit_pack->text()), FromQ(line));
    EXPECT_EQ(FromQ(win.w().Edit_Image->text()), FromQ(macro));
    EXPECT_TRUE(win.w().Lines()->Lines() == lines) << "the list changed";
    EXPECT_TRUE(ReadFile(win.w().PackFileName) == file) << "the file changed";
  }
};

// A Circadel line of the sample file with its package and macro, selected.
void SelectSampleLine(RunningProgram& win) {
  win.Click("Button14");
  win.Select(3);
  ASSERT_EQ(FromQ(win.w().Edit_Image->text()), "CD3D_PERSO_CMS_2512(");
}

}  // namespace

// "Choisir..." of the macro: the picture's whole file name, "/" its only separator. A name
// holding ":" or a control character is refused in each language; a ":" in a folder's name is
// no part of the file's name.
TEST(ChosenNames, APictureNameTheMacroCannotHold) {
  RunningProgram win;
  SelectSampleLine(win);
  const std::string png = ReadFile(win.tree.root / "3D/CD3D_LED_5MM.png");
  const std::string folder = win.tree.root / "images/";
  platform::CreateFolders(folder + "dossier:deux");
  const char* const refused[] = {"X:Y.png", "A\tB.png", "A\nB.png", "C\x01" "D.png", ":.png"};
  for (const char* name : refused) WriteFile(folder + name, png);
  WriteFile(folder + "dossier:deux/CD3D_LED_5MM.png", png);
  for (const Language& l : kLanguages) {
    SCOPED_TRACE(l.button);
    win.Click(l.button);
    const Untouched before(win);
    for (const char* name : refused) {
      SCOPED_TRACE(VisibleControlChars(name));
      win.dialogs.answers = {folder + name};
      win.Click("Button25");
      EXPECT_TRUE(win.dialogs.answers.empty()) << "the picture dialog was not shown";
      EXPECT_EQ(win.Status(), Refusal(l, 31));
      before.Check();
    }
  }
  win.dialogs.answers = {folder + "dossier:deux/CD3D_LED_5MM.png"};
  win.Click("Button25");
  EXPECT_EQ(FromQ(win.w().Edit_Image->text()), "CD3D_LED_5MM(");
  std::string field;
  ASSERT_TRUE(GetLineField(FromQ(win.w().Edit_pack->text()), 31, field));
  EXPECT_EQ(field, "CD3D_LED_5MM(");
  EXPECT_EQ(win.Status().rfind("Success: ", 0), 0u) << win.Status();
}

// The line editor's "Choisir" of the macro refuses the same names in its note.
TEST(ChosenNames, TheLineEditorRefusesThemToo) {
  RunningProgram win;
  SelectSampleLine(win);
  const std::string picture = win.tree.root / "images/X:Y.png";
  platform::CreateFolders(win.tree.root / "images");
  WriteFile(picture, ReadFile(win.tree.root / "3D/CD3D_LED_5MM.png"));
  const Untouched before(win);
  bool shown = false;
  AnswerModal<TDlg101>([&](TDlg101& d) {
    shown = true;
    const QString macro = d.Edit31->text();
    win.dialogs.answers = {picture};
    d.B31_2->click();
    EXPECT_EQ(FromQ(d.Edit31->text()), FromQ(macro));
    EXPECT_NE(FromQ(d.LabInfo->text()).find("caractère de contrôle"), std::string::npos) << FromQ(d.LabInfo->text());
    EXPECT_NE(d.LabInfo->styleSheet().indexOf("#ff0000"), -1);
    d.BitBtnOKClick();
  });
  win.w().LBDblClick();
  EXPECT_TRUE(shown);
  before.Check();
}

// A footprint whose name holds ":", chosen in the search window from each of the main window's
// package buttons: "Voir..." and "Voir boîtier" as well as "Choisir..." say why the package box
// does not take it, and the line is left as it was.
TEST(ChosenNames, AFootprintNameFromTheSearchWindow) {
  RunningProgram win([](ProgramTree& t) {
    std::string bytes = ReadFile(t.root / "empreinte/CI/DIL8.cps");
    bytes.replace(bytes.find("DIL8.cps"), 8, "DI:L8.cps");
    platform::CreateFolders(t.root / "empreinte/Hostile");
    WriteFile(t.root / "empreinte/Hostile/COLON.cps", bytes);
  });
  SelectSampleLine(win);
  const Untouched before(win);
  for (const char* button : {"BtnV1", "BtnV2", "BtnV3"}) {
    SCOPED_TRACE(button);
    win.w().ClearStatus();
    bool chosen = false;
    AnswerModal<TDlg135>(
        [&](TDlg135& d) {
          const auto folder = d.LBDir->findItems("Hostile", Qt::MatchExactly);
          if (!folder.isEmpty()) d.LBDir->setCurrentItem(folder.front());
          const auto file = d.FLB->findItems("COLON", Qt::MatchExactly);
          if (folder.isEmpty() || file.isEmpty()) {
            ADD_FAILURE() << "no entry COLON in the folder Hostile";
            d.BitBtn5->click();
            return;
          }
          d.FLB->setCurrentItem(file.front());
          d.FLBClick();
          d.BtnOK->click();
          chosen = !d.isVisible();
          if (d.isVisible()) d.BitBtn5->click();
        },
        [](TDlg135& d) { return !d.Searching(); });
    win.Click(button);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(win.Status(), Refusal(kLanguages[0], 0));
    EXPECT_EQ(FromQ(win.w().CBBBoitier->currentText()), FromQ(before.package));
    before.Check();
  }
}

// Eagle mode's package list: a name holding ":" leaves the line as it was.
TEST(ChosenNames, APackageListNameTheFieldCannotHold) {
  RunningProgram win;
  win.Click("RBEA");
  win.Click("Button2");
  win.Select(3);
  ASSERT_FALSE(win.w().Edit_pack->text().isEmpty());
  const Untouched before(win);
  AnswerModal<TDlg102>([](TDlg102& d) {
    d.Memo->setPlainText(QStringLiteral("DIL14\nDIL:16"));
    d.BitBtn1->click();
  });
  win.Click("BtnV3");
  EXPECT_EQ(win.Status(), Refusal(kLanguages[0], 0));
  before.Check();
}
