/*
 * Builds a number entry from a filtering line edit, two labels, two step buttons and a repeat
 * timer. The edit's text is the only stored value: Parse and IsValid read it, ValeurI and ValeurR
 * fall back to the minimum when it is invalid, and SetValeurI and SetValeurR write it only for
 * values within the bounds. StepUp and StepDown read the current value, move it by the step and
 * write it back through those setters. Every change of captions, visibility or edit width goes
 * through Layout, which places the parts and fixes the panel's size.
 */
#include "common/controls/number_entry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <cmath>

#include "common/text_and_numbers.h"
#include "platform/numbers.h"
#include "platform/qtext.h"

TEditSaisieNombre::TEditSaisieNombre(QWidget* parent) : QLineEdit(parent) {}

bool TEditSaisieNombre::AcceptsChar(QChar c) const {
  // Enter and Backspace always pass. A minus sign passes only when negatives are allowed, and a
  // comma or point only in real mode. Where the character lands in the text is not checked here.
  if (c == u'\r' || c == u'\n' || c == u'\b') return true;
  if (c >= u'0' && c <= u'9') return true;
  if (c == u'-') return Negatif;
  if (c == u',' || c == u'.') return Mode == TModeSN::mReal;
  return false;
}

int TEditSaisieNombre::WidthFor(const QString& text) const {
  // The style's frame and padding around the text area, measured on a wide probe; then the
  // line edit's own margins (2 pixels each side) and one pixel for the caret.
  QStyleOptionFrame option;
  initStyleOption(&option);
  // The style's frame and padding are the probe width less the contents width. With 1000 probed
  // and 994 of contents, 6 pixels are added to the text's advance.
  option.rect = QRect(0, 0, 1000, height());
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QMargins margins = textMargins();
  return fontMetrics().horizontalAdvance(text) + 1 + 2 * 2 + margins.left() + margins.right() +
         (option.rect.width() - contents.width());
}

void TEditSaisieNombre::keyPressEvent(QKeyEvent* event) {
  // Only printable characters are filtered. Editing and dialog keys (Delete, Escape, Tab,
  // arrows, Enter...) arrive with a control character or no text at all and pass unchanged,
  // as do shortcuts (paste, copy, undo...).
  const QString text = event->text();
  // With Ctrl, Alt or Meta held, the key goes to QLineEdit unfiltered, so pasted text can hold any
  // character; IsValid judges the text afterwards.
  const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  bool printable = !text.isEmpty();
  for (QChar c : text)
    if (!c.isPrint()) printable = false;
  if (!printable || shortcut) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  for (QChar c : text) {
    // One refused character refuses the whole text of the event. Accepting the event keeps it from
    // reaching the parent.
    if (!AcceptsChar(c)) {
      QApplication::beep();
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

TSaisieNombre::TSaisieNombre(QWidget* parent)
    : QFrame(parent),
      edit_(new TEditSaisieNombre(this)),
      label1_(new QLabel(this)),
      label2_(new QLabel(this)),
      btMoins_(new QPushButton(u"-"_qs, this)),
      btPlus_(new QPushButton(u"+"_qs, this)),
      timer_(new QTimer(this)) {
  setFrameShape(QFrame::NoFrame);
  edit_->setObjectName(u"EditSaisie"_qs);
  label1_->setObjectName(u"LabelTexte1"_qs);
  label2_->setObjectName(u"LabelTexte2"_qs);
  btMoins_->setObjectName(u"BtMoins"_qs);
  btPlus_->setObjectName(u"BtPlus"_qs);
  edit_->setGeometry(0, 1, 46, 21);
  edit_->setText(u"5"_qs);
  label1_->move(5, 2);
  label2_->move(0, 2);
  btMoins_->setGeometry(0, 20, 25, 12);
  btPlus_->setGeometry(0, 20, 23, 12);
  btMoins_->setFocusPolicy(Qt::NoFocus);
  btPlus_->setFocusPolicy(Qt::NoFocus);
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, &TSaisieNombre::Timer1Timer);
  // This fires for SetText as well as for typing; OnChangeActif set to false silences both.
  connect(edit_, &QLineEdit::textChanged, this, [this] {
    if (OnChangeActif) emit OnChange(edit_);
  });
  // A click steps once, on release. Pressing only starts the repeat timer and records its
  // direction (1 down, 2 up).
  connect(btMoins_, &QPushButton::clicked, this, [this] { StepDown(vinc_); });
  connect(btPlus_, &QPushButton::clicked, this, [this] { StepUp(vinc_); });
  connect(btMoins_, &QPushButton::pressed, this, [this] {
    direction_ = 1;
    timer_->start();
  });
  connect(btPlus_, &QPushButton::pressed, this, [this] {
    direction_ = 2;
    timer_->start();
  });
  for (QPushButton* b : {btMoins_, btPlus_})
    connect(b, &QPushButton::released, this, [this] {
      // Releasing either button resets the tick count, so the next hold waits the full delay
      // again.
      timer_->stop();
      ticks_ = 0;
    });
  SetTexte1("Texte de présentation");
  SetTexte2("Unité");
  UpdateHint();
  Layout();
}

void TSaisieNombre::SetMin(double v) {
  min_ = v;
  UpdateHint();
}

void TSaisieNombre::SetMax(double v) {
  max_ = v;
  UpdateHint();
}

void TSaisieNombre::UpdateHint() {
  edit_->setToolTip(platform::ToQ("De " + FloatToTextTrim(min_, 3) + " " + "à" + " " +
                                  FloatToTextTrim(max_, 3)));
}

void TSaisieNombre::SetTexte1(const std::string& text) {
  if (text == texte1_) return;
  texte1_ = text;
  label1_->setText(platform::ToQ(text + ":"));
  // adjustSize gives the label its text width before Layout uses that width to right-align it on
  // sizeText_.
  label1_->adjustSize();
  Layout();
}

void TSaisieNombre::SetTexte2(const std::string& text) {
  if (text == texte2_) return;
  texte2_ = text;
  label2_->setText(platform::ToQ(text));
  label2_->adjustSize();
  Layout();
}

void TSaisieNombre::SetMode(TModeSN mode) {
  mode_ = mode;
  edit_->Mode = mode;
}

void TSaisieNombre::SetNegatif(bool allowed) {
  negatif_ = allowed;
  edit_->Negatif = allowed;
}

void TSaisieNombre::SetSizeText(int right) {
  if (right == sizeText_) return;
  sizeText_ = right;
  Layout();
}

void TSaisieNombre::SetEnabled(bool enabled) {
  // Only the inner controls change. While enabled_ is false, IsValid reports true.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  for (QWidget* w : {static_cast<QWidget*>(label1_), static_cast<QWidget*>(label2_),
                     static_cast<QWidget*>(btMoins_), static_cast<QWidget*>(btPlus_),
                     static_cast<QWidget*>(edit_)})
    w->setEnabled(enabled);
}

