#pragma once
// The chunk structure of a PNG file, checked before a decoder sees its bytes, so that no
// decoder takes memory for data the file does not hold. Both PNG readers (libpng and GDI+)
// run the check first.
#include <cstddef>
#include <cstdint>
#include <string>

#include "imaging/picture_refusal.h"

// What IHDR declares.
struct PngHeader {
  uint32_t width = 0, height = 0;
  int bitDepth = 0, colourType = 0, interlace = 0;
};

// True when the bytes begin with the 8-byte PNG signature.
bool HasPngSignature(const char* data, size_t size);

// Checks a whole PNG file held in memory, as far as it can be checked without decoding:
// - the signature, then IHDR as the first chunk with its 13 bytes, a width x height that the
//   picture loader allows (PictureSizeAllowed), a bit depth its colour type allows and the
//   one compression and filter method, no interlacing or Adam7;
// - every chunk: a type of four ASCII letters, a length below 2^31, its data and CRC inside
//   the bytes left after its header, and the right CRC when it is a critical chunk;
// - a PLTE chunk before the pixels of a palette picture, at least one IDAT chunk, and an
//   IEND chunk; bytes after it are ignored, as decoders ignore them;
// - IDAT chunks that hold together enough bytes to fill the picture: at least
//   PngRawBytes(header) / kDeflateMostBytesPerByte (NotEnoughData otherwise).
// These are all refusals of every PNG decoder, found before any of them takes memory.
// True and the header when all hold; otherwise false and the refusal, which names the chunk,
// the length it declares and the bytes left.
bool CheckPngChunks(const char* data, size_t size, PngHeader& header, PictureRefusal& refusal);

// The most bytes deflate codes in one byte: its longest match (258 bytes) costs at least two
// bits, a literal/length code of one bit for length 258 (no extra bits) and a distance code
// of one bit for distance 1 (no extra bits), so no stream inflates to more than 1032 times
// its size (its header, block headers and checksum only lower that).
constexpr long long kDeflateMostBytesPerByte = 1032;
// The bytes of the picture's filtered image data, which its IDAT chunks inflate to: each row
// behind its filter byte, samples packed (bit depth x channels bits a pixel), and an Adam7
// picture's seven passes each of its own rows (an empty pass has none).
long long PngRawBytes(const PngHeader& header);

// Removes, in place, every ancillary chunk that does not bear on the pixels (text, colour
// profiles, suggested palettes, Exif, times, private chunks): a compressed one can grow far
// beyond the file, and no picture of the program reads them. Kept: the critical chunks and
// tRNS, gAMA, cHRM, sRGB, sBIT, bKGD, pHYs. The bytes must have passed CheckPngChunks; the
// result is the new size (the kept bytes are moved to the front).
size_t KeepPixelChunks(char* data, size_t size);
