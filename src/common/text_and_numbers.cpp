/*
 * Text, number, section and program-launch helpers that the rest of the program calls as free
 * functions. Splitting fills the shared FieldList, composed warnings go through the shared
 * MessageText, and RunDocument leaves the command it built in CommandLine, so a caller reads these
 * right after the call. Numbers are read through the platform parsers after LocalizeDecimal swaps
 * the decimal mark to the system's. Launching runs RunDocument, then RunFile, then either Start
 * for a named program or ShellOpen, which hands the document to the desktop opener and waits in
 * AwaitOpener for its exit status.
 */
#include "common/text_and_numbers.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QString>
#include <QTimer>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include "common/errors.h"
#include "platform/launcher.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/sysinfo.h"

StringList FieldList;
std::string MessageText;
std::string CommandLine;

// ---------------------------------------------------------------- fields and separators

StringList SplitToFields(std::string_view text, char separator) {
  StringList items;
  size_t start = 0;
  // Each pass takes the text up to the next separator; stopping once start reaches the end drops
  // the item after a final separator, so "a·" gives {"a"} and "a··b" gives {"a", "", "b"}.
  for (;;) {
    size_t i = text.find(separator, start);
    if (i == std::string_view::npos) i = text.size();
    items.emplace_back(text.substr(start, i - start));
    start = i + 1;
    if (start >= text.size()) break;
  }
  return items;
}

void SplitFields(std::string_view text) { FieldList = SplitToFields(text, kFieldSep); }

void SplitFieldsBy(std::string_view text, char separator) {
  FieldList = SplitToFields(text, separator);
}

bool FindNthChar(std::string_view text, char ch, int n, int& position) {
  position = 0;
  if (n <= 0) return true;
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Positions count from 1: in "a,b,c" the second ',' is at index 3, so position becomes 4.
    if (text[i] == ch && ++count == n) {
      position = static_cast<int>(i) + 1;
      return true;
    }
  }
  position = static_cast<int>(text.size()) + 1;
  return false;
}

int CountChar(char ch, std::string_view text) {
  int n = 0;
  for (char c : text) n += c == ch;
  return n;
}

int CountCharIn(std::string_view text, char ch, int n) {
  if (n <= 0) return 0;
  // Only the first n characters are counted, clamped to the text: CountCharIn("a.b.c", '.', 3)
  // looks at "a.b" and gives 1.
  return CountChar(ch, text.substr(0, std::min<size_t>(static_cast<size_t>(n), text.size())));
}

bool SplitAtChar(std::string_view text, std::string& before, std::string& after, char ch) {
  size_t i = text.find(ch);
  // On failure both outputs are emptied, so an earlier split is not left in them.
  if (i == std::string_view::npos) {
    before.clear();
    after.clear();
    return false;
  }
  before = std::string(text.substr(0, i));
  after = std::string(text.substr(i + 1));
  return true;
}

bool SplitAtBackslash(std::string_view text, std::string& before, std::string& after) {
  return SplitAtChar(text, before, after, '\\');
}

// ---------------------------------------------------------------- numbers and text

