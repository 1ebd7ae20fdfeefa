/*
 * Builds PNG files byte by byte: PackedRows lays out filtered scanlines, Deflate compresses them,
 * and PngHead and PngChunk wrap them with the signature, IHDR, and each chunk's length, type and
 * CRC. PatternPng, SamplePng and SolidPng differ only in where samples come from and how rows are
 * laid out; each writes the head, an optional PLTE, the caller's extra chunks, one IDAT and IEND
 * in that order. Every row carries filter type 0, so the deflated bytes are the samples as they
 * stand.
 */
#include "png_builder.h"

#include <vector>
#include <zlib.h>

namespace testing_support {
namespace {

// PNG stores integers big-endian: 13 becomes 00 00 00 0D.
std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// Samples a pixel by colour type: 2 RGB, 4 grey with alpha, 6 RGBA; grey (0), palette (3) and any
// other value give one.
int Channels(int colourType) {
  switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

// The rows of one picture (or one interlace pass), each behind its filter byte (none),
// samples packed most significant first, 16-bit samples big-endian.
std::string PackedRows(const std::vector<std::vector<uint32_t>>& rows, int depth) {
  std::string out;
  for (const auto& samples : rows) {
    out += '\0';
    // Rounded up to whole bytes and zero-filled so samples can be OR-ed in: 5 samples at 2 bits
    // are 10 bits, 2 bytes.
    std::string row((samples.size() * depth + 7) / 8, '\0');
    for (size_t i = 0; i < samples.size(); ++i) {
      if (depth == 16) {
        row[2 * i] = static_cast<char>(samples[i] >> 8);
        row[2 * i + 1] = static_cast<char>(samples[i]);
      } else {
        const size_t bit = i * depth;
        // Shifts the sample to its place, most significant first: depth 2, i = 1 is bit 2, shift 8
        // - 2 - 2 = 4. Values must fit in depth bits.
        row[bit / 8] = static_cast<char>(static_cast<unsigned char>(row[bit / 8]) |
                                         (samples[i] << (8 - depth - bit % 8)));
      }
    }
    out += row;
  }
  return out;
}

}  // namespace

std::string PngChunk(const std::string& type, const std::string& data, std::optional<uint32_t> declared) {
  const std::string body = type + data;
  // The CRC covers type and data but not the length, so a lying declared length still leaves a
  // correct CRC.
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return Be32(declared.value_or(static_cast<uint32_t>(data.size()))) + body + Be32(static_cast<uint32_t>(crc));
}

std::string PngHead(uint32_t width, uint32_t height, int bitDepth, int colourType, bool interlaced) {
  std::string ihdr = Be32(width) + Be32(height);
  // Compression method 0, filter method 0, then interlace 1 for Adam7.
  ihdr += {static_cast<char>(bitDepth), static_cast<char>(colourType), 0, 0, static_cast<char>(interlaced ? 1 : 0)};
  return "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", ihdr);
}

std::string Deflate(const std::string& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  // compressBound is zlib's worst case, so level 9 has room; size then shrinks to what was
  // written.
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 9);
  packed.resize(size);
  return packed;
}

std::string PatternPng(int width, int height, int bitDepth, int colourType, bool interlaced, const std::string& extra) {
  const int channels = Channels(colourType);
  // The largest sample value: depth 4 gives 15.
  const uint32_t top = bitDepth == 16 ? 0xFFFFu : (1u << bitDepth) - 1;
  auto sample = [&](int x, int y, int c) {
    const uint32_t v = static_cast<uint32_t>(x * 37 + y * 91 + c * 53) * (bitDepth == 16 ? 331u : 1u);
    // Palette pictures take (x + y) mod (top + 1) so every index is in the palette; others mix x,
    // y and channel (depth 8, x = 1, y = 0, channel 0 gives 37), with 331 spreading 16-bit values.
    return colourType == 3 ? static_cast<uint32_t>(x + y) % (top + 1) : v % (top + 1);
  };
  auto rowsOf = [&](int x0, int y0, int dx, int dy) {
    std::vector<std::vector<uint32_t>> rows;
    for (int y = y0; y < height; y += dy) {
      std::vector<uint32_t> samples;
      for (int x = x0; x < width; x += dx)
        for (int c = 0; c < channels; ++c) samples.push_back(sample(x, y, c));
      // Adam7 passes with no pixels in a small picture give no rows and no filter bytes: a 1 x 1
      // picture fills only the first pass.
      if (!samples.empty()) rows.push_back(samples);
    }
    return rows;
  };
  std::string raw;
  if (interlaced) {
    // Each pass as first x, first y, x step, y step.
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : passes) raw += PackedRows(rowsOf(p[0], p[1], p[2], p[3]), bitDepth);
  } else {
    raw = PackedRows(rowsOf(0, 0, 1, 1), bitDepth);
  }
  std::string png = PngHead(width, height, bitDepth, colourType, interlaced);
  if (colourType == 3) {
    std::string palette;
    // One entry for each possible index: depth 1 gives 2 entries.
    for (uint32_t i = 0; i <= top; ++i)
      palette += {static_cast<char>(i * 47), static_cast<char>(255 - i * 13), static_cast<char>(i * 101)};
    png += PngChunk("PLTE", palette);
  }
  return png + extra + PngChunk("IDAT", Deflate(raw)) + PngChunk("IEND", "");
}

std::string SamplePng(int width, int height, int bitDepth, int colourType,
                      const std::function<uint32_t(int x, int y, int channel)>& sample, const std::string& palette,
                      const std::string& extra) {
  std::vector<std::vector<uint32_t>> rows;
  for (int y = 0; y < height; ++y) {
    std::vector<uint32_t> samples;
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < Channels(colourType); ++c) samples.push_back(sample(x, y, c));
    rows.push_back(samples);
  }
  std::string png = PngHead(width, height, bitDepth, colourType);
  if (!palette.empty()) png += PngChunk("PLTE", palette);
  return png + extra + PngChunk("IDAT", Deflate(PackedRows(rows, bitDepth))) + PngChunk("IEND", "");
}

std::string SolidPng(int width, int height, uint32_t rgb, const std::string& extra) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    // Filter byte 0, then three bytes a pixel.
    raw += '\0';
    for (int x = 0; x < width; ++x)
      raw += {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8), static_cast<char>(rgb)};
  }
  return PngHead(width, height, 8, 2) + extra + PngChunk("IDAT", Deflate(raw)) + PngChunk("IEND", "");
}

}  // namespace testing_support
