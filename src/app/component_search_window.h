#pragma once
// The component search window: browses, searches and previews the footprint files of the
// suite's three footprint folders, and hands a chosen footprint name to its caller.
#include <QDialog>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/path_check_box.h"
#include "common/file_search.h"
#include "footprint/component.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class TCanvas;
class TDrawnPageControl;
class TSaisieNombre;
class TScrollBoxPaint;

// A name or path read from the disk or from a footprint file as the window shows it: its
// control characters made visible, so that every character drawn is one the font has.
QString ShownText(std::string_view text);

// The modal search and preview window, created once at start-up and reused.
class TDlg135 : public QDialog {
  Q_OBJECT
 public:
  explicit TDlg135(QWidget* parent = nullptr);
  ~TDlg135() override;

  // Caller protocol: ViewMode 1 looks up ComponentName at once, 0 lets the user choose; after
  // ShowModal, DialogResult 1 means ComponentName holds the choice (7: closed without one).
  std::string ComponentName;
  int DialogResult = 0;
  uint8_t ViewMode = 0;
  int ShowModal();
  // The two ways callers use the window: view a named footprint; let the user choose one
  // (true with its name when chosen).
  void ViewFootprint(const std::string& name);
  bool ChooseFootprint(std::string& name);
  // Keeps the controls' states and the placement in the "_dlg" ini file now, as the program
  // closes, so that a failure can still be told; the destructor then keeps nothing more.
  // False with `error` saying why when they could not be kept.
  bool SaveState(std::string& error);

  // State of the window.
  std::unique_ptr<TComposant> Preview;
  uint8_t ShowName = 0, ShowFolder = 0, ShowNumber = 0;
  int CurrentIndex = -1;
  int Columns = 5;
  int FolderNumber = 1;
  int ListSource = 0;  // 0 the files of the open subfolder, 1 the search hits
  int LastSubfolderIndex = -1;
  std::string LoadedPath;
  uint8_t GridKind = 1;     // 0 dots, 1 solid lines, 2 dotted lines
  uint8_t PreviewMode = 1;  // 0 one component, 1 all components
  std::vector<std::string> PathList;
  std::shared_ptr<TFileSearch> FS;

  // Footprint folder n (1..3) of the suite settings, with "/" or empty.
  static std::string FootprintFolder(int n);
  // The folder FLB lists and the real file names behind its items.
  std::string FLBDirectory;
  std::vector<std::string> FLBFiles;

  bool ListSubfolders();
  void OpenSubfolder();
  void LoadPreviewComponent(const std::string& path);
  void ShowSideMode();
  void ApplySideButtons();
  void UpdateStateLabels();
  void ShowMirrorState();
  void EnableOptions();
  void FillSearchFolders();
  void SetDrawingOptions();
  // Takes ChoosableName as the choice and closes the window; false (nothing chosen, the
  // window stays) when there is no name to take.
  bool PassChoiceToMainWindow();
  // Clears Preview and loads a file into it, recording the path in LoadedPath; false, with
  // Preview left empty and the reason in `error`, when the path is no regular file or the
  // file does not load whole.
  bool LoadIntoPreview(const std::string& path, std::string* error = nullptr);
  // The path of the entry selected in the list PathList comes from, or empty.
  std::string CurrentEntryPath() const;
  // The name a choice takes now: the footprint name, without extension, of the file that
  // Preview holds, when it loaded whole and (one-component mode) is the selected entry;
  // empty when there is nothing to choose.
  std::string ChoosableName() const;

  // Painting of the preview area (its size in pixels), the hit test and the entry shown.
  void PaintPreview(TCanvas& canvas, int width, int height);
  void Repaint();
  void ReadOptions();
  int HitCellIndex(int x, int y) const;
  void ShowEntryInfo(int index);
  std::string CellLabel(int index) const;
  int SelectedEntry() const;  // the selection of the list PathList comes from
  int ScrollPosition() const;

  // Search: true while a search runs.
  bool Searching() const { return FS && FS->Busy(); }

