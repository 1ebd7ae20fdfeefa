#include "footprint/vertical_font.h"

TFont90::TFont90(const std::string& name, int32_t color, int height, uint8_t styleBits) {
  Name = name.substr(0, 31);  // the longest face name a logical font holds
  Height = height;
  Style = styleBits & 15;
  Escapement = 900;
  Color = color;
}
