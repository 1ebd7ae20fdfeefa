/*
 * Pins a dialog to its usual size, grown where its layout's minimum needs more, and calls
 * setFixedSize only when that size changes.
 */
#include "platform/gui/fixed_size.h"

#include <QLayout>
#include <QWidget>

namespace platform {

void KeepFixedSize(QWidget& dialog, const QSize& usual) {
  if (!dialog.layout()) return;
  const QSize size = usual.expandedTo(dialog.layout()->totalMinimumSize());
  if (dialog.minimumSize() != size || dialog.maximumSize() != size) dialog.setFixedSize(size);
}

}  // namespace platform
