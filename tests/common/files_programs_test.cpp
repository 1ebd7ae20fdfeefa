#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <stdexcept>

#include "common/text_and_numbers.h"
#include "common/version_info.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "test_support.h"

using testing_support::RecordingLauncher;
using testing_support::RecordingMessages;
using testing_support::TempFolder;

namespace {
std::string MakeProgram(const TempFolder& dir, const std::string& name, bool executable) {
  std::string path = dir / name;
  testing_support::WriteFile(path, "#!/bin/sh\n");
  if (executable)
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  else
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  return path;
}
}  // namespace

TEST(RunProgram, StartsWithAnArgumentListAndReportsFailures) {
  TempFolder dir;
  RecordingMessages messages;
  RecordingLauncher launcher;
  std::string command;
  // A missing program: only the missing-file warning; the command text is already set.
  EXPECT_FALSE(RunProgram(dir / "nothing", {"+Ia b.pov"}, command));
  EXPECT_EQ(command, dir / "nothing" + " \"+Ia b.pov\"");
  ASSERT_EQ(messages.entries.size(), 1u);
  EXPECT_EQ(messages.entries[0].caption, "Avertissement");
  EXPECT_EQ(messages.entries[0].text, "\" " + dir / "nothing" + " \"\r\rCe fichier est introuvable.");
  EXPECT_TRUE(launcher.starts.empty());

  // A long command is passed whole, argument by argument.
  const std::string program = MakeProgram(dir, "prog", true);
  const std::string longArg(400, 'x');
  EXPECT_TRUE(RunProgram(program, {"a;rm -rf /", longArg}, command, dir.path()));
  ASSERT_EQ(launcher.starts.size(), 1u);
  EXPECT_EQ(launcher.starts[0].arguments, (std::vector<std::string>{"a;rm -rf /", longArg}));
  EXPECT_EQ(launcher.starts[0].folder, dir.path());

  // A file that is not executable, or a start that fails: the run error message.
  const std::string plain = MakeProgram(dir, "plain", false);
  EXPECT_FALSE(RunProgram(plain, {}, command));
  EXPECT_EQ(messages.entries.back().text, "Erreur d'éxécution : " + plain);
  launcher.succeed = false;
  EXPECT_FALSE(RunProgram(program, {"x"}, command));
  EXPECT_EQ(MessageText, "Erreur d'éxécution : " + program + " x");
}

TEST(RunFile, OpensWithTheProgramOrTheDesktop) {
  TempFolder dir;
  RecordingMessages messages;
  RecordingLauncher launcher;
  const std::string doc = dir / "pack.dat";
  testing_support::WriteFile(doc, "x");
  std::string command = "unchanged";
  EXPECT_TRUE(RunFile(dir / "no-editor", doc, command));
  EXPECT_EQ(command, "unchanged");
  EXPECT_EQ(launcher.documents, std::vector<std::string>{doc});
  EXPECT_TRUE(messages.entries.empty());

  const std::string editor = MakeProgram(dir, "editor", true);
  EXPECT_TRUE(RunDocument(editor, doc));
  EXPECT_EQ(CommandLine, editor + " \"" + doc + "\"");
  EXPECT_EQ(launcher.starts.back().arguments, std::vector<std::string>{doc});

  EXPECT_FALSE(RunFile(editor, dir / "missing.dat", command));
  EXPECT_EQ(messages.entries.size(), 1u);
}

namespace {

// A launcher that opens documents as the program does (the desktop's "xdg-open", watched)
// and records the programs it would start.
class DesktopOpenerLauncher : public platform::Launcher {
 public:
  DesktopOpenerLauncher() : previous_(platform::SetPrograms(this)) {}
  ~DesktopOpenerLauncher() override { platform::SetPrograms(previous_); }
  bool StartProgram(const std::string&, const std::vector<std::string>&, const std::string&) override { return false; }
  bool OpenDocument(const std::string&) override { return false; }
  bool OpenUrl(const std::string&) override { return false; }

 private:
  platform::Launcher* previous_;
};

// PATH set to one folder for the life of the object.
struct PathGuard {
  explicit PathGuard(const std::string& folder) : saved(qgetenv("PATH")) { qputenv("PATH", QByteArray::fromStdString(folder)); }
  ~PathGuard() { qputenv("PATH", saved); }
  QByteArray saved;
};

// xdg-open's own statuses: 0 opened, 2 no such file, 3 no program for the document or no
// browser, 4 the program failed; a crash; an opener still running the program it opened (a
// text browser, say); none at all.
struct OpenerAnswer {
  const char* label;
  const char* script;  // the opener's commands; none: no opener on the path
  bool opened;
};
const OpenerAnswer kOpenerAnswers[] = {
    {"opened", "exit 0", true},
    {"no program for the document", "echo 'xdg-open: no method available for opening' >&2; exit 3", false},
    {"the program failed", "exit 4", false},
    {"no such file", "exit 2", false},
    {"crashed", "kill -SEGV $$", false},
    {"still running the program it opened", "exec /bin/sleep 4", true},
    {"no opener installed", nullptr, false},
};

// A stand-in xdg-open, alone on the path while it lives: it keeps the argument it was given in
// `seen` and then runs `script`; with no script there is no opener at all.
struct StandInOpener {
  explicit StandInOpener(const char* script) {
    if (script) {
      testing_support::WriteFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + seen + "'\n" + script + "\n");
      std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    }
  }
  TempFolder bin;
  const std::string seen = bin / "argument";
  PathGuard path{bin.path()};
};

}  // namespace

