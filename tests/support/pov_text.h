#pragma once
// Reading POV-Ray scene text in tests: the directives that the parser would run, the strings
// it would read.
#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// The directives ("#" and the word after it) of scene lines from `from` on, outside their
// "//" comments and their strings (with "\" escapes).
inline std::multiset<std::string> PovDirectives(const std::vector<std::string>& lines, size_t from = 0) {
  std::multiset<std::string> found;
  for (size_t k = from; k < lines.size(); ++k) {
    const std::string& l = lines[k];
    bool inString = false;
    for (size_t i = 0; i < l.size(); ++i) {
      const char c = l[i];
      if (inString) {
        if (c == '\\') ++i;
        else if (c == '"') inString = false;
        continue;
      }
      if (c == '"') {
        inString = true;
      } else if (c == '/' && i + 1 < l.size() && l[i + 1] == '/') {
        break;
      } else if (c == '#') {
        size_t j = i + 1;
        while (j < l.size() && std::isalpha(static_cast<unsigned char>(l[j]))) ++j;
        found.insert(l.substr(i, j - i));
        i = j - 1;
      }
    }
  }
  return found;
}

// The longest string of scene lines from `from` on, outside their "//" comments, in the bytes
// POV-Ray 3.7's parser keeps of it: one per byte written between the quotes, but one for the
// escape "\"" (the quote alone), as measured with POV-Ray.
inline size_t LongestPovString(const std::vector<std::string>& lines, size_t from = 0) {
  size_t longest = 0;
  for (size_t k = from; k < lines.size(); ++k) {
    const std::string& l = lines[k];
    bool inString = false;
    size_t kept = 0;
    for (size_t i = 0; i < l.size(); ++i) {
      const char c = l[i];
      if (inString) {
        if (c == '"') {
          longest = std::max(longest, kept);
          inString = false;
        } else if (c == '\\' && i + 1 < l.size()) {
          kept += l[i + 1] == '"' ? 1 : 2;
          ++i;
        } else {
          ++kept;
        }
        continue;
      }
      if (c == '"') {
        inString = true;
        kept = 0;
      } else if (c == '/' && i + 1 < l.size() && l[i + 1] == '/') {
        break;
      }
    }
    if (inString) longest = std::max(longest, kept);  // unclosed
  }
  return longest;
}

}  // namespace testing_support
