/*
 * Tests the in-memory INI reader and writer through its public calls. Lines go in through
 * SetStrings; answers come out through the Read calls, GetStrings and UpdateFile. Parse builds
 * every file on a fresh object, so no case inherits state from another. The case table fixes the
 * parse rules: names compare without letter case, blanks around "=" are kept, comment and empty
 * lines are skipped, and lines before the first header are dropped. The later tests cover typed
 * reads, sorted output, writes and deletes, the disk round trip and two text helpers.
 */
#include <gtest/gtest.h>

#include "localisation/MemIni.h"
#include "test_support.h"

namespace {

// Returns by value, so each case starts from its own lines alone.
TMemIniFile Parse(const TLocStrings& lines) {
  TMemIniFile ini;
  ini.SetStrings(lines);
  return ini;
}

TEST(MemIni, ParsesLinesAsTheContractSays) {
  struct Case {
    const char* name;
    TLocStrings lines;
    const char* section;
    const char* key;
    const char* expected;  // "<none>" for the default
  };
  const Case cases[] = {
      {"plain key", {"[A]", "k=v"}, "A", "k", "v"},
      {"case-insensitive names", {"[Sect]", "Key=1"}, "SECT", "key", "1"},
      {"blanks around = kept", {"[A]", "k = v"}, "A", "k ", " v"},
      {"no = gives an empty value", {"[A]", "lonely"}, "A", "lonely", ""},
      {"comment and empty lines skipped", {"[A]", ";k=1", "", "k=2"}, "A", "k", "2"},
      {"lines before the first header dropped", {"k=0", "[A]"}, "A", "k", "<none>"},
      {"blank before [ is a key line", {"[A]", " [B]"}, "A", " [B]", ""},
      {"empty section name", {"[]", "k=e"}, "", "k", "e"},
      {"later duplicate found first", {"[A]", "k=1", "K=2"}, "A", "k", "2"},
      {"repeated header adds its keys to the first section", {"[Ab]", "x=1", "[AB]", "y=2"}, "ab", "y", "2"},
      {"value holding =", {"[A]", "k=a=b"}, "A", "k", "a=b"},
  };
  for (const auto& c : cases) {
    TMemIniFile ini = Parse(c.lines);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<none>"), c.expected) << c.name;
  }
}

TEST(MemIni, RepeatedHeaderKeepsOneSectionUnderTheFirstSpelling) {
  TMemIniFile ini = Parse({"[Ab]", "x=1", "[AB]", "y=2"});
  TLocStrings sections, keys;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, TLocStrings{"Ab"});
  // Lower-case "ab" finds the section headed "Ab", and the keys of both headers come back in one
  // list.
  ini.ReadSection("ab", keys);
  EXPECT_EQ(keys, (TLocStrings{"x", "y"}));
}

TEST(MemIni, TypedReads) {
  // ReadInteger gives the default 7 for any text it cannot take whole: a bare "0x", "12a", or a
  // missing key. ReadBool takes 2 as true and 0 as false.
  TMemIniFile ini = Parse({"[N]", "hex=0x1F", "bare=0x", "bad=12a", "neg=-5", "two=2", "zero=0", "f=2.5"});
  struct Case { const char* key; int expected; } ints[] = {
      {"hex", 31}, {"bare", 7}, {"bad", 7}, {"neg", -5}, {"missing", 7}};
  for (const auto& c : ints) EXPECT_EQ(ini.ReadInteger("N", c.key, 7), c.expected) << c.key;
  EXPECT_TRUE(ini.ReadBool("N", "two", false));
  EXPECT_FALSE(ini.ReadBool("N", "zero", true));
  EXPECT_TRUE(ini.ReadBool("N", "missing", true));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "f", 0), 2.5);
  // ReadFloat refuses "12a" as a whole rather than reading its leading digits.
  EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "bad", 9), 9);
}

