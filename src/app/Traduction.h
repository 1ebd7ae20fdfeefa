#pragma once
// The translation form: applies the language chosen in the main window to the whole program
// and offers the folder browser.
#include <QObject>
#include <string>

class QWidget;

class TFTrad : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Reads the main window's language buttons (French, English, Spanish, in that order).
  void SwitchLanguage();
  int ActiveLanguage() const { return activeLanguage_; }

 private:
  int activeLanguage_ = 1;
};

// The folder browser: the chosen folder with a trailing "/" in its own case, or the initial
// folder, unchanged, when the browser is cancelled or fails.
std::string SelectFolderPrompt(QWidget* owner, const std::string& initialFolder,
                               const std::string& prompt);
std::string SelectFolder(QWidget* owner, const std::string& initialFolder);

extern TFTrad* FTrad;
