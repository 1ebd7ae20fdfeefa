#pragma once
// The field routines of translation lines (a key, then one value per language, each followed
// by a one-byte delimiter), text replacement and the test-mode text transforms.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "localisation/loc_types.h"

namespace loc {

// Field n of a line (0: the key); empty past the end. Empty fields count.
std::string Field(const std::string& line, char delim, int n);
// The key: the text before the first delimiter, or the whole line.
std::string KeyOf(const std::string& line, char delim);
int DelimiterCount(const std::string& line, char delim);
// 1-based position of field n (the key being field 1); a delimiter at the very start is
// stepped over; the length of the line when there is no field n.
int StartOfField(const std::string& line, char delim, int n);
// The key and its delimiter, then every value but value n, each followed by the delimiter,
// and an empty value closing the line, so that the delimiter count stays.
std::string DeleteValue(const std::string& line, char delim, int n);
// The fields of a line split at every delimiter (one more field than delimiters), or only
// its first `maxFields` fields, the rest of the line left unsplit.
std::vector<std::string_view> SplitFields(std::string_view line, char delim, size_t maxFields = SIZE_MAX);
// The key and the first `count` values, each followed by its delimiter; a line with no more
// than `count` values unchanged.
std::string KeepValues(const std::string& line, char delim, int count);
// Replaces value n of a line that has at least n delimiters (a value after the last one
// takes the rest of the line); false, the line unchanged, when it has fewer.
bool SetValue(std::string& line, char delim, int n, const std::string& value);
// Values 1..(delimiters-1) reordered with value `from` moved to position `to`.
std::string MoveValue(const std::string& line, char delim, int from, int to);
// Every (or the first) occurrence of pattern replaced, scanning left to right, in time
// linear in the text and the pattern.
std::string ReplaceText(const std::string& text, const std::string& pattern,
                        const std::string& replacement, bool firstOnly = false);
// The value of language n of the first line keyed `key` (ignoring case); empty when none.
std::string ValueOfKey(const TLocStrings& list, const std::string& key, char delim, int n);
// The index of the first line keyed `key` (ignoring case), -1 when none.
int IndexOfKey(const TLocStrings& list, const std::string& key, char delim);
// The first line of each key of a list (ignoring case), for the many look-ups of one pass:
// IndexOf answers as IndexOfKey would, in constant time while the list is the one indexed,
// and by a search of the list for a key whose indexed line no longer holds it.
class KeyIndex {
 public:
  KeyIndex(const TLocStrings& list, char delim);
  int IndexOf(const std::string& key) const;
  std::string ValueOf(const std::string& key, int n) const;  // ValueOfKey

 private:
  const TLocStrings& list_;
  char delim_;
  size_t indexedSize_;
  std::unordered_map<std::string, size_t> first_;  // upper-cased key, first line
};

// Takes out the lines marked in `drop` (as long as the list), keeping the order of the
// others, in one pass.
void Compact(TLocStrings& list, const std::vector<bool>& drop);

// Lines with fewer than count+1 delimiters receive the missing ones.
void PadEntries(TLocStrings& list, char delim, int count);

// CR and LF inside a value travel as the bytes 25 and 26 in streams and text files.
void LineBreaksToBytes(std::string& s);
void BytesToLineBreaks(std::string& s);

// Test-mode transforms.
std::string FlipCase(const std::string& text);
// length x percent / 100 (halves to even) padding characters spread after the characters.
std::string ExpandChars(const std::string& text, char pad, int percent);
// Widens the upper-cased text with the padding character until `width` measures at least
// the original width x (100 + percent) / 100; stops when a padding no longer widens it.
template <class Width>
std::string ExpandWidth(const std::string& text, char pad, int percent, Width width) {
  if (text.empty()) return text;
  std::string result = Upper(text);
  const long long base = width(text);
  const long long target = base + base * percent / 100;
  long long p = static_cast<long long>(result.size());
  long long last = width(result);
  while (last < target) {
    if (p < 1) p = 1;
    result.insert(static_cast<size_t>(p - 1), 1, pad);
    const long long now = width(result);
    if (now <= last) break;  // the padding character has no width: stop
    last = now;
    p -= 2;
    if (p < 2) p = static_cast<long long>(result.size()) - 1;
  }
  return result;
}

}  // namespace loc
