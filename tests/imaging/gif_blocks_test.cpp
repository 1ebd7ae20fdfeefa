// The block structure of a GIF file (its screen, each image with the data it holds, where the
// reading stops), the picture Qt's reader makes for it, and the most pixels its data can fill.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>

#include "gif_builder.h"
#include "imaging/gif_blocks.h"

using testing_support::GifFile;
using testing_support::GifLzw;
using testing_support::GifSubBlocks;

namespace {

// Low byte first, as GIF stores sizes: 300 gives the bytes 2C 01.
std::string Le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// The header and a logical screen descriptor with these flags.
std::string Head(int width, int height, unsigned char flags = 0) {
  // 13 bytes in all: 6 for the signature, 4 for the size, then the flags, background index and
  // aspect byte. This is why ends below start from 13.
  return "GIF89a" + Le16(width) + Le16(height) + std::string{static_cast<char>(flags), 0, 0};
}

// An image descriptor with these flags, then the code size.
std::string Descriptor(int left, int top, int width, int height, unsigned char flags = 0) {
  // 10 bytes: the ',' introducer, four 16-bit fields and the flags. Callers append the code size
  // and any local table themselves, hence 13 + 10 in the ends.
  return "," + Le16(left) + Le16(top) + Le16(width) + Le16(height) + std::string(1, static_cast<char>(flags));
}

// One expected image: data is the count of data bytes inside its sub-blocks, and whole says
// whether that data ended in the empty sub-block.
struct Image {
  long long left, top, width, height;
  int codeSize;
  long long data;
  bool whole;
};

}  // namespace

