/*
 * These routines work on delimiter-separated translation lines, where field 0 is the key and later
 * fields hold one value per language, using a single-byte delimiter throughout. They are split,
 * edited, padded and looked up by key without case. Look-ups either search the list linearly or go
 * through KeyIndex, which hashes upper-cased keys once for a pass of many queries and falls back
 * to the linear search when its snapshot no longer fits. The rest are a non-overlapping
 * search-and-replace, in-place list compaction, the CR/LF byte swap used by streams, and the
 * test-mode case flip and padding.
 */
#include "localisation/loc_strings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "localisation/memory_ini_file.h"
#include "platform/numbers.h"
#include "platform/profile.h"

namespace loc {

// Skips n delimiters from the start. For "K|a||b": n=2 gives "", n=3 gives "b", and n=4 gives ""
// because there is no fourth delimiter.
std::string Field(const std::string& line, char delim, int n) {
  if (n < 0) return {};
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    const size_t d = line.find(delim, start);
    if (d == std::string::npos) return {};
    start = d + 1;
  }
  const size_t end = line.find(delim, start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string KeyOf(const std::string& line, char delim) { return line.substr(0, line.find(delim)); }

int DelimiterCount(const std::string& line, char delim) {
  int c = 0;
  for (char ch : line) c += ch == delim;
  return c;
}

// Example: "K|a|b" with n=2 steps past the first delimiter to index 2 and returns 3, the 1-based
// position of "a"; n=1 returns 1.
int StartOfField(const std::string& line, char delim, int n) {
  size_t i = 0;
  if (!line.empty() && line[0] == delim) i = 1;
  for (int f = 1; f < n; ++f) {
    const size_t d = line.find(delim, i);
    if (d == std::string::npos) return static_cast<int>(line.size());
    i = d + 1;
  }
  if (i >= line.size()) return static_cast<int>(line.size());
  return static_cast<int>(i) + 1;
}

std::vector<std::string_view> SplitFields(std::string_view line, char delim, size_t maxFields) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (fields.size() < maxFields) {
    const size_t d = line.find(delim, start);
    fields.push_back(line.substr(start, d == std::string_view::npos ? std::string_view::npos : d - start));
    if (d == std::string_view::npos) break;
    start = d + 1;
  }
  return fields;
}

// fields[count] is the text after the last delimiter, so it is kept as a value. Example "K|a|b|"
// with n=1 gives "K|b||", still with three delimiters.
std::string DeleteValue(const std::string& line, char delim, int n) {
  const auto fields = SplitFields(line, delim);
  const int count = static_cast<int>(fields.size()) - 1;  // the delimiters
  std::string out;
  out.reserve(line.size() + 1);
  out.append(fields[0]) += delim;
  for (int i = 1; i <= count; ++i)
    if (i != n) out.append(fields[i]) += delim;
  return out;
}

std::string MoveValue(const std::string& line, char delim, int from, int to) {
  if (from == to) return line;
  // The values are those between the key and the last delimiter; an index outside 1..count leaves
  // the line as it is. Example "K|a|b|c|" moving 1 to 3 gives "K|b|c|a|".
  const int count = DelimiterCount(line, delim) - 1;
  if (from < 1 || from > count || to < 1 || to > count) return line;
  const auto fields = SplitFields(line, delim);
  std::vector<std::string_view> values(fields.begin() + 1, fields.begin() + 1 + count);
  const std::string_view moved = values[from - 1];
  values.erase(values.begin() + (from - 1));
  values.insert(values.begin() + (to - 1), moved);
  std::string out(fields[0]);
  out += delim;
  for (const auto& v : values) out.append(v) += delim;
  return out;
}

bool SetValue(std::string& line, char delim, int n, const std::string& value) {
  if (n < 1) return false;
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    const size_t d = line.find(delim, start);
    if (d == std::string::npos) return false;
    start = d + 1;
  }
  const size_t end = line.find(delim, start);
  line.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
  return true;
}

// Passes count+1 delimiters, so "K|a|b|c|" with count 2 yields "K|a|b|".
std::string KeepValues(const std::string& line, char delim, int count) {
  size_t at = 0;
  for (int i = 0; i <= count; ++i) {
    at = line.find(delim, at);
    if (at == std::string::npos) return line;
    ++at;
  }
  return line.substr(0, at);
}

