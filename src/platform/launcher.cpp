#include "platform/launcher.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <signal.h>
#include <unistd.h>

#include <map>

#include "platform/cp1252.h"
#include "platform/paths.h"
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
    started_[pid] = Cp1252ToUtf8(program);
    return true;
  }
  bool EndProgram(long long id) override {
    auto it = started_.find(id);
    if (it == started_.end()) return false;
    const std::string program = it->second;
    started_.erase(it);
    // Only the program started under that id: a process id may have been reused since.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(id));
    if (!cmdline.open(QIODevice::ReadOnly)) return false;
    // The program itself, or a script run by its interpreter ("/bin/sh <program> ...").
    const QList<QByteArray> argv = cmdline.readAll().split('\0');
    if (argv.value(0).toStdString() != program && argv.value(1).toStdString() != program) return false;
    return ::kill(static_cast<pid_t>(id), SIGTERM) == 0;
  }
  bool OpenDocument(const std::string& path) override {
    return QProcess::startDetached(QStringLiteral("xdg-open"), {ToQ(path)});
  }
  bool OpenUrl(const std::string& url) override {
    return QProcess::startDetached(QStringLiteral("xdg-open"), {ToQ(url)});
  }

 private:
  std::map<long long, std::string> started_;
};

ProcessLauncher gProcess;
Launcher* gLauncher = &gProcess;

}  // namespace

Launcher& Programs() { return *gLauncher; }

Launcher* SetPrograms(Launcher* launcher) {
  Launcher* previous = gLauncher == &gProcess ? nullptr : gLauncher;
  gLauncher = launcher ? launcher : &gProcess;
  return previous;
}

bool IsExecutableFile(const std::string& path) {
  return FileExists(path) && ::access(Cp1252ToUtf8(path).c_str(), X_OK) == 0;
}

}  // namespace platform
