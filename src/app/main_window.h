#pragma once
// The main window: the open pack file and its lines, the line being edited, the scene
// options, the folder settings, the language and the program mode.
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "platform/textfile.h"

#include "app/pack_file_content.h"

#include "engine/engine.h"
#include "engine/scene_text.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class TDrawnPageControl;
class TSaisieNombre;
class QToolButton;
class PackLinesModel;
class TLocOpenDialog;
namespace platform {
class ProfileEdit;
}

class TChild : public QWidget {
  Q_OBJECT
 public:
  explicit TChild(QWidget* parent = nullptr);
  ~TChild() override;

  // Status panel kinds: 0 success (green), 1 failure (red), 2 information.
  void ShowStatus(int kind, const std::string& text);
  void ClearStatus();
  void RefreshControls();
  void ApplySoftwareMode();
  void Relayout();
  void UpdateLineCounter();
  // The settings file is read once by ReadSettings and written once by each save: the
  // writes below change `ini` in memory, and SaveSettings or WriteLastLine(path) write it.
  void ReadSettings();
  void ReadSearchHistory(const platform::ProfileEdit& ini);
  // The "Pakvue" section, then the search history; a value the file cannot hold (one with
  // a line break) is left as the file has it and its reason added to `refused`.
  void WriteSettings(platform::ProfileEdit& ini, std::vector<std::string>& refused);
  void WriteSearchHistory(platform::ProfileEdit& ini, std::vector<std::string>& refused);
  int ReadLastLine(const std::string& path) const;
  // The selected line's index under `path` in "OldLine"; nothing without a selected line, or
  // for a path no key can hold (one holding "=").
  void WriteLastLine(platform::ProfileEdit& ini, const std::string& path);
  // The same, written at once (before another pack file is opened).
  void WriteLastLine(const std::string& path);
  // What the window keeps when it closes: the settings and the open file's selected line, in
  // one write of the file, then the search window's state in its own file. What could not be
  // kept is reported in one message box.
  bool SaveSettings();
  void SelectLastLine();
  // The window caption in the current language, naming the pack file whose lines the list
  // holds (none before a file is read, nor after a refused open).
  void SetFileCaption();

  // Pack file handling.
  void OpenPackFile(const std::string& path);
  void LoadPackFile();
  // A line replaced by one built from scratch (the line editor could not read it): the list
  // before, old line included, and the line's index.
  struct ReplacedLine {
    std::string before;
    int index = -1;
  };
  // Writes the list to the ".bak" copy, then to the pack file. With `replaced`, the list
  // before is first kept in a copy of its own (kept_copy.h), which the status names.
  bool SavePackFile(const ReplacedLine* replaced = nullptr);
  std::string BackupFileName() const;
  void ShowLine(bool hint);
  void FindNext();
  void AddToHistory(const std::string& text);
  bool InHistory(const std::string& text) const;
  // The macro names (field 31 without its "(") that the decodable lines of a pack file call,
  // sorted without case, each once.
  static std::vector<std::string> ListModelMacros(const std::string& packFile);
  void UpdateMoveButtons();
  void ClearLineControls();
  void UpdatePackageCount();
  // Field 0 of `line` into the package box as the mode shows it (Eagle: one item per name).
  void ShowPackageField(const std::string& line);
  // True when the list holds the lines of a file (not the message of a file that could
  // not be read).
  bool ListHoldsFile() const { return !listHoldsMessage_; }

  // A text built in the language active when it is asked for.
  using Wording = std::function<std::string()>;
  // Changes that are not on disk: a save failed, or was cancelled because the file had
  // changed outside Pakvue. The red notice beside the status stays while they are pending.
  bool HasUnsavedChanges() const { return unsaved_; }
  // What drops the list: another file opened, a mode switch (the file stays, read again on a
  // discard), the window closing.
  enum class Leave { OtherFile, ModeSwitch, Closing };
  // Before the list is dropped: with pending changes, asks whether to save them again,
  // discard them or cancel, each answer saying what it does for that `leave`. True when the
  // caller may go on.
  bool ConfirmLeave(Leave leave);
  // Reads the pack file again and selects the line selected before, found by its text near
  // its place; the edit box keeps its text, also when the file can no longer be read. The
  // status says so, `note` appended.
  void ReloadPackFile(const std::string& note = {});
  // Reads the pack file again over changes that are not in it: the list as it stands is first
  // kept in a new file of its own (kept_copy.h), which the status names. When that copy cannot
  // be written nothing is read: the changes stay pending and the red status says why; false
  // then.
  bool KeepListAndReload();
  // When the file on disk changed outside Pakvue and the user was not asked about that
  // version yet: offers to reload it.
  void OfferOutsideReload();

