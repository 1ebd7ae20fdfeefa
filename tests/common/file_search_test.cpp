// TFileSearch: order, masks, recursion, stop, refusal of a second run, links, long paths.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <filesystem>

#include "common/file_search.h"
#include "test_support.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {
// A folder F with two footprints, a text file and two subfolders holding one footprint each.
struct Tree {
  TempFolder dir;
  std::string F;
  Tree() : F(dir / "F/") {
    std::filesystem::create_directories(F + "S");
    std::filesystem::create_directories(F + "a_sub");
    WriteFile(F + "b.cps", "b");
    WriteFile(F + "A.CPS", "a");
    WriteFile(F + "notes.txt", "t");
    WriteFile(F + "S/c.cps", "c");
    WriteFile(F + "a_sub/d.cps", "d");
  }
};
}  // namespace

TEST(FileSearch, MatchesMasksAsWindowsDoes) {
  struct Case { const char* name; const char* mask; bool match; };
  for (const auto& k : {Case{"a.cps", "*.cps", true}, Case{"A.CPS", "*.cps", true}, Case{"a.cpsx", "*.cps", false},
                        Case{"DIL14.cps", "*dil*.cps", true}, Case{"x", "*.*", true}, Case{"x.y", "*.*", true},
                        Case{"ab", "a?", true}, Case{"a", "a?", false}, Case{"abc", "*", true},
                        Case{"so8.cps", "s?8.*", true}}) {
    EXPECT_EQ(MatchesMask(k.name, k.mask), k.match) << k.name << " " << k.mask;
  }
}

TEST(FileSearch, WalksDepthFirstInNameOrder) {
  Tree t;
  TFileSearch fs;
  std::vector<std::string> folders, events;
  bool finished = false;
  fs.OnChangeFolder = [&](const std::string& folder, const TSearchRec& info) {
    folders.push_back(folder);
    EXPECT_TRUE(info.Attr & faDirectory);
  };
  fs.OnFileFind = [&](const std::string& folder, const TSearchRec& info) { events.push_back(folder + info.Name); };
  fs.OnFinish = [&](TFileSearch* sender) {
    EXPECT_EQ(sender, &fs);
    finished = true;
  };
  fs.SearchFile = t.F + "*.cps";
  EXPECT_TRUE(fs.Execute());
  const std::vector<std::string> expected = {t.F + "A.CPS", t.F + "b.cps", t.F + "a_sub/d.cps", t.F + "S/c.cps"};
  EXPECT_EQ(fs.FilesFound(), expected);
  EXPECT_EQ(events, expected);
  EXPECT_EQ(folders, (std::vector<std::string>{t.F, t.F + "a_sub/", t.F + "S/"}));
  EXPECT_TRUE(finished);
  EXPECT_FALSE(fs.Busy());

  fs.RecurseSubFolders = false;
  fs.Execute();
  EXPECT_EQ(fs.FilesFound(), (std::vector<std::string>{t.F + "A.CPS", t.F + "b.cps"}));

  fs.SearchFile = t.F + "*.cps;*.txt";
  fs.Execute();
  EXPECT_EQ(fs.FilesFound(), (std::vector<std::string>{t.F + "A.CPS", t.F + "b.cps", t.F + "notes.txt"}));
}

TEST(FileSearch, FoldersMatchingTheMaskAreFoundAndLinksNotFollowed) {
  Tree t;
  std::filesystem::create_directories(t.F + "old.cps");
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
  fs.OnFileFind = [&](const std::string&, const TSearchRec&) { fs.Stop = true; };
  fs.SearchFile = t.F + "*.cps;*.txt";
  fs.Execute();
  EXPECT_EQ(fs.FilesFound(), (std::vector<std::string>{t.F + "A.CPS"})) << "the other masks end at once";
  EXPECT_TRUE(finished);
  EXPECT_TRUE(fs.Stop);

  // A stop button: a timer fires while the walk lets events run.
  for (int i = 0; i < 300; ++i) WriteFile(t.F + "S/m" + std::to_string(i) + ".cps", "x");
  fs.OnFileFind = nullptr;
  QTimer::singleShot(0, [&] { fs.Stop = true; });
  fs.SearchFile = t.F + "*.cps";
  fs.Execute();
  EXPECT_LT(fs.FilesFound().size(), 300u);
}

TEST(FileSearch, RefusesASecondRunAndFindsNothingInAMissingFolder) {
  Tree t;
  TFileSearch fs;
  int refused = 0;
  fs.OnFileFind = [&](const std::string&, const TSearchRec&) { refused += fs.Execute() ? 0 : 1; };
  fs.SearchFile = t.F + "*.cps";
  EXPECT_TRUE(fs.Execute());
  EXPECT_EQ(refused, 4);
  EXPECT_EQ(fs.FilesFound().size(), 4u);

  bool finished = false;
  TFileSearch missing;
  missing.OnFinish = [&](TFileSearch*) { finished = true; };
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
  fs.SearchFile = dir.path() + "*.cps";
  fs.Execute();
  ASSERT_EQ(fs.FilesFound().size(), 1u);
  EXPECT_EQ(fs.FilesFound()[0], folder + "deep.cps");
  TSearchRec rec;
  fs.OnFileFind = [&](const std::string&, const TSearchRec& info) { rec = info; };
  fs.Execute();
  EXPECT_EQ(rec.Size, 1);
  EXPECT_GT(rec.Time, 0);
}
