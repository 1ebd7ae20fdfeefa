#include "app/line_editor.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "app/image_window.h"
#include "app/line_editor_texts.h"
#include "app/component_search_window.h"
#include "app/main_window_line_box.h"
#include "app/help_key.h"
#include "common/controls/number_entry.h"
#include "common/help_router.h"
#include "common/text_and_numbers.h"
#include "engine/trilingual_messages.h"
#include "localisation/gui/translated_dialogs.h"
#include "localisation/gui/loc_form.h"
#include "platform/gui/file_dialogs.h"
#include "platform/numbers.h"
#include "platform/qtext.h"

using platform::FromQ;
using platform::ToQ;
namespace texts = dlg101_texts;

namespace {

uint8_t TLAssign::*FlagMember(int n) {
  switch (n) {
    case 1: return &TLAssign::OutputName;
    case 2: return &TLAssign::OutputValue;
    case 3: return &TLAssign::ColorBands;
    case 4: return &TLAssign::SmdOffset;
    case 5: return &TLAssign::LedOptions;
    case 6: return &TLAssign::SocketReady;
    case 7: return &TLAssign::AskQuartzHeight;
    case 8: return &TLAssign::HasMacro;
    case 9: return &TLAssign::SmdResistor;
    case 18: return &TLAssign::PartPrefix;
    case 19: return &TLAssign::JumperOnHeader;
    case 20: return &TLAssign::ChooseLogo;
    case 24: return &TLAssign::IncludeCables;
    case 25: return &TLAssign::IncludeScrews;
    case 26: return &TLAssign::IncludeHeatsinks;
    case 27: return &TLAssign::GridOnPackage;
    case 28: return &TLAssign::PackageColors;
    default: return nullptr;
  }
}

double TLAssign::*NumberMember(int n) {
  switch (n) {
    case 11: return &TLAssign::SocketHeight;
    case 13: return &TLAssign::AngleX;
    case 14: return &TLAssign::AngleY;
    case 15: return &TLAssign::OffsetX;
    case 16: return &TLAssign::OffsetY;
    case 17: return &TLAssign::OffsetZ;
    case 21: return &TLAssign::AngleZ;
    case 29: return &TLAssign::BoundingBoxMin;
    case 30: return &TLAssign::BoundingBoxMax;
    default: return nullptr;
  }
}

std::string TLAssign::*TextMember(int n) {
  switch (n) {
    case 0: return &TLAssign::PackageName;
    case 10: return &TLAssign::SocketMacro;
    case 12: return &TLAssign::SocketComment;
    case 31: return &TLAssign::PovMacro;
    case 32: return &TLAssign::CommentDE;
    case 33: return &TLAssign::CommentEnFr;
    default: return nullptr;
  }
}

bool WholeField(int n) { return n == 13 || n == 14 || n == 21; }

}  // namespace

TDlg101::TDlg101(QWidget* parent) : QDialog(parent) {
  BuildControls();
  ConnectHandlers();
  resize(1260, 660);
  InstallHelpKey(this, kHelpContextLineEditor);
  locOpenPictureDialog = new TLocOpenPictureDialog(this, "locOpenPictureDialog", texts::kPictureFilter);
  new TLocFormLang(this, QStringLiteral(":/translations/TDlg101"), {});
}

QString TDlg101::Show(const std::string& bytes) const {
  return Utf8 ? QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())) : ToQ(bytes);
}

std::string TDlg101::Take(const QString& text) const { return Utf8 ? text.toUtf8().toStdString() : FromQ(text); }

void TDlg101::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TDlg101::ShowNote(const std::string& text, bool error) {
  LabInfo->setText(ToQ(text));
  QFont f = LabInfo->font();
  f.setBold(error);
  LabInfo->setFont(f);
  LabInfo->setStyleSheet(error ? QStringLiteral("color: #ff0000") : QString());
  // A red note stays until the pointer moves: the pointer entering a field as a window above
  // closes (the search window after a refused choice) must not hide it unread.
  errorNoteAt_ = error ? std::optional<QPoint>(QCursor::pos()) : std::nullopt;
}

