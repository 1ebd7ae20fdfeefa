#include "imaging/bmp_layout.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>

namespace {

constexpr long long kFileHeaderBytes = 14;
constexpr long long kCoreHeaderBytes = 12;
constexpr long long kInfoHeaderBytes = 40;
constexpr long long kV4HeaderBytes = 108;

// The device's bytes from a position on, read through a buffer, for reading forward.
class DeviceBytes {
 public:
  DeviceBytes(QIODevice& device, long long base, long long size) : device_(device), base_(base), size_(size) {}
  long long Size() const { return size_; }
  // The byte at `at` (from the base), or -1 past the end or when the device fails.
  int At(long long at) {
    if (at < 0 || at >= size_) return -1;
    if (at < bufferAt_ || at >= bufferAt_ + buffer_.size()) {
      if (!device_.seek(base_ + at)) return -1;
      buffer_ = device_.read(kBufferBytes);
      bufferAt_ = at;
      if (buffer_.isEmpty()) return -1;
    }
    return static_cast<unsigned char>(buffer_[static_cast<qsizetype>(at - bufferAt_)]);
  }

 private:
  static constexpr qint64 kBufferBytes = 64 * 1024;
  QIODevice& device_;
  long long base_, size_;
  QByteArray buffer_;
  long long bufferAt_ = 0;
};

// Leaves a device where it was when the scope ends.
class KeepPosition {
 public:
  explicit KeepPosition(QIODevice& device) : device_(device), at_(device.pos()) {}
  ~KeepPosition() { device_.seek(at_); }
  KeepPosition(const KeepPosition&) = delete;
  KeepPosition& operator=(const KeepPosition&) = delete;

 private:
  QIODevice& device_;
  qint64 at_;
};

unsigned long long LittleEndian(const QByteArray& b, long long at, int bytes) {
  unsigned long long v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[static_cast<qsizetype>(at + i)]);
  return v;
}

