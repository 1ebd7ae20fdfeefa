// PNG pictures through libpng. The file's chunk structure is checked first (CheckPngChunks),
// libpng's own limits then bound what a chunk may take, the chunks that do not bear on the
// pixels are skipped unread, and the rows are decoded straight into the picture, as libpng's
// simplified reading interface decodes them (8-bit sRGB, blue-green-red-alpha), except that a
// 16-bit file without gAMA is taken as sRGB, not as linear light.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "imaging/picture_loader.h"
#include "imaging/png_chunks.h"

namespace {

// The bytes libpng reads, and why it stopped: a refusal of this reader's own, or libpng's
// message.
struct Source {
  const char* data;
  size_t size;
  size_t position;
  PictureRefusalKind stop = PictureRefusalKind::None;
  char message[200] = {};
};

void OnError(png_structp png, png_const_charp message) {
  auto* source = static_cast<Source*>(png_get_error_ptr(png));
  if (source->stop == PictureRefusalKind::None) {
    source->stop = PictureRefusalKind::DecoderFailed;
    std::snprintf(source->message, sizeof source->message, "%s", message ? message : "?");
  }
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Stops the decoding for a reason of this reader's own.
[[noreturn]] void Stop(png_structp png, PictureRefusalKind kind) {
  static_cast<Source*>(png_get_error_ptr(png))->stop = kind;
  png_error(png, "");
}

void ReadBytes(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (count > source->size - source->position) Stop(png, PictureRefusalKind::UnexpectedEnd);
  std::memcpy(out, source->data + source->position, count);
  source->position += count;
}

// The transformations for 8-bit BGRA output.
void AskForBgra(png_structp png, png_infop info) {
  const int colourType = png_get_color_type(png, info);
  const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  const bool sixteen = png_get_bit_depth(png, info) == 16;
  png_set_expand(png);
  if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  // Output in sRGB, alpha kept as the file gives it. A file without gAMA (or sRGB) is taken as
  // sRGB whatever its depth, as Qt's reader and GDI+ take it, so its samples pass unchanged;
  // a file with gAMA is corrected from its gamma to sRGB.
  png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  if (sixteen) png_set_scale_16(png);
  if (!alpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
}

// Decodes checked bytes into `out`; false with the reason in `source`.
bool Decode(Source& source, QImage& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning);
  if (!png) {
    source.stop = PictureRefusalKind::OutOfMemory;
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    source.stop = PictureRefusalKind::OutOfMemory;
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, ReadBytes);
  png_set_benign_errors(png, 1);
  // No side larger than the loader allows, and no chunk (nor what a compressed chunk
  // inflates to) larger than the file, or 64 KiB for a small file.
  png_set_user_limits(png, 65535, 65535);
  png_set_chunk_malloc_max(png, std::max<size_t>(source.size, 64 * 1024));
  // Only the chunks that bear on the pixels are read; the others are skipped unread.
  static const png_byte kPixelChunks[] = {'c', 'H', 'R', 'M', 0, 'g', 'A', 'M', 'A', 0, 's', 'B', 'I', 'T', 0,
                                          's', 'R', 'G', 'B', 0, 't', 'R', 'N', 'S', 0};
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kPixelChunks, sizeof kPixelChunks / 5);
  png_read_info(png, info);
  AskForBgra(png, info);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) Stop(png, PictureRefusalKind::UnexpectedTransform);
  out = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
  if (out.isNull()) Stop(png, PictureRefusalKind::OutOfMemory);
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, out.scanLine(static_cast<int>(y)), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool ReadPngFile(const std::string& path, QImage& image, PictureRefusal& refusal) {
  QByteArray bytes;
  if (!ReadPictureFile(path, bytes, refusal)) return false;
  PngHeader header;
  if (!CheckPngChunks(bytes.constData(), static_cast<size_t>(bytes.size()), header, refusal)) {
    refusal.reader = "PNG";
    return false;
  }
  Source source{bytes.constData(), static_cast<size_t>(bytes.size()), 0};
  QImage out;
  if (!Decode(source, out)) {
    refusal = PictureRefusal(source.stop).Quoting(source.message).By("PNG");
    return false;
  }
  image = std::move(out);
  return true;
}
