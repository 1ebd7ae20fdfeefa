#pragma once
// The diagnostic log "HHDebug.txt" and the facts it starts with: the program's paths, the
// help viewer and web browser found. The log is on when the program starts with "/debug" or
// "-debug", or when a file "debug.debug" lies beside it.
#include <cstdint>
#include <functional>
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
// The log folder: the program's own folder when it can be written (a build tree), else the
// per-user temporary folder, $XDG_CACHE_HOME/Pakvue/tmp/ (an installed program's folder).
std::string DebugLogFolder();

// ---------------------------------------------------------------- help topics

// Reads the help viewer's binding into the state: _hhInstalled, its version and name.
void RefreshHtmlHelpState();

// Show codes: 0 shown, 1 no help viewer, 2 "KeyHH.EXE" missing, 3 "HH.EXE" missing.
// `prefix` puts "mk:@MSITStore:" in front. "%20" becomes a blank; "\" becomes "/".
std::string MakeHelpUrl(std::string chm, std::string topic, std::string winDef, bool prefix);
int ShowTopic(const std::string& address, int hostType);
int ShowContext(const std::string& address, int number, int hostType);
int HtmlHelpContext(const std::string& chm, const std::string& topic, const std::string& winDef, int hostType);
int HtmlHelpContext(const std::string& chm, int number, const std::string& winDef, int hostType);
// The message of a non-zero code, in a message box captioned with the program's name.
void HtmlHelpShowError(int code);
// Code 1 (no help viewer) adds, in the language of the help's messages, which program to install.
std::string HtmlHelpErrorText(int code);
// The language of the help's messages, the program's windows' own: 1 French (the default),
// 2 Spanish, 3 English; another number keeps the previous one.
void SetHelpMessageLanguage(int language);
void CloseAllHelpWindows();
// Starts a viewer program with its parameters (split at blanks); a failure is reported.
bool ShellExec(const std::string& program, const std::string& parameters);
// The name of a system error number in ShellExec's failure text.
std::string ShellErrorName(int error);
// "1 (HELP_CONTEXT)": a help command's number and name.
std::string HelpCommandText(int command);

// The application's help handler: the window system's help requests (F1 in a window with a
// help context) go to it. Returns true when handled; `callHelp` asks for the default processing.
using THelpEvent = std::function<bool(uint16_t command, int32_t data, bool& callHelp)>;
extern THelpEvent ApplicationOnHelp;
// A help request as the application receives it: calls ApplicationOnHelp when set.
bool ApplicationHelp(uint16_t command, int32_t data);

// The help hook: takes the application's help requests over while it lives.
class THelpRouter {
 public:
  THelpRouter(std::string chmFile, std::string winDef, uint8_t hostType);
  ~THelpRouter();
  THelpRouter(const THelpRouter&) = delete;
  THelpRouter& operator=(const THelpRouter&) = delete;

  bool HelpHook(uint16_t command, int32_t data, bool& callHelp);
  int ShowHelpTopic(const std::string& topic);
  int ShowHelpContext(int number);

  std::string ChmFile;
  std::string WinDef;
  uint8_t HostType;
  int32_t PopupX = 0, PopupY = 0;
  std::function<void(int)> OnContext;
  std::function<void(int, int, int)> OnPopup;
  bool Chaining = false;

 private:
  THelpEvent previous_;
};

// The program's help hook, made by InitHelpHook at start-up and freed by FinishHelpHook.
extern THelpRouter* HelpHook;
void InitHelpHook();
void FinishHelpHook();
// <parent folder>/Aide/<program>.chm when it exists, else the program's own path with ".chm".
std::string HelpFileName();
// Opens a page of the help file ("Dlg_LignePack"); an empty topic opens its first page.
void ShowHelp(const std::string& topic);
