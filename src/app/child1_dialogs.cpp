// The main window's dialogs on a line: the line editor on a double click, and the
// component search window that views or chooses a line's footprint.
#include <QComboBox>
#include <QLabel>

#include "app/Dial101.h"
#include "app/Dial135.h"
#include "app/child1.h"
#include "app/pack_lines_model.h"
#include "common/com_filmo.h"
#include "platform/qtext.h"

using platform::FromQ;

void TChild::LBDblClick() {
  const int index = SelectedIndex();
  if (index < 0 || !ListHoldsFile()) return;
  DialogOpen = true;
  {
    TDlg101 dialog(this);
    dialog.Line = lines_->Line(index);
    dialog.FolderLabel = FromQ(Label5->text());
    dialog.ImageFolderLabel = FromQ(LabDir4->text());
    dialog.FootprintOK = PackLoaded && FootprintFolderExists();
    dialog.Soft = Soft;
    dialog.Utf8 = utf8File_;
    if (dialog.exec() == 1) {
      CurrentLine = dialog.Line;
      if (SelectedIndex() >= 0) {
        ReplaceSelectedLine(CurrentLine);
        SavePackFile();
        ShowLine(false);
        UpdateLineCounter();
      }
    }
  }
  DialogOpen = false;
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
