#pragma once
// Common routines: fields and separators, numbers as text, names, marked sections (text);
// file checks, names and running programs (files); points, rectangles and dash styles
// (geometry). Texts are Windows-1252; character positions count from 1.
#include <string>
#include <string_view>
#include <vector>

using StringList = std::vector<std::string>;

// ---------------------------------------------------------------- fields and separators

// The shared split list. SplitFields / SplitFieldsBy clear and fill it; a caller reads it
// right after the call and copies what it must keep across another split.
extern StringList FieldList;

// Splits `text` at `separator`: '' gives one empty item, a separator at the very end adds no
// item, two separators in a row give an empty item, a leading separator an empty first item.
StringList SplitToFields(std::string_view text, char separator);
void SplitFields(std::string_view text);                  // separator 0xB7
void SplitFieldsBy(std::string_view text, char separator);

constexpr char kFieldSep = '\xB7';    // fields of footprint files and internal texts
constexpr char kSectionMark = '\xA4'; // frames the name of a marked section

// Position (from 1) of the N-th `ch`; N <= 0 gives true and 0; fewer than N occurrences give
// false and Length + 1.
bool FindNthChar(std::string_view text, char ch, int n, int& position);
int CountChar(char ch, std::string_view text);
int CountCharIn(std::string_view text, char ch, int n);
bool SplitAtChar(std::string_view text, std::string& before, std::string& after, char ch);
bool SplitAtBackslash(std::string_view text, std::string& before, std::string& after);

// ---------------------------------------------------------------- numbers and text

// A real in fixed point with `decimals` digits, '.' as the point, then trailing zeros and a
// trailing point removed; never "-0".
std::string FloatToTextTrim(double value, int decimals);
std::string LocalizeDecimal(std::string_view text);
// The text as a real; "," or "." as the separator; blanks and control characters (bytes up
// to 32) around the number are skipped. Throws EConvertError with
// "'<text>' n'est pas une valeur en virgule flottante correcte".
double StrToFloatLocal(std::string_view text);
// The text as StrToFloatLocal reads it, without the exception: false, `value` unchanged,
// where StrToFloatLocal throws.
bool ReadFloatLocal(std::string_view text, double& value);
// The whole text as a locale-free real: blanks, sign, digits, optional '.' and digits, exponent.
bool IsNumber(std::string_view text);
// A number ("." or "," inside) followed by an optional multiplier letter k/K, M, m.
bool ParseValueWithUnit(std::string_view text, double& value);
bool SplitTextNumber(std::string_view text, std::string& prefix, int& number);
int NaturalCompare(const std::string& a, const std::string& b);
bool SameTextLocale(const std::string& a, const std::string& b, bool ignoreCase);
// Integer text as the class library reads it; throws EConvertError
// "'<text>' n'est pas une valeur entière correcte".
long long StrToIntStrict(std::string_view text);

// ---------------------------------------------------------------- marked sections

bool IsSectionLine(std::string_view line);
std::string SectionName(std::string_view line);
bool ReadMarkedSection(const std::string& name, const StringList& source, StringList& dest);

// ---------------------------------------------------------------- small routines

char LastChar(std::string_view text);
std::string DeleteLastChar(std::string_view text);
void TrimLeadingChar(std::string& text, char ch);
bool HasNoWildcard(std::string_view text);
void WildcardMessage();
// The text with its control characters made visible, for showing a name read from a file:
// bytes 0..31 and 127 in caret form ("^@" for NUL, "^I" for TAB, "^?" for 127), and the
// bytes that Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) as "<81>"...
// Every other character stays as it is.
std::string VisibleControlChars(std::string_view text);
inline int MaxI(int a, int b) { return a > b ? a : b; }
inline int MinI(int a, int b) { return a < b ? a : b; }
inline double MaxF(double a, double b) { return b > a ? b : a; }
inline double MinF(double a, double b) { return b < a ? b : a; }
inline bool InRangeI(int value, int low, int high) { return low <= value && value <= high; }
template <class T>
bool IsAssigned(const T* object) { return object != nullptr; }

// ---------------------------------------------------------------- files and programs

// Shared scratch text for composed messages, and the command last built by RunDocument.
extern std::string MessageText;
extern std::string CommandLine;

// True when the file exists; else the warning '" <file> "' CR CR "Ce fichier est introuvable.".
bool FileExistsMsg(const std::string& fileName);
// Starts `program` with its arguments (an argument list, never a shell) in `workingFolder`.
// `command` receives the command as text (program, then the arguments, those holding a
// blank in double quotes). A missing or non-executable program shows the missing-file
// warning; a failed start "Erreur d'éxécution : " and the command.
bool RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                std::string& command, const std::string& workingFolder = {});
// Opens `document` with `program`, or with the desktop's program when `program` does not exist
// (ShellOpen, whose answer it gives, without a message).
bool RunFile(const std::string& program, const std::string& document, std::string& command);
bool RunDocument(const std::string& program, const std::string& document);
// Hands `document` to the desktop's opener (the launcher's watched opening) and waits for its
// answer: false when the opener cannot start, ends with a failure status (no program for the
// document, a document it cannot open) or crashes; true when it ends with success or still
// runs a program after two seconds.
bool ShellOpen(const std::string& document);
// Hands a web address to the desktop's opener (the launcher's watched opening of addresses)
// and answers as ShellOpen does: false when the opener cannot start, finds no browser, fails
// or crashes.
bool ShellOpenUrl(const std::string& address);
// The folder above the program's folder, with "/", in the case it has on disk.
std::string ExeParentFolder();
// The folder that stands for the Windows folder: the system programs' folder, "/usr/bin/".
std::string WindowsFolder();
std::string RemoveFileExt(std::string_view fileName);
// The file name after the last "/", without its extension. "/" is the only separator: a ":"
// (a drive's on Windows) is a character of the name ("X:Y.png" gives "X:Y").
std::string FileBaseName(std::string_view path);
// Appends the path separator "/" when missing; "" becomes "/".
void AddTrailingBackslash(std::string& path);
// The six lines shown when a footprint folder cannot be read.
void FolderAccessMessage(StringList& memo, const std::string& folder);
// The command text of a program and its arguments, as RunProgram reports it.
std::string CommandText(const std::string& program, const std::vector<std::string>& arguments);
