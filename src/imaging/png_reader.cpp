// PNG pictures through libpng's simplified reading interface.
#include <png.h>

#include <cstring>

#include "imaging/picture_loader.h"
#include "platform/cp1252.h"

bool ReadPngFile(const std::string& path, QImage& image, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, platform::Cp1252ToUtf8(path).c_str())) {
    error = std::string("PNG: ") + png.message;
    return false;
  }
  // The size the header declares, checked before the picture takes memory.
  if (!PictureSizeAllowed(png.width, png.height, error)) {
    png_image_free(&png);
    error = "PNG: " + error;
    return false;
  }
  png.format = PNG_FORMAT_BGRA;  // the byte order of QImage::Format_ARGB32 on little-endian
  QImage out(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
  if (out.isNull()) {
    png_image_free(&png);
    error = "PNG: mémoire insuffisante";
    return false;
  }
  if (!png_image_finish_read(&png, nullptr, out.bits(), static_cast<png_int_32>(out.bytesPerLine()), nullptr)) {
    error = std::string("PNG: ") + png.message;
    png_image_free(&png);
    return false;
  }
  image = std::move(out);
  return true;
}