TEST(ShellOpen, ReportsWhatTheDesktopsOpenerAnswers) {
  TempFolder dir;
  RecordingMessages messages;
  DesktopOpenerLauncher launcher;
  const std::string doc = dir / "pack file.dat";
  testing_support::WriteFile(doc, "x");
  for (const OpenerAnswer& c : kOpenerAnswers) {
    StandInOpener opener(c.script);
    EXPECT_EQ(ShellOpen(doc), c.opened) << c.label;
    if (c.script) {
      EXPECT_EQ(testing_support::ReadFile(opener.seen), doc) << c.label;
    }
    // RunFile without its program falls back on the desktop and gives its answer, silently.
    std::string command = "unchanged";
    EXPECT_EQ(RunFile(dir / "no-editor", doc, command), c.opened) << c.label;
    EXPECT_EQ(command, "unchanged");
    EXPECT_TRUE(messages.entries.empty()) << c.label;
  }
  // The opener still running outlived its two callers: it ends on its own, and its watch with it.
  EXPECT_TRUE(QTest::qWaitFor([] { return platform::WatchedProgramsRunning() == 0; }, 15000));
}

// The browser goes through the same opener, with the same answers: no browser, a failing one,
// a crash or no opener at all raise "Navigateur Internet non trouvé". An opener that still runs
// the browser it started (a text browser, say) is taken as a success after two seconds, the
// event loop running meanwhile.
TEST(OpenInBrowser, RaisesWhenTheDesktopsOpenerFindsNoBrowser) {
  RecordingMessages messages;
  DesktopOpenerLauncher launcher;
  const std::string url = "https://example.org/a page.htm?x=1&y=2";
  for (const OpenerAnswer& c : kOpenerAnswers) {
    StandInOpener opener(c.script);
    bool ticked = false;
    QTimer tick;
    tick.setSingleShot(true);
    QObject::connect(&tick, &QTimer::timeout, [&ticked] { ticked = true; });
    tick.start(100);
    QElapsedTimer clock;
    clock.start();
    bool raised = false;
    try {
      OpenInBrowser(url);
    } catch (const std::runtime_error& e) {
      raised = true;
      EXPECT_STREQ(e.what(), "Navigateur Internet non trouvé") << c.label;
    }
    EXPECT_EQ(raised, !c.opened) << c.label;
    EXPECT_LT(clock.elapsed(), 3900) << c.label << ": the wait ends before the 4-second opener";
    EXPECT_TRUE(ticked || clock.elapsed() < 100) << c.label << ": the event loop ran while waiting";
    if (c.script) {
      EXPECT_EQ(testing_support::ReadFile(opener.seen), url) << c.label;
    }
    EXPECT_TRUE(messages.entries.empty()) << c.label;
  }
  EXPECT_TRUE(QTest::qWaitFor([] { return platform::WatchedProgramsRunning() == 0; }, 15000));
}

TEST(Paths, NamesAndFolders) {
  EXPECT_EQ(RemoveFileExt("a.b/name.txt"), "a.b/name");
  EXPECT_EQ(RemoveFileExt("name"), "name");
  EXPECT_EQ(RemoveFileExt("a.b/name"), "a.b/name");
  EXPECT_EQ(FileBaseName("/x/y/SO8.cps"), "SO8");
  EXPECT_EQ(FileBaseName("/x/d:e/X:Y.png"), "X:Y");  // ":" is no separator on Linux
  std::string p = "/data";
  AddTrailingBackslash(p);
  EXPECT_EQ(p, "/data/");
  AddTrailingBackslash(p);
  EXPECT_EQ(p, "/data/");
  p.clear();
  AddTrailingBackslash(p);
  EXPECT_EQ(p, "/");
  platform::SetExecutablePathForTests("/Opt/Suite/bin/Pakvue");
  EXPECT_EQ(ExeParentFolder(), "/Opt/Suite/");
  platform::SetExecutablePathForTests("/Pakvue");
  EXPECT_EQ(ExeParentFolder(), "/");
  platform::SetExecutablePathForTests("");
  EXPECT_FALSE(platform::FileExists(WindowsFolder() + "notepad.exe"));
  EXPECT_FALSE(platform::FileExists(WindowsFolder() + "HH.EXE"));
  StringList memo;
  FolderAccessMessage(memo, "/f/");
  EXPECT_EQ(memo, (StringList{"Accès impossible", "au dossier: ", "/f/", "Vérifier les options:",
                              "Onglet Dossier", "et relancer le logiciel"}));
}
