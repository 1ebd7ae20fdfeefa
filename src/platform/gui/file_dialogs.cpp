/*
 * Implements FileDialogs with modal, non-native QFileDialog objects and holds the FileDialogs in
 * use, which is Qt's unless SetDialogs put another in. Each dialog method converts its
 * Windows-1252 strings through ToQ and FromQ and reports the first selected path. QtFilter turns a
 * Windows-form filter into Qt's name-filter syntax and adds lower- and upper-case forms of each
 * pattern.
 */
#include "platform/gui/file_dialogs.h"

#include <QFileDialog>

#include "platform/qtext.h"

namespace platform {
namespace {

class QtFileDialogs : public FileDialogs {
 public:
  bool ChooseFolder(QWidget* owner, const std::string& title, const std::string& initialFolder,
                    std::string& chosen) override {
    QFileDialog dialog(owner, ToQ(title), ToQ(initialFolder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Cancelling, or accepting with nothing selected, returns false and leaves `chosen` untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    chosen = FromQ(dialog.selectedFiles().first());
    return true;
  }
  bool OpenFile(QWidget* owner, const std::string& title, const std::string& filter,
                const std::string& initialPath, std::string& chosen) override {
    QFileDialog dialog(owner, ToQ(title), ToQ(initialPath), ToQ(QtFilter(filter)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    chosen = FromQ(dialog.selectedFiles().first());
    return true;
  }
  bool SaveFile(QWidget* owner, const std::string& title, const std::string& filter,
                const std::string& defaultExtension, const std::string& initialPath,
                std::string& chosen) override {
    QFileDialog dialog(owner, ToQ(title), ToQ(initialPath), ToQ(QtFilter(filter)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt appends this suffix when the typed name has none.
    dialog.setDefaultSuffix(ToQ(defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    chosen = FromQ(dialog.selectedFiles().first());
    return true;
  }
};

QtFileDialogs gQt;
FileDialogs* gDialogs = &gQt;

}  // namespace

FileDialogs& Dialogs() { return *gDialogs; }

FileDialogs* SetDialogs(FileDialogs* dialogs) {
  // Qt's own set is reported as nullptr; passing that back restores Qt's, because nullptr maps to
  // gQt.
  FileDialogs* previous = gDialogs == &gQt ? nullptr : gDialogs;
  gDialogs = dialogs ? dialogs : &gQt;
  return previous;
}

std::string QtFilter(const std::string& windowsFilter) {
  std::string out;
  size_t start = 0;
  // Names and pattern lists alternate between bars, and a trailing name with no bar is dropped:
  // "Pack|*.dat|Tout|*.*" gives "Pack (*.dat *.DAT);;Tout (*.*)".
  while (start < windowsFilter.size()) {
    size_t bar = windowsFilter.find('|', start);
    if (bar == std::string::npos) break;
    size_t next = windowsFilter.find('|', bar + 1);
    std::string name = windowsFilter.substr(start, bar - start);
    std::string patterns = windowsFilter.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
    // File names are case-sensitive here: "*.dat" also lists "*.DAT".
    std::string both;
    size_t from = 0;
    // The test uses <= so that an empty pattern after a final ';' is still visited; the check
    // below skips empty patterns.
    while (from <= patterns.size()) {
      size_t semi = patterns.find(';', from);
      std::string p = patterns.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
      std::string lower = p, upper = p;
      // Only ASCII letters change case; Windows-1252 letters above 0x7F stay as they are.
      for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
      // Padding with spaces makes only whole entries count as duplicates, so "*.d" is not taken as
      // already present in "*.dat".
      for (const std::string& v : {p, lower, upper})
        if (!v.empty() && (" " + both + " ").find(" " + v + " ") == std::string::npos)
          both += (both.empty() ? "" : " ") + v;
      if (semi == std::string::npos) break;
      from = semi + 1;
    }
    patterns = both;
    if (!out.empty()) out += ";;";
    out += name + " (" + patterns + ")";
    if (next == std::string::npos) break;
    start = next + 1;
  }
  return out;
}

}  // namespace platform
