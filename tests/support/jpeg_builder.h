#pragma once
// JPEG files written by libjpeg with the choices Qt's writer does not offer (arithmetic
// coding, restart markers, no chroma subsampling), and files changed after the fact: a frame
// header that declares another size, a scan taken out.
#include <QImage>
#include <string>

namespace testing_support {

struct JpegOptions {
  int quality = 90;
  bool progressive = false;    // libjpeg's standard progression
  bool arithmetic = false;     // arithmetic coding in place of Huffman coding
  bool subsampled = true;      // 2x2 chroma subsampling (4:2:0), or none (4:4:4)
  int restartRows = 0;         // a restart marker every that many MCU rows
  bool greyscale = false;      // one component
};
// The picture written by libjpeg with those choices (optimised Huffman tables).
std::string EncodeJpeg(const QImage& picture, const JpegOptions& options);
// A picture of one colour (0x3070A0), or a pattern that codes to far more data.
QImage SolidPicture(int width, int height);
QImage PatternPicture(int width, int height);

// The bytes with the frame header (the first SOFn) declaring width x height.
std::string JpegDeclaring(std::string jpeg, int width, int height);
// The bytes without the `index`-th scan (its header and its entropy-coded data).
std::string JpegWithoutScan(const std::string& jpeg, int index);

}  // namespace testing_support
