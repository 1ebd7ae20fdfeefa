/*
 * An in-memory INI profile and the conversions it relies on. TCustomIniFile builds its typed reads
 * and writes on ReadString and WriteString, so a text that does not parse gives back the default.
 * TMemIniFile keeps its sections sorted by name, ignoring case, and each section's TMemIniEntry
 * keeps its key lines sorted the same way. Duplicate keys are allowed, and the line added last
 * comes first, so Find and ReadString see it. Text enters through the nested Parser, which can
 * refuse input beyond a TMemIniLimits, and leaves through GetStrings and UpdateFile. Most changes
 * set Modified, and only a successful UpdateFile clears it. Dates are TDateTime values: days since
 * 30 December 1899, with the fraction holding the time of day.
 */
#include "localisation/memory_ini_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>

#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/textfile.h"

int TCustomIniFile::ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const {
  // Read as the profile's integers are (platform::ParseInteger), blanks after the number
  // aside. A decimal number must fit 32 bits; a hexadecimal one may run to FFFFFFFF, which
  // wraps as the class library's conversion does ("$FFFFFFFF" is -1).
  std::string s = ReadString(section, ident, "");
  // Trailing blanks and tabs are cut before parsing; a value of only blanks becomes empty, since
  // find_last_not_of then gives npos and npos + 1 is 0.
  s.erase(s.find_last_not_of(" \t") + 1);
  long long v = 0;
  if (!platform::ParseInteger(s, v)) return defaultValue;
  const size_t at = s.find_first_not_of(" \t+-");
  const bool hexadecimal = s[at] == '$' || (s[at] == '0' && at + 1 < s.size() && (s[at + 1] == 'x' || s[at + 1] == 'X'));
  // A hexadecimal value is range-checked against 32 unsigned bits and then reinterpreted, so
  // "$FFFFFFFF" (4294967295) gives -1 and "$80000000" gives INT32_MIN.
  if (hexadecimal) return v < -0xFFFFFFFFLL || v > 0xFFFFFFFFLL ? defaultValue : static_cast<int>(static_cast<uint32_t>(v));
  // A decimal value outside the int range, such as "2147483648", gives the default rather than
  // wrapping.
  return v < INT32_MIN || v > INT32_MAX ? defaultValue : static_cast<int>(v);
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
  WriteString(section, ident, std::to_string(value));
}

bool TCustomIniFile::ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const {
  // Any nonzero integer reads as true; text that is not an integer, such as "yes", gives the
  // default.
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
  // std::to_chars writes the shortest text that converts back to the same double, whatever the
  // locale, so 0.1 is written as "0.1".
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  WriteString(section, ident, std::string(buffer, r.ptr));
}

TDateTime TCustomIniFile::ReadDate(const std::string& section, const std::string& ident, TDateTime defaultValue) const {
  TDateTime v = 0;
  // Only the exact layouts that TextToDate, TextToDateTime and TextToTime accept are read;
  // anything else gives the default.
  return TextToDate(ReadString(section, ident, ""), v) ? v : defaultValue;
}

TDateTime TCustomIniFile::ReadDateTime(const std::string& section, const std::string& ident, TDateTime defaultValue) const {
  TDateTime v = 0;
  return TextToDateTime(ReadString(section, ident, ""), v) ? v : defaultValue;
}

TDateTime TCustomIniFile::ReadTime(const std::string& section, const std::string& ident, TDateTime defaultValue) const {
  TDateTime v = 0;
  return TextToTime(ReadString(section, ident, ""), v) ? v : defaultValue;
}

void TCustomIniFile::WriteDate(const std::string& section, const std::string& ident, TDateTime value) {
  WriteString(section, ident, DateToText(value));
}

void TCustomIniFile::WriteDateTime(const std::string& section, const std::string& ident, TDateTime value) {
  WriteString(section, ident, DateTimeToText(value));
}

void TCustomIniFile::WriteTime(const std::string& section, const std::string& ident, TDateTime value) {
  WriteString(section, ident, TimeToText(value));
}

bool TCustomIniFile::SectionExists(const std::string& section) const {
  // A section that exists but holds no key lines counts as absent, because the test goes through
  // ReadSection's key list.
  TLocStrings keys;
  ReadSection(section, keys);
  return !keys.empty();
}

// ---------------------------------------------------------------- TMemIniEntry

