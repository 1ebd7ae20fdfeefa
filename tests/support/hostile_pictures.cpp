#include "hostile_pictures.h"

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <stdexcept>

namespace testing_support {
namespace {

uint32_t Crc32(const std::string& bytes, size_t from, size_t count) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < from + count; ++i) {
    crc ^= static_cast<unsigned char>(bytes[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(std::string& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>(v >> (8 * (bytes - 1 - i)));
}

void PutLittleEndian(std::string& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

}  // namespace

std::string RealPicture(const std::string& format, int width, int height) {
  if (format == "gif") {
    // Qt writes no GIF: a one-pixel GIF, its sizes set.
    std::string b("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                  ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 35);
    PutLittleEndian(b, 6, static_cast<uint32_t>(width), 2);
    PutLittleEndian(b, 8, static_cast<uint32_t>(height), 2);
    PutLittleEndian(b, 23, static_cast<uint32_t>(width), 2);
    PutLittleEndian(b, 25, static_cast<uint32_t>(height), 2);
    return b;
  }
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(0xFF3070A0u);
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format.c_str())) throw std::runtime_error("cannot write " + format);
  return data.toStdString();
}

std::string PictureDeclaring(const std::string& format, int width, int height) {
  if (format == "gif") return RealPicture("gif", width, height);
  if (format == "bmp") {
    // Run-length coded, 8 bits with a grey palette: the file stays small whatever its size.
    std::string palette;
    for (int i = 0; i < 256; ++i) palette += std::string{char(i), char(i), char(i), 0};
    const std::string data("\x00\x00\x00\x01", 4);  // end of line, end of picture
    std::string b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    PutLittleEndian(b, 2, static_cast<uint32_t>(54 + palette.size() + data.size()), 4);
    PutLittleEndian(b, 10, static_cast<uint32_t>(54 + palette.size()), 4);
    PutLittleEndian(b, 14, 40, 4);
    PutLittleEndian(b, 18, static_cast<uint32_t>(width), 4);
    PutLittleEndian(b, 22, static_cast<uint32_t>(height), 4);
    PutLittleEndian(b, 26, 1, 2);   // planes
    PutLittleEndian(b, 28, 8, 2);   // bits per pixel
    PutLittleEndian(b, 30, 1, 4);   // run-length coded, 8 bits
    PutLittleEndian(b, 34, static_cast<uint32_t>(data.size()), 4);
    PutLittleEndian(b, 46, 256, 4);  // colours used
    return b + palette + data;
  }
  std::string b = RealPicture(format, 8, 8);
  if (format == "png") {
    // IHDR: length, type, width, height, ... then its CRC over type and data.
    PutBigEndian(b, 16, static_cast<uint32_t>(width), 4);
    PutBigEndian(b, 20, static_cast<uint32_t>(height), 4);
    PutBigEndian(b, 29, Crc32(b, 12, 17), 4);
  } else if (format == "jpg") {
    // The start-of-frame marker: length, precision, height, width.
    size_t sof = std::string::npos;
    for (size_t i = 2; i + 9 < b.size(); ++i)
      if (static_cast<unsigned char>(b[i]) == 0xFF &&
          (static_cast<unsigned char>(b[i + 1]) == 0xC0 || static_cast<unsigned char>(b[i + 1]) == 0xC2)) {
        sof = i;
        break;
      }
    if (sof == std::string::npos) throw std::runtime_error("no frame header");
    PutBigEndian(b, sof + 5, static_cast<uint32_t>(height), 2);
    PutBigEndian(b, sof + 7, static_cast<uint32_t>(width), 2);
  } else {
    throw std::runtime_error("no such format " + format);
  }
  return b;
}

}  // namespace testing_support
