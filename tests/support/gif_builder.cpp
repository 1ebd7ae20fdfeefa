/*
 * Produces GIF byte streams for tests. LZW codes are packed least significant bit first by
 * CodeWriter, then split into sub-blocks, and GifFile puts each image behind its descriptor on one
 * logical screen with a fixed 4-entry global table. SolidGif chains all three steps for a
 * one-colour picture.
 */
#include "gif_builder.h"

#include <cstdint>
#include <map>
#include <utility>

namespace testing_support {
namespace {

std::string Le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// Packs codes least significant bit first, as GIF does.
class CodeWriter {
 public:
  // Places the code above the bits still pending and flushes whole bytes. At most 7 bits stay
  // pending, so a 12-bit code never overflows the 64-bit buffer.
  void Put(int code, int width) {
    bits_ |= static_cast<uint64_t>(code) << count_;
    count_ += width;
    for (; count_ >= 8; count_ -= 8, bits_ >>= 8) out_ += static_cast<char>(bits_ & 0xFF);
  }
  std::string Done() {
    if (count_ > 0) out_ += static_cast<char>(bits_ & 0xFF);
    count_ = 0;
    bits_ = 0;
    return out_;
  }

 private:
  std::string out_;
  uint64_t bits_ = 0;
  int count_ = 0;
};

}  // namespace

std::string GifLzw(const std::string& indices, int minCodeSize, bool deferClear) {
  const int clear = 1 << minCodeSize, end = clear + 1;
  CodeWriter out;
  std::map<std::pair<int, int>, int> table;  // (prefix code, next index) -> code
  // Codes start one bit wider than the minimum code size. With minCodeSize 2, clear is 4, end is
  // 5, the first new entry is 6, and codes are 3 bits wide.
  int next = end + 1, width = minCodeSize + 1;
  out.Put(clear, width);
  int prefix = -1;
  for (const char c : indices) {
    const int index = static_cast<unsigned char>(c);
    if (prefix < 0) {
      prefix = index;
      continue;
    }
    const auto found = table.find({prefix, index});
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    out.Put(prefix, width);
    // Once 4096 entries exist, no code is added. Without deferClear, a clear code then resets the
    // table, the next code and the width to their starting values.
    if (next < 4096) {
      table[{prefix, index}] = next++;
      // The decoder, one entry behind, widens its codes when its next entry reaches 2^width.
      if (next > (1 << width) && width < 12) ++width;
    } else if (!deferClear) {
      out.Put(clear, width);
      table.clear();
      next = end + 1;
      width = minCodeSize + 1;
    }
    prefix = index;
  }
  // The last pending string goes out before the end code; empty input yields only the clear and
  // end codes.
  if (prefix >= 0) out.Put(prefix, width);
  out.Put(end, width);
  return out.Done();
}

// Each sub-block is led by its length. For example, 600 bytes become blocks of 255, 255 and 90,
// then the 0 terminator; empty data gives only the terminator.
std::string GifSubBlocks(const std::string& data) {
  std::string out;
  for (size_t at = 0; at < data.size(); at += 255) {
    const std::string block = data.substr(at, 255);
    out += static_cast<char>(block.size());
    out += block;
  }
  return out + '\0';
}

std::string GifFile(int screenWidth, int screenHeight, const std::vector<GifImage>& images) {
  std::string b = "GIF89a" + Le16(screenWidth) + Le16(screenHeight);
  b += {static_cast<char>(0x81), 0, 0};  // a global table of 4 entries
  b += std::string("\xFF\xFF\xFF\x30\x70\xA0\x00\x00\x00\x80\x80\x80", 12);
  for (const GifImage& image : images) {
    b += ',' + Le16(image.left) + Le16(image.top) + Le16(image.width) + Le16(image.height);
    b += '\0';
    b += static_cast<char>(image.minCodeSize);
    b += GifSubBlocks(image.codes);
  }
  return b + ';';
}

std::string SolidGif(int width, int height, bool deferClear) {
  const std::string pixels(static_cast<size_t>(width) * height, '\x01');
  return GifFile(width, height, {{0, 0, width, height, GifLzw(pixels, 2, deferClear), 2}});
}

}  // namespace testing_support
