// The line editor on real Eagle3D lines (the project's copy of the tables), on Circadel
// sample lines, and through a double click in the main window.
#include <gtest/gtest.h>

#include <tuple>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QListWidget>
#include <QTest>

#include "app/line_editor.h"
#include "app/component_search_window.h"
#include "app/main_window.h"
#include "app/main_window_line_box.h"
#include "app/pack_lines_model.h"
#include "app_support.h"
#include "common/controls/number_entry.h"
#include "common/text_and_numbers.h"
#include "engine/pack_line_codec.h"
#include "engine/trilingual_messages.h"
#include "modal_answer.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

using platform::FromQ;
using platform::ToQ;
using testing_support::ReadFile;

namespace {

std::vector<std::string> EagleTable(const char* name) {
  platform::Lines lines;
  EXPECT_TRUE(platform::ReadTextLines(testing_support::SourcePath(std::string("tests/data/eagle3d/") + name), lines));
  return lines;
}

std::string Encoded(const std::string& line) {
  TLAssign a;
  if (!DecodePackLine(line, 0, a)) return {};
  std::string out;
  EXPECT_TRUE(EncodePackLine(a, out));
  return out;
}

std::string Field(const std::string& line, int n) {
  std::string f;
  GetLineField(line, n, f);
  return f;
}

// A Circadel line of the sample kind with one field replaced.
std::string SampleLine(int n = -1, const std::string& value = {}) {
  std::string line = "DIL14:0:1:0:0:0:0:0:1:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:IC_DIL14(:DIL:Boîtier DIL";
  if (n >= 0) ReplaceLineField(line, n, value, line);
  return line;
}

struct Editor {
  TDlg101 d;
  explicit Editor(const std::string& line, uint8_t soft = 1) {
    d.Line = line;
    d.Soft = soft;
    d.FormShow();
  }
  std::string Ok() {
    d.BitBtnOKClick();
    EXPECT_EQ(d.result(), 1);
    return d.Line;
  }
  std::string After() const { return FromQ(d.Lab_Apres->text()); }
  std::vector<int> ChangedPanels() const {
    std::vector<int> changed;
    for (int n = 0; n < kPackFieldCount; ++n)
      if (d.P[n]->Changed()) changed.push_back(n);
    return changed;
  }
};

}  // namespace

TEST(LineEditor, OkWithoutChangesWritesTheDecodedRecordOfEveryRealLine) {
  TDlg101 d;
  d.Soft = 1;
  int checked = 0;
  for (const char* table : {"3dpack.dat", "3dusrpac.dat"}) {
    for (const std::string& line : EagleTable(table)) {
      d.Line = line;
      d.FormShow();
      const std::string expected = Encoded(line);
      if (expected.empty()) {
        EXPECT_FALSE(d.Decoded()) << line;
        continue;
      }
      d.ControlsToRecord();
      std::string out;
      ASSERT_TRUE(EncodePackLine(d.Rec, out));
      ASSERT_EQ(out, expected) << line;
      ASSERT_EQ(FromQ(d.Lab_Apres->text()), expected);  // what OK gives, before any change
      ASSERT_EQ(FromQ(d.Lab_Avant->text()), line);
      ++checked;
    }
  }
  EXPECT_GT(checked, 2300);
}