std::string ReplaceText(const std::string& text, const std::string& pattern,
                        const std::string& replacement, bool firstOnly) {
  if (pattern.empty()) return text;
  // One scan with the C library's linear-time search; each byte is copied once.
  std::string out;
  size_t from = 0;
  while (from <= text.size()) {
    const void* hit = memmem(text.data() + from, text.size() - from, pattern.data(), pattern.size());
    if (!hit) break;
    const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
    out.append(text, from, at - from);
    out += replacement;
    // Resuming after the match means inserted text is never rescanned and matches never overlap.
    // Since the pattern is non-empty, from stays 0 only when nothing matched, and the text is then
    // returned uncopied.
    from = at + pattern.size();
    if (firstOnly) break;
  }
  if (from == 0) return text;
  out.append(text, from, std::string::npos);
  return out;
}

int IndexOfKey(const TLocStrings& list, const std::string& key, char delim) {
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string& l = list[i];
    const size_t d = l.find(delim);
    const size_t len = d == std::string::npos ? l.size() : d;
    // Lengths are compared first, so a key that is only a prefix of a line's key does not match.
    if (len == key.size() && CompareText(l.substr(0, len), key) == 0) return static_cast<int>(i);
  }
  return -1;
}

std::string ValueOfKey(const TLocStrings& list, const std::string& key, char delim, int n) {
  const int i = IndexOfKey(list, key, delim);
  return i < 0 ? std::string() : Field(list[i], delim, n);
}

void Compact(TLocStrings& list, const std::vector<bool>& drop) {
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (!drop[i]) {
      // Kept lines are moved down in place; drop must have an entry for every line.
      if (kept != i) list[kept] = std::move(list[i]);
      ++kept;
    }
  list.resize(kept);
}

KeyIndex::KeyIndex(const TLocStrings& list, char delim) : list_(list), delim_(delim), indexedSize_(list.size()) {
  first_.reserve(list.size());
  // emplace never overwrites an existing entry, so each upper-cased key maps to its first line, as
  // IndexOfKey would find it.
  for (size_t i = 0; i < list.size(); ++i) first_.emplace(Upper(KeyOf(list[i], delim)), i);
}

int KeyIndex::IndexOf(const std::string& key) const {
  const auto it = first_.find(Upper(key));
  // The map is trusted only while the list keeps its indexed size and the stored line still holds
  // the key. Otherwise the list is searched linearly.
  if (list_.size() == indexedSize_) {
    if (it == first_.end()) return -1;
    const std::string& line = list_[it->second];
    if (SameText(line.substr(0, std::min(line.find(delim_), line.size())), key)) return static_cast<int>(it->second);
  }
  return IndexOfKey(list_, key, delim_);  // the list changed since it was indexed
}

std::string KeyIndex::ValueOf(const std::string& key, int n) const {
  const int i = IndexOf(key);
  return i < 0 ? std::string() : Field(list_[i], delim_, n);
}

void PadEntries(TLocStrings& list, char delim, int count) {
  for (auto& line : list) {
    const int c = DelimiterCount(line, delim);
    // A line with c <= count delimiters receives count-c+1 more. For count 3, "K|a" becomes
    // "K|a|||".
    if (c <= count) line.append(static_cast<size_t>(count - c + 1), delim);
  }
}

void LineBreaksToBytes(std::string& s) {
  for (char& c : s) {
    if (c == '\r') c = 25;
    else if (c == '\n') c = 26;
  }
}

void BytesToLineBreaks(std::string& s) {
  for (char& c : s) {
    if (c == 25) c = '\r';
    else if (c == 26) c = '\n';
  }
}

std::string FlipCase(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    const auto lower = platform::Cp1252Lower(b);
    // A byte that lower-casing changes was upper case and becomes lower; any other byte is
    // upper-cased, which leaves caseless bytes unchanged.
    c = static_cast<char>(lower != b ? lower : platform::Cp1252Upper(b));
  }
  return out;
}

std::string ExpandChars(const std::string& text, char pad, int percent) {
  const int n = static_cast<int>(text.size());
  int e = static_cast<int>(platform::RoundHalfEven(static_cast<double>(n) * percent / 100.0));
  std::string out;
  for (int i = 1; i <= n; ++i) {
    out += text[i - 1];
    // Each character takes the remaining pads divided by the characters still to come, so the last
    // character takes what is left. Example "abcd" at 50%: e=2, and pads follow c and d, giving
    // "abc-d-" with "-".
    const int k = e / (n + 1 - i);
    out.append(static_cast<size_t>(std::max(k, 0)), pad);
    e -= k;
  }
  return out;
}

}  // namespace loc
