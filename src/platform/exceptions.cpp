#include "platform/exceptions.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/messages.h"

namespace platform {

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
  QMetaObject::invokeMethod(app, [error] { HandleException(error); }, Qt::QueuedConnection);
}

}  // namespace platform
