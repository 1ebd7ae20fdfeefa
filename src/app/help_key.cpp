/*
 * Binds the help-contents key in a window to an application help request carrying the window's
 * context id.
 */
#include "app/help_key.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "common/help_router.h"

void InstallHelpKey(QWidget* window, int context) {
  auto* help = new QShortcut(QKeySequence::HelpContents, window);
  QObject::connect(help, &QShortcut::activated, window, [context] { ApplicationHelp(1, context); });
}
