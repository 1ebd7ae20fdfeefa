/*
 * Holds the help unit's start-up facts and diagnostic log, and routes help requests to a CHM
 * viewer. InitHelpFuncs fills the global Help, using RefreshHtmlHelpState for the viewer, and then
 * creates the log. A THelpRouter installs itself as ApplicationOnHelp and restores the previous
 * handler when destroyed. Its HelpHook turns context requests into HtmlHelpContext calls. That
 * path builds an address with MakeHelpUrl, then ShowTopic or ShowContext passes it to ShowThrough,
 * which picks the viewer by host type. Result codes 0..3 map to messages through
 * HtmlHelpErrorText. InitHelpHook, FinishHelpHook and ShowHelp manage the one global router.
 */
#include "common/help_router.h"

#include <QDateTime>
#include <QLocale>
#include <cstdio>
#include <fstream>
#include <algorithm>
#include <memory>
#include <thread>

#include "common/files_and_programs.h"
#include "common/help_viewer.h"
#include "common/help_version_names.h"
#include "common/text_and_numbers.h"
#include "common/version_info.h"
#include "platform/launcher.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/sysinfo.h"
#include "platform/textfile.h"

// Start-up facts read by the log header and by ShowThrough.
HelpState Help;

namespace {

// Made by InitHelpFuncs, or lazily and disabled by ProgramLog.
std::unique_ptr<TDebugLog> gLog;

std::string Now(const char* format) {
  return platform::FromQ(QDateTime::currentDateTime().toString(QString::fromLatin1(format)));
}

// The installed version of a Debian package as four numbers ("2:1.35-1" gives 1.35.0.0).
bool PackageVersion(const std::string& package, unsigned v[4], std::string& text) {
  // Returns false when the file cannot be opened or has no Version line under the package. The
  // epoch is dropped and sscanf stops at the first mismatch, so unread parts stay 0.
  std::ifstream status("/var/lib/dpkg/status");
  std::string line;
  bool inPackage = false;
  while (std::getline(status, line)) {
    if (line.rfind("Package: ", 0) == 0) inPackage = line.substr(9) == package;
    if (inPackage && line.rfind("Version: ", 0) == 0) {
      std::string ver = line.substr(9);
      if (auto colon = ver.find(':'); colon != std::string::npos) ver = ver.substr(colon + 1);
      v[0] = v[1] = v[2] = v[3] = 0;
      std::sscanf(ver.c_str(), "%u.%u.%u.%u", &v[0], &v[1], &v[2], &v[3]);
      text = platform::IntToText(v[0]) + "." + platform::IntToText(v[1]) + "." +
             platform::IntToText(v[2]) + "." + platform::IntToText(v[3]);
      return true;
    }
  }
  return false;
}

// The first matching row wins, and a Below row matches unconditionally; if none matches, the name
// is empty.
std::string FriendlyName(const VersionNameRow* rows, size_t n, const unsigned v[4]) {
  for (size_t i = 0; i < n; ++i) {
    int c = CompareVersion(v, rows[i].v);
    switch (rows[i].test) {
      case VersionNameRow::Above: if (c > 0) return rows[i].name; break;
      case VersionNameRow::Equal: if (c == 0) return rows[i].name; break;
      case VersionNameRow::AtLeast: if (c >= 0) return rows[i].name; break;
      case VersionNameRow::Below: return rows[i].name;
    }
  }
  return {};
}

}  // namespace

int CompareVersion(const unsigned version[4], const unsigned reference[4]) {
  for (int i = 0; i < 4; ++i) {
    if (version[i] > reference[i]) return 1;
    if (version[i] < reference[i]) return -1;
  }
  return 0;
}

std::string HtmlHelpFriendlyName(const unsigned v[4]) {
  return FriendlyName(kHtmlHelpNames, std::size(kHtmlHelpNames), v);
}

std::string BrowserFriendlyName(const unsigned v[4]) {
  return FriendlyName(kBrowserNames, std::size(kBrowserNames), v);
}

// Prefers the program's own folder and uses the temporary folder only when that cannot be written.
std::string DebugLogFolder() {
  const std::string programFolder = platform::ExecutableFolder();
  if (platform::IsFolderWritable(programFolder)) return programFolder;
  return platform::SpecialFolderPath(platform::SpecialFolder::Temp);
}

