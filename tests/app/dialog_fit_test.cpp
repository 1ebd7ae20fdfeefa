// The line editor and the component search window fit a 1280x700 screen with every caption
// whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/line_editor.h"
#include "app/component_search_window.h"
#include "app_support.h"
#include "common/controls/number_entry.h"
#include "platform/paths.h"
#include "platform/qtext.h"

namespace {

void ExpectWhole(QWidget& form) {
  form.show();
  QTest::qWait(20);
  EXPECT_LE(form.width(), 1280);
  EXPECT_LE(form.height(), 700);
  EXPECT_GE(form.width(), form.minimumSizeHint().width());
  EXPECT_GE(form.height(), form.minimumSizeHint().height());
  for (QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(&form) || b->text().isEmpty() || qobject_cast<TSaisieNombre*>(b->parentWidget())) continue;
    EXPECT_GE(b->width(), b->sizeHint().width()) << platform::FromQ(b->text());
  }
  for (QLabel* l : form.findChildren<QLabel*>()) {
    if (!l->isVisibleTo(&form) || l->text().isEmpty() || l->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
      continue;
    EXPECT_GE(l->width(), l->minimumSizeHint().width()) << platform::FromQ(l->text());
  }
  form.hide();
}

}  // namespace

TEST(DialogFit, LineEditorAndSearchWindow) {
  RunningProgram s;
  TDlg101 editor;
  editor.Line = "DIL16;DIL-16:0:1:0:0:0:1:0:0:0:SOCKET_DIP16(:30:IC-Sockel 16Pin:0:0:0:0:0:0:0:1:0:0:0:0:0:0:0:0:0:0:"
                "IC_DIS_DIP16(:DIP16:";
  editor.Soft = 0;  // the longest captions, with their marks and note
  ExpectWhole(editor);
  ExpectWhole(*s.search);
}

// Both help buttons open the help file: without one, the message names the missing file.
TEST(DialogFit, HelpButtons) {
  RunningProgram s;
  platform::DeleteFileAt(s.tree.root / "Aide/Pakvue.chm");
  testing_support::RecordingLauncher launcher;
  TDlg101 editor;
  for (QAbstractButton* help : {static_cast<QAbstractButton*>(editor.BitBtn3),
                                static_cast<QAbstractButton*>(s.search->BitBtn2)}) {
    s.messages.entries.clear();
    EXPECT_TRUE(help->isEnabled());
    help->click();
    ASSERT_EQ(s.messages.entries.size(), 1u);
    EXPECT_NE(s.messages.entries[0].text.find("Pakvue.chm"), std::string::npos);
    EXPECT_TRUE(launcher.starts.empty());
  }
}
