#pragma once
// JPEG files written by libjpeg with the choices Qt's writer does not offer (arithmetic
// coding, restart markers, no chroma subsampling, CMYK and YCCK, a scan script of one's own),
// and files changed after the fact: a frame header that declares another size, a scan taken
// out or repeated, a segment's length changed.
#include <QImage>
#include <string>
#include <vector>

namespace testing_support {

// One scan of a scan script: the components it codes (their indexes in the frame), its band
// (Ss, Se) and its bits (Ah, Al).
struct JpegScanStep {
  std::vector<int> components;
  int ss = 0, se = 63, ah = 0, al = 0;
};

// The colours a file holds: CMYK is written as it is, YCCK made from it by libjpeg.
enum class JpegInk { Rgb, Cmyk, Ycck };

struct JpegOptions {
  int quality = 90;
  bool progressive = false;    // libjpeg's standard progression
  bool arithmetic = false;     // arithmetic coding in place of Huffman coding
  bool subsampled = true;      // 2x2 chroma subsampling (4:2:0), or none (4:4:4)
  int restartRows = 0;         // a restart marker every that many MCU rows
  bool greyscale = false;      // one component
  std::vector<JpegScanStep> scans = {};  // the scans, in order; none: libjpeg's own
  JpegInk ink = JpegInk::Rgb;  // CMYK or YCCK: for EncodeCmykJpeg
  bool adobeMarker = true;     // with CMYK, the Adobe marker (transform 0; YCCK always has it)
  std::vector<int> componentIds = {};  // the identifiers the frame gives its components; none: libjpeg's
};
// The picture written by libjpeg with those choices (optimised Huffman tables).
std::string EncodeJpeg(const QImage& picture, const JpegOptions& options);

// A picture as four samples a pixel, cyan, magenta, yellow and black, as the file holds them.
struct CmykPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> samples;
};
// Smooth ramps of every ink across the picture (each of the four samples from 0 to 255).
CmykPicture CmykPattern(int width, int height);
// Every sample s turned into 255 - s: the same inks written Adobe's way.
CmykPicture Inverted(CmykPicture picture);
// The CMYK picture written by libjpeg with options.ink (CMYK or YCCK) and those choices.
std::string EncodeCmykJpeg(const CmykPicture& picture, const JpegOptions& options);
// A picture of one colour (0x3070A0), or a pattern that codes to far more data.
QImage SolidPicture(int width, int height);
QImage PatternPicture(int width, int height);

// The bytes with the frame header (the first SOFn) declaring width x height.
std::string JpegDeclaring(std::string jpeg, int width, int height);
// The bytes without the `index`-th scan (its header and its entropy-coded data).
std::string JpegWithoutScan(const std::string& jpeg, int index);
// The bytes with the `index`-th scan followed by `copies` more of itself.
std::string JpegWithScanRepeated(const std::string& jpeg, int index, int copies);
// A solid progressive picture (SolidPicture) whose decoding costs what its scans repeat: its DC
// in one scan (Huffman: at the least data a frame asks, one bit a block), its luma's AC in a
// first scan from bit 1 then a refinement to bit 0 sent 1 + `copies` times, its chroma's AC
// once each. Arithmetic coding takes a few bytes a scan.
std::string JpegRepeatingRefinement(int width, int height, int copies, bool arithmetic = false);
// The same coded arithmetically, its luma's AC in one first scan (to bit 0) sent 1 + `copies`
// times: a band sent again from its first bit, which libjpeg does not even warn of.
std::string ArithmeticJpegRepeatingBand(int width, int height, int copies);

// A scan script that sends one bit of one coefficient a scan, the longest libjpeg's encoder
// writes: the DC of every component in one scan, then, coefficient after coefficient from 1
// and component after component, its bit 10 (the highest the encoder starts from) then each
// bit down to 0 (2,080 scans for three components, 2,773 for four); cut off after `scans`.
std::vector<JpegScanStep> OneBitScans(int components, int scans);
// A solid picture (SolidPicture, or its inks for `ink` CMYK) coded arithmetically by libjpeg
// from OneBitScans: a few bytes a scan, each scan a pass over its component's blocks.
std::string ArithmeticJpegOfOneBitScans(int width, int height, int scans, JpegInk ink = JpegInk::Rgb);

// Where each segment of the marker `code` starts (its 0xFF), in order.
std::vector<size_t> JpegSegmentsOf(const std::string& jpeg, unsigned char code);
// The bytes with the length field of the first segment of the marker `code` set to `length`.
std::string JpegWithSegmentLength(std::string jpeg, unsigned char code, int length);

}  // namespace testing_support
