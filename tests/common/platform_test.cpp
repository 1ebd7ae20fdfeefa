/*
 * Checks the platform layer against the behaviour the rest of the program expects: code page 1252
 * text, numbers written and read the same in any C locale, text files with any line ends,
 * whole-file replacement, Windows-style profile files, the program's own path, and ending only the
 * processes the launcher started. Each file test works in its own TempFolder and checks both the
 * return value and what is left on disk.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <clocale>
#include <filesystem>

#include "platform/cp1252.h"
#include "platform/launcher.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/process_identity.h"
#include "platform/profile.h"
#include "platform/qtext.h"
#include "platform/textfile.h"
#include "test_support.h"

using namespace platform;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

TEST(Cp1252, EveryByteRoundTripsThroughUtf8AndQString) {
  std::string all;
  // All 256 byte values, the NUL byte included, since std::string keeps its length.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  EXPECT_EQ(FromQ(ToQ(all)), all);
  EXPECT_EQ(Cp1252ToUnicode(0x80), U'\u20AC');
  // These five bytes have no character in code page 1252; they map to the code point of the same
  // value, which keeps the round trip whole.
  for (unsigned char unassigned : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
    EXPECT_EQ(Cp1252ToUnicode(unassigned), char32_t(unassigned));
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC x \xE4\xB8\xAD"), std::string("\x80 x ?"));
  // A lead byte with nothing after it gives one "?".
  EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");  // cut sequence
}

TEST(Numbers, AreLocaleFreeAndRoundHalvesToEven) {
  // A locale with a decimal comma; if it is not installed, the C locale stays and the checks still
  // run.
  std::setlocale(LC_ALL, "fr_FR.UTF-8");  // may be missing; the C locale proves nothing less
  EXPECT_EQ(FormatFixed(1.5, 2), "1.50");
  EXPECT_EQ(FormatFixed(-0.25, 3), "-0.250");
  double v = 0;
  // A comma reads as the decimal point, but "1,2,3" is refused; leading blanks are skipped while
  // trailing ones are refused.
  EXPECT_TRUE(ParseReal("2,5", v));
  EXPECT_DOUBLE_EQ(v, 2.5);
  EXPECT_TRUE(ParseReal("  -1.5e2", v));
  EXPECT_DOUBLE_EQ(v, -150);
  for (const char* bad : {"", "1.5 ", "abc", "1,2,3", "+-1", "inf", "nan", "0x10"})
    EXPECT_FALSE(ParseReal(bad, v)) << bad;
  long long n = 0;
  EXPECT_TRUE(ParseInteger(" -12", n));
  EXPECT_EQ(n, -12);
  // "$" marks hexadecimal, so FF gives 255.
  EXPECT_TRUE(ParseInteger("$FF", n));
  EXPECT_EQ(n, 255);
  EXPECT_FALSE(ParseInteger("1.0", n));
  EXPECT_FALSE(ParseInteger("", n));
  // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, 12.5 gives 12.
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(12.5), 12);
  // Puts back the C locale for the tests that follow.
  std::setlocale(LC_ALL, "C");
}

TEST(TextFile, ReadsAnyLineEndAndWritesCrLf) {
  TempFolder dir;
  // CRLF, LF and a lone CR all end a line; "\r\n\r\n" makes one empty line, and the last "e" is a
  // line without an end.
  WriteFile(dir / "in.txt", "a\r\nb\nc\rd\r\n\r\ne");
  Lines lines;
  ASSERT_TRUE(ReadTextLines(dir / "in.txt", lines));
  EXPECT_EQ(lines, (Lines{"a", "b", "c", "d", "", "e"}));
  ASSERT_TRUE(WriteTextLines(dir / "out.txt", lines));
  // Every line, the last included, is written with CRLF.
  EXPECT_EQ(ReadFile(dir / "out.txt"), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
  std::string error;
  EXPECT_FALSE(ReadTextLines(dir / "missing.txt", lines, &error));
  EXPECT_FALSE(error.empty());
}

TEST(TextFile, SafeReplaceLeavesTheOldFileWhenItCannotWrite) {
  TempFolder dir;
  WriteFile(dir / "f.txt", "old");
  std::string error;
  EXPECT_FALSE(SafeReplaceFile(dir / "nofolder/f.txt", "new", &error));
  EXPECT_FALSE(error.empty());
  std::filesystem::permissions(dir.path() + "f.txt", std::filesystem::perms::owner_read);
  EXPECT_FALSE(SafeReplaceFile(dir / "f.txt", "new", &error));
  EXPECT_EQ(ReadFile(dir / "f.txt"), "old");
  std::filesystem::create_directory(dir.path() + "adir");
  EXPECT_FALSE(SafeReplaceFile(dir / "adir", "new", &error));
}

TEST(Profile, FollowsWindowsProfileRules) {
  TempFolder dir;
  const std::string path = dir / "x.ini";
  WriteFile(path,
            "; comment kept\r\n[Pakvue]\r\nLangage = 2\r\nempty=\r\nquoted=\"a b\"\r\n\r\n"
            "[Other]\r\nk=v,w\r\n[Nokeys]\r\n");
  // Section and key names match without regard to case, blanks around "=" are dropped, surrounding
  // quotes are removed, and an empty value differs from a missing key.
  ProfileFile ini(path);
  EXPECT_EQ(ini.ReadInteger("pakvue", "LANGAGE", 1), 2);
  EXPECT_EQ(ini.ReadString("Pakvue", "empty", "def"), "");
  EXPECT_EQ(ini.ReadString("Pakvue", "missing", "def"), "def");
  EXPECT_EQ(ini.ReadString("Pakvue", "quoted", ""), "a b");
  EXPECT_EQ(ini.ReadString("Other", "k", ""), "v,w");
  EXPECT_TRUE(ini.SectionExists("other"));
  // A section with no keys does not count as existing.
  EXPECT_FALSE(ini.SectionExists("Nokeys"));
  // A value that is not a number reads as 0, not as the default.
  EXPECT_EQ(ini.ReadInteger("Other", "k", 7), 0);

  // A write rewrites the existing line with the key as passed and no blanks ("Langage = 2" becomes
  // "langage=3"). A new key goes after its section's last key, before the blank line, and a new
  // section goes at the end.
  ASSERT_TRUE(ini.WriteString("PAKVUE", "langage", "3"));
  ASSERT_TRUE(ini.WriteString("Pakvue", "new", "été"));
  ASSERT_TRUE(ini.WriteString("Fresh", "a", "1"));
  EXPECT_EQ(ReadFile(path),
            "; comment kept\r\n[Pakvue]\r\nlangage=3\r\nempty=\r\nquoted=\"a b\"\r\nnew=été\r\n\r\n"
            "[Other]\r\nk=v,w\r\n[Nokeys]\r\n[Fresh]\r\na=1\r\n");
  EXPECT_FALSE(ini.WriteString("Pakvue", "bad", "a\nb"));
  EXPECT_FALSE(ProfileFile(dir / "missing/x.ini").WriteString("S", "k", "v"));
  EXPECT_EQ(ProfileFile(dir / "none.ini").ReadString("S", "k", "d"), "d");
}

TEST(Paths, AReplacedProgramKeepsItsNameForItsSettings) {
  // Settings files are named after the program: a rebuild or an upgrade while it runs must
  // not send them to "Pakvue (deleted)_dlg.ini".
  const struct {
    const char* link;
    const char* program;
  } cases[] = {{"/opt/cao/bin/Pakvue", "/opt/cao/bin/Pakvue"},
               {"/opt/cao/bin/Pakvue (deleted)", "/opt/cao/bin/Pakvue"},
               {"/opt/my (deleted) tools/Pakvue", "/opt/my (deleted) tools/Pakvue"},
               {" (deleted)", " (deleted)"},
               {"", ""}};
  // Only a trailing " (deleted)" after a name is stripped; one inside the path stays, and the bare
  // " (deleted)" and the empty link come back unchanged.
  for (const auto& c : cases) EXPECT_EQ(ProgramPathFromExeLink(c.link), c.program) << c.link;
  EXPECT_EQ(ExecutablePath().find(" (deleted)"), std::string::npos);
}

TEST(ProcessIdentity, AProgramIsEndedOnlyWhileItsIdStillNamesIt) {
  // A program the launcher started is ended by its id, once.
  long long id = 0;
  ASSERT_TRUE(Programs().StartProgramWithId("/bin/sleep", {"30"}, "", id));
  ASSERT_GT(id, 0);
  unsigned long long started = 0;
  ASSERT_TRUE(ProcessStartTime(id, started));
  EXPECT_TRUE(Programs().EndProgram(id));
  // A second end of the same id fails.
  EXPECT_FALSE(Programs().EndProgram(id)) << "once";

  // The same program started by the user under an id the launcher once knew: its command
  // line matches, its start time does not, and it is left alone.
  QProcess user;
  user.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
  ASSERT_TRUE(user.waitForStarted(10000));
  ProcessIdentity same;
  ASSERT_TRUE(ReadProcessIdentity(user.processId(), "/bin/sleep", same));
  // On a busy machine the child may show our command line for a moment before it runs sleep.
  QDeadlineTimer execDone(20000);
  while (!IsSameProcess(same) && !execDone.hasExpired()) QThread::msleep(5);
  EXPECT_TRUE(IsSameProcess(same));
  ProcessIdentity earlier = same;
  // One tick earlier stands for another process that held the same id.
  earlier.startTime -= 1;  // the program that had the id before
  EXPECT_FALSE(IsSameProcess(earlier));
  ProcessIdentity otherProgram = same;
  otherProgram.program = "/usr/bin/xchm";
  EXPECT_FALSE(IsSameProcess(otherProgram));
  // Checking an identity leaves the process running.
  EXPECT_EQ(user.state(), QProcess::Running);
  user.kill();
  ASSERT_TRUE(user.waitForFinished(10000));
  EXPECT_FALSE(IsSameProcess(same)) << "ended";
  // Ids 0 and -1 have no start time.
  for (long long none : {0LL, -1LL}) EXPECT_FALSE(ProcessStartTime(none, started)) << none;
}
