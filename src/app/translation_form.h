#pragma once
// The translation form: holds the program's language dispatcher, the translation component
// of the standard dialogs and the folder browser; applies the language chosen in the main
// window to the whole program.
#include <QObject>
#include <string>

#include "localisation/gui/translated_dialogs.h"
#include "localisation/translation_component.h"

class QWidget;

class TFTrad : public QObject {
  Q_OBJECT
 public:
  // Creates locLD (registered as "FTrad.locLD", which links the forms created before it),
  // locLangDialog and locBrowseForFolder.
  explicit TFTrad(QObject* parent = nullptr);
  ~TFTrad() override;
  // Reads the main window's language buttons (French, English, Spanish, in that order).
  void SwitchLanguage();
  int ActiveLanguage() const { return locLD.ActiveLanguage(); }

  TLocLangDispatcher locLD;
  TLocLang locLangDialog{nullptr};
  TLocBrowseForFolder locBrowseForFolder;
};

// The folder browser: the chosen folder with a trailing "/" in its own case, or the initial
// folder, unchanged, when the browser is cancelled or fails.
std::string SelectFolderPrompt(QWidget* owner, const std::string& initialFolder,
                               const std::string& prompt);
std::string SelectFolder(QWidget* owner, const std::string& initialFolder);

extern TFTrad* FTrad;
