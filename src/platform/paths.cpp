/*
 * Maps the program's Windows-1252 paths to file-system paths and back. It answers existence and
 * writability questions through std::filesystem with error codes, so no query throws. It builds
 * the special folders from environment variables, falling back to folders under the home folder.
 * The executable's path comes from /proc/self/exe unless a test override was stored first.
 */
#include "platform/paths.h"

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "platform/cp1252.h"

namespace platform {
namespace {

// Function-local static: empty until SetExecutablePathForTests stores a path, after which
// ExecutablePath returns that path unchanged.
std::string& ExeOverride() {
  static std::string value;
  return value;
}

// An environment variable that is set and non-empty wins; otherwise HOME (or "/" when HOME is
// unset or empty) plus the fallback. Example: with XDG_CONFIG_HOME unset and HOME=/home/u the
// result is "/home/u/.config/".
std::string EnvFolder(const char* name, const char* fallbackUnderHome) {
  const char* v = std::getenv(name);
  std::string folder;
  if (v && *v) {
    folder = Utf8ToCp1252(v);
  } else {
    const char* home = std::getenv("HOME");
    folder = Utf8ToCp1252(home && *home ? home : "/");
    if (folder.empty() || folder.back() != '/') folder += '/';
    folder += fallbackUnderHome;
  }
  // Applied to both branches so every result ends with "/"; with HOME unset and an empty fallback
  // the result is just "/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::filesystem::path FsPath(const std::string& path) {
  return std::filesystem::path(Cp1252ToUtf8(path));
}

std::string FromFsPath(const std::filesystem::path& path) {
  return Utf8ToCp1252(path.string());
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(FsPath(path), ec);
}

bool DirectoryExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_directory(FsPath(path), ec);
}

bool PathExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::exists(FsPath(path), ec);
}

bool CreateFolders(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  // The error code is ignored: success is judged by whether the folder exists afterwards, so an
  // already existing folder gives true.
  std::filesystem::create_directories(FsPath(path), ec);
  return DirectoryExists(path);
}

bool DeleteFileAt(const std::string& path) {
  std::error_code ec;
  return std::filesystem::remove(FsPath(path), ec);
}

bool IsFolderWritable(const std::string& folder) {
  if (!DirectoryExists(folder)) return false;
  std::string probe = folder;
  if (probe.back() != '/') probe += '/';
  // The process id keeps two programs probing the same folder from using one name; DirectoryExists
  // has already refused an empty folder, so back() above is defined.
  probe += "$_Temp_$." + std::to_string(::getpid()) + ".$$$";
  {
    std::ofstream f(FsPath(probe), std::ios::binary);
    if (!f) return false;
  }
  // The inner scope has closed the stream before the probe is removed; a failed removal does not
  // change the result.
  DeleteFileAt(probe);
  return true;
}

std::string SpecialFolderPath(SpecialFolder which) {
  switch (which) {
    case SpecialFolder::CommonAppData: return EnvFolder("XDG_DATA_HOME", ".local/share");
    case SpecialFolder::UserAppData: return EnvFolder("XDG_CONFIG_HOME", ".config");
    case SpecialFolder::ProgramFiles: return "/usr/bin/";
    case SpecialFolder::Temp: {
      // Unlike the other cases this one creates the folder, on every call, and returns the path
      // even when creation failed.
      std::string folder = EnvFolder("XDG_CACHE_HOME", ".cache") + "Pakvue/tmp/";
      CreateFolders(folder);
      return folder;
    }
    case SpecialFolder::Home: return EnvFolder("HOME", "");
  }
  // Only reached for a value outside the enumerators.
  return "/";
}

std::string ExecutablePath() {
  if (!ExeOverride().empty()) return ExeOverride();
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  // A failing read_symlink gives "", and ExecutableFolder then gives "" as well.
  return ec ? std::string() : ProgramPathFromExeLink(FromFsPath(p));
}

std::string ProgramPathFromExeLink(const std::string& link) {
  // The kernel marks a running program whose file was replaced (an upgrade, a rebuild) or
  // removed; its settings keep the program's own name.
  static const std::string kDeleted = " (deleted)";
  // The link must be strictly longer, so a target that is only " (deleted)" is kept. Example:
  // "/opt/p/prog (deleted)" gives "/opt/p/prog".
  if (link.size() > kDeleted.size() && link.compare(link.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0)
    return link.substr(0, link.size() - kDeleted.size());
  return link;
}

void SetExecutablePathForTests(const std::string& path) { ExeOverride() = path; }

std::string ExecutableFolder() { return FolderOf(ExecutablePath()); }

std::string FolderOf(const std::string& path) {
  auto pos = path.rfind('/');
  // Example: "/usr/bin/x" gives "/usr/bin/", and "x" gives "".
  return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string FileNameOf(const std::string& path) {
  auto pos = path.rfind('/');
  // Example: "a/b" gives "b", and a path ending in "/" gives "".
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

}  // namespace platform
