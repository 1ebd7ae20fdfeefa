#include "localisation/loc_columns.h"

#include <algorithm>
#include <vector>

#include "localisation/loc_strings.h"

namespace loc {
namespace {

std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

}  // namespace

bool SameLanguageNames(const TLocStrings& a, const TLocStrings& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!SameText(Trimmed(a[i]), Trimmed(b[i]))) return false;
  return true;
}

std::vector<int> ColumnSources(const TLocStrings& from, const TLocStrings& to) {
  std::vector<std::string> keys(from.size());
  for (size_t i = 0; i < from.size(); ++i) keys[i] = Upper(Trimmed(from[i]));
  std::vector<int> source(to.size(), 0);  // 1-based column of `from`, 0 when none
  for (size_t j = 0; j < to.size(); ++j) {
    const std::string wanted = Upper(Trimmed(to[j]));
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == wanted) {
        source[j] = static_cast<int>(i) + 1;
        break;
      }
  }
  return source;
}

void MoveColumns(std::string& line, const std::vector<int>& sources, char delim) {
  // The line is split once, and only up to the last column taken: the columns cost the
  // line's length, whatever their number, and a line dense with delimiters no more.
  int highest = 0;
  for (int s : sources) highest = std::max(highest, s);
  const std::vector<std::string_view> fields = SplitFields(line, delim, static_cast<size_t>(highest) + 1);
  std::string out(fields[0]);
  out += delim;
  for (int s : sources) {
    if (s && s < static_cast<int>(fields.size())) out.append(fields[s]);
    out += delim;
  }
  line = std::move(out);
}

void ReorderColumns(TLocStrings& lines, const TLocStrings& from, const TLocStrings& to, char delim) {
  const std::vector<int> sources = ColumnSources(from, to);
  for (auto& line : lines) MoveColumns(line, sources, delim);
}

}  // namespace loc
