/*
 * Gives tests a private temporary folder, whole-file reads and writes, and two recorders that
 * install themselves through platform::SetMessages and platform::SetPrograms for their lifetime
 * and restore the previous one when destroyed, so nested recorders unwind in reverse order. The
 * recorders log every call into public containers and answer from fields a test sets beforehand:
 * answer and choices for questions, succeed for launches, and whileAsking for work run while a
 * message is shown.
 */
#include "test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

#include "platform/paths.h"

namespace testing_support {

TempFolder::TempFolder() {
  // mkdtemp replaces XXXXXX in place in the writable buffer and creates the folder; path_ ends in
  // "/" so callers append names directly.
  std::string base = std::filesystem::temp_directory_path().string() + "/pakvue-test-XXXXXX";
  if (!::mkdtemp(base.data())) throw std::runtime_error("mkdtemp failed");
  path_ = platform::FromFsPath(base) + "/";
}

TempFolder::~TempFolder() {
  // Error-code forms are used so the destructor never throws; a failed removal leaves the folder
  // behind.
  std::error_code ec;
  // Read-only folders made by tests must not stop the clean-up.
  for (auto& e : std::filesystem::recursive_directory_iterator(platform::FsPath(path_), ec))
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(platform::FsPath(path_), ec);
}

std::string SourcePath(const std::string& relative) {
  // PAKVUE_SOURCE_DIR comes from the build, outside this file.
  return std::string(PAKVUE_SOURCE_DIR) + "/" + relative;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // Binary mode writes the bytes unchanged; if the file cannot be opened, nothing is written and
  // nothing is reported.
  std::ofstream out(platform::FsPath(path), std::ios::binary);
  out << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(platform::FsPath(path), std::ios::binary);
  std::stringstream ss;
  // A file that cannot be opened gives an empty string.
  ss << in.rdbuf();
  return ss.str();
}

// previous_ holds whatever handler was installed before, restored by the destructor.
RecordingMessages::RecordingMessages() : previous_(platform::SetMessages(this)) {}
RecordingMessages::~RecordingMessages() { platform::SetMessages(previous_); }

void RecordingMessages::Show(platform::MessageKind kind, const std::string& caption,
                             const std::string& text) {
  // Logged before whileAsking runs, so the queued work sees this message already recorded.
  entries.push_back({kind, caption, text, {}});
  WhileOpen();
}

void RecordingMessages::WhileOpen() {
  if (whileAsking.empty()) return;
  // Copied and popped before the call, so the callback may queue more work for later messages.
  const std::function<void()> meanwhile = whileAsking.front();
  whileAsking.pop_front();
  if (meanwhile) meanwhile();
}

bool RecordingMessages::Ask(const std::string& caption, const std::string& text) {
  // Questions are logged as Information without buttons and run no whileAsking work.
  entries.push_back({platform::MessageKind::Information, caption, text, {}});
  return answer;
}

int RecordingMessages::Choose(platform::MessageKind kind, const std::string& caption, const std::string& text,
                              const std::vector<std::string>& buttons) {
  entries.push_back({kind, caption, text, buttons});
  WhileOpen();
  const int cancel = static_cast<int>(buttons.size()) - 1;
  if (choices.empty()) return cancel;
  const int choice = choices.front();
  choices.pop_front();
  // The last button counts as cancel; no queued choice or one out of range gives it: with 3
  // buttons, choice 5 returns 2. No buttons gives -1.
  return choice >= 0 && choice <= cancel ? choice : cancel;
}

RecordingLauncher::RecordingLauncher() : previous_(platform::SetPrograms(this)) {}
RecordingLauncher::~RecordingLauncher() { platform::SetPrograms(previous_); }

bool RecordingLauncher::StartProgram(const std::string& program,
                                     const std::vector<std::string>& arguments,
                                     const std::string& workingFolder) {
  starts.push_back({program, arguments, workingFolder});
  return succeed;
}

bool RecordingLauncher::StartProgramWithId(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           const std::string& workingFolder, long long& id) {
  // The id is the size starts will have after the push, so the first start gets 1; failing starts
  // get 0 but are still logged.
  id = succeed ? static_cast<long long>(starts.size()) + 1 : 0;
  return StartProgram(program, arguments, workingFolder);
}

bool RecordingLauncher::EndProgram(long long id) {
  ended.push_back(id);
  return true;
}

bool RecordingLauncher::OpenDocument(const std::string& path) {
  documents.push_back(path);
  return succeed;
}

void RecordingLauncher::OpenDocumentWatched(const std::string& path,
                                            std::function<void(const platform::RunOutcome&)> finished) {
  documents.push_back(path);
  platform::RunOutcome outcome;
  outcome.started = succeed;
  outcome.exitCode = succeed ? 0 : -1;
  // The outcome is delivered synchronously, before this call returns.
  if (finished) finished(outcome);
}

bool RecordingLauncher::OpenUrl(const std::string& url) {
  urls.push_back(url);
  return succeed;
}

void RecordingLauncher::OpenUrlWatched(const std::string& url,
                                       std::function<void(const platform::RunOutcome&)> finished) {
  urls.push_back(url);
  platform::RunOutcome outcome;
  outcome.started = succeed;
  outcome.exitCode = succeed ? 0 : -1;
  if (finished) finished(outcome);
}

}  // namespace testing_support
