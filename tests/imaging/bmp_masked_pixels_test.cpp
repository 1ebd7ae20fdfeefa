// 16-bit and bit-field BMP files, written as disks hold them, show each colour sample
// stretched over 0-255 (its value x 255 over its mask's largest, rounded) through the picture
// loader and through the GDI+ picture class's bitmap stream: white 5-5-5 shows ffffff, not
// Qt's f8f8f8, an alpha bit 255, not 128, and a 10-bit colour its value, not 0.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bmp_builder.h"
#include "imaging/gdiplus_api.h"
#include "imaging/gdiplus_png_picture.h"
#include "imaging/picture_loader.h"
#include "test_support.h"

using testing_support::Bmp;
using testing_support::BmpFile;
using testing_support::Le;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Uncompressed rows of samples of `bits`, given top row first, as the file holds them: bottom
// row first unless `topDown`, each row padded to 32 bits.
std::string SampleRows(const std::vector<std::vector<uint32_t>>& rows, int bits, bool topDown) {
  std::string data;
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string row;
    for (uint32_t sample : rows[topDown ? i : rows.size() - 1 - i]) row += Le(sample, bits / 8);
    row.resize((row.size() + 3) / 4 * 4, '\0');
    data += row;
  }
  return data;
}

// ARGB colours in hexadecimal, in order.
std::string Hex(const std::vector<uint32_t>& colours) {
  std::string text;
  for (uint32_t argb : colours) {
    char colour[10];
    std::snprintf(colour, sizeof colour, "%08x", argb);
    text += (text.empty() ? "" : " ") + std::string(colour);
  }
  return text;
}

// The pixels of a picture in ARGB, top row first, in hexadecimal.
std::string Pixels(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::vector<uint32_t> colours;
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x) colours.push_back(argb.pixel(x, y));
  return Hex(colours);
}

}  // namespace

TEST(BmpMaskedPixels, EachMaskShowsItsSamplesOverTheWholeRangeThroughTheLoaderAndThePictureClass) {
  RegisterStandardPictureFormats();
  ASSERT_TRUE(gdiplus::GdiPlusAvailable()) << "libgdiplus is installed by scripts/install-deps.sh";
  // Each picture is 4 x 2: the samples, then the same reversed. Worked by hand: of 5 bits,
  // 31 -> 255, 16 -> 132 (0x84), 1 -> 8; of 6 bits, 63 -> 255, 32 -> 130 (0x82), 1 -> 4; of 4
  // bits, v x 17; of 1 bit, 255; of 10 bits, 512 -> 128; of 2 bits, 2 -> 170 (0xaa).
  const std::vector<uint32_t> mask555 = {}, mask565 = {0xF800, 0x07E0, 0x001F};
  const struct {
    const char* what;
    int header, bits, compression;
    std::vector<uint32_t> masks;
    bool topDown;
    std::vector<uint32_t> samples, shown;  // a row's samples and the ARGB each shows
  } rows[] = {
      {"5-5-5, bottom-up", 40, 16, 0, mask555, false,
       {0x7FFF, 0x4210, 0x7E01, 0x0000}, {0xffffffff, 0xff848484, 0xffff8408, 0xff000000}},
      {"5-5-5, top-down", 40, 16, 0, mask555, true,
       {0x7FFF, 0x4210, 0x7E01, 0x0000}, {0xffffffff, 0xff848484, 0xffff8408, 0xff000000}},
      {"5-6-5 bit fields, bottom-up", 40, 16, 3, mask565, false,
       {0xFFFF, 0x8410, 0xF820, 0x07E0}, {0xffffffff, 0xff848284, 0xffff0400, 0xff00ff00}},
      {"5-6-5 bit fields, top-down", 40, 16, 3, mask565, true,
       {0xFFFF, 0x8410, 0xF820, 0x07E0}, {0xffffffff, 0xff848284, 0xffff0400, 0xff00ff00}},
      {"5-6-5 bit fields, V5 header", 124, 16, 3, mask565, false,
       {0xFFFF, 0x8410, 0xF820, 0x07E0}, {0xffffffff, 0xff848284, 0xffff0400, 0xff00ff00}},
      {"4-4-4-4 bit fields, V4 header", 108, 16, 3, {0x0F00, 0x00F0, 0x000F, 0xF000}, false,
       {0xFFFF, 0x8888, 0x1F00, 0x0000}, {0xffffffff, 0x88888888, 0x11ff0000, 0x00000000}},
      {"1-5-5-5 bit fields, V5 header", 124, 16, 3, {0x7C00, 0x03E0, 0x001F, 0x8000}, true,
       {0xFFFF, 0x7FFF, 0x8210, 0x8000}, {0xffffffff, 0x00ffffff, 0xff008484, 0xff000000}},
      {"2-10-10-10 bit fields, 32 bits, V4 header", 108, 32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000},
       false, {0xFFFFFFFF, 0xA00FFC00, 0x40000000, 0xC0000200}, {0xffffffff, 0xaa80ff00, 0x55000000, 0xff000080}},
      {"8-8-8 bit fields, 32 bits", 40, 32, 3, {0xFF0000, 0xFF00, 0xFF}, true,
       {0xFFFFFF, 0x808080, 0x123456, 0x000000}, {0xffffffff, 0xff808080, 0xff123456, 0xff000000}},
  };
  TempFolder dir;
  for (const auto& row : rows) {
    const std::vector<uint32_t> reversed(row.samples.rbegin(), row.samples.rend());
    const std::string data = SampleRows({row.samples, reversed}, row.bits, row.topDown);
    const int height = row.topDown ? -2 : 2;
    const std::string path = dir / "masked.bmp";
    WriteFile(path, BmpFile({row.header, 4, height, row.bits, row.compression, 0, row.masks, "", data}));
    std::vector<uint32_t> shown = row.shown;
    shown.insert(shown.end(), row.shown.rbegin(), row.shown.rend());
    const std::string expected = Hex(shown);
    QImage image;
    std::string error;
    ASSERT_TRUE(LoadPicture(path, image, error)) << row.what << ": " << error;
    EXPECT_EQ(Pixels(image), expected) << row.what << ", the picture loader";
    // The picture class keeps premultiplied pixels: the opaque pictures come back exact.
    bool opaque = true;
    for (uint32_t argb : row.shown) opaque = opaque && qAlpha(argb) == 255;
    if (!opaque) continue;
    gdiplus::TGPPNGImage picture;
    ASSERT_TRUE(picture.LoadFromFile(path)) << row.what << ": " << picture.Error();
    EXPECT_EQ(Pixels(picture.GetAsBitmap()), expected) << row.what << ", the picture class";
  }
}

