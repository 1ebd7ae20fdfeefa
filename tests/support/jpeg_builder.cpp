/*
 * Writes JPEG files into memory through libjpeg's compressor with the choices a JpegOptions gives,
 * and edits finished files by walking their marker segments. Encode is the only path into libjpeg:
 * EncodeJpeg and EncodeCmykJpeg supply rows of samples, and the scripted helpers fill a
 * JpegOptions, encode, then pass the bytes to an editor. Every editor starts at offset 2, just
 * past SOI, and steps with SegmentEnd, so it expects each segment to begin exactly where the
 * previous one ends, as libjpeg writes them.
 */
#include "jpeg_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <jpeglib.h>
#include <stdexcept>

namespace testing_support {
namespace {

// Reads byte i as unsigned so marker codes compare against values such as 0xDA instead of negative
// chars; there is no bounds check, so callers keep i below the size.
unsigned char At(const std::string& b, size_t i) { return static_cast<unsigned char>(b[i]); }

// Where the marker segment or entropy-coded data that starts at `at` (a marker) ends.
size_t SegmentEnd(const std::string& b, size_t at) {
  const unsigned char marker = At(b, at + 1);
  // The length field counts its own two bytes but not the two marker bytes, hence at + 2. Example:
  // a segment at 20 with length 0x0043 (67) ends at 89.
  size_t end = at + 2 + ((At(b, at + 2) << 8) | At(b, at + 3));
  // Only SOS (0xDA) is followed by entropy-coded data; every other segment ends where its length
  // says.
  if (marker != 0xDA) return end;
  // A scan goes on through its entropy-coded data, up to a marker that is no restart marker.
  while (end + 1 < b.size() &&
         !(At(b, end) == 0xFF && At(b, end + 1) != 0 && (At(b, end + 1) < 0xD0 || At(b, end + 1) > 0xD7)))
    ++end;
  // In the data, 0xFF 0x00 is a stuffed byte and 0xFF 0xD0..0xD7 a restart marker, so neither ends
  // the scan. With no ending marker, end stops at size - 1; a length that already points past the
  // file is returned unchanged.
  return end;
}

// Rows of `components` samples a pixel, in `space`, written by libjpeg with those choices.
std::string Encode(int width, int height, int components, J_COLOR_SPACE space,
                   const std::function<const unsigned char*(int)>& row, const JpegOptions& options) {
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // libjpeg allocates and grows the output buffer itself; out and size are final only after
  // jpeg_finish_compress, which is why the copy comes after it.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = space;
  // jpeg_set_defaults picks the file's colour space and components from in_color_space, so it must
  // follow that field; every setting below overrides a default and must come after it.
  jpeg_set_defaults(&info);
  // When greyscale and a CMYK or YCCK ink are both set, the later jpeg_set_colorspace call wins.
  if (options.greyscale) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
  if (options.ink == JpegInk::Ycck) jpeg_set_colorspace(&info, JCS_YCCK);
  if (options.ink == JpegInk::Cmyk) {
    jpeg_set_colorspace(&info, JCS_CMYK);
    // Set after jpeg_set_colorspace, which turns the Adobe marker on for CMYK and YCCK.
    info.write_Adobe_marker = options.adobeMarker ? TRUE : FALSE;
  }
  // force_baseline TRUE limits quantisation values to 1..255.
  jpeg_set_quality(&info, options.quality, TRUE);
  // Must follow jpeg_set_colorspace, which resets the sampling factors; all 1 gives 4:4:4.
  if (!options.subsampled)
    for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  // Ids past the component count are ignored; fewer ids leave libjpeg's for the rest.
  for (size_t c = 0; c < options.componentIds.size() && c < static_cast<size_t>(info.num_components); ++c)
    info.comp_info[c].component_id = options.componentIds[c];
  // A non-empty options.scans replaces this progression below, since scan_info set later wins.
  if (options.progressive) jpeg_simple_progression(&info);
  // libjpeg keeps the scan_info pointer and reads it during compression, so this vector must live
  // until jpeg_finish_compress.
  std::vector<jpeg_scan_info> script;
  for (const JpegScanStep& step : options.scans) {
    jpeg_scan_info scan{};
    scan.comps_in_scan = static_cast<int>(step.components.size());
    for (size_t i = 0; i < step.components.size(); ++i) scan.component_index[i] = step.components[i];
    scan.Ss = step.ss;
    scan.Se = step.se;
    scan.Ah = step.ah;
    scan.Al = step.al;
    script.push_back(scan);
  }
  if (!script.empty()) {
    info.scan_info = script.data();
    info.num_scans = static_cast<int>(script.size());
  }
  info.arith_code = options.arithmetic ? TRUE : FALSE;
  // Optimised Huffman tables are computed from the data; arithmetic coding has no Huffman tables,
  // so the flag is cleared there.
  info.optimize_coding = options.arithmetic ? FALSE : TRUE;
  info.restart_in_rows = options.restartRows;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Rows are asked for by scanline number; the callback must give width * components samples for
    // every row below height.
    JSAMPROW samples = const_cast<JSAMPROW>(row(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &samples, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The buffer from jpeg_mem_dest is malloc'd, hence std::free after the copy.
  std::string bytes(reinterpret_cast<const char*>(out), size);
  std::free(out);
  return bytes;
}

}  // namespace

std::string EncodeJpeg(const QImage& picture, const JpegOptions& options) {
  // RGB888 gives three bytes a pixel, matching input_components 3; rgb is captured by reference
  // and outlives Encode.
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  return Encode(rgb.width(), rgb.height(), 3, JCS_RGB, [&rgb](int y) { return rgb.constScanLine(y); }, options);
}

CmykPicture CmykPattern(int width, int height) {
  CmykPicture picture{width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height * 4)};
  // Maps 0..size-1 linearly onto 0..255: x = 5 of width 11 gives 5 * 255 / 10 = 127; a size of 1
  // gives 0 instead of dividing by zero.
  const auto ramp = [](int at, int size) { return static_cast<unsigned char>(size > 1 ? at * 255 / (size - 1) : 0); };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned char* p = &picture.samples[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = ramp(x, width);
      p[1] = ramp(y, height);
      p[2] = static_cast<unsigned char>(255 - ramp(x, width));
      // Black ramps along the diagonal: in 11 x 11, pixel (10, 10) gives ramp(10, 11) = 255.
      p[3] = ramp((x + y) / 2, (width + height) / 2);
    }
  return picture;
}

CmykPicture Inverted(CmykPicture picture) {
  for (unsigned char& s : picture.samples) s = static_cast<unsigned char>(255 - s);
  return picture;
}

std::string EncodeCmykJpeg(const CmykPicture& picture, const JpegOptions& options) {
  if (options.ink == JpegInk::Rgb) throw std::runtime_error("a CMYK picture is written as CMYK or YCCK");
  // Rows lie width * 4 bytes apart, samples in C, M, Y, K order.
  return Encode(picture.width, picture.height, 4, JCS_CMYK,
                [&picture](int y) { return &picture.samples[static_cast<size_t>(y) * picture.width * 4]; }, options);
}

QImage SolidPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(0xFF3070A0u);
  return image;
}

QImage PatternPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Example: pixel (2, 1) gets red 15, green 2 ^ 1 = 3 and blue 3.
    for (int x = 0; x < width; ++x) row[x] = qRgb((x * 7 + y) & 0xFF, (x ^ y) & 0xFF, (y * 3) & 0xFF);
  }
  return image;
}

