// GIF pictures through Qt's GIF reader, from the file's bytes in memory. Before Qt takes the
// picture's memory, the file's block structure is read (ReadGifBlocks): the picture Qt makes
// for the first image must be within the loader's limit, and the image data must be able to
// fill each image and that picture (GifDataFillsPictures).
#include <QBuffer>
#include <QImageReader>

#include "imaging/gif_blocks.h"
#include "imaging/picture_loader.h"
#include "platform/qtext.h"

bool ReadGifFile(const std::string& path, QImage& image, PictureRefusal& refusal) {
  QByteArray bytes;
  if (!ReadPictureFile(path, bytes, refusal)) return false;
  const GifBlocks gif = ReadGifBlocks(bytes.constData(), static_cast<size_t>(bytes.size()));
  // Without an image there is no picture: Qt's reader refuses the file, in its own words,
  // before it makes one.
  if (!gif.images.empty()) {
    long long width = 0, height = 0;
    GifPictureSize(gif, width, height);
    if (!PictureSizeAllowed(width, height, refusal) || !GifDataFillsPictures(gif, refusal) ||
        !GifImagesWhole(gif, refusal)) {
      refusal.By("GIF");
      return false;
    }
  }
  // Qt's readers take at most the memory of the largest picture allowed, in 32-bit pixels.
  QImageReader::setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
  QBuffer stream(&bytes);
  stream.open(QIODevice::ReadOnly);
  QImageReader reader(&stream, "GIF");
  QImage read = reader.read();
  if (read.isNull()) {
    refusal = PictureRefusal(PictureRefusalKind::DecoderFailed).Quoting(platform::FromQ(reader.errorString())).By("GIF");
    return false;
  }
  image = std::move(read);
  return true;
}
