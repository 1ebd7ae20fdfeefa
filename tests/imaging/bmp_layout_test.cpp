// BMP files read by the picture loader: every kind Qt's reader decodes loads whole as Qt reads
// it (a sample of fewer than 8 bits stretched over its byte from Qt's bits), trailing bytes or
// not; cut anywhere (in its headers, its colour table or masks, its rows or its run-length
// codes) it is refused as cut, on every load; headers that declare more than the file holds
// are refused before the picture's memory is taken; run-length pixels the data skips show the
// first colour, never memory.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "bmp_builder.h"
#include "imaging/bmp_layout.h"
#include "imaging/gdiplus_png_picture.h"
#include "imaging/picture_loader.h"
#include "largest_allocation.h"
#include "test_support.h"

using testing_support::Bmp;
using testing_support::BmpFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// A colour table of `count` entries, 4 bytes each (3 for OS/2's core header).
std::string Palette(int count, int entryBytes = 4) {
  std::string p;
  for (int i = 0; i < count; ++i) {
    p += {static_cast<char>(i * 7 + 40), static_cast<char>(255 - i), static_cast<char>(i * 3)};
    if (entryBytes == 4) p += '\0';
  }
  return p;
}

// Uncompressed rows of `width` pixels at `bits`, each padded to 32 bits, bytes of a pattern
// (indices below `colours` for an 8-bit picture).
std::string Rows(int width, int height, int bits, int colours = 256) {
  const int rowBytes = (width * bits + 31) / 32 * 4;
  std::string data;
  for (int y = 0; y < std::abs(height); ++y)
    for (int i = 0; i < rowBytes; ++i) data += static_cast<char>(((i * 29 + y * 71 + 5) & 0xFF) % colours);
  return data;
}

// Run-length rows of 13 pixels: a run of 4, an absolute run of 5, a run of 4, each row ended
// by an end of line, then the end of the bitmap.
std::string Rle8Rows(int height) {
  std::string data;
  for (int y = 0; y < height; ++y)
    data += std::string{4, static_cast<char>(y * 3), 0, 5, 9, 8, 7, 6, static_cast<char>(y), 0, 4, 7, 0, 0};
  return data + std::string("\0\1", 2);
}

std::string Rle4Rows(int height) {
  std::string data;
  for (int y = 0; y < height; ++y)
    data += std::string{4, 0x12, 0, 5, 0x34, 0x56, static_cast<char>(y << 4), 0, 4, static_cast<char>(0xAB), 0, 0};
  return data + std::string("\0\1", 2);
}

struct Kind {
  const char* what;
  Bmp bmp;
};

std::vector<Kind> Kinds() {
  const int w = 13, h = 7;
  return {
      {"1-bit", {40, w, h, 1, 0, 0, {}, Palette(2), Rows(w, h, 1)}},
      {"4-bit", {40, w, h, 4, 0, 0, {}, Palette(16), Rows(w, h, 4)}},
      {"8-bit", {40, w, h, 8, 0, 0, {}, Palette(256), Rows(w, h, 8)}},
      {"8-bit, 20 colours used, V4 header", {108, w, h, 8, 0, 20, {}, Palette(20), Rows(w, h, 8, 20)}},
      {"16-bit 5-5-5", {40, w, h, 16, 0, 0, {}, "", Rows(w, h, 16)}},
      {"24-bit", {40, w, h, 24, 0, 0, {}, "", Rows(w, h, 24)}},
      {"32-bit", {40, w, h, 32, 0, 0, {}, "", Rows(w, h, 32)}},
      {"16-bit bit fields 5-6-5", {40, w, h, 16, 3, 0, {0xF800, 0x07E0, 0x001F}, "", Rows(w, h, 16)}},
      {"32-bit bit fields with alpha, V5 header",
       {124, w, h, 32, 3, 0, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, "", Rows(w, h, 32)}},
      {"24-bit top-down", {40, w, -h, 24, 0, 0, {}, "", Rows(w, h, 24)}},
      {"8-bit top-down", {40, w, -h, 8, 0, 0, {}, Palette(256), Rows(w, h, 8)}},
      {"RLE8", {40, w, h, 8, 1, 0, {}, Palette(256), Rle8Rows(h)}},
      {"RLE4", {40, w, h, 4, 2, 0, {}, Palette(16), Rle4Rows(h)}},
      {"OS/2 1.x, 8-bit", {12, w, h, 8, 0, 0, {}, Palette(256, 3), Rows(w, h, 8)}},
      {"OS/2 1.x, 24-bit", {12, w, h, 24, 0, 0, {}, "", Rows(w, h, 24)}},
  };
}

QImage QtRead(const std::string& path) { return QImage(QString::fromStdString(path), "BMP").convertToFormat(QImage::Format_ARGB32); }

