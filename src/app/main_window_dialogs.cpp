// The main window's dialogs on a line: the line editor on a double click, and the
// component search window that views or chooses a line's footprint.
#include <QComboBox>
#include <QLabel>

#include "app/line_editor.h"
#include "app/component_search_window.h"
#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "common/files_and_programs.h"
#include "platform/numbers.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

using platform::FromQ;

void TChild::LBDblClick() {
  const int index = SelectedIndex();
  if (index < 0 || !ListHoldsFile()) return;
  DialogOpen = true;
  {
    TDlg101 dialog(this);
    const std::string before = lines_->Line(index);
    dialog.Line = before;
    dialog.FolderLabel = FromQ(Label5->text());
    dialog.ImageFolderLabel = FromQ(LabDir4->text());
    dialog.FootprintOK = PackLoaded && FootprintFolderExists();
    dialog.Soft = Soft;
    dialog.Utf8 = utf8File_;
    if (dialog.exec() == 1) StoreEditedLine(before, dialog.Line, dialog.Decoded());
  }
  DialogOpen = false;
}

void TChild::StoreEditedLine(const std::string& before, const std::string& edited, bool decoded) {
  const int index = SelectedIndex();
  if (!decoded && edited == before) {
    // A line the editor could not read, given back untouched: nothing to write.
    ShowStatus(2, Tri("Ligne non modifiée", "Línea no modificada", "Line not modified"));
    return;
  }
  CurrentLine = edited;
  if (index < 0) return;
  // A line the editor could not read is replaced by one built from scratch: the list as it
  // was, old line included, is kept in a copy of its own, which the status names.
  const ReplacedLine replaced{platform::JoinTextLines(lines_->Lines(), packLayout_), index};
  ReplaceSelectedLine(CurrentLine);
  // The edited line is the line being worked on, in the edit box as a line changed there
  // would be: a file changed outside Pakvue and read again instead of saved leaves it there.
  SetEditPackText(CurrentLine);
  const bool saved = SavePackFile(decoded ? nullptr : &replaced);
  if (!saved && !unsaved_) return;  // read again: the list shows the file, the edit box the line
  const std::string status = statusText_;
  ShowLine(false);
  UpdateLineCounter();
  // The status that names the copy kept stays, whatever showing the line said.
  if (saved && !decoded) ShowStatus(0, status);
}

void TChild::BtnV1Click() {
  if (Dlg135) Dlg135->ViewFootprint(FromQ(CBBBoitier->currentText()));
}

void TChild::ChooseFootprint() {
  std::string name;
  if (!Dlg135 || !Dlg135->ChooseFootprint(name)) return;
  // Footprint names are program text; the line holds the file's encoding.
  if (SetLineField(0, LineFromQ(platform::ToQ(name)))) CBBBoitier->setEditText(platform::ToQ(name));
}
