#pragma once
// A program tree for the main window tests, and scripted file dialogs.
#include <deque>
#include <string>

#include "platform/gui/file_dialogs.h"
#include "test_support.h"

// <tmp>/bin/Pakvue with the sample data beside it; the settings go to the test's XDG folders.
struct ProgramTree {
  testing_support::TempFolder root;
  ProgramTree();
  ~ProgramTree();
  std::string SettingsFile() const;
};

// Answers the file dialogs from a queue: an empty answer is a cancel.
class ScriptedDialogs : public platform::FileDialogs {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs() override;
  bool ChooseFolder(QWidget*, const std::string& title, const std::string& initial,
                    std::string& chosen) override;
  bool OpenFile(QWidget*, const std::string& title, const std::string& filter,
                const std::string& initial, std::string& chosen) override;
  bool SaveFile(QWidget*, const std::string& title, const std::string& filter,
                const std::string& extension, const std::string& initial,
                std::string& chosen) override;
  std::deque<std::string> answers;
  std::vector<std::string> initials;  // where each dialog started

 private:
  bool Next(const std::string& initial, std::string& chosen);
  platform::FileDialogs* previous_;
};
