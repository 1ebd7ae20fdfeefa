// Help topics: help addresses, the help viewer found on the PATH and started with the
// context id that the help file's own map gives a page, the help hook, the messages, and the
// built help file itself.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdlib>
#include <filesystem>

#include "common/files_and_programs.h"
#include "common/help_viewer.h"
#include "common/help_router.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "test_support.h"

using testing_support::ReadFile;
using testing_support::RecordingLauncher;
using testing_support::RecordingMessages;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// The built help file is found under the source tree; the tests that copy it or list it need it to
// exist.
const std::string kBuiltHelpFile = std::string(PAKVUE_TREE_DIR) + "/Aide/Pakvue.chm";

// A program tree <tmp>/bin/Pakvue with or without its help file, and a PATH that holds
// only the folder given (with or without a viewer stand-in).
class HelpTree {
 public:
  // `folder`: a folder under the temporary root that holds the program tree ("" for the root).
  explicit HelpTree(bool withHelpFile, bool withViewer, const std::string& folder = "")
      : base(folder.empty() ? root.path() : root.path() + folder + "/") {
    // FsPath is used for folders under base, whose names may contain ':' or '>'.
    std::filesystem::create_directories(platform::FsPath(base + "bin"));
    std::filesystem::create_directories(platform::FsPath(base + "Aide"));
    // The path folder always exists, so PATH can point at a folder that holds no viewer.
    std::filesystem::create_directories(root.path() + "path");
    // Help file lookups start from this executable path, so they land in this tree's bin/ and
    // Aide/.
    platform::SetExecutablePathForTests(base + "bin/Pakvue");
    if (withHelpFile) std::filesystem::copy_file(kBuiltHelpFile, platform::FsPath(base + "Aide/Pakvue.chm"));
    if (withViewer) {
      viewer = root / "path/xchm";
      // Records its arguments, and that it was ended.
      WriteFile(viewer, "#!/bin/sh\ntrap 'echo ended >> \"$0.log\"; kill $!; exit 0' TERM\necho \"$@\" >> \"$0.log\"\n"
                        "/bin/sleep 30 & wait\n");
      std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    }
    // getenv can return null, so an unset PATH is saved as an empty string.
    savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (root.path() + "path").c_str(), 1);
    // This runs after PATH is set, so the refreshed state sees this tree's viewer, or the lack of
    // one.
    UnbindHtmlHelp();
    RefreshHtmlHelpState();
  }
  // The hook is ended first, then PATH is restored and the help state refreshed again, so the next
  // test sees the real PATH.
  ~HelpTree() {
    FinishHelpHook();
    ::setenv("PATH", savedPath_.c_str(), 1);
    UnbindHtmlHelp();
    RefreshHtmlHelpState();
    platform::SetExecutablePathForTests("");
  }
  std::string HelpFile() const { return base + "Aide/Pakvue.chm"; }

  TempFolder root;
  std::string base;
  std::string viewer;

 private:
  std::string savedPath_;
};

}  // namespace

