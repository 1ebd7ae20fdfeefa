#pragma once
// The language columns of translation lines: comparing two lists of language names and
// bringing lines written in one language order into another.
#include <string>
#include <vector>

#include "localisation/loc_types.h"

namespace loc {

// True when both lists hold the same names in the same order, blanks around each name and
// letter case ignored.
bool SameLanguageNames(const TLocStrings& a, const TLocStrings& b);
// Rewrites every line so that value j is the value the line held for language j of `to` in
// the order `from`: the permutation is worked out once from the names (blanks around them
// and letter case ignored) and applied once to each line. A language of `from` missing from
// `to` is dropped; a language of `to` missing from `from` gets an empty value. Each line
// ends with one delimiter after each of its `to.size()` values.
void ReorderColumns(TLocStrings& lines, const TLocStrings& from, const TLocStrings& to, char delim);
// The same in two steps, for lines that come one at a time: the permutation (for each
// language of `to`, its 1-based column in `from`, 0 when none), then one line moved by it.
std::vector<int> ColumnSources(const TLocStrings& from, const TLocStrings& to);
void MoveColumns(std::string& line, const std::vector<int>& sources, char delim);

}  // namespace loc
