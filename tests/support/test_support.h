#pragma once
// Helpers shared by the test programs: a temporary folder, the sources, and recorders that
// answer message boxes and program starts.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/launcher.h"
#include "platform/messages.h"

namespace testing_support {

// A fresh folder (with "/") removed with its content when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

std::string SourcePath(const std::string& relative);   // under the repository
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// Records every message and answers every yes/no question with `answer`, every question
// with answer buttons with the next of `choices` (the cancel, the last button, once none is
// left).
class RecordingMessages : public platform::MessageSink {
 public:
  struct Entry {
    platform::MessageKind kind;
    std::string caption, text;
    std::vector<std::string> buttons;  // the answers offered, for a question that has them
  };
  RecordingMessages();
  ~RecordingMessages() override;
  void Show(platform::MessageKind kind, const std::string& caption, const std::string& text) override;
  bool Ask(const std::string& caption, const std::string& text) override;
  int Choose(platform::MessageKind kind, const std::string& caption, const std::string& text,
             const std::vector<std::string>& buttons) override;
  std::vector<Entry> entries;
  bool answer = true;
  std::deque<int> choices;
  // Run one each while a message or a question is open (Show, Choose), before it is closed:
  // what another program does meanwhile, or a look at the window behind it. An empty one
  // does nothing.
  std::deque<std::function<void()>> whileAsking;

 private:
  void WhileOpen();
  platform::MessageSink* previous_;
};

// Records every start instead of running it.
class RecordingLauncher : public platform::Launcher {
 public:
  struct Start {
    std::string program;
    std::vector<std::string> arguments;
    std::string folder;
  };
  RecordingLauncher();
  ~RecordingLauncher() override;
  bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingFolder) override;
  bool OpenDocument(const std::string& path) override;
  // Records the document with the others and answers at once: opened when `succeed`.
  void OpenDocumentWatched(const std::string& path,
                           std::function<void(const platform::RunOutcome&)> finished) override;
  bool OpenUrl(const std::string& url) override;
  // Records the address with the others and answers at once: opened when `succeed`.
  void OpenUrlWatched(const std::string& url, std::function<void(const platform::RunOutcome&)> finished) override;
  bool StartProgramWithId(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder, long long& id) override;
  bool EndProgram(long long id) override;
  std::vector<Start> starts;
  std::vector<long long> ended;  // ids passed to EndProgram
  std::vector<std::string> documents, urls;
  bool succeed = true;

 private:
  platform::Launcher* previous_;
};

}  // namespace testing_support
