// The component search window's folder page (footprint folders, subfolders, files), the
// loading of a file into the preview and the placement page.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "app/component_search_window.h"
#include "common/controls/paint_scroll_box.h"
#include "common/text_and_numbers.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/qtext.h"

using platform::FromQ;
using platform::ToQ;

namespace {

bool LessNoCase(const std::string& a, const std::string& b) { return ToQ(a).compare(ToQ(b), Qt::CaseInsensitive) < 0; }

// The names of a folder's entries that `wanted` keeps, sorted without regard to case: those
// program text holds in `names`, the others in `leftOut` in their shown form.
template <class Wanted>
void FolderNames(const std::string& folder, Wanted wanted, std::vector<std::string>& names,
                 std::vector<std::string>& leftOut) {
  names.clear();
  leftOut.clear();
  std::vector<TFolderEntry> entries;
  if (folder.empty() || !ReadFolderEntries(folder, entries)) return;
  for (const TFolderEntry& e : entries)
    if (wanted(e)) (e.NameHeld ? names : leftOut).push_back(e.Name);
  std::sort(names.begin(), names.end(), LessNoCase);
  std::sort(leftOut.begin(), leftOut.end(), LessNoCase);
}

// The subfolders of a folder (links to folders too).
void Subfolders(const std::string& folder, std::vector<std::string>& names, std::vector<std::string>& leftOut) {
  FolderNames(folder, [](const TFolderEntry& e) { return e.Directory || e.LinkedDirectory; }, names, leftOut);
}

// The ".cps" entries of a folder (the extension in any case) that are no folder: a FIFO or
// a link leading nowhere is listed too, and says what it is when it is clicked.
void FootprintFiles(const std::string& folder, std::vector<std::string>& names, std::vector<std::string>& leftOut) {
  FolderNames(
      folder, [](const TFolderEntry& e) { return !e.Directory && !e.LinkedDirectory && MatchesMask(e.Name, "*.cps"); },
      names, leftOut);
}

// Entries whose names program text cannot hold close a list, greyed, and say why: no path
// could open them.
void AddLeftOut(QListWidget* list, const std::vector<std::string>& leftOut, const char* what) {
  for (const std::string& name : leftOut) {
    auto* item = new QListWidgetItem(ShownText(name + "  (nom illisible)"), list);
    item->setFlags(Qt::NoItemFlags);
    item->setToolTip(ToQ(std::string("Pakvue ne sait pas écrire le nom de ce ") + what +
                         " (caractère hors de Windows-1252) : renommez-le pour l'ouvrir."));
  }
}

}  // namespace

bool TDlg135::ListSubfolders() {
  filling_ = true;
  LBDir->clear();
  const std::string folder = FootprintFolder(FolderNumber);
  std::vector<std::string> names, leftOut;
  Subfolders(folder, names, leftOut);
  for (const std::string& name : names) {
    // The item shows the name; the folder is opened by its real name.
    auto* item = new QListWidgetItem(ShownText(name), LBDir);
    item->setData(Qt::UserRole, ToQ(name));
  }
  if (names.empty()) {
    StringList memo;
    FolderAccessMessage(memo, folder);
    for (const auto& line : memo) LBDir->addItem(ShownText(line));
    LBDir->setProperty("message", true);
    FLB->clear();
    FLBFiles.clear();
  } else {
    LBDir->setProperty("message", false);
  }
  AddLeftOut(LBDir, leftOut, "dossier");
  filling_ = false;
  return !names.empty();
}

void TDlg135::SBClick(int folder) {
  FolderNumber = folder;
  if (!ListSubfolders()) return;
  if (LBDir->currentRow() < 0) {
    LastSubfolderIndex = -1;
    filling_ = true;
    LBDir->setCurrentRow(0);
    filling_ = false;
    OpenSubfolder();
    LabDir1->setText(ShownText(FootprintFolder(FolderNumber)));
  }
}

void TDlg135::LBDirRightClick() {
  FolderNumber = FolderNumber % 3 + 1;
  QToolButton* buttons[3] = {SB1, SB2, SB3};
  buttons[FolderNumber - 1]->setChecked(true);
  ListSubfolders();
}

