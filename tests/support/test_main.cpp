// Test programs run offscreen, with HOME and the XDG folders in a private temporary folder,
// and with a QApplication so that widgets, fonts and locale-aware comparisons work.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static testing_support::TempFolder home;
  for (const char* sub : {".local/share", ".config", ".cache", "runtime"})
    std::filesystem::create_directories(home.path() + sub);
  ::setenv("HOME", home.path().c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home.path() + ".local/share").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home.path() + ".config").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (home.path() + ".cache").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (home.path() + "runtime").c_str(), 1);
  std::filesystem::permissions(home.path() + "runtime", std::filesystem::perms::owner_all);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
