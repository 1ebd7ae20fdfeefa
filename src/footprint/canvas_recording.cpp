/*
 * Records each canvas call as one text line in Ops instead of drawing, so the output of drawing
 * code can be compared as text. Each shape line carries the current pen and, except for Arc, the
 * brush, so a change to Pen or Brush shows in the next recorded call. MoveTo records nothing; it
 * only sets the start point for the next LineTo.
 */
#include "footprint/canvas_recording.h"

#include "platform/numbers.h"

using platform::IntToText;

std::string ColorText(int32_t color) {
  static const char* hex = "0123456789ABCDEF";
  std::string s(6, '0');
  // Only the low 24 bits are written, as six hex digits with the most significant first, in
  // 0x00BBGGRR order; for example, 0x0000FF gives 0000FF.
  for (int i = 5; i >= 0; --i, color >>= 4) s[static_cast<size_t>(i)] = hex[color & 0xF];
  return s;
}

namespace {
const char* PenStyleText(TPenStyle s) {
  switch (s) {
    case TPenStyle::Solid: return "solid";
    case TPenStyle::Dash: return "dash";
    case TPenStyle::Dot: return "dot";
    case TPenStyle::DashDot: return "dashdot";
    case TPenStyle::Clear: return "clear";
  }
  // This is reached only for a value outside the enum.
  return "?";
}
const char* BrushStyleText(TBrushStyle s) {
  switch (s) {
    case TBrushStyle::Solid: return "solid";
    case TBrushStyle::Clear: return "clear";
    case TBrushStyle::Horizontal: return "horizontal";
    case TBrushStyle::Vertical: return "vertical";
    case TBrushStyle::FDiagonal: return "fdiagonal";
    case TBrushStyle::BDiagonal: return "bdiagonal";
    case TBrushStyle::Cross: return "cross";
    case TBrushStyle::DiagCross: return "diagcross";
  }
  return "?";
}
// Example: Pt(3,-4) gives (3,-4), and Box(0,0,10,5) gives (0,0)-(10,5).
std::string Pt(int x, int y) { return "(" + IntToText(x) + "," + IntToText(y) + ")"; }
std::string Box(int l, int t, int r, int b) { return Pt(l, t) + "-" + Pt(r, b); }
}  // namespace

std::string TRecordingCanvas::PenText() const {
  return "pen(" + ColorText(Pen.Color) + "," + IntToText(Pen.Width) + "," + PenStyleText(Pen.Style) + ")";
}
std::string TRecordingCanvas::BrushText() const {
  return "brush(" + ColorText(Brush.Color) + "," + BrushStyleText(Brush.Style) + ")";
}
// Style and escapement are tagged s and e, and the text alignment is appended, so a TextOut line
// shows every field that places the text.
std::string TRecordingCanvas::FontText() const {
  return "font(" + Font.Name + "," + IntToText(Font.Height) + ",s" + IntToText(Font.Style) + ",e" +
         IntToText(Font.Escapement) + "," + ColorText(Font.Color) + ") align " + IntToText(TextAlign);
}

void TRecordingCanvas::Add(const std::string& line) { Ops.push_back(line); }

void TRecordingCanvas::MoveTo(int x, int y) { x_ = x; y_ = y; }

void TRecordingCanvas::LineTo(int x, int y) {
  Add("Line " + PenText() + " " + BrushText() + " " + Pt(x_, y_) + "-" + Pt(x, y));
  x_ = x;
  y_ = y;
}

void TRecordingCanvas::Polygon(const std::vector<TPoint>& points) {
  std::string s = "Polygon " + PenText() + " " + BrushText();
  for (const auto& p : points) s += " " + Pt(p.x, p.y);
  Add(s);
}

void TRecordingCanvas::Rectangle(int l, int t, int r, int b) {
  Add("Rectangle " + PenText() + " " + BrushText() + " " + Box(l, t, r, b));
}

void TRecordingCanvas::RoundRect(int l, int t, int r, int b, int cw, int ch) {
  Add("RoundRect " + PenText() + " " + BrushText() + " " + Box(l, t, r, b) + " corner " + Pt(cw, ch));
}

void TRecordingCanvas::Ellipse(int l, int t, int r, int b) {
  Add("Ellipse " + PenText() + " " + BrushText() + " " + Box(l, t, r, b));
}

void TRecordingCanvas::Arc(int l, int t, int r, int b, int sx, int sy, int ex, int ey) {
  // Arc has no brush in its line, since an arc is not filled.
  Add("Arc " + PenText() + " " + Box(l, t, r, b) + " " + Pt(sx, sy) + "->" + Pt(ex, ey));
}

void TRecordingCanvas::Pie(int l, int t, int r, int b, int sx, int sy, int ex, int ey) {
  Add("Pie " + PenText() + " " + BrushText() + " " + Box(l, t, r, b) + " " + Pt(sx, sy) + "->" + Pt(ex, ey));
}

void TRecordingCanvas::SetPixel(int x, int y, int32_t color) {
  Add("Pixel " + Pt(x, y) + " " + ColorText(color));
}

void TRecordingCanvas::TextOut(int x, int y, const std::string& text) {
  // Unlike the Qt canvas, an empty text is still recorded.
  Add("Text " + FontText() + " " + BrushText() + " " + Pt(x, y) + " \"" + text + "\"");
}

// Clip and path calls are recorded by name only. No path state is kept, so shapes between
// BeginPath and EndPath are recorded like drawn shapes.
void TRecordingCanvas::Save() { Add("Save"); }
void TRecordingCanvas::Restore() { Add("Restore"); }
void TRecordingCanvas::BeginPath() { Add("BeginPath"); }
void TRecordingCanvas::EndPath() { Add("EndPath"); }
void TRecordingCanvas::SelectClipPath() { Add("SelectClipPath"); }