// Backslashes become slashes, %20 is decoded, spaces are trimmed, a leading slash is not doubled,
// a window is added after '>', and the prefix adds "mk:@MSITStore:".
TEST(HelpTopics, MakeHelpUrl) {
  struct Case {
    const char *chm, *topic, *win;
    bool prefix;
    const char* expected;
  } cases[] = {
      {"/a/Pakvue.chm", "Dlg_LignePack.htm", "", false, "/a/Pakvue.chm::/Dlg_LignePack.htm"},
      {"/a/Pakvue.chm", "sub\\my%20page.htm", "", false, "/a/Pakvue.chm::/sub/my page.htm"},
      {"/a/Pakvue.chm", "/already.htm", "", false, "/a/Pakvue.chm::/already.htm"},
      {"/a/Pakvue.chm", "", "", false, "/a/Pakvue.chm"},
      {"/a/Pakvue.chm", "  ", " main ", false, "/a/Pakvue.chm>main"},
      {"/a/Pakvue.chm", "x.htm", "main", false, "/a/Pakvue.chm::/x.htm>main"},
      {"/a/Pakvue.chm", "x.htm", "", true, "mk:@MSITStore:/a/Pakvue.chm::/x.htm"},
      {"", "x.htm", "", false, "/x.htm"},
      {" /my%20help/P.chm ", "x.htm", "", false, "/my help/P.chm::/x.htm"},
      {"/a/Pakvue.chm", "%20x.htm%20", "%20w", false, "/a/Pakvue.chm::/x.htm>w"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeHelpUrl(c.chm, c.topic, c.win, c.prefix), c.expected) << c.topic;
}

// Needs chmls on the path. Each page the forms ask for must be in the file's listing and have a
// context id in its own map.
TEST(HelpTopics, TheBuiltHelpFileHoldsEveryPageTheFormsAskFor) {
  ASSERT_TRUE(QFile::exists(QString::fromStdString(kBuiltHelpFile))) << "built by chmcmd (fp-utils)";
  QProcess chmls;
  chmls.start(QStringLiteral("chmls"), {QStringLiteral("list"), QString::fromStdString(kBuiltHelpFile)});
  ASSERT_TRUE(chmls.waitForFinished(10000)) << "chmls (fp-utils) lists the help file";
  const QString listing = QString::fromLocal8Bit(chmls.readAllStandardOutput());
  const auto map = ReadHelpContextMap(kBuiltHelpFile);
  for (const char* page : {"index", "Dlg_LignePack", "Dlg_ListeBoitier", "Dlg_placer_comp", "Dlg_Option3D",
                           "Dlg_Image3D", "Dlg_Info"}) {
    const std::string file = std::string(page) + ".htm";
    EXPECT_TRUE(listing.contains(QStringLiteral("/") + QString::fromLatin1(file.c_str()))) << page;
    uint32_t id = 0;
    EXPECT_TRUE(HelpContextOfPage(kBuiltHelpFile, file, id)) << page << " has a context id";
  }
  uint32_t id = 0;
  // Page names are matched without regard to case: "dlg_lignepack.HTM" gives 101.
  ASSERT_TRUE(HelpContextOfPage(kBuiltHelpFile, "dlg_lignepack.HTM", id));
  EXPECT_EQ(id, 101u);
  EXPECT_FALSE(HelpContextOfPage(kBuiltHelpFile, "Nowhere.htm", id));
  EXPECT_TRUE(ReadHelpContextMap("/no/such/file.chm").empty());
  TempFolder tmp;
  // 4000 bytes that are no help file give an empty map, the same as a missing file.
  WriteFile(tmp / "junk.chm", std::string(4000, 'J'));
  EXPECT_TRUE(ReadHelpContextMap(tmp / "junk.chm").empty());
}

TEST(HelpTopics, AMissingHelpFileIsReportedAndNothingStarts) {
  HelpTree tree(false, true);
  RecordingMessages messages;
  RecordingLauncher launcher;
  // With no file in Aide/, the name falls back to bin/Pakvue.chm; base equals the root here
  // because no folder was given.
  EXPECT_EQ(HelpFileName(), tree.root / "bin/Pakvue.chm") << "beside the program when Aide/ has none";
  ShowHelp("Dlg_LignePack");
  ASSERT_EQ(messages.entries.size(), 1u);
  EXPECT_NE(messages.entries[0].text.find("Ce fichier est introuvable"), std::string::npos);
  EXPECT_TRUE(launcher.starts.empty());
}

// With no xchm on PATH, hhInstalled is false, and ShowHelp shows a message under the program's
// name instead of starting anything.
TEST(HelpTopics, WithoutAViewerTheHelpIsNotInstalled) {
  HelpTree tree(true, false);
  RecordingMessages messages;
  RecordingLauncher launcher;
  EXPECT_FALSE(Help.hhInstalled);
  EXPECT_EQ(HelpFileName(), tree.HelpFile());
  ShowHelp("Dlg_LignePack");
  ASSERT_EQ(messages.entries.size(), 1u);
  EXPECT_EQ(messages.entries[0].text,
            "MS Html Help is not installed on this PC.\n"
            "Pour afficher l'aide, installez le visualiseur xchm (paquet Debian xchm).");
  EXPECT_EQ(messages.entries[0].caption, ProgramName());
  EXPECT_TRUE(launcher.starts.empty());
}

// Known pages open by their context id with "-c"; any other topic opens the help file alone.
TEST(HelpTopics, APageOpensByTheContextIdOfTheHelpFilesOwnMap) {
  HelpTree tree(true, true);
  RecordingMessages messages;
  RecordingLauncher launcher;
  ASSERT_TRUE(Help.hhInstalled);
  EXPECT_EQ(HtmlHelpViewer(), tree.viewer);
  struct Case {
    const char* topic;
    std::vector<std::string> arguments;
  } cases[] = {
      {"Dlg_LignePack", {"-c", "101", tree.HelpFile()}},
      {"Dlg_placer_comp", {"-c", "135", tree.HelpFile()}},
      {"Dlg_ListeBoitier", {"-c", "102", tree.HelpFile()}},
      {"", {tree.HelpFile()}},                  // the main window: the first page
      {"Nowhere", {tree.HelpFile()}},           // unknown: the first page
      {"-c 1 --evil", {tree.HelpFile()}},       // never an option of the viewer
      {"../../etc/passwd", {tree.HelpFile()}},
  };
  for (const auto& c : cases) {
    launcher.starts.clear();
    ShowHelp(c.topic);
    ASSERT_EQ(launcher.starts.size(), 1u) << c.topic;
    EXPECT_EQ(launcher.starts[0].program, tree.viewer) << c.topic;
    EXPECT_EQ(launcher.starts[0].arguments, c.arguments) << c.topic;
  }
  EXPECT_TRUE(messages.entries.empty());
  // Each of the seven starts counts as an open viewer until CloseAllHelpWindows ends them all.
  EXPECT_EQ(OpenHelpViewers(), std::size(cases));
  CloseAllHelpWindows();
  EXPECT_EQ(launcher.ended.size(), std::size(cases)) << "every viewer started is ended";
  EXPECT_EQ(OpenHelpViewers(), 0u);
}

// Folder names such as "w.chm::v" put a ".chm::" or a '>' before the real file name, yet each
// split still returns the whole file path.
TEST(HelpTopics, AHelpFileInAFolderNamedWithTheAddressSeparatorsOpensWhole) {
  for (const std::string folder : {"a>b", "a::b", "x::/y>z", "end>", "w.chm::v", "Aide::"}) {
    HelpTree tree(true, true, folder);
    RecordingMessages messages;
    RecordingLauncher launcher;
    const std::string chm = tree.HelpFile();
    struct Case {
      std::string address, file, page;
    } cases[] = {
        {chm, chm, ""},
        {chm + "::/Dlg_LignePack.htm", chm, "/Dlg_LignePack.htm"},
        {chm + "::/Dlg_LignePack.htm>main", chm, "/Dlg_LignePack.htm"},
        {chm + ">main", chm, ""},
    };
    for (const auto& c : cases) {
      std::string file, page;
      SplitHelpAddress(c.address, file, page);
      EXPECT_EQ(file, c.file) << c.address;
      EXPECT_EQ(page, c.page) << c.address;
    }
    // Through the whole road: the page by its context id, the help file whole.
    ShowHelp("Dlg_LignePack");
    ShowHelp("");
    // An address built for a page is turned into that page's context id, 102, just as ShowHelp
    // does.
    ASSERT_TRUE(HtmlHelp(MakeHelpUrl(chm, "Dlg_ListeBoitier.htm", "main", false), HH_DISPLAY_TOPIC, 0));
    ASSERT_EQ(launcher.starts.size(), 3u) << folder;
    EXPECT_EQ(launcher.starts[0].arguments, (std::vector<std::string>{"-c", "101", chm})) << folder;
    EXPECT_EQ(launcher.starts[1].arguments, (std::vector<std::string>{chm})) << folder;
    EXPECT_EQ(launcher.starts[2].arguments, (std::vector<std::string>{"-c", "102", chm})) << folder;
    EXPECT_TRUE(messages.entries.empty()) << folder;
    CloseAllHelpWindows();
  }
  // No file on disk: the address is still cut after its ".chm".
  std::string file, page;
  // "x::y" holds a "::" earlier in the path, yet the cut falls after ".chm".
  SplitHelpAddress("/gone/x::y/P.chm::/a.htm>w", file, page);
  EXPECT_EQ(file, "/gone/x::y/P.chm");
  EXPECT_EQ(page, "/a.htm");
}

TEST(HelpTopics, TheHookAnswersContextRequestsAndLetsOthersGoOn) {
  HelpTree tree(true, true);
  RecordingMessages messages;
  RecordingLauncher launcher;
  bool previousCalled = false;
  // Set before the router is built; while the router lives, this handler is not called, and once
  // the router is destroyed it is called again.
  ApplicationOnHelp = [&](uint16_t, int32_t, bool& callHelp) {
    callHelp = false;
    return previousCalled = true;
  };
  {
    // The router answers help requests for the help file only while it lives.
    THelpRouter router(tree.HelpFile(), "", 0);
    // Command 1 starts the viewer with context 200.
    EXPECT_TRUE(ApplicationHelp(1, 200)) << "HELP_CONTEXT is handled";
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].arguments, (std::vector<std::string>{"-c", "200", tree.HelpFile()}));
    EXPECT_TRUE(ApplicationHelp(8, 300));
    EXPECT_EQ(launcher.starts.size(), 2u);
    // A negative context counts as handled, but no viewer is started.
    EXPECT_TRUE(ApplicationHelp(1, -1)) << "a negative context shows nothing";
    EXPECT_EQ(launcher.starts.size(), 2u);
    // Command 13 packs y in the high 16 bits and x in the low ones: (45 << 16) | 120 gives x 120
    // and y 45.
    EXPECT_TRUE(ApplicationHelp(13, (45 << 16) | 120));
    EXPECT_EQ(router.PopupX, 120);
    EXPECT_EQ(router.PopupY, 45);
    // Other commands return false, leaving them to the class library.
    for (int other : {2, 3, 11, 257})
      EXPECT_FALSE(ApplicationHelp(static_cast<uint16_t>(other), 0)) << "the class library goes on: " << other;
    EXPECT_FALSE(previousCalled) << "no chaining";
  }
  // Both viewers the router started are ended when it is destroyed.
  EXPECT_EQ(launcher.ended.size(), 2u) << "destroying the hook closes its viewers";
  EXPECT_TRUE(ApplicationHelp(1, 5));
  EXPECT_TRUE(previousCalled) << "the previous handler is back";
  ApplicationOnHelp = nullptr;
  EXPECT_EQ(HelpCommandText(3), "3 (HELP_INDEX or HELP_CONTENTS)");
  EXPECT_EQ(HelpCommandText(99), "99 (?" "?)");
}

