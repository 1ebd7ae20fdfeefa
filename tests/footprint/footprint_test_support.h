#pragma once
// Helpers of the footprint tests: the sample library, a fixed text measurer, drawing into
// an image, and .cps record text.
#include <QImage>
#include <string>
#include <vector>

#include "footprint/canvas.h"
#include "footprint/component.h"

namespace fp_test {

// The sample library as laid into the build's program tree.
std::string SampleFolder();
// Every sample footprint: sub-folder/NAME.cps paths under SampleFolder(), sorted.
std::vector<std::string> SampleFiles();
std::string SamplePath(const std::string& name);  // e.g. "TO92" -> its path

// Every character is as wide as the font is high: "AB" measures (2h, h).
class FixedMeasurer : public TTextMeasurer {
 public:
  FixedMeasurer();
  ~FixedMeasurer() override;
  TPoint Extent(const TFontRec& font, const std::string& text) override;

 private:
  TTextMeasurer* previous_;
};

// Restores the drawing records when the test ends.
class DrawRecordsGuard {
 public:
  DrawRecordsGuard();
  ~DrawRecordsGuard();

 private:
  struct Saved;
  Saved* saved_;
};

// Fields joined by 0xB7, each followed by it.
std::string Rec(const std::vector<std::string>& fields);
// A file body from lines, CR LF after each.
std::string Body(const std::vector<std::string>& lines);
std::string Mark(const std::string& section);  // 0xA4 + name + 0xA4

// The component fitted to a white w x h image and drawn on it.
QImage DrawToImage(TComposant& component, int w, int h, bool originMark = false);
// 0x00BBGGRR colour of a pixel.
int32_t PixelColor(const QImage& image, int x, int y);

}  // namespace fp_test
