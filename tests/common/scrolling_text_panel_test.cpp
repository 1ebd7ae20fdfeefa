// The scrolling text panel, on its recorded off-screen frames: lines rise one pixel per
// tick, blocks move left, cycling restarts, glyph and embossed text are placed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <memory>
#include <stdexcept>

#include "common/controls/scrolling_text_panel.h"
#include "test_support.h"

namespace {

// The rows (or columns) of a frame that hold ink darker than the white background.
bool RowHasInk(const QImage& frame, int y) {
  // A pixel counts as ink only when its gray level is below 128, so the white background and the
  // light gray (200, 200, 200) of the Light palette role never count.
  for (int x = 0; x < frame.width(); ++x)
    if (qGray(frame.pixel(x, y)) < 128) return true;
  return false;
}

// Columns are scanned from left to right, each one top to bottom, so the result is the leftmost
// column holding ink. A frame with no ink gives -1, and so does a null frame, whose width is 0.
int FirstInkColumn(const QImage& frame) {
  for (int x = 0; x < frame.width(); ++x)
    for (int y = 0; y < frame.height(); ++y)
      if (qGray(frame.pixel(x, y)) < 128) return x;
  return -1;
}

// A null image has height 0, so it reports no ink, which lets the tests check a stopped or empty
// panel with the same call.
bool AnyInk(const QImage& frame) {
  for (int y = 0; y < frame.height(); ++y)
    if (RowHasInk(frame, y)) return true;
  return false;
}

// A white panel with black text whose text rectangle is `w` x `h` (bevel size 1).
struct Panel {
  TScrollTextPanel p;
  Panel(int w, int h) {
    p.SetColor(Qt::white);
    QPalette pal = p.palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Light, QColor(200, 200, 200));
    p.setPalette(pal);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    p.setFont(f);
    // Four pixels on each side lie outside the text rectangle, so adding 8 to each dimension
    // leaves exactly w by h for the text; Panel(150, 200) gives the TextRect height of 200 checked
    // below.
    p.resize(w + 2 * 4, h + 2 * 4);
    p.SetInterval(1000000);  // ticks are driven by the test
  }
  // Each TimerExpired call advances the position by one, as a real timer tick would, so n calls
  // move the text by n pixels.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) p.TimerExpired();
  }
};

// The lines are "Ligne 1" to "Ligne n"; none is blank, so none is skipped as a leading blank line.
std::vector<std::string> Numbered(int n) {
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) lines.push_back("Ligne " + std::to_string(i + 1));
  return lines;
}

}  // namespace

TEST(ScrollTextPanel, DefaultsAsAComponent) {
  TScrollTextPanel p;
  EXPECT_FALSE(p.Active());
  EXPECT_EQ(p.Alignment(), TAlignment::taCenter);
  EXPECT_FALSE(p.Cycled);
  EXPECT_EQ(p.GlyphLayout(), TGlyphLayout::glGlyphLeft);
  EXPECT_EQ(p.Interval(), 30u);
  EXPECT_EQ(p.ScrollDirection(), TScrollDirection::sdVertical);
  EXPECT_EQ(p.TextStyle(), TBevelCut::bvNone);
  EXPECT_EQ(p.BevelOuter, TBevelCut::bvLowered);
  EXPECT_FALSE(p.InternalTimer().Enabled());
  EXPECT_TRUE(p.InternalTimer().Threaded());
  EXPECT_TRUE(p.InternalTimer().SyncEvent);
}

