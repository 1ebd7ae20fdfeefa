#include "app_support.h"

#include <filesystem>

#include "common/com_filmo.h"
#include "platform/paths.h"

ProgramTree::ProgramTree() {
  std::filesystem::copy(PAKVUE_TREE_DIR, root.path(), std::filesystem::copy_options::recursive);
  platform::CreateFolders(root / "bin");
  platform::SetExecutablePathForTests(root / "bin/Pakvue");
}

ProgramTree::~ProgramTree() {
  platform::DeleteFileAt(SettingsFile());
  platform::SetExecutablePathForTests("");
}

std::string ProgramTree::SettingsFile() const { return SuiteIniName(2); }

ScriptedDialogs::ScriptedDialogs() : previous_(platform::SetDialogs(this)) {}
ScriptedDialogs::~ScriptedDialogs() { platform::SetDialogs(previous_); }

bool ScriptedDialogs::Next(const std::string& initial, std::string& chosen) {
  initials.push_back(initial);
  if (answers.empty()) return false;
  std::string a = answers.front();
  answers.pop_front();
  if (a.empty()) return false;
  chosen = a;
  return true;
}

bool ScriptedDialogs::ChooseFolder(QWidget*, const std::string&, const std::string& initial,
                                   std::string& chosen) {
  return Next(initial, chosen);
}

bool ScriptedDialogs::OpenFile(QWidget*, const std::string&, const std::string&,
                               const std::string& initial, std::string& chosen) {
  return Next(initial, chosen);
}

bool ScriptedDialogs::SaveFile(QWidget*, const std::string&, const std::string&, const std::string&,
                               const std::string& initial, std::string& chosen) {
  return Next(initial, chosen);
}
