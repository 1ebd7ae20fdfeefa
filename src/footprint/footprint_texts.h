#pragma once
// Free texts of a footprint and their list.
#include <string>

#include "footprint/cps_record.h"
#include "footprint/folios.h"

// A text drawn at its reference point with its own font, angle, colour and alignment.
class TTexte : public TCustomPF {
 public:
  std::string Text = "Corvant";
  std::string Name;
  TPolice Font;
  int32_t Alignment = 0;
  int32_t TextInt = -1;
  uint8_t TextByte = 0;
  uint8_t Kind = 0;
  std::string Extra;

  explicit TTexte(int32_t folio = 0);
  // The fields of a "#TexteCom" record: X, Y, text, name, folio, alignment, font name,
  // height, angle, colour, style, text integer, text byte; further fields are not read.
  explicit TTexte(const TCpsRecord& record);
  void Assign(const TAncetre& source) override;
  std::unique_ptr<TAncetre> Clone() const override;
  void Zoom(bool multiply, double factor) override;
  void Rotate(const TPoint& center, int angle) override;
  // Width of the text in 1/100 mm at its font height.
  int32_t MeasureWidth() const;
  void GetBounds(TRect& rect) const;
};

// The texts of a component; sorts by 1 Y, 2 text, 3 name, 4 text in natural order.
class TListTexte : public TFolioList<TTexte> {
 public:
  void Sort(int criterion) override;
};
