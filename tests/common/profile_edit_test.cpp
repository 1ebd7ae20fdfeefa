// A profile file edited in memory and written once: the same file as the same writes made one
// by one, one replace of the file for any number of writes, and no write over a file that
// could not be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "failing_file_calls.h"
#include "platform/profile.h"
#include "test_support.h"

using platform::ProfileEdit;
using platform::ProfileFile;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

int Replaces(const FailingFileCalls& calls) {
  return static_cast<int>(std::count(calls.log().begin(), calls.log().end(), "rename"));
}

// One change of a profile file, as either class makes it.
struct Step {
  enum Kind { Write, Delete, Erase } kind;
  const char *section, *key, *value;
};

bool Apply(const ProfileFile& file, const Step& s) {
  switch (s.kind) {
    case Step::Write: return file.WriteString(s.section, s.key, s.value);
    case Step::Delete: return file.DeleteKey(s.section, s.key);
    case Step::Erase: return file.EraseSection(s.section);
  }
  return false;
}

bool Apply(ProfileEdit& edit, const Step& s) {
  switch (s.kind) {
    case Step::Write: return edit.WriteString(s.section, s.key, s.value);
    case Step::Delete: edit.DeleteKey(s.section, s.key); return true;
    case Step::Erase: edit.EraseSection(s.section); return true;
  }
  return false;
}

}  // namespace

TEST(ProfileEdit, LeavesTheFileThatTheSameWritesOneByOneLeave) {
  const char* seed =
      "; kept\r\n[Dlg135]\r\nSN1 = 5\r\n\r\n\r\n[Other]\nk=v\r\n[Empty]\r\n\r\n"
      "[dlg135]\r\nshadowed=1\r\n";
  struct Case {
    const char* name;
    const char* start;  // nullptr: no file yet
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a new file", nullptr, {{Step::Write, "Dlg135", "SN1", "7"}, {Step::Write, "Dlg135", "LBC", "-1"},
                               {Step::Write, "Autre", "k", "v"}, {Step::Write, "Dlg135", "left", "30"}}},
      {"keys replaced in place, in any case, and added after the section's last key", seed,
       {{Step::Write, "dlg135", "sn1", "9"}, {Step::Write, "Dlg135", "CBNom", "1"},
        {Step::Write, " Empty ", "a", "1"}, {Step::Write, "Other", "k", "w"},
        {Step::Write, "New", "x", "été"}, {Step::Write, "New", "y", "\"quoted\""}}},
      {"deleted and erased between writes", seed,
       {{Step::Write, "Dlg135", "LBC0", "1"}, {Step::Write, "Dlg135", "LBC1", "0"},
        {Step::Delete, "Dlg135", "LBC0", nullptr}, {Step::Delete, "Dlg135", "missing", nullptr},
        {Step::Erase, "Other", nullptr, nullptr}, {Step::Write, "Other", "k", "back"},
        {Step::Erase, "Absent", nullptr, nullptr}, {Step::Delete, "Dlg135", "SN1", nullptr}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::string oneByOne = dir / "a.ini", batched = dir / "b.ini";
    if (c.start) {
      WriteFile(oneByOne, c.start);
      WriteFile(batched, c.start);
    }
    const ProfileFile file(oneByOne);
    ProfileEdit edit(batched);
    for (const Step& s : c.steps) {
      ASSERT_TRUE(Apply(file, s));
      {
        FailingFileCalls calls(0, 0);
        ASSERT_TRUE(Apply(edit, s));
        EXPECT_EQ(calls.calls(), 0) << "nothing is written before Save";
      }
      // What reads in between is what the file written at each step reads.
      if (s.key) {
        EXPECT_EQ(edit.ReadString(s.section, s.key, "<none>"), file.ReadString(s.section, s.key, "<none>"));
      }
    }
    FailingFileCalls calls(0, 0);
    ASSERT_TRUE(edit.Save());
    EXPECT_EQ(Replaces(calls), 1);
    EXPECT_EQ(ReadFile(batched), ReadFile(oneByOne));
    EXPECT_FALSE(edit.Changed());
  }
}

