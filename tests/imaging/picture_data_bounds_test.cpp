// Valid pictures at the densest coding each format allows load whole through the picture
// loader: the least data the readers ask of a picture is a floor that no valid file crosses.
// Solid pictures code to the least data: a solid JPEG with optimised tables takes exactly two
// bits a block (sequential) or one bit a block in its DC first scan (progressive), a solid GIF
// whose coder keeps its table full takes a 12-bit code for every 4091 pixels, and zlib's best
// compression of a solid PNG comes within a few percent of deflate's 1032 to 1.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cstdlib>

#include "gif_builder.h"
#include "imaging/gdiplus_png_picture.h"
#include "imaging/picture_loader.h"
#include "imaging/png_chunks.h"
#include "jpeg_builder.h"
#include "png_builder.h"
#include "test_support.h"

using testing_support::EncodeJpeg;
using testing_support::JpegOptions;
using testing_support::SolidPicture;

namespace {

constexpr QRgb kSolid = 0xFF3070A0u;

// A picture as Qt's own JPEG writer writes it.
std::string QtJpeg(const QImage& picture, int quality, bool progressive) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  writer.setProgressiveScanWrite(progressive);
  if (!writer.write(picture)) return {};
  return data.toStdString();
}

// A grey PNG whose every sample is 0, at zlib's best compression.
std::string BlackPng(int width, int height, int bitDepth) {
  const std::string row = '\0' + std::string((static_cast<size_t>(width) * bitDepth + 7) / 8, '\0');
  std::string rows;
  for (int y = 0; y < height; ++y) rows += row;
  return testing_support::PngHead(width, height, bitDepth, 0) + testing_support::PngChunk("IDAT", testing_support::Deflate(rows)) +
         testing_support::PngChunk("IEND", "");
}

bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace

TEST(PictureDataBounds, ValidPicturesAtEachFormatsDensestCodingLoadWhole) {
  const QImage solid = SolidPicture(2000, 1500);
  const std::string arithmetic = EncodeJpeg(solid, {90, false, true});
  const struct {
    const char* what;
    std::string name, bytes;
    int width, height;
    int tolerance;  // how far the decoded colour may be from the picture's (-1: not compared)
  } rows[] = {
      {"progressive JPEG, quality 100 (libjpeg)", "solid.jpg", EncodeJpeg(solid, {100, true}), 2000, 1500, 4},
      {"progressive JPEG, quality 5 (libjpeg)", "solid.jpg", EncodeJpeg(solid, {5, true}), 2000, 1500, -1},
      {"progressive JPEG, quality 1, 4:4:4 (libjpeg)", "solid.jpg", EncodeJpeg(solid, {1, true, false, false}), 2000,
       1500, -1},
      {"progressive JPEG, quality 100 (Qt)", "solid.jpg", QtJpeg(solid, 100, true), 2000, 1500, 4},
      {"progressive JPEG, quality 1 (Qt)", "solid.jpg", QtJpeg(solid, 1, true), 2000, 1500, -1},
      {"progressive JPEG of odd size", "solid.jpg", EncodeJpeg(SolidPicture(2001, 1499), {50, true}), 2001, 1499, 8},
      {"baseline JPEG, two bits a block", "solid.jpg", EncodeJpeg(solid, {90}), 2000, 1500, 4},
      {"baseline JPEG, 4:4:4", "solid.jpg", EncodeJpeg(solid, {90, false, false, false}), 2000, 1500, 4},
      {"baseline JPEG, grey", "solid.jpg", EncodeJpeg(solid, {90, false, false, true, 0, true}), 2000, 1500, -1},
      {"baseline JPEG, a restart marker every row", "solid.jpg", EncodeJpeg(solid, {90, false, false, true, 1}), 2000,
       1500, 4},
      {"baseline JPEG, quality 1 (Qt)", "solid.jpg", QtJpeg(solid, 1, false), 2000, 1500, -1},
      {"arithmetic-coded JPEG", "solid.jpg", arithmetic, 2000, 1500, 4},
      {"arithmetic-coded progressive JPEG", "solid.jpg", EncodeJpeg(solid, {90, true, true}), 2000, 1500, 4},
      {"GIF of 1200 x 900", "solid.gif", testing_support::SolidGif(1200, 900), 1200, 900, 0},
      {"GIF of 4000 x 3000, its code table kept full", "solid.gif", testing_support::SolidGif(4000, 3000, true), 4000,
       3000, 0},
      {"GIF of 8-bit codes", "solid.gif",
       testing_support::GifFile(640, 480, {{0, 0, 640, 480, testing_support::GifLzw(std::string(640 * 480, '\x01'), 8), 8}}),
       640, 480, 0},
      {"PNG, 8-bit grey, zlib's best", "black.png", BlackPng(4000, 3000, 8), 4000, 3000, -1},
      {"PNG, 1-bit grey, zlib's best", "black.png", BlackPng(6000, 6000, 1), 6000, 6000, -1},
  };
  RegisterStandardPictureFormats();
  testing_support::TempFolder dir;
  for (const auto& row : rows) {
    ASSERT_FALSE(row.bytes.empty()) << row.what;
    const std::string path = dir / row.name;
    testing_support::WriteFile(path, row.bytes);
    QImage image;
    std::string error;
    ASSERT_TRUE(LoadPicture(path, image, error)) << row.what << ": " << error;
    ASSERT_EQ(image.size(), QSize(row.width, row.height)) << row.what;
    // Decoded to its last pixel: the same colour as its first.
    EXPECT_EQ(image.pixel(row.width - 1, row.height - 1), image.pixel(0, 0)) << row.what;
    if (row.tolerance >= 0) {
      EXPECT_TRUE(Near(image.pixel(0, 0), kSolid, row.tolerance)) << row.what << ": " << std::hex << image.pixel(0, 0);
    }
  }
  // zlib's best is within a few percent of deflate's densest: the PNG bound is no loose one.
  PngHeader header;
  PictureRefusal refusal;
  const std::string black = BlackPng(4000, 3000, 8);
  ASSERT_TRUE(CheckPngChunks(black.data(), black.size(), header, refusal)) << refusal.Text();
  const long long idat = static_cast<long long>(black.size()) - 8 - 25 - 12 - 12;
  EXPECT_GT(PngRawBytes(header), idat * (kDeflateMostBytesPerByte - 40));
  // Through GDI+ too.
  ASSERT_TRUE(gdiplus::GdiPlusAvailable()) << "libgdiplus is installed by scripts/install-deps.sh";
  const std::string path = dir / "black.png";
  testing_support::WriteFile(path, black);
  QImage image;
  EXPECT_TRUE(gdiplus::ReadPngThroughGdiPlus(path, image, refusal)) << refusal.Text();
  EXPECT_EQ(image.size(), QSize(4000, 3000));
}
