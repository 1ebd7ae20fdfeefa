#pragma once
// Keeping a restored window on a screen: a stored position and size come from a file the
// user (or another screen layout) may have changed, so they are brought back onto the
// screens before a window takes them.
#include <QMargins>
#include <QRect>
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

// The frame the window system draws around a top-level window; none while it is hidden,
// maximised or minimised.
QMargins FrameMargins(const QWidget* window);

// Moves `window` so that its frame starts at (frameLeft, frameTop) and sizes its own area
// to width x height, kept on a screen as KeepOnScreen says. Any values are taken: stored
// ones may lie far beyond a screen (a negative size counts as 0).
void PlaceOnScreen(QWidget* window, long long frameLeft, long long frameTop, long long width, long long height);

// Gives `window` the geometry of its own area (frame excluded), kept on a screen.
void SetGeometryOnScreen(QWidget* window, long long left, long long top, long long width, long long height);

}  // namespace platform
