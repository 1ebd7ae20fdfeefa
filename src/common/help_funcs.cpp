/*
 * Gathers start-up facts into the global Help and runs the plain-text diagnostic log.
 * InitHelpFuncs must run first. It records the program's paths and arguments, sets the debug
 * switch, and probes for the help viewer and the desktop opener through their files and the Debian
 * package status. It then creates the log, whose header reads those facts. ProgramLog hands out
 * that log, or a disabled one if called earlier. DebugLog and DebugError expand their format
 * through FormatLine before writing, and DebugError also shows a warning box.
 */
#include "common/help_funcs.h"

#include <QDateTime>
#include <QLocale>
#include <cstdio>
#include <fstream>
#include <memory>

#include "common/com_filmo.h"
#include "common/help_version_names.h"
#include "common/totale01.h"
#include "common/version_info.h"
#include "platform/launcher.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/sysinfo.h"
#include "platform/textfile.h"

// Filled by InitHelpFuncs and read by the log header.
HelpState Help;

namespace {

// Created by InitHelpFuncs or lazily by ProgramLog; a later InitHelpFuncs replaces it.
std::unique_ptr<TDebugLog> gLog;

std::string Now(const char* format) {
  return platform::FromQ(QDateTime::currentDateTime().toString(QString::fromLatin1(format)));
}

// The installed version of a Debian package as four numbers ("2:1.35-1" gives 1.35.0.0).
bool PackageVersion(const std::string& package, unsigned v[4], std::string& text) {
  // A status file that cannot be opened yields no lines, so the result is false.
  std::ifstream status("/var/lib/dpkg/status");
  std::string line;
  bool inPackage = false;
  while (std::getline(status, line)) {
    // Each "Package:" line starts a new stanza, so only a Version line after the matching name
    // counts.
    if (line.rfind("Package: ", 0) == 0) inPackage = line.substr(9) == package;
    if (inPackage && line.rfind("Version: ", 0) == 0) {
      std::string ver = line.substr(9);
      // Drops the epoch before ":".
      if (auto colon = ver.find(':'); colon != std::string::npos) ver = ver.substr(colon + 1);
      v[0] = v[1] = v[2] = v[3] = 0;
      // sscanf stops at the first character that does not fit, and parts it never reached stay 0.
      // For example, "1.35-1" fills only 1 and 35.
      std::sscanf(ver.c_str(), "%u.%u.%u.%u", &v[0], &v[1], &v[2], &v[3]);
      text = platform::IntToText(v[0]) + "." + platform::IntToText(v[1]) + "." +
             platform::IntToText(v[2]) + "." + platform::IntToText(v[3]);
      return true;
    }
  }
  return false;
}

// Rows are tried in table order and the first match wins. A Below row matches without consulting
// the comparison, so it ends the search. If nothing matches, the name is empty.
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

// Drops the trailing separator so that FolderOf yields the temporary folder's parent, for example
// "/a/b/" becomes "/a/". It creates that folder and falls back to the temporary folder if it
// cannot be written.
std::string DebugLogFolder() {
  std::string folder = platform::SpecialFolderPath(platform::SpecialFolder::Temp);
  folder = platform::FolderOf(folder.substr(0, folder.size() - 1));  // .../Pakvue/
  platform::CreateFolders(folder);
  if (platform::IsFolderWritable(folder)) return folder;
  return platform::SpecialFolderPath(platform::SpecialFolder::Temp);
}

// With no arguments the format comes back untouched, so "%%" stays doubled. Otherwise "%%" becomes
// "%", a "%s" or "%d" past the last argument stays literal, and extra arguments are dropped: "%d
// of %s" with {"3"} gives "3 of %s".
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

// The steps run in order: resolve the name, move it to the temporary folder when its folder cannot
// be written, delete the old file unless appending (even when disabled), then write the header,
// which prints fileName_.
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
  // A ruler's first character is then taken as a marker and dropped, so "-" writes 79 dashes with
  // no time prefix.
  if (line == "-") line = std::string(80, '-');
  if (line == "=") line = std::string(80, '=');
  std::string prefix = timeStamps_ ? Now("HH:mm:ss") + "   " : std::string();
  if (!line.empty() && (line[0] == '!' || line[0] == '-' || line[0] == '=')) {
    line.erase(0, 1);
    prefix.clear();
  }
  // A fresh stream opens in append mode for each line, so nothing is held open between calls.
  std::ofstream out(platform::FsPath(fileName_), std::ios::binary | std::ios::app);
  if (!out) return;
  out << prefix << line << "\r\n";
}