TEST(ProfileEdit, ReadsAsTheFileReads) {
  TempFolder dir;
  const std::string path = dir / "x.ini";
  WriteFile(path, "[Pakvue]\r\nLangage = 2\r\nempty=\r\nquoted='a b'\r\nn=-12abc\r\n[Nokeys]\r\n[Other]\r\nk=v\r\n");
  const ProfileEdit edit(path);
  const ProfileFile file(path);
  for (const char* key : {"langage", "empty", "quoted", "n", "missing"}) {
    EXPECT_EQ(edit.ReadString("PAKVUE", key, "d"), file.ReadString("PAKVUE", key, "d")) << key;
    EXPECT_EQ(edit.ReadInteger("Pakvue", key, 7), file.ReadInteger("Pakvue", key, 7)) << key;
    EXPECT_EQ(edit.KeyExists("Pakvue", key), file.KeyExists("Pakvue", key)) << key;
  }
  EXPECT_EQ(edit.ReadInteger("Pakvue", "n", 0), -12);
  EXPECT_EQ(edit.ReadSectionNames(), (std::vector<std::string>{"Pakvue", "Nokeys", "Other"}));
  EXPECT_EQ(edit.ReadSectionKeys("other"), (std::vector<std::string>{"k"}));
  EXPECT_TRUE(edit.SectionExists("Other"));
  EXPECT_FALSE(edit.SectionExists("Nokeys"));
}

// A save completes or leaves the old file, and says why.
TEST(ProfileEdit, NeverWritesOverWhatItCouldNotRead) {
  struct Case {
    const char* name;
    std::function<std::string(TempFolder&)> prepare;  // the path to edit
    bool saved;
  };
  const Case cases[] = {
      {"a missing file is created", [](TempFolder& d) { return d / "new.ini"; }, true},
      {"a missing folder", [](TempFolder& d) { return d / "none/x.ini"; }, false},
      {"a folder where the file should be",
       [](TempFolder& d) {
         std::filesystem::create_directory(d / "dir.ini");
         return d / "dir.ini";
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder d;
    const std::string path = c.prepare(d);
    ProfileEdit edit(path);
    ASSERT_TRUE(edit.WriteString("S", "k", "v"));
    std::string error;
    EXPECT_EQ(edit.Save(&error), c.saved);
    EXPECT_EQ(error.empty(), c.saved) << error;
    if (c.saved) {
      EXPECT_EQ(ProfileFile(path).ReadString("S", "k", ""), "v");
    }
  }
  // A file that exists but cannot be read (for root too: the process's own memory file
  // fails at its first read) reads as empty, and is never written: the write is not even
  // tried.
  FailingFileCalls calls(0, 0);
  ProfileEdit edit("/proc/self/mem");
  EXPECT_FALSE(edit.Readable());
  EXPECT_FALSE(edit.ReadError().empty());
  EXPECT_EQ(edit.ReadString("S", "k", "d"), "d");
  ASSERT_TRUE(edit.WriteString("S", "k", "v"));
  std::string error;
  EXPECT_FALSE(edit.Save(&error));
  EXPECT_EQ(error, edit.ReadError());
  EXPECT_EQ(calls.calls(), 0);
}

TEST(ProfileEdit, AFailedWriteLeavesTheOldFileAndTheChangesToSaveAgain) {
  TempFolder dir;
  const std::string path = dir / "x.ini";
  WriteFile(path, "[S]\r\nk=old\r\n");
  ProfileEdit edit(path);
  ASSERT_TRUE(edit.WriteString("S", "k", "new"));
  EXPECT_FALSE(edit.WriteString("S", "bad=key", "v")) << "refused as ProfileFile refuses it";
  {
    FailingFileCalls calls(2, ENOSPC);  // the write of the temporary file
    std::string error;
    EXPECT_FALSE(edit.Save(&error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(ReadFile(path), "[S]\r\nk=old\r\n");
  EXPECT_TRUE(edit.Changed());
  ASSERT_TRUE(edit.Save());
  EXPECT_EQ(ReadFile(path), "[S]\r\nk=new\r\n");
  // Nothing changed since: nothing is written.
  FailingFileCalls calls(0, 0);
  EXPECT_TRUE(edit.Save());
  EXPECT_EQ(calls.calls(), 0);
}
