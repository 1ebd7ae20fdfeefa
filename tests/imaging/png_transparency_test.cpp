// The transparency of a PNG whose tRNS chunk names one colour (grey or RGB, at every bit
// depth) or gives its palette's alphas, read through both PNG readers of the picture loader
// (GDI+, the default, and libpng) as Qt's reader reads it, pixel by pixel, alpha included,
// and drawn so by the GDI+ picture class; a PNG without tRNS stays opaque.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "imaging/gdiplus_png_picture.h"
#include "imaging/picture_loader.h"
#include "png_builder.h"
#include "test_support.h"

namespace {

constexpr int kSide = 48;

// The three kinds of pixel of a picture: a black disc (ink) on the colour tRNS names (key),
// with every fifth column outside the disc a colour near the key (for a 16-bit key, one of
// the same high byte).
enum class Pixel { Ink, Key, NearKey };

Pixel PixelAt(int x, int y) {
  const int dx = x - kSide / 2, dy = y - kSide / 2;
  if (dx * dx + dy * dy <= 18 * 18) return Pixel::Ink;
  return x % 5 == 0 ? Pixel::NearKey : Pixel::Key;
}

std::string Be16(uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

// One kind of picture: its colour type and bit depth, the samples of each kind of pixel
// (channel by channel: grey, RGB or an index), its tRNS chunk's data ("" for none) and its
// palette, and how each kind of pixel shows (ARGB; a transparent pixel's colour is not seen).
struct Kind {
  const char* what;
  int depth, colourType;
  std::vector<uint32_t> ink, key, nearKey;
  std::string transparency, palette;
  QRgb shows[3];  // ink, key, near key
  // Qt 6.4's reader makes a 16-bit RGB picture with tRNS of memory it never fills.
  bool qtReadsIt = true;
};

std::string PngOf(const Kind& kind) {
  return testing_support::SamplePng(
      kSide, kSide, kind.depth, kind.colourType,
      [&](int x, int y, int c) {
        switch (PixelAt(x, y)) {
          case Pixel::Ink: return kind.ink[static_cast<size_t>(c)];
          case Pixel::Key: return kind.key[static_cast<size_t>(c)];
          default: return kind.nearKey[static_cast<size_t>(c)];
        }
      },
      kind.palette, kind.transparency.empty() ? "" : testing_support::PngChunk("tRNS", kind.transparency));
}

QImage Expected(const Kind& kind) {
  QImage out(kSide, kSide, QImage::Format_ARGB32);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) out.setPixel(x, y, kind.shows[static_cast<int>(PixelAt(x, y))]);
  return out;
}

// How far a decoded picture is from the one expected: pixels whose alpha differs, and
// visible pixels whose colour differs by more than one step (GDI+ keeps a 16-bit sample's
// high byte where libpng and Qt round).
struct Difference {
  int alpha = 0, colour = 0;
};

Difference Compare(const QImage& decoded, const QImage& expected) {
  Difference d;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      const QRgb p = decoded.pixel(x, y), q = expected.pixel(x, y);
      if (qAlpha(p) != qAlpha(q)) ++d.alpha;
      else if (qAlpha(q) > 0 && std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                          std::abs(qBlue(p) - qBlue(q))}) > 1)
        ++d.colour;
    }
  return d;
}