void TDebugLog::WriteHeader() const {
  platform::OsFacts os = platform::GetOsFacts();
  QLocale locale = QLocale::system();
  std::string args;
  for (size_t i = 0; i < Help.Arguments.size(); ++i) args += (i ? " | " : "") + Help.Arguments[i];
  // Example: "!Date: %s" becomes "!Date: \t%s" before formatting.
  auto tab = [](const std::string& format, std::initializer_list<std::string> a) {
    // The first value of a line is preceded by a tab.
    std::string f = format;
    if (auto p = f.find('%'); p != std::string::npos) f.insert(p, "\t");
    return FormatLine(f, a);
  };
  // These are Qt enum values, masked to 16 bits for the hex form and printed in decimal beside it.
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
  // Drops the folder's trailing separator; the debug file path below adds one back.
  Help.ModuleDir = DeleteLastChar(platform::ExecutableFolder());
  Help.ModuleName = platform::FileNameOf(Help.ModulePath);
  Help.RunDir = Help.ModuleDir;
  Help.LogFolder = DebugLogFolder();
  Help.DebugSwitch = platform::FileExists(Help.ModuleDir + "/debug.debug");
  for (const auto& a : arguments) {
    std::string lower;
    // Only ASCII capitals are lowered, so "/DEBUG" and "-Debug" match too.
    for (char c : a) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower == "/debug" || lower == "-debug") Help.DebugSwitch = true;
  }
  // The help viewer stands for the HTML Help control; the desktop opener for the browser library.
  Help.hhInstalled = platform::IsExecutableFile("/usr/bin/xchm") &&
                     PackageVersion("xchm", Help.hhVer, Help.hhVerStr);
  // Clears any text when the viewer file or its package entry is missing.
  if (!Help.hhInstalled) Help.hhVerStr.clear();
  Help.hhFriendlyVerStr = Help.hhInstalled ? "xchm " + Help.hhVerStr : std::string();
  Help.ieInstalled = platform::IsExecutableFile("/usr/bin/xdg-open") &&
                     PackageVersion("xdg-utils", Help.ieVer, Help.ieVerStr);
  if (!Help.ieInstalled) Help.ieVerStr.clear();
  Help.ieFriendlyVerStr = Help.ieInstalled ? "xdg-utils " + Help.ieVerStr : std::string();
  // Created last so that the header written now sees every fact set above; it replaces any log
  // that ProgramLog made earlier.
  gLog = std::make_unique<TDebugLog>(Help.LogFolder + "HHDebug.txt", Help.DebugSwitch, true, true, false);
}

// Before InitHelpFuncs this makes a disabled log with the default name; building it still deletes
// an existing file, since append is false.
TDebugLog& ProgramLog() {
  if (!gLog) gLog = std::make_unique<TDebugLog>("", false, true, true, false);
  return *gLog;
}

// Skips formatting entirely while the log is off.
void DebugLog(const std::string& format, std::initializer_list<std::string> arguments) {
  if (ProgramLog().Enabled()) ProgramLog().WriteLine(FormatLine(format, arguments));
}

// The message box appears even when logging is off, titled with the program's name.
void DebugError(const std::string& format, std::initializer_list<std::string> arguments) {
  std::string text = FormatLine(format, arguments);
  platform::Messages().Show(platform::MessageKind::Warning, ProgramName(), text);
  if (ProgramLog().Enabled()) ProgramLog().WriteLine(text);
}