void TMemIniEntry::AddLine(const std::string& line) {
  // The key is the text before the first "=", and the value is everything after it: "a=b=c" gives
  // key "a" and value "b=c". A line without "=" becomes a key with an empty value.
  const size_t eq = line.find('=');
  TMemIniValue v{eq == std::string::npos ? line : line.substr(0, eq),
                 eq == std::string::npos ? std::string() : line.substr(eq + 1)};
  // lower_bound places the new line before any lines with an equal key, so the newest line of a
  // key is the one Find returns.
  auto at = std::lower_bound(values_.begin(), values_.end(), v.key,
                             [](const TMemIniValue& a, const std::string& k) { return loc::CompareText(a.key, k) < 0; });
  values_.insert(at, std::move(v));
}

int TMemIniEntry::Find(const std::string& key) const {
  auto at = std::lower_bound(values_.begin(), values_.end(), key,
                             [](const TMemIniValue& a, const std::string& k) { return loc::CompareText(a.key, k) < 0; });
  // lower_bound lands on the first of equal keys, which is the most recently added one.
  if (at == values_.end() || loc::CompareText(at->key, key) != 0) return -1;
  return static_cast<int>(at - values_.begin());
}

void TMemIniEntry::Assign(const TLocStrings& lines) {
  values_.clear();
  // The lines are copied because AddLines consumes its argument.
  AddLines(TLocStrings(lines));
}

void TMemIniEntry::AddLines(std::vector<std::string>&& lines) {
  std::vector<TMemIniValue> values;
  values.reserve(lines.size());
  for (std::string& line : lines) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      values.push_back({std::move(line), {}});
    } else {
      std::string value = line.substr(eq + 1);
      // The line string itself is cut down to become the key, so only the value is copied.
      line.resize(eq);
      values.push_back({std::move(line), std::move(value)});
    }
  }
  AddValues(std::move(values));
}

void TMemIniEntry::AddValues(std::vector<TMemIniValue>&& values) {
  // Reversed, then sorted stably: among equal keys the line added last comes first, as a
  // line-by-line AddLine would leave them, and the existing lines follow the new ones.
  std::reverse(values.begin(), values.end());
  // The existing lines go after the new ones before the stable sort. For example, with a=1 stored
  // and [a=2, a=3] added, the order becomes a=3, a=2, a=1.
  values.reserve(values.size() + values_.size());
  for (auto& v : values_) values.push_back(std::move(v));
  std::stable_sort(values.begin(), values.end(),
                   [](const TMemIniValue& a, const TMemIniValue& b) { return loc::CompareText(a.key, b.key) < 0; });
  values_ = std::move(values);
}

void TMemIniEntry::WriteLines(const std::vector<std::pair<std::string, std::string>>& writes) {
  // Each key's lines form a run, the first found first. A write whose ident holds no "="
  // first deletes the run's first line (the one Find gives); every write then puts its line
  // first. The runs are kept reversed (first line last) so that both ends cost nothing.
  struct Run {
    std::vector<TMemIniValue> reversed;
    bool touched = false;
  };
  std::unordered_map<std::string, Run> runs;
  std::vector<std::pair<Run*, TMemIniValue>> ops;
  std::vector<bool> deletes;
  for (const auto& [ident, value] : writes) {
    // The ident and value are joined and split again at the first "=", so ident "x=y" with value
    // "z" stores key "x" and value "y=z", and that write does not delete.
    const std::string line = ident + "=" + value;
    const size_t eq = line.find('=');
    TMemIniValue v{line.substr(0, eq), line.substr(eq + 1)};
    // Runs are grouped by the upper-cased key, so writes to "Key" and "KEY" land in the same run.
    Run& run = runs[loc::Upper(v.key)];
    run.touched = true;
    deletes.push_back(ident.find('=') == std::string::npos);
    ops.emplace_back(&run, std::move(v));
  }
  std::vector<TMemIniValue> result;
  result.reserve(values_.size() + writes.size());
  // Lines of keys that no write touches pass straight through; a touched key's lines are collected
  // into its run in their stored order.
  for (auto& v : values_) {
    auto it = runs.find(loc::Upper(v.key));
    if (it == runs.end()) result.push_back(std::move(v));
    else it->second.reversed.push_back(std::move(v));
  }
  // After this reversal each run's first line sits at the back, where pop_back and push_back reach
  // it.
  for (auto& [run, v] : runs) std::reverse(v.reversed.begin(), v.reversed.end());
  for (size_t i = 0; i < ops.size(); ++i) {
    auto& reversed = ops[i].first->reversed;
    // Example: stored k=1 then k=2, and a write ("k","3"). The run is [k=2, k=1]; the delete
    // removes k=1, the push adds k=3, and the result reads k=3, k=2.
    if (deletes[i] && !reversed.empty()) reversed.pop_back();
    reversed.push_back(std::move(ops[i].second));
  }
  for (auto& [key, run] : runs)
    for (auto it = run.reversed.rbegin(); it != run.reversed.rend(); ++it) result.push_back(std::move(*it));
  // The runs were appended in hash-map order; the stable sort by key puts them in place without
  // changing the order of lines within a key.
  std::stable_sort(result.begin(), result.end(),
                   [](const TMemIniValue& a, const TMemIniValue& b) { return loc::CompareText(a.key, b.key) < 0; });
  values_ = std::move(result);
}

