#include "platform/exceptions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <deque>
#include <mutex>

#include "platform/messages.h"

namespace platform {

namespace {

// Exceptions handed over by other threads, waiting for the GUI thread. Everything the GUI
// thread receives from another one passes under this lock of our own, the event that wakes it
// included: the thread that made an exception (or the event) and the GUI thread that shows
// and frees it are ordered where race detectors see it, which Qt's own event queue locks are
// not (Qt is not instrumented).
std::mutex handOverMutex;
std::deque<std::exception_ptr> handedOver;

// Runs on the GUI thread: shows every exception handed over so far, in their order.
void HandleHandedOver() {
  std::deque<std::exception_ptr> batch;
  {
    std::lock_guard<std::mutex> lock(handOverMutex);
    batch.swap(handedOver);
  }
  for (std::exception_ptr& error : batch) HandleException(error);
}

// The GUI thread's end of the hand-over: an event of its own type shows what was handed over.
class HandOverReceiver : public QObject {
 public:
  static QEvent::Type EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  bool event(QEvent* e) override {
    bool handOver = false;
    {
      // Taken before the event is read: its making on another thread comes first.
      std::lock_guard<std::mutex> lock(handOverMutex);
      handOver = e->type() == EventType();
    }
    if (!handOver) return QObject::event(e);
    HandleHandedOver();
    return true;
  }
};

// Made once, on the first hand-over, and moved to the GUI thread (outside the lock: the move
// sends the receiver an event, which takes it).
HandOverReceiver* Receiver(QCoreApplication* app) {
  static HandOverReceiver* const receiver = [app] {
    auto* made = new HandOverReceiver;
    made->moveToThread(app->thread());
    return made;
  }();
  return receiver;
}

}  // namespace

std::string ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "Erreur inconnue";
}

void HandleException(const std::exception_ptr& error) {
  if (!error) return;
  Messages().Show(MessageKind::Error, "Pakvue", ExceptionText(error));
}

void RunHandlingExceptions(const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void HandleExceptionOnGuiThread(std::exception_ptr error) {
  if (!error) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    HandleException(error);
    return;
  }
  // The event is made before the lock is released, so that its freeing on the GUI thread
  // comes after that thread took the lock in turn.
  HandOverReceiver* target = Receiver(app);
  auto* wake = new QEvent(HandOverReceiver::EventType());
  {
    std::lock_guard<std::mutex> lock(handOverMutex);
    handedOver.push_back(std::move(error));
  }
  QCoreApplication::postEvent(target, wake);
}

}  // namespace platform
