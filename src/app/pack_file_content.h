#pragma once
// A pack file as the disk holds it, to tell whether it changed since Pakvue read or wrote it.
#include <string>
#include <vector>

// Real tables hold a few thousand lines; a file far beyond this is not read into memory.
constexpr long long kMaxPackFileBytes = 64LL * 1024 * 1024;

struct PackFileContent {
  bool exists = false;    // a file (not a folder) lies under the name
  bool readable = false;  // its bytes were read (at most kMaxPackFileBytes of them)
  bool tooLarge = false;  // not read: larger than kMaxPackFileBytes
  std::string bytes;
  std::string error;      // why a file that exists could not be read, in the system's words
  bool operator==(const PackFileContent&) const = default;
};

// The file under `path` now.
PackFileContent ReadPackFileContent(const std::string& path);
// What ReadPackFileContent gives for a file holding `bytes`.
PackFileContent WrittenContent(const std::string& bytes);

// True when writing `copy` as a file of its own (a link of that name replaced, never followed)
// changes what `packFile` reads: the two name the same entry of the same folder, the pack
// file's links followed.
bool CopyIsThePackFile(const std::string& copy, const std::string& packFile);

// The line of `lines` nearest to `index` that equals one of `texts` (the first text found
// wins); when none does, `index` kept within the lines. -1 for no lines or a negative index.
int NearestLine(const std::vector<std::string>& lines, int index, const std::vector<std::string>& texts);
