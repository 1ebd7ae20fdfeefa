// The list of the pack file's lines shows each line whole, however long, with a horizontal
// scroll bar that reaches its end: after every load, reload, change and font size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "app_support.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

namespace {

// The width a line takes drawn in the list's font by a plain delegate, margins included.
int DrawnWidth(QListView* list, int row) {
  QStyleOptionViewItem option;
  option.initFrom(list);
  option.font = list->font();
  option.fontMetrics = QFontMetrics(option.font);
  return QStyledItemDelegate().sizeHint(option, list->model()->index(row, 0)).width();
}

// Every line of the list lies whole in its item, and the scroll bar reaches the widest.
void ExpectEveryLineWhole(RunningProgram& win, const std::string& step) {
  QApplication::processEvents();
  QListView* list = win.w().LB;
  ASSERT_GT(list->model()->rowCount(), 0) << step;
  int widest = 0;
  for (int row = 0; row < list->model()->rowCount(); ++row) {
    const int drawn = DrawnWidth(list, row);
    widest = std::max(widest, drawn);
    EXPECT_GE(list->visualRect(list->model()->index(row, 0)).width(), drawn) << step << ", line " << row;
  }
  ASSERT_GT(widest, list->viewport()->width()) << step << ": the test needs a line longer than the view";
  EXPECT_GE(list->horizontalScrollBar()->maximum(), widest - list->viewport()->width()) << step;
}

}  // namespace

TEST(LineList, LongLinesStayWholeWithAScrollBarAfterEveryLoad) {
  RunningProgram win;
  win.w().resize(900, 700);
  const std::string folder = win.tree.root / "3D/";
  const std::string longLine = "LONG:" + std::string(30, '0') + ":" + std::string(400, 'W') + ":end";
  // The long line anywhere but last (the last line is the one a list sizes its items by),
  // in a Windows-1252 file and in a UTF-8 one; tabs, laid out as tab stops, widen a line most.
  platform::WriteTextLines(folder + "first.dat", {"// first", longLine, "T:" + std::string(100, '\t') + "x", "R1:0"});
  platform::WriteTextLines(folder + "second.dat",
                           {longLine + "R\xC3\xA9sistance \xE2\x82\xAC", "C1:0", "// second, in UTF-8: \xC3\xA9"});
  struct Step {
    const char* what;
    const char* file;  // loaded; nullptr for a change of the list instead
  } steps[] = {{"first load", "first.dat"},     {"second file", "second.dat"},
               {"the same again", "second.dat"}, {"the first again", "first.dat"},
               {"a sample table", "cd3d_pack.dat"}, {"a line made longer", nullptr},
               {"a larger font", nullptr}};
  for (const Step& s : steps) {
    if (s.file) {
      win.w().OpenPackFile(folder + s.file);
      ASSERT_TRUE(win.w().ListHoldsFile()) << s.what;
      EXPECT_EQ(win.w().Lines()->Utf8(), std::string(s.file) == "second.dat") << s.what;
    } else if (std::string(s.what) == "a line made longer") {
      win.Select(win.w().Lines()->Count() - 2);
      win.w().Edit_pack->setText(platform::ToQ(longLine + longLine));
      win.Click("BtnL1");
      ASSERT_EQ(win.w().Lines()->Line(win.w().Lines()->Count() - 2), longLine + longLine);
    } else {
      for (int i = 0; i < 4; ++i) win.Click("Button18");
    }
    ExpectEveryLineWhole(win, s.what);
    // Selecting a line as wide as the widest keeps the lines' starts in view.
    win.Select(1);
    QApplication::processEvents();
    EXPECT_EQ(win.w().LB->horizontalScrollBar()->value(), 0) << s.what;
  }
}
