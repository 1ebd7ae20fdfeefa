// The main window's translation component.
#include "app/child1.h"
#include "localisation/gui/loc_form.h"

void TChild::CreateTranslation() {
  TLocFormLang::Settings settings;
  settings.needAllDlgs = true;  // its open and save dialogs take every standard caption
  auto* locLang1 = new TLocFormLang(this, QStringLiteral(":/translations/TChild"), settings);
  // The caption names the open pack file: it is rebuilt in the new language.
  locLang1->Lang().OnChangeLanguage = [this](TLocCustomLang*) {
    if (!PackFileName.empty()) SetFileCaption();
  };
}
