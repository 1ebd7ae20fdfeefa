// The PNG codec's reader decodes every colour type, bit depth, transparency, gamma and
// interlacing into the same pixels as libpng's own simplified reading interface, a 16-bit file
// without gAMA taken as sRGB (as the simplified interface takes it when the file says so); a
// file without gAMA gives the same pixels through libpng, through GDI+ and through Qt.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <png.h>

#include "imaging/gdiplus_png_picture.h"
#include "imaging/picture_loader.h"
#include "png_builder.h"
#include "test_support.h"

using testing_support::PatternPng;
using testing_support::PngChunk;
using testing_support::PngHead;

namespace {

// libpng's simplified interface, as the reference: 8-bit sRGB, blue-green-red-alpha.
QImage SimplifiedDecode(const std::string& bytes) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return {};
  png.format = PNG_FORMAT_BGRA;
  QImage out(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
  if (!png_image_finish_read(&png, nullptr, out.bits(), static_cast<png_int_32>(out.bytesPerLine()), nullptr))
    return {};
  return out;
}

}  // namespace

TEST(PngReader, DecodesEveryKindOfPngAsLibpngsSimplifiedInterfaceDoes) {
  const std::string gammaLinear = PngChunk("gAMA", std::string("\x00\x01\x86\xA0", 4));  // 1.0
  const std::string gammaScreen = PngChunk("gAMA", std::string("\x00\x00\xB1\x8F", 4));  // 1/2.2
  const std::string srgb = PngChunk("sRGB", std::string(1, '\0'));
  struct Case {
    const char* what;
    int depth, type;
    bool interlaced;
    std::string extra;
  } cases[] = {
      {"grey 1", 1, 0, false, ""},         {"grey 2", 2, 0, false, ""},
      {"grey 4", 4, 0, false, ""},         {"grey 8", 8, 0, false, ""},
      {"grey 16", 16, 0, false, ""},       {"grey+alpha 8", 8, 4, false, ""},
      {"grey+alpha 16", 16, 4, false, ""}, {"RGB 8", 8, 2, false, ""},
      {"RGB 16", 16, 2, false, ""},        {"RGBA 8", 8, 6, false, ""},
      {"RGBA 16", 16, 6, false, ""},       {"palette 1", 1, 3, false, ""},
      {"palette 2", 2, 3, false, ""},      {"palette 4", 4, 3, false, ""},
      {"palette 8", 8, 3, false, ""},
      {"interlaced RGB 8", 8, 2, true, ""},
      {"interlaced RGBA 16", 16, 6, true, ""},
      {"interlaced palette 4", 4, 3, true, ""},
      {"interlaced grey 1", 1, 0, true, ""},
      {"grey 8, one grey transparent", 8, 0, false, PngChunk("tRNS", std::string(2, '\0'))},
      {"RGB 8, one colour transparent", 8, 2, false, PngChunk("tRNS", std::string("\0\0\0\x35\0\x6A", 6))},
      {"palette 8, five alphas", 8, 3, false, PngChunk("tRNS", std::string("\x00\x40\x80\xC0\xFF", 5))},
      {"RGB 8, gamma 1.0", 8, 2, false, gammaLinear},
      {"RGBA 8, gamma 1.0", 8, 6, false, gammaLinear},
      {"grey 16, gamma 1/2.2", 16, 0, false, gammaScreen},
      {"RGB 16, sRGB", 16, 2, false, srgb},
      {"RGB 8, gAMA, sRGB and a text", 8, 2, false,
       gammaScreen + srgb + PngChunk("tEXt", std::string("Comment\0sample", 14))},
  };
  testing_support::TempFolder dir;
  for (const Case& c : cases) {
    const std::string bytes = PatternPng(17, 11, c.depth, c.type, c.interlaced, c.extra);
    // An interlaced picture is compared with its non-interlaced twin: the simplified
    // interface mixes up the rows of an interlaced 16-bit picture. A 16-bit picture without
    // gAMA is compared with its twin marked sRGB: the simplified interface takes it as linear.
    const bool gamma = c.extra.find("gAMA") != std::string::npos || c.extra.find("sRGB") != std::string::npos;
    const std::string reference = c.depth == 16 && !gamma ? c.extra + srgb : c.extra;
    const QImage expected = SimplifiedDecode(PatternPng(17, 11, c.depth, c.type, false, reference));
    ASSERT_FALSE(expected.isNull()) << c.what;
    const std::string path = dir / "picture.png";
    testing_support::WriteFile(path, bytes);
    QImage decoded;
    PictureRefusal refusal;
    ASSERT_TRUE(ReadPngFile(path, decoded, refusal)) << c.what << ": " << refusal.Text();
    ASSERT_EQ(decoded.size(), expected.size()) << c.what;
    ASSERT_EQ(decoded.format(), QImage::Format_ARGB32) << c.what;
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x)
        ASSERT_EQ(decoded.pixel(x, y), expected.pixel(x, y)) << c.what << " at " << x << ", " << y;
  }
}

