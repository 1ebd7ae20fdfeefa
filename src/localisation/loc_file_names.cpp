/*
 * Two checks on file names. NamesSameFile tells whether a relative name that steps through "." or
 * ".." resolves, once made absolute and normalised, to exactly `current`. FileMissing tells
 * whether nothing at all exists at a name.
 */
#include "localisation/loc_file_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"

namespace loc {

bool NamesSameFile(const std::string& value, const std::string& current) {
  // Only names holding "..", ".\" or "./" are resolved; any other name, or an empty `current`, is
  // never taken as the same file.
  if (current.empty() || (value.find("..") == std::string::npos && value.find(".\\") == std::string::npos &&
                          value.find("./") == std::string::npos))
    return false;
  std::string name = value;
  std::replace(name.begin(), name.end(), '\\', '/');
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(name), error);
  if (error) return false;
  std::string expanded = full.lexically_normal().string();
  // A trailing "/" is dropped so the result matches a `current` written without one; a lone "/"
  // stays.
  if (expanded.size() > 1 && expanded.back() == '/') expanded.pop_back();
  return expanded == current;
}

bool FileMissing(const std::string& fileName) {
  if (fileName.empty()) return true;
  std::error_code error;
  // An empty name counts as missing without touching the file system.
  return std::filesystem::status(platform::FsPath(fileName), error).type() == std::filesystem::file_type::not_found;
}

}  // namespace loc
