/*
 * Prepares the running program for the application tests. ProgramTree copies the sample data into
 * a temporary folder and points the executable path into it, then deletes the settings files it
 * caused when it goes. ScriptedDialogs puts itself in place of the file and folder dialogs while
 * it lives and answers them from a queue. RunningProgram builds the main window, search window and
 * translation form in a fixed order and lets the first activation finish before any test step. The
 * remaining helpers turn a help page into plain text and move the focus away from the main window
 * and back.
 */
#include "app_support.h"

#include <filesystem>

#include <QLabel>
#include <QTest>

#include "app/component_search_window.h"
#include "app/translation_form.h"
#include "app/main_window.h"
#include "app/program_picture_readers.h"
#include "common/files_and_programs.h"
#include "common/version_info.h"
#include "imaging/picture_loader.h"
#include "platform/qtext.h"
#include "platform/paths.h"

// Only the bin folder is created, not a Pakvue file in it. The executable path names a file in the
// tree, so paths derived from it fall inside the temporary copy.
ProgramTree::ProgramTree() {
  // The sample data as the sources hold it: the built tree may hold the user's own edits.
  std::filesystem::copy(std::string(PAKVUE_SOURCE_DIR) + "/data", root.path(),
                        std::filesystem::copy_options::recursive);
  platform::CreateFolders(root / "bin");
  platform::SetExecutablePathForTests(root / "bin/Pakvue");
}

// The three ini files named from the suite are deleted and the executable path is cleared, so a
// later tree starts without this one's settings.
ProgramTree::~ProgramTree() {
  platform::DeleteFileAt(SettingsFile());
  platform::DeleteFileAt(SuiteIniName(4));  // the search window's state
  platform::DeleteFileAt(SuiteIniName(0));  // the suite's folders, which name this tree
  platform::SetExecutablePathForTests("");
}

std::string ProgramTree::SettingsFile() const { return SuiteIniName(2); }

// The previous dialogs are kept and put back by the destructor, so nested objects restore them in
// reverse order.
ScriptedDialogs::ScriptedDialogs() : previous_(platform::SetDialogs(this)) {}
ScriptedDialogs::~ScriptedDialogs() { platform::SetDialogs(previous_); }

// Each call records its initial path, answered or not. An empty queue or an empty answer means a
// cancelled dialog: false, with chosen left untouched. With answers {"a", ""}, the calls return
// true with "a", then false, then false.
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

// The tree is prepared before any window exists, so its files are in place when the windows read
// them. FTrad is set before SwitchLanguage runs. An empty prepare is skipped.
RunningProgram::RunningProgram(const std::function<void(ProgramTree&)>& prepare) {
  SetProductVersion(10);
  InstallProgramPictureReaders();
  if (prepare) prepare(tree);
  child = std::make_unique<TChild>();
  search = std::make_unique<TDlg135>();
  translation = std::make_unique<TFTrad>();
  FTrad = translation.get();
  FTrad->SwitchLanguage();
  child->show();
  // The window's first activation, and what it sets off (the offer to read a changed file
  // again), are over before the test acts: nothing of them comes during its steps.
  child->activateWindow();
  (void)QTest::qWaitForWindowActive(child.get(), 2000);
  QCoreApplication::processEvents();
}

// FTrad is cleared first so the global no longer names the translation form that is about to go.
// The search window is released before the remaining members.
RunningProgram::~RunningProgram() {
  FTrad = nullptr;
  search.reset();
}

QObject* FindChildNamed(QObject* parent, const char* name) {
  return parent->findChild<QObject*>(QString::fromLatin1(name));
}

void RunningProgram::Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void RunningProgram::Click(const char* name) { Click(Find<QAbstractButton>(name)); }

void RunningProgram::Select(int index) {
  child->SelectIndex(index);
  child->LBClick();
}

std::string RunningProgram::Status() { return platform::FromQ(child->PInfo->text()); }

QObject* RunningProgram::Window() { return child.get(); }

// Every character from a '<' to the next '>' is dropped, then the listed entities are replaced.
// For example, "<b>caf&eacute;</b>" becomes "café". "&amp;" comes last, so "&amp;eacute;" ends as
// "&eacute;" and is not turned into "é".
std::string HelpPageText(const std::string& page) {
  static const std::pair<const char*, const char*> entities[] = {
      {"&eacute;", "é"}, {"&Eacute;", "É"}, {"&egrave;", "è"}, {"&ecirc;", "ê"}, {"&agrave;", "à"},
      {"&ocirc;", "ô"},  {"&icirc;", "î"},  {"&ccedil;", "ç"}, {"&laquo;", "«"}, {"&raquo;", "»"},
      {"&Agrave;", "À"}, {"&amp;", "&"}};
  const std::string html = testing_support::ReadFile(testing_support::SourcePath("help/" + page));
  std::string text;
  bool inTag = false;
  for (char c : html) {
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag) text += c;
  }
  for (const auto& [entity, character] : entities)
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at))
      text.replace(at, std::string(entity).size(), character);
  return text;
}

// Activation is waited for twice, first for the other window and then for w, so w really loses and
// regains the focus. The ASSERTs return only from this helper.
void LeaveAndComeBack(TChild& w) {
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::qWait(20);  // the offer runs once the activation is over
}
