#pragma once
// TFileSearch: walks a folder and its subfolders for the files matching one or more masks,
// on the calling thread, letting the event loop run between entries so a stop button works.
#include <QElapsedTimer>
#include <cstdint>
#include <functional>
#include <string>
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
// a folder come sorted without regard to case; links to folders are not followed.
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

 private:
  void SearchPattern(const std::string& pattern);
  void Walk(const std::string& folder, const std::string& mask, const TSearchRec& info);
  void ProcessMessages();

  static constexpr qint64 kEventIntervalMs = 4;
  QElapsedTimer clock_;
  bool busy_ = false;
  std::vector<std::string> filesFound_;
};

// Windows wildcard match ("*" any run, "?" one character), without regard to ASCII case.
bool MatchesMask(const std::string& name, const std::string& mask);
