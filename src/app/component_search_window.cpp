#include "app/component_search_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "app/main_window.h"
#include "app/dialog_state.h"
#include "app/help_key.h"
#include "common/files_and_programs.h"
#include "common/help_router.h"
#include "common/controls/drawn_page_control.h"
#include "common/controls/number_entry.h"
#include "common/controls/paint_scroll_box.h"
#include "common/text_and_numbers.h"
#include "footprint/canvas_qt.h"
#include "footprint/component_drawing.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/qtext.h"

TDlg135* Dlg135 = nullptr;

using platform::ToQ;

namespace {

// The footprint editor beside the program: a file named "padforge", in any letter case,
// with or without ".exe"; empty when there is none.
std::string FootprintEditorProgram() {
  const QDir folder(ToQ(platform::ExecutableFolder()));
  for (const QString& name : folder.entryList(QDir::Files | QDir::Executable)) {
    const QString lower = name.toLower();
    if (lower == u"padforge" || lower == u"padforge.exe") return platform::FromQ(folder.filePath(name));
  }
  return {};
}

// A press, a double click or a release of the right mouse button.
bool RightButtonEvent(const QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: return static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton;
    default: return false;
  }
}

}  // namespace

QString ShownText(std::string_view text) { return ToQ(VisibleControlChars(text)); }

TDlg135::TDlg135(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Dlg135"));
  setWindowTitle(ToQ("Chercher un composant"));
  // The first start: a client area of 784 x 564, which holds every page's controls whole,
  // centred on the screen. A size the user gave it comes back from the "_dlg" ini file.
  resize(784, 564);
  FS = std::make_shared<TFileSearch>();
  BuildControls();
  ConnectHandlers();
  InstallHelpKey(this, kHelpContextSearch);

  // FormCreate.
  LoadFormState(this, SuiteIniName(4), true);
  ReadSuiteFolders(2);
  QToolButton* buttons[3] = {SB1, SB2, SB3};
  for (int n = 1; n <= 3; ++n) {
    const std::string folder = FootprintFolder(n);
    buttons[n - 1]->setToolTip(folder.empty() ? ToQ("(vide)") : ShownText(folder));
  }
  Preview = std::make_unique<TComposant>();
  PathList.clear();
  FolderNumber = 1;
  SB1->setChecked(true);
  ListSubfolders();
  LoadedPath.clear();
  LastSubfolderIndex = -1;
  LBDirClick();
  Dlg135 = this;
}

TDlg135::~TDlg135() {
  // A search running in a nested event loop ends at its next step and touches nothing of
  // this window any more.
  if (FS) FS->Stop = true;
  Preview.reset();
  PathList.clear();
  if (!stateSaved_) SaveFormState(this, SuiteIniName(4), true);
  if (Dlg135 == this) Dlg135 = nullptr;
}

bool TDlg135::SaveState(std::string& error) {
  stateSaved_ = true;
  return SaveFormState(this, SuiteIniName(4), true, &error);
}

std::string TDlg135::FootprintFolder(int n) {
  if (n < 1 || n > 3) return {};
  return OptionDossier.Field[kEmpreinte1 + n - 1];
}

int TDlg135::ShowModal() {
  DialogResult = 0;  // a choice of an earlier showing never counts again
  closing_ = false;
  return exec();
}

void TDlg135::ViewFootprint(const std::string& name) {
  ViewMode = 1;
  ComponentName = name;
  ShowModal();
}

bool TDlg135::ChooseFootprint(std::string& name) {
  ViewMode = 0;
  ShowModal();
  if (DialogResult != 1) return false;
  name = ComponentName;
  return true;
}

void TDlg135::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TDlg135::done(int result) {
  closing_ = true;
  if (Searching()) FS->Stop = true;
  QDialog::done(result);
}

void TDlg135::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Repaint();
}

void TDlg135::wheelEvent(QWheelEvent* event) {
  QScrollBar* bar = SBP->verticalScrollBar();
  bar->setValue(bar->value() - event->angleDelta().y());
  QDialog::wheelEvent(event);
}