// The Windows viewers are never found here: mode 1 returns 2 (KeyHH.EXE), mode 2 returns 3
// (HH.EXE), and a context id returns 0. With /debug, each call, its address and its result are
// written to the program log.
TEST(HelpTopics, TheWindowsViewersAreMissingAndEveryStepIsLogged) {
  HelpTree tree(true, true);
  InitHelpFuncs({"/debug"});
  RefreshHtmlHelpState();
  RecordingMessages messages;
  RecordingLauncher launcher;
  EXPECT_EQ(HtmlHelpContext(tree.HelpFile(), "a.htm", "", 1), 2);
  EXPECT_EQ(HtmlHelpContext(tree.HelpFile(), "a.htm", "", 2), 3);
  EXPECT_EQ(HtmlHelpContext(tree.HelpFile(), 101, "", 0), 0);
  EXPECT_EQ(HtmlHelpErrorText(2), "System file KeyHH.EXE was not found in the Windows folder.");
  EXPECT_EQ(HtmlHelpErrorText(3), "System file HH.EXE was not found in the Windows folder.");
  EXPECT_EQ(HtmlHelpErrorText(9), "Unknown error returned by HtmlHelpContext");
  HtmlHelpShowError(3);
  ASSERT_EQ(messages.entries.size(), 1u);
  EXPECT_EQ(messages.entries[0].text, HtmlHelpErrorText(3));
  const std::string log = ReadFile(ProgramLog().FileName());
  for (const std::string& line :
       {"HtmlHelpContext(\"" + tree.HelpFile() + "\", a.htm, \"\", 2)",
        "ShowTopic(\"mk:@MSITStore:" + tree.HelpFile() + "::/a.htm\", 2)", std::string("  returned - 3"),
        "ShowTopic(\"" + tree.HelpFile() + "::/a.htm\", 1)",
        "ShowContext(\"" + tree.HelpFile() + "\", 101)", std::string("HtmlHelpShowError(3), \"System file HH.EXE")})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // Turns /debug off again, so later tests do not log.
  InitHelpFuncs({});
}

