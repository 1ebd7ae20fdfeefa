/*
 * Searches folders for names matching wildcard masks, optionally into subfolders, and reports each
 * step through callbacks. Execute splits SearchFile on ";" and runs SearchPattern on each mask,
 * all in the first pattern's folder. SearchPattern separates folder from mask and hands both to
 * Walk, which lists a folder once, reports its matching entries, then descends into its
 * subfolders. Events are processed between entries, so a handler can set Stop, which ends every
 * loop early; busy_ refuses an Execute started again from such a handler.
 */
#include "common/c_FileSearch.h"

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

// ASCII-only lowering: bytes outside A to Z, including those of UTF-8 sequences, compare
// unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool LessNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(Lower(a[i])), y = static_cast<unsigned char>(Lower(b[i]));
    if (x != y) return x < y;
  }
  // When one name is a case-free prefix of the other, the shorter sorts first; names equal apart
  // from case fall back to the case-sensitive order, so "Abc" comes before "abc" and the order is
  // always the same.
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

struct TEntry {
  TSearchRec rec;
  bool directory = false;
};

// Whole seconds since the system clock's epoch, after converting from the filesystem clock.
int64_t TimeOf(const fs::file_time_type& t) {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::file_clock::to_sys(t).time_since_epoch()).count();
}

// The entries of a folder, sorted by name without regard to case; links are listed with
// their own type (a link to a folder is not a folder to walk).
std::vector<TEntry> ListFolder(const std::string& folder) {
  std::vector<TEntry> entries;
  std::error_code ec;
  // An unreadable folder gives an empty list rather than an error; a failure partway through stops
  // the listing but keeps what was already read.
  fs::directory_iterator it(platform::FsPath(folder), fs::directory_options::skip_permission_denied, ec);
  if (ec) return entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    TEntry e;
    e.rec.Name = platform::FromFsPath(it->path().filename());
    // An entry whose own status cannot be read is skipped rather than ending the listing.
    const fs::file_status st = it->symlink_status(ec);
    if (ec) { ec.clear(); continue; }
    e.directory = fs::is_directory(st);
    e.rec.Attr = e.directory ? faDirectory : faArchive;
    // Dot-names are marked hidden in addition to their file or folder attribute.
    if (!e.rec.Name.empty() && e.rec.Name[0] == '.') e.rec.Attr |= faHidden;
    entries.push_back(std::move(e));
  }
  std::sort(entries.begin(), entries.end(),
            [](const TEntry& a, const TEntry& b) { return LessNoCase(a.rec.Name, b.rec.Name); });
  return entries;
}

// Size and time of a file, read only for the entries reported.
void FillDetails(const std::string& path, TSearchRec& rec) {
  std::error_code ec;
  const fs::path p = platform::FsPath(path);
  // Folders get no size; size and time each keep their earlier value when reading them fails.
  if (!(rec.Attr & faDirectory)) {
    const auto size = fs::file_size(p, ec);
    if (!ec) rec.Size = static_cast<int64_t>(size);
  }
  ec.clear();
  const auto t = fs::last_write_time(p, ec);
  if (!ec) rec.Time = TimeOf(t);
}

size_t LastSeparator(const std::string& s) { return s.find_last_of("/\\"); }

}  // namespace

// Matches without regard to ASCII case, "?" standing for any one character and "*" for any run. On
// a mismatch after a star, the star takes one more character and matching resumes after it: "a*c"
// against "abbc" tries the star as "", then "b", then "bb" until the "c" lines up.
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
  // A trailing "." matches the end of the name; e.g. "readme." matches "readme".
  if (m + 1 == mask.size() && mask[m] == '.') return true;
  return m == mask.size();
}

void TFileSearch::ProcessMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

bool TFileSearch::Execute() {
  // A search already under way, entered again from a callback, is refused with false.
  if (busy_) return false;
  Stop = false;
  busy_ = true;
  filesFound_.clear();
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
  // A pattern without a folder, or one naming a folder that does not exist, finds nothing.
  if (folder.empty() || !platform::DirectoryExists(folder)) return;
  TSearchRec info;
  // The trailing separator is dropped to read the folder's own name and details; the root "/"
  // stays whole and gets an empty name.
  std::string bare = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
  const size_t s2 = LastSeparator(bare);
  info.Name = s2 == std::string::npos ? bare : bare.substr(s2 + 1);
  info.Attr = faDirectory;
  FillDetails(bare, info);
  Walk(folder, mask, info);
}

void TFileSearch::Walk(const std::string& folder, const std::string& mask, const TSearchRec& info) {
  // OnChangeFolder sees each folder, with that folder's own details, before any of its entries.
  if (OnChangeFolder) OnChangeFolder(folder, info);
  std::vector<TEntry> entries = ListFolder(folder);
  // The folder's own matches first (folders whose names match are reported like files)...
  for (auto& e : entries) {
    if (Stop) break;
    if (e.rec.Name != "." && e.rec.Name != ".." && MatchesMask(e.rec.Name, mask)) {
      FillDetails(folder + e.rec.Name, e.rec);
      if (OnFileFind) OnFileFind(folder, e.rec);
      filesFound_.push_back(folder + e.rec.Name);
    }
    // Events run after every entry, matching or not, so a handler may set Stop between any two
    // entries.
    ProcessMessages();
  }
  if (!RecurseSubFolders) return;
  // ...then each subfolder with all of its content.
  for (auto& e : entries) {
    if (Stop) break;
    ProcessMessages();
    // Subfolders come from the same sorted listing, so they are walked in case-free name order;
    // links to folders are never walked.
    if (e.directory && e.rec.Name != "." && e.rec.Name != "..") Walk(folder + e.rec.Name + "/", mask, e.rec);
    ProcessMessages();
  }
}