// The bits of each colour of `image` that Qt's reader gives a picture of `bmp`, the others
// cleared: a sample of n bits below 8 (5-5-5 for a 16-bit picture without masks) it shifts up
// into the high bits of its byte, where the loader stretches it over the whole byte.
QImage BitsQtReads(const QImage& image, const Bmp& bmp) {
  std::vector<uint32_t> masks = bmp.masks;
  if (bmp.bits == 16 && bmp.compression == 0) masks = {0x7C00, 0x03E0, 0x001F};
  if (masks.empty()) return image.convertToFormat(QImage::Format_ARGB32);
  masks.resize(4, 0);
  uint32_t kept = 0;  // per byte of an ARGB pixel
  const int byteOf[4] = {16, 8, 0, 24};
  for (int i = 0; i < 4; ++i) {
    const int bits = std::min(8, std::popcount(masks[static_cast<size_t>(i)]));
    kept |= (masks[static_cast<size_t>(i)] == 0 ? 0xFFu : (0xFFu << (8 - bits)) & 0xFFu) << byteOf[i];
  }
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) line[x] &= kept;
  }
  return out;
}

// Leaves blocks of `bytes` bytes filled with a pattern behind, free, where the next picture
// of that size is likely to be made.
void DirtyFreeMemory(size_t bytes, char pattern) {
  for (int i = 0; i < 8; ++i) {
    void* p = std::malloc(bytes + static_cast<size_t>(i) * 16);
    std::memset(p, pattern, bytes + static_cast<size_t>(i) * 16);
    std::free(p);
  }
}

}  // namespace

TEST(BmpLayout, EveryKindLoadsWholeAsQtReadsItWithOrWithoutTrailingBytes) {
  TempFolder dir;
  for (const Kind& kind : Kinds()) {
    const std::string whole = BmpFile(kind.bmp);
    for (const std::string& trailing : {std::string(), std::string(300, '\x5A')}) {
      const std::string path = dir / "picture.bmp";
      WriteFile(path, whole + trailing);
      const QImage qt = QtRead(path);
      ASSERT_FALSE(qt.isNull()) << kind.what;
      QImage image;
      std::string error;
      ASSERT_TRUE(LoadPicture(path, image, error)) << kind.what << ": " << error;
      EXPECT_EQ(BitsQtReads(image, kind.bmp), qt) << kind.what << ", " << trailing.size() << " bytes after";
    }
  }
}

TEST(BmpLayout, EveryCutOfEveryKindIsRefusedAsCutThroughTheLoaderAndThePictureClass) {
  RegisterStandardPictureFormats();
  TempFolder dir;
  const std::string path = dir / "cut.bmp";
  for (const Kind& kind : Kinds()) {
    const std::string whole = BmpFile(kind.bmp);
    int loaded = 0, otherwise = 0;
    // From "BM" on: one byte is no bitmap at all. The loader's reader decodes from memory as
    // from the file (one cut in 50 from the file, the others from memory), and the picture
    // class reads a bitmap stream of 14 bytes or more as the loader does.
    for (size_t size = 2; size < whole.size(); ++size) {
      QByteArray bytes = QByteArray::fromStdString(whole.substr(0, size));
      QImage image;
      PictureRefusal refusal;
      bool read = false;
      if (size % 50 == 0) {
        WriteFile(path, bytes.toStdString());
        read = LoadPicture(path, image, refusal);
      } else {
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        read = DecodeBmp(stream, image, refusal);
      }
      if (read) ++loaded;
      else if (refusal.kind != PictureRefusalKind::DataEndsEarly || refusal.reader != "BMP") ++otherwise;
      if (size < 14) continue;
      QBuffer stream(&bytes);
      stream.open(QIODevice::ReadOnly);
      gdiplus::TGPPNGImage picture;
      picture.LoadFromStream(stream);
      if (!picture.Empty() || picture.Refusal().kind != PictureRefusalKind::DataEndsEarly) ++otherwise;
    }
    EXPECT_EQ(loaded, 0) << kind.what << ": of " << whole.size() - 2 << " cuts";
    EXPECT_EQ(otherwise, 0) << kind.what << ": refused otherwise";
  }
  std::string error;
  WriteFile(path, BmpFile(Kinds().front().bmp).substr(0, 60));
  QImage image;
  EXPECT_FALSE(LoadPicture(path, image, error, PictureLanguage::French));
  EXPECT_EQ(error, path + ": BMP: fichier tronqué: ses données s'arrêtent avant la fin de l'image");
}