// Every sample of 5 and 6 bits shows the byte nearest its value x 255 over 31 or 63 (never a
// tie: those fractions have odd denominators), a 5-5-5 picture and a 5-6-5 one. Repeating a
// sample's high bits below them, as some readers do, falls one short or over at 4 values of 5
// bits (3 gives 24 for 24.68) and 10 of 6 bits.
TEST(BmpMaskedPixels, EverySampleOfFiveAndSixBitsShowsTheByteNearestItsValue) {
  const auto five = [](uint32_t v) { return static_cast<uint32_t>(std::lround(v * 255.0 / 31)); };
  const auto six = [](uint32_t v) { return static_cast<uint32_t>(std::lround(v * 255.0 / 63)); };
  std::vector<uint32_t> plain, fields, plainShown, fieldsShown;
  for (uint32_t v = 0; v < 32; ++v) {
    plain.push_back((v << 10) | ((31 - v) << 5) | v);
    plainShown.push_back(0xff000000 | five(v) << 16 | five(31 - v) << 8 | five(v));
  }
  for (uint32_t v = 0; v < 64; ++v) {
    const uint32_t low = v & 31;
    fields.push_back(low << 11 | v << 5 | (31 - low));
    fieldsShown.push_back(0xff000000 | five(low) << 16 | six(v) << 8 | five(31 - low));
  }
  TempFolder dir;
  const struct {
    const char* what;
    Bmp bmp;
    std::string shown;
  } pictures[] = {
      {"5-5-5", {40, 32, 1, 16, 0, 0, {}, "", SampleRows({plain}, 16, false)}, Hex(plainShown)},
      {"5-6-5", {40, 64, 1, 16, 3, 0, {0xF800, 0x07E0, 0x001F}, "", SampleRows({fields}, 16, false)}, Hex(fieldsShown)},
  };
  for (const auto& picture : pictures) {
    const std::string path = dir / "every sample.bmp";
    WriteFile(path, BmpFile(picture.bmp));
    QImage image;
    std::string error;
    ASSERT_TRUE(LoadPicture(path, image, error)) << picture.what << ": " << error;
    EXPECT_EQ(Pixels(image), picture.shown) << picture.what;
  }
}
