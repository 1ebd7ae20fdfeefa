/*
 * Names the list kinds, builds the message for an out-of-range property value, and provides
 * Windows-1252 text helpers. Case-insensitive comparison, matching and upper or lower casing all
 * go through one pair of 256-byte fold tables, built on first use. Lines are joined with CR LF and
 * split back. Lists are turned into comma text, quoting items that need it, and comma text is
 * parsed back with a cap on the number of items.
 */
#include "localisation/loc_types.h"

#include <cstdio>

#include "platform/profile.h"

namespace {
// StringsTypeName indexes this array by Ordinal, so its order must follow the kinds' ordinals.
const char* const kNames[kStringsTypeCount] = {
    "stCaptions", "stHints",   "stDisplayLabels", "stFonts",       "stMultiLines",
    "stDlgsCaptions", "stStrings", "stOtherStrings", "stLocales", "stCollections",
    "stCharSets", "stListView_TreeView_Items"};
}

const char* StringsTypeName(TStringsType t) { return kNames[Ordinal(t)]; }

const char* const kLanguageNameError = "Language name shall be included in LangNames property!";

std::string RangeErrorText(int value, int count) {
  // snprintf cuts the text to fit 120 bytes; two ints and the fixed words fit. The "\r" splits the
  // message into two lines.
  char buffer[120];
  std::snprintf(buffer, sizeof buffer, "%d - is not a valid property value!\rValue must be within [1..%d]!",
                value, count);
  return buffer;
}

namespace loc {

namespace {
// Windows-1252 case folding as a table: every comparison of keys goes through it.
struct CaseTables {
  unsigned char upper[256], lower[256];
  CaseTables() {
    for (int c = 0; c < 256; ++c) {
      // Each of the 256 byte values is folded once by the platform, so a later comparison costs
      // one table lookup per byte.
      upper[c] = static_cast<unsigned char>(platform::Cp1252Upper(static_cast<unsigned char>(c)));
      lower[c] = static_cast<unsigned char>(platform::Cp1252Lower(static_cast<unsigned char>(c)));
    }
  }
};
const CaseTables& Cases() {
  // A function-local static is built on first use, and C++ makes that first build happen once even
  // across threads.
  static const CaseTables tables;
  return tables;
}
}  // namespace

std::string Upper(const std::string& s) {
  const auto& upper = Cases().upper;
  std::string r = s;
  for (char& c : r) c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
  return r;
}

std::string Lower(const std::string& s) {
  const auto& lower = Cases().lower;
  std::string r = s;
  for (char& c : r) c = static_cast<char>(lower[static_cast<unsigned char>(c)]);
  return r;
}

int CompareText(std::string_view a, std::string_view b) {
  const auto& upper = Cases().upper;
  const size_t n = std::min(a.size(), b.size());
  size_t same = 0;  // bytes that are equal are equal once folded too
  while (same < n && a[same] == b[same]) ++same;
  for (size_t i = same; i < n; ++i) {
    const int x = upper[static_cast<unsigned char>(a[i])];
    const int y = upper[static_cast<unsigned char>(b[i])];
    // The first byte that differs after folding decides the order: "abc" against "ABD" gives C <
    // D, so -1.
    if (x != y) return x < y ? -1 : 1;
  }
  // Where one is a prefix of the other, the shorter sorts first.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

bool StartsText(const std::string& prefix, const std::string& s) {
  // The length check comes first, so that substr is never asked for more than s holds.
  return s.size() >= prefix.size() && SameText(prefix, s.substr(0, prefix.size()));
}

int IndexOfText(const TLocStrings& list, const std::string& s) {
  for (size_t i = 0; i < list.size(); ++i)
    if (SameText(list[i], s)) return static_cast<int>(i);
  return -1;
}

std::string Join(const TLocStrings& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

TLocStrings SplitLines(const std::string& text) {
  TLocStrings lines;
  ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string CommaText(const TLocStrings& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += ',';
    const std::string& s = lines[i];
    // An item is quoted when it is empty or holds a control byte, a space, a comma or a quote. A
    // quote inside is doubled: a"b becomes "a""b".
    bool quote = s.empty();
    for (unsigned char c : s)
      if (c <= ' ' || c == ',' || c == '"') quote = true;
    if (!quote) {
      out += s;
      continue;
    }
    out += '"';
    for (char c : s) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

TLocStrings ParseCommaText(std::string_view text, size_t maxItems) {
  TLocStrings items;
  // A cap of zero gives an empty list. Otherwise the callback answers false once maxItems items
  // are held.
  if (maxItems == 0) return items;
  ForEachCommaItem(text, [&](std::string&& item) {
    items.push_back(std::move(item));
    return items.size() < maxItems;
  });
  return items;
}

}  // namespace loc
