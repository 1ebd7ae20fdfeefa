#pragma once
// A footprint: origin, outline segments, pads, arcs, zones, texts, four labels and its
// reference block; loaded from a ".cps" file, measured, moved, mirrored, rotated and fitted.
#include <array>
#include <functional>
#include <string>

#include "footprint/outlines_arcs_zones.h"
#include "footprint/footprint_texts.h"
#include "footprint/pads.h"

// The reference block of a footprint.
struct TDivers {
  int32_t Int1 = 0;
  uint8_t SideMode = 3;  // 0 side 0 only, 1 side 1 only, 3 both sides, 4 mixed
  int32_t Int2 = 0;
  int32_t Int3 = 100;
  uint8_t Byte1 = 0;
  std::string FootprintName;
  std::array<std::string, 5> Texts;  // fields 5, 6, 8, 9, 10 of the record
  int32_t Rotation = 0;
  uint8_t Mirrored = 0;
  uint8_t ShowTexts = 1;
  bool operator==(const TDivers&) const = default;
};

// The outcome of a load: on failure the file, the line (from 1; 0 when none applies) and
// the reason; Text() joins them for a message.
struct TLoadResult {
  bool Ok = true;
  std::string FileName;
  int Line = 0;
  std::string Message;
  std::string Text() const;
};

// A record of a footprint file that cannot be read: the message says why, Line says where
// (a line of the file from 1, or 0 when the lines were given without numbers).
class ELoadFault : public std::runtime_error {
 public:
  ELoadFault(int line, const std::string& message) : std::runtime_error(message), Line(line) {}
  int Line;
};

// One footprint.
class TComposant : public TVisible {
 public:
  TPoint Origin;
  TListCustomA1A2 Contours;
  TListPas Pads;
  TVisibleList<TArc> Arcs;
  TVisibleList<TZoneDessin> Zones;
  TListTexte Texts;
  std::array<TChamp, 4> Labels;  // labels 1 to 4
  TDivers Ref;

  TComposant();

  // Shares Source's contour, arc, pad and zone objects (texts stay), then AssignFields.
  void Assign(const TAncetre& source) override;
  std::unique_ptr<TAncetre> Clone() const override;
  void Zoom(bool, double) override {}
  bool IsInRect(const TPoint& p1, const TPoint& p2) const override;
  void Translate(const TPoint& offset) override;
  void Mirror(const TPoint& center, bool horizontal) override;
  void Rotate(const TPoint& center, int angle) override;

  void SetDefaults();
  void Clear(bool restoreDefaults);
  void AssignFields(const TComposant& source);
  bool IsEmpty() const;  // no contour, pad, arc or zone (texts do not count)
  void Flip() { Mirror(Origin, true); }
  void SetPadSides(uint8_t sideSet);
  void UpdateSideMode();
  int CountPadsOnSide(int side) const;
  void StackLabels();
  void GetBounds(TRect& rect) const;
  void GetSideBounds(TRect& rect) const;
  void MoveOriginTo(const TPoint& p);
  void PlaceInRect(int32_t left, int32_t top, int32_t right, int32_t bottom, bool snap, bool useSideBounds);
  // Pixels per millimetre that fit the component, with a margin, into a view of
  // viewWidth x viewHeight pixels; moves it to the view's centre.
  double FitScale(int viewWidth, int viewHeight, bool allowRotate);

  // Reads a ".cps" file and appends its objects (callers Clear first). A file that fails
  // leaves the component as it was and tells why.
  TLoadResult LoadFromFile(const std::string& fileName);
  // Reads the sections of a file's lines (empty lines already removed); throws on a bad
  // record. `lineNumbers`, when given, holds the file line of each entry of `lines`.
  void LoadSections(const StringList& lines, const std::vector<int>* lineNumbers = nullptr);
  void ReadReferenceBlock(const std::string& line);
  void ReadLabel(int index, const std::string& line);  // index 1..4

 private:
  void MoveLabelAboutCentre(TChamp& label, const std::function<void(TPoint&)>& move);
};