// Without arguments the format is returned as is. Otherwise "%%" becomes "%", and a placeholder
// past the last argument stays literal.
std::string FormatLine(const std::string& format, std::initializer_list<std::string> arguments) {
  if (arguments.size() == 0) return format;
  std::string out;
  auto arg = arguments.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      char k = format[i + 1];
      if ((k == 's' || k == 'd') && arg != arguments.end()) {
        out += *arg++;
        ++i;
        continue;
      }
      if (k == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

// The log is placed and any old file is deleted (unless appending, even when disabled) before the
// header is written, because the header prints fileName_.
TDebugLog::TDebugLog(std::string fileName, bool enabled, bool timeStamps, bool writeHeader,
                     bool append)
    : enabled_(enabled), timeStamps_(timeStamps), writeHeader_(writeHeader), append_(append) {
  if (fileName.empty()) fileName = DebugLogFolder() + "HHDebug.txt";
  if (!platform::IsFolderWritable(platform::FolderOf(fileName)))
    fileName = platform::SpecialFolderPath(platform::SpecialFolder::Temp) + platform::FileNameOf(fileName);
  fileName_ = fileName;
  if (platform::FileExists(fileName_) && !append_) platform::DeleteFileAt(fileName_);
  if (enabled_ && writeHeader_) WriteHeader();
}

void TDebugLog::WriteLine(const std::string& text) const {
  std::string line = text;
  // The ruler then loses its first character as a marker, so "=" writes 79 signs with no time.
  if (line == "-") line = std::string(80, '-');
  if (line == "=") line = std::string(80, '=');
  std::string prefix = timeStamps_ ? Now("HH:mm:ss") + "   " : std::string();
  if (!line.empty() && (line[0] == '!' || line[0] == '-' || line[0] == '=')) {
    line.erase(0, 1);
    prefix.clear();
  }
  // Opens a new stream for each line; lines end with CRLF whatever the platform.
  std::ofstream out(platform::FsPath(fileName_), std::ios::binary | std::ios::app);
  if (!out) return;
  out << prefix << line << "\r\n";
}

// Every line starts with "!" so none gets a time prefix.
void TDebugLog::WriteHeader() const {
  platform::OsFacts os = platform::GetOsFacts();
  QLocale locale = QLocale::system();
  std::string args;
  for (size_t i = 0; i < Help.Arguments.size(); ++i) args += (i ? " | " : "") + Help.Arguments[i];
  // Puts a tab before the first placeholder only.
  auto tab = [](const std::string& format, std::initializer_list<std::string> a) {
    // The first value of a line is preceded by a tab.
    std::string f = format;
    if (auto p = f.find('%'); p != std::string::npos) f.insert(p, "\t");
    return FormatLine(f, a);
  };
  auto lang = static_cast<unsigned>(locale.language());
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04X", lang & 0xFFFF);
  const std::string version = VersionLabel(VersionLogiciel);
  WriteLine("=");
  WriteLine(tab("!Log File:             %s", {fileName_}));
  WriteLine(tab("!Date:                 %s", {Now("dd/MM/yyyy HH:mm:ss")}));
  WriteLine(tab("!Operating System:      %s %d.%d (Build %d) %s",
                {os.prettyName, platform::IntToText(os.kernelMajor), platform::IntToText(os.kernelMinor),
                 platform::IntToText(os.kernelPatch), os.kernelType + " " + os.kernelVersion}));
  WriteLine(tab("!SysLocale.DefaultLCID: %s (%s)", {hex, platform::IntToText(lang)}));
  WriteLine(tab("!SysLocale.PriLangID:   %s (%s)", {hex, platform::IntToText(lang)}));
  std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(locale.territory()) & 0xFFFF);
  WriteLine(tab("!SysLocale.SubLangID:   %s (%s)",
                {hex, platform::IntToText(static_cast<unsigned>(locale.territory()))}));
  WriteLine(tab("!DecimalSeparator:      %s", {std::string(1, platform::DecimalSeparator())}));
  WriteLine("-");
  WriteLine(tab("!EXE Path =          %s", {Help.ModulePath}));
  WriteLine(tab("!EXE Version =       %s", {version}));
  WriteLine(tab("!Cmdline Param(s) =  %s", {args}));
  WriteLine(tab("!Actual CmdLine =  %s", {Help.ModulePath + (args.empty() ? "" : " ") + args}));
  WriteLine(tab("!_RunDir =           %s", {Help.RunDir}));
  WriteLine(tab("!_ModuleName =       %s", {Help.ModuleName}));
  WriteLine(tab("!_ModuleDir =        %s", {Help.ModuleDir}));
  WriteLine(tab("!_ModulePath =        %s", {Help.ModulePath}));
  WriteLine(tab("!Module Version =       %s", {version}));
  WriteLine("-");
  WriteLine(tab("!_hhInstalled =      %s", {Help.hhInstalled ? "YES" : "NO"}));
  WriteLine(tab("!_hhVerStr =         %s", {Help.hhVerStr}));
  WriteLine(tab("!_hhFriendlyVerStr = %s", {Help.hhFriendlyVerStr}));
  WriteLine("-");
  WriteLine(tab("!_ieInstalled =      %s", {Help.ieInstalled ? "YES" : "NO"}));
  WriteLine(tab("!_ieVerStr =         %s", {Help.ieVerStr}));
  WriteLine(tab("!_ieFriendlyVerStr = %s", {Help.ieFriendlyVerStr}));
  WriteLine("=");
}

void InitHelpFuncs(const std::vector<std::string>& arguments) {
  Help.Arguments = arguments;
  Help.ModulePath = platform::ExecutablePath();
  // Drops the trailing separator, which "/debug.debug" then adds back.
  Help.ModuleDir = DeleteLastChar(platform::ExecutableFolder());
  Help.ModuleName = platform::FileNameOf(Help.ModulePath);
  Help.RunDir = Help.ModuleDir;
  Help.LogFolder = DebugLogFolder();
  Help.DebugSwitch = platform::FileExists(Help.ModuleDir + "/debug.debug");
  for (const auto& a : arguments) {
    std::string lower;
    // Lowers ASCII capitals only.
    for (char c : a) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower == "/debug" || lower == "-debug") Help.DebugSwitch = true;
  }
  // The CHM viewer stands for the HTML Help control; the desktop opener for the browser library.
  RefreshHtmlHelpState();
  // The opener counts as installed only when both its file and its package entry exist.
  Help.ieInstalled = platform::IsExecutableFile("/usr/bin/xdg-open") &&
                     PackageVersion("xdg-utils", Help.ieVer, Help.ieVerStr);
  if (!Help.ieInstalled) Help.ieVerStr.clear();
  Help.ieFriendlyVerStr = Help.ieInstalled ? "xdg-utils " + Help.ieVerStr : std::string();
  // Created after all facts are set, so the header is complete.
  gLog = std::make_unique<TDebugLog>(Help.LogFolder + "HHDebug.txt", Help.DebugSwitch, true, true, false);
}

