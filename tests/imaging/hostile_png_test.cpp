// PNG files that lie (chunks longer than the file, compressed chunks that inflate far beyond
// it, cut files) and other pictures named ".png", through both PNG readers of the picture
// loader and through the GDI+ picture class: each is refused with its reason or loads right,
// and no allocation exceeds what the file and the picture it declares need.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>

#include "hostile_pictures.h"
#include "imaging/gdiplus_png_picture.h"
#include "imaging/picture_loader.h"
#include "largest_allocation.h"
#include "test_support.h"

using testing_support::HostilePicture;
using testing_support::HostilePngFiles;
using testing_support::LargestAllocation;
using testing_support::LargestAllocationOf;

namespace {

// What the file and its picture justify, plus room for the decoders' own small buffers.
size_t Justified(const HostilePicture& file) {
  return std::max(file.bytes.size(), static_cast<size_t>(file.width) * file.height * 4) + (1u << 20);
}

const QRgb kSolid = qRgb(0x30, 0x70, 0xA0);  // the colour of the PNG and BMP cases

bool IsSolidPicture(const HostilePicture& file) {
  const std::string format = PictureFormatOfContent(file.bytes.data(), file.bytes.size());
  return format == "png" || format == "bmp";
}

}  // namespace

TEST(HostilePng, EachIsRefusedWithItsReasonOrLoadsRightThroughBothReaders) {
  RegisterStandardPictureFormats();
  ASSERT_TRUE(gdiplus::GdiPlusAvailable()) << "libgdiplus is installed by scripts/install-deps.sh";
  {
    // The watch sees what libgdiplus, loaded at run time, asks for.
    LargestAllocation watch;
    void* block = gdiplus::Gdip().GdipAlloc(8 << 20);
    gdiplus::Gdip().GdipFree(block);
    ASSERT_GE(watch.Bytes(), size_t{8} << 20);
  }
  const std::vector<HostilePicture> files = HostilePngFiles();
  testing_support::TempFolder dir;
  const struct {
    const char* name;
    PictureReader reader;
  } routes[] = {{"GDI+", gdiplus::ReadPngThroughGdiPlus}, {"libpng", ReadPngFile}};
  for (const auto& route : routes) {
    RegisterPictureFormat("png", route.reader);
    for (const HostilePicture& file : files) {
      const std::string what = std::string(route.name) + ", " + file.label;
      const std::string path = dir / "CD3D_MODEL.png";
      testing_support::WriteFile(path, file.bytes);
      QImage image;
      std::string error;
      bool loaded = false;
      const size_t largest = LargestAllocationOf([&] { loaded = LoadPicture(path, image, error); });
      EXPECT_LE(largest, Justified(file)) << what;
      if (file.width > 0) {
        ASSERT_TRUE(loaded) << what << ": " << error;
        EXPECT_EQ(image.size(), QSize(file.width, file.height)) << what;
        if (IsSolidPicture(file)) { EXPECT_EQ(image.pixel(file.width - 1, file.height - 1), kSolid) << what; }
      } else {
        EXPECT_FALSE(loaded) << what;
        EXPECT_TRUE(image.isNull()) << what;
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << what << ": " << error;
        EXPECT_NE(error.find(file.refusal), std::string::npos) << what << ": " << error;
      }
    }
  }
  RegisterStandardPictureFormats();
}

TEST(HostilePng, TheGdiPlusPictureHandsGdiPlusOnlyWholePngs) {
  RegisterStandardPictureFormats();
  ASSERT_TRUE(gdiplus::GdiPlusAvailable());
  const size_t liveImages = gdiplus::LiveImageCount();
  for (const HostilePicture& file : HostilePngFiles()) {
    QByteArray bytes(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    gdiplus::TGPPNGImage picture;
    const size_t largest = LargestAllocationOf([&] { picture.LoadFromStream(stream); });
    EXPECT_LE(largest, Justified(file)) << file.label;
    const std::string format = PictureFormatOfContent(file.bytes.data(), file.bytes.size());
    if (file.bytes.empty()) {
      EXPECT_EQ(picture.Image(), nullptr) << "an empty stream gives no image";
    } else if (format != "png" && format != "bmp") {
      // A JPEG, a GIF, a TIFF or junk never reaches GDI+'s own decoders.
      EXPECT_TRUE(picture.Empty()) << file.label;
      EXPECT_NE(picture.Error().find("GDI+: pas une image PNG"), std::string::npos) << file.label << ": " << picture.Error();
    } else if (file.width > 0) {
      ASSERT_FALSE(picture.Empty()) << file.label << ": " << picture.Error();
      EXPECT_EQ(picture.Width(), file.width) << file.label;
      EXPECT_EQ(picture.Height(), file.height) << file.label;
      EXPECT_EQ(picture.GetAsBitmap().pixel(0, 0), kSolid) << file.label;
    } else {
      EXPECT_TRUE(picture.Empty()) << file.label;
      EXPECT_NE(picture.Error().find(file.refusal), std::string::npos) << file.label << ": " << picture.Error();
    }
  }
  EXPECT_EQ(gdiplus::LiveImageCount(), liveImages) << "every GDI+ image made is released";
}
