/*
 * Builds the program-wide translation form. Its dispatcher starts on French and is registered
 * under a fixed name so that other forms can find it. SwitchLanguage turns the main window's radio
 * buttons into language numbers (1 French, 2 Spanish, 3 English), in the same order as the names
 * given to locLD. It passes that number on to the help messages and to Qt's own translations.
 * SelectFolderPrompt uses the form's browser, or a local one with the same flags when the form
 * does not exist yet.
 */
#include "app/translation_form.h"

#include <QRadioButton>

#include "app/main_window.h"
#include "common/help_router.h"
#include "engine/engine.h"
#include "localisation/gui/loc_form.h"
#include "platform/gui/file_dialogs.h"

TFTrad* FTrad = nullptr;

namespace {
const char* const kDispatcherName = "FTrad.locLD";
}

TFTrad::TFTrad(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("FTrad"));
  locLD.Loading = true;
  locLD.SetNumOfLanguages(3);
  locLD.SetLangNames({"Francais", "Spanish", "Anglais"});
  locLD.SetActiveLanguage(1);
  locLD.SetLanguage("Francais");
  locLD.Loading = false;
  locLangDialog.SetNumOfLanguages(3);
  locLangDialog.SetLangNames({"Francais", "Spanish", "Anglais"});
  locLangDialog.SetLanguage("Anglais");
  locLangDialog.SetNeedAllDlgs(true);
  locBrowseForFolder.CanCreateSpecialFolder = false;
  locBrowseForFolder.Flags = {TBIFlag::EditBox, TBIFlag::NewDialogStyle, TBIFlag::ReturnFSAncestors,
                              TBIFlag::ReturnOnlyFSDirs};
  locBrowseForFolder.RootFolder = TCSIDL::csDesktop;
  RegisterDispatcher(kDispatcherName, &locLD);
}

TFTrad::~TFTrad() {
  // Unregisters only while the name still points at this dispatcher, so a later registration under
  // the same name is left in place.
  if (FindDispatcher(kDispatcherName) == &locLD) RegisterDispatcher(kDispatcherName, nullptr);
}

void TFTrad::SwitchLanguage() {
  if (!Child) return;
  if (Child->RB_FR->isChecked()) {
    TriMessage.Langue = 1;
    locLD.SetActiveLanguage(1);
  }
  if (Child->RB_EN->isChecked()) {
    TriMessage.Langue = 3;
    locLD.SetActiveLanguage(3);
  }
  if (Child->RB_ES->isChecked()) {
    TriMessage.Langue = 2;
    locLD.SetActiveLanguage(2);
  }
  // The help's messages, and Qt's own texts in the standard dialogs, follow.
  SetHelpMessageLanguage(TriMessage.Langue);
  // Indexed by language number: 1 gives "fr" and 2 gives "es"; 0, 3 (English) and any number
  // outside 1..3 give an empty name.
  static const char* const kQtLocales[] = {"", "fr", "es", ""};
  const int language = locLD.ActiveLanguage();
  InstallQtTranslation(language >= 1 && language <= 3 ? kQtLocales[language] : "");
}

std::string SelectFolderPrompt(QWidget* owner, const std::string& initialFolder,
                               const std::string& prompt) {
  std::string start;
  // The start is the initial path when it ends in "/", otherwise the part up to and including its
  // last "/"; e.g. "/home/u/pack.txt" gives "/home/u/", and a path with no "/" gives an empty
  // start.
  if (!initialFolder.empty() && initialFolder.back() == '/') {
    start = initialFolder;
  } else {
    auto slash = initialFolder.rfind('/');
    if (slash != std::string::npos) start = initialFolder.substr(0, slash + 1);
  }
  try {
    // The translation form's browser; a browser of the same settings before that form exists.
    TLocBrowseForFolder standIn;
    standIn.Flags = {TBIFlag::EditBox, TBIFlag::NewDialogStyle, TBIFlag::ReturnFSAncestors, TBIFlag::ReturnOnlyFSDirs};
    TLocBrowseForFolder& browser = FTrad ? FTrad->locBrowseForFolder : standIn;
    browser.Title = prompt;
    browser.SelectedDir = start;
    // A cancelled browser returns the initial folder as given, not the trimmed start folder.
    if (!browser.Execute(owner)) return initialFolder;
    std::string chosen = browser.SelectedDir;
    if (chosen.back() != '/') chosen += '/';
    return chosen;
  } catch (...) {
    return initialFolder;
  }
}

std::string SelectFolder(QWidget* owner, const std::string& initialFolder) {
  return SelectFolderPrompt(owner, initialFolder, "");
}
