// The main window's line fields (package, angle, macro, comment), the clipboard buttons,
// the thumbnail and the package buttons.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/image_window.h"
#include "app/model_picture.h"
#include "app/package_list_dialog.h"
#include "app/main_window.h"
#include "localisation/gui/translated_dialogs.h"
#include "app/main_window_line_box.h"
#include "common/text_and_numbers.h"
#include "footprint/drawable_objects.h"
#include "platform/gui/file_dialogs.h"
#include "platform/paths.h"
#include "platform/qtext.h"

using platform::FromQ;
using platform::ToQ;

namespace {
std::string LongCaption(int n) {
  std::string caption;
  FieldCaption(n, false, caption);
  return caption;
}

std::string NotModified() { return Tri("non modifié", "No modificado", "not modified"); }

}  // namespace

std::string TChild::FieldRefusal(int n) const {
  return LongCaption(n) + ": " +
         Tri("le texte ne peut contenir ni \":\" ni caractère de contrôle (saut de ligne, tabulation...)",
             "el texto no puede contener \":\" ni carácter de control (salto de línea, tabulación...)",
             "the text may hold neither \":\" nor a control character (line break, tab...)");
}

// Only the edit box's line and the status change here, not the list. A value PackFieldTextAllowed
// refuses, or one whose decoded text holds a control character, is refused before the line is
// touched. Otherwise ReplaceLineField builds the new line; when it cannot, the edit box keeps its
// text and the status says the field was not modified.
bool TChild::SetLineField(int n, const std::string& value) {
  if (!PackFieldTextAllowed(n, value) || ControlCharCount(LineToQ(value)) > 0) {
    ShowStatus(1, FieldRefusal(n));
    return false;
  }
  std::string line;
  if (!ReplaceLineField(EditPackText(), n, value, line)) {
    ShowStatus(1, LongCaption(n) + ": " + NotModified());
    return false;
  }
  SetEditPackText(line);
  // The status shows the value decoded as the file's encoding, e.g. the angle button gives the
  // field's caption followed by "=90".
  ShowStatus(0, LongCaption(n) + "=" + FromQ(LineToQ(value)));
  return true;
}

void TChild::ShowAngleField() {
  const std::string text = EditPackText();
  std::string field;
  // Field 14 is read only when the line holds at least 14 colons; a missing or non-numeric field
  // shows "?". For example "a:b" has one colon, so the label reads "?".
  if (CountChar(':', text) >= 14 && GetLineField(text, 14, field) && IsNumber(field))
    LabAngle->setText(ToQ(field));
  else
    LabAngle->setText(QStringLiteral("?"));
}

std::vector<std::string> TChild::PackageItems() const {
  std::vector<std::string> items;
  // Each item is turned back into the file's encoding, so the names joined into field 0 are bytes
  // the file can hold.
  for (int i = 0; i < CBBBoitier->count(); ++i) items.push_back(LineFromQ(CBBBoitier->itemText(i)));
  return items;
}

void TChild::Button13Click() {
  // In Eagle mode every item of the package box goes into field 0, joined by JoinStrings;
  // otherwise only the box's current text does.
  if (EagleMode) {
    std::string joined;
    JoinStrings(PackageItems(), joined);
    SetLineField(0, joined);
  } else {
    SetLineField(0, LineFromQ(CBBBoitier->currentText()));
  }
}

void TChild::BtnA1Click() {
  const QObject* button = sender();
  // The angle comes from the clicked button's "tag" property: 4 gives "0", 2 gives "-90", 3 gives
  // "180", and any other tag, or a call without a sender, gives "90".
  const int tag = button ? button->property("tag").toInt() : 1;
  const char* value = tag == 4 ? "0" : tag == 2 ? "-90" : tag == 3 ? "180" : "90";
  SetLineField(14, value);
}

void TChild::Button23Click() {
  std::string value = LineFromQ(Edit_Image->text());
  // Field 31 always ends in "(": "resistor" becomes "resistor(", while "resistor(" stays as it is.
  if (LastChar(value) != '(') value += '(';
  SetLineField(31, value);
  ShowModelImage();
}

void TChild::Button21Click() { SetLineField(33, LineFromQ(Edit_Comment->text())); }

void TChild::Button22Click() {
  std::string line;
  // Clearing takes the empty text straight to ReplaceLineField, without SetLineField's check.
  if (!ReplaceLineField(EditPackText(), 33, "", line)) {
    ShowStatus(1, LongCaption(33) + ": " + NotModified());
    return;
  }
  SetEditPackText(line);
  Edit_Comment->clear();
  ShowStatus(0, LongCaption(33) + "=" + "[" + Tri("vide", "nothing", "nothing") + "]");
}

// ---------------------------------------------------------------- clipboard

void TChild::BtnCopier1Click() { QApplication::clipboard()->setText(CBBCherche->currentText()); }
void TChild::BtnColler1Click() { CBBCherche->setEditText(QApplication::clipboard()->text()); }
void TChild::BtnCopier2Click() { QApplication::clipboard()->setText(CBBBoitier->currentText()); }

void TChild::BtnColler2Click() {
  // Dropping the items first removes the list of names, so the pasted text is the box's only
  // package.
  CBBBoitier->clear();
  CBBBoitier->setEditText(QApplication::clipboard()->text());
}

void TChild::BtnClear2Click() {
  CBBBoitier->clear();
  CBBBoitier->setEditText({});
}

void TChild::BtnCopier3Click() {
  Edit_Image->selectAll();
  QApplication::clipboard()->setText(Edit_Image->text());
}

