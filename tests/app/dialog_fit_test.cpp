// The line editor and the component search window fit a 1280x700 screen with every caption
// whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/line_editor.h"
#include "app/component_search_window.h"
#include "app_support.h"
#include "common/controls/number_entry.h"
#include "engine/trilingual_messages.h"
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

// The red note that refuses a text shows whole beside the buttons, for every text field, in
// every language, with the Circadel mode's Eagle-only note beside it.
TEST(DialogFit, RefusalNotesShowWhole) {
  RunningProgram s;
  const int language = TriMessage.Langue;
  for (int lang = 1; lang <= 3; ++lang) {
    TriMessage.Langue = lang;
    TDlg101 editor;
    editor.Line = "DIL16:0:1:0:0:0:1:0:0:0:SOCKET_DIP16(:30:IC-Sockel 16Pin:0:0:0:0:0:0:0:1:0:0:0:0:0:0:0:0:0:0:"
                  "IC_DIS_DIP16(:DIP16:";
    editor.Soft = 0;
    editor.show();
    QTest::qWait(20);
    for (int n : {0, 10, 12, 31, 32, 33}) {
      EXPECT_FALSE(editor.SetFieldText(n, QStringLiteral("a\tb")));
      const QFontMetrics metrics(editor.LabInfo->font());
      EXPECT_LE(metrics.horizontalAdvance(editor.LabInfo->text()), editor.LabInfo->contentsRect().width())
          << "language " << lang << ", field " << n << ": " << platform::FromQ(editor.LabInfo->text());
    }
    editor.hide();
  }
  TriMessage.Langue = language;
}
