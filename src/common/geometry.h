#pragma once
// Integer points and rectangles of the footprint model (1/100 mm) and of the canvas, the
// font and label records, and the dash style names.
#include <cstdint>
#include <string>

struct TPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TRect&) const = default;
};

// Font record: name, height (1/100 mm), angle (degrees), colour 0x00BBGGRR,
// style bits 1 bold, 2 italic, 4 underline, 8 strike-out.
struct TPolice {
  std::string Nom;
  int32_t Hauteur = 0;
  int32_t Angle = 0;
  int32_t Couleur = 0;
  uint8_t Style = 0;
  bool operator==(const TPolice&) const = default;
};

// Label record: text, position, visibility, font, Windows text-alignment flags.
struct TChamp {
  std::string Texte;
  int32_t X = 0, Y = 0;
  uint8_t Visible = 0;
  TPolice Police;
  int32_t Alignement = 0;
  bool operator==(const TChamp&) const = default;
};

// "Arial", 300, 0, 0, no style.
extern TPolice PoliceDefaut;

void AddPoint(TPoint& p, const TPoint& d);
void SwapPoints(TPoint& a, TPoint& b);
void ScaleInt(int32_t& v, bool multiply, double factor);
void ScalePoint(TPoint& p, bool multiply, double factor);
void MirrorPoint(TPoint& p, const TPoint& c, bool mirrorX);
void RotatePoint(TPoint& p, const TPoint& c, int angle);
void SnapToGrid(TPoint& p, double step);
double VectorAngle(const TPoint& p1, const TPoint& p2);
bool PointInRect(const TPoint& p, const TPoint& c1, const TPoint& c2);
void RectUnion(const TRect& a, const TRect& b, TRect& r);
// Bounds of points 1..n of `points` (point 0 is not read); n below 1 leaves the start values
// (Left = Top = INT32_MAX, Right = Bottom = INT32_MIN). `points` holds at least n + 1 items.
void BoundingBox(const TPoint* points, int n, TRect& r);
std::string PointToText(const TPoint& p);    // "[x,y]"
std::string PointToFields(const TPoint& p);  // x·y·
std::string DashStyleName(int code);
