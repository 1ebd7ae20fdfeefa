#pragma once
// TDlg3DOption: the modal dialog in which the user confirms the LED, jumper, socket, logo or
// quartz option of the component being written. It opens on the page of the record's kind,
// shows the stored values when the section exists, and OK stores that kind's values.
#include <QDialog>

#include "engine/component_3d_options.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TColorPanel;
class TDrawnPageControl;
class TSaisieNombre;

// The 3D option dialog, working on the option record it is given.
class TDlg3DOption : public QDialog {
  Q_OBJECT
 public:
  explicit TDlg3DOption(TOption3D& option, QWidget* parent = nullptr);

  QLabel* LabTitre;
  TDrawnPageControl* PageCtl;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  QWidget* TabSheet4;
  QWidget* TabSheet5;
  TColorPanel* CPLed;
  TSaisieNombre* SNLed1;
  TSaisieNombre* SNLed2;
  QCheckBox* CBCavalier;
  QCheckBox* CBSupport;
  QCheckBox* CBLogo;
  QComboBox* CBoxLogo;
  TSaisieNombre* SNQUartz;
  QPushButton* BitBtnOK;

 public slots:
  void FormShow();
  void CBLogoClick();
  void UpdateLogoList();
  void BitBtnOKClick();

 protected:
  bool event(QEvent* event) override;
  // Shows the options, then opens centred on the screen that holds the window opening it.
  void showEvent(QShowEvent* event) override;

 private:
  void KeepOneSize();
  TOption3D& option_;
  bool shown_ = false;  // FormShow has run: the title shows the section
};

// Shows TDlg3DOption for every ask of the engine.
class TDlg3DOptionAsker : public Option3DDialog {
 public:
  explicit TDlg3DOptionAsker(QWidget* parent = nullptr) : parent_(parent) {}
  void Run(TOption3D& option) override;

 private:
  QWidget* parent_;
};

// Installs the Qt dialog as the engine's option dialog (the program calls it once).
void InstallOption3DDialog(QWidget* parent = nullptr);
