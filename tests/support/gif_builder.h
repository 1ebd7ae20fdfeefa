#pragma once
// GIF files built byte by byte (Qt writes none): LZW-coded images of any size and code size,
// several images on one logical screen, and structures that lie.
#include <string>
#include <vector>

namespace testing_support {

// GIF's LZW code stream of `indices` (one byte a pixel) for that minimum code size: a clear
// code first, codes growing up to 12 bits, the end code last. When the table is full, a
// clear code starts it again, or, when `deferClear`, the full table serves to the end (as
// the densest coders do: every code then stands for up to 4096 pixels).
std::string GifLzw(const std::string& indices, int minCodeSize, bool deferClear = false);
// Bytes as data sub-blocks (255 bytes at most each) and the terminator.
std::string GifSubBlocks(const std::string& data);

// One image of a GIF file: its place, its size, its code stream (GifLzw) and code size.
struct GifImage {
  int left = 0, top = 0, width = 0, height = 0;
  std::string codes;
  int minCodeSize = 2;
};
// A GIF89a file: the logical screen, a global colour table of 4 entries (entry 1 is
// 0x3070A0), each image behind its descriptor, then the trailer.
std::string GifFile(int screenWidth, int screenHeight, const std::vector<GifImage>& images);
// A picture of one colour (index 1, 0x3070A0) filling its screen.
std::string SolidGif(int width, int height, bool deferClear = false);

}  // namespace testing_support