TEST(PngReader, AFileWithoutGammaIsReadAsSrgbThroughLibpngGdiPlusAndQt) {
  // A 16-bit grey picture whose every sample is 0x8000, half way: 128 in 8 bits.
  std::string halfRows;
  for (int y = 0; y < 6; ++y) {
    halfRows += '\0';  // filter: none
    for (int x = 0; x < 4; ++x) halfRows += std::string("\x80\0", 2);
  }
  const std::string half = PngHead(4, 6, 16, 0) + PngChunk("IDAT", testing_support::Deflate(halfRows)) + PngChunk("IEND", "");
  const struct {
    const char* what;
    std::string bytes;
  } rows[] = {
      {"16-bit grey 0x8000", half},
      {"16-bit grey", PatternPng(17, 11, 16, 0, false)},
      {"16-bit grey and alpha", PatternPng(17, 11, 16, 4, false)},
      {"16-bit RGB", PatternPng(17, 11, 16, 2, false)},
      {"16-bit RGBA", PatternPng(17, 11, 16, 6, false)},
      {"16-bit RGBA, interlaced", PatternPng(17, 11, 16, 6, true)},
      {"8-bit RGB", PatternPng(17, 11, 8, 2, false)},
      {"8-bit RGBA", PatternPng(17, 11, 8, 6, false)},
  };
  RegisterStandardPictureFormats();
  ASSERT_TRUE(gdiplus::GdiPlusAvailable()) << "libgdiplus is installed by scripts/install-deps.sh";
  testing_support::TempFolder dir;
  for (const auto& row : rows) {
    const std::string path = dir / "picture.png";
    testing_support::WriteFile(path, row.bytes);
    QImage libpng, gdiPlus;
    PictureRefusal refusal;
    ASSERT_TRUE(ReadPngFile(path, libpng, refusal)) << row.what << ": " << refusal.Text();
    ASSERT_TRUE(gdiplus::ReadPngThroughGdiPlus(path, gdiPlus, refusal)) << row.what << ": " << refusal.Text();
    const QImage qt = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(libpng.size(), qt.size()) << row.what;
    ASSERT_EQ(gdiPlus.size(), qt.size()) << row.what;
    // The largest difference of a channel between two pictures.
    const auto farthest = [&](const QImage& a, const QImage& b) {
      int most = 0;
      for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
          const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
          most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                           std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
      return most;
    };
    // libpng scales 16 bits to 8 rounding, as Qt does; GDI+ keeps the high byte.
    EXPECT_EQ(farthest(libpng, qt), 0) << row.what;
    EXPECT_LE(farthest(gdiPlus, qt), 1) << row.what;
  }
  // Half way is 128 on each route.
  testing_support::WriteFile(dir / "half.png", half);
  QImage libpng, gdiPlus;
  PictureRefusal refusal;
  ASSERT_TRUE(ReadPngFile(dir / "half.png", libpng, refusal));
  ASSERT_TRUE(gdiplus::ReadPngThroughGdiPlus(dir / "half.png", gdiPlus, refusal));
  EXPECT_EQ(libpng.pixel(3, 5), qRgb(128, 128, 128));
  EXPECT_EQ(gdiPlus.pixel(3, 5), qRgb(128, 128, 128));
  EXPECT_EQ(QImage(QString::fromStdString(dir / "half.png")).convertToFormat(QImage::Format_ARGB32).pixel(3, 5),
            qRgb(128, 128, 128));
}
