// Restored windows brought back onto the screens: the choice of screen and the clamping.
#include <gtest/gtest.h>

#include "platform/gui/window_placement.h"

namespace {

// Two screens side by side, the right one taller and lower, each less a 30-pixel panel.
const std::vector<QRect> kScreens = {QRect(0, 30, 1280, 770), QRect(1280, 0, 1920, 1050)};

TEST(WindowPlacement, KeepOnScreenTable) {
  struct Case {
    const char* name;
    QRect window;
    QRect expected;
  } cases[] = {
      {"already on the left screen", {100, 100, 600, 400}, {100, 100, 600, 400}},
      {"already on the right screen", {1500, 200, 600, 400}, {1500, 200, 600, 400}},
      {"title bar under the left panel", {100, 0, 600, 400}, {100, 30, 600, 400}},
      {"across both: the title bar's middle decides", {1000, 100, 600, 400}, {1280, 100, 600, 400}},
      {"wider than the left screen", {10, 40, 2000, 500}, {0, 40, 1280, 500}},
      {"wider than both: the title bar's middle on the right", {10, 40, 5000, 500}, {1280, 40, 1920, 500}},
      {"taller than any screen", {1300, 10, 500, 90000}, {1300, 0, 500, 1050}},
      {"far right and above", {5000, -3000, 400, 300}, {2800, 0, 400, 300}},
      {"far left", {-90000, 400, 400, 300}, {0, 400, 400, 300}},
      {"below the left screen", {200, 5000, 400, 300}, {200, 500, 400, 300}},
      {"removed third screen", {3300, 300, 400, 300}, {2800, 300, 400, 300}},
      {"empty", {50, 60, 0, 0}, {50, 60, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect fitted = platform::KeepOnScreen(c.window, kScreens);
    EXPECT_EQ(fitted, c.expected) << fitted.x() << "," << fitted.y() << " " << fitted.width() << "x"
                                  << fitted.height();
  }
  // No screen known: nothing to keep it on.
  EXPECT_EQ(platform::KeepOnScreen(QRect(5000, 5000, 10, 10), {}), QRect(5000, 5000, 10, 10));
}

// The own area of a window whose frame the window manager draws with given margins: the whole
// frame, title bar and bottom border included, lies on a screen.
TEST(WindowPlacement, PlaceFrameOnScreenTable) {
  const QMargins none, thin(1, 20, 1, 5), thick(4, 35, 4, 4);
  struct Case {
    const char* name;
    QRect stored;  // frame corner and own size, as a placement is stored
    QMargins frame;
    QRect own;
  } cases[] = {
      {"no frame: as KeepOnScreen", {100, 100, 600, 400}, none, {100, 100, 600, 400}},
      {"frame within the screen", {100, 100, 600, 400}, thin, {101, 120, 600, 400}},
      {"at the bottom edge: the bottom border too", {100, 500, 600, 400}, thin, {101, 395, 600, 400}},
      {"35-pixel title bar at the bottom edge", {100, 500, 600, 400}, thick, {104, 396, 600, 400}},
      {"as tall as the screen: the frame takes its part", {100, 30, 600, 770}, thick, {104, 65, 600, 731}},
      {"taller than the screen", {1300, 10, 500, 90000}, thin, {1301, 20, 500, 1025}},
      {"wider than the left screen", {10, 40, 2000, 500}, thin, {1, 60, 1278, 500}},
      {"far below", {200, 5000, 400, 300}, thick, {204, 800 - 4 - 300, 400, 300}},
      {"a frame larger than the screen leaves no own area", {0, 30, 400, 300}, QMargins(0, 900, 0, 0),
       {0, 930, 400, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect own = platform::PlaceFrameOnScreen(c.stored.x(), c.stored.y(), c.stored.width(), c.stored.height(),
                                                   c.frame, kScreens);
    EXPECT_EQ(own, c.own) << own.x() << "," << own.y() << " " << own.width() << "x" << own.height();
    if (own.height() > 0) {
      const QRect outer = own.marginsAdded(c.frame);
      EXPECT_TRUE(kScreens[0].contains(outer) || kScreens[1].contains(outer));
    }
  }
}

}  // namespace
