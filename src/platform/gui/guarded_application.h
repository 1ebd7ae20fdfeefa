#pragma once
// The application object: an exception that reaches the event loop ends the current event
// and is shown in a message box, instead of crossing the Qt event loop.
#include <QApplication>

namespace platform {

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace platform
