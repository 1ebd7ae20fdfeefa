#pragma once
// The pixels of a BMP picture whose colours are samples under bit masks: 16-bit pictures (5-5-5
// when uncompressed) and bit-field pictures of 16 or 32 bits. Qt's reader shifts a sample of
// fewer than 8 bits up without filling its low bits (white 5-5-5 shows as f8f8f8, an alpha bit
// as 128) and gives 0 for one of more than 8 bits; here every sample is stretched over 0-255.
#include <QIODevice>
#include <QImage>
#include <cstdint>

#include "imaging/bmp_layout.h"
#include "imaging/picture_refusal.h"

// A sample `value` of a mask whose largest sample is `most` (the mask shifted down to its
// lowest set bit), over 0-255: value x 255 / most rounded to the nearest, (value x 255 + most
// / 2) / most; 0 when the mask is 0. Of 5 bits 0x1F gives 255, 16 gives 132 and 3 gives 25
// (24.68); of 6 bits 0x3F gives 255 and 32 gives 130. Repeating a sample's high bits below
// them gives the same for up to 4 bits, but one level off at 4 values of 5 bits (3 gives 24)
// and 10 of 6 bits.
int StretchedBmpSample(uint32_t value, uint32_t most);

// Decodes the masked pixels of a decodable layout (BmpLayout::Masked) whose data the device
// holds whole (BmpDataWhole), rows bottom-up or top-down: each pixel a little-endian sample of
// its bits, each colour (value & mask) shifted down to the mask's lowest set bit, then
// stretched (StretchedBmpSample). As Qt's reader makes it, the picture is ARGB32 when a
// bit-fields picture has an alpha mask, RGB32 (opaque) otherwise. The device is read from its
// current position, where the file begins. False and OutOfMemory when the picture's memory
// cannot be had, DataEndsEarly when the device gives fewer bytes than it holds.
bool DecodeBmpMaskedPixels(QIODevice& device, const BmpLayout& layout, QImage& image, PictureRefusal& refusal);