TEST(LineEditor, RealEagleLines) {
  const std::vector<std::string> table = EagleTable("3dpack.dat");
  auto find = [&](const std::string& start) {
    for (const auto& l : table)
      if (l.rfind(start, 0) == 0) return l;
    ADD_FAILURE() << start;
    return std::string();
  };
  {
    const std::string line = find("DIL14:");
    Editor e(line);
    EXPECT_EQ(FromQ(e.d.LabInfo->text()), "[ OK ]");
    EXPECT_EQ(FromQ(e.d.Lab_Avant->text()), line);
    EXPECT_EQ(FromQ(e.d.Edit00->text()), "DIL14");
    EXPECT_TRUE(e.d.RB_O[2]->isChecked());
    EXPECT_TRUE(e.d.RB_O[6]->isChecked());
    EXPECT_TRUE(e.d.RB_N[5]->isChecked());
    EXPECT_EQ(e.d.SN11->Text(), "30");
    EXPECT_EQ(FromQ(e.d.Edit31->text()), "IC_DIS_DIP14(");
    EXPECT_TRUE(e.d.LabelInfo->isHidden());  // Eagle mode: no Eagle-only marks
    EXPECT_FALSE(FromQ(e.d.P[13]->Caption->text()).ends_with("*"));
    EXPECT_EQ(e.Ok(), Encoded(line));
  }
  {
    // 33 fields: the German comment is read, the last field added.
    const std::string line = find("ASE:");
    ASSERT_EQ(CountChar(':', line), 32);
    Editor e(line);
    EXPECT_EQ(FromQ(e.d.Edit32->text()), "ASE series 3.2 x 2.5 mm SMD Crystal Oscillator (crystal)");
    const std::string out = e.Ok();
    EXPECT_EQ(CountChar(':', out), 33);
    EXPECT_EQ(out, Encoded(line));
  }
  {
    // A flag of 2 (an empty logo string) keeps its digit until that field is changed.
    const std::string line = find("SOT23-5:");
    ASSERT_EQ(Field(line, 20), "2");
    Editor e(line);
    EXPECT_TRUE(e.d.RB_O[20]->isChecked());
    EXPECT_EQ(Field(e.Ok(), 20), Field(Encoded(line), 20));
    EXPECT_EQ(e.d.Rec.ChooseLogo, 2);
    Editor changed(line);
    changed.d.RB_N[20]->click();
    changed.d.RB_O[20]->click();
    EXPECT_EQ(Field(changed.Ok(), 20), "1");
    EXPECT_EQ(changed.d.Rec.ChooseLogo, 1);
  }
  {
    // Offsets with more decimals than the entries show stay until they are changed.
    const std::string line = find("SO20L:");
    Editor e(line);
    EXPECT_EQ(e.d.SN17->Text(), "-0.32");
    std::string out = e.Ok();
    EXPECT_EQ(Field(out, 15), "0.635");
    EXPECT_EQ(Field(out, 17), "-0.3175");
    Editor changed(line);
    changed.d.SN17->SetText("-0.5");
    out = changed.Ok();
    EXPECT_EQ(Field(out, 17), "-0.5");
    EXPECT_EQ(Field(out, 15), "0.635");
    EXPECT_EQ(changed.ChangedPanels(), std::vector<int>{17});
  }
}

TEST(LineEditor, WholeNumberAnglesAndInvalidNumbers) {
  Editor e(SampleLine(13, "12.6"), 0);
  EXPECT_EQ(e.d.SN13->Text(), "13");
  EXPECT_EQ(Field(e.Ok(), 13), "13");
  // A numeric field left invalid by the user writes its minimum.
  Editor f(SampleLine(), 0);
  f.d.SN15->SetText("");
  EXPECT_EQ(Field(f.Ok(), 15), "-200");
}

TEST(LineEditor, CircadelModeMarksTheEagleOnlyFields) {
  Editor e(SampleLine(), 0);
  for (int n : {13, 24, 25, 26, 27, 28}) {
    EXPECT_TRUE(FromQ(e.d.P[n]->Caption->text()).ends_with("*")) << n;
    EXPECT_NE(e.d.P[n]->Caption->styleSheet().indexOf("#ff0000"), -1) << n;
  }
  for (int n : {12, 14, 23, 29}) EXPECT_FALSE(FromQ(e.d.P[n]->Caption->text()).ends_with("*")) << n;
  EXPECT_EQ(FromQ(e.d.P[14]->Caption->text()), " [14] Angle de correction (axe Y)");
  EXPECT_FALSE(e.d.LabelInfo->isHidden());
  EXPECT_EQ(FromQ(e.d.LabelInfo->text()), "* Eagle seulement, ignoré par Circadel");
  e.d.FormShow();  // a second filling marks nothing twice
  EXPECT_TRUE(FromQ(e.d.P[13]->Caption->text()).ends_with(")*"));
}

TEST(LineEditor, ChangesPaintTheirOwnPanelAndShowTheNewLine) {
  Editor e(SampleLine(), 0);
  EXPECT_TRUE(e.ChangedPanels().empty());  // filling marks nothing
  QTest::keyClicks(e.d.Edit33, " 14 broches");
  EXPECT_EQ(e.ChangedPanels(), std::vector<int>{33});
  EXPECT_EQ(e.d.P[33]->palette().color(QPalette::Window), QColor(192, 220, 192));
  EXPECT_NE(e.d.P[32]->palette().color(QPalette::Window), QColor(192, 220, 192));
  EXPECT_EQ(Field(e.After(), 33), "Boîtier DIL 14 broches");
  e.d.RB_O[5]->click();
  EXPECT_EQ(e.ChangedPanels(), (std::vector<int>{5, 33}));
  EXPECT_EQ(Field(e.After(), 5), "1");
  e.d.P0MouseMove(14);
  std::string caption;
  FieldCaption(14, false, caption);
  EXPECT_EQ(FromQ(e.d.LabInfo->text()), caption);
  EXPECT_EQ(e.Ok(), e.After());
}

