/*
 * Reads and edits ini files as a list of lines kept beside a parallel list of parsed lines.
 * Lookups run on the parsed form, while writes change both lists, so every untouched line is saved
 * byte for byte. FindSection and FindKey turn a section and key into line indices. ProfileEdit
 * keeps the document in memory and writes it in Save only when something changed. ProfileFile
 * wraps each call in a fresh ProfileEdit, and ProfileEntryWritable refuses entries that Parse
 * would read back differently.
 */
#include "platform/profile.h"

#include <optional>

#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace platform {

// ASCII letters and the 0xE0..0xFE block (0xF7 excluded) shift down by 32; four more bytes are
// paired explicitly, and every other byte is returned unchanged.
unsigned char Cp1252Upper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

// The inverse of Cp1252Upper on the same pairs.
unsigned char Cp1252Lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

// Lengths must match because each byte maps to one byte; comparing upper-case forms makes "Key"
// and "KEY" equal.
bool SameNameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Cp1252Upper(static_cast<unsigned char>(a[i])) != Cp1252Upper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

namespace {

// Only spaces and tabs count as blanks; any other whitespace stays.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// A parsed view of the file's lines: where each section starts and which lines are keys.
struct ParsedLine {
  // Other covers blank lines and any line without "=" that is not a header.
  enum Kind { Other, Section, Key } kind = Other;
  std::string name;   // section or key name, trimmed
  std::string value;  // key value, trimmed and unquoted
};

ParsedLine Parse(const std::string& line) {
  ParsedLine p;
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  // A "[" is checked before any "=", so "[a=b]" is a section named "a=b"; without a closing "]"
  // the name runs to the end of the line.
  if (i < line.size() && line[i] == '[') {
    size_t close = line.find(']', i + 1);
    p.kind = ParsedLine::Section;
    p.name = Trim(line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1));
    return p;
  }
  // The first "=" splits name from value, so "a=b=c" gives key "a" and value "b=c".
  size_t eq = line.find('=');
  if (eq == std::string::npos) return p;
  p.kind = ParsedLine::Key;
  p.name = Trim(line.substr(0, eq));
  std::string v = Trim(line.substr(eq + 1));
  // Quotes are dropped only when both ends carry the same one: "\"x\"" gives x, while "\"x'" and a
  // lone "\"" stay as they are.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  p.value = v;
  return p;
}

// Where each line starts a section or holds a key, beside the lines themselves.
using Parsed = std::vector<ParsedLine>;

// [begin, end) line range of the first section of that name; nullopt when absent.
std::optional<std::pair<size_t, size_t>> FindSection(const Parsed& parsed, const std::string& section) {
  // Only the first section of that name is found, and its range ends at the next header of any
  // name; a later duplicate is never searched.
  const std::string name = Trim(section);
  for (size_t i = 0; i < parsed.size(); ++i) {
    if (parsed[i].kind == ParsedLine::Section && SameNameNoCase(parsed[i].name, name)) {
      size_t e = i + 1;
      while (e < parsed.size() && parsed[e].kind != ParsedLine::Section) ++e;
      return std::make_pair(i, e);
    }
  }
  return std::nullopt;
}

std::optional<size_t> FindKey(const Parsed& parsed, const std::string& section, const std::string& key) {
  auto range = FindSection(parsed, section);
  if (!range) return std::nullopt;
  const std::string name = Trim(key);
  // Starts after the header, so keys before any section are never found; among duplicate keys the
  // first one wins.
  for (size_t i = range->first + 1; i < range->second; ++i)
    if (parsed[i].kind == ParsedLine::Key && SameNameNoCase(parsed[i].name, name)) return i;
  return std::nullopt;
}

}  // namespace

// lines and parsed stay the same length with matching indices; Insert and Erase change both so the
// two lists never drift apart.
struct ProfileEdit::Doc {
  Lines lines;
  Parsed parsed;

  void Insert(size_t at, const std::string& line) {
    lines.insert(lines.begin() + static_cast<long>(at), line);
    parsed.insert(parsed.begin() + static_cast<long>(at), Parse(line));
  }
  void Erase(size_t begin, size_t end) {
    lines.erase(lines.begin() + static_cast<long>(begin), lines.begin() + static_cast<long>(end));
    parsed.erase(parsed.begin() + static_cast<long>(begin), parsed.begin() + static_cast<long>(end));
  }
};

