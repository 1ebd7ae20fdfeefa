// TFileSearch: order, masks, recursion, stop, refusal of a second run, links, long paths.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "common/file_search.h"
#include "test_support.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {
// A folder F with two footprints, a text file and two subfolders holding one footprint each.
struct Tree {
  // Declared before F, so the temporary folder exists when F is built from it, since members are
  // initialized in declaration order.
  TempFolder dir;
  std::string F;
  // F ends in a slash, so every path below and every expected result is built by plain
  // concatenation.
  Tree() : F(dir / "F/") {
    std::filesystem::create_directories(F + "S");
    std::filesystem::create_directories(F + "a_sub");
    // b.cps is written before A.CPS, and the tests still expect A.CPS first; the expected order is
    // case-insensitive by name, as with a_sub before S, though 'S' is below 'a' in byte order.
    WriteFile(F + "b.cps", "b");
    WriteFile(F + "A.CPS", "a");
    // notes.txt is found only when the mask list names *.txt.
    WriteFile(F + "notes.txt", "t");
    WriteFile(F + "S/c.cps", "c");
    WriteFile(F + "a_sub/d.cps", "d");
  }
};
}  // namespace

// Matching ignores case, "*.*" also takes a name with no dot such as "x", and "?" needs exactly
// one character, so "a" fails "a?".
TEST(FileSearch, MatchesMasksAsWindowsDoes) {
  struct Case { const char* name; const char* mask; bool match; };
  for (const auto& k : {Case{"a.cps", "*.cps", true}, Case{"A.CPS", "*.cps", true}, Case{"a.cpsx", "*.cps", false},
                        Case{"DIL14.cps", "*dil*.cps", true}, Case{"x", "*.*", true}, Case{"x.y", "*.*", true},
                        Case{"ab", "a?", true}, Case{"a", "a?", false}, Case{"abc", "*", true},
                        Case{"so8.cps", "s?8.*", true}}) {
    EXPECT_EQ(MatchesMask(k.name, k.mask), k.match) << k.name << " " << k.mask;
  }
}

// Each folder's own matching files come first in name order, then each subfolder is walked whole
// before the next one starts.
TEST(FileSearch, WalksDepthFirstInNameOrder) {
  Tree t;
  TFileSearch fs;
  std::vector<std::string> folders, events;
  bool finished = false;
  // Called once for each folder entered, the starting folder included, with a record marked as a
  // directory.
  fs.OnChangeFolder = [&](const std::string& folder, const TSearchRec& info) {
    folders.push_back(folder);
    EXPECT_TRUE(info.Attr & faDirectory);
  };
  fs.OnFileFind = [&](const std::string& folder, const TSearchRec& info) { events.push_back(folder + info.Name); };
  // The finish event gets the searcher itself as its sender.
  fs.OnFinish = [&](TFileSearch* sender) {
    EXPECT_EQ(sender, &fs);
    finished = true;
  };
  // SearchFile holds the folder and the mask in one string.
  fs.SearchFile = t.F + "*.cps";
  EXPECT_TRUE(fs.Execute());
  // The two files of F come first, then d.cps from a_sub, then c.cps from S.
  const std::vector<std::string> expected = {t.F + "A.CPS", t.F + "b.cps", t.F + "a_sub/d.cps", t.F + "S/c.cps"};
  EXPECT_EQ(fs.FilesFound(), expected);
  // The find events come in the same order as the FilesFound list.
  EXPECT_EQ(events, expected);
  EXPECT_EQ(folders, (std::vector<std::string>{t.F, t.F + "a_sub/", t.F + "S/"}));
  EXPECT_TRUE(finished);
  EXPECT_FALSE(fs.Busy());

  // With recursion off, only F's own files are reported.
  fs.RecurseSubFolders = false;
  fs.Execute();
  EXPECT_EQ(fs.FilesFound(), (std::vector<std::string>{t.F + "A.CPS", t.F + "b.cps"}));

  // Masks are separated by ';' and each adds its matches: here the .cps files, then notes.txt.
  fs.SearchFile = t.F + "*.cps;*.txt";
  fs.Execute();
  EXPECT_EQ(fs.FilesFound(), (std::vector<std::string>{t.F + "A.CPS", t.F + "b.cps", t.F + "notes.txt"}));
}

// A folder whose name fits the mask is listed with the files, and a link to a folder is not
// walked.
TEST(FileSearch, FoldersMatchingTheMaskAreFoundAndLinksNotFollowed) {
  Tree t;
  std::filesystem::create_directories(t.F + "old.cps");
  // If the link were followed, c.cps would be found a second time under T_link/.
  std::filesystem::create_directory_symlink(t.F + "S", t.F + "T_link");
  TFileSearch fs;
  fs.SearchFile = t.F + "*.cps";
  fs.Execute();
  EXPECT_EQ(fs.FilesFound(), (std::vector<std::string>{t.F + "A.CPS", t.F + "b.cps", t.F + "old.cps",
                                                       t.F + "a_sub/d.cps", t.F + "S/c.cps"}));
}