TEST(LineEditor, TextsThatWouldShiftOrSplitTheLineAreRefused) {
  Editor e(SampleLine(), 0);
  QTest::keyClicks(e.d.Edit10, "a:b");
  EXPECT_EQ(FromQ(e.d.Edit10->text()), "0ab");
  EXPECT_NE(FromQ(e.d.LabInfo->text()).find("[10]"), std::string::npos);
  QTest::keyClicks(e.d.Edit00, ":");
  EXPECT_EQ(FromQ(e.d.Edit00->text()), "DIL14");
  QTest::keyClicks(e.d.Edit33, ": ok");  // the last field may hold ":"
  EXPECT_EQ(FromQ(e.d.Edit33->text()), "Boîtier DIL: ok");
  for (QLineEdit* edit : {e.d.Edit33, e.d.Edit31, e.d.Edit32}) {
    QApplication::clipboard()->setText(edit == e.d.Edit32 ? "une\ttabulation" : "deux\nlignes");
    const QString before = edit->text();
    edit->end(false);
    edit->paste();
    EXPECT_EQ(edit->text(), before) << FromQ(edit->objectName());
  }
  const std::string out = e.Ok();
  EXPECT_EQ(CountChar(':', out), 34);
  EXPECT_EQ(Field(out, 10), "0ab");
  EXPECT_EQ(Field(out, 33), "Boîtier DIL: ok");
}

TEST(LineEditor, ALineThatDoesNotDecode) {
  Editor e("pas une ligne:1:2", 0);
  EXPECT_FALSE(e.d.Decoded());
  EXPECT_EQ(FromQ(e.d.LabInfo->text()), "Ligne d'association incorrecte");
  EXPECT_NE(e.d.LabInfo->styleSheet().indexOf("#ff0000"), -1);
  EXPECT_TRUE(e.d.LabInfo->font().bold());
  EXPECT_EQ(FromQ(e.d.Edit00->text()), "");
  EXPECT_TRUE(e.d.RB_N[1]->isChecked());
  EXPECT_EQ(FromQ(e.d.Lab_Avant->text()), "pas une ligne:1:2");
  EXPECT_EQ(e.After(), "pas une ligne:1:2");  // what OK without a change gives back
  QTest::keyClicks(e.d.Edit00, "SO8");
  EXPECT_EQ(CountChar(':', e.After()), 33);  // a change builds the line from the empty record
  const std::string out = e.Ok();
  EXPECT_EQ(out, e.After());
  TLAssign a;
  ASSERT_TRUE(DecodePackLine(out, 0, a)) << out;
  EXPECT_EQ(CountChar(':', out), 33);
  EXPECT_EQ(a.PackageName, "SO8");
}

TEST(LineEditor, PictureChosenForTheMacro) {
  ScriptedDialogs dialogs;
  dialogs.answers = {"/some/dir/LED_5MM.png", ""};
  const std::string saved = dir_vignette;
  dir_vignette = "/vignettes/";
  Editor e(SampleLine(), 0);
  e.d.B31_2->click();
  EXPECT_EQ(dialogs.initials.back(), "/vignettes/IC_DIL14.png");
  EXPECT_EQ(FromQ(e.d.Edit31->text()), "LED_5MM(");
  EXPECT_EQ(e.ChangedPanels(), std::vector<int>{31});
  EXPECT_EQ(Field(e.After(), 31), "LED_5MM(");
  e.d.B31_2->click();  // cancelled: nothing changes
  EXPECT_EQ(FromQ(e.d.Edit31->text()), "LED_5MM(");
  EXPECT_EQ(Field(e.Ok(), 31), "LED_5MM(");
  dir_vignette = saved;
}