  // Line fields and thumbnails.
  bool SetLineField(int n, const std::string& value);
  void ShowAngleField();
  void ShowModelImage();
  void ShowImageControls(bool visible);
  // The package box's text from a name chosen in the search window; a name field 0 cannot
  // hold (":" or a control character) is refused with the red status.
  void SetPackageText(const std::string& name);
  // Circadel mode: field 0 from a footprint chosen in the component search window.
  void ChooseFootprint();

  // Scene files and POV-Ray.
  bool GeneratePovFile(const std::string& line, const std::string& folder, bool interactive);
  void WriteViewOptions();
  // The notice shown when the include folder and the scene folder differ: Pakvue's renders
  // need nothing, renders started elsewhere need the Library_Path line in the user's
  // POV-Ray configuration file.
  void ShowPovrayIniAdvice();
  // The POV-Ray command of the last render, as text.
  std::string LastRenderCommand;
  // True while a render started from the window runs.
  bool RenderRunning() const { return renderRunning_; }
  // The file's text as the widgets show it, and back: UTF-8 files stay UTF-8, any other
  // file is Windows-1252.
  QString LineToQ(const std::string& bytes) const;
  std::string LineFromQ(const QString& text) const;
  TOptionVue3D ViewOptions;

  // The selected list line, -1 for none.
  int SelectedIndex() const;
  void SelectIndex(int index);

  // State read by the other parts of the window and by tests.
  std::string CurrentLine;
  std::string PackFileName;
  std::string IniFileName;
  std::string IntroFileName;
  std::string PovFileName;
  std::string ImageBaseName;
  std::vector<std::string> PovText;
  bool DialogOpen = false;
  bool PackLoaded = false;
  bool PackageFound = false;
  int32_t SearchNext = 0;
  TLAssign LineAssign;
  std::string OldFile;
  uint8_t Soft = 0;
  bool EagleMode = false;
  std::array<std::string, 11> History;  // 1..10

  PackLinesModel* Lines() const { return lines_; }

 public slots:
  void FormShow();
  void FormDestroy();
  void FormResize();
  void RBWTClick();
  void RB_FRClick();
  void RBVue1aClick();
  void Button4Click();
  void Button5Click();
  void Button15Click();
  void Button26Click();
  void Button28Click();
  void Button18Click();
  void Button19Click();
  // The about box and the help file's first page.
  void Button7Click();
  void BitBtn2Click();
  // Pack file handling.
  void Button1Click();
  void Button14Click();
  void Button2Click();
  void Button20Click();
  void Button9Click();
  void Button17Click();
  void LBClick();
  void BtnL1Click();
  void BtnL2Click();
  void BtnL3Click();
  void BitBtn3Click();
  void BitBtn4Click();
  // Saves the pending changes again.
  void BtnSauverClick();
  void Edit_packChange();
  // The caption of the field under the caret of `Edit_pack`, in the active language.
  void ShowFieldCaption();
  void Edit_packKeyUp();
  void SBChercheClick();
  void SBSuivantClick();
  void SBClearClick();
  void SBListeClick();
  void SBEditClick();
  void Button10Click();
  void Button11Click();
  void Button12Click();
  void Button16Click();
  void Button27Click();
  // Line fields and thumbnails.
  void BtnA1Click();
  void Button13Click();
  void Button21Click();
  void Button22Click();
  void Button23Click();
  void Button24Click();
  void Button25Click();
  void BtnV3Click();
  void BtnV1Click();
  void LBDblClick();
  // Stores the line the line editor gave back for the selected line (`before`); `decoded`
  // tells whether the editor could read `before`.
  void StoreEditedLine(const std::string& before, const std::string& edited, bool decoded);
  void BtnCopier1Click();
  void BtnColler1Click();
  void BtnCopier2Click();
  void BtnColler2Click();
  void BtnClear2Click();
  void BtnCopier3Click();
  void BtnColler3Click();
  void BtnClear3Click();
  // Scene files and POV-Ray.
  void BtnPov1Click();
  void BtnPov2_Click();
  void BtnPov3Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  // The form's translation component: reads its texts and follows the language.
  void CreateTranslation();
  QWidget* BuildFilePanel();
  QWidget* BuildListPanel();
  QWidget* BuildLinePanel();
  QWidget* BuildPages();
  QWidget* BuildScenePanel();
  QWidget* BuildFolderPanel();
  QWidget* BuildTopBar();
  void ChooseFolder(std::string& folder);
  void AdviseWhenFoldersDiffer();
  int ListFontSize() const;
  // Within 1 to 72 points, as read from the settings and through "+" and "-".
  void SetListFontSize(int points);

