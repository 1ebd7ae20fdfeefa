#include "platform/gui/guarded_application.h"

#include <exception>

#include "platform/cp1252.h"
#include "platform/messages.h"

namespace platform {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    Messages().Show(MessageKind::Error, "Pakvue", e.what());
  } catch (...) {
    Messages().Show(MessageKind::Error, "Pakvue", "Erreur inconnue");
  }
  return false;
}

}  // namespace platform
