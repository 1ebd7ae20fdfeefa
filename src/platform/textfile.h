#pragma once
// Text files as lists of Windows-1252 lines.
//
// ReadTextLines: a line ends at CR, LF or CR LF; a final line break adds no empty line; bytes
//   are kept as they are (no BOM handling, no re-encoding). False with a reason when the
//   file cannot be opened or read.
// WriteTextLines: each line followed by CR LF, written through SafeReplaceFile.
// DetectTextLayout: the line break that ends the first line (CR LF, LF or CR; CR LF for a
//   file without one) and whether the last line ends with a break, so that a file is written
//   back in its own style.
// IsUtf8Text: the bytes are valid UTF-8 (no overlong forms, no surrogates) and hold at least
//   one character beyond ASCII.
// SafeReplaceFile: writes the bytes to a temporary file in the target's folder with the
//   target's permissions, flushes it to disk, renames it over the target and flushes the
//   folder, so the target holds either its old or its new content, never a cut one, and no
//   temporary file is left. Through a symbolic link the file it points to is replaced and the
//   link stays. False with a reason on any failed call, also one after the rename (the new
//   content may then not be safely on disk); before the rename the target is untouched.
//   With LinkRule::ReplaceLink (for a copy, which must be a file of its own) a symbolic link of
//   that name is itself replaced by the new file: nothing is written into the file it leads to.
//   `newMode` is the permissions of a file made where none was (-1: the usual ones).
// WriteNewFile: the same safe write under a name that nothing holds (no file, folder or link,
//   dangling or not): the finished file is given its name by a call that never replaces what
//   it names, so a name taken meanwhile fails, errno EEXIST (on no other failure), and nothing
//   is replaced. `mode` is the new file's permissions (-1: the usual ones for a new file).
#include <string>
#include <vector>

namespace platform {

using Lines = std::vector<std::string>;

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error = nullptr);
bool ReadTextLines(const std::string& path, Lines& lines, std::string* error = nullptr);
void SplitTextLines(const std::string& bytes, Lines& lines);
std::string JoinTextLines(const Lines& lines);  // CR LF after every line

struct TextLayout {
  std::string lineEnd = "\r\n";
  bool finalLineEnd = true;
};
TextLayout DetectTextLayout(const std::string& bytes);
std::string JoinTextLines(const Lines& lines, const TextLayout& layout);
bool IsUtf8Text(const std::string& bytes);
enum class LinkRule { FollowLinks, ReplaceLink };
bool SafeReplaceFile(const std::string& path, const std::string& bytes, std::string* error = nullptr,
                     LinkRule links = LinkRule::FollowLinks, int newMode = -1);
bool WriteNewFile(const std::string& path, const std::string& bytes, std::string* error = nullptr,
                  int mode = -1);
bool WriteTextLines(const std::string& path, const Lines& lines, std::string* error = nullptr);

}  // namespace platform
