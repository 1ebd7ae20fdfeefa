// Truncated and mutated sample files never crash the loader: each either loads or fails
// with a message and leaves the component as it was; what loads can be fitted, turned,
// mirrored and drawn.
#include <gtest/gtest.h>

#include <QPainter>
#include <random>

#include "footprint/canvas_qt.h"
#include "footprint/component_drawing.h"
#include "footprint_test_support.h"
#include "test_support.h"

using namespace fp_test;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

std::string Snapshot(const TComposant& c) {
  std::string s = PointToText(c.Origin) + c.Ref.FootprintName + std::to_string(c.Contours.Count()) + "/" +
                  std::to_string(c.Arcs.Count()) + "/" + std::to_string(c.Zones.Count()) + "/" +
                  std::to_string(c.Pads.Count()) + "/" + std::to_string(c.Texts.Count());
  for (const auto& l : c.Labels) s += l.Texte + PointToText({l.X, l.Y});
  return s;
}

// Loads `bytes` over a component holding the base footprint; checks the outcome.
void Feed(const std::string& path, const std::string& bytes, const std::string& base, QImage& image) {
  WriteFile(path, bytes);
  TComposant c;
  ASSERT_TRUE(c.LoadFromFile(base).Ok);
  const std::string before = Snapshot(c);
  c.Clear(true);
  ASSERT_TRUE(c.LoadFromFile(base).Ok);
  const TLoadResult r = c.LoadFromFile(path);
  if (!r.Ok) {
    EXPECT_FALSE(r.Message.empty());
    EXPECT_EQ(Snapshot(c), before) << r.Text();
  }
  // Whatever loaded is usable: fitted, mirrored, turned and drawn.
  c.Flip();
  c.Rotate(c.Origin, 90);
  DrawSettings.Scale = c.FitScale(image.width(), image.height(), false);
  EXPECT_GT(DrawSettings.Scale, 0);
  QPainter painter(&image);
  TQtCanvas canvas(painter);
  DrawComponent(canvas, c, true, true, 3);
}

}  // namespace

TEST(CpsFuzz, TruncatedAndMutatedFilesNeverCrash) {
  DrawRecordsGuard guard;
  TempFolder dir;
  const std::string path = dir / "mutant.cps";
  QImage image(200, 150, QImage::Format_RGB32);
  std::mt19937 random(20261212);
  const std::string tokens[] = {"\xB7", "\xA4", "-", "99999999999", "2147483647", "-2147483648", "\r\n", "x",
                                std::string(1, '\0'), "536870911", "1000000", "0", "\xB7\xB7\xB7", "360"};
  for (const auto& file : SampleFiles()) {
    const std::string bytes = ReadFile(file);
    ASSERT_FALSE(bytes.empty());
    // Every cut, in steps, and the empty file.
    for (size_t cut = 0; cut < bytes.size(); cut += 1 + bytes.size() / 40) Feed(path, bytes.substr(0, cut), file, image);
    // Mutations: a byte replaced, a token inserted, a stretch deleted, lines swapped.
    for (int i = 0; i < 150; ++i) {
      std::string m = bytes;
      const int edits = 1 + static_cast<int>(random() % 4);
      for (int e = 0; e < edits && !m.empty(); ++e) {
        const size_t at = random() % m.size();
        switch (random() % 4) {
          case 0: m[at] = static_cast<char>(random() % 256); break;
          case 1: m.insert(at, tokens[random() % std::size(tokens)]); break;
          case 2: m.erase(at, random() % 12); break;
          default: {
            const size_t other = random() % m.size();
            std::swap(m[at], m[other]);
            break;
          }
        }
      }
      Feed(path, m, file, image);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(CpsFuzz, HugeValuesThatLoadStillDraw) {
  // The largest coordinates and sizes the loader accepts, at a scale that magnifies them.
  DrawRecordsGuard guard;
  TempFolder dir;
  const std::string big = "536870911", neg = "-536870911";
  WriteFile(dir / "big.cps",
            Body({Mark("#Contour"), Rec({neg, neg, big, big, "2147483647", "1", "255"}),
                  Mark("#Arc"), Rec({big, "0", big, "-7", "2147483647", "2147483647", "3", "0"}),
                  Mark("#ZoneDessin"), Rec({"0", "0", "7", "3", "2147483647", "x", neg, neg, big, "0", "0", big}),
                  Mark("#Pastille"), Rec({big, big, "1", "0", "0", "", "0", "3", "0", "2147483647", "2147483647", "14",
                                          "-2147483648", "5", "13", "0", "0", "0", "0", "0", "", "0"}),
                  Mark("#TexteCom"), Rec({neg, big, "T", "", "0", "6", "Arial", "2147483647", "90", "0", "15", "0", "0"})}));
  TComposant c;
  const TLoadResult r = c.LoadFromFile(dir / "big.cps");
  ASSERT_TRUE(r.Ok) << r.Text();
  QImage image(300, 200, QImage::Format_RGB32);
  for (double scale : {1e-6, 0.01, 4.0, 1000.0, 1e9}) {
    DrawSettings.Scale = scale;
    DrawSettings.OriginX = DrawSettings.OriginY = 0;
    QPainter painter(&image);
    TQtCanvas canvas(painter);
    DrawComponent(canvas, c, true, true, 3);
  }
  c.Flip();
  c.Rotate(c.Origin, 270);
  EXPECT_GT(c.FitScale(300, 200, false), 0);
}