  void ConnectHandlers();
  // Writes the settings file and reports what could not be kept: `refused` (settings the
  // file cannot hold) and a failed write. True when everything was kept.
  bool SaveSettingsFile(platform::ProfileEdit& ini, const std::vector<std::string>& refused);
  // Why the last GeneratePovFile wrote nothing.
  enum class SceneFailure { None, Introduction, Line, Name, Write };
  void RenderFinished(const std::string& scene, const std::string& program, qint64 startedAt,
                      int exitCode, bool started, bool crashed, const std::string& output);
  std::string ThumbnailBase() const;
  void FitThumbnail();
  void ClearThumbnail();
  bool LoadPackBytes(std::string& bytes);
  std::vector<std::string> PackageItems() const;
  void OpenFixedFile(const char* name);
  bool RefuseLineBreaks(const std::string& text);
  // A list change needs a file: without one (none opened, or one that could not be read)
  // the red status says so and true is returned.
  bool RefuseWithoutFile();
  // Before a save: true when the file on disk is the one last read or written (or is gone),
  // or the user chose to overwrite it; `expected` is then the file as it is, which the save
  // may replace. An overwritten version is first kept in a copy of its own, written when the
  // user answers and named in `note`; a version that changed again while the question was
  // open is asked about again. False when nothing may be written: the user read the file
  // again (the list kept first, see KeepListAndReload) or cancelled (the change stays
  // pending), or the copy could not be kept.
  bool MayOverwrite(PackFileContent& expected, std::string& note);
  // `reason` words why the changes are pending, in the language active when it is shown.
  void MarkUnsaved(Wording reason);
  std::string UnsavedReason() const;
  void MarkSaved(const PackFileContent& onDisk);
  void ShowUnsavedNotice();
  // A selected line that was in view stays in view when the list's view shrinks.
  void KeepSelectedLineInView(const QSize& oldSize);
  void ReplaceSelectedLine(const std::string& line);
  std::string EditPackText() const;
  void SetEditPackText(const std::string& text);
  std::string FieldRefusal(int n) const;
  bool DecodeCurrentLine(bool interactive);

  PackLinesModel* lines_ = nullptr;
  bool listHoldsMessage_ = false;
  PackFileContent synced_;    // the file as Pakvue last read or wrote it
  PackFileContent offered_;   // the outside version the user was last asked about
  bool unsaved_ = false;
  Wording unsavedReason_;
  bool askingOutside_ = false;
  platform::TextLayout packLayout_;
  bool utf8File_ = false;
  bool renderRunning_ = false;
  SceneFailure sceneFailure_ = SceneFailure::None;
  QImage thumbnail_;
  std::string statusText_;  // the text of the last status, without its prefix
  bool selecting_ = false;
  bool shown_ = false;
  bool destroyed_ = false;

