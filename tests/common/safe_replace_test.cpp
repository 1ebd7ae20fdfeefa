// Replacing a file whole: every failing call is reported, the file is entirely old or new,
// no temporary file stays, the mode is kept, and a symbolic link keeps pointing at the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "failing_file_calls.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "test_support.h"

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(platform::FsPath(folder)))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

}  // namespace

TEST(SafeReplace, EveryFailingCallIsReportedAndLeavesOldOrNewWithNoTemporaryFile) {
  const std::string oldText(5000, 'o'), newText(70000, 'n');
  for (const bool exists : {true, false}) {
    for (const int err : {ENOSPC, EIO}) {
      int calls = 0;
      for (int n = 1;; ++n) {
        TempFolder dir;
        const std::string path = dir / "pack.dat";
        if (exists) {
          WriteFile(path, oldText);
          ::chmod(path.c_str(), 0640);
        }
        std::string error;
        bool ok;
        bool failed;
        {
          FailingFileCalls failing(n, err);
          ok = platform::SafeReplaceFile(path, newText, &error);
          failed = failing.failed();
          calls = failing.calls();
          if (failed) {
            EXPECT_FALSE(ok) << "call " << n << " (" << failing.failedCall() << ") failed unnoticed";
            EXPECT_EQ(error, std::strerror(err)) << failing.failedCall();
          }
        }
        if (!failed) {
          EXPECT_TRUE(ok) << error;
          EXPECT_EQ(ReadFile(path), newText);
          break;
        }
        const std::string now = platform::FileExists(path) ? ReadFile(path) : std::string("<none>");
        EXPECT_TRUE(now == newText || now == (exists ? oldText : "<none>")) << "call " << n;
        EXPECT_EQ(Entries(dir.path()), (exists || now == newText ? std::vector<std::string>{"pack.dat"}
                                                                 : std::vector<std::string>{}))
            << "call " << n;
        if (exists && now == newText) {
          EXPECT_EQ(ModeOf(path), 0640u);
        }
      }
      // open, fchmod, two writes at least... : the whole road was walked.
      EXPECT_GE(calls, 8) << "calls of one replace";
    }
  }
}

TEST(SafeReplace, KeepsTheModeOfTheReplacedFile) {
  TempFolder dir;
  for (const mode_t mode : {0600u, 0640u, 0755u, 0444u | 0200u}) {
    const std::string path = dir / "f.txt";
    WriteFile(path, "old");
    ::chmod(path.c_str(), mode);
    ASSERT_TRUE(platform::SafeReplaceFile(path, "new"));
    EXPECT_EQ(ModeOf(path), mode);
    EXPECT_EQ(ReadFile(path), "new");
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_TRUE(platform::SafeReplaceFile(dir / "fresh.txt", "x"));
  EXPECT_EQ(ModeOf(dir / "fresh.txt"), 0666u & ~mask);
}

TEST(SafeReplace, ThroughASymbolicLinkReplacesTheFileItPointsTo) {
  TempFolder dir;
  platform::CreateFolders(dir / "real/");
  WriteFile(dir / "real/pack.dat", "old");
  ::chmod((dir / "real/pack.dat").c_str(), 0604);
  // A relative link, and a link to that link.
  ASSERT_EQ(::symlink("real/pack.dat", (dir / "link.dat").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "link.dat").c_str(), (dir / "link2.dat").c_str()), 0);
  ASSERT_TRUE(platform::SafeReplaceFile(dir / "link2.dat", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(platform::FsPath(dir / "link.dat")));
  EXPECT_TRUE(std::filesystem::is_symlink(platform::FsPath(dir / "link2.dat")));
  EXPECT_EQ(ReadFile(dir / "real/pack.dat"), "new");
  EXPECT_EQ(ModeOf(dir / "real/pack.dat"), 0604u);
  EXPECT_EQ(Entries(dir / "real/"), std::vector<std::string>{"pack.dat"});
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"link.dat", "link2.dat", "real"}));

  // A link to a missing file creates that file; a loop of links is refused.
  ASSERT_EQ(::symlink("real/new.dat", (dir / "dangling.dat").c_str()), 0);
  ASSERT_TRUE(platform::SafeReplaceFile(dir / "dangling.dat", "created"));
  EXPECT_EQ(ReadFile(dir / "real/new.dat"), "created");
  EXPECT_TRUE(std::filesystem::is_symlink(platform::FsPath(dir / "dangling.dat")));
  ASSERT_EQ(::symlink("loop2", (dir / "loop1").c_str()), 0);
  ASSERT_EQ(::symlink("loop1", (dir / "loop2").c_str()), 0);
  std::string error;
  EXPECT_FALSE(platform::SafeReplaceFile(dir / "loop1", "x", &error));
  EXPECT_FALSE(error.empty());
}
