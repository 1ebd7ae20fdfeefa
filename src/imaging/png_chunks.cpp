/*
 * Walks a PNG file held in memory chunk by chunk before any decoder runs. CheckPngChunks reads
 * IHDR into a PngHeader, then checks each chunk's type, length, room and CRC up to IEND. It then
 * compares the IDAT bytes with PngRawBytes, the filtered size the header implies. KeepPixelChunks
 * relies on that check having passed and reuses the same chunk framing to move the kept chunks
 * forward in place.
 */
#include "imaging/png_chunks.h"

#include <cstdio>
#include <cstring>
#include <zlib.h>

#include "imaging/picture_loader.h"

namespace {

const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
// A chunk's 4-byte length, 4-byte type and 4-byte CRC surround its data, so a chunk takes 12 bytes
// plus its length.
constexpr size_t kChunkFrame = 12;  // length, type, CRC

uint32_t Be32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Four ASCII letters come back as they are, anything else as four hex pairs of 11 characters.
// CheckPngChunks tells the two apart by size alone.
std::string TypeName(const char* type) {
  if (IsLetter(type[0]) && IsLetter(type[1]) && IsLetter(type[2]) && IsLetter(type[3])) return std::string(type, 4);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%02X %02X %02X %02X", static_cast<unsigned char>(type[0]),
                static_cast<unsigned char>(type[1]), static_cast<unsigned char>(type[2]),
                static_cast<unsigned char>(type[3]));
  return hex;
}

bool Same(const char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// PNG marks a critical chunk by an upper-case first letter in its type.
bool IsCritical(const char* type) { return type[0] >= 'A' && type[0] <= 'Z'; }

// The CRC of a chunk's type and data.
uint32_t Crc(const char* type, uint32_t length) {
  // The type and data lie next to each other in the file, so one crc32 over 4 + length bytes,
  // starting at the type, covers both, as the stored CRC does.
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(type), 4 + length));
}

