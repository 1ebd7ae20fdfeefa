#pragma once
// The diagnostic log "HHDebug.txt" and the facts it starts with: the program's paths, the
// help viewer and web browser found. The log is on when the program starts with "/debug" or
// "-debug", or when a file "debug.debug" lies beside it.
#include <initializer_list>
#include <string>
#include <vector>

// A plain-text log, opened and closed for every line.
class TDebugLog {
 public:
  // An empty file name means <log folder>/HHDebug.txt; a folder that cannot be written moves
  // the file to the temporary folder. An existing file is deleted unless `append`.
  TDebugLog(std::string fileName, bool enabled, bool timeStamps, bool writeHeader, bool append);
  // Writes one line: "-" and "=" become rulers; a leading "!", "-" or "=" is dropped and
  // suppresses the time prefix. A line that cannot be written is lost silently.
  void WriteLine(const std::string& line) const;
  void WriteHeader() const;
  const std::string& FileName() const { return fileName_; }
  bool Enabled() const { return enabled_; }

 private:
  std::string fileName_;
  bool enabled_, timeStamps_, writeHeader_, append_;
};

// Start-up state of the help unit.
struct HelpState {
  std::string ModulePath, ModuleDir, ModuleName, RunDir;
  std::string hhVerStr, hhFriendlyVerStr;
  bool hhInstalled = false;
  unsigned hhVer[4] = {0, 0, 0, 0};
  std::string ieVerStr, ieFriendlyVerStr;
  bool ieInstalled = false;
  unsigned ieVer[4] = {0, 0, 0, 0};
  std::string LogFolder;
  bool DebugSwitch = false;
  std::vector<std::string> Arguments;
};
extern HelpState Help;

// Fills the state from the program's arguments and creates the program's log.
void InitHelpFuncs(const std::vector<std::string>& arguments);
TDebugLog& ProgramLog();

// "%s" and "%d" take the next argument as it stands.
std::string FormatLine(const std::string& format, std::initializer_list<std::string> arguments);
void DebugLog(const std::string& format, std::initializer_list<std::string> arguments = {});
// Shows the text in a message box, log or not, and logs it when the log is on.
void DebugError(const std::string& format, std::initializer_list<std::string> arguments = {});
// 1, 0 or -1: the version is greater, equal or smaller than the reference.
int CompareVersion(const unsigned version[4], const unsigned reference[4]);
std::string HtmlHelpFriendlyName(const unsigned version[4]);
std::string BrowserFriendlyName(const unsigned version[4]);
// The log folder: the per-user folder when it can be written, else the temporary folder.
std::string DebugLogFolder();
