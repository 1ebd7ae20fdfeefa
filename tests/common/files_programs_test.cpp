#include <gtest/gtest.h>

#include <filesystem>

#include "common/text_and_numbers.h"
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

TEST(Paths, NamesAndFolders) {
  EXPECT_EQ(RemoveFileExt("a.b/name.txt"), "a.b/name");
  EXPECT_EQ(RemoveFileExt("name"), "name");
  EXPECT_EQ(RemoveFileExt("a.b/name"), "a.b/name");
  EXPECT_EQ(FileBaseName("/x/y/SO8.cps"), "SO8");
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