// A missing file gives an empty, readable document that Save may create. A file that exists but
// fails to read leaves readError_ set, so Save refuses to overwrite it.
ProfileEdit::ProfileEdit(std::string path) : path_(std::move(path)), doc_(std::make_unique<Doc>()) {
  if (!FileExists(path_)) return;
  if (!ReadTextLines(path_, doc_->lines, &readError_)) {
    // Guarantees a non-empty reason, since Readable() only tests whether one is present.
    if (readError_.empty()) readError_ = path_ + ": lecture impossible";
    doc_->lines.clear();
    return;
  }
  doc_->parsed.reserve(doc_->lines.size());
  for (const auto& l : doc_->lines) doc_->parsed.push_back(Parse(l));
}

ProfileEdit::~ProfileEdit() = default;

std::string ProfileEdit::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const {
  auto k = FindKey(doc_->parsed, section, key);
  // An existing empty key gives "" rather than the default.
  return k ? doc_->parsed[*k].value : defaultValue;
}

long long ProfileEdit::ReadInteger(const std::string& section, const std::string& key,
                                   long long defaultValue) const {
  auto k = FindKey(doc_->parsed, section, key);
  if (!k) return defaultValue;
  const std::string& v = doc_->parsed[*k].value;
  size_t i = 0;
  bool neg = false;
  // The sign is taken before the digits; a "+" is accepted and dropped.
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) neg = v[i++] == '-';
  size_t start = i;
  while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i;
  long long n = 0;
  // Digits past the 18th are dropped, so "12345678901234567890x" reads as 123456789012345678. A
  // value with no leading digits gives 0, not the default.
  if (i == start || !ParseInteger(v.substr(start, std::min<size_t>(i - start, 18)), n)) return 0;
  return neg ? -n : n;
}

bool ProfileEdit::KeyExists(const std::string& section, const std::string& key) const {
  return FindKey(doc_->parsed, section, key).has_value();
}

bool ProfileEdit::SectionExists(const std::string& section) const {
  // A header with no key lines counts as absent.
  return !ReadSectionKeys(section).empty();
}

std::vector<std::string> ProfileEdit::ReadSectionNames() const {
  std::vector<std::string> names;
  for (const auto& p : doc_->parsed)
    if (p.kind == ParsedLine::Section) names.push_back(p.name);
  return names;
}

std::vector<std::string> ProfileEdit::ReadSectionKeys(const std::string& section) const {
  std::vector<std::string> keys;
  auto range = FindSection(doc_->parsed, section);
  if (!range) return keys;
  for (size_t i = range->first + 1; i < range->second; ++i)
    if (doc_->parsed[i].kind == ParsedLine::Key) keys.push_back(doc_->parsed[i].name);
  return keys;
}

bool ProfileEdit::WriteString(const std::string& section, const std::string& key, const std::string& value,
                              std::string* error) {
  // Checked before anything changes, so a refused entry leaves the document as it was.
  if (!ProfileEntryWritable(section, key, value, error)) return false;
  Doc& doc = *doc_;
  // Blanks around the key are dropped; the value is written as given, and blanks around it are
  // lost when it is read back.
  std::string line = Trim(key) + "=" + value;
  if (auto k = FindKey(doc.parsed, section, key)) {
    doc.lines[*k] = line;
    // Parsing the new line keeps parsed in step with the replaced line.
    doc.parsed[*k] = Parse(line);
  } else if (auto range = FindSection(doc.parsed, section)) {
    // After the last non-blank line of the section.
    size_t at = range->second;
    while (at > range->first + 1 && Trim(doc.lines[at - 1]).empty()) --at;
    // Blank lines that end the section stay after the new key, so the gap before the next header
    // is kept.
    doc.Insert(at, line);
  } else {
    doc.Insert(doc.lines.size(), "[" + Trim(section) + "]");
    doc.Insert(doc.lines.size(), line);
  }
  // Set even when the value did not change, so Save then rewrites the file.
  changed_ = true;
  return true;
}

