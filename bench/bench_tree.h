#pragma once
// A fresh program tree for a benchmark: <temp>/<name>/bin/Pakvue, with HOME and the XDG
// folders inside it, so that a run never touches the user's own settings.
#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"

inline std::filesystem::path MakeBenchTree(const char* name) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "bin");
  std::filesystem::create_directories(root / "home");
  ::setenv("HOME", (root / "home").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root / "home/data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root / "home/config").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (root / "home/cache").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (root / "home").c_str(), 1);
  std::filesystem::permissions(root / "home", std::filesystem::perms::owner_all);
  platform::SetExecutablePathForTests(platform::FromFsPath(root / "bin/Pakvue"));
  return root;
}
