/*
 * Finds the usable area of the screen a window sits on. It centres a window's expected frame there
 * and hands the result to PlaceOnScreen, which keeps it on a screen and places it again once it is
 * really framed.
 */
#include "platform/gui/screen_centre.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "platform/gui/window_placement.h"

namespace platform {

QRect AvailableAreaOf(const QWidget* window) {
  const QScreen* screen = nullptr;
  if (window) {
    const QWidget* top = window->window();
    screen = QGuiApplication::screenAt(top->frameGeometry().center());
    if (!screen) screen = top->screen();
  }
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void CentreOnScreen(QWidget* window, const QWidget* over) {
  const QRect area = AvailableAreaOf(over);
  if (area.isEmpty()) return;
  const QMargins frame = ExpectedFrameMargins(window);
  const QSize outer = window->size().grownBy(frame);
  // Computed in 64 bits, so a window wider than the area gives a negative offset without overflow:
  // an area 1920 wide at 0 and an outer width of 800 give left 560.
  const long long left = area.left() + (static_cast<long long>(area.width()) - outer.width()) / 2;
  const long long top = area.top() + (static_cast<long long>(area.height()) - outer.height()) / 2;
  PlaceOnScreen(window, left, top, window->width(), window->height());
}

}  // namespace platform