TEST(MemIni, SectionsAndKeysComeOutSorted) {
  TMemIniFile ini = Parse({"[Z]", "b=2", "a=1", "[a]", "k=v"});
  TLocStrings values, out;
  // Values come back in key order, "1" before "2", though the lines gave b first.
  ini.ReadSectionValues("Z", values);
  EXPECT_EQ(values, (TLocStrings{"1", "2"}));
  // GetStrings appends, so "kept" stays first. Each section ends with an empty line, and "[a]"
  // comes before "[Z]", so sections sort without regard to letter case.
  out.push_back("kept");
  ini.GetStrings(out);
  EXPECT_EQ(out, (TLocStrings{"kept", "[a]", "k=v", "", "[Z]", "a=1", "b=2", ""}));
}

TEST(MemIni, WritesEraseAndDelete) {
  TMemIniFile ini;
  // Cleared first, so the check below shows that WriteString alone sets Modified.
  ini.Modified = false;
  ini.WriteString("S", "k", "1");
  EXPECT_TRUE(ini.Modified);
  // Same section and key in other letter case: the value is overwritten and the section keeps one
  // key.
  ini.WriteString("s", "K", "2");
  EXPECT_EQ(ini.ReadString("S", "k", ""), "2");
  TLocStrings keys;
  ini.ReadSection("S", keys);
  EXPECT_EQ(keys.size(), 1u);
  ini.WriteString("S", "a=b", "c");  // the key is cut at its "="
  EXPECT_EQ(ini.ReadString("S", "a", ""), "b=c");
  // DeleteKey removes only the key; the section still exists until EraseSection.
  ini.DeleteKey("S", "k");
  EXPECT_EQ(ini.ReadString("S", "k", "gone"), "gone");
  EXPECT_TRUE(ini.SectionExists("S"));
  ini.EraseSection("S");
  EXPECT_FALSE(ini.SectionExists("S"));
}

TEST(MemIni, UpdateFileWritesAndReloads) {
  testing_support::TempFolder dir;
  const std::string path = dir / "t.ini";
  {
    // The path does not exist yet; UpdateFile creates the file and clears Modified.
    TMemIniFile ini(path);
    ini.WriteString("Sec", "Key", "Valeur é");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_FALSE(ini.Modified);
  }
  // Lines end in CRLF, a blank line follows each section, and the accented value is written byte
  // for byte.
  EXPECT_EQ(testing_support::ReadFile(path), "[Sec]\r\nKey=Valeur é\r\n\r\n");
  TMemIniFile again(path);
  EXPECT_EQ(again.ReadString("Sec", "Key", ""), "Valeur é");
  // A missing file reads as empty rather than failing.
  TMemIniFile missing(dir / "none.ini");
  TLocStrings sections;
  missing.ReadSections(sections);
  EXPECT_TRUE(sections.empty());
  // The folder does not exist, so UpdateFile returns false and fills the error text.
  TMemIniFile unwritable(dir / "no/such/folder.ini");
  std::string error;
  EXPECT_FALSE(unwritable.UpdateFile(&error));
  EXPECT_FALSE(error.empty());
}

TEST(MemIni, SubstringSearchAndDelimitedField) {
  struct Pos { const char* pattern; const char* text; int expected; } positions[] = {
      {"abc", "xxabcabc", 3}, {"", "anything", 1}, {"abcd", "abc", 0}, {"c", "abc", 3},
      {"aab", "aaab", 2}, {"x", "", 0}};
  // FastPos counts from 1 and gives 0 for no match; an empty pattern matches at 1.
  for (const auto& c : positions) EXPECT_EQ(FastPos(c.pattern, c.text), c.expected) << c.pattern << " in " << c.text;
  struct FieldCase { const char* text; int n; const char* expected; } fields[] = {
      {"a|b|c", 0, "a"}, {"a|b|c", 2, "c"}, {"a|b|c", 3, ""}, {"a||c", 1, ""}, {"abc", 0, "abc"}};
  // Fields count from 0. An index past the last field or an empty field gives "", and so does a
  // null text.
  for (const auto& c : fields) EXPECT_EQ(GetDelimitedField(c.text, '|', c.n), c.expected) << c.text << " " << c.n;
  EXPECT_EQ(GetDelimitedField(nullptr, '|', 0), "");
}

}  // namespace
