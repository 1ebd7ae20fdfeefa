/*
 * Assembles a BMP file from a Bmp description: an info header laid out according to its declared
 * size, then any masks and the palette, then the pixel data. The 14-byte file header comes last,
 * because its file size and pixel offset depend on everything before the pixels.
 */
#include "bmp_builder.h"

namespace testing_support {

std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i));
  return s;
}

std::string BmpFile(const Bmp& b, std::optional<uint32_t> offBits) {
  std::string info = Le(static_cast<uint32_t>(b.header), 4);
  if (b.header == 12) {
    info += Le(static_cast<uint32_t>(b.width), 2) + Le(static_cast<uint32_t>(b.height), 2) + Le(1, 2) +
            Le(static_cast<uint32_t>(b.bits), 2);
  } else {
    info += Le(static_cast<uint32_t>(b.width), 4) + Le(static_cast<uint32_t>(b.height), 4) + Le(1, 2) +
            Le(static_cast<uint32_t>(b.bits), 2) + Le(static_cast<uint32_t>(b.compression), 4) +
            Le(static_cast<uint32_t>(b.data.size()), 4) + Le(2835, 4) + Le(2835, 4) + Le(b.coloursUsed, 4) + Le(0, 4);
    if (b.header >= 108) {
      for (size_t i = 0; i < 4; ++i) info += Le(i < b.masks.size() ? b.masks[i] : 0, 4);
      info += "BGRs" + std::string(36 + 12, '\0');
      if (b.header == 124) info += std::string(16, '\0');
    }
  }
  std::string tables;
  if (b.header < 108)
    for (uint32_t m : b.masks) tables += Le(m, 4);
  tables += b.palette;
  // The pixel offset counts the 14-byte file header, the info header and the tables. For example,
  // a 40-byte header with a 1024-byte palette gives 1078; a given offBits replaces only the
  // written value, not the layout.
  const uint32_t at = static_cast<uint32_t>(14 + info.size() + tables.size());
  const std::string head = "BM" + Le(at + static_cast<uint32_t>(b.data.size()), 4) + Le(0, 4) + Le(offBits.value_or(at), 4);
  return head + info + tables + b.data;
}

}  // namespace testing_support
