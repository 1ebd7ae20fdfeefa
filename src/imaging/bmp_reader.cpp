// BMP pictures through Qt's BMP reader, read from the file as the reader needs it. Before Qt
// takes the picture's memory, the headers are read (ReadBmpLayout): the picture must be within
// the loader's limit and the file must hold its pixel data whole (BmpDataWhole). Qt's reader
// decodes into a picture cleared first: run-length data may skip pixels (deltas, lines or a
// bitmap ended early), and those keep colour 0, never the memory's former bytes. The pixels of
// 16-bit and bit-field pictures are samples under masks, which Qt's reader does not stretch
// over 0-255: they are read here (bmp_masked_pixels.h).
#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "imaging/bmp_layout.h"
#include "imaging/bmp_masked_pixels.h"
#include "imaging/picture_loader.h"
#include "platform/qtext.h"

bool DecodeBmp(QIODevice& device, QImage& image, PictureRefusal& refusal) {
  BmpLayout layout;
  if (!ReadBmpLayout(device, layout, refusal)) {
    refusal.By("BMP");
    return false;
  }
  const long long rows = layout.height < 0 ? -layout.height : layout.height;
  if (layout.decodable && (!PictureSizeAllowed(layout.width, rows, refusal) || !BmpDataWhole(device, layout, refusal))) {
    refusal.By("BMP");
    return false;
  }
  if (layout.decodable && layout.Masked()) {
    if (DecodeBmpMaskedPixels(device, layout, image, refusal)) return true;
    refusal.By("BMP");
    return false;
  }
  // Qt's readers take at most the memory of the largest picture allowed, in 32-bit pixels.
  QImageReader::setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
  QImageReader reader(&device, "BMP");
  QImage read;
  // Qt's reader decodes into a picture of its size and format as it is given (it makes one
  // only when they differ).
  const uchar* cleared = nullptr;
  if (layout.decodable) {
    read = QImage(static_cast<int>(layout.width), static_cast<int>(rows), reader.imageFormat());
    if (!read.isNull()) {
      read.fill(0);
      cleared = read.constBits();
    }
  }
  if (!reader.read(&read)) {
    refusal = PictureRefusal(PictureRefusalKind::DecoderFailed).Quoting(platform::FromQ(reader.errorString())).By("BMP");
    return false;
  }
  // Pixels that run-length data skips are safe only in the picture cleared above.
  if (layout.RunLength() && read.constBits() != cleared) {
    refusal = PictureRefusal(PictureRefusalKind::MissingPixels).By("BMP");
    return false;
  }
  image = std::move(read);
  return true;
}

bool ReadBmpFile(const std::string& path, QImage& image, PictureRefusal& refusal) {
  QFile file;
  if (!OpenPictureFile(path, file, refusal)) return false;
  return DecodeBmp(file, image, refusal);
}
