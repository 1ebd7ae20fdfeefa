#pragma once
// BMP files built byte by byte (Qt writes only 24- and 32-bit ones): every header size, bit
// depth and compression, colour masks, colour tables and offsets that lie.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// `v` as `bytes` little-endian bytes.
std::string Le(uint32_t v, int bytes);

// A BMP file: its info header's size (12 for OS/2's core header), width, height (negative:
// top-down), bits per pixel, compression, colours used, the colour masks (in a V4 or V5
// header, or after a shorter one), the colour table's entries and the pixel data.
struct Bmp {
  int header, width, height, bits, compression;
  uint32_t coloursUsed = 0;
  std::vector<uint32_t> masks = {};
  std::string palette = "", data = "";
};

// The file's bytes; `offBits` replaces the offset of the pixel data written.
std::string BmpFile(const Bmp& b, std::optional<uint32_t> offBits = {});

}  // namespace testing_support