const std::vector<Kind>& Kinds() {
  // Grey keys at each depth: white (the highest sample), the near key a step below; 16-bit
  // keys whose near key shares their high byte, white and a mid grey.
  const std::string greys("\0\0\0\xFF\xFF\xFF\xF0\xF0\xF0", 9);
  static const std::vector<Kind> kinds = {
      {"grey 1", 1, 0, {0}, {1}, {0}, Be16(1), "", {0xFF000000, 0, 0xFF000000}},
      {"grey 2", 2, 0, {0}, {3}, {2}, Be16(3), "", {0xFF000000, 0, 0xFFAAAAAA}},
      {"grey 4", 4, 0, {0}, {15}, {14}, Be16(15), "", {0xFF000000, 0, 0xFFEEEEEE}},
      {"grey 8", 8, 0, {0}, {255}, {254}, Be16(255), "", {0xFF000000, 0, 0xFFFEFEFE}},
      {"grey 16, white key", 16, 0, {0}, {0xFFFF}, {0xFF00}, Be16(0xFFFF), "", {0xFF000000, 0, 0xFFFEFEFE}},
      {"grey 16, mid-grey key", 16, 0, {0}, {0x1234}, {0x12FF}, Be16(0x1234), "", {0xFF000000, 0, 0xFF131313}},
      {"grey 1, black key", 1, 0, {1}, {0}, {1}, Be16(0), "", {0xFFFFFFFF, 0, 0xFFFFFFFF}},
      {"RGB 8", 8, 2, {0, 0, 0}, {255, 255, 255}, {255, 254, 255}, Be16(255) + Be16(255) + Be16(255), "",
       {0xFF000000, 0, 0xFFFFFEFF}},
      {"RGB 16, white key", 16, 2, {0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFF00, 0xFFFF},
       Be16(0xFFFF) + Be16(0xFFFF) + Be16(0xFFFF), "", {0xFF000000, 0, 0xFFFFFEFF}, false},
      {"RGB 16, coloured key", 16, 2, {0, 0, 0}, {0x1234, 0x5678, 0x9ABC}, {0x1234, 0x5678, 0x9A00},
       Be16(0x1234) + Be16(0x5678) + Be16(0x9ABC), "", {0xFF000000, 0, 0xFF125699}, false},
      {"palette 8", 8, 3, {0}, {1}, {2}, std::string("\xFF\x00\x80", 3), greys, {0xFF000000, 0, 0x80F0F0F0}},
      {"palette 4", 4, 3, {2}, {0}, {1}, std::string("\x00\x40", 2),
       std::string("\xFF\xFF\xFF\x80\x80\x80\0\0\0", 9), {0xFF000000, 0, 0x40808080}},
      {"grey 16 without tRNS", 16, 0, {0}, {0xFFFF}, {0xFF00}, "", "", {0xFF000000, 0xFFFFFFFF, 0xFFFEFEFE}},
      {"grey 1 without tRNS", 1, 0, {0}, {1}, {0}, "", "", {0xFF000000, 0xFFFFFFFF, 0xFF000000}},
      {"RGB 16 without tRNS", 16, 2, {0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFF00, 0xFFFF}, "", "",
       {0xFF000000, 0xFFFFFFFF, 0xFFFFFEFF}},
      {"palette 8 without tRNS", 8, 3, {0}, {1}, {2}, "", greys, {0xFF000000, 0xFFFFFFFF, 0xFFF0F0F0}},
  };
  return kinds;
}

}  // namespace

TEST(PngTransparency, EveryKindReadsAsQtReadsItThroughGdiPlusAndLibpng) {
  RegisterStandardPictureFormats();
  ASSERT_TRUE(gdiplus::GdiPlusAvailable()) << "libgdiplus is installed by scripts/install-deps.sh";
  const struct {
    const char* name;
    PictureReader reader;
  } routes[] = {{"GDI+", gdiplus::ReadPngThroughGdiPlus}, {"libpng", ReadPngFile}};
  testing_support::TempFolder dir;
  for (const Kind& kind : Kinds()) {
    const std::string path = dir / "picture.png";
    testing_support::WriteFile(path, PngOf(kind));
    const QImage expected = Expected(kind);
    if (kind.qtReadsIt) {
      const QImage qt = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
      ASSERT_EQ(qt.size(), expected.size()) << kind.what;
      const Difference d = Compare(qt, expected);
      EXPECT_EQ(d.alpha + d.colour, 0) << kind.what << ": Qt's reader shows it otherwise";
    }
    for (const auto& route : routes) {
      QImage decoded;
      PictureRefusal refusal;
      ASSERT_TRUE(route.reader(path, decoded, refusal)) << kind.what << ", " << route.name << ": " << refusal.Text();
      ASSERT_EQ(decoded.size(), expected.size()) << kind.what << ", " << route.name;
      const Difference d = Compare(decoded.convertToFormat(QImage::Format_ARGB32), expected);
      EXPECT_EQ(d.alpha, 0) << kind.what << ", " << route.name << ": pixels of another alpha";
      EXPECT_EQ(d.colour, 0) << kind.what << ", " << route.name << ": visible pixels of another colour";
    }
  }
}

// The picture class draws what it decodes: the key's pixels let the background through.
TEST(PngTransparency, ThePictureClassDrawsTheKeyTransparent) {
  RegisterStandardPictureFormats();
  ASSERT_TRUE(gdiplus::GdiPlusAvailable());
  testing_support::TempFolder dir;
  for (const Kind& kind : Kinds()) {
    const std::string path = dir / "picture.png";
    testing_support::WriteFile(path, PngOf(kind));
    gdiplus::TGPPNGImage picture;
    ASSERT_TRUE(picture.LoadFromFile(path)) << kind.what;
    QImage drawn(kSide, kSide, QImage::Format_ARGB32), expected(kSide, kSide, QImage::Format_ARGB32);
    drawn.fill(Qt::magenta);
    expected.fill(Qt::magenta);
    {
      QPainter p(&drawn);
      picture.Draw(p, drawn.rect());
    }
    {
      QPainter p(&expected);
      p.drawImage(0, 0, Expected(kind));
    }
    const Difference d = Compare(drawn, expected);
    EXPECT_EQ(d.alpha + d.colour, 0) << kind.what << ": " << d.alpha + d.colour << " pixels drawn otherwise";
  }
}