 public:
  // Controls named as the form names them (objectName is the same text).
  QListView* LB = nullptr;
  QLineEdit *Edit_pack = nullptr, *EditFilePack = nullptr, *EditPovExe = nullptr;
  QLineEdit *Edit_Image = nullptr, *Edit_Comment = nullptr, *Edit_Valeur = nullptr;
  QComboBox *CBBCherche = nullptr, *CBBBoitier = nullptr;
  QLabel* LabNonSauve = nullptr;  // the red notice of pending changes
  QPushButton* BtnSauver = nullptr;
  QLabel *PInfo = nullptr, *LabIndex = nullptr, *LabLigne = nullptr, *LabChamp = nullptr;
  QLabel *LabNBBoitier = nullptr, *LabAngle = nullptr;
  QLabel *Lab_DirPVengine = nullptr, *Lab_DirINC = nullptr, *Lab_DirDAT = nullptr;
  QLabel *Lab_DirVignette = nullptr, *Lab_DirPOV = nullptr;
  QLabel *Label5 = nullptr, *LabDir1 = nullptr, *LabDir2 = nullptr, *LabDir3 = nullptr;
  QLabel *LabDir4 = nullptr, *LabDir5 = nullptr;
  QLabel *Image3D = nullptr, *Lab3D1 = nullptr, *Lab3D2a = nullptr, *Lab3D2b = nullptr;
  QLabel *Lab3D2c = nullptr, *Lab3D2d = nullptr;
  QRadioButton *RB_FR = nullptr, *RB_ES = nullptr, *RB_EN = nullptr;
  QRadioButton *RBWT = nullptr, *RBEA = nullptr;
  QRadioButton *RBVue1a = nullptr, *RBVue1b = nullptr, *RBVue2 = nullptr, *RBVue3 = nullptr;
  QRadioButton *RBVue4 = nullptr, *RBVue5 = nullptr, *RBVue6 = nullptr;
  QRadioButton *RBGrille1 = nullptr, *RBGrille2 = nullptr, *RBGrille3 = nullptr;
  QRadioButton *RBnom1 = nullptr, *RBNom2 = nullptr;
  QCheckBox *CBZm = nullptr, *CBZp = nullptr, *CBQuadV = nullptr, *CBRot = nullptr;
  QCheckBox *CB_Valeur = nullptr, *CBCoupe = nullptr, *CBAxeXZ = nullptr, *CBAxeY = nullptr;
  QCheckBox *CBHDRI = nullptr;
  TSaisieNombre* SNNbLigne = nullptr;
  TDrawnPageControl* DrawnPageControl1 = nullptr;
  QWidget* Panel10 = nullptr;
  QPushButton *Button1 = nullptr, *Button14 = nullptr, *Button2 = nullptr, *Button20 = nullptr;
  QPushButton *Button9 = nullptr, *Button17 = nullptr, *Button16 = nullptr, *Button12 = nullptr;
  QPushButton *Button10 = nullptr, *Button11 = nullptr, *Button27 = nullptr;
  QPushButton *BtnL1 = nullptr, *BtnL2 = nullptr, *BtnL3 = nullptr;
  QPushButton *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn2 = nullptr;
  QPushButton *Button18 = nullptr, *Button19 = nullptr, *Button7 = nullptr;
  QPushButton *BtnV1 = nullptr, *BtnV2 = nullptr, *BtnV3 = nullptr;
  QPushButton *BtnPov1 = nullptr, *BtnPov2 = nullptr, *BtnPov3 = nullptr;
  QPushButton *Button4 = nullptr, *Button5 = nullptr, *Button15 = nullptr, *Button26 = nullptr;
  QPushButton *Button28 = nullptr;
  QPushButton *Button13 = nullptr, *Button8 = nullptr, *Button3 = nullptr, *BtnA1 = nullptr;
  QPushButton *Button6 = nullptr, *Button23 = nullptr, *Button25 = nullptr, *Button21 = nullptr;
  QPushButton *Button22 = nullptr, *Button24 = nullptr;
  QPushButton *BtnCopier1 = nullptr, *BtnColler1 = nullptr, *BtnCopier2 = nullptr;
  QPushButton *BtnColler2 = nullptr, *BtnClear2 = nullptr, *BtnCopier3 = nullptr;
  QPushButton *BtnColler3 = nullptr, *BtnClear3 = nullptr;
  QToolButton *SBCherche = nullptr, *SBSuivant = nullptr, *SBClear = nullptr;
  QToolButton *SBListe = nullptr, *SBEdit = nullptr;
  // The file dialogs' filters, translated with the form.
  TLocOpenDialog *locOpenDialog = nullptr, *locSaveDialog = nullptr, *locOpenPictureDialog = nullptr;
};

// The program's main window.
extern TChild* Child;

// The POV-Ray configuration file the user's renders read: $POVINI when set, else
// ~/.povray/3.7/povray.ini.
std::string PovrayUserConfigFile();