TEST(LineEditor, DoubleClickInTheMainWindow) {
  RunningProgram s;
  s.Click("Button14");
  const std::string pack = s.tree.root / "3D/cd3d_packperso.dat";
  const std::string bak = s.tree.root / "3D/cd3d_packperso.bak";
  const std::string before = ReadFile(pack);
  int index = -1;
  for (int i = 0; i < s.w().Lines()->Count(); ++i)
    if (s.w().Lines()->Line(i).rfind("DIL14:", 0) == 0) index = i;
  ASSERT_GE(index, 0);
  s.Select(index);
  // Where the line is now: the list keeps the selected line in view as its view settles.
  auto row = [&] { return s.w().LB->visualRect(s.w().Lines()->index(index)).center(); };

  // Cancel changes nothing on disk.
  AnswerModal<TDlg101>([&](TDlg101& d) {
    EXPECT_TRUE(s.w().DialogOpen);
    QTest::keyClicks(d.Edit33, " X");
    d.BitBtn2->click();
  });
  QTest::mouseDClick(s.w().LB->viewport(), Qt::LeftButton, {}, row());
  EXPECT_FALSE(s.w().DialogOpen);
  EXPECT_EQ(ReadFile(pack), before);
  EXPECT_FALSE(platform::FileExists(bak));

  // A field changed and OK: the line is stored and saved behind the ".bak" copy. (The next
  // press must not count as the third click of the last double click.)
  QTest::qWait(QApplication::doubleClickInterval() + 20);
  std::string edited;
  AnswerModal<TDlg101>([&](TDlg101& d) {
    EXPECT_EQ(d.Line, s.w().Lines()->Line(index));
    EXPECT_EQ(d.Soft, 0);
    EXPECT_TRUE(d.FootprintOK);
    EXPECT_EQ(d.FolderLabel, FromQ(s.w().Label5->text()));
    QTest::keyClicks(d.Edit32, " neu");
    d.BitBtnOK->click();
    edited = d.Line;
  });
  QTest::mouseDClick(s.w().LB->viewport(), Qt::LeftButton, {}, row());
  ASSERT_FALSE(edited.empty());
  EXPECT_EQ(s.w().Lines()->Line(index), edited);
  EXPECT_EQ(FromQ(s.w().Edit_pack->text()), edited);
  const std::string after = ReadFile(pack);
  EXPECT_EQ(ReadFile(bak), after);
  platform::Lines was, now;
  platform::SplitTextLines(before, was);
  platform::SplitTextLines(after, now);
  ASSERT_EQ(was.size(), now.size());
  for (size_t i = 0; i < was.size(); ++i)
    if (static_cast<int>(i) != index) { EXPECT_EQ(now[i], was[i]) << i; }
  EXPECT_EQ(Field(now[static_cast<size_t>(index)], 32), Field(was[static_cast<size_t>(index)], 32) + " neu");
}

TEST(LineEditor, FootprintChosenInTheSearchWindow) {
  RunningProgram s;
  TDlg101 d(s.child.get());
  d.Line = SampleLine();
  d.FootprintOK = true;
  d.FormShow();
  EXPECT_TRUE(d.B00_2->isEnabled());
  AnswerModal<TDlg135>([&](TDlg135& w) {
    EXPECT_EQ(w.ViewMode, 0);
    w.LBDir->setCurrentItem(w.LBDir->findItems("Quartz", Qt::MatchExactly).front());
    w.FLB->setCurrentRow(0);
    w.FLBClick();
    w.BtnOK->click();
  });
  d.B00_2->click();
  EXPECT_EQ(FromQ(d.Edit00->text()), "HC49");
  EXPECT_EQ(FromQ(s.w().CBBBoitier->currentText()), "HC49");  // the main window's box too
  EXPECT_TRUE(d.P[0]->Changed());
  EXPECT_EQ(Field(FromQ(d.Lab_Apres->text()), 0), "HC49");
  // Closed without a choice: the field stays.
  AnswerModal<TDlg135>([](TDlg135& w) { w.BitBtn5->click(); });
  d.B00_2->click();
  EXPECT_EQ(FromQ(d.Edit00->text()), "HC49");
  // Without a pack file or footprint folder the buttons are off.
  d.FootprintOK = false;
  d.FormShow();
  EXPECT_FALSE(d.B00_1->isEnabled());
  EXPECT_FALSE(d.B00_2->isEnabled());
}

TEST(LineEditor, AUtf8TableStaysUtf8) {
  const std::string original = ReadFile(testing_support::SourcePath("tests/data/eagle3d/3dpack.dat"));
  RunningProgram s([&](ProgramTree& t) { testing_support::WriteFile(t.root / "3D/3dpack.dat", original); });
  s.Click(s.w().RBEA);
  s.Click(s.w().Button2);
  platform::Lines lines;
  platform::SplitTextLines(original, lines);
  ASSERT_EQ(s.w().Lines()->Count(), static_cast<int>(lines.size()));
  const int index = 204;  // "... TO220 heatsink 6.2°C/W:" in UTF-8
  ASSERT_NE(lines[index].find("\xC2\xB0"), std::string::npos);
  s.Select(index);
  AnswerModal<TDlg101>([&](TDlg101& d) {
    EXPECT_TRUE(d.Utf8);
    EXPECT_EQ(d.Edit32->text(), QStringLiteral(u"TO220 heatsink 6.2\u00b0C/W"));
    d.Edit32->end(false);
    d.Edit32->insert(QStringLiteral(u" \u00e9t\u00e9"));  // as typed (keyClicks knows ASCII only)
    d.BitBtnOK->click();
  });
  s.w().LBDblClick();
  platform::Lines saved;
  platform::SplitTextLines(ReadFile(s.tree.root / "3D/3dpack.dat"), saved);
  ASSERT_EQ(saved.size(), lines.size());
  EXPECT_EQ(Field(saved[index], 32), QStringLiteral(u"TO220 heatsink 6.2\u00b0C/W \u00e9t\u00e9").toUtf8().toStdString());
  for (size_t i = 0; i < lines.size(); ++i)
    if (static_cast<int>(i) != index) { ASSERT_EQ(saved[i], lines[i]) << i; }
}