TDebugLog& ProgramLog() {
  if (!gLog) gLog = std::make_unique<TDebugLog>("", false, true, true, false);
  return *gLog;
}

void DebugLog(const std::string& format, std::initializer_list<std::string> arguments) {
  if (ProgramLog().Enabled()) ProgramLog().WriteLine(FormatLine(format, arguments));
}

// Shows the box even when logging is off.
void DebugError(const std::string& format, std::initializer_list<std::string> arguments) {
  std::string text = FormatLine(format, arguments);
  platform::Messages().Show(platform::MessageKind::Warning, ProgramName(), text);
  if (ProgramLog().Enabled()) ProgramLog().WriteLine(text);
}

// ---------------------------------------------------------------- help topics

THelpEvent ApplicationOnHelp;
// The single router from InitHelpHook, or null when there is none.
THelpRouter* HelpHook = nullptr;

namespace {

// MakeHelpUrl puts this before the address only when asked, which happens for host type 2.
constexpr const char* kStorePrefix = "mk:@MSITStore:";

// The search resumes after the inserted text, so a replacement is never rescanned.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Trims spaces only, not tabs; an all-space text becomes empty.
std::string TrimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Resets the version each call, so a viewer that is no longer bound shows as not installed with
// zeros.
void RefreshHtmlHelpState() {
  Help.hhInstalled = BindHtmlHelp();
  Help.hhVerStr.clear();
  std::fill(std::begin(Help.hhVer), std::end(Help.hhVer), 0u);
  if (Help.hhInstalled && !PackageVersion(kHelpViewerName, Help.hhVer, Help.hhVerStr))
    Help.hhVerStr = "0.0.0.0";  // a viewer the package database does not know
  Help.hhFriendlyVerStr = Help.hhInstalled ? std::string(kHelpViewerName) + " " + Help.hhVerStr : std::string();
}

// Decodes "%20" to spaces, trims spaces, turns backslashes into slashes and makes the topic
// absolute. For example, ("a.chm", "sub\\t.htm", "main", false) gives "a.chm::/sub/t.htm>main",
// and an empty topic leaves the chm name alone.
std::string MakeHelpUrl(std::string chm, std::string topic, std::string winDef, bool prefix) {
  chm = TrimBlanks(ReplaceAll(chm, "%20", " "));
  topic = TrimBlanks(ReplaceAll(topic, "%20", " "));
  winDef = TrimBlanks(ReplaceAll(winDef, "%20", " "));
  std::string url;
  if (!topic.empty()) {
    topic = ReplaceAll(topic, "\\", "/");
    if (topic[0] != '/') topic.insert(0, "/");
    url = chm.empty() ? topic : chm + "::" + topic;
  } else {
    url = chm;
  }
  if (!winDef.empty()) url += ">" + winDef;
  if (prefix) url.insert(0, kStorePrefix);
  return url;
}

// Codes not listed, such as 31 from ShellExec, fall to "General Failure".
std::string ShellErrorName(int error) {
  switch (error) {
    case 2: return "File Not Found";
    case 3: return "Path Not Found";
    case 5: return "Access Denied";
    case 8: return "Insufficient Memory";
    case 19: return "Media Is Write Protected";
    case 21: return "Device Not Ready";
    case 32: case 33: return "File In Use";
    case 39: case 112: return "Disk Full";
    case 1150: return "Windows Version Incorrect";
    case 1151: return "Not A Windows Or MSDos Program";
    case 276: case 1005: case 1392: case 1393: return "Corrupt File Or Disk";
    case 1009: case 1358: return "Corrupt Registry";
    default: return "General Failure";
  }
}

// Splits on single spaces with no quoting, so runs of spaces produce no empty arguments and no
// argument can hold a space: "-win  a.chm" gives {"-win", "a.chm"}.
bool ShellExec(const std::string& program, const std::string& parameters) {
  std::vector<std::string> arguments;
  for (size_t at = 0; at < parameters.size();) {
    const size_t end = std::min(parameters.find(' ', at), parameters.size());
    if (end > at) arguments.push_back(parameters.substr(at, end - at));
    at = end + 1;
  }
  int error = 0;
  // 2 means the program is missing, 5 means it is not executable, and 31 means it failed to start.
  if (!platform::FileExists(program))
    error = 2;
  else if (!platform::IsExecutableFile(program))
    error = 5;
  else if (!platform::Programs().StartProgram(program, arguments, {}))
    error = 31;
  if (error == 0) return true;
  DebugError("Function ShellExecute(%s)\rReturned: %s",
             {program + ", " + parameters, "[Error:" + platform::IntToText(error) + "] " + ShellErrorName(error)});
  return false;
}

namespace {

// Shows `address` through the host: the help viewer, or one of the two Windows viewers.
int ShowThrough(const std::string& address, int hostType, int command, int number, const std::string& win1,
                const std::string& win2) {
  // Returns 1 for every host type when the viewer is missing or not bound. Host type 1 returns 2
  // and host type 2 returns 3 when their viewer file is absent.
  if (!Help.hhInstalled || !HtmlHelpBound()) return 1;
  if (hostType == 0) {
    // The viewer comes to the front by itself when it starts.
    HtmlHelp(address, command, number);
    return 0;
  }
  // Drops the trailing separator, which the viewer name then adds back.
  const std::string folder = DeleteLastChar(WindowsFolder());
  if (hostType == 1) {
    const std::string viewer = folder + "/KeyHH.EXE";
    if (!platform::FileExists(viewer)) return 2;
    ShellExec(viewer, win1 + address);
    return 0;
  }
  if (hostType == 2) {
    const std::string viewer = folder + "/HH.EXE";
    if (!platform::FileExists(viewer)) return 3;
    ShellExec(viewer, win2 + address);
    return 0;
  }
  // Other host types show nothing and still return 0; a ShellExec failure is reported there and
  // also returns 0.
  return 0;
}

}  // namespace

int ShowTopic(const std::string& address, int hostType) {
  DebugLog("ShowTopic(\"%s\", %d)", {address, platform::IntToText(hostType)});
  const int code = ShowThrough(address, hostType, HH_DISPLAY_TOPIC, 0, "-win ", "");
  DebugLog("  returned - %d", {platform::IntToText(code)});
  return code;
}

int ShowContext(const std::string& address, int number, int hostType) {
  DebugLog("ShowContext(\"%s\", %d)", {address, platform::IntToText(number)});
  const std::string n = platform::IntToText(number);
  // The context number goes both to HtmlHelp and into the command-line options. For 42, host 1
  // gets "-win -#mapid 42 " before the address.
  const int code =
      ShowThrough(address, hostType, HH_HELP_CONTEXT, number, "-win -#mapid " + n + " ", "-mapid " + n + " ");
  DebugLog("  returned - %d", {platform::IntToText(code)});
  return code;
}

int HtmlHelpContext(const std::string& chm, const std::string& topic, const std::string& winDef, int hostType) {
  DebugLog("HtmlHelpContext(\"%s\", %s, \"%s\", %d)", {chm, topic, winDef, platform::IntToText(hostType)});
  // Only host type 2 gets the store prefix.
  return ShowTopic(MakeHelpUrl(chm, topic, winDef, hostType == 2), hostType);
}

int HtmlHelpContext(const std::string& chm, int number, const std::string& winDef, int hostType) {
  DebugLog("HtmlHelpContext(\"%s\", %d, \"%s\", %d)",
           {chm, platform::IntToText(number), winDef, platform::IntToText(hostType)});
  return ShowContext(MakeHelpUrl(chm, "", winDef, hostType == 2), number, hostType);
}

namespace {
// Indexes kInstallViewer from 1: 1 French, 2 Spanish, 3 English.
int helpMessageLanguage = 1;
}  // namespace

void SetHelpMessageLanguage(int language) {
  // Values outside 1..3 are ignored and the previous language stays.
  if (language >= 1 && language <= 3) helpMessageLanguage = language;
}

// Maps the codes of ShowThrough; 0 gives no text.
std::string HtmlHelpErrorText(int code) {
  static const char* const kInstallViewer[] = {
      "Pour afficher l'aide, installez le visualiseur xchm (paquet Debian xchm).",
      "Para ver la ayuda, instale el visor xchm (paquete Debian xchm).",
      "To show the help, install the viewer xchm (Debian package xchm).",
  };
  switch (code) {
    case 0: return {};
    case 1: return std::string("MS Html Help is not installed on this PC.\n") + kInstallViewer[helpMessageLanguage - 1];
    case 2: return "System file KeyHH.EXE was not found in the Windows folder.";
    case 3: return "System file HH.EXE was not found in the Windows folder.";
    default: return "Unknown error returned by HtmlHelpContext";
  }
}

// Code 0 shows and logs nothing.
void HtmlHelpShowError(int code) {
  if (code == 0) return;
  const std::string text = HtmlHelpErrorText(code);
  platform::Messages().Show(platform::MessageKind::Warning, ProgramName(), text);
  DebugLog("HtmlHelpShowError(%d), \"%s\"", {platform::IntToText(code), text});
}

void CloseAllHelpWindows() {
  if (!HtmlHelpBound()) return;
  HtmlHelp("", HH_CLOSE_ALL, 0);
  // Yields so the viewer can act on the close before the caller continues.
  std::this_thread::yield();
}

std::string HelpCommandText(int command) {
  const char* name = "??";
  switch (command) {
    case 1: name = "HELP_CONTEXT"; break;
    case 2: name = "HELP_QUIT"; break;
    case 3: name = "HELP_INDEX or HELP_CONTENTS"; break;
    case 4: name = "HELP_HELPONHELP"; break;
    case 5: name = "HELP_SETINDEX or HELP_SETCONTENTS"; break;
    case 8: name = "HELP_CONTEXTPOPUP"; break;
    case 9: name = "HELP_FORCEFILE"; break;
    case 10: name = "HELP_CONTEXTMENU"; break;
    case 11: name = "HELP_FINDER"; break;
    case 12: name = "HELP_WM_HELP"; break;
    case 13: name = "HELP_SETPOPUP_POS"; break;
    case 257: name = "HELP_KEY"; break;
    case 258: name = "HELP_COMMAND"; break;
    case 261: name = "HELP_PARTIALKEY"; break;
    case 513: name = "HELP_MULTIKEY"; break;
    case 515: name = "HELP_SETWINPOS"; break;
    default: break;
  }
  return platform::IntToText(command) + " (" + name + ")";
}

// callHelp starts true and a handler may clear it. The result is true only when the handler took
// the request, so it is false with no handler.
bool ApplicationHelp(uint16_t command, int32_t data) {
  bool callHelp = true;
  if (ApplicationOnHelp) ApplicationOnHelp(command, data, callHelp);
  return !callHelp;
}

THelpRouter::THelpRouter(std::string chmFile, std::string winDef, uint8_t hostType)
    : ChmFile(std::move(chmFile)), WinDef(std::move(winDef)), HostType(hostType) {
  // Keeps the previous handler for the destructor. Routers must therefore be destroyed in reverse
  // order of creation for the chain to come back intact.
  previous_ = ApplicationOnHelp;
  // Captures this, so the router must stay alive while it is installed; the call goes to this
  // router's member HelpHook.
  ApplicationOnHelp = [this](uint16_t command, int32_t data, bool& callHelp) {
    return HelpHook(command, data, callHelp);
  };
  DebugLog("THelpRouter.Create(\"%s\",\"%s\", %d)", {ChmFile, WinDef, platform::IntToText(HostType)});
}

// Only host type 0 closes viewer windows here.
THelpRouter::~THelpRouter() {
  if (HostType == 0) CloseAllHelpWindows();
  ApplicationOnHelp = previous_;
  DebugLog("THelpRouter.Destroy");
}

bool THelpRouter::HelpHook(uint16_t command, int32_t data, bool& callHelp) {
  DebugLog("THelpRouter.HelpHook(%s, %d)", {HelpCommandText(command), platform::IntToText(data)});
  callHelp = false;
  // Commands 1 and 8 show the context number when it is not negative.
  if (command == 1 || command == 8) {
    if (data >= 0) ShowHelpContext(data);
  } else if (command == 13) {
    // The low 16 bits give X and the high 16 bits give Y, both signed: data = 20 * 65536 + 50
    // gives X 50, Y 20.
    PopupX = static_cast<int16_t>(data & 0xFFFF);
    PopupY = static_cast<int16_t>((static_cast<uint32_t>(data) >> 16) & 0xFFFF);
  } else {
    // Any other command goes back to default handling.
    callHelp = true;
  }
  return true;
}

// A non-zero code also raises a warning box.
int THelpRouter::ShowHelpTopic(const std::string& topic) {
  const int code = HtmlHelpContext(ChmFile, topic, WinDef, HostType);
  HtmlHelpShowError(code);
  return code;
}

int THelpRouter::ShowHelpContext(int number) {
  const int code = HtmlHelpContext(ChmFile, number, WinDef, HostType);
  HtmlHelpShowError(code);
  return code;
}

// Looks first in the "Aide" folder beside the program's parent folder, then next to the executable
// with ".chm" in place of its extension.
std::string HelpFileName() {
  const std::string inFolder = ExeParentFolder() + "Aide/" + ProgramName() + ".chm";
  if (platform::FileExists(inFolder)) return inFolder;
  return RemoveFileExt(platform::ExecutablePath()) + ".chm";
}

// Does nothing if a router already exists; a new one uses host type 0 and no window definition.
void InitHelpHook() {
  if (!HelpHook) HelpHook = new THelpRouter(HelpFileName(), "", 0);
}

void FinishHelpHook() {
  delete HelpHook;
  HelpHook = nullptr;
  // Deleting the router restores the previous handler; the windows are then closed whatever the
  // host type.
  CloseAllHelpWindows();
}

void ShowHelp(const std::string& topic) {
  const std::string chm = HelpFileName();
  if (!FileExistsMsg(chm)) return;
  InitHelpHook();
  // Reset on each call, so a router created earlier follows the current file.
  HelpHook->ChmFile = chm;
  // Adds ".htm" to a non-empty topic; an empty topic opens the help file itself.
  HelpHook->ShowHelpTopic(topic.empty() ? topic : topic + ".htm");
}