std::string JpegDeclaring(std::string jpeg, int width, int height) {
  // The bound keeps the four size bytes at + 5..at + 8 inside the file.
  for (size_t at = 2; at + 9 < jpeg.size(); at = SegmentEnd(jpeg, at)) {
    const unsigned char marker = At(jpeg, at + 1);
    // SOF0..SOF15 without DHT (C4), JPG (C8) and DAC (CC), which share the range but are not frame
    // headers. After marker, length and precision come height then width, big-endian; only the low
    // 16 bits are kept, so 70000 is written as 4464.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      jpeg[at + 5] = static_cast<char>(height >> 8);
      jpeg[at + 6] = static_cast<char>(height);
      jpeg[at + 7] = static_cast<char>(width >> 8);
      jpeg[at + 8] = static_cast<char>(width);
      return jpeg;
    }
  }
  throw std::runtime_error("no frame header");
}

std::string JpegWithoutScan(const std::string& jpeg, int index) {
  int seen = 0;
  for (size_t at = 2; at + 3 < jpeg.size(); at = SegmentEnd(jpeg, at)) {
    // Scans count from 0; the cut runs from the SOS marker through its data up to the next marker.
    if (At(jpeg, at + 1) == 0xDA && seen++ == index) return jpeg.substr(0, at) + jpeg.substr(SegmentEnd(jpeg, at));
  }
  throw std::runtime_error("no such scan");
}

