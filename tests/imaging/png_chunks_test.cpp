// The least data a PNG's IDAT chunks must hold: its filtered rows (PngRawBytes, checked against
// what real files inflate to, every layout and the Adam7 passes of tiny pictures) over
// deflate's densest ratio, 1032 to 1; one byte fewer is refused before any decoder runs.
#include <gtest/gtest.h>

#include <zlib.h>

#include "imaging/png_chunks.h"
#include "png_builder.h"

using testing_support::PngChunk;
using testing_support::PngHead;

namespace {

// Reads four bytes at `at` as a big-endian unsigned number, the byte order of PNG chunk lengths.
uint32_t Be32At(const std::string& bytes, size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

// The bytes a PNG's IDAT chunks inflate to.
size_t InflatedBytes(const std::string& png) {
  // Joins the data of every IDAT chunk in file order, since a single zlib stream may be split
  // across chunks.
  std::string packed;
  // Starts after the 8-byte signature. Each chunk takes 12 bytes for its length, type and CRC plus
  // its data. The walk stops when fewer than 12 bytes remain.
  for (size_t at = 8; at + 12 <= png.size(); at += 12 + Be32At(png, at))
    if (png.compare(at + 4, 4, "IDAT") == 0) packed += png.substr(at + 8, Be32At(png, at));
  // A 64 MiB output buffer, far more than the small pictures inflated here.
  std::string raw(64u << 20, '\0');
  uLongf size = static_cast<uLongf>(raw.size());
  // Any zlib failure, including output larger than the buffer, returns 0. That never equals a
  // nonzero raw count, so the comparison fails.
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK)
    return 0;
  // uncompress has replaced size with the number of bytes it produced.
  return size;
}

}  // namespace

TEST(PngChunks, RawBytesAreWhatTheIdatChunksOfRealFilesInflateTo) {
  const struct {
    int width, height, depth, type;
  } layouts[] = {{1, 1, 1, 0},   {7, 3, 1, 0},   {9, 9, 2, 0},   {17, 11, 4, 3},  {17, 11, 8, 2},
                 {5, 1, 16, 6},  {1, 5, 8, 4},   {2, 3, 16, 2},  {33, 2, 1, 3},   {100, 37, 16, 4},
                 {3, 3, 8, 6},   {8, 8, 4, 0},   {255, 1, 2, 3}, {1, 255, 16, 0}, {13, 21, 8, 3}};
  // Every layout is checked both plain and interlaced. The 1 x 1, 255 x 1 and 1 x 255 layouts
  // leave some Adam7 passes empty.
  for (const auto& l : layouts)
    for (bool interlaced : {false, true}) {
      const std::string png = testing_support::PatternPng(l.width, l.height, l.depth, l.type, interlaced);
      PngHeader header;
      PictureRefusal refusal;
      // The chunks must pass the check, which also fills in the header that PngRawBytes reads.
      ASSERT_TRUE(CheckPngChunks(png.data(), png.size(), header, refusal)) << refusal.Text();
      EXPECT_EQ(PngRawBytes(header), static_cast<long long>(InflatedBytes(png)))
          << l.width << " x " << l.height << ", depth " << l.depth << ", type " << l.type
          << (interlaced ? ", interlaced" : "");
    }
}

TEST(PngChunks, IdatChunksHoldingLessThanTheRawBytesOver1032AreRefused) {
  const struct {
    const char* what;
    uint32_t width, height;
    int depth, type;
    bool interlaced;
  } pictures[] = {
      {"RGB 8, 6000 x 6000", 6000, 6000, 8, 2, false},
      {"grey 1, 6000 x 6000", 6000, 6000, 1, 0, false},
      {"RGBA 16, 4000 x 3000, interlaced", 4000, 3000, 16, 6, true},
      {"grey 8, 1031 x 1 (1032 raw bytes)", 1031, 1, 8, 0, false},
  };
  for (const auto& p : pictures) {
    const PngHeader declared{p.width, p.height, p.depth, p.type, p.interlaced ? 1 : 0};
    const long long raw = PngRawBytes(declared);
    // The least IDAT size is a ceiling division. For example, 6000 x 6000 RGB 8-bit has 6000 rows
    // of 1 filter byte plus 18000 bytes, which is 108006000 raw bytes and needs at least 104657.
    // For 1031 x 1 grey, 1032 raw bytes need just 1.
    const long long least = (raw + kDeflateMostBytesPerByte - 1) / kDeflateMostBytesPerByte;
    // A palette picture needs a PLTE before its pixels, or it is refused as NoPalette instead of
    // for its data size.
    const std::string head = PngHead(p.width, p.height, p.depth, p.type, p.interlaced) +
                             (p.type == 3 ? PngChunk("PLTE", std::string(6, '\0')) : "");
    const struct {
      long long first, second;  // the lengths of two IDAT chunks (0: none)
    } splits[] = {{least, 0}, {least - 1, 0}, {least - 10, 10}, {least - 10, 9}, {1, 0}};
    for (const auto& split : splits) {
      // When least is small, as for 1031 x 1 where least is 1, the least - 10 splits go negative
      // and are skipped.
      if (split.first < 0) continue;
      // The bytes of every IDAT chunk count together, so a split between two chunks must change
      // nothing.
      const bool enough = split.first + split.second >= least;
      // The data is 'x' bytes, not deflate, which works because the check counts bytes before any
      // decoding.
      std::string png = head + PngChunk("IDAT", std::string(static_cast<size_t>(split.first), 'x'));
      if (split.second > 0) png += PngChunk("IDAT", std::string(static_cast<size_t>(split.second), 'x'));
      png += PngChunk("IEND", "");
      PngHeader header;
      PictureRefusal refusal;
      const bool passed = CheckPngChunks(png.data(), png.size(), header, refusal);
      const std::string what = std::string(p.what) + ", IDAT of " + std::to_string(split.first) + " + " +
                               std::to_string(split.second) + " bytes";
      EXPECT_EQ(passed, enough) << what << ": " << refusal.Text();
      if (!enough) {
        EXPECT_EQ(refusal.kind, PictureRefusalKind::NotEnoughData) << what;
        // The refusal carries width, height and the bytes the IDAT chunks hold, in that order.
        EXPECT_EQ(refusal.numbers[0], p.width) << what;
        EXPECT_EQ(refusal.numbers[1], p.height) << what;
        EXPECT_EQ(refusal.numbers[2], split.first + split.second) << what;
      }
    }
  }
}
