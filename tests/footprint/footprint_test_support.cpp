/*
 * Supplies the shared footprint test helpers: locating sample .cps files under the source tree,
 * scoped objects that swap in a fixed text measurer or save and restore the global drawing
 * settings, builders for record, file-body and section-marker text, and drawing into an image with
 * pixel colour reads. The scoped types restore state in their destructors, so nested instances
 * must end in the reverse order of their creation.
 */
#include "footprint_test_support.h"

#include <QPainter>
#include <algorithm>
#include <filesystem>

#include "footprint/canvas_qt.h"
#include "footprint/component_drawing.h"
#include "test_support.h"

namespace fp_test {

std::string SampleFolder() { return std::string(PAKVUE_SOURCE_DIR) + "/data/empreinte/"; }

std::vector<std::string> SampleFiles() {
  std::vector<std::string> files;
  // Only one level of sub-folders is searched, and files lying directly in the sample folder are
  // skipped; sorting fixes an order that directory iteration does not guarantee.
  for (const auto& sub : std::filesystem::directory_iterator(SampleFolder()))
    if (sub.is_directory())
      for (const auto& f : std::filesystem::directory_iterator(sub.path()))
        if (f.path().extension() == ".cps") files.push_back(f.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::string SamplePath(const std::string& name) {
  for (const auto& f : SampleFiles())
    if (std::filesystem::path(f).stem() == name) return f;
  return {};
}

// The constructor installs this measurer and remembers the one it replaced; the destructor puts
// that one back.
FixedMeasurer::FixedMeasurer() : previous_(SetTextMeasurer(this)) {}
FixedMeasurer::~FixedMeasurer() { SetTextMeasurer(previous_); }
TPoint FixedMeasurer::Extent(const TFontRec& font, const std::string& text) {
  // The height is taken as absolute so a negative font height still measures positive: "AB" at -10
  // gives (20,10).
  const int h = std::abs(font.Height);
  return {static_cast<int>(text.size()) * h, h};
}

struct DrawRecordsGuard::Saved {
  TDrawSettings settings;
  TLayerColors colors;
};
DrawRecordsGuard::DrawRecordsGuard() : saved_(new Saved{DrawSettings, LayerColors}) {}
DrawRecordsGuard::~DrawRecordsGuard() {
  DrawSettings = saved_->settings;
  LayerColors = saved_->colors;
  delete saved_;
}

std::string Rec(const std::vector<std::string>& fields) {
  std::string s;
  // A separator follows every field, the last one included.
  for (const auto& f : fields) s += f + "\xB7";
  return s;
}

std::string Body(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

std::string Mark(const std::string& section) { return "\xA4" + section + "\xA4"; }

QImage DrawToImage(TComposant& component, int w, int h, bool originMark) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  // This writes the scale and a zero origin into the global DrawSettings, which keep these values
  // after the call returns.
  DrawSettings.Scale = component.FitScale(w, h, false);
  DrawSettings.OriginX = DrawSettings.OriginY = 0;
  QPainter painter(&image);
  TQtCanvas canvas(painter);
  DrawComponent(canvas, component, true, originMark, 3);
  // Ending the painter before returning finishes all painting into the image.
  painter.end();
  return image;
}

int32_t PixelColor(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  // Red goes to the low byte, so a pure red pixel reads 0x0000FF and a pure blue one 0xFF0000.
  return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

}  // namespace fp_test
