#pragma once
// Drawing helpers of the common routines: dashed lines, vertical text and text measures.
#include <string>

#include "common/geometry.h"
#include "footprint/canvas.h"

// A dashed line with the canvas's pen: dashes and gaps of pen width x factor pixels (a
// width of 0 counting as 1; a factor of 0 gives 1 pixel), starting at p1 and always ending with ink at p2. Only the dashes that
// can reach the visible part of the canvas are drawn.
void DrawDashedLine(TCanvas& canvas, const TPoint& p1, const TPoint& p2, int factor);

// Text turned by 90 degrees, reading from bottom to top, at p with alignment 0 (the text
// starts at p), 2 (ends at p) or 6 (centred on p). Mode 1 writes it with a clear brush;
// mode 2 on a white box the size of the text; mode 3 only its ink. Other modes draw nothing.
void DrawVerticalText(TCanvas& canvas, const TPoint& p, const std::string& text, int mode, int align,
                      int32_t color, int height, uint8_t styleBits, const std::string& fontName);

// Size of a text in the font of a record at its height, in the record's units:
// (Round(Hauteur x w / h), Hauteur) for the measured width w and height h; (0, 0) when h is 0.
TPoint TextSizeForFont(const std::string& text, const TPolice& police);

// Largest cell height at which texts are measured; taller fonts are measured at it, the
// width/height ratio being what counts.
constexpr int kMaxMeasureHeight = 2000;
