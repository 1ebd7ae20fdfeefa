#pragma once
// Keeping a restored window on a screen: a stored position and size come from a file the
// user (or another screen layout) may have changed, so they are brought back onto the
// screens before a window takes them.
#include <QMargins>
#include <QRect>
#include <functional>
#include <vector>

class QWidget;

namespace platform {

// The window rectangle `window` (frame included) brought onto one of `areas` (the screens'
// available areas, the primary first): no wider or taller than that area, and lying wholly
// on it. The area is the one that holds the middle of the title bar, else the one the
// window overlaps most, else the one nearest to the title bar (one straight above or below
// it first). An empty `areas` leaves the rectangle as it is.
QRect KeepOnScreen(const QRect& window, const std::vector<QRect>& areas);

// The available areas of the screens the window system offers, the primary first.
std::vector<QRect> AvailableScreenAreas();

// The own area (frame excluded) of a window whose frame starts at (frameLeft, frameTop)
// around an own area of width x height, the frame drawn with `frame` margins, so that the
// whole frame lies on one of `areas` as KeepOnScreen says. Any values are taken: stored ones
// may lie far beyond a screen (a negative size counts as 0).
QRect PlaceFrameOnScreen(long long frameLeft, long long frameTop, long long width, long long height,
                         const QMargins& frame, const std::vector<QRect>& areas);

// The frame the window system draws around a top-level window; none while it is hidden,
// maximised or minimised, or not yet framed.
QMargins FrameMargins(const QWidget* window);

// The frame `window` has, or will have once shown: its own, else that of another shown
// window of the program (a window manager frames them alike, a dialog's as a dialog's),
// else none.
QMargins ExpectedFrameMargins(const QWidget* window);

// Replaces the frame margins that FrameMargins reads from the window system (a test plays a
// window manager; offscreen windows have no frame); an empty reader restores the system's.
// The reader is asked only for shown windows in their normal state.
using FrameMarginsReader = std::function<QMargins(const QWidget*)>;
void SetFrameMarginsReader(FrameMarginsReader reader);

// Moves `window` so that its frame starts at (frameLeft, frameTop) and sizes its own area
// to width x height, the whole frame kept on a screen (PlaceFrameOnScreen). A window not yet
// framed is placed with the frame it is expected to have, and placed again from the same
// values with the frame it really has when it is first shown, so that a frame the window
// manager adds later never lies off the screen.
void PlaceOnScreen(QWidget* window, long long frameLeft, long long frameTop, long long width, long long height);

// Gives `window` the geometry of its own area (frame excluded), kept on a screen.
void SetGeometryOnScreen(QWidget* window, long long left, long long top, long long width, long long height);

}  // namespace platform