// ---------------------------------------------------------------- TMemIniFile

TMemIniFile::TMemIniFile(const std::string& fileName) : TCustomIniFile(fileName), writeName_(fileName) {
  // A missing or unreadable file leaves an empty profile; Clear marks it as modified.
  std::string bytes;
  // Only a regular file is read: a pipe or a device would block or never end.
  if (platform::FileExists(fileName) && platform::ReadFileBytes(fileName, bytes)) SetText(bytes);
  else Clear();
}

int TMemIniFile::FindSection(const std::string& name) const {
  // sections_ is kept sorted by CompareText, which is what allows this binary search.
  auto at = std::lower_bound(sections_.begin(), sections_.end(), name,
                             [](const Section& s, const std::string& n) { return loc::CompareText(s.name, n) < 0; });
  if (at == sections_.end() || loc::CompareText(at->name, name) != 0) return -1;
  return static_cast<int>(at - sections_.begin());
}

TMemIniEntry& TMemIniFile::AddSection(const std::string& name) {
  const int found = FindSection(name);
  // An existing section is returned without setting Modified; only a new one does.
  if (found >= 0) return sections_[found].entry;
  auto at = std::lower_bound(sections_.begin(), sections_.end(), name,
                             [](const Section& s, const std::string& n) { return loc::CompareText(s.name, n) < 0; });
  Modified = true;
  return sections_.insert(at, Section{name, {}})->entry;
}

void TMemIniFile::Clear() {
  sections_.clear();
  Modified = true;
}

// Parses lines one by one: the sections in file order, found again by their upper-cased
// names, each one's key lines gathered and sorted once at the end.
class TMemIniFile::Parser {
 public:
  explicit Parser(const TMemIniLimits& limits) : limits_(limits) {}
  // False when the line passes a limit; `error` says which.
  bool Line(std::string_view line) {
    // Empty lines and lines starting with ";" are comments. They are not counted against any
    // limit.
    if (line.empty() || line[0] == ';') return true;
    // "[]" is accepted as a header and gives a section with an empty name.
    if (line[0] == '[' && line.back() == ']' && line.size() >= 2) {
      // Every header line counts toward the limit, including repeats that reuse an earlier
      // section.
      if (++headers_ > limits_.headers) return Refuse(limits_.headers, "section headers");
      std::string name(line.substr(1, line.size() - 2));
      // A repeated header (any case) reuses the first section.
      auto [at, added] = byName_.emplace(loc::Upper(name), pending_.size());
      if (added) pending_.push_back({std::move(name), {}});
      current_ = at->second;
      return true;
    }
    // Key lines before the first header are neither kept nor counted.
    if (current_ == kNone) return true;  // before the first section: dropped
    if (++keyLines_ > limits_.keyLines) return Refuse(limits_.keyLines, "key lines");
    const size_t eq = line.find('=');
    // Keys and values are not trimmed: " a = b" gives key " a " and value " b".
    pending_[current_].values.push_back(
        {std::string(line.substr(0, eq)), eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1))});
    return true;
  }
  // The sections, sorted, with their keys.
  std::vector<Section> Sections() {
    std::vector<Section> sections;
    sections.reserve(pending_.size());
    for (auto& p : pending_) {
      Section s{std::move(p.name), {}};
      // AddValues reverses the lines, so with "k=1" then "k=2" in one section, ReadString returns
      // "2".
      s.entry.AddValues(std::move(p.values));
      sections.push_back(std::move(s));
    }
    std::sort(sections.begin(), sections.end(),
              [](const Section& a, const Section& b) { return loc::CompareText(a.name, b.name) < 0; });
    return sections;
  }
  std::string error;

 private:
  static constexpr size_t kNone = SIZE_MAX;
  bool Refuse(size_t limit, const char* what) {
    error = "holds more than " + std::to_string(limit) + " " + what;
    return false;
  }
  struct Pending {
    std::string name;
    std::vector<TMemIniEntry::TMemIniValue> values;
  };
  // Only a reference is held, so the limits must outlive the parser.
  const TMemIniLimits& limits_;
  std::vector<Pending> pending_;
  std::unordered_map<std::string, size_t> byName_;
  size_t current_ = kNone, headers_ = 0, keyLines_ = 0;
};

