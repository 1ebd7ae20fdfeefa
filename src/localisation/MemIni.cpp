/*
 * Keeps an ini file as a vector of sections sorted by name, each holding its key/value pairs
 * sorted by key, both ordered by loc::CompareText and found by binary search. SetStrings parses
 * lines into that structure, GetStrings turns it back into lines, and UpdateFile writes those
 * lines to the name given at construction. The typed reads and writes of TCustomIniFile all go
 * through the virtual ReadString and WriteString, so every value is stored as text. Modified is
 * set by loading and by each change to the content, and cleared only by a successful UpdateFile.
 */
#include "localisation/MemIni.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/numbers.h"
#include "platform/textfile.h"

// The text is parsed by hand. It may be decimal with an optional sign, or hexadecimal without a
// sign after a "0x"/"0X" prefix. Any other character, an empty text or a missing key gives the
// default. "0x" alone is not taken as a prefix, so its "x" fails the digit test.
int TCustomIniFile::ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const {
  std::string s = ReadString(section, ident, "");
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s = s.substr(2);
    base = 16;
  }
  if (s.empty()) return defaultValue;
  size_t i = 0;
  bool negative = false;
  if (base == 10 && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    i = 1;
  }
  if (i == s.size()) return defaultValue;
  long long v = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return defaultValue;
    v = v * base + d;
    // Giving up once the digits pass 0xFFFFFFFF keeps v far from the long long limit, so a long
    // run of digits such as "99999999999" returns the default instead of wrapping.
    if (v > 0xFFFFFFFFLL) return defaultValue;
  }
  // A hexadecimal value is taken as 32 bits, so 0x80000000 and above come back negative:
  // "0xFFFFFFFF" reads as -1.
  if (base == 16) return static_cast<int>(static_cast<unsigned int>(v));
  if (negative) v = -v;
  // Decimal keeps to the int range after the sign. "-2147483648" passes, since 2147483648 is below
  // the digit limit, while "2147483648" gives the default.
  if (v < INT32_MIN || v > INT32_MAX) return defaultValue;
  return static_cast<int>(v);
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
  WriteString(section, ident, std::to_string(value));
}

bool TCustomIniFile::ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const {
  // Any non-zero integer is true; text that is no integer, such as "true", gives the default.
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const std::string& section, const std::string& ident, double defaultValue) const {
  double v = 0;
  return platform::ParseReal(ReadString(section, ident, ""), v) ? v : defaultValue;
}

void TCustomIniFile::WriteFloat(const std::string& section, const std::string& ident, double value) {
  char buffer[64];
  // With no format given, to_chars writes the shortest text that reads back to the same double,
  // with "." whatever the locale. It may choose exponent form: 1e20 is written "1e+20".
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  WriteString(section, ident, std::string(buffer, r.ptr));
}

// A section that exists but holds no keys, such as one made by EnsureSection or a header with no
// lines under it, reports false.
bool TCustomIniFile::SectionExists(const std::string& section) const {
  TLocStrings keys;
  ReadSection(section, keys);
  return !keys.empty();
}

// ---------------------------------------------------------------- TMemIniEntry

void TMemIniEntry::AddLine(const std::string& line) {
  // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c". Nothing is trimmed, so "a
  // = b" gives key "a " and value " b".
  const size_t eq = line.find('=');
  TMemIniValue v{eq == std::string::npos ? line : line.substr(0, eq),
                 eq == std::string::npos ? std::string() : line.substr(eq + 1)};
  // lower_bound puts the new pair before any equal keys, so among duplicates the newest comes
  // first and Find returns it.
  auto at = std::lower_bound(values_.begin(), values_.end(), v.key,
                             [](const TMemIniValue& a, const std::string& k) { return loc::CompareText(a.key, k) < 0; });
  values_.insert(at, std::move(v));
}

int TMemIniEntry::Find(const std::string& key) const {
  auto at = std::lower_bound(values_.begin(), values_.end(), key,
                             [](const TMemIniValue& a, const std::string& k) { return loc::CompareText(a.key, k) < 0; });
  // The binary search needs values_ sorted by key; AddLine, the only method that inserts, always
  // inserts at the sorted place.
  if (at == values_.end() || loc::CompareText(at->key, key) != 0) return -1;
  return static_cast<int>(at - values_.begin());
}

void TMemIniEntry::Assign(const TLocStrings& lines) {
  // Every line goes through AddLine unfiltered, so unlike in SetStrings, empty lines and ";" lines
  // become keys.
  values_.clear();
  for (const auto& l : lines) AddLine(l);
}

// ---------------------------------------------------------------- TMemIniFile

TMemIniFile::TMemIniFile(const std::string& fileName) : TCustomIniFile(fileName), writeName_(fileName) {
  platform::Lines lines;
  // Whether the file is loaded or not, the object starts out Modified, since SetStrings and Clear
  // both set it.
  if (!fileName.empty() && platform::ReadTextLines(fileName, lines)) SetStrings(lines);
  else Clear();
}

int TMemIniFile::FindSection(const std::string& name) const {
  // AddSection, the only method that inserts sections, keeps sections_ sorted, as this binary
  // search requires.
  auto at = std::lower_bound(sections_.begin(), sections_.end(), name,
                             [](const Section& s, const std::string& n) { return loc::CompareText(s.name, n) < 0; });
  if (at == sections_.end() || loc::CompareText(at->name, name) != 0) return -1;
  return static_cast<int>(at - sections_.begin());
}

