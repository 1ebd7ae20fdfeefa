#pragma once
// Starting programs and opening documents, never through a shell.
//
// StartProgram runs `program` with `arguments` as separate argv entries, detached, in
// `workingFolder` (the current one when empty); false when it could not be started.
// OpenDocument / OpenUrl hand a file or an address to the desktop (xdg-open).
// The program installs the real implementation; tests install a recorder.
#include <functional>
#include <string>
#include <vector>

namespace platform {

// How a watched program ended: whether it started, its exit code, whether it crashed, and
// what it wrote to its standard output and error (merged, as written).
struct RunOutcome {
  bool started = false;
  int exitCode = -1;
  bool crashed = false;
  std::string output;
};

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Runs `program` asynchronously and calls `finished` on the GUI thread when it ends, or
  // at once when it cannot start. The default runs it with QProcess.
  virtual void RunWatched(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder,
                          std::function<void(const RunOutcome&)> finished);
  virtual bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workingFolder) = 0;
  virtual bool OpenDocument(const std::string& path) = 0;
  // Hands a file to the desktop like OpenDocument, and calls `finished` when the desktop's
  // opener ends, so that an opener that found no program can be reported. The default runs
  // "xdg-open" through RunWatched.
  virtual void OpenDocumentWatched(const std::string& path, std::function<void(const RunOutcome&)> finished);
  virtual bool OpenUrl(const std::string& url) = 0;
  // Hands an address to the desktop like OpenUrl, and calls `finished` when the desktop's
  // opener ends, so that an opener that found no browser can be reported. The default runs
  // "xdg-open" through RunWatched.
  virtual void OpenUrlWatched(const std::string& url, std::function<void(const RunOutcome&)> finished);
  // Starts like StartProgram and gives an id by which EndProgram can end the program later
  // (0 when the launcher cannot tell).
  virtual bool StartProgramWithId(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::string& workingFolder, long long& id) {
    id = 0;
    return StartProgram(program, arguments, workingFolder);
  }
  // Ends a program started by StartProgramWithId; false when it no longer runs.
  virtual bool EndProgram(long long /*id*/) { return false; }
};

// The process launcher: QProcess::startDetached for programs; documents and addresses
// through "xdg-open" started the same way.
Launcher& Programs();

// How many programs that Launcher::RunWatched started have not yet been reported ended. An
// opener may outlive the wait of its caller; a program that ends its own life (or a test) waits
// for them with the event loop running.
int WatchedProgramsRunning();

Launcher* SetPrograms(Launcher* launcher);  // nullptr restores the process launcher

bool IsExecutableFile(const std::string& path);

}  // namespace platform