TEST(LineEditor, ViewingTheFirstPackageOfAnEagleList) {
  RunningProgram s;
  TDlg101 d(s.child.get());
  d.Line = "DIL8;DIP08:0:1:0:0:0:1:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:IC_DIP8(:DIP8:";
  d.Soft = 1;
  d.FootprintOK = true;
  d.FormShow();
  std::string viewed;
  AnswerModal<TDlg135>(
      [&](TDlg135& w) {
        viewed = w.ComponentName;
        EXPECT_EQ(w.ViewMode, 1);
        EXPECT_EQ(w.LoadedPath, s.tree.root / "empreinte/CI/DIL8.cps");
        w.BitBtn5->click();
      },
      [](TDlg135& w) { return !w.Searching() && w.LBC->count() > 0; });
  d.B00_1->click();
  EXPECT_EQ(viewed, "DIL8");
  EXPECT_EQ(FromQ(d.Edit00->text()), "DIL8;DIP08");  // viewing changes nothing
}

namespace {

// How much of `edit`'s text shows: the caret's travel from the first character to the end,
// as the edit paints it. Less than the text's width when the edit had to scroll.
int ShownTextWidth(QLineEdit* edit) {
  edit->home(false);
  edit->grab();
  const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  edit->end(false);
  edit->grab();
  return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() - start;
}

}  // namespace

