// Profile entries that would not read back as themselves are refused; every other key and
// section name reads back as written.
#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/profile.h"
#include "test_support.h"

using platform::ProfileFile;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

TEST(ProfileEntries, ThoseThatWouldReadBackAsOthersAreNotWritten) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const Case refused[] = {
      {"OldLine", "/home/u/packs/a=b.dat", "3"},  // would read back as key "/home/u/packs/a"
      {"S", "k=", "v"},
      {"S", "=k", "v"},
      {"S", "[x", "v"},  // would read back as a section
      {"S", "  [x]", "v"},
      {"S", "a\nb", "v"},
      {"S", "a\rb", "v"},
      {"S", "k", "line\r\nbreak"},
      {"a]b", "k", "v"},
      {"x]", "k", "v"},
      {"a\nb", "k", "v"},
      {"a\r", "k", "v"},
  };
  TempFolder dir;
  const std::string path = dir / "x.ini";
  const std::string before = "[S]\r\nk=old\r\n[OldLine]\r\n/home/u/packs/a=9\r\n";
  WriteFile(path, before);
  ProfileFile ini(path);
  for (const Case& c : refused) {
    std::string error;
    EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value, &error)) << c.section << "/" << c.key;
    EXPECT_FALSE(error.empty()) << c.key;
    EXPECT_FALSE(platform::ProfileEntryWritable(c.section, c.key, c.value));
  }
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(ini.ReadString("OldLine", "/home/u/packs/a", ""), "9");
  // A file that does not exist yet is not created by a refused entry.
  EXPECT_FALSE(ProfileFile(dir / "new.ini").WriteString("S", "a=b", "v"));
  EXPECT_FALSE(platform::PathExists(dir / "new.ini"));
}

TEST(ProfileEntries, EveryOtherKeyAndSectionReadsBackAsWritten) {
  TempFolder dir;
  ProfileFile ini(dir / "x.ini");
  // Each byte but the refused ones, inside, before and after a name; blanks around names do
  // not count, as in the Windows profile functions.
  std::vector<std::string> names;
  for (int b = 1; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (c == '\r' || c == '\n' || c == '=' || c == ']') continue;
    names.push_back(std::string("k") + c + "x");
    names.push_back(std::string(1, c) + "y");
    names.push_back(std::string("z") + c);
  }
  names.push_back("");
  names.push_back("  padded  ");
  names.push_back("C:/Program Files (x86)/Pack; v1/3dpack.dat");
  int written = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& key = names[i];
    const bool keyOk = platform::ProfileEntryWritable("Keys", key, "v");
    // Only a key beginning with "[" (after blanks) is refused here.
    const size_t first = key.find_first_not_of(" \t");
    EXPECT_EQ(keyOk, first == std::string::npos || key[first] != '[') << key;
    if (!keyOk) continue;
    const std::string value = "value " + std::to_string(i);
    ASSERT_TRUE(ini.WriteString("Keys", key, value)) << key;
    EXPECT_EQ(ini.ReadString("Keys", key, "<missing>"), value) << "key [" << key << "]";
    ++written;
  }
  // Written again, each key keeps one line: the count of keys is the count written, less the
  // names that are one name without regard to case or surrounding blanks.
  for (size_t i = 0; i < names.size(); ++i)
    if (platform::ProfileEntryWritable("Keys", names[i], "v")) {
      EXPECT_EQ(ini.ReadString("Keys", names[i], "<missing>").rfind("value ", 0), 0u) << names[i];
    }
  EXPECT_LE(ini.ReadSectionKeys("Keys").size(), static_cast<size_t>(written));

  for (size_t i = 0; i < names.size(); ++i) {
    const std::string section = "S" + names[i];
    ASSERT_TRUE(ini.WriteString(section, "k", std::to_string(i))) << section;
    EXPECT_EQ(ini.ReadString(section, "k", "<missing>"), std::to_string(i)) << "section [" << section << "]";
  }
}
