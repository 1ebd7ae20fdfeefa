#pragma once
// A pack file as the disk holds it, to tell whether it changed since Pakvue read or wrote it.
#include <string>
#include <vector>

// Real tables hold a few thousand lines; a file far beyond this is not read into memory.
constexpr long long kMaxPackFileBytes = 64LL * 1024 * 1024;

struct PackFileContent {
  bool exists = false;    // a file (not a folder) lies under the name
  bool readable = false;  // its bytes were read (at most kMaxPackFileBytes of them)
  std::string bytes;
  bool operator==(const PackFileContent&) const = default;
};

// The file under `path` now.
PackFileContent ReadPackFileContent(const std::string& path);

// The line of `lines` nearest to `index` that equals one of `texts` (the first text found
// wins); when none does, `index` kept within the lines. -1 for no lines or a negative index.
int NearestLine(const std::vector<std::string>& lines, int index, const std::vector<std::string>& texts);
