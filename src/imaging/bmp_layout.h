#pragma once
// The layout of a BMP file, read from its headers without decoding a pixel, and whether the
// file holds every byte of its picture. Qt's BMP reader stops at the end of the file without
// a word and shows the rows it could not read as whatever memory the picture was given: the
// BMP reader refuses a cut file before Qt's reader decodes it.
#include <QIODevice>
#include <cstdint>

#include "imaging/picture_refusal.h"

// The compressions a BMP file names.
enum BmpCompression { kBmpRgb = 0, kBmpRle8 = 1, kBmpRle4 = 2, kBmpBitFields = 3 };

// What the headers of a BMP file declare, as Qt's BMP reader reads them; offsets count from
// the file's first byte ("BM").
struct BmpLayout {
  long long width = 0, height = 0;  // the height as declared: negative when rows run top-down
  int bitsPerPixel = 0;
  int compression = kBmpRgb;
  long long dataAt = 0;             // where the pixel data begins
  // The masks of a masked picture's samples, as Qt's reader takes them (red, green, blue,
  // alpha): a bit-fields picture's own, its alpha mask only in a V4 or V5 header; 5-5-5 for an
  // uncompressed 16-bit picture. Zero for the other kinds.
  uint32_t masks[4] = {};
  // Headers of a kind Qt's reader decodes; otherwise Qt's reader refuses the file in its own
  // words, and nothing below is known.
  bool decodable = false;
  bool RunLength() const { return compression == kBmpRle8 || compression == kBmpRle4; }
  // Pixels that are samples under masks, 16 bits or bit fields (bmp_masked_pixels.h), not
  // colour table indices nor 24- and 32-bit pixels of 8 bits a colour.
  bool Masked() const { return bitsPerPixel == 16 || compression == kBmpBitFields; }
};

// Reads the headers of the BMP file that `device` (random access) holds from its current
// position to its end:
// - the 14-byte file header ("BM", the file's size, two reserved words, then bfOffBits, the
//   offset of the pixel data, a signed 32-bit value), then the info header's size, 32 bits;
// - a size of 40 (BITMAPINFOHEADER), 64 (OS/2 2.x), 108 (V4) or 124 (V5): width and height
//   (signed 32-bit), planes, bits per pixel, compression, image size, resolutions, colours
//   used and important, 40 bytes, then the V4 or V5 fields (the four colour masks, the colour
//   space) up to that size; any other size is read as the 12-byte BITMAPCOREHEADER of OS/2
//   1.x (width and height signed 16-bit, planes, bits per pixel), as Qt reads it;
// - the info header is followed, at 14 + its size, by the three colour masks (12 bytes) of a
//   bit-fields picture whose header is shorter than V4's, or by the colour table of a 1-, 4-
//   or 8-bit picture: its colours used, 2^bits when 0, of 3 bytes each after a 12-byte
//   header, 4 otherwise;
// - the pixel data begins at bfOffBits when that lies past those tables (a value that does
//   not, a negative one included, is ignored as Qt ignores it), right after them otherwise;
// - the masks of a masked picture: a bit-fields picture's three colour masks after the info
//   header (at 14 + 40 in a V4 or V5 header, which alone gives the alpha mask after them),
//   5-5-5 for an uncompressed 16-bit picture.
// Decodable: one plane; 1, 4, 8, 16, 24 or 32 bits per pixel; no compression, RLE8 with 8
// bits, RLE4 with 4 bits, or bit fields with 16 or 32; a width above 0, a height not 0; a
// colour table of at most 256 colours. True and the layout when the headers are whole;
// false and DataEndsEarly when the file ends inside the headers, its masks or its colour
// table, whatever those declare. The device is left where it was.
bool ReadBmpLayout(QIODevice& device, BmpLayout& layout, PictureRefusal& refusal);

// True when the device holds the whole pixel data of a decodable layout: for an uncompressed
// or bit-fields picture, every row of (width x bits + 31) / 32 x 4 bytes; for RLE8 and RLE4,
// the codes up to the end-of-bitmap code (0, 1), walked without decoding a pixel: a run (a
// count above 0 and one byte), an end of line (0, 0), a delta (0, 2 and two bytes of offsets)
// or an absolute run (0, n >= 3, then n pixels, one byte each in RLE8 and two to a byte in
// RLE4, padded to an even count of bytes). Otherwise false and DataEndsEarly. Bytes after the
// data are ignored. The sizes are reckoned in 64 bits and cannot overflow whatever the
// headers declare. The device is left where it was.
bool BmpDataWhole(QIODevice& device, const BmpLayout& layout, PictureRefusal& refusal);
