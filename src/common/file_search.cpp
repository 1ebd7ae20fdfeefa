#include "common/file_search.h"

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/cp1252.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool LessNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(Lower(a[i])), y = static_cast<unsigned char>(Lower(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// The length of the UTF-8 sequence that begins with `lead` (1 for a byte that begins none).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  return 1;
}

struct TEntry {
  TSearchRec rec;
  TFolderEntry entry;
};

// An open folder and its entries, sorted by name without regard to case; links are listed
// with their own type (a link to a folder is not a folder to walk).
class TFolderListing {
 public:
  explicit TFolderListing(const std::string& folder) {
    dir_ = ::opendir(platform::FsPath(folder).c_str());
    if (!dir_) return;
    while (const dirent* d = ::readdir(dir_)) {
      if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
      TEntry e;
      e.entry.NameHeld = FileNameAsText(d->d_name, e.entry.Name);
      e.rec.Name = e.entry.Name;
      unsigned char type = d->d_type;
      struct stat st {};
      if (type == DT_UNKNOWN && ::fstatat(::dirfd(dir_), d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
        type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
      e.entry.Directory = type == DT_DIR;
      e.entry.LinkedDirectory = type == DT_LNK && ::fstatat(::dirfd(dir_), d->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
      e.rec.Attr = e.entry.Directory ? faDirectory : faArchive;
      if (d->d_name[0] == '.') e.rec.Attr |= faHidden;
      raw_.push_back(d->d_name);
      entries.push_back(std::move(e));
    }
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return LessNoCase(entries[a].rec.Name, entries[b].rec.Name); });
    std::vector<TEntry> sorted;
    std::vector<std::string> raw;
    sorted.reserve(order.size());
    raw.reserve(order.size());
    for (size_t i : order) {
      sorted.push_back(std::move(entries[i]));
      raw.push_back(std::move(raw_[i]));
    }
    entries.swap(sorted);
    raw_.swap(raw);
  }
  ~TFolderListing() { Close(); }
  bool Opened() const { return dir_ != nullptr; }
  void Close() {
    if (dir_) ::closedir(dir_);
    dir_ = nullptr;
  }
  // Size and time of entry i, read only for the entries reported (one call, in the folder).
  void FillDetails(size_t i) {
    struct stat st {};
    if (!dir_ || ::fstatat(::dirfd(dir_), raw_[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    TSearchRec& rec = entries[i].rec;
    if (!(rec.Attr & faDirectory)) rec.Size = static_cast<int64_t>(st.st_size);
    rec.Time = static_cast<int64_t>(st.st_mtime);
    if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) rec.Attr |= faReadOnly;
  }
  std::vector<TEntry> entries;

 private:
  DIR* dir_ = nullptr;
  std::vector<std::string> raw_;  // the names as the file system gives them
};

size_t LastSeparator(const std::string& s) { return s.find_last_of("/\\"); }

}  // namespace

bool MatchesMask(const std::string& name, const std::string& mask) {
  // Iterative match with backtracking on the last "*".
  size_t n = 0, m = 0, starM = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (starM != std::string::npos) {
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // "*.*" also matches a name without a dot, as on Windows.
  if (m + 2 == mask.size() && mask[m] == '.' && mask[m + 1] == '*') return true;
  if (m + 1 == mask.size() && mask[m] == '.') return true;
  return m == mask.size();
}

bool FileNameAsText(std::string_view name, std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  text.clear();
  bool held = true;
  for (size_t i = 0; i < name.size();) {
    const auto lead = static_cast<unsigned char>(name[i]);
    if (lead < 0x80) {
      text += name[i++];
      continue;
    }
    // A character is held when it converts to one byte that converts back to the same bytes
    // (an overlong or cut sequence does not).
    const std::string_view sequence = name.substr(i, SequenceLength(lead));
    const std::string byte = platform::Utf8ToCp1252(sequence);
    if (byte.size() == 1 && byte != "?" && platform::Cp1252ToUtf8(byte) == sequence) {
      text += byte;
      i += sequence.size();
      continue;
    }
    held = false;
    // Only the lead byte is shown here: the bytes after it may begin a character of their own.
    text += '<';
    text += kHex[lead >> 4];
    text += kHex[lead & 15];
    text += '>';
    ++i;
  }
  return held;
}

bool ReadFolderEntries(const std::string& folder, std::vector<TFolderEntry>& entries) {
  entries.clear();
  TFolderListing listing(folder);
  for (TEntry& e : listing.entries) entries.push_back(std::move(e.entry));
  return listing.Opened();
}

void TFileSearch::ProcessMessages() {
  // Pending events run between entries, at most every kEventInterval ms: often enough for a
  // stop button and painting, seldom enough not to slow the walk down.
  if (!QCoreApplication::instance()) return;
  if (kEventIntervalMs > 0 && clock_.isValid() && clock_.elapsed() < kEventIntervalMs) return;
  QCoreApplication::processEvents();
  clock_.start();
}

bool TFileSearch::Execute() {
  if (busy_) return false;
  clock_.invalidate();
  Stop = false;
  busy_ = true;
  filesFound_.clear();
  namesLeftOut_.clear();
  // The first pattern carries the folder; every further mask is searched in that folder.
  std::string first = SearchFile, rest;
  const size_t semi = SearchFile.find(';');
  if (semi != std::string::npos) {
    first = SearchFile.substr(0, semi);
    rest = SearchFile.substr(semi + 1);
  }
  SearchPattern(first);
  if (semi != std::string::npos) {
    const size_t sep = LastSeparator(first);
    const std::string folder = sep == std::string::npos ? std::string() : first.substr(0, sep + 1);
    size_t start = 0;
    for (;;) {
      const size_t next = rest.find(';', start);
      SearchPattern(folder + rest.substr(start, next == std::string::npos ? std::string::npos : next - start));
      if (next == std::string::npos) break;
      start = next + 1;
    }
  }
  if (OnFinish) OnFinish(this);
  busy_ = false;
  return true;
}

void TFileSearch::SearchPattern(const std::string& pattern) {
  const size_t sep = LastSeparator(pattern);
  const std::string folder = sep == std::string::npos ? std::string() : pattern.substr(0, sep + 1);
  const std::string mask = sep == std::string::npos ? pattern : pattern.substr(sep + 1);
  if (folder.empty() || !platform::DirectoryExists(folder)) return;
  TSearchRec info;
  std::string bare = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
  const size_t s2 = LastSeparator(bare);
  info.Name = s2 == std::string::npos ? bare : bare.substr(s2 + 1);
  info.Attr = faDirectory;
  struct stat st {};
  if (::stat(platform::FsPath(bare).c_str(), &st) == 0) info.Time = static_cast<int64_t>(st.st_mtime);
  Walk(folder, mask, info);
}

void TFileSearch::Walk(const std::string& folder, const std::string& mask, const TSearchRec& info) {
  if (OnChangeFolder) OnChangeFolder(folder, info);
  TFolderListing listing(folder);
  std::vector<TEntry>& entries = listing.entries;
  // The folder's own matches first (folders whose names match are reported like files)...
  for (size_t i = 0; i < entries.size(); ++i) {
    if (Stop) break;
    TEntry& e = entries[i];
    if (!e.entry.NameHeld) {
      // Its text would name another entry, or none: it is told, never reported.
      if (e.entry.Directory && RecurseSubFolders) namesLeftOut_.push_back(folder + e.rec.Name + "/");
      else if (MatchesMask(e.rec.Name, mask)) namesLeftOut_.push_back(folder + e.rec.Name);
    } else if (MatchesMask(e.rec.Name, mask)) {
      if (OnFileFind) {
        listing.FillDetails(i);
        OnFileFind(folder, e.rec);
      }
      filesFound_.push_back(folder + e.rec.Name);
    }
    ProcessMessages();
  }
  listing.Close();
  if (!RecurseSubFolders) return;
  // ...then each subfolder with all of its content.
  for (auto& e : entries) {
    if (Stop) break;
    ProcessMessages();
    if (e.entry.Directory && e.entry.NameHeld) Walk(folder + e.rec.Name + "/", mask, e.rec);
    ProcessMessages();
  }
}