TEST(FileSearch, StopsFromAnEventAndFromTheEventLoop) {
  Tree t;
  TFileSearch fs;
  bool finished = false;
  fs.OnFinish = [&](TFileSearch*) { finished = true; };
  // Setting Stop from the first find event ends the whole search, so the *.txt mask is never
  // searched.
  fs.OnFileFind = [&](const std::string&, const TSearchRec&) { fs.Stop = true; };
  fs.SearchFile = t.F + "*.cps;*.txt";
  fs.Execute();
  EXPECT_EQ(fs.FilesFound(), (std::vector<std::string>{t.F + "A.CPS"})) << "the other masks end at once";
  EXPECT_TRUE(finished);
  // Stop is left set after Execute returns.
  EXPECT_TRUE(fs.Stop);

  // A stop button: a timer fires while the walk lets events run.
  for (int i = 0; i < 300; ++i) WriteFile(t.F + "S/m" + std::to_string(i) + ".cps", "x");
  fs.OnFileFind = nullptr;
  // A zero-delay timer only fires when events are processed, so a result below 300 shows the walk
  // let the event loop run and obeyed the stop.
  QTimer::singleShot(0, [&] { fs.Stop = true; });
  fs.SearchFile = t.F + "*.cps";
  fs.Execute();
  EXPECT_LT(fs.FilesFound().size(), 300u);
}

TEST(FileSearch, RefusesASecondRunAndFindsNothingInAMissingFolder) {
  Tree t;
  TFileSearch fs;
  int refused = 0;
  // Execute called from inside an event of a running search returns false; the count goes up once
  // per file found.
  fs.OnFileFind = [&](const std::string&, const TSearchRec&) { refused += fs.Execute() ? 0 : 1; };
  fs.SearchFile = t.F + "*.cps";
  EXPECT_TRUE(fs.Execute());
  // The tree holds four .cps files, so four refusals, and the outer search still finds all four.
  EXPECT_EQ(refused, 4);
  EXPECT_EQ(fs.FilesFound().size(), 4u);

  bool finished = false;
  TFileSearch missing;
  missing.OnFinish = [&](TFileSearch*) { finished = true; };
  // A missing folder gives an empty list, but OnFinish is still called.
  missing.SearchFile = t.F + "nowhere/*.cps";
  missing.Execute();
  EXPECT_TRUE(missing.FilesFound().empty());
  EXPECT_TRUE(finished);
}

TEST(FileSearch, LongPathsAreNotCut) {
  TempFolder dir;
  std::string folder = dir.path();
  while (folder.size() < 300) folder += std::string(60, 'd') + "/";
  std::filesystem::create_directories(folder);
  WriteFile(folder + "deep.cps", "x");
  TFileSearch fs;
  // The search starts at the temporary root, so the file is reached only through the long chain of
  // subfolders.
  fs.SearchFile = dir.path() + "*.cps";
  fs.Execute();
  ASSERT_EQ(fs.FilesFound().size(), 1u);
  EXPECT_EQ(fs.FilesFound()[0], folder + "deep.cps");
  TSearchRec rec;
  fs.OnFileFind = [&](const std::string&, const TSearchRec& info) { rec = info; };
  fs.Execute();
  // The record carries the size, one byte here, and a modification time above zero.
  EXPECT_EQ(rec.Size, 1);
  EXPECT_GT(rec.Time, 0);
}

// FileNameAsText returns whether the disk name can be held as program text; either way it writes a
// text, and a byte that cannot be converted is shown as two hex digits between angle brackets.
TEST(FileSearch, NamesAsProgramText) {
  struct Case {
    std::string disk;  // the name's bytes on the disk
    bool held;
    std::string text;
  };
  const Case cases[] = {
      {"A.cps", true, "A.cps"},
      {"?.cps", true, "?.cps"},
      {"\xC3\xA9.cps", true, "\xE9.cps"},                // é
      {"\xE2\x82\xAC", true, "\x80"},                     // the euro sign
      {"\xC2\x81", true, "\x81"},                          // a byte Windows-1252 leaves unassigned
      {"\xE6\x97\xA5.cps", false, "<E6><97><A5>.cps"},   // a character beyond Windows-1252
      {"\xE9.cps", false, "<E9>.cps"},                     // a Latin-1 byte, no UTF-8
      {"\xC0\xAF", false, "<C0><AF>"},                     // an overlong "/"
      {"a\xE6\x97", false, "a<E6><97>"},                   // a cut sequence
      {"\xF0\x9F\x98\x80x", false, "<F0><9F><98><80>x"},
      {"\xC3\xA9\xE9", false, "\xE9<E9>"},
  };
  for (const Case& c : cases) {
    // Starting from "unchanged" shows that the output is written in both the held and the not-held
    // cases.
    std::string text = "unchanged";
    EXPECT_EQ(FileNameAsText(c.disk, text), c.held) << c.text;
    EXPECT_EQ(text, c.text);
  }
}