void TMemIniFile::SetStrings(const TLocStrings& list) {
  const TMemIniLimits none;
  Parser parser(none);
  // Line's refusals are ignored here; the lines are parsed with a default-constructed
  // TMemIniLimits.
  for (const auto& line : list) parser.Line(line);
  sections_ = parser.Sections();
  Modified = true;
}

bool TMemIniFile::SetText(std::string_view text, const TMemIniLimits& limits, std::string* error) {
  Parser parser(limits);
  bool within = true;
  // Past a refusal the remaining lines are only passed over.
  loc::ForEachLine(text, [&](std::string_view line) {
    if (within) within = parser.Line(line);
  });
  // On a refusal the stored sections and Modified stay as they were, and the reason goes to
  // `error` only when a pointer was given.
  if (!within) {
    if (error) *error = parser.error;
    return false;
  }
  sections_ = parser.Sections();
  Modified = true;
  return true;
}

const TMemIniEntry* TMemIniFile::Entry(const std::string& section) const {
  const int s = FindSection(section);
  return s < 0 ? nullptr : &sections_[s].entry;
}

void TMemIniFile::GetStrings(TLocStrings& list) const {
  for (const auto& s : sections_) {
    // The lines are appended to `list` without clearing it, and each section ends with an empty
    // line.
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
  return sections_[s].entry.Value(k);
}

void TMemIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
  TMemIniEntry& entry = AddSection(section);
  const int k = entry.Find(ident);
  // Only the newest line of the key is replaced; older duplicates stay behind the new line.
  if (k >= 0) entry.Delete(k);
  entry.AddLine(ident + "=" + value);
  Modified = true;
}

void TMemIniFile::WriteStrings(const std::string& section,
                               const std::vector<std::pair<std::string, std::string>>& writes) {
  // A batch goes through one WriteLines pass, which sorts once, instead of one WriteString per
  // write.
  AddSection(section).WriteLines(writes);
  Modified = true;
}

void TMemIniFile::ReadSection(const std::string& section, TLocStrings& strings) const {
  strings.clear();
  const int s = FindSection(section);
  if (s < 0) return;
  // Duplicate keys appear once for each line.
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
  // Only the values are listed, in the same order as ReadSection's keys.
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
  if (k >= 0) sections_[s].entry.Delete(k);
  Modified = true;
}

bool TMemIniFile::UpdateFile(std::string* error) {
  TLocStrings lines;
  GetStrings(lines);
  // Modified is cleared only when the write succeeds.
  if (!platform::WriteTextLines(writeName_, lines, error)) return false;
  Modified = false;
  return true;
}

// ---------------------------------------------------------------- string routines

int FastPos(const std::string& pattern, const std::string& text) {
  // Horspool search. The result is the 1-based position of the first match, 0 when there is none,
  // and 1 for an empty pattern.
  const size_t m = pattern.size();
  if (m == 0) return 1;
  size_t skip[256];
  for (auto& s : skip) s = m;
  // Each pattern byte except the last maps to its distance from the pattern's end, counted from
  // its last such occurrence: for "abc", 'a' gives 2, 'b' gives 1, and every other byte gives 3.
  for (size_t i = 0; i + 1 < m; ++i) skip[static_cast<unsigned char>(pattern[i])] = m - 1 - i;
  size_t k = m - 1;  // window end, 0-based
  while (k < text.size()) {
    size_t i = 0;
    while (i < m && text[k - i] == pattern[m - 1 - i]) ++i;
    // The window starts at k - m + 1, counting from 0; one more makes it 1-based. Searching "abc"
    // in "xabc" matches at k = 3 and returns 2.
    if (i == m) return static_cast<int>(k - m + 2);
    k += skip[static_cast<unsigned char>(text[k])];
  }
  return 0;
}

// Returns field n, counting from 0: for "a;b;c" with ';', n = 1 gives "b". Null text, a negative
// n, or too few fields give an empty string.
std::string GetDelimitedField(const char* text, char delimiter, int n) {
  if (!text || n < 0) return {};
  const char* p = text;
  for (int skipped = 0; skipped < n; ++skipped) {
    while (*p && *p != delimiter) ++p;
    if (!*p) return {};
    ++p;
  }
  const char* end = p;
  while (*end && *end != delimiter) ++end;
  return std::string(p, end);
}

// ---------------------------------------------------------------- dates and times