bool ProfileEdit::WriteInteger(const std::string& section, const std::string& key, long long value,
                               std::string* error) {
  return WriteString(section, key, IntToText(value), error);
}

void ProfileEdit::DeleteKey(const std::string& section, const std::string& key) {
  auto k = FindKey(doc_->parsed, section, key);
  // A missing key leaves changed_ false, so a following Save writes nothing.
  if (!k) return;
  doc_->Erase(*k, *k + 1);
  changed_ = true;
}

void ProfileEdit::EraseSection(const std::string& section) {
  auto range = FindSection(doc_->parsed, section);
  if (!range) return;
  // Removes the header and every line up to the next header, blank lines included; later duplicate
  // sections remain.
  doc_->Erase(range->first, range->second);
  changed_ = true;
}

bool ProfileEdit::Save(std::string* error) {
  // With nothing changed this gives true without touching the file, even when the file could not
  // be read.
  if (!changed_) return true;
  if (!Readable()) {
    // Writing now would replace what could not be read.
    if (error) *error = readError_;
    return false;
  }
  if (!WriteTextLines(path_, doc_->lines, error)) return false;
  // Cleared only after a successful write, so a failed Save can be tried again.
  changed_ = false;
  return true;
}

std::string ProfileFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const {
  // Each call reads the file through a new ProfileEdit; nothing survives between calls.
  return ProfileEdit(path_).ReadString(section, key, defaultValue);
}

long long ProfileFile::ReadInteger(const std::string& section, const std::string& key,
                                   long long defaultValue) const {
  return ProfileEdit(path_).ReadInteger(section, key, defaultValue);
}

bool ProfileFile::KeyExists(const std::string& section, const std::string& key) const {
  return ProfileEdit(path_).KeyExists(section, key);
}

bool ProfileFile::SectionExists(const std::string& section) const {
  return ProfileEdit(path_).SectionExists(section);
}

std::vector<std::string> ProfileFile::ReadSectionNames() const { return ProfileEdit(path_).ReadSectionNames(); }

std::vector<std::string> ProfileFile::ReadSectionKeys(const std::string& section) const {
  return ProfileEdit(path_).ReadSectionKeys(section);
}

bool ProfileEntryWritable(const std::string& section, const std::string& key,
                          const std::string& value, std::string* reason) {
  const char* why = nullptr;
  const std::string name = Trim(key);
  // Checks run in order and the first match gives the reason, such as "[a] b=c: " followed by the
  // text. The "[" test uses the trimmed key, as Parse does.
  if (section.find_first_of("\r\n") != std::string::npos)
    why = "saut de ligne dans le nom de section";
  else if (section.find(']') != std::string::npos)
    why = "\"]\" dans le nom de section";
  else if (key.find_first_of("\r\n") != std::string::npos)
    why = "saut de ligne dans le nom de clé";
  else if (key.find('=') != std::string::npos)
    why = "\"=\" dans le nom de clé";
  else if (!name.empty() && name[0] == '[')
    why = "nom de clé commençant par \"[\"";
  else if (value.find_first_of("\r\n") != std::string::npos)
    why = "saut de ligne dans la valeur";
  if (!why) return true;
  if (reason) *reason = std::string("[") + section + "] " + key + ": " + why;
  return false;
}

bool ProfileFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value, std::string* error) const {
  ProfileEdit edit(path_);
  // Save runs only when the edit succeeded, and both report into the same error.
  return edit.WriteString(section, key, value, error) && edit.Save(error);
}

bool ProfileFile::WriteInteger(const std::string& section, const std::string& key, long long value,
                               std::string* error) const {
  return WriteString(section, key, IntToText(value), error);
}

bool ProfileFile::DeleteKey(const std::string& section, const std::string& key,
                            std::string* error) const {
  ProfileEdit edit(path_);
  // A missing key changes nothing, so Save succeeds without writing.
  edit.DeleteKey(section, key);
  return edit.Save(error);
}

bool ProfileFile::EraseSection(const std::string& section, std::string* error) const {
  ProfileEdit edit(path_);
  edit.EraseSection(section);
  return edit.Save(error);
}

}  // namespace platform
