/*
 * Starts external programs through QProcess, either detached or watched. A global Launcher pointer
 * defaults to the QProcess implementation, and SetPrograms can swap it. A start with an id records
 * the child's identity, so EndProgram signals only that same process. Watched runs share a report
 * step that fires once: it reads the merged output, frees the QProcess and lowers the running
 * count.
 */
#include "platform/launcher.h"

#include <QProcess>
#include <QStringList>
#include <memory>
#include <signal.h>
#include <unistd.h>

#include <map>

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/process_identity.h"
#include "platform/qtext.h"

namespace platform {
namespace {

class ProcessLauncher : public Launcher {
 public:
  bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingFolder) override {
    QStringList args;
    for (const auto& a : arguments) args << ToQ(a);
    return QProcess::startDetached(ToQ(program), args, ToQ(workingFolder));
  }
  bool StartProgramWithId(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder, long long& id) override {
    QStringList args;
    for (const auto& a : arguments) args << ToQ(a);
    qint64 pid = 0;
    id = 0;
    if (!QProcess::startDetached(ToQ(program), args, ToQ(workingFolder), &pid)) return false;
    id = pid;
    // Its start time, read at once: the id names this program only while it runs.
    ProcessIdentity identity;
    // If the identity cannot be read, the start still succeeds but the id is never recorded, so
    // EndProgram returns false for it.
    if (ReadProcessIdentity(pid, Cp1252ToUtf8(program), identity)) {
      // The wait below polls every 5 ms for at most 400 rounds, about two seconds, and goes on
      // even if the child never matches.
      started_[pid] = identity;
      // The child may not have replaced itself by the program yet; until it has, its command
      // line is ours and an immediate EndProgram would leave it running. Wait for it briefly.
      for (int waited = 0; waited < 2000 && !IsSameProcess(identity); waited += 5) ::usleep(5000);
    }
    return true;
  }
  bool EndProgram(long long id) override {
    auto it = started_.find(id);
    if (it == started_.end()) return false;
    const ProcessIdentity identity = it->second;
    // Erased before the check, so each id can be ended at most once.
    started_.erase(it);
    // Only the program started under that id: a process id may have been reused since by
    // another process, even one of the same program started by the user.
    if (!IsSameProcess(identity)) return false;
    return ::kill(static_cast<pid_t>(id), SIGTERM) == 0;
  }
  bool OpenDocument(const std::string& path) override {
    return QProcess::startDetached(QStringLiteral("xdg-open"), {ToQ(path)});
  }
  bool OpenUrl(const std::string& url) override {
    return QProcess::startDetached(QStringLiteral("xdg-open"), {ToQ(url)});
  }

 private:
  std::map<long long, ProcessIdentity> started_;
};

ProcessLauncher gProcess;
Launcher* gLauncher = &gProcess;
int gWatchedRunning = 0;  // GUI thread only

}  // namespace

void Launcher::RunWatched(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder,
                          std::function<void(const RunOutcome&)> finished) {
  QStringList args;
  for (const auto& a : arguments) args << ToQ(a);
  auto* process = new QProcess;
  process->setProcessChannelMode(QProcess::MergedChannels);
  if (!workingFolder.empty()) process->setWorkingDirectory(ToQ(workingFolder));
  // Shared by the lambdas, so that a run is reported at most once.
  auto done = std::make_shared<bool>(false);
  auto report = [process, finished, done](RunOutcome outcome) {
    if (*done) return;
    *done = true;
    --gWatchedRunning;
    // Read before deleteLater; with merged channels this is stdout and stderr interleaved as
    // written.
    outcome.output = process->readAll().toStdString();
    process->deleteLater();
    if (finished) finished(outcome);
  };
  QObject::connect(process, &QProcess::finished, process, [process, report](int code, QProcess::ExitStatus status) {
    RunOutcome outcome;
    outcome.started = true;
    outcome.exitCode = code;
    outcome.crashed = status == QProcess::CrashExit;
    report(outcome);
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [report](QProcess::ProcessError error) {
    // Other errors are ignored here. A failed start reports a default RunOutcome: not started,
    // exit code -1.
    if (error == QProcess::FailedToStart) report(RunOutcome{});
  });
  // Counted before start, so a report raised by start itself never lowers the count below the runs
  // begun.
  ++gWatchedRunning;
  process->start(ToQ(program), args);
}

int WatchedProgramsRunning() { return gWatchedRunning; }

void Launcher::OpenDocumentWatched(const std::string& path, std::function<void(const RunOutcome&)> finished) {
  RunWatched("xdg-open", {path}, {}, std::move(finished));
}

void Launcher::OpenUrlWatched(const std::string& url, std::function<void(const RunOutcome&)> finished) {
  RunWatched("xdg-open", {url}, {}, std::move(finished));
}

Launcher& Programs() { return *gLauncher; }

Launcher* SetPrograms(Launcher* launcher) {
  // Never hands out the built-in launcher: installing a recorder returns null, and restoring with
  // nullptr then returns that recorder.
  Launcher* previous = gLauncher == &gProcess ? nullptr : gLauncher;
  gLauncher = launcher ? launcher : &gProcess;
  return previous;
}

bool IsExecutableFile(const std::string& path) {
  // The path is converted from Windows-1252 to UTF-8 for the system call.
  return FileExists(path) && ::access(Cp1252ToUtf8(path).c_str(), X_OK) == 0;
}

}  // namespace platform