void TSaisieNombre::SetAfficherT1(bool show) {
  afficherT1_ = show;
  Layout();
}

void TSaisieNombre::SetAfficherT2(bool show) {
  afficherT2_ = show;
  Layout();
}

void TSaisieNombre::SetAfficherBt(bool show) {
  afficherBt_ = show;
  Layout();
}

// With the defaults (sizeText_ 108, edit 46 wide), the edit goes to x 118 and ends at 163, and the
// unit label starts at 169. The panel is that label's right edge plus 6 wide, or 164 without a
// unit.
void TSaisieNombre::Layout() {
  label1_->setVisible(afficherT1_);
  const bool showUnit = afficherT2_ && !texte2_.empty();
  label2_->setVisible(showUnit);
  btMoins_->setVisible(afficherBt_);
  btPlus_->setVisible(afficherBt_);
  int width = 0;
  if (afficherT1_) {
    edit_->move(sizeText_ + 10, edit_->y());
    label2_->move(edit_->geometry().right() + 1 + 5, label2_->y());
    label1_->move(sizeText_ - label1_->width() + 5, label1_->y());
    width = showUnit ? label2_->geometry().right() + 1 + 5 : edit_->geometry().right() + 1;
  } else if (showUnit) {
    edit_->move(0, edit_->y());
    label1_->move(0, label1_->y());
    label2_->move(edit_->width() + 5, label2_->y());
    width = label2_->geometry().right() + 1 + 5;
  } else {
    edit_->move(0, edit_->y());
    width = edit_->width();
  }
  // 35 pixels leaves room for the buttons at y 20 with height 12; without them, the edit's 1 + 21
  // pixels and one more remain.
  const int height = afficherBt_ ? 35 : 23;
  btMoins_->move(edit_->x(), btMoins_->y());
  // The plus button overlaps the minus button's last column by one pixel.
  btPlus_->move(edit_->x() + btMoins_->width() - 1, btPlus_->y());
  setFixedSize(width, height);
}

void TSaisieNombre::FitEditTo(const std::string& text) {
  const int wanted = edit_->WidthFor(platform::ToQ(text));
  // The edit only grows; a smaller need skips the relayout.
  if (wanted <= edit_->width()) return;
  edit_->resize(wanted, edit_->height());
  Layout();
}

std::string TSaisieNombre::Text() const { return platform::FromQ(edit_->text()); }
void TSaisieNombre::SetText(const std::string& text) { edit_->setText(platform::ToQ(text)); }