 public slots:
  void FormShow();
  void SBClick(int folder);
  void LBDirClick();
  void FLBClick();
  void LBCClick();
  void BitBtnC1Click();
  void BitBtnC2Click();
  void RB1Click();
  void OptionClick();
  void RBG1Click();
  void CBOrigineClick();
  void RB20Click();
  void CBMirroirClick();
  void BtnOKClick();
  void BitBtn5Click();
  void BitBtn2Click();
  void SBEmpClick();
  void FSFinish();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  bool stateSaved_ = false;
  void BuildControls();
  QWidget* BuildFolderPage();
  QWidget* BuildSearchPage();
  QWidget* BuildPlacementPage();
  QWidget* BuildOptions();
  void ConnectHandlers();
  void SetRadio(QRadioButton* button);
  void SBPMouseMove(int x, int y);
  void SBPMouseDown(Qt::MouseButton button, int x, int y);
  void LBDirRightClick();
  void PaintSingle(TCanvas& canvas, int width, int height);
  void PaintAll(TCanvas& canvas, int width, int height);
  void PaintCell(TCanvas& canvas, int index, int cell, int pos);
  void SetScrollRange(int range);
  std::string ShortHitPath(const std::string& path) const;
  // The folder that search check box n (1..3) stands for; empty when it is disabled.
  std::string SearchFolder(int n) const;

  bool filling_ = false;
  bool closing_ = false;
  bool previewLoaded_ = false;  // Preview holds the whole of LoadedPath
  std::string searchFolders_[3];  // the folders of CBC1..CBC3 as set at show
  std::string searchText_;

 public:
  // Controls named as the form names them (objectName is the same text).
  QWidget* Panel1 = nullptr;
  TScrollBoxPaint* SBP = nullptr;
  TDrawnPageControl* PageCtl = nullptr;
  QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr;
  QToolButton *SB1 = nullptr, *SB2 = nullptr, *SB3 = nullptr, *SBEmp = nullptr;
  QListWidget *LBDir = nullptr, *FLB = nullptr, *LBC = nullptr;
  QLineEdit* EditC = nullptr;
  QPushButton *BitBtnC1 = nullptr, *BitBtnC2 = nullptr, *BtnOK = nullptr, *BitBtn5 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  TPathCheckBox *CBC1 = nullptr, *CBC2 = nullptr, *CBC3 = nullptr;  // captions: the folders
  QRadioButton *RB1 = nullptr, *RB2 = nullptr;
  TSaisieNombre* SN1 = nullptr;
  QCheckBox *CBNom = nullptr, *CBDossier = nullptr, *CBNumero = nullptr, *CBOrigine = nullptr;
  QLabel* LabGrille = nullptr;
  QRadioButton *RBG1 = nullptr, *RBG2 = nullptr, *RBG3 = nullptr;
  QRadioButton *RB20 = nullptr, *RBCu = nullptr, *RBCo = nullptr, *RB23 = nullptr;
  QFrame *Pan1 = nullptr, *Pan2 = nullptr, *Pan3 = nullptr;
  QCheckBox* CBMirroir = nullptr;
  QLabel *Lab_EM = nullptr, *Lab_CMS = nullptr;
  QLabel *LabDir1 = nullptr, *LabDir2 = nullptr, *LabSym = nullptr;
};

// Geometry of the all-components preview.
namespace preview_cells {
// Cell width in pixels: area width div columns; 0 when no cell fits.
int CellSize(int areaWidth, int columns);
// Index of the cell under (x, y) for `count` entries, or -1.
int HitCell(int x, int y, int areaWidth, int columns, int scroll, int count);
// Pixels per millimetre of a footprint with side bounds `b` in a cell.
double CellScale(const TRect& b, int cell);
// The single preview's grid step in pixels (2.54 mm at the scale).
int GridStep(double scale);
// A font's height in pixels for a size in points (negative: a character height).
int PointsToHeight(int points);
}  // namespace preview_cells

// The window, created at start-up after the main window.
extern TDlg135* Dlg135;
