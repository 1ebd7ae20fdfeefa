/*
 * Picks numbered names beside a pack file for kept copies and writes a copy under the first free
 * one. NameTaken probes each candidate name and CopyMode derives the copy's permissions. KeepCopy
 * walks the numbers from 1 upward, writes the copy with WriteNewFile, then reads it back to
 * confirm its bytes.
 */
#include "app/kept_copy.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "common/text_and_numbers.h"
#include "engine/trilingual_messages.h"
#include "platform/cp1252.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/textfile.h"

namespace {

bool NameTaken(const std::string& path) {
  struct stat st {};
  // lstat is used, so a dangling link counts as taken. Any error other than ENOENT, such as a
  // refused permission, also counts as taken, so a name that cannot be checked is never used.
  return ::lstat(platform::Cp1252ToUtf8(path).c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

std::string KeptCopyName(const std::string& packFile, int number) {
  const std::string stem = RemoveFileExt(packFile);
  std::string ext = packFile.substr(stem.size());
  if (platform::SameNameNoCase(ext, ".bak")) ext = ".dat";
  return stem + "-copie-" + platform::IntToText(number) + ext;
}

std::string NextKeptCopyName(const std::string& packFile) {
  for (int n = 1; n <= kMostKeptCopies; ++n) {
    const std::string name = KeptCopyName(packFile, n);
    if (!NameTaken(name)) return name;
  }
  return {};
}

int CopyMode(const std::string& packFile) {
  struct stat st {};
  if (::stat(platform::Cp1252ToUtf8(packFile).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  // Keeps the read and write bits of owner, group and others, and adds owner read and write. For
  // example, 0400 gives 0600, while 0644 stays 0644.
  return static_cast<int>((st.st_mode & 0666) | 0600);
}

bool KeepCopy(const std::string& packFile, const std::string& bytes, std::string& kept, std::string& error) {
  const int mode = CopyMode(packFile);
  for (int n = 1; n <= kMostKeptCopies; ++n) {
    kept = KeptCopyName(packFile, n);
    if (NameTaken(kept)) continue;
    std::string reason;
    if (!platform::WriteNewFile(kept, bytes, &reason, mode)) {
      // Taken between the look and the write (by another program): the next name serves.
      if (errno == EEXIST) continue;
      error = reason;
      return false;
    }
    std::string written;
    // Reading back catches a write that reported success but stored different bytes. If the read
    // fails, ReadFileBytes fills error, and kept still names the copy.
    if (!platform::ReadFileBytes(kept, written, &error)) return false;
    if (written != bytes) {
      error = Tri("la copie relue diffère de ce qu'elle devait garder", "la copia releída difiere de lo que debía guardar",
                  "the copy read back differs from what it was to keep");
      return false;
    }
    return true;
  }
  // With every number taken, kept names the last candidate, for the message.
  kept = KeptCopyName(packFile, kMostKeptCopies);
  error = Tri("déjà ", "ya hay ", "already ") + platform::IntToText(kMostKeptCopies) +
          Tri(" copies gardées: supprimez celles dont vous n'avez plus besoin",
              " copias guardadas: borre las que ya no necesite", " copies kept: delete those you no longer need");
  return false;
}
