/*
 * Makes the key colour of a grey or RGB PNG transparent in a picture already decoded to ARGB32.
 * PngNamesKeyColour looks for a tRNS chunk before the first IDAT. MarkRows then decodes the rows
 * again with libpng at the file's own bit depth and compares each pixel's samples with the key. A
 * pixel equal to the key becomes 0; every other pixel keeps its colour with alpha set to 255.
 */
#include "imaging/png_key_colour.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/png_chunks.h"

namespace {

uint32_t Be32At(const char* data, size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(data + at);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

// The bytes libpng reads.
struct Source {
  const char* data;
  size_t size;
  size_t position;
};

// png_longjmp returns to the setjmp in MarkRows, which frees libpng's structures and gives false.
// Warnings are dropped.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  // A read past the data is raised as a libpng error, so a file cut short ends decoding through
  // OnError instead of reading beyond size.
  if (count > source->size - source->position) png_error(png, "");
  std::memcpy(out, source->data + source->position, count);
  source->position += count;
}

// What the rows are compared with: the key's samples, the row's bytes, the picture's rows.
struct Work {
  uint32_t key[3] = {};
  int channels = 1, depth = 8;
  std::vector<png_byte> row;
};

// The sample `i` of a row (samples counted across channels), at the file's bit depth.
uint32_t SampleAt(const Work& work, size_t i) {
  // 16-bit samples are two bytes, high byte first. Samples under 8 bits are packed from the top of
  // each byte: at depth 2, sample 5 is bit 10, found in byte 1, shifted right by 8 - 2 - 2 = 4 and
  // masked with 3.
  if (work.depth == 16) return (uint32_t{work.row[2 * i]} << 8) | work.row[2 * i + 1];
  if (work.depth == 8) return work.row[i];
  const size_t bit = i * static_cast<size_t>(work.depth);
  return (work.row[bit / 8] >> (8 - work.depth - static_cast<int>(bit % 8))) & ((1u << work.depth) - 1);
}

// Reads the rows and marks the pixels; false when libpng stops.
bool MarkRows(Source& source, Work& work, QImage& image) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // Every libpng error after this point lands here. Rows marked before the error stay marked in
  // the image.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, ReadBytes);
  png_set_user_limits(png, 65535, 65535);
  // No chunk's memory may exceed the data's size, or 64 KiB when the data is smaller.
  png_set_chunk_malloc_max(png, std::max<size_t>(source.size, 64 * 1024));
  static const png_byte kTransparency[] = {'t', 'R', 'N', 'S', 0};
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kTransparency, 1);
  png_read_info(png, info);
  const int colourType = png_get_color_type(png, info);
  png_color_16p key = nullptr;
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  // Only a grey or RGB picture with a tRNS key is marked, and only into an ARGB32 image of the
  // same size, because scan lines are written as QRgb at the file's width.
  if ((colourType != PNG_COLOR_TYPE_GRAY && colourType != PNG_COLOR_TYPE_RGB) ||
      !png_get_tRNS(png, info, nullptr, nullptr, &key) || !key || width != static_cast<png_uint_32>(image.width()) ||
      height != static_cast<png_uint_32>(image.height()) || image.format() != QImage::Format_ARGB32) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  work.depth = png_get_bit_depth(png, info);
  work.channels = colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;
  // The key is masked to the bit depth, so only its low bits are compared with samples of that
  // depth.
  const uint32_t mask = work.depth == 16 ? 0xFFFFu : (1u << work.depth) - 1;
  if (work.channels == 1) {
    work.key[0] = key->gray & mask;
  } else {
    work.key[0] = key->red & mask;
    work.key[1] = key->green & mask;
    work.key[2] = key->blue & mask;
  }
  // No transforms are set, so each row holds the file's samples unchanged, which SampleAt reads by
  // bit depth.
  work.row.resize(png_get_rowbytes(png, info));
  // An interlaced picture's passes come one after the other, each row holding that pass's
  // pixels of a row of the picture.
  const bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
  for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
    const png_uint_32 rows = interlaced ? PNG_PASS_ROWS(height, pass) : height;
    const png_uint_32 columns = interlaced ? PNG_PASS_COLS(width, pass) : width;
    if (rows == 0 || columns == 0) continue;
    for (png_uint_32 r = 0; r < rows; ++r) {
      png_read_row(png, work.row.data(), nullptr);
      const png_uint_32 y = interlaced ? PNG_ROW_FROM_PASS_ROW(r, pass) : r;
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
      for (png_uint_32 c = 0; c < columns; ++c) {
        bool match = true;
        for (int s = 0; s < work.channels && match; ++s)
          match = SampleAt(work, static_cast<size_t>(c) * static_cast<size_t>(work.channels) + static_cast<size_t>(s)) ==
                  work.key[s];
        QRgb& pixel = line[interlaced ? PNG_COL_FROM_PASS_COL(c, pass) : c];
        pixel = match ? 0 : (pixel | 0xFF000000u);
      }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool PngNamesKeyColour(const char* data, size_t size) {
  // Byte 25 is IHDR's colour type, and only 0 (grey) and 2 (RGB) can carry a key colour. A chunk
  // that runs past the data ends the search with false.
  if (size < 33 || !HasPngSignature(data, size)) return false;
  const int colourType = static_cast<unsigned char>(data[25]);
  if (colourType != 0 && colourType != 2) return false;
  for (size_t at = 8; at + 12 <= size;) {
    const uint32_t length = Be32At(data, at);
    if (length > size - at - 12) return false;
    if (std::memcmp(data + at + 4, "tRNS", 4) == 0) return true;
    if (std::memcmp(data + at + 4, "IDAT", 4) == 0) return false;
    at += 12 + length;
  }
  return false;
}

bool ClearPngKeyPixels(const char* data, size_t size, QImage& image) {
  if (!PngNamesKeyColour(data, size)) return false;
  Source source{data, size, 0};
  Work work;
  return MarkRows(source, work, image);
}
