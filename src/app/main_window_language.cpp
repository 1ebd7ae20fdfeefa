// The main window's translation component.
#include "app/main_window.h"
#include "localisation/gui/translated_dialogs.h"
#include "localisation/gui/loc_form.h"

void TChild::CreateTranslation() {
  locOpenDialog = new TLocOpenDialog(this, "locOpenDialog", "Fichier Pack|*.dat");
  locSaveDialog = new TLocSaveDialog(this, "locSaveDialog", "Fichier texte|*.TXT");
  locSaveDialog->DefaultExt = "txt";
  locOpenPictureDialog =
      new TLocOpenPictureDialog(this, "locOpenPictureDialog", "Images JPG, PNG, BMP, GIF|*.jpg;*.png;*.bmp;*.gif");
  TLocFormLang::Settings settings;
  settings.needAllDlgs = true;  // its open and save dialogs take every standard caption
  auto* locLang1 = new TLocFormLang(this, QStringLiteral(":/translations/TChild"), settings);
  locOpenDialog->SetLocLang(&locLang1->Lang());
  locSaveDialog->SetLocLang(&locLang1->Lang());
  // The caption names the open pack file: it is rebuilt in the new language. Without one, the
  // form's own caption stands (it names no file).
  locLang1->Lang().OnChangeLanguage = [this](TLocCustomLang*) {
    if (!PackFileName.empty() && ListHoldsFile()) SetFileCaption();
  };
}