std::string FloatToTextTrim(double value, int decimals) {
  std::string s = platform::FormatFixed(value, decimals);
  // Zeros are stripped only when a decimal mark is present, so 100 with 0 decimals stays "100";
  // 2.50 gives "2.5", and -0.0001 with 2 decimals gives "-0.00", then "-0", then "0".
  if (s.find_first_of(".,") != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && (s.back() == '.' || s.back() == ',')) s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

std::string LocalizeDecimal(std::string_view text) {
  std::string s(text);
  char sep = platform::DecimalSeparator();
  // Only the first '.' or ',' is swapped to the system mark: with ',' as separator "3.14" becomes
  // "3,14"; any other system separator leaves the text as it is.
  if (sep == ',') {
    auto i = s.find('.');
    if (i != std::string::npos) s[i] = ',';
  } else if (sep == '.') {
    auto i = s.find(',');
    if (i != std::string::npos) s[i] = '.';
  }
  return s;
}

bool ReadFloatLocal(std::string_view text, double& value) {
  std::string_view number = text;
  // Any byte up to 32 counts as blank, so tabs and line ends around the number are dropped; an
  // all-blank text is refused before parsing.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!number.empty() && blank(number.front())) number.remove_prefix(1);
  while (!number.empty() && blank(number.back())) number.remove_suffix(1);
  return !number.empty() && platform::ParseReal(LocalizeDecimal(number), value);
}

double StrToFloatLocal(std::string_view text) {
  double v = 0;
  if (!ReadFloatLocal(text, v))
    throw EConvertError("'" + std::string(text) + "' n'est pas une valeur en virgule flottante correcte");
  return v;
}

long long StrToIntStrict(std::string_view text) {
  long long v = 0;
  if (!platform::ParseInteger(text, v))
    throw EConvertError("'" + std::string(text) + "' n'est pas une valeur entière correcte");
  return v;
}

bool IsNumber(std::string_view t) {
  size_t i = 0, n = t.size();
  while (i < n && t[i] == ' ') ++i;
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  // digits counts both sides of the point, so ".5" and "5." pass but "." alone does not.
  size_t digits = 0;
  while (i < n && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exp = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i, ++exp;
    // An 'e' must be followed by at least one digit: "1e" and "1e+" are refused, "-.5e3" is
    // accepted.
    if (exp == 0) return false;
  }
  return i == n;
}

bool ParseValueWithUnit(std::string_view text, double& value) {
  if (text.empty()) return false;
  size_t run = 0;
  // The number is the leading run of '-', '.', ',' and digits; a leading '+' or blank gives an
  // empty run and so no value.
  while (run < text.size() &&
         (text[run] == '-' || text[run] == '.' || text[run] == ',' ||
          (text[run] >= '0' && text[run] <= '9')))
    ++run;
  std::string number(text.substr(0, run));
  for (char& c : number)
    if (c == ',') c = '.';
  double v = 0;
  // A number out of a double's range is no value either.
  if (!IsNumber(number) || !platform::ParseReal(number, v)) return false;
  size_t i = run;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
  // Only the first non-blank character after the number is looked at; an unknown letter such as
  // the 'V' of "5V" keeps the plain value, while "2.2 M" gives 2200000 and "10m" gives 0.01.
  if (i < text.size()) {
    switch (text[i]) {
      case 'K':
      case 'k': v *= 1000; break;
      case 'M': v *= 1000000; break;
      case 'm': v *= 0.001; break;
      default: break;
    }
  }
  value = v;
  return true;
}

bool SplitTextNumber(std::string_view text, std::string& prefix, int& number) {
  if (text.empty()) return false;
  size_t i = 0;
  while (i < text.size() && text[i] != '-' && !(text[i] >= '0' && text[i] <= '9')) ++i;
  if (i == text.size()) {
    prefix.clear();
    return false;
  }
  prefix = std::string(text.substr(0, i));
  std::string_view rest = text.substr(i);
  size_t k = 0;
  bool neg = false;
  if (rest[0] == '-') { neg = true; k = 1; }
  if (k >= rest.size()) return false;
  long long v = 0;
  for (; k < rest.size(); ++k) {
    if (rest[k] < '0' || rest[k] > '9') return false;
    v = v * 10 + (rest[k] - '0');
    // INT_MAX + 1 is let through so that "-2147483648" can reach INT_MIN; checking inside the loop
    // keeps v small enough that the next v * 10 + 9 still fits in a long long.
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (neg) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  number = static_cast<int>(v);
  return true;
}

namespace {
int LocaleCompareNoCase(const std::string& a, const std::string& b) {
  int r = QString::localeAwareCompare(platform::ToQ(a).toLower(), platform::ToQ(b).toLower());
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
}  // namespace

int NaturalCompare(const std::string& a, const std::string& b) {
  std::string pa, pb;
  int na = 0, nb = 0;
  bool oka = SplitTextNumber(a, pa, na);
  bool okb = SplitTextNumber(b, pb, nb);
  if (oka && okb) {
    // Numbers decide only when the prefixes are equal byte for byte, so "R2" sorts before "R10";
    // differing prefixes, or a side without a trailing number, fall back to a caseless locale
    // compare.
    if (pa == pb) return na < nb ? -1 : (na > nb ? 1 : 0);
    return LocaleCompareNoCase(pa, pb);
  }
  return LocaleCompareNoCase(a, b);
}

bool SameTextLocale(const std::string& a, const std::string& b, bool ignoreCase) {
  if (ignoreCase) return LocaleCompareNoCase(a, b) == 0;
  return QString::localeAwareCompare(platform::ToQ(a), platform::ToQ(b)) == 0;
}

// ---------------------------------------------------------------- marked sections

bool IsSectionLine(std::string_view line) {
  // A one-character line holding only the mark counts as a section line; SectionName then gives
  // "".
  return !line.empty() && line.front() == kSectionMark && line.back() == kSectionMark;
}

std::string SectionName(std::string_view line) {
  if (line.size() < 2) return {};
  return std::string(line.substr(1, line.size() - 2));
}

bool ReadMarkedSection(const std::string& name, const StringList& source, StringList& dest) {
  dest.clear();
  size_t i = 0;
  // Only the first header with this name is used; its lines run to the next section line or the
  // end, and a header followed at once by another still returns true with an empty dest.
  for (; i < source.size(); ++i)
    if (IsSectionLine(source[i]) && SectionName(source[i]) == name) break;
  if (i == source.size()) return false;
  for (++i; i < source.size() && !IsSectionLine(source[i]); ++i) dest.push_back(source[i]);
  return true;
}

// ---------------------------------------------------------------- small routines

char LastChar(std::string_view text) { return text.empty() ? ' ' : text.back(); }

std::string DeleteLastChar(std::string_view text) {
  return text.empty() ? std::string() : std::string(text.substr(0, text.size() - 1));
}

void TrimLeadingChar(std::string& text, char ch) {
  size_t n = 0;
  while (text.size() - n >= 2 && text[n] == ch) ++n;
  text.erase(0, n);
}

bool HasNoWildcard(std::string_view text) { return text.find_first_of("*?") == std::string_view::npos; }

void WildcardMessage() { platform::WarningMessage("Les caractères * et ? sont interdits."); }

std::string VisibleControlChars(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32) {
      out += '^';
      // Adding 64 maps NUL to '@', TAB (9) to 'I' and 31 to '_'.
      out += static_cast<char>(c + 64);
    } else if (c == 127) {
      out += "^?";
    } else if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) {
      out += '<';
      // Each such byte becomes two upper-case hex digits, so 0x8D gives "<8D>".
      out += kHex[c >> 4];
      out += kHex[c & 15];
      out += '>';
    } else {
      out += ch;
    }
  }
  return out;
}