TEST(FileSearch, NamesProgramTextCannotHoldAreToldNotReported) {
  // Names as the disk holds them: UTF-8 "日" and a lone Latin-1 "é" (0xE9) beside a real "?"
  // and a UTF-8 "é", whose program texts are "?" and 0xE9: each path found names its own file.
  TempFolder dir;
  const std::string F = dir / "F/";
  const std::string han = "\xE6\x97\xA5", latin1 = "\xE9", utf8 = "\xC3\xA9";
  // Folders named with the two names program text cannot hold, beside the plain folder "ok".
  for (const std::string& sub : {F, F + han, F + latin1, F + "ok"}) std::filesystem::create_directories(sub);
  const std::pair<std::string, std::string> files[] = {
      {"A.cps", "plain"},       {"?.cps", "question mark"},  {utf8 + ".cps", "utf-8"},
      {han + ".cps", "han"},    {latin1 + ".cps", "latin-1"}, {han + "/x.cps", "in han"},
      {latin1 + "/y.cps", "in latin-1"}, {"ok/z.cps", "in ok"}};
  // Each file gets its own content, so reading a found path back proves which file it names.
  for (const auto& [name, content] : files) std::ofstream(F + name, std::ios::binary) << content;

  TFileSearch fs;
  std::vector<std::string> reported;
  fs.OnFileFind = [&](const std::string& folder, const TSearchRec& info) { reported.push_back(folder + info.Name); };
  fs.SearchFile = F + "*.cps";
  fs.Execute();
  // Names that cannot be held, and everything inside folders with such names, are left out of the
  // results; "?.cps" and the held UTF-8 name both come back.
  const std::vector<std::string> found = {F + "?.cps", F + "A.cps", F + "\xE9.cps", F + "ok/z.cps"};
  EXPECT_EQ(fs.FilesFound(), found);
  EXPECT_EQ(reported, found);
  // Reading through each reported path must reach the file it stands for, not a look-alike such as
  // the real "?" or the lone byte.
  for (const auto& [path, content] : {std::pair{found[0], "question mark"}, {found[1], "plain"}, {found[2], "utf-8"},
                                      {found[3], "in ok"}})
    EXPECT_EQ(testing_support::ReadFile(path), content) << path;
  // Left-out names are listed in their bracketed form, folders with a trailing slash.
  EXPECT_EQ(fs.NamesLeftOut(), (std::vector<std::string>{F + "<E6><97><A5>/", F + "<E6><97><A5>.cps", F + "<E9>/",
                                                          F + "<E9>.cps"}));

  // Without subfolders only the files are told; a new search starts the list again.
  fs.RecurseSubFolders = false;
  // A new search clears the list, and without recursion only the files of F are listed.
  fs.Execute();
  EXPECT_EQ(fs.NamesLeftOut(), (std::vector<std::string>{F + "<E6><97><A5>.cps", F + "<E9>.cps"}));
  fs.SearchFile = F + "ok/*.cps";
  fs.Execute();
  EXPECT_TRUE(fs.NamesLeftOut().empty());

  // A folder's entries as the folder page reads them.
  std::vector<TFolderEntry> entries;
  // ReadFolderEntries lists every entry, and NameHeld splits the names that convert from those
  // that are only shown.
  ASSERT_TRUE(ReadFolderEntries(F, entries));
  std::vector<std::string> names, shown;
  for (const TFolderEntry& e : entries) (e.NameHeld ? names : shown).push_back(e.Name + (e.Directory ? "/" : ""));
  EXPECT_EQ(names, (std::vector<std::string>{"?.cps", "A.cps", "ok/", "\xE9.cps"}));
  EXPECT_EQ(shown, (std::vector<std::string>{"<E6><97><A5>/", "<E6><97><A5>.cps", "<E9>/", "<E9>.cps"}));
  // A missing folder returns false and leaves the entry list empty.
  EXPECT_FALSE(ReadFolderEntries(F + "nowhere/", entries));
  EXPECT_TRUE(entries.empty());
}
