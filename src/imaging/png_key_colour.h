#pragma once
// The transparent colour of a grey or RGB PNG: its tRNS chunk names one grey level or one RGB
// colour, at the file's own bit depth, whose pixels are transparent and all others opaque.
// libgdiplus drops it for some depths (1-bit grey, 16-bit grey and RGB); the GDI+ picture
// class applies it itself, as libpng applies it.
#include <QImage>
#include <cstddef>

// True when checked PNG bytes (CheckPngChunks) are of a grey or RGB picture (colour type 0
// or 2) and hold a tRNS chunk before their pixels: a colour the picture shows transparent.
bool PngNamesKeyColour(const char* data, size_t size);

// Reads the samples of checked PNG bytes of a grey or RGB picture with a tRNS chunk through
// libpng, row by row (each pass of an interlaced one), untransformed, and compares each pixel's
// samples with the key at the file's own bit depth (all 16 bits of a 16-bit sample; the key
// taken to the depth's bits, as libpng takes it): in `image`, the decoded picture of the same
// size in 32-bit ARGB, a pixel that equals the key becomes 0 (transparent black) and any other
// gets alpha 255. True when every row was done. False for other bytes, or a picture of
// another size or format, `image` untouched; false too when libpng stops inside the pixels
// (damaged data), the rows read until then done.
bool ClearPngKeyPixels(const char* data, size_t size, QImage& image);
