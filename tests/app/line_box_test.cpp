#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "app_support.h"
#include "platform/qtext.h"

namespace {

// The roads by which text enters the pack line box.
enum class Road { Typing, CtrlV, PasteButton, Drop };

void Enter(RunningProgram& win, Road road, const QString& text) {
  QLineEdit* box = win.w().Edit_pack;
  switch (road) {
    case Road::Typing:
      box->setFocus();
      box->end(false);
      for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
      }
      break;
    case Road::CtrlV:
      QApplication::clipboard()->setText(text);
      box->end(false);
      QTest::keySequence(box, QKeySequence::Paste);
      break;
    case Road::PasteButton:
      QApplication::clipboard()->setText(text);
      win.Click(win.w().Button11);
      break;
    case Road::Drop: {
      QMimeData data;
      data.setText(text);
      const QPoint end = box->rect().center() + QPoint(box->width() / 2 - 4, 0);
      QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(box, &enter);
      QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(box, &move);
      QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(box, &drop);
      break;
    }
  }
}

}  // namespace

// A whole line pasted from an editor loses its one final line break; a line break inside,
// a tab or any other control character never enters the box, whatever the road.
TEST(LineBox, RefusesControlCharactersFromEveryRoad) {
  RunningProgram win;
  struct Case { QString text; QString result; };
  const Case cases[] = {
      {QStringLiteral("PKG:0:1"), QStringLiteral("PKG:0:1")},
      {QStringLiteral("PKG:0:1\n"), QStringLiteral("PKG:0:1")},
      {QStringLiteral("PKG:0:1\r\n"), QStringLiteral("PKG:0:1")},
      {QStringLiteral("PKG\n#fopen F \"/tmp/x\" write"), QString()},
      {QStringLiteral("PKG:0:1\n\n"), QString()},
      {QStringLiteral("PKG\t:0"), QString()},
      {QStringLiteral("PKG:\x01:0"), QString()},
      {QString(QChar(0x2028)) + QStringLiteral("PKG"), QString()},
  };
  for (Road road : {Road::CtrlV, Road::PasteButton, Road::Drop}) {
    for (const auto& c : cases) {
      win.w().Edit_pack->clear();
      Enter(win, road, c.text);
      EXPECT_EQ(win.w().Edit_pack->text(), c.result)
          << static_cast<int>(road) << " " << platform::FromQ(c.text);
    }
  }
  // Typed: printable characters enter, control characters do not.
  win.w().Edit_pack->clear();
  Enter(win, Road::Typing, QStringLiteral("AB\tC\x01" "D"));
  EXPECT_EQ(win.w().Edit_pack->text(), QStringLiteral("ABCD"));
  // The paste button says why it refuses.
  QApplication::clipboard()->setText(QStringLiteral("a\nb"));
  win.Click(win.w().Button11);
  EXPECT_EQ(win.Status(), "Echec: Le texte contient un saut de ligne: refusé");
}

// A line read from a file that already holds a tab can still be edited, and the tab deleted.
TEST(LineBox, ALineHoldingATabStaysEditable) {
  RunningProgram win;
  win.w().Edit_pack->setText(QStringLiteral("A\tB"));
  win.w().Edit_pack->setFocus();
  win.w().Edit_pack->end(false);
  QTest::keyClicks(win.w().Edit_pack, QStringLiteral("C"));
  EXPECT_EQ(win.w().Edit_pack->text(), QStringLiteral("A\tBC"));
  win.w().Edit_pack->setCursorPosition(2);
  QTest::keyClick(win.w().Edit_pack, Qt::Key_Backspace);
  EXPECT_EQ(win.w().Edit_pack->text(), QStringLiteral("ABC"));
  QApplication::clipboard()->setText(QStringLiteral("\t"));
  QTest::keySequence(win.w().Edit_pack, QKeySequence::Paste);
  EXPECT_EQ(win.w().Edit_pack->text(), QStringLiteral("ABC"));
}
