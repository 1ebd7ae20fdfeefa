// The help pages say what the program does: each claim checked through the real window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "app/line_editor.h"
#include "app/main_window.h"
#include "app_support.h"
#include "common/text_and_numbers.h"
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
