// The line editor's 34 field panels, its lines and buttons, and its handlers' connections.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <QVBoxLayout>
#include <functional>
#include <limits>

#include "app/line_editor.h"
#include "app/line_editor_texts.h"
#include "app/main_window_line_box.h"
#include "common/controls/number_entry.h"
#include "engine/pack_line_codec.h"
#include "platform/numbers.h"
#include "platform/qtext.h"

using platform::ToQ;
namespace texts = dlg101_texts;

namespace {

// Sets the object name and hands back the same pointer, so a control can be created, named and
// stored in one expression; the names are the form's own (RB07_O, SN11, Edit00, and so on).
template <class W>
W* Named(W* widget, const std::string& name) {
  widget->setObjectName(QString::fromStdString(name));
  return widget;
}

// Pads a field number to two digits for control names: 7 gives "07", 21 gives "21".
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Refuses a text that field n cannot hold (":" in fields 0..32, a line break in any) and
// any change that adds a control character, typed or pasted: the edit keeps its text and the
// refusal is reported.
class TFieldTextValidator : public QValidator {
 public:
  // The validator's parent is the edit, so it goes with it. Each textChanged, including text set
  // by code, records how many control characters the current text holds. A decoded value that
  // already has some therefore keeps them, and only added ones are refused. Example: a loaded text
  // with one tab gives allowed_ 1; pasting a second tab counts 2 and is refused.
  TFieldTextValidator(int field, std::function<void(int)> refused, QLineEdit* edit)
      : QValidator(edit), field_(field), refused_(std::move(refused)) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { allowed_ = ControlCharCount(text); });
  }
  // Both checks must pass for the change to stand. Otherwise the refusal callback (the red note)
  // runs and Invalid makes the edit keep its previous text. Intermediate is never returned.
  State validate(QString& input, int&) const override {
    if (PackFieldTextAllowed(field_, platform::FromQ(input)) && ControlCharCount(input) <= allowed_) return Acceptable;
    if (refused_) refused_(field_);
    return Invalid;
  }

 private:
  int field_;
  std::function<void(int)> refused_;
  int allowed_ = 0;  // the control characters the text already holds may stay
};

// One numeric field: "whole" picks integer mode, "negative" lets a sign be typed, and min and max
// bound the value.
struct NumberSpec {
  int field;
  const char* caption;
  const char* unit;
  bool whole;
  double min, max;
  bool negative;
};

// The order of these entries must match numberSlots in BuildPanel, which picks the control's
// member by the entry's index. The entry for field 21 is sixth, index 6, so it lands in SN21.
const NumberSpec kNumbers[] = {
    {11, texts::kSocketHeight, texts::kTenthMm, false, 0, 1000, true},
    {13, texts::kAngle, texts::kDegree, true, -360, 360, true},
    {14, texts::kAngle, texts::kDegree, true, -360, 360, true},
    {15, texts::kOffsetX, texts::kMm, false, -200, 200, true},
    {16, texts::kOffsetY, texts::kMm, false, -200, 200, true},
    {17, texts::kOffsetZ, texts::kMm, false, -200, 200, true},
    {21, texts::kAngle, texts::kDegree, true, -360, 360, true},
    {29, texts::kBoxMin, texts::kMm, false, -200, 200, false},
    {30, texts::kBoxMax, texts::kMm, false, -200, 200, false},
};

}  // namespace

// These 17 fields get a Yes/No pair of radio buttons instead of an edit.
bool IsFlagField(int n) { return (n >= 1 && n <= 9) || (n >= 18 && n <= 20) || (n >= 24 && n <= 28); }

// Auto-filled background is what lets the palette colour set by PaintChanged show at all. Mouse
// tracking delivers moves without a pressed button to the event filter that BuildPanel installs.
// The name has no padding: field 5 is "P5".
TFieldPanel::TFieldPanel(int tag, QWidget* parent) : QFrame(parent), Tag(tag) {
  setObjectName(QString::fromStdString("P" + std::to_string(tag)));
  setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  setAutoFillBackground(true);
  setMouseTracking(true);
  Caption = new QLabel(this);
  Caption->setObjectName(objectName() + QStringLiteral("Caption"));
  QFont f = Caption->font();
  f.setBold(true);
  Caption->setFont(f);
}

void TFieldPanel::SetCaption(const std::string& text) { Caption->setText(ToQ(text)); }

// Marks the field and gives the panel a pale green background. ClearChanged drops both.
void TFieldPanel::PaintChanged() {
  changed_ = true;
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(192, 220, 192));
  setPalette(p);
}

void TFieldPanel::ClearChanged() {
  changed_ = false;
  setPalette(QPalette());
}

