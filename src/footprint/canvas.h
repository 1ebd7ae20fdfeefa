#pragma once
// The drawing surface of the footprint routines: a GDI-like canvas with a current pen,
// brush, font and text alignment, and the operations the drawing code uses. Colours are
// 0x00BBGGRR values; coordinates are pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "common/geometry.h"

enum class TPenStyle { Solid, Dash, Dot, DashDot, Clear };
enum class TBrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

// Pen: width 0 draws one pixel; dotted styles are drawn dotted only at widths 0 and 1.
struct TPen {
  int32_t Color = 0;
  int Width = 1;
  TPenStyle Style = TPenStyle::Solid;
  bool operator==(const TPen&) const = default;
};

// Brush: a solid brush also gives an opaque background of its colour (the gaps of dotted
// pens and hatches show it); any other style leaves the background transparent.
struct TBrush {
  int32_t Color = 0xFFFFFF;
  TBrushStyle Style = TBrushStyle::Solid;
  bool operator==(const TBrush&) const = default;
};

// Font: face name, cell height in pixels, style bits (1 bold, 2 italic, 4 underline,
// 8 strike-out), escapement in tenths of a degree counter-clockwise, colour.
struct TFontRec {
  std::string Name = "Arial";
  int Height = 12;
  uint8_t Style = 0;
  int Escapement = 0;
  int32_t Color = 0;
  bool operator==(const TFontRec&) const = default;
};

// Text alignment flags: horizontal 0 left, 2 right, 6 centre; vertical 0 top, 8 bottom,
// 24 baseline.
constexpr int kTaLeft = 0, kTaRight = 2, kTaCenter = 6, kTaTop = 0, kTaBottom = 8, kTaBaseline = 24;

// Measures texts: width and cell height in pixels of a text in a font (escapement ignored).
class TTextMeasurer {
 public:
  virtual ~TTextMeasurer() = default;
  virtual TPoint Extent(const TFontRec& font, const std::string& text) = 0;
};

// The measurer every routine uses: the font metrics one unless a test installs another.
TTextMeasurer& TextMeasurer();
// Installs a measurer (not owned); nullptr restores the default. Returns the previous one.
TTextMeasurer* SetTextMeasurer(TTextMeasurer* measurer);

// A canvas: set Pen, Brush, Font and TextAlign, then draw.
class TCanvas {
 public:
  virtual ~TCanvas() = default;

  TPen Pen;
  TBrush Brush;
  TFontRec Font;
  int TextAlign = 0;

  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;  // the end pixel is not drawn, as GDI
  virtual void Polygon(const std::vector<TPoint>& points) = 0;
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void RoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  // Counter-clockwise from the radial line through (sx, sy) to the one through (ex, ey); a
  // start equal to the end draws the whole ellipse.
  virtual void Arc(int left, int top, int right, int bottom, int sx, int sy, int ex, int ey) = 0;
  virtual void Pie(int left, int top, int right, int bottom, int sx, int sy, int ex, int ey) = 0;
  virtual void SetPixel(int x, int y, int32_t color) = 0;
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  virtual TPoint TextExtent(const std::string& text) { return TextMeasurer().Extent(Font, text); }

  // Saves / restores the clip region (the drawing state stays in the fields above).
  virtual void Save() = 0;
  virtual void Restore() = 0;
  // Between BeginPath and EndPath the shape operations build a path instead of drawing;
  // SelectClipPath makes it the clip region.
  virtual void BeginPath() = 0;
  virtual void EndPath() = 0;
  virtual void SelectClipPath() = 0;

  // The pixels that can show: drawing outside them is useless work.
  virtual TRect VisibleRect() const = 0;
};
