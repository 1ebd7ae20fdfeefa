#pragma once
// The file and folder dialogs behind one interface, so that tests answer them. The program's
// implementation uses Qt's own (non-native) dialogs. Texts and paths are Windows-1252.
#include <string>

class QWidget;

namespace platform {

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // A folder chosen from `initialFolder`; false when cancelled.
  virtual bool ChooseFolder(QWidget* owner, const std::string& title,
                            const std::string& initialFolder, std::string& chosen) = 0;
  // `filter` is in the Windows form "Description|*.ext;*.ext2".
  virtual bool OpenFile(QWidget* owner, const std::string& title, const std::string& filter,
                        const std::string& initialPath, std::string& chosen) = 0;
  virtual bool SaveFile(QWidget* owner, const std::string& title, const std::string& filter,
                        const std::string& defaultExtension, const std::string& initialPath,
                        std::string& chosen) = 0;
};

FileDialogs& Dialogs();
FileDialogs* SetDialogs(FileDialogs* dialogs);  // nullptr restores Qt's dialogs

// "Fichier Pack|*.dat" as Qt's "Fichier Pack (*.dat)".
std::string QtFilter(const std::string& windowsFilter);

}  // namespace platform