// Picks the panel's controls in this order: flag field, then an entry of kNumbers, then the switch
// of text fields. The panel has no parent until BuildControls adds it to the grid. The dialog
// filters its events, so pointer moves over any panel reach TDlg101::eventFilter.
TFieldPanel* TDlg101::BuildPanel(int n) {
  auto* panel = new TFieldPanel(n);
  panel->installEventFilter(this);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(4, 2, 4, 2);
  v->setSpacing(1);
  v->addWidget(panel->Caption);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  v->addLayout(row);
  auto refused = [this](int field) { ShowNote(texts::RefusedText(field), true); };
  // Captures n, row and refused by reference. That only holds because the lambda is called before
  // BuildPanel returns.
  auto edit = [&](const std::string& name) {
    auto* e = Named(new QLineEdit, name);
    // The edit's default maximum length would cut a long decoded text when it is shown.
    e->setMaxLength(std::numeric_limits<int>::max());  // a field has no length limit: none is cut
    e->setValidator(new TFieldTextValidator(n, refused, e));
    row->addWidget(e, 1);
    return e;
  };
  // Both buttons sit in the same panel, so Qt's auto-exclusivity among siblings makes them one
  // choice per field, apart from other panels.
  if (IsFlagField(n)) {
    RB_O[n] = Named(new QRadioButton(ToQ(texts::kYes)), "RB" + Two(n) + "_O");
    RB_N[n] = Named(new QRadioButton(ToQ(texts::kNo)), "RB" + Two(n) + "_N");
    row->addWidget(RB_O[n]);
    row->addWidget(RB_N[n]);
    row->addStretch(1);
    return panel;
  }
  for (const NumberSpec& spec : kNumbers) {
    if (spec.field != n) continue;
    auto* sn = Named(new TSaisieNombre, "SN" + Two(n));
    sn->SetMode(spec.whole ? TModeSN::mLongint : TModeSN::mReal);
    sn->SetMin(spec.min);
    sn->SetMax(spec.max);
    sn->SetVInc(1);
    sn->SetNbDecimale(2);
    sn->SetNegatif(spec.negative);
    sn->SetSizeText(125);
    sn->SetTexte1(spec.caption);
    sn->SetTexte2(spec.unit);
    // Every value of the range shows whole, sign and decimals included.
    for (double bound : {spec.min, spec.max})
      sn->FitEditTo(spec.whole ? platform::IntToText(static_cast<long long>(bound)) : platform::FormatFixed(bound, 2));
    // &spec - kNumbers is the entry's index in kNumbers, which selects the member to fill.
    TSaisieNombre** numberSlots[] = {&SN11, &SN13, &SN14, &SN15, &SN16, &SN17, &SN21, &SN29, &SN30};
    *numberSlots[&spec - kNumbers] = sn;
    row->addWidget(sn);
    row->addStretch(1);
    return panel;
  }
  switch (n) {
    case 0:
      Edit00 = edit("Edit00");
      B00_1 = Named(new QPushButton(ToQ(texts::kView)), "B00_1");
      B00_2 = Named(new QPushButton(ToQ(texts::kChoose)), "B00_2");
      row->addWidget(B00_1);
      row->addWidget(B00_2);
      break;
    case 10: Edit10 = edit("Edit10"); break;
    case 12: Edit12 = edit("Edit12"); break;
    case 31:
      Edit31 = edit("Edit31");
      B31_1 = Named(new QPushButton(ToQ(texts::kView)), "B31_1");
      B31_2 = Named(new QPushButton(ToQ(texts::kChoose)), "B31_2");
      row->addWidget(B31_1);
      row->addWidget(B31_2);
      break;
    case 32: Edit32 = edit("Edit32"); break;
    case 33: Edit33 = edit("Edit33"); break;
    default: row->addStretch(1); break;  // fields 22 and 23 keep their decoded text
  }
  return panel;
}