void TDlg101::FormShow() {
  Shown = false;
  B00_1->setEnabled(FootprintOK);
  B00_2->setEnabled(FootprintOK);
  Lab_Avant->setText(Show(Line));
  Lab_Apres->setText(Show(Line));
  Lab_Avant->setCursorPosition(0);
  TLAssign a;
  decoded_ = DecodePackLine(Line, 0, a);
  original_ = decoded_ ? a : TLAssign{};
  Rec = original_;
  if (decoded_) ShowNote(texts::DecodedOk(), false);
  else ShowNote(texts::IncorrectLine(), true);
  for (int n = 0; n < kPackFieldCount; ++n) {
    std::string caption;
    FieldCaption(n, true, caption);
    P[n]->SetCaption(" " + caption);
    P[n]->Caption->setStyleSheet(QString());
    P[n]->ClearChanged();
  }
  ShowRecord(original_);
  if (Soft == 0) {
    for (int n : {13, 24, 25, 26, 27, 28}) MarkEagleOnly(P[n]);
    LabelInfo->setText(ToQ(texts::EagleOnlyNote()));
    LabelInfo->show();
  } else {
    LabelInfo->hide();
  }
  // "Après:" shows from the start what OK would write: the encoder's own form of the line,
  // or the line as given when it did not decode (OK without a change gives it back).
  ControlsToRecord();
  std::string encoded;
  if (decoded_ && EncodePackLine(Rec, encoded)) {
    Lab_Apres->setText(Show(encoded));
    Lab_Apres->setCursorPosition(0);
  }
  Shown = true;
}

void TDlg101::ShowRecord(const TLAssign& a) {
  for (int n = 0; n < kPackFieldCount; ++n) {
    faithful_[n] = true;
    if (auto m = TextMember(n)) FieldEdit(n)->setText(Show(a.*m));
    if (auto m = FlagMember(n)) {
      const uint8_t flag = a.*m;
      (flag != 0 ? RB_O[n] : RB_N[n])->setChecked(true);
      faithful_[n] = flag <= 1;  // Eagle's 2 and 3 stay as they are
    }
    if (auto m = NumberMember(n)) {
      TSaisieNombre* sn = FieldNumber(n);
      const double v = a.*m;
      // The text is shown as it is, also out of the control's bounds.
      const std::string text = WholeField(n) ? platform::IntToText(platform::RoundHalfEven64(v)) : FloatToTextTrim(v, 2);
      sn->SetText(text);
      // A value beyond the bounds shows whole too, up to a width that keeps the dialog on the
      // screen (a hostile line may hold hundreds of digits; the edit then scrolls).
      constexpr size_t kWidestShown = 16;
      sn->FitEditTo(text.size() <= kWidestShown ? text : std::string(kWidestShown, '8'));
      double shown = 0;
      if (WholeField(n)) faithful_[n] = sn->IsValid();
      else faithful_[n] = sn->IsValid() && platform::ParseReal(text, shown) && shown == v;
    }
  }
}

void TDlg101::MarkEagleOnly(TFieldPanel* panel) {
  const QString text = panel->Caption->text();
  if (!text.endsWith(u'*')) panel->Caption->setText(text + u'*');
  panel->Caption->setStyleSheet(QStringLiteral("color: #ff0000"));
}

void TDlg101::FieldChanged(int n) {
  if (n < 0 || n >= kPackFieldCount) return;
  P[n]->PaintChanged();
  UpdatePreviewLine();
}

void TDlg101::ControlsToRecord() {
  TLAssign r = original_;
  for (int n = 0; n < kPackFieldCount; ++n) {
    const bool take = P[n]->Changed() || faithful_[n];
    if (!take) continue;
    if (auto m = TextMember(n)) r.*m = Take(FieldEdit(n)->text());
    if (auto m = FlagMember(n)) r.*m = RB_O[n]->isChecked() ? 1 : 0;
    if (auto m = NumberMember(n)) {
      TSaisieNombre* sn = FieldNumber(n);
      r.*m = WholeField(n) ? static_cast<double>(sn->ValeurI()) : sn->ValeurR();
    }
  }
  // A macro call the user typed or chose ends with "(".
  if (P[31]->Changed() && LastChar(r.PovMacro) != '(') r.PovMacro += '(';
  Rec = r;
}

