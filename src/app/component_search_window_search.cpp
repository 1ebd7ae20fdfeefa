// The component search window's search page: the footprint files whose names hold a text,
// in the checked footprint folders and their subfolders.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>

#include "app/component_search_window.h"
#include "common/text_and_numbers.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"

using platform::FromQ;
using platform::ToQ;

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(platform::Cp1252Lower(static_cast<unsigned char>(c)));
  return text;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  return !prefix.empty() && text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == Lower(prefix);
}

void Warn(const std::string& text) {
  platform::Messages().Show(platform::MessageKind::Warning, "Chercher un composant", text);
}

// The most names a message lists.
constexpr size_t kNamesShown = 10;

// Why names were left out of a search, and the first of them.
std::string LeftOutMessage(const std::vector<std::string>& names) {
  std::string text =
      "Pakvue ne sait pas écrire le nom de ces fichiers ou dossiers (caractère hors de Windows-1252) : "
      "ils n'ont pas été cherchés. Renommez-les pour les trouver.\r";
  for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) text += "\r" + VisibleControlChars(names[i]);
  if (names.size() > kNamesShown) text += "\r... et " + std::to_string(names.size() - kNamesShown) + " autres";
  return text;
}

// A byte the program's text cannot hold, as FileNameAsText shows it: "<" and two upper-case
// hexadecimal digits, then ">".
bool ShownByteAt(const std::string& name, size_t i) {
  const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  return i + 4 <= name.size() && name[i] == '<' && hex(name[i + 1]) && hex(name[i + 2]) && name[i + 3] == '>';
}

// Whether the name of a file left out of a search (shown form) might hold `lowerText`: its
// readable characters are compared without case, and each byte it cannot hold stands for
// any character beyond ASCII (a "<XX>" that is the name's own text is compared as text
// too, so that no possible hit goes untold).
bool LeftOutNameMightHold(const std::string& shown, const std::string& lowerText) {
  const std::string name = Lower(shown);
  for (size_t start = 0; start < name.size(); ++start) {
    size_t i = start, j = 0;
    while (j < lowerText.size() && i < name.size()) {
      const bool wide = static_cast<unsigned char>(lowerText[j]) >= 0x80;
      if (wide && ShownByteAt(shown, i)) {
        i += 4;
      } else if (name[i] == lowerText[j]) {
        ++i;
      } else {
        break;
      }
      ++j;
    }
    if (j == lowerText.size()) return true;
  }
  return false;
}

}  // namespace

std::string TDlg135::ShortHitPath(const std::string& path) const {
  for (int n = 1; n <= 3; ++n) {
    const std::string caption = SearchFolder(n);
    if (StartsWithNoCase(path, caption)) return "D" + std::to_string(n) + ":  " + path.substr(caption.size());
  }
  return path;
}

void TDlg135::BitBtnC1Click() {
  if (Searching()) return;
  const std::string text = FromQ(EditC->text());
  if (text.empty()) {
    Warn("Le texte à rechercher ne peut être vide");
    return;
  }
  if (!HasNoWildcard(text)) {
    WildcardMessage();
    return;
  }
  QCheckBox* boxes[3] = {CBC1, CBC2, CBC3};
  if (!CBC1->isChecked() && !CBC2->isChecked() && !CBC3->isChecked()) {
    Warn("Il faut sélectionner au minimum un dossier");
    return;
  }
  SetRadio(RB2);
  BitBtnC1->setEnabled(false);
  BitBtnC2->setEnabled(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // From now on the list holds the hits: a repaint during the walk must not refill it from
  // the open subfolder.
  ListSource = 1;
  PathList.clear();
  filling_ = true;
  LBC->clear();
  filling_ = false;
  searchText_ = Lower(text);

  // The walk lets events run: the window may be closed, or even destroyed, meanwhile.
  const QPointer<TDlg135> self(this);
  const std::shared_ptr<TFileSearch> search = FS;
  std::vector<std::string> leftOut;
  for (int n = 1; n <= 3; ++n) {
    if (!boxes[n - 1]->isChecked() || SearchFolder(n).empty()) continue;
    std::string pattern = SearchFolder(n) + "*" + ".cps";
    search->SearchFile = pattern;
    search->OnFinish = [self](TFileSearch*) {
      if (self) self->FSFinish();
    };
    search->Execute();
    if (!self) {
      QApplication::restoreOverrideCursor();
      return;
    }
    // A folder left out may hold hits; a file only when its name might hold the text.
    for (const std::string& name : search->NamesLeftOut())
      if (name.back() == '/' || LeftOutNameMightHold(FileBaseName(name), searchText_))
        leftOut.push_back(ShortHitPath(name));
    if (search->Stop) break;
  }
  BitBtnC1->setEnabled(true);
  BitBtnC2->setEnabled(false);
  QApplication::restoreOverrideCursor();
  if (ViewMode == 1 && !closing_) {
    const QString wanted = ShownText(ComponentName + ".cps");
    for (int i = 0; i < LBC->count(); ++i) {
      if (LBC->item(i)->text().contains(wanted, Qt::CaseSensitive)) {
        filling_ = true;
        LBC->setCurrentRow(i);
        filling_ = false;
        LBCClick();
      }
    }
  }
  // A name that program text cannot hold is never reported by a path naming another file,
  // or none: the search says what it could not look at.
  if (!leftOut.empty() && !closing_) Warn(LeftOutMessage(leftOut));
}

void TDlg135::FSFinish() {
  ListSource = 1;
  filling_ = true;
  for (const std::string& path : FS->FilesFound()) {
    // A folder whose name ends in ".cps" is no footprint.
    if (platform::DirectoryExists(path)) continue;
    if (Lower(FileBaseName(path)).find(searchText_) == std::string::npos) continue;
    PathList.push_back(path);
    LBC->addItem(ShownText(ShortHitPath(path)));
  }
  filling_ = false;
  Repaint();
}

void TDlg135::BitBtnC2Click() {
  if (FS) FS->Stop = true;
}

void TDlg135::LBCClick() {
  if (filling_) return;
  SetRadio(RB1);
  if (PreviewMode != 0) return;
  const int index = LBC->currentRow();
  if (index < 0 || index >= static_cast<int>(PathList.size())) return;
  CurrentIndex = index;
  const std::string path = PathList[static_cast<size_t>(index)];
  LoadPreviewComponent(path);
  for (int n = 1; n <= 3; ++n)
    if (StartsWithNoCase(path, SearchFolder(n))) LabDir1->setText(ShownText(SearchFolder(n)));
  const StringList parts = SplitToFields(path, '/');
  LabDir2->setText(parts.size() >= 2 ? ShownText(parts[parts.size() - 2]) : QString());
  LabSym->setText(ShownText(Preview->Ref.FootprintName));
}
