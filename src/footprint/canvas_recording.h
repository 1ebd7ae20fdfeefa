/*
 * Declares a canvas that stores each drawing, path and save/restore call as one text line in Ops,
 * instead of drawing pixels. The lines carry the pen, brush or font state that PenText, BrushText
 * and FontText format, so drawn output can be compared as strings.
 */
#pragma once
// A canvas that writes down every operation with the state it uses, for tests.
#include <string>
#include <vector>

#include "footprint/canvas.h"

// Records operations as text lines, e.g. "Polygon pen(FF00FF,2,solid) brush(FF00FF,solid) (1,2) (3,4)".
class TRecordingCanvas : public TCanvas {
 public:
  // The visible rectangle is only returned by VisibleRect; DrawHatchedShape uses it to limit the
  // lines it draws, so the default 1000 x 1000 pixels bounds recorded hatching.
  explicit TRecordingCanvas(TRect visible = {0, 0, 1000, 1000}) : visible_(visible) {}
  // One entry per recorded call, oldest first.
  std::vector<std::string> Ops;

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
  TRect VisibleRect() const override { return visible_; }

  std::string PenText() const;
  std::string BrushText() const;
  std::string FontText() const;

 private:
  void Add(const std::string& line);
  TRect visible_;
  int x_ = 0, y_ = 0;
};

std::string ColorText(int32_t color);  // six hex digits BBGGRR
