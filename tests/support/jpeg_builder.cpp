#include "jpeg_builder.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>

namespace testing_support {
namespace {

unsigned char At(const std::string& b, size_t i) { return static_cast<unsigned char>(b[i]); }

// Where the marker segment or entropy-coded data that starts at `at` (a marker) ends.
size_t SegmentEnd(const std::string& b, size_t at) {
  const unsigned char marker = At(b, at + 1);
  size_t end = at + 2 + ((At(b, at + 2) << 8) | At(b, at + 3));
  if (marker != 0xDA) return end;
  // A scan goes on through its entropy-coded data, up to a marker that is no restart marker.
  while (end + 1 < b.size() &&
         !(At(b, end) == 0xFF && At(b, end + 1) != 0 && (At(b, end + 1) < 0xD0 || At(b, end + 1) > 0xD7)))
    ++end;
  return end;
}

}  // namespace

std::string EncodeJpeg(const QImage& picture, const JpegOptions& options) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(rgb.width());
  info.image_height = static_cast<JDIMENSION>(rgb.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  if (options.greyscale) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
  jpeg_set_quality(&info, options.quality, TRUE);
  if (!options.subsampled)
    for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  if (options.progressive) jpeg_simple_progression(&info);
  info.arith_code = options.arithmetic ? TRUE : FALSE;
  info.optimize_coding = options.arithmetic ? FALSE : TRUE;
  info.restart_in_rows = options.restartRows;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(out), size);
  std::free(out);
  return bytes;
}

QImage SolidPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(0xFF3070A0u);
  return image;
}

QImage PatternPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] = qRgb((x * 7 + y) & 0xFF, (x ^ y) & 0xFF, (y * 3) & 0xFF);
  }
  return image;
}

std::string JpegDeclaring(std::string jpeg, int width, int height) {
  for (size_t at = 2; at + 9 < jpeg.size(); at = SegmentEnd(jpeg, at)) {
    const unsigned char marker = At(jpeg, at + 1);
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      jpeg[at + 5] = static_cast<char>(height >> 8);
      jpeg[at + 6] = static_cast<char>(height);
      jpeg[at + 7] = static_cast<char>(width >> 8);
      jpeg[at + 8] = static_cast<char>(width);
      return jpeg;
    }
  }
  throw std::runtime_error("no frame header");
}

std::string JpegWithoutScan(const std::string& jpeg, int index) {
  int seen = 0;
  for (size_t at = 2; at + 3 < jpeg.size(); at = SegmentEnd(jpeg, at)) {
    if (At(jpeg, at + 1) == 0xDA && seen++ == index) return jpeg.substr(0, at) + jpeg.substr(SegmentEnd(jpeg, at));
  }
  throw std::runtime_error("no such scan");
}

}  // namespace testing_support