// Every numeric box shows its value whole, sign and every digit, within the bounds and
// beyond them (a value read from a file).
TEST(LineEditor, NumbersShowTheirSignAndEveryDigit) {
  const struct {
    int field;
    const char* value;
  } cases[] = {
      {15, "-199.99"}, {16, "-200"}, {17, "199.99"}, {11, "999.99"}, {13, "-359"}, {14, "-360"},
      {21, "-123"},    {29, "-199.99"}, {30, "-188.88"}, {15, "-12345.67"}, {11, "-1000.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " = " + c.value);
    TDlg101 d;
    d.Line = SampleLine(c.field, c.value);
    d.Soft = 1;
    d.show();  // FormShow, as the dialog opens
    TSaisieNombre* box = d.findChild<TSaisieNombre*>(QString::fromStdString("SN" + std::to_string(c.field)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), c.value);
    QLineEdit* edit = box->Edit();
    EXPECT_EQ(ShownTextWidth(edit), edit->fontMetrics().horizontalAdvance(edit->text()));
    d.hide();
  }
  // A value of hundreds of digits keeps the dialog within the screen; its edit scrolls.
  TDlg101 d;
  d.Line = SampleLine(16, "-1" + std::string(300, '0'));
  d.Soft = 1;
  d.show();
  EXPECT_GT(d.SN16->Text().size(), 300u);
  EXPECT_LT(d.SN16->Edit()->width(), 200);
  EXPECT_LE(d.width(), 1280);
}

// Reals written with blanks around them (" 2 ", "90 ") decode as the local conversion reads
// them: the boxes show the numbers, and OK writes them back as numbers.
TEST(LineEditor, RealsWrittenWithBlanksDecodeAndComeBackAsNumbers) {
  std::string line = SampleLine(15, " 2 "), expected = SampleLine(15, "2");
  for (const auto& [field, written, number] : {std::tuple{14, "90 ", "90"}, {11, " 1,5", "1.5"}, {30, "  -3  ", "-3"}}) {
    ASSERT_TRUE(ReplaceLineField(line, field, written, line));
    ASSERT_TRUE(ReplaceLineField(expected, field, number, expected));
  }
  Editor e(line);
  EXPECT_EQ(e.d.SN15->Text(), "2");
  EXPECT_EQ(e.d.SN14->Text(), "90");
  EXPECT_EQ(e.d.SN11->Text(), "1.5");
  EXPECT_EQ(e.d.SN30->Text(), "-3");
  EXPECT_EQ(e.After(), expected);
  EXPECT_TRUE(e.ChangedPanels().empty());
  EXPECT_EQ(e.Ok(), expected);
}

namespace {

// The real lines of Eagle3D's table that have a field missing (numbered from 1).
const int kUndecodedLines[] = {1194, 2200, 2201, 2202, 2210, 2221};

}  // namespace

// OK on a real line that does not decode, without a change, gives the line back as it was;
// a change builds a new line from the empty record.
TEST(LineEditor, RealLinesThatDoNotDecodeAreGivenBackUntouched) {
  const std::vector<std::string> table = EagleTable("3dpack.dat");
  std::vector<int> numbers = {1194};
  for (int number = 2200; number <= 2221; ++number) numbers.push_back(number);
  for (int number : numbers) {
    SCOPED_TRACE(number);
    const std::string line = table[static_cast<size_t>(number - 1)];
    EXPECT_LT(CountChar(':', line), 33);  // a field missing
    Editor e(line);
    EXPECT_FALSE(e.d.Decoded());
    EXPECT_EQ(e.After(), line);
    EXPECT_EQ(e.Ok(), line);
    Editor changed(line);
    changed.d.RB_O[3]->click();
    const std::string out = changed.Ok();
    EXPECT_EQ(out, changed.After());
    EXPECT_NE(out, line);
    EXPECT_EQ(Field(out, 3), "1");
  }
}

// Through the main window: OK without a change leaves the file and writes no ".bak"; an
// edited empty record replaces the line, the list before (old line included) is kept in a
// copy of its own that the next changes leave as it is, and the status says where.
TEST(LineEditor, RealLinesThatDoNotDecodeInTheMainWindow) {
  const std::string original = ReadFile(testing_support::SourcePath("tests/data/eagle3d/3dpack.dat"));
  RunningProgram s([&](ProgramTree& t) { testing_support::WriteFile(t.root / "3D/3dpack.dat", original); });
  const std::string pack = s.tree.root / "3D/3dpack.dat";
  const std::string bak = s.tree.root / "3D/3dpack.bak";
  auto copy = [&](int n) { return s.tree.root / ("3D/3dpack-copie-" + std::to_string(n) + ".dat"); };
  s.Click(s.w().RBEA);
  s.Click(s.w().Button2);
  platform::Lines lines;
  platform::SplitTextLines(original, lines);
  for (int number : kUndecodedLines) {
    SCOPED_TRACE(number);
    s.Select(number - 1);
    AnswerModal<TDlg101>([&](TDlg101& d) {
      EXPECT_FALSE(d.Decoded());
      d.BitBtnOK->click();
    });
    s.w().LBDblClick();
    EXPECT_EQ(ReadFile(pack), original);
    EXPECT_FALSE(platform::FileExists(bak));
    EXPECT_FALSE(platform::PathExists(copy(1)));
    EXPECT_EQ(s.w().Lines()->Line(number - 1), lines[static_cast<size_t>(number - 1)]);
    EXPECT_EQ(s.Status(), "Ligne non modifiée");
  }
  // In each language the status names the copy that keeps the list before; each
  // replacement keeps its own, and the ".bak" holds the new content.
  const struct {
    const char* radio;
    int number;
    std::string status;
  } replaced[] = {
      {"RB_FR", 2210,
       "Succès: Ecriture: " + pack + " - ligne 2210 remplacée, la liste d'avant (ancienne ligne comprise) est gardée dans " +
           copy(1)},
      {"RB_ES", 2200,
       "Satisfactoriamente: Escritura: " + pack +
           " - línea 2200 reemplazada, la lista anterior (línea anterior incluida) queda en " + copy(2)},
      {"RB_EN", 2221,
       "Success: Writing: " + pack + " - line 2221 replaced, the list before (old line included) is kept in " + copy(3)},
  };
  std::vector<std::string> befores;
  for (const auto& r : replaced) {
    SCOPED_TRACE(r.radio);
    s.Click(r.radio);
    befores.push_back(ReadFile(pack));
    s.Select(r.number - 1);
    std::string edited;
    AnswerModal<TDlg101>([&](TDlg101& d) {
      QTest::keyClicks(d.Edit00, "215877-1");
      d.BitBtnOK->click();
      edited = d.Line;
    });
    s.w().LBDblClick();
    ASSERT_EQ(Field(edited, 0), "215877-1");
    lines[static_cast<size_t>(r.number - 1)] = edited;
    platform::Lines saved;
    platform::SplitTextLines(ReadFile(pack), saved);
    EXPECT_EQ(saved, lines);
    EXPECT_EQ(ReadFile(bak), ReadFile(pack));
    EXPECT_EQ(s.Status(), r.status);
  }
  // Every old version is still there after the changes that followed.
  for (size_t i = 0; i < befores.size(); ++i) EXPECT_EQ(ReadFile(copy(static_cast<int>(i) + 1)), befores[i]) << i;
  EXPECT_FALSE(platform::PathExists(copy(4)));
}

// A name chosen elsewhere goes through the field check typed text goes through.
TEST(LineEditor, ChosenNamesPassTheFieldCheck) {
  RunningProgram s;
  TDlg101 d(s.child.get());
  d.Line = SampleLine();
  d.Soft = 0;
  d.FormShow();
  const struct {
    const char* name;
    std::string text;
    bool taken;
  } cases[] = {
      {"plain", "HC49", true},
      {"NUL", std::string("HC\0" "49", 5), false},
      {"TAB", "HC\t49", false},
      {"line break", "HC\n49", false},
      {"colon", "HC:49", false},
      {"accented", "Boîtier", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString before = d.Edit00->text();
    const QString boxBefore = s.w().CBBBoitier->currentText();
    EXPECT_EQ(d.SetFieldText(0, ToQ(c.text)), c.taken);
    s.w().SetPackageText(c.text);
    if (c.taken) {
      EXPECT_EQ(FromQ(d.Edit00->text()), c.text);
      EXPECT_EQ(FromQ(s.w().CBBBoitier->currentText()), c.text);
    } else {
      EXPECT_EQ(d.Edit00->text(), before);
      EXPECT_EQ(s.w().CBBBoitier->currentText(), boxBefore);
      EXPECT_NE(FromQ(d.LabInfo->text()).find("caractère de contrôle"), std::string::npos);
      EXPECT_NE(d.LabInfo->styleSheet().indexOf("#ff0000"), -1);
      EXPECT_EQ(s.Status().rfind("Echec: ", 0), 0u) << s.Status();
    }
    EXPECT_EQ(ControlCharCount(d.Lab_Apres->text()), 0);
  }
}

// The road from the search window: a footprint whose name holds a control character or
// ":" never reaches the line editor's field or the main window's box.
TEST(LineEditor, HostileFootprintNamesFromTheSearchWindow) {
  const std::string dil8 = ReadFile(testing_support::SourcePath("data/empreinte/CI/DIL8.cps"));
  const std::vector<std::pair<const char*, std::string>> names = {
      {"NUL.cps", std::string("DI\0L8.cps", 9)}, {"TAB.cps", "DI\tL8.cps"}, {"COLON.cps", "DI:L8.cps"}};
  RunningProgram s([&](ProgramTree& t) {
    platform::CreateFolders(t.root / "empreinte/Hostile");
    for (const auto& [file, name] : names) {
      std::string bytes = dil8;
      const size_t at = bytes.find("DIL8.cps");
      ASSERT_NE(at, std::string::npos);
      bytes.replace(at, 8, name);
      testing_support::WriteFile(t.root / ("empreinte/Hostile/" + std::string(file)), bytes);
    }
  });
  TDlg101 d(s.child.get());
  d.Line = SampleLine();
  d.FootprintOK = true;
  d.FormShow();
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i].first);
    AnswerModal<TDlg135>([&](TDlg135& w) {
      const QList<QListWidgetItem*> folder = w.LBDir->findItems("Hostile", Qt::MatchExactly);
      if (folder.isEmpty()) {
        ADD_FAILURE() << "no folder Hostile";
        w.BitBtn5->click();
        return;
      }
      w.LBDir->setCurrentItem(folder.front());
      const QString entry = QString::fromLatin1(names[i].first).chopped(4);  // listed without ".cps"
      const QList<QListWidgetItem*> found = w.FLB->findItems(entry, Qt::MatchExactly);
      if (found.isEmpty()) {
        for (int r = 0; r < w.FLB->count(); ++r) ADD_FAILURE() << FromQ(w.FLB->item(r)->text());
        w.BitBtn5->click();
        return;
      }
      w.FLB->setCurrentItem(found.front());
      w.FLBClick();
      w.BtnOK->click();
      if (w.isVisible()) w.BitBtn5->click();  // nothing to choose: closed without a choice
    });
    d.B00_2->click();
    EXPECT_EQ(FromQ(d.Edit00->text()), "DIL14");
    EXPECT_EQ(ControlCharCount(s.w().CBBBoitier->currentText()), 0);
    EXPECT_FALSE(s.w().CBBBoitier->currentText().contains(u':'));
    EXPECT_EQ(ControlCharCount(d.Lab_Apres->text()), 0);
  }
  const std::string out = [&] {
    d.BitBtnOKClick();
    return d.Line;
  }();
  EXPECT_EQ(Field(out, 0), "DIL14");
}

