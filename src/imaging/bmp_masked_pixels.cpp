/*
 * Decodes masked 16- and 32-bit BMP pixels into a QImage. Each mask becomes a MaskedColour that
 * holds its shift and, for masks of at most 16 bits, a table of stretched samples.
 * DecodeBmpMaskedPixels reads each padded row from the data offset and maps every little-endian
 * sample through the four colours. For 16-bit pixels it goes through a whole 65536-entry colour
 * table.
 */
#include "imaging/bmp_masked_pixels.h"

#include <QByteArray>
#include <vector>

namespace {

// One colour of a masked pixel: its mask, the shift down to the mask's lowest set bit, and its
// stretched samples in a table when the mask holds at most 16 bits.
class MaskedColour {
 public:
  explicit MaskedColour(uint32_t mask) : mask_(mask) {
    while (mask != 0 && ((mask >> shift_) & 1u) == 0) ++shift_;
    // Mask 0x7C00 gives shift 10 and most 31, a 32-entry table. A zero mask gives most 0, so every
    // sample reads 0.
    most_ = mask >> shift_;
    // Wider masks are stretched on each lookup rather than kept in a table.
    if (most_ > 0xFFFF) return;
    table_.resize(most_ + 1);
    for (uint32_t v = 0; v <= most_; ++v) table_[v] = static_cast<uchar>(StretchedBmpSample(v, most_));
  }
  int Of(uint32_t sample) const {
    const uint32_t value = (sample & mask_) >> shift_;
    return table_.empty() ? StretchedBmpSample(value, most_) : table_[value];
  }

 private:
  uint32_t mask_;
  int shift_ = 0;
  uint32_t most_ = 0;
  std::vector<uchar> table_;
};

}  // namespace

int StretchedBmpSample(uint32_t value, uint32_t most) {
  if (most == 0) return 0;
  // The 64-bit product cannot overflow even when value and most are near 2^32.
  return static_cast<int>((static_cast<uint64_t>(value) * 255 + most / 2) / most);
}

bool DecodeBmpMaskedPixels(QIODevice& device, const BmpLayout& layout, QImage& image, PictureRefusal& refusal) {
  const int width = static_cast<int>(layout.width);
  const int rows = static_cast<int>(layout.height < 0 ? -layout.height : layout.height);
  const bool alpha = layout.masks[3] != 0;
  QImage read(width, rows, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (read.isNull()) {
    refusal = PictureRefusal(PictureRefusalKind::OutOfMemory);
    return false;
  }
  const MaskedColour red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]), opacity(layout.masks[3]);
  const int bytesPerPixel = layout.bitsPerPixel / 8;
  // Rows are padded to 32-bit words: width 3 at 16 bits gives (48 + 31) / 32 x 4 = 8 bytes.
  const qint64 rowBytes = (static_cast<qint64>(width) * layout.bitsPerPixel + 31) / 32 * 4;
  QByteArray row(static_cast<qsizetype>(rowBytes), '\0');
  // dataAt counts from the file's first byte, which is the device's current position.
  if (!device.seek(device.pos() + layout.dataAt)) {
    refusal = PictureRefusal(PictureRefusalKind::DataEndsEarly);
    return false;
  }
  const auto colour = [&](uint32_t sample) {
    return qRgba(red.Of(sample), green.Of(sample), blue.Of(sample), alpha ? opacity.Of(sample) : 255);
  };
  // A 16-bit sample's colour is looked up whole.
  std::vector<QRgb> colours16;
  // Filling all 65536 colours once spares four per-pixel lookups for every 16-bit pixel.
  if (bytesPerPixel == 2) {
    colours16.resize(0x10000);
    for (uint32_t sample = 0; sample < 0x10000; ++sample) colours16[sample] = colour(sample);
  }
  for (int r = 0; r < rows; ++r) {
    // A single short row refuses the whole picture.
    if (device.read(row.data(), rowBytes) != rowBytes) {
      refusal = PictureRefusal(PictureRefusalKind::DataEndsEarly);
      return false;
    }
    // Rows run bottom-up unless the height is negative.
    auto* line = reinterpret_cast<QRgb*>(read.scanLine(layout.height < 0 ? r : rows - 1 - r));
    const auto* bytes = reinterpret_cast<const uchar*>(row.constData());
    if (bytesPerPixel == 2) {
      for (int x = 0; x < width; ++x, bytes += 2) line[x] = colours16[bytes[0] | bytes[1] << 8];
    } else {
      for (int x = 0; x < width; ++x, bytes += 4)
        line[x] = colour(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    }
  }
  image = std::move(read);
  return true;
}