void TChild::BtnColler3Click() {
  Edit_Image->clear();
  Edit_Image->setText(QApplication::clipboard()->text());
}

void TChild::BtnClear3Click() { Edit_Image->clear(); }

// ---------------------------------------------------------------- thumbnail

void TChild::ShowImageControls(bool visible) {
  for (QLabel* l : {Image3D, Lab3D1, Lab3D2a, Lab3D2b, Lab3D2c, Lab3D2d}) l->setVisible(visible);
}

std::string TChild::ThumbnailBase() const {
  // The "(" that ends field 31 is dropped: "res(" gives dir_vignette followed by "res".
  std::string base = dir_vignette + FromQ(Edit_Image->text());
  if (LastChar(base) == '(') base.pop_back();
  return base;
}

// A picture larger than its box is shown whole, scaled down with its proportions kept.
void TChild::FitThumbnail() {
  // Each fit starts from the picture as loaded, so fitting again after the box grows does not show
  // a picture already scaled down.
  if (thumbnail_.isNull()) return;
  const QSize room = Image3D->contentsRect().size();
  QImage shown = thumbnail_;
  // A box with no width or height yet shows the picture at its full size.
  if (room.width() > 0 && room.height() > 0 &&
      (thumbnail_.width() > room.width() || thumbnail_.height() > room.height()))
    shown = thumbnail_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  Image3D->setPixmap(QPixmap::fromImage(shown));
}

void TChild::ShowModelImage() {
  const std::string base = ThumbnailBase();
  // Only the thumbnail folder is searched: a macro name that names a file elsewhere finds none.
  ImageBaseName = ModelPictureInFolder(dir_vignette, base) ? FindModelPicture(base) : std::string();
  thumbnail_ = QImage();
  if (!ImageBaseName.empty()) {
    QImage picture;
    std::string error;
    // Found: only the picture label is shown, and the labels that list missing names are hidden.
    for (QLabel* l : {Lab3D1, Lab3D2a, Lab3D2b, Lab3D2c, Lab3D2d}) l->hide();
    Image3D->show();
    if (LoadModelPicture(ImageBaseName, picture, error)) {
      thumbnail_ = picture;
      FitThumbnail();
      Image3D->setToolTip(ToQ(ImageBaseName));
    } else {
      Image3D->clear();
      ShowStatus(1, error);
    }
    return;
  }
  // Not found: the four labels each name one file looked for, the base followed by one of the
  // first four extensions.
  Image3D->clear();
  Image3D->hide();
  Lab3D1->setText(ToQ(Tri("Images non trouvée: ", "Imagen no encontrado: ", "Images not found: ")));
  QLabel* labels[4] = {Lab3D2a, Lab3D2b, Lab3D2c, Lab3D2d};
  for (int i = 0; i < 4; ++i) labels[i]->setText(ToQ(base + kModelPictureExtensions[i]));
  for (QLabel* l : {Lab3D1, Lab3D2a, Lab3D2b, Lab3D2c, Lab3D2d}) l->show();
}

void TChild::Button25Click() {
  // The dialog opens at the current macro's ".png" in the thumbnail folder.
  std::string start = dir_vignette + FromQ(Edit_Image->text());
  if (LastChar(start) == '(') start.pop_back();
  std::string chosen;
  if (!locOpenPictureDialog->Execute(this, start + ".png", chosen))
    return;
  // Only the chosen file's base name is kept, in the file's encoding and ending in "(" as field 31
  // does; its folder is dropped.
  const std::string value = LineFromQ(ToQ(FileBaseName(chosen))) + "(";
  if (SetLineField(31, value)) {
    Edit_Image->setText(LineToQ(value));
    ShowModelImage();
  }
}

void TChild::Button24Click() {
  TDlg100 dialog(this);
  dialog.InfoText = FromQ(Label5->text()) + ": " + FromQ(LabDir4->text()) + ": " + dir_vignette;
  // The thumbnail shown, else the name looked for, which the window names when it finds none.
  dialog.ImageName = ImageBaseName.empty() ? ThumbnailBase() + kModelPictureExtensions[3] : ImageBaseName;
  dialog.PictureFolder = dir_vignette;
  dialog.exec();
}

// ---------------------------------------------------------------- package buttons

void TChild::BtnV3Click() {
  // Outside Eagle mode the button picks a single footprint through the component search window.
  if (!EagleMode) {
    ChooseFootprint();
    return;
  }
  TDlg102 dialog(this);
  dialog.Utf8 = utf8File_;
  dialog.SetLines(PackageItems());
  // Only result 1 goes on; any other leaves the box and the line as they were.
  if (dialog.exec() != 1) return;
  const std::vector<std::string> lines = dialog.Lines();
  CBBBoitier->clear();
  for (const auto& l : lines) CBBBoitier->addItem(LineToQ(l));
  std::string joined;
  JoinStrings(lines, joined);
  // The box shows the first name, or nothing for an empty list; the package count is updated even
  // when field 0 was refused.
  if (SetLineField(0, joined)) CBBBoitier->setEditText(lines.empty() ? QString() : LineToQ(lines.front()));
  UpdatePackageCount();
}

void TChild::SetPackageText(const std::string& name) {
  // A name chosen elsewhere passes the same check as a typed one.
  if (!PackFieldTextAllowed(0, name) || ControlCharCount(ToQ(name)) > 0) {
    ShowStatus(1, FieldRefusal(0));
    return;
  }
  // The name goes to the box only; Button13Click then writes the box's text into field 0.
  CBBBoitier->setEditText(ToQ(name));
}
