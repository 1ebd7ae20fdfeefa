#pragma once
// TDlgInfo: the about box: the program's name and version, the publisher and author pages,
// the scrolling credits with this machine's system information, and the technical page.
#include <QDialog>
#include <string>

#include "common/version_info.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TDrawnPageControl;
class TScrollTextPanel;

class TDlgInfo : public QDialog {
  Q_OBJECT
 public:
  // Builds the form and fills it for the version record and the program name.
  static TDlgInfo* CreateInfo(QWidget* owner, const TVersionLogiciel& version, const std::string& programName);
  explicit TDlgInfo(QWidget* owner = nullptr);
  ~TDlgInfo() override;

  QLabel *Label1 = nullptr, *Label13 = nullptr, *Label2 = nullptr, *LabAuteurNom = nullptr;
  QWidget* Panel1 = nullptr;
  TDrawnPageControl* DrawnPageControl1 = nullptr;
  TScrollTextPanel* SP = nullptr;
  QLabel* Image1 = nullptr;
  QLabel *LabWin1 = nullptr, *LabWin2 = nullptr, *LabIni1 = nullptr, *LabIni2 = nullptr;
  QLabel *LabEXE = nullptr, *LabBase = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QPushButton *Button1 = nullptr, *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
  QPushButton* BtnSociete1 = nullptr;

  TVersionLogiciel Version;
  int ClickCount = 0;
  uint8_t SpeedFlag = 1;

 public slots:
  void FormCreate();
  void Label5Click();
  void SPMouseDown();
  void Image1DblClick();
  // The web buttons open their page in the browser; no browser raises "Navigateur Internet
  // non trouvé" (their clicks hand it to the application's error handling).
  void BitBtn2Click();
  void BitBtn3Click();
  void BtnSociete1Click();
  void Button1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Opens centred on the screen that holds the window opening it.
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void Fill(const std::string& programName);
  void FillCredits(const std::string& programName);
  void FillAdvancedPage();
};
