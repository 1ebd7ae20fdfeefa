#include "platform/launcher.h"

#include <QProcess>
#include <QStringList>
#include <unistd.h>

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
  bool OpenDocument(const std::string& path) override {
    return QProcess::startDetached(QStringLiteral("xdg-open"), {ToQ(path)});
  }
  bool OpenUrl(const std::string& url) override {
    return QProcess::startDetached(QStringLiteral("xdg-open"), {ToQ(url)});
  }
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