// ---------------------------------------------------------------- files and programs

bool FileExistsMsg(const std::string& fileName) {
  if (platform::FileExists(fileName)) return true;
  platform::WarningMessage("\" " + fileName + " \"\r\rCe fichier est introuvable.");
  return false;
}

std::string CommandText(const std::string& program, const std::vector<std::string>& arguments) {
  std::string command = program;
  for (const auto& a : arguments) {
    command += ' ';
    // Only arguments holding a blank and no double quote get quoted; the text is for display, and
    // Start passes the argument list itself.
    if (a.find(' ') != std::string::npos && a.find('"') == std::string::npos)
      command += '"' + a + '"';
    else
      command += a;
  }
  return command;
}

namespace {
bool Start(const std::string& program, const std::vector<std::string>& arguments,
           const std::string& command, const std::string& workingFolder) {
  // A file that exists but is not executable takes the same path as a failed start, and the
  // message is also left in MessageText.
  if (platform::IsExecutableFile(program) &&
      platform::Programs().StartProgram(program, arguments, workingFolder))
    return true;
  MessageText = "Erreur d'éxécution : " + command;
  platform::WarningMessage(MessageText);
  return false;
}
}  // namespace

bool RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                std::string& command, const std::string& workingFolder) {
  // The command text is built before the existence check, so the caller has it for its own report
  // even when the program is missing.
  command = CommandText(program, arguments);
  if (!FileExistsMsg(program)) return false;
  return Start(program, arguments, command, workingFolder);
}

