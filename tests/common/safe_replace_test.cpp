// Replacing a file whole: every failing call is reported, the file is entirely old or new,
// no temporary file stays, the mode is kept, and a symbolic link keeps pointing at the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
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

// A copy is a file of its own: a link under its name is replaced, never written through.
TEST(SafeReplace, AFileOfItsOwnReplacesALinkOfItsName) {
  enum Kind { kToFile, kDangling, kLoop, kHardLink };
  for (const Kind kind : {kToFile, kDangling, kLoop, kHardLink}) {
    SCOPED_TRACE(kind);
    TempFolder dir;
    const std::string copy = dir / "pack.bak";
    WriteFile(dir / "pack.dat", "the pack file\n");
    ::chmod((dir / "pack.dat").c_str(), 0604);
    switch (kind) {
      case kToFile: ASSERT_EQ(::symlink("pack.dat", copy.c_str()), 0); break;
      case kDangling: ASSERT_EQ(::symlink("missing.dat", copy.c_str()), 0); break;
      case kLoop: ASSERT_EQ(::symlink("pack.bak", copy.c_str()), 0); break;
      case kHardLink: ASSERT_EQ(::link((dir / "pack.dat").c_str(), copy.c_str()), 0); break;
    }
    std::string error;
    ASSERT_TRUE(platform::SafeReplaceFile(copy, "the copy\n", &error, platform::LinkRule::ReplaceLink)) << error;
    EXPECT_FALSE(std::filesystem::is_symlink(platform::FsPath(copy)));
    EXPECT_EQ(ReadFile(copy), "the copy\n");
    EXPECT_EQ(ReadFile(dir / "pack.dat"), "the pack file\n");
    EXPECT_FALSE(platform::PathExists(dir / "missing.dat"));
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"pack.bak", "pack.dat"}));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(ModeOf(copy), kind == kHardLink ? 0604u : 0666u & ~mask);  // a link's target lends it nothing
  }
}

// A new file never replaces what its name holds, whatever that is, even when the name is taken
// while the file is being written; every failing call is reported and leaves nothing behind.
TEST(WriteNewFile, NeverReplacesWhatTheNameHolds) {
  struct Taken {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const Taken taken[] = {
      {"a file", [](const std::string& p) { WriteFile(p, "someone's\n"); }},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(platform::FsPath(p)); }},
      {"a link to a file", [](const std::string& p) { ASSERT_EQ(::symlink("other.txt", p.c_str()), 0); }},
      {"a dangling link", [](const std::string& p) { ASSERT_EQ(::symlink("missing.txt", p.c_str()), 0); }},
  };
  for (const Taken& t : taken) {
    SCOPED_TRACE(t.name);
    TempFolder dir;
    WriteFile(dir / "other.txt", "other\n");
    const std::string path = dir / "copy.dat";
    t.make(path);
    const std::vector<std::string> before = Entries(dir.path());
    std::string error;
    errno = 0;
    EXPECT_FALSE(platform::WriteNewFile(path, "new\n", &error));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(error, std::strerror(EEXIST));
    EXPECT_EQ(Entries(dir.path()), before);
    EXPECT_EQ(ReadFile(dir / "other.txt"), "other\n");
    EXPECT_FALSE(platform::PathExists(dir / "missing.txt"));
  }
  // Written when the name is free, with the mode asked for.
  TempFolder dir;
  ASSERT_TRUE(platform::WriteNewFile(dir / "a.dat", "new\n", nullptr, 0600));
  EXPECT_EQ(ReadFile(dir / "a.dat"), "new\n");
  EXPECT_EQ(ModeOf(dir / "a.dat"), 0600u);

  // Taken by another program between the look and the naming; and a file system without links,
  // where a rename that never replaces names the file.
  struct Other : platform::FileCalls {
    platform::FileCalls* previous = platform::SetFileCalls(this);
    ~Other() override { platform::SetFileCalls(previous); }
    int Link(const char* from, const char* to) override {
      if (noLinks) {
        errno = EPERM;
        return -1;
      }
      if (takeFirst) WriteFile(to, "the other program's\n");
      return platform::FileCalls::Link(from, to);
    }
    int RenameNoReplace(const char* from, const char* to) override {
      if (takeFirst) WriteFile(to, "the other program's\n");
      return platform::FileCalls::RenameNoReplace(from, to);
    }
    bool noLinks = false, takeFirst = false;
  };
  for (const bool noLinks : {false, true}) {
    for (const bool takeFirst : {false, true}) {
      SCOPED_TRACE(std::string(noLinks ? "no links" : "links") + (takeFirst ? ", name taken meanwhile" : ""));
      TempFolder d;
      Other other;
      other.noLinks = noLinks;
      other.takeFirst = takeFirst;
      errno = 0;
      const bool ok = platform::WriteNewFile(d / "b.dat", "mine\n");
      EXPECT_EQ(ok, !takeFirst);
      if (takeFirst) {
        EXPECT_EQ(errno, EEXIST);
      }
      EXPECT_EQ(ReadFile(d / "b.dat"), takeFirst ? "the other program's\n" : "mine\n");
      EXPECT_EQ(Entries(d.path()), std::vector<std::string>{"b.dat"});
    }
  }

  // Every failing call: false with the call's reason, the name free or holding the whole file,
  // no temporary file.
  for (int n = 1;; ++n) {
    TempFolder d;
    const std::string path = d / "c.dat";
    std::string error;
    bool ok, failed;
    {
      FailingFileCalls failing(n, EIO);
      ok = platform::WriteNewFile(path, "whole\n", &error);
      failed = failing.failed();
    }
    if (!failed) {
      EXPECT_TRUE(ok) << error;
      EXPECT_GE(n, 6);
      break;
    }
    const std::vector<std::string> entries = Entries(d.path());
    EXPECT_TRUE(entries.empty() || (entries == std::vector<std::string>{"c.dat"} && ReadFile(path) == "whole\n"))
        << "call " << n;
    if (!ok) {
      EXPECT_EQ(error, std::strerror(EIO)) << "call " << n;
    }
  }
}