// A refused choice from the search window says why in red, and the note stays when the
// pointer, unmoved, finds itself over a field as the search window closes; it gives way to the
// field's caption once the pointer moves.
TEST(LineEditor, ARefusedChoiceKeepsItsNoteUntilThePointerMoves) {
  const std::string dil8 = ReadFile(testing_support::SourcePath("data/empreinte/CI/DIL8.cps"));
  RunningProgram s([&](ProgramTree& t) {
    platform::CreateFolders(t.root / "empreinte/Hostile");
    std::string bytes = dil8;
    const size_t at = bytes.find("DIL8.cps");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 8, "DI\tL8.cps");
    testing_support::WriteFile(t.root / "empreinte/Hostile/TAB.cps", bytes);
  });
  TDlg101 d(s.child.get());
  d.Line = SampleLine();
  d.FootprintOK = true;
  d.FormShow();
  QCursor::setPos(QPoint(40, 40));
  AnswerModal<TDlg135>([&](TDlg135& w) {
    const QList<QListWidgetItem*> folder = w.LBDir->findItems("Hostile", Qt::MatchExactly);
    if (!folder.isEmpty()) w.LBDir->setCurrentItem(folder.front());
    const QList<QListWidgetItem*> found = w.FLB->findItems("TAB", Qt::MatchExactly);
    if (folder.isEmpty() || found.isEmpty()) {
      ADD_FAILURE() << "no entry TAB in the folder Hostile";
      w.BitBtn5->click();
      return;
    }
    w.FLB->setCurrentItem(found.front());
    w.FLBClick();
    w.BtnOK->click();
    if (w.isVisible()) w.BitBtn5->click();
  });
  d.B00_2->click();
  EXPECT_EQ(FromQ(d.Edit00->text()), "DIL14");
  const std::string note = FromQ(d.LabInfo->text());
  EXPECT_NE(note.find("caractère de contrôle"), std::string::npos) << note;
  EXPECT_NE(d.LabInfo->styleSheet().indexOf("#ff0000"), -1);

  // The pointer has not moved: entering a field leaves the note.
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(d.P[14], &enter);
  EXPECT_EQ(FromQ(d.LabInfo->text()), note);

  // Once it moves, the field under it shows its caption.
  QCursor::setPos(QPoint(60, 70));
  QCoreApplication::sendEvent(d.P[14], &enter);
  std::string caption;
  FieldCaption(14, false, caption);
  EXPECT_EQ(FromQ(d.LabInfo->text()), caption);
  EXPECT_EQ(d.LabInfo->styleSheet().indexOf("#ff0000"), -1);
}

