#pragma once
// A program tree for the main window tests, and scripted file dialogs.
#include <QAbstractButton>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/gui/file_dialogs.h"
#include <gtest/gtest.h>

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

class TChild;
class TDlg135;
class TFTrad;

// The program as it starts in a fresh tree: answered messages and dialogs, the picture
// formats, the main window and the translation form with the language applied.
struct RunningProgram {
  ProgramTree tree;
  testing_support::RecordingMessages messages;
  ScriptedDialogs dialogs;
  std::unique_ptr<TChild> child;
  std::unique_ptr<TDlg135> search;  // the component search window
  std::unique_ptr<TFTrad> translation;

  // `prepare` runs on the tree before the window is created.
  explicit RunningProgram(const std::function<void(ProgramTree&)>& prepare = {});
  ~RunningProgram();
  TChild& w() { return *child; }
  template <class W>
  W* Find(const char* name);
  void Click(QAbstractButton* button);
  void Click(const char* name);
  void Select(int index);       // as a click on the list line
  std::string Status();          // the status panel's text
  QObject* Window();             // the main window as a Qt object
};

QObject* FindChildNamed(QObject* parent, const char* name);

// The main window loses the focus to another window, then gets it back (what a change of the
// pack file outside the program is checked on).
void LeaveAndComeBack(TChild& w);

// The text of a help page ("help/<page>"): its tags dropped, its entities as Windows-1252
// characters.
std::string HelpPageText(const std::string& page);

template <class W>
W* RunningProgram::Find(const char* name) {
  W* found = qobject_cast<W*>(FindChildNamed(Window(), name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}
