#pragma once
// The canvas on a QPainter (no antialiasing, as GDI) and the font-metrics text measurer.
#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "footprint/canvas.h"

// QColor of a 0x00BBGGRR colour value.
QColor ToQColor(int32_t color);
// The Qt font of a font record: the cell height (positive) or character height (negative)
// turned into Qt's pixel size.
QFont ToQFont(const TFontRec& font);

// Measures with QFontMetrics: advance width and ascent + descent.
class TQtTextMeasurer : public TTextMeasurer {
 public:
  TPoint Extent(const TFontRec& font, const std::string& text) override;
};

// A canvas drawing with a QPainter that the caller opened and keeps open.
class TQtCanvas : public TCanvas {
 public:
  explicit TQtCanvas(QPainter& painter);
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polygon(const std::vector<TPoint>& points) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void RoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Arc(int left, int top, int right, int bottom, int sx, int sy, int ex, int ey) override;
  void Pie(int left, int top, int right, int bottom, int sx, int sy, int ex, int ey) override;
  void SetPixel(int x, int y, int32_t color) override;
  void TextOut(int x, int y, const std::string& text) override;
  void Save() override;
  void Restore() override;
  void BeginPath() override;
  void EndPath() override;
  void SelectClipPath() override;
  TRect VisibleRect() const override;

 private:
  void Apply();
  // Start and span (degrees, counter-clockwise) of the arc between two radial points.
  static void ArcAngles(const QRectF& r, int sx, int sy, int ex, int ey, double& start, double& span);

  QPainter& painter_;
  QPoint pos_;
  bool inPath_ = false;
  QPainterPath path_;
};