// No field is cut: a 40,000-byte comment goes through the editor and the main window whole.
TEST(LineEditor, LongFieldsAreNeverCut) {
  const std::string longText(40000, 'x');
  const std::string line = SampleLine(32, "de " + longText);
  std::string withComment;
  ReplaceLineField(line, 33, "en " + longText, withComment);
  Editor e(withComment, 0);
  EXPECT_EQ(e.d.Edit33->text().size(), 40003);
  EXPECT_EQ(e.d.Edit32->text().size(), 40003);
  EXPECT_EQ(FromQ(e.d.Lab_Avant->text()), withComment);
  e.d.Edit33->end(false);
  QTest::keyClicks(e.d.Edit33, "!");
  const std::string out = e.Ok();
  EXPECT_EQ(Field(out, 33), "en " + longText + "!");
  EXPECT_EQ(Field(out, 32), "de " + longText);
  EXPECT_EQ(FromQ(e.d.Lab_Apres->text()), out);

  // The main window's line box and "Modifier".
  RunningProgram s([&](ProgramTree& t) { testing_support::WriteFile(t.root / "3D/cd3d_packperso.dat", withComment + "\r\n"); });
  s.Click("Button14");
  s.Select(0);
  EXPECT_EQ(FromQ(s.w().Edit_pack->text()), withComment);
  EXPECT_EQ(FromQ(s.w().Edit_Comment->text()), "en " + longText);
  s.w().Edit_pack->end(false);
  QTest::keyClicks(s.w().Edit_pack, "?");
  s.Click("BtnL1");
  EXPECT_EQ(ReadFile(s.tree.root / "3D/cd3d_packperso.dat"), withComment + "?\r\n");
}
