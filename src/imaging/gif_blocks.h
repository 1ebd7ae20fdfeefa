#pragma once
// The block structure of a GIF file and the image data each image holds, read without
// decoding, and the most pixels that data can stand for: the GIF reader refuses a file whose
// data cannot fill the picture it declares before Qt's reader takes the picture's memory.
#include <cstddef>
#include <vector>

#include "imaging/picture_refusal.h"

// One image of a GIF file: its place and size on the logical screen, its LZW minimum code
// size, and the bytes of its image data (its data sub-blocks' bytes, their length bytes set
// apart).
struct GifImageBlock {
  long long left = 0, top = 0, width = 0, height = 0;
  int minCodeSize = 0;
  long long dataBytes = 0;
  bool whole = false;  // its data ended with the empty sub-block (not cut by the end of the file)
};

// What a GIF file holds.
struct GifBlocks {
  long long screenWidth = 0, screenHeight = 0;  // the logical screen
  std::vector<GifImageBlock> images;            // in the order met
  bool trailer = false;                         // the trailer (0x3B) was met
  size_t end = 0;                               // where the reading stopped
};

// Reads the block structure of a GIF file held in memory:
// - the six bytes of its header (GIF87a or GIF89a, taken as they are), the logical screen
//   descriptor (width and height, little-endian, and flags, then two bytes), then the global
//   colour table of 3 x 2^(n+1) bytes when the flags' top bit is set (n: their low three bits);
// - then blocks up to the trailer (0x3B): an extension (0x21, its label, then data sub-blocks
//   up to an empty one), or an image (0x2C, a descriptor of left, top, width and height,
//   little-endian, and flags, a local colour table as for the global one, the LZW minimum code
//   size, then data sub-blocks up to an empty one). A data sub-block is a length byte and that
//   many bytes.
// A byte that begins no block ends the reading there, as Qt's reader ends it (refusing the
// file). The end of the bytes ends it anywhere: an image whose descriptor is whole is kept
// (Qt's reader makes the picture once it has read the descriptor), with the data bytes the
// file still holds, none when its colour table is cut; one cut in its descriptor is not.
// Whatever the bytes hold, the images read never count more data than the bytes hold.
GifBlocks ReadGifBlocks(const char* data, size_t size);

// The most pixels three bytes of GIF image data stand for. An LZW code of w bits (GIF widens
// them up to 12) names an entry of the code table below 2^w. After a clear code, the first
// free entry (2^m + 2, m the minimum code size) is the string of a code already read and one
// pixel more, so entry e holds at most e - 2^m pixels, fewer than 2^w: a code of w bits
// stands for fewer than 2^w pixels, 2^w / w pixels a bit at most, which grows with w to
// 4096 / 12 at 12 bits. A table kept full (a clear deferred) serves its longest string,
// 4095 - 2^m pixels, for every 12-bit code after it, and clear and end codes stand for none;
// so a byte of codes stands for at most 8 x 4096 / 12 pixels, three bytes for 8192.
constexpr long long kGifMostPixelsPerThreeBytes = 8192;

// The largest picture a GIF may declare beyond what its image data can fill, in pixels. The
// logical screen is filled by its background colour, not by data: a small image placed on a
// larger screen is a valid GIF, and Qt's reader makes the picture the screen's size whatever
// the data. Up to 2048 x 2048 pixels (16 MB in 32-bit pixels, a small share of the largest
// picture allowed) a file may buy that memory with any data; beyond, its data must fill it.
constexpr long long kGifScreenFloorPixels = 2048ll * 2048;

// The picture Qt's reader makes for the first image: the logical screen, a side taken from
// the first image (its offset and size) when the screen's is 0. The file must hold an image.
void GifPictureSize(const GifBlocks& gif, long long& width, long long& height);

// True when the file's image data can fill what it declares: each image's pixels from its own
// data, and the picture (GifPictureSize) from the data of all images together unless it is at
// most kGifScreenFloorPixels. Otherwise false and NotEnoughData, with the size that cannot be
// filled and the bytes set against it.
bool GifDataFillsPictures(const GifBlocks& gif, PictureRefusal& refusal);

// True when the file holds each image's data whole (up to the empty sub-block that ends it);
// otherwise, the file ending inside an image's data, false and DataEndsEarly.
bool GifImagesWhole(const GifBlocks& gif, PictureRefusal& refusal);
