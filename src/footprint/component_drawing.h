#pragma once
// Drawing a component on a canvas at a scale, with the colours of its sides and layers.
#include <array>
#include <vector>

#include "footprint/canvas.h"
#include "footprint/component.h"

// Scale and placement of a drawing, and the colours that do not come from the objects.
struct TDrawSettings {
  double Scale = 4.0;  // pixels per millimetre
  uint8_t Flag1 = 0;
  uint8_t Flag2 = 0;
  int32_t OriginX = 0;  // pixel of footprint point (0, 0)
  int32_t OriginY = 0;
  uint8_t Byte3 = 2;
  double LineWidthFactor = 1.0;
  uint8_t Flag4 = 1;
  int32_t Int1 = 1, Int2 = 1, Int3 = 1;
  int32_t DottedLineBrushColor = 0xC0C0C0;
  uint8_t Flag5 = 0;
  int32_t DefaultColor = 0xFF00FF;  // set by DrawComponent
};

// Which pad sides show and the colours of pads, numbers and default drawing.
struct TLayerColors {
  uint8_t ShownSides = 3;  // bit 0 side 0, bit 1 side 1
  uint8_t SecondSides = 1;
  std::array<int32_t, 16> Colors{0xC0C0C0, 0x008000, 0x0000FF, 0x808080, 0x808000, 0xFF00FF,
                                 0xFF0000, 0x008080, 0x00FFFF, 0x000080, 0x00FFFF, 0x008000,
                                 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFFFF};
  std::array<uint8_t, 6> Flags{};
  bool ShowPadNumbers = true;
  int32_t LastColor = 0xC0C0C0;

  int32_t& OtherDefaultColor() { return Colors[5]; }
  int32_t& SharedPadColor() { return Colors[6]; }
  int32_t& PadNumberColor() { return Colors[10]; }
  int32_t& Side0PadColor() { return Colors[11]; }
  int32_t& Side1PadColor() { return Colors[12]; }
};

// The drawing records; callers fill them before drawing (they start with the values of
// the component preview).
extern TDrawSettings DrawSettings;
extern TLayerColors LayerColors;

// Colour of the origin mark.
constexpr int32_t kOriginMarkColor = 0x808000;
// Pixel coordinates are kept within +-kPixelLimit, far outside any view.
constexpr int32_t kPixelLimit = 1 << 22;

// Round(v x Scale / 100), kept within the pixel limit.
int ScaleToPixels(double value);
TPoint ToScreen(const TPoint& p);

// Draws zones, contours, arcs, pads, texts (when the component shows them) and, on request,
// the origin mark. The system always passes allLayers true (mode is then not read).
void DrawComponent(TCanvas& canvas, const TComposant& component, bool allLayers, bool showOriginMark,
                   uint8_t mode);

// Hatches a shape (kind 1 rectangle, 2 rounded rectangle, 3 ellipse, 4 polygon) with the
// current pen, clipped to the shape: style 2 horizontal, 3 vertical, 4 and 5 diagonals,
// 6 cross, 7 diagonal cross, every `step` pixels. Only the lines that can show are drawn.
void DrawHatchedShape(TCanvas& canvas, int kind, const TRect& rect, int style, int step, int corner,
                      const std::vector<TPoint>& points);
// Hatches in `color` with a 0.1 mm pen every 2 mm.
void DrawHatched(TCanvas& canvas, int kind, const TRect& rect, int style, int32_t color,
                 const std::vector<TPoint>& points);

void DrawZone(TCanvas& canvas, const TZoneDessin& zone);
void DrawContour(TCanvas& canvas, const TContour& contour);
void DrawArc(TCanvas& canvas, const TArc& arc);
void DrawPad(TCanvas& canvas, const TPastille& pad);
void DrawPadShape(TCanvas& canvas, const TPoint& centre, const TPadShape& shape, int32_t color);
void DrawTexte(TCanvas& canvas, const TTexte& text);
void DrawOriginMark(TCanvas& canvas, const TPoint& origin);