namespace {

constexpr long long kMsPerDay = 86400000;
constexpr long long kUnixDay = 25569;  // 1 January 1970 in days since 30 December 1899

// Days since 1 January 1970 of a proleptic Gregorian date, and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // The year is counted from March so that a leap day falls at the end. Eras are 400-year cycles
  // of 146097 days. For 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135080, and 4 × 146097
  // + 135080 − 719468 = 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  // The inverse of DaysFromCivil: day 0 gives 1970-01-01, and day -25569 gives 1899-12-30.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

// The value's day (counted from 30 December 1899) and its time in milliseconds.
void Split(TDateTime value, long long& day, long long& ms) {
  // Non-finite values and values beyond 3,000,000 days either way raise std::out_of_range instead
  // of overflowing the conversions below.
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) throw std::out_of_range("not a valid date and time");
  const double whole = std::trunc(value);
  day = static_cast<long long>(whole);
  // The time is taken from the absolute fraction, so -1.25 splits into day -1 and 06:00.
  ms = std::llround(std::fabs(value - whole) * kMsPerDay);
  // A fraction that rounds up to a whole day is clamped to 23:59:59.999 rather than printing as
  // 24:00:00.
  if (ms >= kMsPerDay) ms = kMsPerDay - 1;
}

bool Digits(const std::string& t, size_t at, size_t count, int& v) {
  // The digits must all lie within the text; no sign or blank is accepted.
  if (at + count > t.size()) return false;
  v = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
  }
  return true;
}

}  // namespace

bool EncodeDate(int year, int month, int day, TDateTime& value) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // February gets a 29th day only in leap years: 2000-02-29 is accepted, 1900-02-29 is not.
  if (day > kDays[month - 1] + (month == 2 && leap)) return false;
  // Days since 1970 shifted by 25569, so 1970-01-01 encodes as 25569 and 1899-12-30 as 0.
  value = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixDay);
  return true;
}

std::string DateToText(TDateTime value) {
  long long day = 0, ms = 0;
  Split(value, day, ms);
  int y = 0, m = 0, d = 0;
  CivilFromDays(day - kUnixDay, y, m, d);
  // Only years 1 to 9999 are written; others raise std::out_of_range.
  if (y < 1 || y > 9999) throw std::out_of_range("not a valid date");
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", y, m, d);
  return buffer;
}

std::string TimeToText(TDateTime value) {
  long long day = 0, ms = 0;
  Split(value, day, ms);
  char buffer[48];
  const int h = static_cast<int>(ms / 3600000), mi = static_cast<int>(ms / 60000 % 60),
            s = static_cast<int>(ms / 1000 % 60), z = static_cast<int>(ms % 1000);
  // Milliseconds are written only when nonzero, which matches the 8- and 12-character forms
  // TextToTime reads.
  if (z) std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%03d", h, mi, s, z);
  else std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", h, mi, s);
  return buffer;
}

std::string DateTimeToText(TDateTime value) { return DateToText(value) + " " + TimeToText(value); }

bool TextToDate(const std::string& text, TDateTime& value) {
  int y = 0, m = 0, d = 0;
  // Only the exact form "YYYY-MM-DD" is accepted.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, m) || !Digits(text, 8, 2, d)) return false;
  return EncodeDate(y, m, d, value);
}

bool TextToTime(const std::string& text, TDateTime& value) {
  int h = 0, mi = 0, s = 0, z = 0;
  // The accepted forms are "HH:MM", "HH:MM:SS" and "HH:MM:SS.zzz"; "12:00" gives 0.5.
  if (text.size() != 5 && text.size() != 8 && text.size() != 12) return false;
  if (text[2] != ':' || !Digits(text, 0, 2, h) || !Digits(text, 3, 2, mi)) return false;
  if (text.size() >= 8 && (text[5] != ':' || !Digits(text, 6, 2, s))) return false;
  if (text.size() == 12 && (text[8] != '.' || !Digits(text, 9, 3, z))) return false;
  if (h > 23 || mi > 59 || s > 59) return false;
  value = static_cast<double>(((h * 60LL + mi) * 60 + s) * 1000 + z) / kMsPerDay;
  return true;
}

bool TextToDateTime(const std::string& text, TDateTime& value) {
  // A 10-character text is taken as a date alone, at midnight.
  if (text.size() == 10) return TextToDate(text, value);
  TDateTime date = 0, time = 0;
  if (text.size() < 16 || text[10] != ' ' || !TextToDate(text.substr(0, 10), date) || !TextToTime(text.substr(11), time))
    return false;
  // For days before 30 December 1899 the time is subtracted, mirroring Split. "1899-12-29 06:00"
  // gives -1 − 0.25 = -1.25, which Split reads back as day -1 at 06:00.
  value = date >= 0 ? date + time : date - time;
  return true;
}
