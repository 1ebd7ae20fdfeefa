#pragma once
// The localisation library's shared vocabulary: the string list type, the twelve kinds of
// translation list, the library's exception and its case-insensitive text helpers.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A string list: one Windows-1252 text per line.
using TLocStrings = std::vector<std::string>;

enum class TStringsType {
  stCaptions, stHints, stDisplayLabels, stFonts, stMultiLines, stDlgsCaptions, stStrings,
  stOtherStrings, stLocales, stCollections, stCharSets, stListView_TreeView_Items
};
constexpr int kStringsTypeCount = 12;
inline TStringsType StringsTypeAt(int i) { return static_cast<TStringsType>(i); }
inline int Ordinal(TStringsType t) { return static_cast<int>(t); }
// "stCaptions" .. "stListView_TreeView_Items".
const char* StringsTypeName(TStringsType t);

enum class TTranslateType { ttNoChange, ttGetDefault };

// The library's one exception: misuse of a translation component or dispatcher.
class ELanguageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "%d - is not a valid property value!\rValue must be within [1..%d]!"
std::string RangeErrorText(int value, int count);
extern const char* const kLanguageNameError;  // "Language name shall be included in LangNames property!"

namespace loc {
// Windows-1252 case folding, as the class library's case-insensitive text comparisons do.
std::string Upper(const std::string& s);
std::string Lower(const std::string& s);
bool SameText(const std::string& a, const std::string& b);
int CompareText(std::string_view a, std::string_view b);
bool StartsText(const std::string& prefix, const std::string& s);  // ignoring case
// Index of the first line equal to `s` ignoring case, -1 when none.
int IndexOfText(const TLocStrings& list, const std::string& s);
std::string Join(const TLocStrings& lines);             // each line followed by CR LF
TLocStrings SplitLines(const std::string& text);        // at CR LF, CR or LF
// Calls f(line) for each line of the text as SplitLines splits it, without copying: a line
// ends at CR LF, CR or LF; the text after the last line end is a line when it is not empty.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    f(text.substr(start, i - start));
    if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) f(text.substr(start));
}
// The class library's comma text: items quoted when they hold a blank, a comma or a quote.
std::string CommaText(const TLocStrings& lines);
// Reads a comma text item by item, handing each to f(std::string&&), which returns false to
// stop the reading: an item is a quoted text (a doubled quote stands for one) or the bytes up
// to the next comma or blank; blanks between items are skipped, and a trailing comma closes an
// empty item.
template <class F>
void ForEachCommaItem(std::string_view text, F&& f) {
  size_t i = 0;
  const size_t n = text.size();
  auto skipBlanks = [&] {
    while (i < n && static_cast<unsigned char>(text[i]) <= ' ') ++i;
  };
  skipBlanks();
  while (i < n) {
    std::string item;
    if (text[i] == '"') {
      ++i;
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      const size_t start = i;
      while (i < n && text[i] != ',' && static_cast<unsigned char>(text[i]) > ' ') ++i;
      item.assign(text.substr(start, i - start));
    }
    if (!f(std::move(item))) return;
    skipBlanks();
    if (i < n && text[i] == ',') {
      ++i;
      skipBlanks();
      if (i == n) f(std::string());  // a trailing comma closes an empty item
    }
  }
}
// The items of a comma text; only its first `maxItems` when given.
TLocStrings ParseCommaText(std::string_view text, size_t maxItems = static_cast<size_t>(-1));
}  // namespace loc
