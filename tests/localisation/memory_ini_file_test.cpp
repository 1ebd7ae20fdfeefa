/*
 * Tests the in-memory INI file through its public calls. It covers parsing from lines and from
 * whole text with caps on key lines and headers, the 32-bit integer rules, the fixed text forms
 * for dates and times, and batch writes against single writes. Each test builds its own
 * TMemIniFile, mostly through Parse. The only shared state is the process locale, which the date
 * test sets and then puts back. The timing tests start WorkClock after their input is built and
 * use a loose bound, so they catch growth far worse than n log n without measuring speed closely.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

#include "localisation/memory_ini_file.h"
#include "test_support.h"
#include "work_clock.h"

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
  // The merged section is reported once, under the spelling of its first header.
  ini.ReadSections(sections);
  EXPECT_EQ(sections, TLocStrings{"Ab"});
  ini.ReadSection("ab", keys);
  EXPECT_EQ(keys, (TLocStrings{"x", "y"}));
}

// A whole text parses as its lines do, whatever its line ends; what it holds beyond a cap is
// refused with the cap's name, and the file keeps what it held.
TEST(MemIni, SetTextParsesAsTheLinesAndRefusesBeyondItsCaps) {
  // Mixes CRLF, lone CR and lone LF endings, a comment, a key before any header, a header of one
  // blank and a " = " line. SplitLines turns the text into lines, so SetText can be compared with
  // SetStrings on the same input.
  const std::string text = "k=0\r\n[B]\rb=2\n\n;c=3\r\n[a]\r\nx=1\r\n[A]\ny=2\r\nx=3\n[ ]\r\n = \r\nlast";
  TMemIniFile lines = Parse(loc::SplitLines(text));
  TMemIniFile whole;
  // SetText with no limits given must accept this text.
  ASSERT_TRUE(whole.SetText(text));
  TLocStrings a, b;
  lines.GetStrings(a);
  whole.GetStrings(b);
  EXPECT_EQ(a, b);
  // "[a]" and "[A]" merge, and the later "x=3" wins over "x=1".
  EXPECT_EQ(whole.ReadString("A", "x", ""), "3");
  // A section named by one blank is kept as named. "last", with no line end and no "=", reads as
  // an empty value.
  EXPECT_EQ(whole.ReadString(" ", "last", "<none>"), "");

  struct Case {
    const char* name;
    std::string text;
    // Built as {key lines, section headers}: with {3, 9} the error names 3 key lines, and with {9,
    // 2} it names 2 headers.
    TMemIniLimits limits;
    const char* reason;  // nullptr: read
  } cases[] = {
      {"key lines at the cap", "[A]\na=1\nb=2\n[B]\na=3\n", {3, 9}, nullptr},
      {"one key line more", "[A]\na=1\nb=2\n[B]\na=3\nc\n", {3, 9}, "holds more than 3 key lines"},
      {"a key repeated counts each time", "[A]\na=1\na=1\na=1\na=1\n", {3, 9}, "holds more than 3 key lines"},
      {"lines before a section, comments and empty lines cost nothing",
       "x\ny\nz\n;a\n\n\n\n[A]\na=1\n", {1, 1}, nullptr},
      {"headers at the cap", "[A]\na=1\n[B]\n", {9, 2}, nullptr},
      {"a header repeated counts each time", "[A]\n[a]\n[A]\n", {9, 2}, "holds more than 2 section headers"},
  };
  // Every case starts from "[Old] kept=yes", so a refusal can be seen to keep the old contents and
  // a success to replace them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMemIniFile ini;
    ini.SetStrings({"[Old]", "kept=yes"});
    std::string error;
    const bool read = ini.SetText(c.text, c.limits, &error);
    EXPECT_EQ(read, c.reason == nullptr);
    if (c.reason) {
      // The error text names the cap that was passed.
      EXPECT_EQ(error, c.reason);
      EXPECT_EQ(ini.ReadString("Old", "kept", ""), "yes");
    } else {
      // A successful SetText replaces the contents; it does not merge with them.
      EXPECT_EQ(ini.ReadString("Old", "kept", "<none>"), "<none>");
      EXPECT_EQ(ini.ReadString("A", "a", ""), "1");
    }
  }
}

TEST(MemIni, TypedReads) {
  // ReadInteger gives the default 7 for any text it cannot take whole. ReadBool takes non-zero as
  // true.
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

// Whole numbers read as the profile's integers do (the platform's parser, as the dialog
// state reads them), with the class library's 32-bit range: hexadecimal runs to FFFFFFFF and
// wraps, decimal must fit.
TEST(MemIni, ReadIntegerTakesWhatTheProfileTakes) {
  // "$", "0x" and "0X" each mark hexadecimal, a sign may come before "$", and blanks or tabs
  // around the number are skipped. Hexadecimal takes up to 32 unsigned bits and wraps: $FFFFFFFF
  // gives -1 and 0x80000000 gives INT32_MIN. Decimal beyond the int32 range, hexadecimal beyond 32
  // bits, a bare prefix, an inner blank, a doubled sign, a sign after the prefix and a decimal
  // point all give 7.
  const struct Case {
    const char* text;
    int expected;  // 7 is the default
  } cases[] = {
      {"$1F", 31},          {"0x1F", 31},          {"0X1f", 31},         {"-$1F", -31},
      {"+12", 12},          {" 12", 12},           {"12 ", 12},          {"\t-5\t", -5},
      {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}, {"$FFFFFFFF", -1}, {"0x80000000", INT32_MIN},
      {"2147483648", 7},    {"-2147483649", 7},    {"$100000000", 7},    {"$", 7},
      {"0x", 7},            {"", 7},               {" ", 7},             {"12a", 7},
      {"1 2", 7},           {"--1", 7},            {"0x-1", 7},          {"1.5", 7},
  };
  for (const auto& c : cases) {
    // Declared const, so ReadInteger must work on a const object.
    const TMemIniFile ini = Parse({"[N]", std::string("k=") + c.text});
    EXPECT_EQ(ini.ReadInteger("N", "k", 7), c.expected) << '"' << c.text << '"';
  }
}

TEST(MemIni, SectionsAndKeysComeOutSorted) {
  TMemIniFile ini = Parse({"[Z]", "b=2", "a=1", "[a]", "k=v"});
  TLocStrings values, out;
  ini.ReadSectionValues("Z", values);
  // Values come back in key order: "a=1" before "b=2", though the lines gave b first.
  EXPECT_EQ(values, (TLocStrings{"1", "2"}));
  out.push_back("kept");
  // GetStrings appends, so "kept" stays first. "[a]" comes before "[Z]", so sections sort without
  // regard to letter case.
  ini.GetStrings(out);
  EXPECT_EQ(out, (TLocStrings{"kept", "[a]", "k=v", "", "[Z]", "a=1", "b=2", ""}));
}

TEST(MemIni, WritesEraseAndDelete) {
  TMemIniFile ini;
  // Cleared first, so the check below shows that WriteString alone sets Modified.
  ini.Modified = false;
  ini.WriteString("S", "k", "1");
  EXPECT_TRUE(ini.Modified);
  // Same section and key in other letter case: the value is overwritten, and one key remains.
  ini.WriteString("s", "K", "2");
  EXPECT_EQ(ini.ReadString("S", "k", ""), "2");
  TLocStrings keys;
  ini.ReadSection("S", keys);
  EXPECT_EQ(keys.size(), 1u);
  ini.WriteString("S", "a=b", "c");  // the key is cut at its "="
  EXPECT_EQ(ini.ReadString("S", "a", ""), "b=c");
  // DeleteKey removes only the key; the section stays until EraseSection.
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
  const std::string fifo = dir / "pipe.ini";
  // The test cannot go on without the pipe, so a failing mkfifo stops it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  TMemIniFile pipe(fifo);  // not read, so not waited for
  // The pipe's contents never become INI lines; the file reads as empty.
  pipe.ReadSections(sections);
  EXPECT_TRUE(sections.empty());
  TMemIniFile unwritable(dir / "no/such/folder.ini");
  std::string error;
  // The folder does not exist, so UpdateFile returns false and fills the error text.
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

// EncodeDate reports success in its return value and writes the day count into v. A refused date
// is recorded as a test failure, and 0 comes back.
TDateTime Date(int y, int m, int d) {
  TDateTime v = 0;
  EXPECT_TRUE(EncodeDate(y, m, d, v));
  return v;
}

TEST(MemIni, DatesAndTimesTravelInOneFixedTextForm) {
  // The epoch is day 0: a TDateTime counts whole days from it and carries the time of day as the
  // fraction.
  EXPECT_DOUBLE_EQ(Date(1899, 12, 30), 0);
  EXPECT_DOUBLE_EQ(Date(2000, 1, 1), 36526);
  // 12.5 hours as a fraction of one day: 12.5 / 24 ≈ 0.5208.
  const TDateTime noonAndAHalf = 12.5 / 24;
  struct Case {
    const char* name;
    TDateTime value;
    const char* date;
    const char* time;
    const char* dateTime;
  } cases[] = {
      {"the epoch", 0, "1899-12-30", "00:00:00", "1899-12-30 00:00:00"},
      {"a leap day at half past noon", Date(2024, 2, 29) + noonAndAHalf, "2024-02-29", "12:30:00", "2024-02-29 12:30:00"},
      {"milliseconds kept", Date(2026, 12, 13) + 0.5 + 1.5 / 86400, "2026-12-13", "12:00:01.500", "2026-12-13 12:00:01.500"},
      {"before the epoch, the fraction still the time", Date(1899, 12, 29) - 0.25, "1899-12-29", "06:00:00", "1899-12-29 06:00:00"},
      {"first and last years", Date(1, 1, 1), "0001-01-01", "00:00:00", "0001-01-01 00:00:00"},
      {"the last second of a day", Date(9999, 12, 31) + 86399.0 / 86400, "9999-12-31", "23:59:59", "9999-12-31 23:59:59"},
  };
  // The machine's locale plays no part, whatever it is.
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied into a string at once, because a later setlocale call may overwrite the buffer it
  // returned.
  const std::string saved = old ? old : "C";
  // Switches to a locale that writes decimals with a comma. If that locale is not installed,
  // setlocale returns null and the cases run in the current locale.
  std::setlocale(LC_ALL, "fr_FR.UTF-8");
  for (const auto& c : cases) {
    TMemIniFile ini;
    ini.WriteDate("D", "date", c.value);
    ini.WriteTime("D", "time", c.value);
    ini.WriteDateTime("D", "both", c.value);
    EXPECT_EQ(ini.ReadString("D", "date", ""), c.date) << c.name;
    EXPECT_EQ(ini.ReadString("D", "time", ""), c.time) << c.name;
    EXPECT_EQ(ini.ReadString("D", "both", ""), c.dateTime) << c.name;
    // ReadDate gives the whole days as trunc does: for -1.25 that is -1, not -2.
    EXPECT_DOUBLE_EQ(ini.ReadDate("D", "date", -1), std::trunc(c.value)) << c.name;
    // ReadTime gives the fraction as a positive number. A value of -1.25 has the time 0.25, that
    // is 06:00:00, which is why the row before the epoch reads six o'clock.
    EXPECT_NEAR(ini.ReadTime("D", "time", -1), std::fabs(c.value - std::trunc(c.value)), 1e-9) << c.name;
    EXPECT_NEAR(ini.ReadDateTime("D", "both", -1), c.value, 1e-9) << c.name;
  }
  // Puts the saved locale back so later tests see the locale they started with.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(MemIni, DateAndTimeReadsGiveTheDefaultForAnyOtherText) {
  TMemIniFile ini;
  ini.SetStrings({"[D]", "empty=", "dmy=13/12/2026", "feb30=2026-02-30", "noleap=1900-02-29", "year0=0000-01-01",
                  "hour24=24:00:00", "short=1:02", "hm=07:45", "spaces= 2026-12-13", "letters=2026-1x-13",
                  "dateonly=2026-12-13", "tail=2026-12-13 10:00:00x", "badtime=2026-12-13 10:61"});
  // Only two texts read here. "07:45" reads as a time without seconds. A date alone is read by
  // ReadDate and ReadDateTime. Day-first order, impossible days, year 0, hour 24, a one-digit
  // hour, a leading blank, letters, trailing text and minute 61 all give the default -7.
  struct Case { const char* key; bool date, time, dateTime; } cases[] = {
      {"empty", false, false, false},   {"dmy", false, false, false},     {"feb30", false, false, false},
      {"noleap", false, false, false},  {"year0", false, false, false},   {"hour24", false, false, false},
      {"short", false, false, false},   {"hm", false, true, false},       {"spaces", false, false, false},
      {"letters", false, false, false}, {"dateonly", true, false, true},  {"tail", false, false, false},
      {"badtime", false, false, false}, {"missing", false, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadDate("D", c.key, -7) != -7, c.date) << c.key;
    EXPECT_EQ(ini.ReadTime("D", c.key, -7) != -7, c.time) << c.key;
    EXPECT_EQ(ini.ReadDateTime("D", c.key, -7) != -7, c.dateTime) << c.key;
  }
  // 07:45 is 465 of the 1440 minutes in a day.
  EXPECT_NEAR(ini.ReadTime("D", "hm", 0), (7 * 60 + 45) / 1440.0, 1e-12);
  // 1e300 days lies beyond the four-digit years the text form holds, so WriteDate throws instead
  // of writing.
  EXPECT_THROW(ini.WriteDate("D", "x", 1e300), std::out_of_range);
}

// Keys in reverse order, and many of one name, parse in n log n: 200,000 reverse-ordered
// keys took minutes when each key was inserted into its sorted place.
TEST(MemIni, ParsingIsNLogNOnReverseOrderedKeys) {
  // "k%07d" pads to seven digits, so text order equals number order. Keys are added from 200000
  // down, and "[Dup]" repeats one key 200000 times.
  constexpr int kKeys = 200000;
  TLocStrings lines{"[S]"};
  for (int i = kKeys; i > 0; --i) {
    char key[16];
    std::snprintf(key, sizeof key, "k%07d", i);
    lines.push_back(std::string(key) + "=" + std::to_string(i));
  }
  lines.push_back("[Dup]");
  for (int i = 0; i < kKeys; ++i) lines.push_back("same=" + std::to_string(i));
  const testing_support::WorkClock work;
  // The clock started after the lines were built, so only the parse is timed.
  TMemIniFile ini = Parse(lines);
  const double seconds = work.Seconds();
  EXPECT_LT(seconds, 20.0);  // a few tenths of a second; quadratic took minutes
  TLocStrings keys;
  ini.ReadSection("S", keys);
  ASSERT_EQ(keys.size(), static_cast<size_t>(kKeys));
  EXPECT_EQ(keys.front(), "k0000001");
  EXPECT_EQ(keys.back(), "k0200000");
  // The lookup ignores letter case: "K0100000" finds "k0100000".
  EXPECT_EQ(ini.ReadString("S", "K0100000", ""), "100000");
  EXPECT_EQ(ini.ReadString("Dup", "SAME", ""), std::to_string(kKeys - 1));  // the last parsed
}

// A batch of writes ends as the same writes one by one do: duplicates in the file, keys in
// other letter case, idents holding "=", keys written twice.
TEST(MemIni, BatchWritesEqualSingleWrites) {
  // Fixed seed, so a failing round repeats and its printed number locates it.
  std::mt19937 random(4101);
  // The idents are one name in two letter cases, "=" inside, at the end and at the start, and the
  // empty ident. Lines built from them also give the file duplicates.
  const char* const keys[] = {"a", "A", "b", "B=x", "c", "a=", "=z", ""};
  for (int round = 0; round < 300; ++round) {
    TLocStrings file{"[S]"};
    for (int i = 0, n = static_cast<int>(random() % 8); i < n; ++i)
      file.push_back(std::string(keys[random() % 8]) + "=old" + std::to_string(i));
    std::vector<std::pair<std::string, std::string>> writes;
    for (int i = 0, n = static_cast<int>(random() % 8); i < n; ++i)
      writes.emplace_back(keys[random() % 8], "new" + std::to_string(i));
    // Two copies from the same lines. One takes each write through WriteString; the other takes
    // the whole list in one WriteStrings call to "s", whose letter case differs from the header's
    // on purpose.
    TMemIniFile one = Parse(file), batch = Parse(file);
    for (const auto& [ident, value] : writes) one.WriteString("S", ident, value);
    batch.WriteStrings("s", writes);
    TLocStrings a, b;
    one.GetStrings(a);
    batch.GetStrings(b);
    ASSERT_EQ(a, b) << round;
  }
}

TEST(MemIni, BatchWritesOfManyKeysTakeNLogN) {
  constexpr int kKeys = 200000;
  std::vector<std::pair<std::string, std::string>> writes;
  // Number order is descending, and as "k" plus digits without padding the keys are not in text
  // order either.
  for (int i = kKeys; i > 0; --i) writes.emplace_back("k" + std::to_string(i), "v");
  TMemIniFile ini;
  const testing_support::WorkClock work;
  ini.WriteStrings("S", writes);
  ini.WriteStrings("S", writes);  // each key found and replaced
  EXPECT_LT(work.Seconds(), 20.0);
  TLocStrings keys;
  ini.ReadSection("S", keys);
  // The second batch replaced each key, so the count stays 200000 rather than doubling.
  EXPECT_EQ(keys.size(), static_cast<size_t>(kKeys));
}

}  // namespace
