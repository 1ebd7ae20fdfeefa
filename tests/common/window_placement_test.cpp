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

}  // namespace