void TDlg101::UpdatePreviewLine() {
  ControlsToRecord();
  std::string line;
  if (EncodePackLine(Rec, line)) {
    Lab_Apres->setText(Show(line));
    Lab_Apres->setCursorPosition(0);
  } else {
    ShowNote(LastMessage, true);
  }
}

void TDlg101::P0MouseMove(int tag) {
  if (tag < 0 || tag >= 34) return;
  std::string caption;
  FieldCaption(tag, false, caption);
  LabInfo->setStyleSheet(QString());
  QFont f = LabInfo->font();
  f.setBold(false);
  LabInfo->setFont(f);
  LabInfo->setText(ToQ(caption));
}

bool TDlg101::eventFilter(QObject* watched, QEvent* event) {
  if (auto* panel = qobject_cast<TFieldPanel*>(watched);
      panel && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
    if (!errorNoteAt_ || *errorNoteAt_ != QCursor::pos()) {
      errorNoteAt_.reset();
      P0MouseMove(panel->Tag);
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool TDlg101::AnyFieldChanged() const {
  for (const TFieldPanel* panel : P)
    if (panel->Changed()) return true;
  return false;
}

bool TDlg101::SetFieldText(int n, const QString& text) {
  QLineEdit* edit = FieldEdit(n);
  if (!edit) return false;
  // As typed: no ":" where it would shift the fields, no control character at all.
  if (!PackFieldTextAllowed(n, Take(text)) || ControlCharCount(text) > 0) {
    ShowNote(texts::RefusedText(n), true);
    return false;
  }
  edit->setText(text);
  FieldChanged(n);
  return true;
}

void TDlg101::BitBtnOKClick() {
  // A line that did not decode is never replaced by the empty record it showed: without a
  // change, OK gives the line back as it was.
  if (!decoded_ && !AnyFieldChanged()) {
    done(1);
    return;
  }
  ControlsToRecord();
  std::string line;
  if (!EncodePackLine(Rec, line)) {
    ShowNote(LastMessage, true);  // nothing is written that would shift or split the line
    return;
  }
  Line = line;
  done(1);
}

void TDlg101::BitBtn2Click() { done(2); }

void TDlg101::BitBtn3Click() { ShowHelp("Dlg_LignePack"); }

// ---------------------------------------------------------------- footprint and picture

void TDlg101::B00_1Click() {
  if (!Dlg135) return;
  std::string name = FromQ(Edit00->text());  // footprint names are program text
  if (Soft == 1) name = name.substr(0, name.find(';'));  // an Eagle list: its first package
  Dlg135->ViewFootprint(name);
}

void TDlg101::B00_2Click() {
  std::string name;
  if (!Dlg135 || !Dlg135->ChooseFootprint(name)) return;
  SetFieldText(0, ToQ(name));  // footprint names are program text
}

namespace {
std::string PictureBase(const QLineEdit* edit) {
  std::string name = FromQ(edit->text());
  if (LastChar(name) == '(') name.pop_back();
  return dir_vignette + name;
}
}  // namespace

void TDlg101::B31_1Click() {
  TDlg100 dialog(this);
  dialog.InfoText = FolderLabel + ": " + ImageFolderLabel + ": " + dir_vignette;
  dialog.ImageName = PictureBase(Edit31) + ".png";
  dialog.PictureFolder = dir_vignette;
  dialog.exec();
}

void TDlg101::B31_2Click() {
  std::string chosen;
  if (!locOpenPictureDialog->Execute(this, PictureBase(Edit31) + ".png", chosen)) return;
  SetFieldText(31, ToQ(FileBaseName(chosen) + "("));
}
