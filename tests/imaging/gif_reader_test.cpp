// GIF pictures through the picture loader, from real files: a small image on a larger logical
// screen loads as Qt's own reader makes it (the screen the background's colour, the image in
// its place), up to the floor a screen may pass its data by; a file that ends inside an
// image's data is refused as cut.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "gif_builder.h"
#include "imaging/gif_blocks.h"
#include "imaging/picture_loader.h"
#include "largest_allocation.h"
#include "test_support.h"

using testing_support::GifFile;
using testing_support::GifLzw;

namespace {

// The colours of the builder's global table: entry 0 (the background) and entry 1.
constexpr QRgb kBackground = 0xFFFFFFFFu, kIndexOne = 0xFF3070A0u;

// Qt's own GIF reader, named explicitly, gives the reference picture every load is compared
// against.
QImage QtRead(const std::string& gif) {
  QByteArray bytes(gif.data(), static_cast<qsizetype>(gif.size()));
  QBuffer stream(&bytes);
  stream.open(QIODevice::ReadOnly);
  return QImageReader(&stream, "GIF").read();
}

}  // namespace

TEST(GifReader, ASmallImageOnALargerScreenLoadsAsQtReadsIt) {
  const struct {
    const char* what;
    int screenWidth, screenHeight, left, top, width, height;
    int pictureWidth, pictureHeight;  // the picture Qt makes
  } rows[] = {
      {"16 x 16 on a 200 x 200 screen", 200, 200, 0, 0, 16, 16, 200, 200},
      {"16 x 16 on a 2000 x 2000 screen", 2000, 2000, 0, 0, 16, 16, 2000, 2000},
      {"16 x 16 in the middle of a 2048 x 2048 screen (the floor)", 2048, 2048, 1000, 1000, 16, 16, 2048, 2048},
      {"16 x 16 on a 4096 x 1024 screen (as many pixels)", 4096, 1024, 4000, 1000, 16, 16, 4096, 1024},
      {"no screen size: the picture from the image's place", 0, 0, 2000, 1500, 16, 16, 2016, 1516},
      {"no screen width", 0, 300, 40, 20, 16, 16, 56, 300},
      {"no screen height", 1800, 0, 0, 2200, 16, 16, 1800, 2216},
  };
  // Registration comes before loading, so LoadPicture has the GIF reader in place.
  RegisterStandardPictureFormats();
  testing_support::TempFolder dir;
  for (const auto& row : rows) {
    // One colour, so that the image's data is at its least.
    const std::string gif = GifFile(row.screenWidth, row.screenHeight,
                                    {{row.left, row.top, row.width, row.height,
                                      GifLzw(std::string(static_cast<size_t>(row.width) * row.height, '\x01'), 2), 2}});
    const std::string path = dir / "small image.gif";
    testing_support::WriteFile(path, gif);
    QImage image;
    std::string error;
    ASSERT_TRUE(LoadPicture(path, image, error)) << row.what << " (" << gif.size() << " bytes): " << error;
    const QImage qt = QtRead(gif);
    ASSERT_EQ(qt.size(), QSize(row.pictureWidth, row.pictureHeight)) << row.what;
    ASSERT_EQ(image.size(), qt.size()) << row.what;
    // Format and every byte of each scan line must match Qt's, not just the colours.
    ASSERT_EQ(image.format(), qt.format()) << row.what;
    for (int y = 0; y < image.height(); ++y)
      ASSERT_EQ(memcmp(image.constScanLine(y), qt.constScanLine(y), static_cast<size_t>(image.bytesPerLine())), 0)
          << row.what << ", row " << y;
    // The image in its place, the rest of the screen the background's colour.
    const QRect placed(row.left, row.top, row.width, row.height);
    // Samples the image's corners (bottomRight is inclusive), the picture's corners and the pixel
    // just right of the image. Points outside the picture are skipped.
    for (const QPoint& at : {placed.topLeft(), placed.bottomRight(), QPoint(0, 0),
                             QPoint(image.width() - 1, image.height() - 1), QPoint(row.left + row.width, row.top)}) {
      if (!image.rect().contains(at)) continue;
      EXPECT_EQ(image.pixel(at), placed.contains(at) ? kIndexOne : kBackground)
          << row.what << " at " << at.x() << ", " << at.y();
    }
  }
}