TMemIniEntry& TMemIniFile::AddSection(const std::string& name) {
  const int found = FindSection(name);
  if (found >= 0) return sections_[found].entry;
  auto at = std::lower_bound(sections_.begin(), sections_.end(), name,
                             [](const Section& s, const std::string& n) { return loc::CompareText(s.name, n) < 0; });
  Modified = true;
  // The returned reference points into sections_ and stays valid only until a section is next
  // added or erased.
  return sections_.insert(at, Section{name, {}})->entry;
}

void TMemIniFile::Clear() {
  sections_.clear();
  Modified = true;
}

void TMemIniFile::SetStrings(const TLocStrings& list) {
  Clear();
  std::string current;
  bool inSection = false;
  for (const auto& line : list) {
    if (line.empty() || line[0] == ';') continue;
    // The empty-line test above makes back() valid here; "[]" opens a section with an empty name.
    if (line[0] == '[' && line.back() == ']' && line.size() >= 2) {
      current = line.substr(1, line.size() - 2);
      inSection = true;
      AddSection(current);  // a repeated header (any case) reuses the first section
      continue;
    }
    // The section is looked up again by name for each line, because current may name a section
    // first written in another case.
    if (inSection) sections_[FindSection(current)].entry.AddLine(line);
  }
  Modified = true;
}

void TMemIniFile::GetStrings(TLocStrings& list) const {
  for (const auto& s : sections_) {
    // Sections come out in sorted order, not file order, and comments are lost. A key read without
    // "=" comes back as "key=", and each section ends with an empty line.
    list.push_back("[" + s.name + "]");
    for (int i = 0; i < s.entry.Count(); ++i) list.push_back(s.entry.Line(i));
    list.push_back({});
  }
}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& defaultValue) const {
  const int s = FindSection(section);
  if (s < 0) return defaultValue;
  const int k = sections_[s].entry.Find(ident);
  if (k < 0) return defaultValue;
  // A key present with an empty value returns "", not the default.
  return sections_[s].entry.Value(k);
}

void TMemIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
  TMemIniEntry& entry = AddSection(section);
  const int k = entry.Find(ident);
  // Only the first of duplicate keys is removed; older ones stay behind the new line, which is
  // inserted before them.
  if (k >= 0) entry.Delete(k);
  // An ident holding "=" is split on the way in: ident "a=b" with value "c" is stored as key "a"
  // with value "b=c".
  entry.AddLine(ident + "=" + value);
  Modified = true;
}

void TMemIniFile::ReadSection(const std::string& section, TLocStrings& strings) const {
  strings.clear();
  const int s = FindSection(section);
  if (s < 0) return;
  for (int i = 0; i < sections_[s].entry.Count(); ++i) strings.push_back(sections_[s].entry.Name(i));
}

void TMemIniFile::ReadSections(TLocStrings& strings) const {
  strings.clear();
  for (const auto& s : sections_) strings.push_back(s.name);
}

void TMemIniFile::ReadSectionValues(const std::string& section, TLocStrings& strings) const {
  strings.clear();
  const int s = FindSection(section);
  if (s < 0) return;
  // Only the values are returned, without their keys, in key order.
  for (int i = 0; i < sections_[s].entry.Count(); ++i) strings.push_back(sections_[s].entry.Value(i));
}

void TMemIniFile::EraseSection(const std::string& section) {
  const int s = FindSection(section);
  if (s < 0) return;
  sections_.erase(sections_.begin() + s);
  Modified = true;
}

void TMemIniFile::DeleteKey(const std::string& section, const std::string& ident) {
  const int s = FindSection(section);
  if (s < 0) return;
  const int k = sections_[s].entry.Find(ident);
  // Deleting the newest of duplicate keys makes the next one visible to ReadString. Modified is
  // set whenever the section exists, even when there is no such key.
  if (k >= 0) sections_[s].entry.Delete(k);
  Modified = true;
}

bool TMemIniFile::UpdateFile(std::string* error) {
  TLocStrings lines;
  GetStrings(lines);
  // When the write fails, Modified stays set, so the content still counts as unsaved.
  if (!platform::WriteTextLines(writeName_, lines, error)) return false;
  Modified = false;
  return true;
}

// ---------------------------------------------------------------- string routines

int FastPos(const std::string& pattern, const std::string& text) {
  const size_t m = pattern.size();
  // This is a Horspool search. The byte at the window's end decides the shift: its distance from
  // its last place in the pattern (the last byte excluded) to the pattern's end, or m when it is
  // absent. Every shift is therefore at least 1.
  if (m == 0) return 1;
  size_t skip[256];
  for (auto& s : skip) s = m;
  for (size_t i = 0; i + 1 < m; ++i) skip[static_cast<unsigned char>(pattern[i])] = m - 1 - i;
  size_t k = m - 1;  // window end, 0-based
  // A pattern longer than the text never enters the loop and gives 0.
  while (k < text.size()) {
    size_t i = 0;
    while (i < m && text[k - i] == pattern[m - 1 - i]) ++i;
    // k-m+1 is the 0-based start of the match, plus 1 for 1-based. For "ab" in "xab": skip['a'] is
    // 1. At k=1, 'a' fails against 'b' and the window moves to k=2, where both bytes match, and
    // 2-2+2 gives 2.
    if (i == m) return static_cast<int>(k - m + 2);
    k += skip[static_cast<unsigned char>(text[k])];
  }
  return 0;
}

std::string GetDelimitedField(const char* text, char delimiter, int n) {
  if (!text || n < 0) return {};
  const char* p = text;
  for (int skipped = 0; skipped < n; ++skipped) {
    while (*p && *p != delimiter) ++p;
    // An empty field and a field past the end both give "". In "a,b,,c", n=2 gives "", n=3 gives
    // "c" and n=4 gives "".
    if (!*p) return {};
    ++p;
  }
  const char* end = p;
  while (*end && *end != delimiter) ++end;
  return std::string(p, end);
}
