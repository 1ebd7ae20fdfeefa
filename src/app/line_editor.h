#pragma once
// The line editor: one pack line edited field by field, with the line before and after the
// edit in view.
#include <QDialog>
#include <QFrame>
#include <QPoint>
#include <array>
#include <optional>
#include <string>

#include "engine/pack_line_codec.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TSaisieNombre;

// The panel of one field: its caption on top, its controls below; painted when changed.
class TFieldPanel : public QFrame {
  Q_OBJECT
 public:
  TFieldPanel(int tag, QWidget* parent = nullptr);
  int Tag;
  QLabel* Caption = nullptr;
  void SetCaption(const std::string& text);
  void PaintChanged();
  void ClearChanged();
  bool Changed() const { return changed_; }

 private:
  bool changed_ = false;
};

// The modal line editor.
class TDlg101 : public QDialog {
  Q_OBJECT
 public:
  explicit TDlg101(QWidget* parent = nullptr);

  // Set by the caller before showing; Line holds the encoded line after OK (result 1). The
  // line is the pack file's bytes: UTF-8 when Utf8 is set, else Windows-1252.
  std::string Line;
  bool Utf8 = false;
  std::string FolderLabel;
  std::string ImageFolderLabel;
  bool FootprintOK = false;
  uint8_t Soft = 0;
  TLAssign Rec;
  bool Shown = false;

  void ControlsToRecord();
  void UpdatePreviewLine();
  void MarkEagleOnly(TFieldPanel* panel);
  // Marks field n as changed by the user: its panel painted, the line after the edit shown.
  void FieldChanged(int n);
  // False when Line did not decode: the controls then start from the empty record, and OK
  // without a change leaves Line as it was given.
  bool Decoded() const { return decoded_; }
  // True when the user changed a field since the dialog was shown.
  bool AnyFieldChanged() const;
  // Puts a text chosen elsewhere (a footprint, a picture) into text field n through the same
  // check as typed text: refused, with the red note, when the field cannot hold it.
  bool SetFieldText(int n, const QString& text);

 public slots:
  void FormShow();
  void P0MouseMove(int tag);
  void B00_1Click();
  void B00_2Click();
  void B31_1Click();
  void B31_2Click();
  void BitBtnOKClick();
  void BitBtn2Click();
  void BitBtn3Click();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  TFieldPanel* BuildPanel(int n);
  void ConnectHandlers();
  void ShowRecord(const TLAssign& a);
  void ShowNote(const std::string& text, bool error);
  QLineEdit* FieldEdit(int n) const;
  // Text of the line (in the file's encoding) to the screen and back.
  QString Show(const std::string& bytes) const;
  std::string Take(const QString& text) const;
  TSaisieNombre* FieldNumber(int n) const;

  TLAssign original_;      // the record as decoded (empty when the line does not decode)
  bool decoded_ = false;
  // Fields whose control shows the decoded value as it is; the others keep the decoded
  // value until the user changes them.
  std::array<bool, kPackFieldCount> faithful_{};
  std::optional<QPoint> errorNoteAt_;  // where the pointer was when the red note was shown

 public:
  // Controls named as the form names them (objectName is the same text).
  std::array<TFieldPanel*, kPackFieldCount> P{};
  std::array<QRadioButton*, kPackFieldCount> RB_O{}, RB_N{};  // flags: RBnn_O / RBnn_N
  QLineEdit *Edit00 = nullptr, *Edit10 = nullptr, *Edit12 = nullptr, *Edit31 = nullptr;
  QLineEdit *Edit32 = nullptr, *Edit33 = nullptr;
  QPushButton *B00_1 = nullptr, *B00_2 = nullptr, *B31_1 = nullptr, *B31_2 = nullptr;
  TSaisieNombre *SN11 = nullptr, *SN13 = nullptr, *SN14 = nullptr, *SN15 = nullptr, *SN16 = nullptr;
  TSaisieNombre *SN17 = nullptr, *SN21 = nullptr, *SN29 = nullptr, *SN30 = nullptr;
  QLineEdit *Lab_Avant = nullptr, *Lab_Apres = nullptr;
  QLabel *LabInfo = nullptr, *LabelInfo = nullptr;
  QPushButton *BitBtnOK = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
  // The picture dialog's filter, translated with the form.
  class TLocOpenPictureDialog* locOpenPictureDialog = nullptr;
};

// True for the flag fields of a pack line (1..9, 18..20, 24..28).
bool IsFlagField(int n);