TEST(ScrollTextPanel, VerticalLinesRiseOnePixelPerTickAndStopAtTheEnd) {
  Panel panel(150, 200);
  panel.p.SetLines(Numbered(10));
  int stops = 0;
  panel.p.OnStopPlay = [&](TScrollTextPanel*) { ++stops; };
  panel.p.Play();
  ASSERT_TRUE(panel.p.Active());
  const int lh = panel.p.LineHeight();
  EXPECT_EQ(panel.p.TextRect().height(), 200);
  // The text starts below the rectangle and must rise through its full height and then past all
  // its lines: here 200 + 10 × lh.
  EXPECT_EQ(panel.p.MaxPosition(), 200 + 10 * lh);
  EXPECT_TRUE(panel.p.InternalTimer().Enabled());

  panel.p.PaintText();
  EXPECT_FALSE(AnyInk(panel.p.MemoryImage())) << "position 0 shows nothing";
  // After lh ticks exactly one line has risen into the bottom band of the rectangle, so all ink
  // lies in the last lh rows.
  panel.Tick(lh);
  const QImage first = panel.p.MemoryImage();
  EXPECT_TRUE(AnyInk(first));
  for (int y = 0; y < 200 - lh; ++y) ASSERT_FALSE(RowHasInk(first, y)) << "ink above the bottom line at " << y;
  panel.Tick(1);
  int top = -1;
  for (int y = 0; y < 200 && top < 0; ++y)
    if (RowHasInk(panel.p.MemoryImage(), y)) top = y;
  int topBefore = -1;
  for (int y = 0; y < 200 && topBefore < 0; ++y)
    if (RowHasInk(first, y)) topBefore = y;
  EXPECT_EQ(top, topBefore - 1) << "one pixel per tick";

  // This ticks the remaining steps, so that the position reaches MaxPosition exactly and the panel
  // is still active there.
  panel.Tick(panel.p.MaxPosition() - panel.p.Position());
  EXPECT_EQ(panel.p.Position(), panel.p.MaxPosition());
  EXPECT_FALSE(AnyInk(panel.p.MemoryImage())) << "the last line has left the top";
  EXPECT_TRUE(panel.p.Active());
  // One tick past MaxPosition stops a panel that does not cycle. OnStopPlay fires once, the
  // off-screen image is released and the timer is disabled.
  panel.Tick();
  EXPECT_FALSE(panel.p.Active());
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(panel.p.MemoryImage().isNull());
  EXPECT_FALSE(panel.p.InternalTimer().Enabled());
}

TEST(ScrollTextPanel, LeadingBlankLinesAreSkippedTrailingOnesScroll) {
  Panel panel(150, 100);
  panel.p.SetLines({"", "  ", "Un", "Deux", "", ""});
  panel.p.Play();
  // The two leading blank lines, "" and "  ", are skipped, so scrolling starts at index 2. The two
  // trailing blank lines still count, so four lines enter MaxPosition.
  EXPECT_EQ(panel.p.FirstLine(), 2);
  EXPECT_EQ(panel.p.MaxPosition(), 100 + 4 * panel.p.LineHeight());
  panel.Tick(panel.p.LineHeight());
  // The middle row of the bottom line band shows ink only if "Un", and not a blank line, is the
  // first line drawn.
  EXPECT_TRUE(RowHasInk(panel.p.MemoryImage(), 100 - panel.p.LineHeight() / 2)) << "the first line is \"Un\"";
}

TEST(ScrollTextPanel, CyclingStartsAgainFromTheBeginning) {
  Panel panel(150, 60);
  panel.p.SetLines(Numbered(2));
  panel.p.Cycled = true;
  panel.p.Play();
  panel.Tick(panel.p.MaxPosition());
  // With Cycled set, the tick past MaxPosition wraps the position to 0 instead of stopping, and
  // counting then goes on from there.
  panel.Tick();
  EXPECT_TRUE(panel.p.Active());
  EXPECT_EQ(panel.p.Position(), 0);
  panel.Tick(5);
  EXPECT_EQ(panel.p.Position(), 5);
}

TEST(ScrollTextPanel, HorizontalBlockMovesLeftOnePixelPerTick) {
  Panel panel(200, 100);
  panel.p.SetScrollDirection(TScrollDirection::sdHorizontal);
  panel.p.SetAlignment(TAlignment::taLeftJustify);
  panel.p.SetLines({"WWWWWWWWWWWWWWWWWWWW", "iii"});
  panel.p.Play();
  const QFontMetrics fm(panel.p.font());
  // In horizontal mode the width of the widest line plus the text width of 200 gives the distance
  // from entering on the right to leaving on the left.
  EXPECT_EQ(panel.p.MaxPosition(), fm.horizontalAdvance(QStringLiteral("WWWWWWWWWWWWWWWWWWWW")) + 200);
  EXPECT_LT(panel.p.TextRect().height(), 100) << "the block of two lines is centred vertically";
  panel.Tick(50);
  const int at50 = FirstInkColumn(panel.p.MemoryImage());
  panel.Tick(1);
  const int at51 = FirstInkColumn(panel.p.MemoryImage());
  // A left-justified block enters from the right edge, so after 50 ticks its first ink lies near
  // column 150, still right of 140.
  ASSERT_GE(at50, 140);
  EXPECT_EQ(at51, at50 - 1);
}