void TDlg135::FormShow() {
  PreviewMode = RB1->isChecked() ? 0 : 1;
  LabDir1->setText(ShownText(FootprintFolder(FolderNumber)));
  EnableOptions();
  FillSearchFolders();
  RBCu->setText(ToQ("CMS Coté cuivre"));
  RBCo->setText(ToQ("CMS Coté composant"));
  const std::pair<QFrame*, int32_t> swatches[3] = {{Pan1, 0xFF0000}, {Pan2, 0x008000}, {Pan3, 0x0000FF}};
  for (const auto& [panel, color] : swatches) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, ToQColor(color));
    panel->setPalette(p);
  }
  ShowSideMode();
  UpdateStateLabels();
  ShowMirrorState();
  SetDrawingOptions();
  if (ViewMode == 1 && !ComponentName.empty()) {
    PageCtl->setCurrentWidget(TabSheet2);
    EditC->setText(ToQ(ComponentName));
    // The search runs once the window stands, so that closing it during the search ends
    // the modal run as usual.
    QTimer::singleShot(0, this, [this] {
      if (isVisible()) BitBtnC1Click();
    });
  } else {
    PageCtl->setCurrentWidget(TabSheet1);
  }
}

void TDlg135::SetDrawingOptions() {
  LayerColors.ShownSides = 3;
  LayerColors.SecondSides = 1;
  LayerColors.Colors = {0xC0C0C0, 0x008000, 0x0000FF, 0x808080, 0x808000, 0xFF00FF, 0xFF0000, 0x008080,
                        0x00FFFF, 0x000080, 0x00FFFF, 0x008000, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFFFF};
  LayerColors.Flags = {0, 0, 0, 0, 0, 0};
  LayerColors.ShowPadNumbers = true;
  LayerColors.LastColor = 0xC0C0C0;
}

void TDlg135::FillSearchFolders() {
  TPathCheckBox* boxes[3] = {CBC1, CBC2, CBC3};
  for (int n = 1; n <= 3; ++n) {
    const std::string folder = FootprintFolder(n);
    TPathCheckBox* box = boxes[n - 1];
    searchFolders_[n - 1] = folder;
    if (!folder.empty()) {
      box->setEnabled(true);
      box->SetCaption(ShownText(folder));
    } else {
      box->SetCaption(ToQ("(vide)"), false);
      box->setChecked(false);
      box->setEnabled(false);
    }
  }
}

std::string TDlg135::SearchFolder(int n) const {
  const TPathCheckBox* boxes[3] = {CBC1, CBC2, CBC3};
  if (n < 1 || n > 3 || !boxes[n - 1]->isEnabled()) return {};
  return searchFolders_[n - 1];
}

void TDlg135::EnableOptions() {
  const bool all = RB2->isChecked();
  CBNom->setEnabled(all);
  SN1->SetEnabled(all);
  CBDossier->setEnabled(all && CBNom->isChecked());
  CBNumero->setEnabled(all && CBNom->isChecked());
  const bool single = RB1->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(BtnOK), static_cast<QWidget*>(SBEmp), static_cast<QWidget*>(LabGrille),
                     static_cast<QWidget*>(RBG1), static_cast<QWidget*>(RBG2), static_cast<QWidget*>(RBG3)})
    w->setEnabled(single);
  PageCtl->setTabVisible(PageCtl->indexOf(TabSheet3), PreviewMode == 0);
  UpdateStateLabels();
}

void TDlg135::SetRadio(QRadioButton* button) {
  // Checking a radio button in code runs its click handler, as a click would.
  if (button->isChecked()) return;
  button->setChecked(true);
  if (button == RB1 || button == RB2) RB1Click();
}

// ---------------------------------------------------------------- preview options

void TDlg135::RB1Click() {
  PreviewMode = RB1->isChecked() ? 0 : 1;
  Repaint();
  EnableOptions();
}

void TDlg135::OptionClick() {
  if (PreviewMode == 1) Repaint();
  EnableOptions();
}

void TDlg135::RBG1Click() {
  ReadOptions();
  Repaint();
}

void TDlg135::CBOrigineClick() {
  Repaint();
  EnableOptions();
}

// ---------------------------------------------------------------- choice

std::string TDlg135::CurrentEntryPath() const {
  const int row = SelectedEntry();
  if (row < 0) return {};
  const auto index = static_cast<size_t>(row);
  if (ListSource == 0) return index < FLBFiles.size() ? FLBDirectory + "/" + FLBFiles[index] : std::string();
  return index < PathList.size() ? PathList[index] : std::string();
}