bool RunFile(const std::string& program, const std::string& document, std::string& command) {
  // The document is checked first; when program is missing, command is left as it was and the
  // desktop opener's answer is returned.
  if (!FileExistsMsg(document)) return false;
  if (platform::FileExists(program)) {
    command = program + " \"" + document + "\"";
    return Start(program, {document}, command, {});
  }
  return ShellOpen(document);
}

bool RunDocument(const std::string& program, const std::string& document) {
  return RunFile(program, document, CommandLine);
}

namespace {
// How long ShellOpen waits for the desktop's opener. One that finds no program for the
// document ends at once with a failure status; one still running after this time runs the
// program it opened (the generic opener waits for it).
constexpr int kOpenerWaitMs = 2000;

using OpenerAnswer = std::function<void(const platform::RunOutcome&)>;

// Starts the desktop's opener through `watched` and waits for its answer with the event loop
// running (user input held back) at most kOpenerWaitMs; without an event loop the opener can
// only be started, through `unwatched`.
bool AwaitOpener(const std::function<void(OpenerAnswer)>& watched, const std::function<bool()>& unwatched) {
  // The opener's status comes through the event loop; without one it can only be started.
  if (!QCoreApplication::instance()) return unwatched();
  struct Answer {
    bool done = false;
    bool opened = false;
    QEventLoop* loop = nullptr;
  };
  // The callback holds the shared_ptr, so an answer arriving after this function returns writes to
  // a live Answer rather than to this stack frame.
  const auto answer = std::make_shared<Answer>();
  QEventLoop loop;
  answer->loop = &loop;
  watched([answer](const platform::RunOutcome& o) {
    answer->done = true;
    answer->opened = o.started && !o.crashed && o.exitCode == 0;
    if (answer->loop) answer->loop->quit();
  });
  // A callback that already ran inside watched() has set done, so no loop is entered; otherwise
  // the timer quits the loop after kOpenerWaitMs.
  if (!answer->done) {
    QTimer::singleShot(kOpenerWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  answer->loop = nullptr;  // a later answer finds no loop to end
  // No answer within the wait counts as success, the opener being taken to be still running the
  // program it started.
  return answer->done ? answer->opened : true;
}
}  // namespace

bool ShellOpen(const std::string& document) {
  return AwaitOpener([&](OpenerAnswer a) { platform::Programs().OpenDocumentWatched(document, std::move(a)); },
                     [&] { return platform::Programs().OpenDocument(document); });
}

bool ShellOpenUrl(const std::string& address) {
  return AwaitOpener([&](OpenerAnswer a) { platform::Programs().OpenUrlWatched(address, std::move(a)); },
                     [&] { return platform::Programs().OpenUrl(address); });
}

std::string ExeParentFolder() {
  std::string folder = platform::ExecutableFolder();
  // The trailing '/' is dropped first so the next loop removes the program's own folder name:
  // "/opt/app/bin/" gives "/opt/app/", and a path with no '/' left gives "/".
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  while (!folder.empty() && folder.back() != '/') folder.pop_back();
  return folder.empty() ? "/" : folder;
}

std::string WindowsFolder() { return platform::SpecialFolderPath(platform::SpecialFolder::ProgramFiles); }

std::string RemoveFileExt(std::string_view fileName) {
  size_t dot = fileName.rfind('.');
  size_t slash = fileName.find_last_of("/\\");
  // A dot before the last '/' or '\\' belongs to a folder, so "dir.v1/file" is returned whole.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::string(fileName);
  return std::string(fileName.substr(0, dot));
}

std::string FileBaseName(std::string_view path) {
  size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return RemoveFileExt(name);
}

void AddTrailingBackslash(std::string& path) {
  if (path.empty() || path.back() != '/') path += '/';
}

void FolderAccessMessage(StringList& memo, const std::string& folder) {
  memo = {"Accès impossible", "au dossier: ", folder, "Vérifier les options:", "Onglet Dossier",
          "et relancer le logiciel"};
}