TEST(GifBlocks, TheScreenAndEachImageAreReadWithTheDataTheyHold) {
  const std::string head = Head(300, 200);
  // 10 descriptor bytes, code size 2, then "abcde" as sub-blocks ending in an empty one.
  const std::string image = Descriptor(1, 2, 30, 20) + "\x02" + GifSubBlocks("abcde");
  const std::string comment = std::string("\x21\xFE", 2) + GifSubBlocks("made by hand");
  // A graphic control extension: introducer, label, a 4-byte block with its length byte, and the
  // terminating zero.
  const std::string control("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);
  // end is where reading stopped. The rows show that it excludes the trailer: "screen and trailer"
  // ends at 13, not 14.
  const struct {
    const char* what;
    std::string bytes;
    long long screenWidth, screenHeight;
    std::vector<Image> images;
    bool trailer;
    size_t end;
  } rows[] = {
      {"screen only", head, 300, 200, {}, false, 13},
      {"screen and trailer", head + ";", 300, 200, {}, true, 13},
      {"a global table of 4 entries", Head(300, 200, 0x81) + std::string(12, '\x07') + ";", 300, 200, {}, true, 25},
      {"a global table of 256 entries", Head(300, 200, 0x87) + std::string(768, '\x07') + image + ";", 300, 200,
       {{1, 2, 30, 20, 2, 5, true}}, true, 13 + 768 + image.size()},
      {"one image", head + image + ";", 300, 200, {{1, 2, 30, 20, 2, 5, true}}, true, 13 + image.size()},
      {"data in several sub-blocks", head + Descriptor(0, 0, 300, 200) + "\x08" + GifSubBlocks(std::string(600, 'd')) + ";",
       300, 200, {{0, 0, 300, 200, 8, 600, true}}, true, 13 + 10 + 1 + 3 + 600 + 1},
      {"extensions before the image", head + control + comment + image + ";", 300, 200, {{1, 2, 30, 20, 2, 5, true}},
       true, 13 + control.size() + comment.size() + image.size()},
      {"a local table", head + Descriptor(0, 0, 4, 4, 0x80) + std::string(6, '\x09') + "\x02" + GifSubBlocks("xy") + ";",
       300, 200, {{0, 0, 4, 4, 2, 2, true}}, true, 13 + 10 + 6 + 1 + 4},
      {"two images", head + image + control + image + ";", 300, 200,
       {{1, 2, 30, 20, 2, 5, true}, {1, 2, 30, 20, 2, 5, true}}, true, 13 + 2 * image.size() + control.size()},
      {"cut in its data", head + Descriptor(0, 0, 30, 20) + "\x02\x0A" "abc", 300, 200, {{0, 0, 30, 20, 2, 3, false}},
       false, 13 + 10 + 5},
      {"cut before its code size", head + Descriptor(0, 0, 18763, 1271), 300, 200, {{0, 0, 18763, 1271, 0, 0, false}},
       false, 23},
      {"cut in its descriptor", head + Descriptor(0, 0, 30, 20).substr(0, 6), 300, 200, {}, false, 13},
      {"cut in its local table", head + Descriptor(0, 0, 4, 4, 0x81) + "abc", 300, 200, {{0, 0, 4, 4, 0, 0, false}},
       false, 13 + 10},
      {"cut in an extension", head + comment.substr(0, 6), 300, 200, {}, false, 13 + 6},
      {"a byte that begins no block", head + image + "Z" + image + ";", 300, 200, {{1, 2, 30, 20, 2, 5, true}}, false,
       13 + image.size()},
      {"a zero byte that begins no block", head + std::string(1, '\0') + image, 300, 200, {}, false, 13},
      {"nothing after the trailer", head + ";" + image, 300, 200, {}, true, 13},
      {"shorter than a screen descriptor", head.substr(0, 12), 0, 0, {}, false, 12},
  };
  for (const auto& row : rows) {
    const GifBlocks read = ReadGifBlocks(row.bytes.data(), row.bytes.size());
    EXPECT_EQ(read.screenWidth, row.screenWidth) << row.what;
    EXPECT_EQ(read.screenHeight, row.screenHeight) << row.what;
    EXPECT_EQ(read.trailer, row.trailer) << row.what;
    EXPECT_EQ(read.end, row.end) << row.what;
    ASSERT_EQ(read.images.size(), row.images.size()) << row.what;
    for (size_t i = 0; i < row.images.size(); ++i) {
      const GifImageBlock& got = read.images[i];
      const Image& want = row.images[i];
      EXPECT_EQ(got.left, want.left) << row.what;
      EXPECT_EQ(got.top, want.top) << row.what;
      EXPECT_EQ(got.width, want.width) << row.what;
      EXPECT_EQ(got.height, want.height) << row.what;
      EXPECT_EQ(got.minCodeSize, want.codeSize) << row.what;
      EXPECT_EQ(got.dataBytes, want.data) << row.what;
      EXPECT_EQ(got.whole, want.whole) << row.what;
    }
  }
}

TEST(GifBlocks, ThePictureIsTheOneQtsReaderMakes) {
  const std::string pixels(600, '\x01');
  const struct {
    int screenWidth, screenHeight, left, top, width, height;
  } rows[] = {{300, 200, 0, 0, 30, 20}, {0, 0, 7, 9, 30, 20},  {0, 50, 5, 0, 30, 20},
              {40, 0, 0, 3, 30, 20},    {10, 10, 0, 0, 30, 20}, {300, 200, 400, 300, 30, 20}};
  for (const auto& row : rows) {
    const std::string gif =
        GifFile(row.screenWidth, row.screenHeight, {{row.left, row.top, row.width, row.height, GifLzw(pixels, 2), 2}});
    const GifBlocks read = ReadGifBlocks(gif.data(), gif.size());
    ASSERT_EQ(read.images.size(), 1u);
    long long width = 0, height = 0;
    GifPictureSize(read, width, height);
    QByteArray bytes(gif.data(), static_cast<qsizetype>(gif.size()));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    const QImage picture = QImageReader(&stream, "GIF").read();
    // The expected size is whatever Qt's reader makes of the same bytes, so GifPictureSize follows
    // Qt in each case.
    EXPECT_EQ(QSize(static_cast<int>(width), static_cast<int>(height)), picture.size())
        << "screen " << row.screenWidth << " x " << row.screenHeight << ", image at " << row.left << ", " << row.top;
  }
}

TEST(GifBlocks, TheDataMustFillEachImageAndThePicture) {
  const auto gif = [](long long screenWidth, long long screenHeight, std::vector<GifImageBlock> images) {
    GifBlocks blocks;
    blocks.screenWidth = screenWidth;
    blocks.screenHeight = screenHeight;
    blocks.images = std::move(images);
    return blocks;
  };
  // Builds an image with code size 2, its data whole and `data` bytes.
  const auto image = [](long long width, long long height, long long data, long long left = 0, long long top = 0) {
    return GifImageBlock{left, top, width, height, 2, data, true};
  };
  const struct {
    const char* what;
    GifBlocks blocks;
    long long width, height, bytes;  // the refusal's numbers; 0 x 0 when the data fills all
  } rows[] = {
      {"one byte, 2730 pixels", gif(2730, 1, {image(2730, 1, 1)}), 0, 0, 0},
      {"one byte, 2731 pixels", gif(2731, 1, {image(2731, 1, 1)}), 2731, 1, 1},
      {"three bytes, 8192 pixels", gif(128, 64, {image(128, 64, 3)}), 0, 0, 0},
      {"three bytes, 8193 pixels", gif(8193, 1, {image(8193, 1, 3)}), 8193, 1, 3},
      {"no data", gif(18763, 1271, {image(18763, 1271, 0)}), 18763, 1271, 0},
      {"an empty image", gif(1, 1, {image(0, 0, 0), image(1, 1, 1)}), 0, 0, 0},
      {"a screen the images cannot fill", gif(6324, 6324, {image(10, 10, 40)}), 6324, 6324, 40},
      {"a screen that two images fill", gif(2730, 2, {image(2730, 1, 1), image(2730, 1, 1, 0, 1)}), 0, 0, 0},
      {"the second image short", gif(100, 100, {image(100, 100, 4000), image(6000, 6000, 2)}), 6000, 6000, 2},
      {"no screen: the picture from the image", gif(0, 0, {image(2730, 1, 1)}), 0, 0, 0},
      // The screen is the background's: up to the floor, whatever the data.
      {"a 200 x 200 screen, a 16 x 16 image", gif(200, 200, {image(16, 16, 14)}), 0, 0, 0},
      {"a screen at the floor", gif(2048, 2048, {image(16, 16, 14)}), 0, 0, 0},
      {"a screen as large as the floor in another shape", gif(8192, 512, {image(1, 1, 1)}), 0, 0, 0},
      {"a screen one pixel beyond the floor", gif(2048, 2049, {image(16, 16, 14)}), 2048, 2049, 14},
      {"a screen beyond the floor that the data fills", gif(4096, 4096, {image(16, 16, 6144)}), 0, 0, 0},
      {"a screen beyond the floor one byte short", gif(4096, 4096, {image(16, 16, 6143)}), 4096, 4096, 6143},
      {"an image at the floor its data cannot fill", gif(2048, 2048, {image(2048, 2048, 1535)}), 2048, 2048, 1535},
      {"no screen: the picture from the image's place", gif(0, 0, {image(2730, 1, 1, 1, 0)}), 0, 0, 0},
      {"no screen: the image's place beyond the floor", gif(0, 0, {image(16, 16, 14, 3000, 2000)}), 3016, 2016, 14},
  };
  for (const auto& row : rows) {
    PictureRefusal refusal;
    // A width of 0 in the row means the data fills everything and no refusal is expected.
    const bool fills = row.width == 0;
    EXPECT_EQ(GifDataFillsPictures(row.blocks, refusal), fills) << row.what;
    if (!fills) {
      EXPECT_EQ(refusal.kind, PictureRefusalKind::NotEnoughData) << row.what;
      // The refusal carries the picture's width, its height and the data bytes, in that order.
      EXPECT_EQ(refusal.numbers[0], row.width) << row.what;
      EXPECT_EQ(refusal.numbers[1], row.height) << row.what;
      EXPECT_EQ(refusal.numbers[2], row.bytes) << row.what;
    }
  }
}

TEST(GifBlocks, AFileEndingInsideAnImagesDataIsCut) {
  const std::string head = Head(300, 200);
  const std::string image = Descriptor(0, 0, 30, 20) + "\x02" + GifSubBlocks("abcde");
  const std::string comment = std::string("\x21\xFE", 2) + GifSubBlocks("made by hand");
  const struct {
    const char* what;
    std::string bytes;
    bool whole;
  } rows[] = {
      {"whole", head + image + ";", true},
      {"without its trailer", head + image, true},
      {"cut in a comment after its image", head + image + comment.substr(0, 6), true},
      {"no image", head + ";", true},
      {"cut in its data", head + image.substr(0, image.size() - 3), false},
      {"cut before the empty sub-block", head + image.substr(0, image.size() - 1), false},
      {"cut before its first sub-block", head + image.substr(0, 11), false},
      {"cut before its code size", head + image.substr(0, 10), false},
      {"the second image cut", head + image + image.substr(0, image.size() - 1), false},
  };
  for (const auto& row : rows) {
    const GifBlocks read = ReadGifBlocks(row.bytes.data(), row.bytes.size());
    PictureRefusal refusal;
    EXPECT_EQ(GifImagesWhole(read, refusal), row.whole) << row.what;
    // A whole file leaves the refusal's kind at None.
    EXPECT_EQ(refusal.kind, row.whole ? PictureRefusalKind::None : PictureRefusalKind::DataEndsEarly) << row.what;
  }
}