// Without a viewer, the system's words come first, then the program to install in the
// language last set; a language out of range keeps the one before.
TEST(HelpTopics, AMissingViewerNamesTheProgramToInstall) {
  const std::string head = "MS Html Help is not installed on this PC.\n";
  const struct {
    int language;
    const char* install;
  } cases[] = {
      {2, "Para ver la ayuda, instale el visor xchm (paquete Debian xchm)."},
      {0, "Para ver la ayuda, instale el visor xchm (paquete Debian xchm)."},
      {3, "To show the help, install the viewer xchm (Debian package xchm)."},
      {4, "To show the help, install the viewer xchm (Debian package xchm)."},
      {1, "Pour afficher l'aide, installez le visualiseur xchm (paquet Debian xchm)."},
  };
  for (const auto& c : cases) {
    // After 2, setting 0 still gives the Spanish text, and after 3, setting 4 keeps the English
    // one, so only 1 to 3 are taken; the last case leaves French in force.
    SetHelpMessageLanguage(c.language);
    EXPECT_EQ(HtmlHelpErrorText(1), head + c.install) << c.language;
  }
}

TEST(HelpTopics, ShellExecReportsAMissingViewer) {
  RecordingMessages messages;
  RecordingLauncher launcher;
  EXPECT_FALSE(ShellExec("/no/such/KeyHH.EXE", "-win help.chm"));
  ASSERT_EQ(messages.entries.size(), 1u);
  // The message names the call with its arguments, then, after '\r', the error number and its
  // name.
  EXPECT_EQ(messages.entries[0].text,
            "Function ShellExecute(/no/such/KeyHH.EXE, -win help.chm)\rReturned: [Error:2] File Not Found");
  struct Case {
    int error;
    const char* name;
  } cases[] = {{2, "File Not Found"}, {3, "Path Not Found"},   {5, "Access Denied"},
               {33, "File In Use"},    {112, "Disk Full"},     {1393, "Corrupt File Or Disk"},
               {1358, "Corrupt Registry"}, {1151, "Not A Windows Or MSDos Program"}, {77, "General Failure"}};
  // 77 has no name of its own, so it gives "General Failure".
  for (const auto& c : cases) EXPECT_EQ(ShellErrorName(c.error), c.name) << c.error;
}

TEST(HelpTopics, TheRealLauncherStartsTheViewerAndEndsIt) {
  HelpTree tree(true, true);
  RecordingMessages messages;
  ShowHelp("Dlg_LignePack");
  const std::string log = tree.viewer + ".log";
  // The viewer runs on its own, so the log is polled every 20 ms for up to 60 seconds.
  auto waitFor = [&](const std::string& text) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000) {
      if (ReadFile(log).find(text) != std::string::npos) return true;
      QThread::msleep(20);
    }
    return false;
  };
  ASSERT_TRUE(waitFor("-c 101 " + tree.HelpFile()));
  CloseAllHelpWindows();
  EXPECT_TRUE(waitFor("ended"));
  EXPECT_TRUE(messages.entries.empty());
}