bool TSaisieNombre::Parse(double& value) const {
  const std::string text = Text();
  // The plain conversion: "." is the only decimal separator.
  if (text.find(',') != std::string::npos) return false;
  return platform::ParseReal(text, value) && std::isfinite(value);
}

bool TSaisieNombre::IsValid() const {
  // Otherwise the checks run in order: empty text, a minus sign when negatives are refused, any
  // separator in whole-number mode ("3.0" fails), then parsing and the inclusive bounds.
  if (!enabled_) return true;
  const std::string text = Text();
  if (text.empty()) return false;
  if (!negatif_ && text.find('-') != std::string::npos) return false;
  if (mode_ == TModeSN::mLongint && text.find_first_of(",.") != std::string::npos) return false;
  double v = 0;
  if (!Parse(v)) return false;
  return v >= min_ && v <= max_;
}

int TSaisieNombre::ValeurI() const {
  long long v = 0;
  // Falls back to min_ rounded half to even (min 2.5 gives 2) when the text is invalid, does not
  // parse as an integer, or lies outside 32-bit range.
  if (IsValid() && platform::ParseInteger(Text(), v) && v >= INT32_MIN && v <= INT32_MAX)
    return static_cast<int>(v);
  return platform::RoundHalfEven(min_);
}

double TSaisieNombre::ValeurR() const {
  double v = 0;
  if (IsValid() && Parse(v)) return v;
  return min_;
}

void TSaisieNombre::SetValeurI(long long value) {
  // An out-of-range value is dropped silently, and the text stays as it was.
  if (value < min_ || value > max_) return;
  SetText(platform::IntToText(value));
}

void TSaisieNombre::SetValeurR(double value) {
  if (!(value >= min_ && value <= max_)) return;
  SetText(garderZero_ ? platform::FormatFixed(value, nbDecimale_) : FloatToTextTrim(value, nbDecimale_));
}

namespace {
// Sums of decimal steps miss the bound by a rounding error; such a miss counts as the bound.
double Snap(double value, double bound) {
  // The tolerance is 1e-9 relative to the bound, and at least 1e-9. With max 0.3, 0.2 + 0.1 gives
  // 0.30000000000000004, which snaps to 0.3 and so passes StepUp's v <= max_ test.
  return std::fabs(value - bound) <= 1e-9 * std::max(1.0, std::fabs(bound)) ? bound : value;
}
}  // namespace

void TSaisieNombre::StepUp(double amount) {
  // Invalid text jumps straight to the bound in the step's direction.
  if (!IsValid()) {
    if (mode_ == TModeSN::mReal) SetValeurR(max_);
    else SetValeurI(platform::RoundHalfEven(max_));
    return;
  }
  if (mode_ == TModeSN::mReal) {
    const double v = Snap(ValeurR() + amount, max_);
    // A step past the bound changes nothing; it does not clamp. For example, 9 with max 10 and
    // step 3 stays 9.
    if (v <= max_) SetValeurR(v);
  } else {
    // The step is rounded half to even (1.5 and 2.5 both give 2), and the sum is taken in long
    // long, so it cannot overflow int before the bound check.
    const long long v = static_cast<long long>(ValeurI()) + platform::RoundHalfEven(amount);
    if (v <= max_) SetValeurI(v);
  }
}

void TSaisieNombre::StepDown(double amount) {
  if (!IsValid()) {
    if (mode_ == TModeSN::mReal) SetValeurR(min_);
    else SetValeurI(platform::RoundHalfEven(min_));
    return;
  }
  if (mode_ == TModeSN::mReal) {
    const double v = Snap(ValeurR() - amount, min_);
    if (v >= min_) SetValeurR(v);
  } else {
    const long long v = static_cast<long long>(ValeurI()) - platform::RoundHalfEven(amount);
    if (v >= min_) SetValeurI(v);
  }
}

void TSaisieNombre::Timer1Timer() {
  ++ticks_;
  // The first six ticks (600 ms at the 100 ms interval) only delay. From the seventh on, every
  // tick steps while the button stays held.
  if (ticks_ < 7) return;
  if (direction_ == 1) StepDown(vinc_);
  else if (direction_ == 2) StepUp(vinc_);
}

QString TSaisieNombre::Texte1Text() const { return platform::ToQ(texte1_); }
void TSaisieNombre::SetTexte1Text(const QString& text) { SetTexte1(platform::FromQ(text)); }
QString TSaisieNombre::Texte2Text() const { return platform::ToQ(texte2_); }
void TSaisieNombre::SetTexte2Text(const QString& text) { SetTexte2(platform::FromQ(text)); }