long long Signed32(unsigned long long v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
long long Signed16(unsigned long long v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

bool Cut(PictureRefusal& refusal) {
  refusal = PictureRefusal(PictureRefusalKind::DataEndsEarly);
  return false;
}

// The bits per pixel and compression Qt's reader decodes together.
bool DecodableKind(int bits, int compression) {
  switch (compression) {
    case kBmpRgb: return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kBmpRle8: return bits == 8;
    case kBmpRle4: return bits == 4;
    case kBmpBitFields: return bits == 16 || bits == 32;
    default: return false;
  }
}

// True when the run-length codes from `at` reach the end-of-bitmap code inside the bytes.
bool RunLengthCodesEnd(DeviceBytes& bytes, long long at, bool fourBits) {
  for (;;) {
    const int count = bytes.At(at), code = bytes.At(at + 1);
    if (count < 0 || code < 0) return false;
    at += 2;
    if (count > 0 || code == 0) continue;  // a run, or an end of line
    if (code == 1) return true;            // the end of the bitmap
    long long skip = 2;                    // a delta: its two offsets
    if (code > 2) {                        // an absolute run of `code` pixels
      skip = fourBits ? (code + 1) / 2 : code;
      skip += skip % 2;
    }
    if (bytes.At(at + skip - 1) < 0) return false;
    at += skip;
  }
}

}  // namespace

bool ReadBmpLayout(QIODevice& device, BmpLayout& layout, PictureRefusal& refusal) {
  layout = {};
  KeepPosition keep(device);
  const long long size = device.size() - device.pos();
  // The file header and the longest info header Qt reads (V5's).
  const QByteArray head = device.peek(kFileHeaderBytes + 124);
  const long long have = head.size();
  if (have < kFileHeaderBytes + 4) return Cut(refusal);
  const long long infoBytes = static_cast<long long>(LittleEndian(head, 14, 4));
  const bool info = infoBytes == kInfoHeaderBytes || infoBytes == 64 || infoBytes == kV4HeaderBytes || infoBytes == 124;
  const long long read = info ? std::max(kInfoHeaderBytes, infoBytes >= kV4HeaderBytes ? infoBytes : 0) : kCoreHeaderBytes;
  if (have < kFileHeaderBytes + read) return Cut(refusal);
  int planes = 0;
  long long coloursUsed = 0;
  if (info) {
    layout.width = Signed32(LittleEndian(head, 18, 4));
    layout.height = Signed32(LittleEndian(head, 22, 4));
    planes = static_cast<int>(LittleEndian(head, 26, 2));
    layout.bitsPerPixel = static_cast<int>(LittleEndian(head, 28, 2));
    const unsigned long long compression = LittleEndian(head, 30, 4);
    layout.compression = compression > kBmpBitFields ? -1 : static_cast<int>(compression);
    coloursUsed = Signed32(LittleEndian(head, 46, 4));
  } else {
    layout.width = Signed16(LittleEndian(head, 18, 2));
    layout.height = Signed16(LittleEndian(head, 20, 2));
    planes = static_cast<int>(LittleEndian(head, 22, 2));
    layout.bitsPerPixel = static_cast<int>(LittleEndian(head, 24, 2));
  }
  const int bits = layout.bitsPerPixel;
  if (planes != 1 || !DecodableKind(bits, layout.compression) || layout.width <= 0 || layout.height == 0 ||
      layout.height == INT32_MIN)
    return true;
  // The masks or the colour table, after the info header.
  long long tables = 0;
  if (layout.compression == kBmpBitFields && infoBytes < kV4HeaderBytes) {
    tables = 12;
  } else if (bits <= 8) {
    const long long colours = coloursUsed != 0 ? coloursUsed : 1ll << bits;
    if (colours > 256) return true;
    tables = std::max(0ll, colours) * (infoBytes == kCoreHeaderBytes ? 3 : 4);
  }
  const long long tablesEnd = kFileHeaderBytes + infoBytes + tables;
  if (tablesEnd > size) return Cut(refusal);
  if (layout.compression == kBmpBitFields) {
    // Among the bytes read: a V4 or V5 header holds them; a shorter one is followed by them,
    // which the file holds (above), before byte 14 + 64 + 12.
    const long long masksAt = kFileHeaderBytes + (infoBytes >= kV4HeaderBytes ? kInfoHeaderBytes : infoBytes);
    for (int i = 0; i < (infoBytes >= kV4HeaderBytes ? 4 : 3); ++i)
      layout.masks[i] = static_cast<uint32_t>(LittleEndian(head, masksAt + 4 * i, 4));
  } else if (bits == 16) {
    layout.masks[0] = 0x7C00;
    layout.masks[1] = 0x03E0;
    layout.masks[2] = 0x001F;
  }
  const long long offBits = Signed32(LittleEndian(head, 10, 4));
  layout.dataAt = offBits > tablesEnd ? offBits : tablesEnd;
  layout.decodable = true;
  return true;
}

bool BmpDataWhole(QIODevice& device, const BmpLayout& layout, PictureRefusal& refusal) {
  if (!layout.decodable) return true;
  KeepPosition keep(device);
  const long long size = device.size() - device.pos();
  if (layout.dataAt >= size) return Cut(refusal);
  if (layout.RunLength()) {
    DeviceBytes bytes(device, device.pos(), size);
    return RunLengthCodesEnd(bytes, layout.dataAt, layout.compression == kBmpRle4) || Cut(refusal);
  }
  // Rows of whole 32-bit words: below 2^34 bytes each, as the width is below 2^31.
  const long long rowBytes = (layout.width * layout.bitsPerPixel + 31) / 32 * 4;
  const long long rows = layout.height < 0 ? -layout.height : layout.height;
  if (rows > (size - layout.dataAt) / rowBytes) return Cut(refusal);
  return true;
}
