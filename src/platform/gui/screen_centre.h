#pragma once
// Centring a window on a whole screen, as a dialog opened "centred on the screen" is: Qt
// centres a dialog over the window that opens it instead.
class QRect;
class QWidget;

namespace platform {

// The available area of the screen that holds `window` (the middle of its frame), else of
// the screen Qt gives it, else of the primary screen; an empty rectangle without any screen.
QRect AvailableAreaOf(const QWidget* window);

// Places `window` so that its frame, as it is expected to be once framed, is centred on the
// available area of the screen that holds `over`'s window (the primary screen when `over` is
// null), and kept on that screen (PlaceOnScreen). Called as the window is shown: its size is
// the one it shows with.
void CentreOnScreen(QWidget* window, const QWidget* over);

}  // namespace platform