// The bit depths PNG allows for each colour type.
bool ValidDepth(int depth, int colourType) {
  switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

int Channels(int colourType) {
  switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

// The rows of a picture (or pass) of width x height, each behind its filter byte.
long long RowsBytes(long long width, long long height, int bitsPerPixel) {
  if (width <= 0 || height <= 0) return 0;
  // Each row is its filter byte plus its packed bits rounded up to whole bytes: a 10-pixel row of
  // 1-bit grey takes 1 + 2 = 3 bytes.
  return height * (1 + (width * bitsPerPixel + 7) / 8);
}

}  // namespace

long long PngRawBytes(const PngHeader& header) {
  const int bits = header.bitDepth * Channels(header.colourType);
  const long long width = header.width, height = header.height;
  if (header.interlace == 0) return RowsBytes(width, height, bits);
  // Adam7: each pass's first column and row, and its steps.
  static const int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  long long total = 0;
  // A pass's columns and rows are counted by rounding up from its start with its step. A 1 x 1
  // picture has pixels only in the first pass; the other passes count 0 columns or rows and add
  // nothing.
  for (const auto& pass : kPasses)
    total += RowsBytes((width - pass[0] + pass[2] - 1) / pass[2], (height - pass[1] + pass[3] - 1) / pass[3], bits);
  return total;
}

bool HasPngSignature(const char* data, size_t size) {
  return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool CheckPngChunks(const char* data, size_t size, PngHeader& header, PictureRefusal& refusal) {
  using K = PictureRefusalKind;
  if (!HasPngSignature(data, size)) {
    refusal = PictureRefusal(K::NoPngSignature);
    return false;
  }
  // 33 bytes are the signature plus a whole IHDR chunk (12 bytes of frame, 13 of data). Width sits
  // at byte 16 and height at 20, followed by depth, colour type, compression, filter and
  // interlace.
  if (size < 8 + kChunkFrame + 13 || Be32(data + 8) != 13 || !Same(data + 12, "IHDR")) {
    refusal = PictureRefusal(K::NoHeader);
    return false;
  }
  const auto* ihdr = reinterpret_cast<const unsigned char*>(data + 16);
  header.width = Be32(data + 16);
  header.height = Be32(data + 20);
  header.bitDepth = ihdr[8];
  header.colourType = ihdr[9];
  header.interlace = ihdr[12];
  if (!PictureSizeAllowed(header.width, header.height, refusal)) return false;
  if (!ValidDepth(header.bitDepth, header.colourType)) {
    refusal = PictureRefusal(K::BadDepth, {header.bitDepth, header.colourType});
    return false;
  }
  if (ihdr[10] != 0 || ihdr[11] != 0 || header.interlace > 1) {
    refusal = PictureRefusal(K::BadMethod);
    return false;
  }
  bool palette = false, pixels = false;
  long long pixelBytes = 0;
  // Starts again at IHDR, so IHDR is also checked like any other chunk, CRC included.
  for (size_t at = 8;;) {
    if (size - at < 8) {
      refusal = PictureRefusal(K::NoEnd);
      return false;
    }
    const uint32_t length = Be32(data + at);
    const char* type = data + at + 4;
    const std::string name = TypeName(type);
    if (name.size() != 4) {
      refusal = PictureRefusal(K::BadChunkType, {static_cast<long long>(at)}).Named(name);
      return false;
    }
    if (length > 0x7FFFFFFFu) {
      refusal = PictureRefusal(K::BadChunkLength, {length}).Named(name);
      return false;
    }
    // The data bytes the file still holds after the chunk's header, its CRC set apart.
    const size_t after = size - at - 8;
    // The 4 CRC bytes are set apart first, so a chunk whose data fits but whose CRC does not is
    // reported as CrcMissing, not ChunkPastEnd.
    const size_t left = after >= 4 ? after - 4 : 0;
    if (length > left) {
      refusal = PictureRefusal(K::ChunkPastEnd, {length, static_cast<long long>(left)}).Named(name);
      return false;
    }
    if (after < 4) {
      refusal = PictureRefusal(K::CrcMissing).Named(name);
      return false;
    }
    // A critical chunk must be whole, as every decoder requires; an ancillary one with a
    // wrong CRC is only skipped by them.
    if (IsCritical(type) && Be32(data + at + 8 + length) != Crc(type, length)) {
      refusal = PictureRefusal(K::CrcWrong).Named(name);
      return false;
    }
    if (Same(type, "PLTE")) palette = true;
    if (Same(type, "IDAT")) {
      if (header.colourType == 3 && !palette) {
        refusal = PictureRefusal(K::NoPalette);
        return false;
      }
      pixels = true;
      pixelBytes += length;
    }
    // length is at most left, so at never passes size and size - at cannot wrap at the top of the
    // loop.
    at += kChunkFrame + length;
    if (Same(type, "IEND")) {
      if (!pixels) {
        refusal = PictureRefusal(K::NoPixels);
        return false;
      }
      // Data that cannot inflate to the picture's rows cannot fill it: refused before a
      // decoder takes the picture's memory.
      if (PngRawBytes(header) > pixelBytes * kDeflateMostBytesPerByte) {
        refusal = PictureRefusal(K::NotEnoughData, {header.width, header.height, pixelBytes});
        return false;
      }
      return true;
    }
  }
}

size_t KeepPixelChunks(char* data, size_t size) {
  static const char* const kKept[] = {"tRNS", "gAMA", "cHRM", "sRGB", "sBIT", "bKGD", "pHYs"};
  size_t to = 8;
  // to starts at 8, which keeps the signature. The returned size ends at IEND, dropping any bytes
  // after it.
  for (size_t at = 8; size - at >= kChunkFrame;) {
    const size_t whole = kChunkFrame + Be32(data + at);
    const char* type = data + at + 4;
    bool keep = IsCritical(type);
    for (const char* name : kKept) keep = keep || Same(type, name);
    const bool end = Same(type, "IEND");
    if (keep) {
      // memmove, since the kept chunk moves down over bytes it may overlap.
      if (to != at) std::memmove(data + to, data + at, whole);
      to += whole;
    }
    at += whole;
    if (end) break;
  }
  return to;
}
