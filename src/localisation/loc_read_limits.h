#pragma once
// How much a translation file may hold before it is refused: limits far above any real file
// (a program's texts, all its forms together, make a few thousand entries in a few dozen
// sections) and low enough that a file of any shape under the size cap is read in bounded
// time and memory. Each cap counts lines as the file holds them, so that a refusal comes
// before the lines are kept, and its message names the cap.
//
// The values that a translation pass sets on the form are bounded too, so that applying any
// file that was read stays as cheap as reading it: one text (a caption, a hint, a font name,
// a value of another kind, an item of a list) holds at most `textBytes` bytes, and one list of
// lines (a combo box's or a list's items, a memo's lines) at most `listItems` items. The
// longest text of the program's own forms has 86 bytes and their lists hold a few items.
#include <cstddef>
#include <string>
#include <string_view>

#include "localisation/loc_types.h"

struct TLocReadLimits {
  size_t entries = 500000;     // entry lines of a translation data, key lines of a text file
  size_t emptyEntries = 10000;  // empty lines among the entries of a translation data
  size_t sections = 10000;     // section header lines of a text file, repeated ones included
  size_t textBytes = 16384;    // one text set on the form
  size_t listItems = 10000;    // the items of one list of lines set on the form
};

// The limits in force.
const TLocReadLimits& ReadLimits();

// Whether one value can be set on the form within the limits: a list's value is a comma text
// of at most listItems items of at most textBytes bytes each, any other value a text of at
// most textBytes bytes. Empty when it can; else why not ("holds more than 10000 items").
std::string ValueBeyondLimits(std::string_view value, bool list);
// Whether the values that a kind's list sets on the form are lists of lines (MultiLines).
bool IsListKind(TStringsType type);
// Whether a kind's values are set on the form (by the translation pass, or on the translated
// dialogs): all but Strings, which only the program's code looks up.
bool IsAppliedKind(TStringsType type);
// The first value of a translation line (its key, then a value per language, each followed by
// the delimiter) that goes beyond the limits for its kind, named: "the value of Memo1.Lines in
// language 2 holds more than 10000 items"; empty when every value can be set. `key` names the
// line in the message (the file's key); the line's own key when empty.
std::string LineBeyondLimits(TStringsType type, std::string_view line, char delim, const std::string& key = {});
// The same for the values of an extended item (no key): lists when its kind is tkClass.
std::string ValuesBeyondLimits(std::string_view values, char delim, bool list, const std::string& name);

// Other limits for the life of the object (tests show a cap on a small file with it).
class TLocScopedReadLimits {
 public:
  explicit TLocScopedReadLimits(const TLocReadLimits& limits);
  ~TLocScopedReadLimits();
  TLocScopedReadLimits(const TLocScopedReadLimits&) = delete;
  TLocScopedReadLimits& operator=(const TLocScopedReadLimits&) = delete;

 private:
  TLocReadLimits saved_;
};


