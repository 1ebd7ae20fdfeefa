/*
 * Catches any exception thrown during Qt event dispatch, passes it to HandleException, and reports
 * the event as unhandled.
 */
#include "platform/gui/guarded_application.h"

#include <exception>

#include "platform/exceptions.h"

namespace platform {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleException(std::current_exception());
  }
  return false;
}

}  // namespace platform