TEST(GifReader, AScreenBeyondTheFloorAndItsDataIsRefusedWithLittleMemory) {
  const std::string solid16(256, '\x01');
  const struct {
    const char* what;
    std::string gif;
    std::string refusal;
  } rows[] = {
      {"16 x 16 on a 2049 x 2048 screen", GifFile(2049, 2048, {{0, 0, 16, 16, GifLzw(solid16, 2), 2}}),
       "GIF: données insuffisantes: 14 octets ne peuvent remplir une image de 2049 x 2048 pixels"},
      {"10 x 10 on a 6324 x 6324 screen",
       GifFile(6324, 6324, {{0, 0, 10, 10, GifLzw(std::string(100, '\x01'), 2), 2}}),
       "GIF: données insuffisantes: 8 octets ne peuvent remplir une image de 6324 x 6324 pixels"},
      {"no screen size, 16 x 16 placed at 3000, 2000", GifFile(0, 0, {{3000, 2000, 16, 16, GifLzw(solid16, 2), 2}}),
       "GIF: données insuffisantes: 14 octets ne peuvent remplir une image de 3016 x 2016 pixels"},
  };
  RegisterStandardPictureFormats();
  testing_support::TempFolder dir;
  for (const auto& row : rows) {
    const std::string path = dir / "large screen.gif";
    testing_support::WriteFile(path, row.gif);
    QImage image;
    std::string error;
    bool loaded = true;
    // The largest single allocation made while loading must stay under 1 MiB. A 2049 × 2048
    // picture would need over 4 MiB even at one byte a pixel, so the refusal has to come before
    // any picture is made.
    const size_t largest = testing_support::LargestAllocationOf([&] { loaded = LoadPicture(path, image, error); });
    EXPECT_FALSE(loaded) << row.what;
    // The loader prefixes each refusal with the path and ": ".
    EXPECT_EQ(error, path + ": " + row.refusal) << row.what << " (" << row.gif.size() << " bytes)";
    EXPECT_LT(largest, size_t{1} << 20) << row.what;
  }
}

TEST(GifReader, AFileEndingInsideAnImagesDataIsRefusedAsCut) {
  // The rows show that the file ends with the empty sub-block and then the trailer. Dropping 1
  // byte loses the trailer, and dropping 2 loses the empty sub-block too.
  const std::string whole = testing_support::SolidGif(1200, 900);
  const std::string small = GifFile(200, 200, {{0, 0, 16, 16, GifLzw(std::string(256, '\x01'), 2), 2}});
  const std::string comment = std::string("\x21\xFE", 2) + testing_support::GifSubBlocks("made by hand");
  const std::string pattern(1200 * 900, '\x02');
  // Two full-size images, the second with index 2. Cutting 10 bytes off the end lands in the
  // second image's data while the first is whole.
  const std::string two = GifFile(1200, 900, {{0, 0, 1200, 900, GifLzw(std::string(1200 * 900, '\x01'), 2), 2},
                                              {0, 0, 1200, 900, GifLzw(pattern, 2), 2}});
  const std::string cut = "GIF: fichier tronqué: ses données s'arrêtent avant la fin de l'image";
  const struct {
    const char* what;
    std::string gif;
    std::string refusal;  // empty: loads whole
  } rows[] = {
      {"1200 x 900 cut in the middle of its data", whole.substr(0, whole.size() / 2), cut},
      {"1200 x 900 cut before its last sub-block's end", whole.substr(0, whole.size() - 4), cut},
      {"1200 x 900 without the empty sub-block that ends its data", whole.substr(0, whole.size() - 2), cut},
      {"16 x 16 on a 200 x 200 screen cut in its data", small.substr(0, small.size() - 5), cut},
      {"the second image cut in its data", two.substr(0, two.size() - 10), cut},
      {"1200 x 900 without its trailer", whole.substr(0, whole.size() - 1), ""},
      {"1200 x 900 cut in a comment after its image", whole.substr(0, whole.size() - 1) + comment.substr(0, 8), ""},
  };
  RegisterStandardPictureFormats();
  testing_support::TempFolder dir;
  for (const auto& row : rows) {
    const std::string path = dir / "cut.gif";
    testing_support::WriteFile(path, row.gif);
    QImage image;
    std::string error;
    bool loaded = false;
    const size_t largest = testing_support::LargestAllocationOf([&] { loaded = LoadPicture(path, image, error); });
    if (row.refusal.empty()) {
      ASSERT_TRUE(loaded) << row.what << ": " << error;
      EXPECT_EQ(image.size(), QSize(1200, 900)) << row.what;
      // The last pixel carries index 1, so the image's data was decoded to its end.
      EXPECT_EQ(image.pixel(1199, 899), kIndexOne) << row.what;
    } else {
      EXPECT_FALSE(loaded) << row.what;
      EXPECT_TRUE(image.isNull()) << row.what;
      EXPECT_EQ(error, path + ": " + row.refusal) << row.what;
      // Refused from its blocks, before Qt's reader takes the picture.
      EXPECT_LT(largest, row.gif.size() + (size_t{1} << 20)) << row.what;
    }
  }
}
