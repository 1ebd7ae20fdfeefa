// Decodes the sample PNG thumbnails 1,000 times through the GDI+ picture class and through
// libpng, side by side in one run (best of 5 rounds each), and prints both and the ratio.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <png.h>
#include <string>
#include <vector>

#include "imaging/gdiplus_png_picture.h"
#include "imaging/picture_loader.h"

namespace {

using Clock = std::chrono::steady_clock;

// libpng's simplified interface from memory, as the PNG codec decodes a file.
bool DecodeLibpng(const QByteArray& bytes, QImage& image) {
  // The simplified API needs a zeroed png_image with its version set.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  // This reads the header, filling width and height.
  if (!png_image_begin_read_from_memory(&png, bytes.constData(), static_cast<size_t>(bytes.size()))) return false;
  // On a little-endian machine, Format_ARGB32 stores its pixels as B, G, R, A bytes, matching this
  // format.
  png.format = PNG_FORMAT_BGRA;
  image = QImage(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
  // Passing bytesPerLine as the row stride respects Qt's row padding. The null background and
  // colormap apply no composition.
  return png_image_finish_read(&png, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()), nullptr);
}

bool DecodeGdiPlus(const QByteArray& bytes, QImage& image) {
  // QBuffer needs a non-const QByteArray, so each decode copies the bytes, and the copy falls
  // inside the timing.
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  gdiplus::TGPPNGImage picture;
  picture.LoadFromStream(buffer);
  image = picture.GetAsBitmap();
  return !image.isNull();
}

// This decodes files[i % size] `decodes` times in each of 5 rounds and keeps the fastest round in
// seconds. It returns -1 at the first failed decode.
template <class F>
double BestOf5(const std::vector<QByteArray>& files, int decodes, F decode) {
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    QImage image;
    const auto start = Clock::now();
    for (int i = 0; i < decodes; ++i)
      if (!decode(files[static_cast<size_t>(i) % files.size()], image)) {
        std::fprintf(stderr, "decode failed\n");
        return -1;
      }
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The folder is argv[1] if given, otherwise data/3D under the source directory.
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(PAKVUE_SOURCE_DIR "/data/3D");
  std::vector<QByteArray> files;
  for (const QString& name : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
    QFile f(QDir(folder).filePath(name));
    if (f.open(QIODevice::ReadOnly)) files.push_back(f.readAll());
  }
  if (files.empty()) {
    std::fprintf(stderr, "no PNG thumbnail in %s\n", qPrintable(folder));
    return 1;
  }
  // The picture formats are registered before GDI+ availability is checked.
  RegisterStandardPictureFormats();
  if (!gdiplus::GdiPlusAvailable()) {
    std::fprintf(stderr, "libgdiplus is not available\n");
    return 1;
  }
  const int decodes = 1000;
  const double libpng = BestOf5(files, decodes, DecodeLibpng);
  const double gdip = BestOf5(files, decodes, DecodeGdiPlus);
  // GDI+ is finalized before the failure check, so cleanup runs even when a decoder failed.
  gdiplus::FinalizeGdiPlusUnits();
  if (libpng < 0 || gdip < 0) return 1;
  std::printf("%zu thumbnails, %d decodes, best of 5\n", files.size(), decodes);
  // For example, 0.5 s gives 500.0 ms and 500.0 us per picture.
  std::printf("libpng: %.1f ms (%.1f us per picture)\n", libpng * 1e3, libpng * 1e6 / decodes);
  std::printf("GDI+:   %.1f ms (%.1f us per picture)\n", gdip * 1e3, gdip * 1e6 / decodes);
  std::printf("ratio GDI+ / libpng: %.2f\n", gdip / libpng);
  return 0;
}
