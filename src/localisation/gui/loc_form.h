#pragma once
// The translation component of a Qt form: a child object of the form ("locLang1") that
// holds the form's TLocLang, reads the form's embedded "TranslationData" at creation and
// links to the program's dispatcher, which translates the form into the active language.
#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "localisation/gui/loc_qt_properties.h"
#include "localisation/translation_component.h"

class TLocFormLang : public QObject {
  Q_OBJECT
 public:
  struct Settings {
    TLocStrings langNames{"Francais", "Spanish", "Anglais"};
    std::string language = "Francais";
    std::string dispatcher = "FTrad.locLD";  // empty: none
    bool needAllDlgs = false;
  };
  // `dataResource` names the form's embedded data (":/translations/TDlg102"); a form without
  // one keeps the texts it was built with.
  TLocFormLang(QWidget* form, const QString& dataResource, const Settings& settings,
               const char* name = "locLang1");
  ~TLocFormLang() override;
  TLocLang& Lang() { return *lang_; }
  bool DataFound() const { return dataFound_; }

 private:
  TLocQtForm owner_;
  std::unique_ptr<TLocLang> lang_;
  bool dataFound_ = false;
};

// The bytes of an embedded translation data stream; empty when there is none.
std::string ReadTranslationResource(const QString& dataResource);
// The translation component of a form, or nullptr.
TLocLang* FormLang(QWidget* form);
// The screen cursor during a translation pass, through Qt's override cursor.
void InstallLocScreen();
// Qt's own texts (the file dialog's views and menus, the standard context menus) in a
// language: "fr", "es", or empty for Qt's English. False when Qt has no translation for it.
bool InstallQtTranslation(const std::string& locale);