void TDlg135::OpenSubfolder() {
  const int index = LBDir->currentRow();
  if (index < 0 || LBDir->property("message").toBool()) return;
  if (!(LBDir->item(index)->flags() & Qt::ItemIsEnabled)) return;  // a name left out
  const std::string path = FootprintFolder(FolderNumber) + FromQ(LBDir->item(index)->data(Qt::UserRole).toString());
  filling_ = true;
  FLB->clear();
  FLBFiles.clear();
  if (platform::DirectoryExists(path)) {
    FLBDirectory = path;
    std::vector<std::string> leftOut;
    FootprintFiles(path, FLBFiles, leftOut);
    for (const std::string& name : FLBFiles) FLB->addItem(ShownText(FileBaseName(name)));
    AddLeftOut(FLB, leftOut, "fichier");
    LastSubfolderIndex = index;
    ListSource = 0;
  }
  if (ListSource == 0) {
    // The entries are now this folder's files, whichever mode shows them.
    PathList.clear();
    for (const std::string& name : FLBFiles) PathList.push_back(FLBDirectory + "/" + name);
  }
  filling_ = false;
  if (PreviewMode == 0 && !FLBFiles.empty() && FLB->currentRow() < 0) {
    filling_ = true;
    FLB->setCurrentRow(0);
    filling_ = false;
    FLBClick();
  }
}

void TDlg135::LBDirClick() {
  if (filling_) return;
  SetRadio(RB2);
  const int index = LBDir->currentRow();
  if (index >= 0 && index != LastSubfolderIndex && !LBDir->property("message").toBool()) {
    OpenSubfolder();
    LabDir2->setText(LBDir->item(index)->text());
  }
  if (PreviewMode == 1) {
    SBP->verticalScrollBar()->setValue(0);
    Repaint();
  }
}

void TDlg135::FLBClick() {
  if (filling_) return;
  SetRadio(RB1);
  if (PreviewMode != 0) return;
  CurrentIndex = FLB->currentRow();
  if (CurrentIndex < 0 || CurrentIndex >= static_cast<int>(FLBFiles.size())) return;
  LoadPreviewComponent(FLBDirectory + "/" + FLBFiles[static_cast<size_t>(CurrentIndex)]);
}

bool TDlg135::LoadIntoPreview(const std::string& path, std::string* error) {
  LoadedPath = path;
  previewLoaded_ = false;
  Preview->Clear(true);
  // A FIFO, a device, a folder or a link leading nowhere is never opened.
  if (!platform::FileExists(path)) {
    if (error)
      *error = path + " : " + (platform::PathExists(path) ? "ce n'est pas un fichier." : "fichier introuvable.");
    return false;
  }
  const TLoadResult result = Preview->LoadFromFile(path);
  if (!result.Ok) {
    if (error) *error = result.Text();
    return false;
  }
  previewLoaded_ = true;
  return true;
}

void TDlg135::LoadPreviewComponent(const std::string& path) {
  if (path == LoadedPath) return;
  std::string error;
  if (!LoadIntoPreview(path, &error)) {
    // The preview stays empty and nothing can be chosen from it; the file is left as it is.
    platform::Messages().Show(platform::MessageKind::Warning, "Chercher un composant", VisibleControlChars(error));
  }
  if (PreviewMode == 0) {
    if (CBMirroir->isChecked()) Preview->Flip();
    UpdateStateLabels();
    ShowSideMode();
    ApplySideButtons();
  }
  Repaint();
}

// ---------------------------------------------------------------- placement page

void TDlg135::ShowSideMode() {
  if (PreviewMode != 0 || !Preview) return;
  switch (Preview->Ref.SideMode) {
    case 0: RBCu->setChecked(true); break;
    case 1: RBCo->setChecked(true); break;
    case 3: RB20->setChecked(true); break;
    case 4: RB23->setChecked(true); break;
    default: break;
  }
}

void TDlg135::ApplySideButtons() {
  if (PreviewMode != 0 || !Preview) return;
  if (RB20->isChecked()) Preview->SetPadSides(3);
  if (RBCu->isChecked()) Preview->SetPadSides(1);
  if (RBCo->isChecked()) Preview->SetPadSides(2);
}

void TDlg135::RB20Click() {
  ApplySideButtons();
  UpdateStateLabels();
  Repaint();
}

void TDlg135::UpdateStateLabels() {
  const bool single = PreviewMode == 0 && Preview;
  Lab_EM->setVisible(single && CBMirroir->isChecked());
  Lab_CMS->setVisible(single && Preview->Ref.SideMode != 3);
}

void TDlg135::ShowMirrorState() {
  QFont f = CBMirroir->font();
  f.setBold(CBMirroir->isChecked());
  CBMirroir->setFont(f);
  QPalette p = CBMirroir->palette();
  p.setColor(QPalette::WindowText, CBMirroir->isChecked() ? QColor(255, 0, 0) : QColor(0, 0, 0));
  CBMirroir->setPalette(p);
}

void TDlg135::CBMirroirClick() {
  if (PreviewMode != 0 || !Preview) return;
  ShowMirrorState();
  Lab_EM->setVisible(CBMirroir->isChecked());
  Preview->Flip();
  Repaint();
}