// A 64 x 48 24-bit bitmap cut to 5,000 of its 9,270 bytes: refused on each load, however the
// memory a picture would take was left.
TEST(BmpLayout, ACutBitmapIsRefusedOnEveryLoad) {
  TempFolder dir;
  const std::string path = dir / "cut.bmp";
  const std::string whole = BmpFile({40, 64, 48, 24, 0, 0, {}, "", Rows(64, 48, 24)});
  ASSERT_EQ(whole.size(), 9270u);
  WriteFile(path, whole.substr(0, 5000));
  for (char pattern : {'\x00', '\x5A', '\xA5'}) {
    DirtyFreeMemory(64 * 48 * 4, pattern);
    QImage image;
    PictureRefusal refusal;
    EXPECT_FALSE(LoadPicture(path, image, refusal));
    EXPECT_EQ(refusal.kind, PictureRefusalKind::DataEndsEarly);
    EXPECT_TRUE(image.isNull());
  }
}

// Run-length data may end lines and the bitmap early and jump with deltas: the pixels it
// skips show the first colour of the table on every load, as Windows shows them.
TEST(BmpLayout, PixelsRunLengthDataSkipsShowTheFirstColourOnEveryLoad) {
  const int w = 64, h = 48;
  std::string data;
  data += std::string{static_cast<char>(w), 1, 0, 0};  // row 0 whole
  data += std::string{5, 2, 0, 0};                     // row 1: 5 pixels, then the end of its line
  data += std::string{0, 2, 3, 1, 4, 3, 0, 0};         // a jump to row 3's fourth pixel, 4 pixels
  data += std::string{static_cast<char>(w), 1, 0, 1};  // row 4 whole, then the end of the bitmap
  TempFolder dir;
  const std::string path = dir / "skips.bmp";
  WriteFile(path, BmpFile({40, w, h, 8, 1, 0, {}, Palette(256), data}));
  QImage expected(w, h, QImage::Format_ARGB32);
  const QRgb first = qRgb(0, 255, 40), one = qRgb(3, 254, 47), two = qRgb(6, 253, 54), three = qRgb(9, 252, 61);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int row = h - 1 - y;  // bottom-up
      QRgb c = first;
      if (row == 0 || row == 4) c = one;
      else if (row == 1 && x < 5) c = two;
      else if (row == 3 && x >= 3 && x < 7) c = three;
      expected.setPixel(x, y, c);
    }
  for (char pattern : {'\x5A', '\xA5', '\x33'}) {
    DirtyFreeMemory(static_cast<size_t>(w) * h, pattern);
    QImage image;
    std::string error;
    ASSERT_TRUE(LoadPicture(path, image, error)) << error;
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), expected) << "memory left with " << int(pattern);
  }
}

// Headers that lie: the data they declare is not in the file, whatever they say, and the
// refusal comes before the picture's memory is taken; offsets that point back into the headers
// are ignored, as Qt ignores them.
TEST(BmpLayout, HeadersThatDeclareMoreThanTheFileHoldsAreRefusedWithLittleMemory) {
  const std::string rows = Rows(13, 7, 24);
  std::string rleWithoutEnd = Rle8Rows(7);
  rleWithoutEnd.resize(rleWithoutEnd.size() - 2);
  const struct {
    const char* what;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"24-bit declaring 5000 x 5000 with 13 x 7 rows", BmpFile({40, 5000, 5000, 24, 0, 0, {}, "", rows}), false},
      {"24-bit top-down declaring 5000 x -5000", BmpFile({40, 5000, -5000, 24, 0, 0, {}, "", rows}), false},
      {"8-bit declaring 256 colours, the file ending in its table", BmpFile({40, 13, 7, 8, 0, 256, {}, Palette(100), ""}),
       false},
      {"pixel data past the file's end", BmpFile({40, 13, 7, 24, 0, 0, {}, "", rows}, 100000), false},
      {"pixel data at a negative offset", BmpFile({40, 13, 7, 24, 0, 0, {}, "", rows}, 0x80000000u), true},
      {"pixel data at an offset inside the headers", BmpFile({40, 13, 7, 24, 0, 0, {}, "", rows}, 20), true},
      {"RLE8 without its end of bitmap", BmpFile({40, 13, 7, 8, 1, 0, {}, Palette(256), rleWithoutEnd}), false},
      {"RLE8 declaring 6000 x 6000, 2 bytes of codes", BmpFile({40, 6000, 6000, 8, 1, 0, {}, Palette(256), "\0\0"}),
       false},
      {"bit fields whose masks the file lacks", BmpFile({40, 13, 7, 32, 3, 0, {}, "", ""}).substr(0, 60), false},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    const std::string path = dir / "lying.bmp";
    WriteFile(path, c.bytes);
    QImage image;
    PictureRefusal refusal;
    bool loaded = false;
    const size_t largest = testing_support::LargestAllocationOf([&] { loaded = LoadPicture(path, image, refusal); });
    EXPECT_EQ(loaded, c.loads) << c.what << ": " << refusal.Text();
    if (c.loads) {
      EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), QtRead(path)) << c.what;
    } else {
      EXPECT_EQ(refusal.kind, PictureRefusalKind::DataEndsEarly) << c.what << ": " << refusal.Text();
      EXPECT_LT(largest, size_t{1} << 20) << c.what;
    }
  }
}