std::string JpegWithScanRepeated(const std::string& jpeg, int index, int copies) {
  int seen = 0;
  for (size_t at = 2; at + 3 < jpeg.size(); at = SegmentEnd(jpeg, at)) {
    if (At(jpeg, at + 1) != 0xDA || seen++ != index) continue;
    const size_t end = SegmentEnd(jpeg, at);
    std::string out = jpeg.substr(0, end);
    // Copies of 0 return the file unchanged; index 2 with 3 copies sends that scan four times in a
    // row.
    for (int i = 0; i < copies; ++i) out += jpeg.substr(at, end - at);
    return out + jpeg.substr(end);
  }
  throw std::runtime_error("no such scan");
}

std::string JpegRepeatingRefinement(int width, int height, int copies, bool arithmetic) {
  JpegOptions options{90, true, arithmetic};
  // Index 2 in this script is the luma refinement (Ah 1, Al 0), the scan repeated.
  options.scans = {{{0, 1, 2}, 0, 0, 0, 0}, {{0}, 1, 63, 0, 1}, {{0}, 1, 63, 1, 0}, {{1}, 1, 63, 0, 0}, {{2}, 1, 63, 0, 0}};
  return JpegWithScanRepeated(EncodeJpeg(SolidPicture(width, height), options), 2, copies);
}

std::string ArithmeticJpegRepeatingBand(int width, int height, int copies) {
  JpegOptions options{90, true, true};
  options.scans = {{{0, 1, 2}, 0, 0, 0, 0}, {{0}, 1, 63, 0, 0}, {{1}, 1, 63, 0, 0}, {{2}, 1, 63, 0, 0}};
  // Index 1 is luma's whole AC band.
  return JpegWithScanRepeated(EncodeJpeg(SolidPicture(width, height), options), 1, copies);
}

std::vector<JpegScanStep> OneBitScans(int components, int scans) {
  // script[0] is the DC scan (Ss = Se = 0) of every component.
  std::vector<JpegScanStep> script(1);
  for (int c = 0; c < components; ++c) script[0].components.push_back(c);
  script[0].se = 0;
  for (int k = 1; k < 64; ++k)
    for (int c = 0; c < components; ++c) {
      // Each coefficient and component gets 11 scans: a first at Al 10, then ten refinements to
      // bit 0.
      script.push_back({{c}, k, k, 0, 10});
      for (int bit = 10; bit > 0; --bit) script.push_back({{c}, k, k, bit, bit - 1});
    }
  // Fewer than one scan still keeps the DC scan; more than the whole script keeps it all.
  script.resize(std::min(script.size(), static_cast<size_t>(std::max(scans, 1))));
  return script;
}

std::string ArithmeticJpegOfOneBitScans(int width, int height, int scans, JpegInk ink) {
  JpegOptions options{90, true, true};
  options.ink = ink;
  options.scans = OneBitScans(ink == JpegInk::Rgb ? 3 : 4, scans);
  if (ink == JpegInk::Rgb) return EncodeJpeg(SolidPicture(width, height), options);
  // CMYK and YCCK get a flat 0x50 in all four samples, since EncodeCmykJpeg takes a CmykPicture.
  const CmykPicture inks{width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height * 4, 0x50)};
  return EncodeCmykJpeg(inks, options);
}

std::vector<size_t> JpegSegmentsOf(const std::string& jpeg, unsigned char code) {
  std::vector<size_t> found;
  // The walk stops at EOI (0xD9) or when fewer than four bytes remain, so nothing after the end of
  // image is reported.
  for (size_t at = 2; at + 3 < jpeg.size() && At(jpeg, at + 1) != 0xD9; at = SegmentEnd(jpeg, at))
    if (At(jpeg, at + 1) == code) found.push_back(at);
  return found;
}

std::string JpegWithSegmentLength(std::string jpeg, unsigned char code, int length) {
  const std::vector<size_t> found = JpegSegmentsOf(jpeg, code);
  if (found.empty()) throw std::runtime_error("no such segment");
  // Only the two length bytes change; the segment's data stays, so a reader then looks for the
  // next marker elsewhere. Only the low 16 bits of length are written.
  jpeg[found[0] + 2] = static_cast<char>(length >> 8);
  jpeg[found[0] + 3] = static_cast<char>(length);
  return jpeg;
}

}  // namespace testing_support