TEST(ScrollTextPanel, SettingLinesWhileActiveRestartsFromZero) {
  Panel panel(150, 100);
  panel.p.SetLines(Numbered(3));
  panel.p.Play();
  panel.Tick(40);
  // AddLine, like SetLines, sends an active panel back to position 0, and MaxPosition is
  // recomputed from the new number of lines.
  panel.p.AddLine("Encore");
  EXPECT_EQ(panel.p.Position(), 0);
  panel.Tick(10);
  panel.p.SetLines(Numbered(5));
  EXPECT_EQ(panel.p.Position(), 0);
  EXPECT_EQ(panel.p.MaxPosition(), 100 + 5 * panel.p.LineHeight());
}

TEST(ScrollTextPanel, AGlyphOnTheLeftPushesTheTextRight) {
  TScrollTextPanel p;
  p.resize(300, 100);
  p.BevelInner = TBevelCut::bvLowered;  // bevel size 2
  p.SetLines({"x"});
  p.Play();
  ASSERT_EQ(p.BevelSize(), 2);
  const int plainLeft = p.TextRect().left();
  QImage glyph(32, 20, QImage::Format_RGB32);
  glyph.fill(Qt::red);
  p.SetGlyph(glyph);
  // The glyph starts 3 pixels inside the plain text rectangle. The text moves right by 40: those 3
  // pixels, the glyph's 32 pixels and 5 more.
  EXPECT_EQ(p.GlyphOrigin().x(), plainLeft + 3);
  EXPECT_EQ(p.TextRect().left(), plainLeft + 40);
  // The off-screen image is sized to the text rectangle, so it narrows when the glyph takes room.
  EXPECT_EQ(p.MemoryImage().width(), p.TextRect().width());
  p.SetGlyphLayout(TGlyphLayout::glGlyphTop);
  // With the glyph on top, its origin is at y = 2 + 3 + 3 = 8, and the text starts at 8 + 20 + 2 +
  // 6 = 36.
  EXPECT_EQ(p.GlyphOrigin().y(), 2 + 3 + 3);
  EXPECT_EQ(p.TextRect().top(), p.GlyphOrigin().y() + 20 + 2 + 6);
}

TEST(ScrollTextPanel, EmbossedTextIsOnePixelTallerWithItsHighlight) {
  Panel panel(150, 100);
  panel.p.SetLines({"IIII"});
  panel.p.Play();
  const int plain = panel.p.LineHeight();
  panel.p.SetTextStyle(TBevelCut::bvLowered);
  // The embossed style draws a second copy of the text in the Light colour, one pixel right and
  // down, which adds one pixel to the line height.
  EXPECT_EQ(panel.p.LineHeight(), plain + 1);
  // Five ticks more than one line height bring the whole line inside the frame, so both the text
  // and its highlight are drawn.
  panel.Tick(panel.p.LineHeight() + 5);
  const QImage frame = panel.p.MemoryImage();
  bool highlight = false;
  for (int y = 0; y + 1 < frame.height(); ++y)
    for (int x = 0; x + 1 < frame.width(); ++x)
      if (qGray(frame.pixel(x, y)) < 100 && frame.pixel(x + 1, y + 1) == qRgb(200, 200, 200)) highlight = true;
  EXPECT_TRUE(highlight) << "the highlight copy lies one pixel right and down";
}

