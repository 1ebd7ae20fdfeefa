#pragma once
// TFileSearch: walks a folder and its subfolders for the files matching one or more masks,
// on the calling thread, letting the event loop run between entries so a stop button works.
#include <QElapsedTimer>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A directory entry as the walk reports it.
struct TSearchRec {
  std::string Name;
  int64_t Size = 0;
  int Attr = 0;  // faReadOnly 1, faHidden 2, faDirectory 0x10, faArchive 0x20
  int64_t Time = 0;  // seconds since 1970
};

constexpr int faReadOnly = 0x01, faHidden = 0x02, faDirectory = 0x10, faArchive = 0x20;

// Finds files by masks in a folder (and by default its subfolders), depth first; names of
// a folder come sorted without regard to case; links to folders are not followed. An entry
// whose name program text cannot hold (FileNameAsText) is neither reported nor walked: it
// goes to NamesLeftOut.
class TFileSearch {
 public:
  using TFindFileEvent = std::function<void(const std::string& folder, const TSearchRec& info)>;
  using TChangeFolderEvent = std::function<void(const std::string& folder, const TSearchRec& info)>;
  using TNotifyEvent = std::function<void(TFileSearch* sender)>;

  bool RecurseSubFolders = true;
  bool Stop = false;  // set to end the running walk; cleared by Execute
  // A folder ending with "/" followed by a mask, or by several masks separated by ";"
  // (only the first is preceded by the folder).
  std::string SearchFile;
  TFindFileEvent OnFileFind;
  TChangeFolderEvent OnChangeFolder;
  TNotifyEvent OnFinish;

  // Runs the whole search; OnFinish runs at its end, also after a stop. A call made while a
  // search runs (from an event handler) is refused and returns false.
  bool Execute();
  bool Busy() const { return busy_; }
  // The full paths found by the last Execute, in the order found.
  const std::vector<std::string>& FilesFound() const { return filesFound_; }
  // What the last Execute left out because program text cannot hold its name: the files
  // matching the mask and the folders (none of their content is searched), each as its
  // folder followed by its name in shown form and, for a folder, "/"; in the order met.
  // These texts name no file: they are for telling the user.
  const std::vector<std::string>& NamesLeftOut() const { return namesLeftOut_; }

 private:
  void SearchPattern(const std::string& pattern);
  void Walk(const std::string& folder, const std::string& mask, const TSearchRec& info);
  void ProcessMessages();

  static constexpr qint64 kEventIntervalMs = 4;
  QElapsedTimer clock_;
  bool busy_ = false;
  std::vector<std::string> filesFound_;
  std::vector<std::string> namesLeftOut_;
};

// A name as the file system holds it (bytes, UTF-8 as a rule) as program text: true when
// Windows-1252 holds it whole, so that the text names that entry again. False when it cannot
// (a character beyond Windows-1252, bytes that are no UTF-8): `text` then shows the name with
// each byte it cannot hold as "<XX>" (hexadecimal), a text that names no file.
bool FileNameAsText(std::string_view name, std::string& text);

// An entry of a folder as ReadFolderEntries gives it.
struct TFolderEntry {
  std::string Name;              // program text; the shown form when NameHeld is false
  bool NameHeld = true;          // Name names the entry (FileNameAsText)
  bool Directory = false;        // a folder itself
  bool LinkedDirectory = false;  // a symbolic link to a folder
};
// The entries of a folder but "." and "..", sorted by name without regard to ASCII case;
// false, with no entries, when the folder cannot be read.
bool ReadFolderEntries(const std::string& folder, std::vector<TFolderEntry>& entries);

// Windows wildcard match ("*" any run, "?" one character), without regard to ASCII case.
bool MatchesMask(const std::string& name, const std::string& mask);