std::string TDlg135::ChoosableName() const {
  if (!Preview || !previewLoaded_ || LoadedPath.empty()) return {};
  if (PreviewMode == 0 && LoadedPath != CurrentEntryPath()) return {};
  if (!platform::FileExists(LoadedPath)) return {};
  std::string name = RemoveFileExt(Preview->Ref.FootprintName);
  if (name.find_first_not_of(' ') == std::string::npos) return {};
  return name;
}

bool TDlg135::PassChoiceToMainWindow() {
  const std::string name = ChoosableName();
  if (name.empty()) return false;
  ComponentName = name;
  // The main window's package box takes only a name that a pack line can hold (no ":", no
  // control character): it checks the name and says why it refuses one, whichever command
  // opened this window (a choice made while viewing a footprint too).
  if (Child) Child->SetPackageText(ComponentName);
  DialogResult = 1;
  accept();
  return true;
}

void TDlg135::BtnOKClick() {
  // Without a footprint in view that loaded whole there is nothing to choose.
  if (ChoosableName().empty()) return;
  if (PreviewMode == 0) ApplySideButtons();
  PassChoiceToMainWindow();
}

void TDlg135::BitBtn5Click() {
  DialogResult = 7;
  reject();
}

void TDlg135::BitBtn2Click() { ShowHelp("Dlg_placer_comp"); }

void TDlg135::SBEmpClick() {
  if (CurrentIndex < 0 || CurrentIndex >= static_cast<int>(PathList.size())) {
    platform::Messages().Show(platform::MessageKind::Warning, "Chercher un composant",
                              "Erreur interne 01\rL'action en cours est annulée.");
    return;
  }
  const std::string file = PathList[static_cast<size_t>(CurrentIndex)];
  if (!platform::FileExists(file)) return;
  const std::string editor = FootprintEditorProgram();
  if (editor.empty()) {
    // Names what is missing.
    FileExistsMsg(platform::ExecutableFolder() + "padforge");
    return;
  }
  std::string command;
  RunProgram(editor, {file}, command);
}

// ---------------------------------------------------------------- mouse

bool TDlg135::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!SBP || !LBDir || !FLB) return QDialog::eventFilter(watched, event);  // still being built
  if (watched == SBP->viewport()) {
    if (type == QEvent::MouseMove) {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      SBPMouseMove(p.x(), p.y());
    } else if (type == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->buttons() == mouse->button() && mouse->modifiers() == Qt::NoModifier) {
        const QPoint p = mouse->position().toPoint();
        SBPMouseDown(mouse->button(), p.x(), p.y());
        return true;
      }
    }
  } else if ((watched == LBDir->viewport() || watched == FLB->viewport()) && RightButtonEvent(event)) {
    // The right button on the folder list goes on to the next footprint folder, on the file
    // list it reads the subfolder again; the list itself never sees it, so the row under the
    // pointer is neither selected nor opened. The second press of a double click is a press.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type != QEvent::MouseButtonRelease) {
      const bool rightOnly = mouse->buttons() == Qt::RightButton && mouse->modifiers() == Qt::NoModifier;
      if (watched == LBDir->viewport()) LBDirRightClick();
      else if (rightOnly) OpenSubfolder();
    }
    return true;
  } else if (type == QEvent::MouseButtonRelease) {
    if (watched == Pan1) SetRadio(RB20), RB20Click();
    if (watched == Pan2) SetRadio(RBCu), RB20Click();
    if (watched == Pan3) SetRadio(RBCo), RB20Click();
  }
  return QDialog::eventFilter(watched, event);
}

void TDlg135::SBPMouseDown(Qt::MouseButton button, int x, int y) {
  if (button == Qt::RightButton) {
    Panel1->setVisible(!Panel1->isVisible());
    Repaint();
    return;
  }
  if (button != Qt::LeftButton) return;
  if (PreviewMode == 1) {
    const int index = HitCellIndex(x, y);
    if (index < 0) return;
    CurrentIndex = index;
    if (!LoadIntoPreview(PathList[static_cast<size_t>(index)])) return;
    PassChoiceToMainWindow();
    return;
  }
  if (ChoosableName().empty()) return;
  ApplySideButtons();
  PassChoiceToMainWindow();
}