// Builds, top to bottom: the before/after lines, the grid of field panels, then the info labels
// and buttons.
void TDlg101::BuildControls() {
  setObjectName(QStringLiteral("Dlg101"));
  setWindowTitle(ToQ(texts::kCaption));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);
  root->setSpacing(4);
  auto* lines = new QGridLayout;
  // The line boxes are read-only and uncapped in length, so a whole pack line shows unchanged. A
  // fixed-pitch font keeps its fields aligned between the two lines.
  auto lineBox = [](const char* name) {
    auto* e = Named(new QLineEdit, name);
    e->setReadOnly(true);
    e->setFrame(false);
    e->setMaxLength(std::numeric_limits<int>::max());
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(9);
    e->setFont(f);
    return e;
  };
  Lab_Avant = lineBox("Lab_Avant");
  Lab_Apres = lineBox("Lab_Apres");
  lines->addWidget(Named(new QLabel(ToQ(texts::kBefore)), "LabelAvant"), 0, 0);
  lines->addWidget(Lab_Avant, 0, 1);
  lines->addWidget(Named(new QLabel(ToQ(texts::kAfter)), "LabelApres"), 1, 0);
  lines->addWidget(Lab_Apres, 1, 1);
  root->addLayout(lines);

  auto* grid = new QGridLayout;
  grid->setSpacing(3);
  // Panel n goes to row n % 9, column n / 9: field 33 lands in row 6, column 3, and field 9 in row
  // 0, column 1.
  constexpr int kRows = 9;  // four columns: the dialog fits a 1280 x 700 screen
  for (int n = 0; n < kPackFieldCount; ++n) {
    P[n] = BuildPanel(n);
    grid->addWidget(P[n], n % kRows, n / kRows);
  }
  for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
  root->addLayout(grid, 1);

  auto* bottom = new QHBoxLayout;
  LabInfo = Named(new QLabel, "LabInfo");
  LabInfo->setMinimumWidth(200);
  // An ignored horizontal size policy keeps a long info text from widening the dialog.
  LabInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  LabelInfo = Named(new QLabel, "LabelInfo");
  LabelInfo->setStyleSheet(QStringLiteral("color: #ff0000"));
  BitBtnOK = Named(new QPushButton(ToQ(texts::kOk)), "BitBtnOK");
  BitBtn2 = Named(new QPushButton(ToQ(texts::kCancel)), "BitBtn2");
  BitBtn3 = Named(new QPushButton(ToQ(texts::kHelp)), "BitBtn3");
  // With no auto-default button, Enter in a field edit presses none of OK, Cancel or Help.
  for (QPushButton* b : {BitBtnOK, BitBtn2, BitBtn3}) b->setAutoDefault(false);
  bottom->addWidget(LabInfo, 1);
  bottom->addWidget(LabelInfo);
  bottom->addSpacing(12);
  bottom->addWidget(BitBtnOK);
  bottom->addWidget(BitBtn2);
  bottom->addWidget(BitBtn3);
  root->addLayout(bottom);
}

// Radio and number changes count only once Shown is set, so values put into the controls before
// the dialog shows mark no field. Edits need no such guard: textEdited fires only for the user's
// typing, never for setText.
void TDlg101::ConnectHandlers() {
  for (int n = 0; n < kPackFieldCount; ++n) {
    if (IsFlagField(n))
      for (QRadioButton* r : {RB_O[n], RB_N[n]})
        connect(r, &QRadioButton::clicked, this, [this, n] {
          if (Shown) FieldChanged(n);
        });
    if (QLineEdit* e = FieldEdit(n)) connect(e, &QLineEdit::textEdited, this, [this, n] { FieldChanged(n); });
    if (TSaisieNombre* s = FieldNumber(n))
      connect(s, &TSaisieNombre::OnChange, this, [this, n] {
        if (Shown) FieldChanged(n);
      });
  }
  // Needs BuildControls to have run first, since every button pointer is null before it.
  connect(B00_1, &QPushButton::clicked, this, &TDlg101::B00_1Click);
  connect(B00_2, &QPushButton::clicked, this, &TDlg101::B00_2Click);
  connect(B31_1, &QPushButton::clicked, this, &TDlg101::B31_1Click);
  connect(B31_2, &QPushButton::clicked, this, &TDlg101::B31_2Click);
  connect(BitBtnOK, &QPushButton::clicked, this, &TDlg101::BitBtnOKClick);
  connect(BitBtn2, &QPushButton::clicked, this, &TDlg101::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TDlg101::BitBtn3Click);
}

// Null for fields without a text edit, which lets ConnectHandlers skip them. The cases must follow
// those of BuildPanel's switch.
QLineEdit* TDlg101::FieldEdit(int n) const {
  switch (n) {
    case 0: return Edit00;
    case 10: return Edit10;
    case 12: return Edit12;
    case 31: return Edit31;
    case 32: return Edit32;
    case 33: return Edit33;
    default: return nullptr;
  }
}

// The cases mirror the fields listed in kNumbers; any other field has no number control.
TSaisieNombre* TDlg101::FieldNumber(int n) const {
  switch (n) {
    case 11: return SN11;
    case 13: return SN13;
    case 14: return SN14;
    case 15: return SN15;
    case 16: return SN16;
    case 17: return SN17;
    case 21: return SN21;
    case 29: return SN29;
    case 30: return SN30;
    default: return nullptr;
  }
}
