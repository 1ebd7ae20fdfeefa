/*
 * Maps the main window's language radio buttons to the shared language code, and wraps the
 * platform folder dialog so that callers always get back a folder path: the chosen one, or the one
 * they passed in.
 */
#include "app/Traduction.h"

#include <QRadioButton>

#include "app/child1.h"
#include "engine/u3D2.h"
#include "platform/gui/file_dialogs.h"

TFTrad* FTrad = nullptr;

// With no main window nothing changes. The buttons are tested in the order French (1), English
// (3), Spanish (2), so if several were checked the last match wins; with none checked both codes
// keep their previous value.
void TFTrad::SwitchLanguage() {
  if (!Child) return;
  if (Child->RB_FR->isChecked()) {
    TriMessage.Langue = 1;
    activeLanguage_ = 1;
  }
  if (Child->RB_EN->isChecked()) {
    TriMessage.Langue = 3;
    activeLanguage_ = 3;
  }
  if (Child->RB_ES->isChecked()) {
    TriMessage.Langue = 2;
    activeLanguage_ = 2;
  }
}

std::string SelectFolderPrompt(QWidget* owner, const std::string& initialFolder,
                               const std::string& prompt) {
  std::string start;
  // The dialog starts in the folder part of the initial path: "/a/b/" is used as is, "/a/b/x.dat"
  // gives "/a/b/", and a path without any '/' leaves the start empty.
  if (!initialFolder.empty() && initialFolder.back() == '/') {
    start = initialFolder;
  } else {
    auto slash = initialFolder.rfind('/');
    if (slash != std::string::npos) start = initialFolder.substr(0, slash + 1);
  }
  try {
    std::string chosen;
    // A cancelled dialog or an empty choice hands back the initial path untouched, not the trimmed
    // start folder.
    if (!platform::Dialogs().ChooseFolder(owner, prompt, start, chosen) || chosen.empty())
      return initialFolder;
    if (chosen.back() != '/') chosen += '/';
    return chosen;
  } catch (...) {
    return initialFolder;
  }
}

std::string SelectFolder(QWidget* owner, const std::string& initialFolder) {
  return SelectFolderPrompt(owner, initialFolder, "");
}
