/*
 * Walks a GIF's bytes block by block without decoding them: the header and logical screen, an
 * optional global colour table, then extensions and images up to the trailer. For each image it
 * records the descriptor and the data bytes its sub-blocks hold. A private cursor limits every
 * skip to the bytes left, so a cut file stops the walk instead of reading past its end. The checks
 * below take the GifBlocks this walk returns: GifPictureSize needs at least one image,
 * GifDataFillsPictures weighs declared pixels against data bytes, and GifImagesWhole refuses an
 * image cut inside its data.
 */
#include "imaging/gif_blocks.h"

namespace {

constexpr unsigned char kExtension = 0x21, kImage = 0x2C, kTrailer = 0x3B;
constexpr size_t kHeader = 6, kScreen = 7, kDescriptor = 9;

// The bytes read in order, never past their end.
class Bytes {
 public:
  Bytes(const char* data, size_t size) : data_(reinterpret_cast<const unsigned char*>(data)), size_(size) {}
  size_t Left() const { return size_ - at_; }
  size_t Position() const { return at_; }
  unsigned char At(size_t offset) const { return data_[at_ + offset]; }
  long long Le16(size_t offset) const { return At(offset) | (At(offset + 1) << 8); }
  // Clamping to Left() keeps at_ at or below size_, so Left() never wraps even when a length byte
  // promises more than remains.
  void Skip(size_t count) { at_ += count < Left() ? count : Left(); }

  // Skips a colour table when `flags` announce one; false when the bytes end inside it.
  bool SkipColourTable(unsigned char flags) {
    if ((flags & 0x80) == 0) return true;
    // The table holds 3 x 2^(n+1) bytes: low bits 0 give 6 bytes, low bits 7 give 3 << 8 = 768
    // bytes.
    const size_t table = 3u << ((flags & 0x07) + 1);
    if (table > Left()) return false;
    Skip(table);
    return true;
  }

  // Skips data sub-blocks up to the empty one and counts their bytes; false when the bytes
  // end first (the bytes counted are those the file holds).
  bool SubBlocks(long long& count) {
    while (Left() > 0) {
      const size_t length = At(0);
      Skip(1);
      if (length == 0) return true;
      // Only the bytes still present are counted, so a cut sub-block never adds more than the file
      // holds.
      count += static_cast<long long>(length < Left() ? length : Left());
      Skip(length);
    }
    return false;
  }

 private:
  const unsigned char* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

GifBlocks ReadGifBlocks(const char* data, size_t size) {
  GifBlocks gif;
  Bytes bytes(data, size);
  // Too short for a header and screen descriptor: no images, and end marks every byte as seen.
  if (bytes.Left() < kHeader + kScreen) {
    gif.end = bytes.Left();
    return gif;
  }
  gif.screenWidth = bytes.Le16(kHeader);
  gif.screenHeight = bytes.Le16(kHeader + 2);
  const unsigned char screenFlags = bytes.At(kHeader + 4);
  bytes.Skip(kHeader + kScreen);
  bool going = bytes.SkipColourTable(screenFlags);
  while (going && bytes.Left() > 0) {
    const unsigned char introducer = bytes.At(0);
    if (introducer == kTrailer) {
      gif.trailer = true;
      break;
    }
    if (introducer == kExtension) {
      bytes.Skip(2);  // the introducer and the label
      long long ignored = 0;
      going = bytes.SubBlocks(ignored);
    } else if (introducer == kImage) {
      // A cut descriptor ends the walk without keeping the image.
      if (bytes.Left() < 1 + kDescriptor) break;
      GifImageBlock image;
      image.left = bytes.Le16(1);
      image.top = bytes.Le16(3);
      image.width = bytes.Le16(5);
      image.height = bytes.Le16(7);
      const unsigned char flags = bytes.At(9);
      bytes.Skip(1 + kDescriptor);
      // When the colour table is cut, the image is kept with no data bytes and whole still false.
      if (bytes.SkipColourTable(flags) && bytes.Left() > 0) {
        image.minCodeSize = bytes.At(0);
        bytes.Skip(1);
        image.whole = bytes.SubBlocks(image.dataBytes);
      }
      gif.images.push_back(image);
      // An image that is not whole means the bytes ran out, so the walk stops.
      going = image.whole;
    } else {
      break;
    }
  }
  gif.end = bytes.Position();
  return gif;
}

void GifPictureSize(const GifBlocks& gif, long long& width, long long& height) {
  const GifImageBlock& first = gif.images.front();
  // A zero screen side falls back to the first image's offset plus size, e.g. left 10 and width 90
  // give 100.
  width = gif.screenWidth > 0 ? gif.screenWidth : first.left + first.width;
  height = gif.screenHeight > 0 ? gif.screenHeight : first.top + first.height;
}

bool GifDataFillsPictures(const GifBlocks& gif, PictureRefusal& refusal) {
  const auto fills = [](long long width, long long height, long long bytes) {
    // The limit is 8192 pixels per three bytes. A 100 x 100 image (10000 pixels) passes with 4
    // bytes (10922) and fails with 3 (8192).
    return width * height <= bytes * kGifMostPixelsPerThreeBytes / 3;
  };
  long long allBytes = 0;
  for (const GifImageBlock& image : gif.images) {
    allBytes += image.dataBytes;
    if (!fills(image.width, image.height, image.dataBytes)) {
      refusal = PictureRefusal(PictureRefusalKind::NotEnoughData, {image.width, image.height, image.dataBytes});
      return false;
    }
  }
  long long width = 0, height = 0;
  if (!gif.images.empty()) GifPictureSize(gif, width, height);
  // Without images, width and height stay 0 and the floor accepts the file.
  if (width * height <= kGifScreenFloorPixels || fills(width, height, allBytes)) return true;
  refusal = PictureRefusal(PictureRefusalKind::NotEnoughData, {width, height, allBytes});
  return false;
}

bool GifImagesWhole(const GifBlocks& gif, PictureRefusal& refusal) {
  for (const GifImageBlock& image : gif.images)
    if (!image.whole) {
      refusal = PictureRefusal(PictureRefusalKind::DataEndsEarly);
      return false;
    }
  return true;
}
