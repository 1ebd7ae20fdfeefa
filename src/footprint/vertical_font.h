#pragma once
// A font turned by 90 degrees, read from bottom to top.
#include "footprint/canvas.h"

// The font record of a text turned by 90 degrees (escapement 900).
class TFont90 : public TFontRec {
 public:
  // Height is the cell height in pixels; style bits 1 bold, 2 italic, 4 underline, 8 strike-out.
  TFont90(const std::string& name, int32_t color, int height, uint8_t styleBits);
};