TEST(ScrollTextPanel, ChildrenHideWhileActiveAndTheBitmapFollowsTheSize) {
  Panel panel(150, 100);
  panel.p.show();
  auto* child = new QPushButton(&panel.p);
  child->show();
  panel.p.SetLines(Numbered(2));
  panel.p.Play();
  EXPECT_FALSE(child->isVisible());
  panel.p.resize(250, 160);
  // The off-screen image follows a resize while the panel is active: 250 × 160 minus 4 pixels per
  // side gives 242 × 152.
  EXPECT_EQ(panel.p.MemoryImage().size(), QSize(242, 152));
  panel.p.SetActive(false);
  EXPECT_TRUE(child->isVisible());
}

// Destroying the panel makes it inactive first, as a stop does: an active panel fires
// OnStopPlay once, already inactive; an inactive one fires nothing; an error in the handler
// reaches the application's handling and leaves the destruction whole.
TEST(ScrollTextPanel, DestroyingAnActivePanelStopsItFirst) {
  struct Case {
    const char* name;
    bool active, throws;
    int stops;
  };
  // Each case names whether the panel is playing when destroyed, whether the handler throws, and
  // how many OnStopPlay calls are expected.
  const Case cases[] = {{"active", true, false, 1}, {"inactive", false, false, 0}, {"handler fails", true, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::RecordingMessages messages;
    int stops = 0;
    bool activeInHandler = true;
    {
      auto panel = std::make_unique<Panel>(150, 100);
      auto* child = new QPushButton(&panel->p);
      child->show();
      panel->p.show();
      panel->p.SetLines(Numbered(3));
      if (c.active) panel->p.Play();
      // The handler is set after Play, so the only stop it can see is the one made by destruction
      // at the end of this scope.
      panel->p.OnStopPlay = [&, throws = c.throws](TScrollTextPanel* sender) {
        ++stops;
        activeInHandler = sender->Active();
        if (throws) throw std::runtime_error("arrêt refusé");
      };
    }
    EXPECT_EQ(stops, c.stops);
    if (c.stops) {
      EXPECT_FALSE(activeInHandler);
    }
    // The handler's error is recorded only once the event loop runs, so the messages are counted
    // after processEvents.
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.entries.size(), c.throws ? 1u : 0u);
    if (c.throws) {
      EXPECT_EQ(messages.entries[0].text, "arrêt refusé");
    }
  }
}

TEST(ScrollTextPanel, APanelOfZeroSizeDrawsNothing) {
  TScrollTextPanel p;
  p.resize(0, 0);
  p.SetLines(Numbered(3));
  p.Play();
  // A 0 × 0 panel leaves an empty text rectangle, so no off-screen image is created, either by
  // Play or by later ticks.
  EXPECT_TRUE(p.TextRect().isEmpty());
  EXPECT_TRUE(p.MemoryImage().isNull());
  for (int i = 0; i < 5; ++i) p.TimerExpired();
  EXPECT_TRUE(p.MemoryImage().isNull());
}

TEST(ScrollTextPanel, ALineHeightAbove255IsRefused) {
  TScrollTextPanel p;
  QFont f = p.font();
  f.setPixelSize(400);
  p.setFont(f);
  p.resize(100, 100);
  p.SetLines({"x"});
  // A 400-pixel font gives a line height above 255, which Play refuses with std::range_error,
  // leaving the panel inactive and its timer disabled.
  EXPECT_THROW(p.Play(), std::range_error);
  EXPECT_FALSE(p.Active());
  EXPECT_FALSE(p.InternalTimer().Enabled());
}

TEST(ScrollTextPanel, TheTimerDrivesTheScroll) {
  Panel panel(100, 50);
  panel.p.SetLines(Numbered(2));
  panel.p.SetInterval(5);
  panel.p.Play();
  // Waits for the ticks themselves, with a deadline far above what a loaded machine needs.
  QElapsedTimer waited;
  waited.start();
  // The loop runs the event loop in 5 ms slices so that ticks handed to the GUI thread are
  // delivered; the 2 ms sleep keeps the loop from spinning.
  while (panel.p.Position() < 3 && waited.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(2);
  }
  EXPECT_GE(panel.p.Position(), 3);
}
