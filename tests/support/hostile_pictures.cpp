/*
 * Produces picture files whose headers lie about their size, or whose structure is cut, damaged or
 * unusual, each paired with the outcome expected on reading it. RealPicture gives a genuine file
 * through Qt's writers or the GIF builder. PictureDeclaring patches a small real file so it claims
 * a chosen size. The two case lists build the rest with the PNG, JPEG and GIF builders; in them,
 * cases given 0 x 0 carry a message fragment and cases given a size carry an empty one.
 */
#include "hostile_pictures.h"

#include "gif_builder.h"
#include "jpeg_builder.h"
#include "png_builder.h"

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <stdexcept>

namespace testing_support {
namespace {

// This is the reflected CRC-32 that PNG uses, over bytes[from, from + count). The term 0u - (crc &
// 1) is all ones when the low bit is set, so the polynomial is applied without a branch.
uint32_t Crc32(const std::string& bytes, size_t from, size_t count) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < from + count; ++i) {
    crc ^= static_cast<unsigned char>(bytes[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Overwrites `bytes` bytes in place, most significant first; nothing is appended, so the string
// must already reach at + bytes.
void PutBigEndian(std::string& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>(v >> (8 * (bytes - 1 - i)));
}

// Works the same way, least significant byte first, for the BMP and TIFF fields below.
void PutLittleEndian(std::string& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

}  // namespace

// Encodes a one-colour picture of width x height with Qt's writer for `format` and returns its
// bytes, throwing when Qt cannot write that format.
std::string RealPicture(const std::string& format, int width, int height) {
  // Qt writes no GIF.
  if (format == "gif") return SolidGif(width, height);
  QImage image(width, height, QImage::Format_RGB32);
  // 0xFF is an opaque alpha, and 0x3070A0 matches the GIF builder's entry 1, so every format
  // carries the same colour.
  image.fill(0xFF3070A0u);
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format.c_str())) throw std::runtime_error("cannot write " + format);
  return data.toStdString();
}

// Returns a file in `format` that declares width x height while holding almost no data. GIF and
// BMP are built whole, PNG and JPEG start from an 8 x 8 Qt file with their size fields
// overwritten, and any other format throws.
std::string PictureDeclaring(const std::string& format, int width, int height) {
  // A GIF of one pixel's data, its screen and image declaring the size.
  if (format == "gif") return GifFile(width, height, {{0, 0, width, height, GifLzw("\x01", 2), 2}});
  if (format == "bmp") {
    // Run-length coded, 8 bits with a grey palette: the file stays small whatever its size.
    std::string palette;
    // Each entry is blue, green, red and a zero byte, with equal components for grey: 256 entries
    // of 4 bytes make 1024 bytes.
    for (int i = 0; i < 256; ++i) palette += std::string{char(i), char(i), char(i), 0};
    const std::string data("\x00\x00\x00\x01", 4);  // end of line, end of picture
    // A 14-byte file header and a 40-byte info header start zeroed, so any field not set below
    // stays 0.
    std::string b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    // The file size is 54 + 1024 + 4 = 1082, and the pixel offset below is 54 + 1024 = 1078,
    // whatever width and height say.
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
    // The CRC covers the type at 12 and the 13 data bytes, 17 bytes in all, and is stored right
    // after them at 29, so the patched IHDR keeps a matching CRC.
    PutBigEndian(b, 29, Crc32(b, 12, 17), 4);
  } else if (format == "jpg") {
    // The start-of-frame marker: length, precision, height, width.
    size_t sof = std::string::npos;
    // Searches for a C0 or C2 frame marker. The bound i + 9 < size keeps the height and width
    // bytes, at sof + 5 to sof + 8, inside the string.
    for (size_t i = 2; i + 9 < b.size(); ++i)
      if (static_cast<unsigned char>(b[i]) == 0xFF &&
          (static_cast<unsigned char>(b[i + 1]) == 0xC0 || static_cast<unsigned char>(b[i + 1]) == 0xC2)) {
        sof = i;
        break;
      }
    if (sof == std::string::npos) throw std::runtime_error("no frame header");
    // Only the size fields change; the scan data still codes 8 x 8 pixels.
    PutBigEndian(b, sof + 5, static_cast<uint32_t>(height), 2);
    PutBigEndian(b, sof + 7, static_cast<uint32_t>(width), 2);
  } else {
    throw std::runtime_error("no such format " + format);
  }
  return b;
}

namespace {

// A TIFF file of one grey pixel (little-endian, uncompressed).
std::string TinyTiff() {
  // Little-endian TIFF signature, followed by the offset 8 of the only image directory.
  std::string b("II*\0\x08\0\0\0", 8);
  // Tag and SHORT value pairs: width 1, height 1, 8 bits a sample, no compression, black as zero,
  // strip offset 110, one row a strip, and a strip of 1 byte. The offset 110 counts the 8-byte
  // header, the 2-byte entry count, eight 12-byte entries and the 4-byte next offset.
  const uint16_t entries[][2] = {{256, 1}, {257, 1}, {258, 8}, {259, 1}, {262, 1}, {273, 110}, {278, 1}, {279, 1}};
  b += {8, 0};
  for (const auto& e : entries) {
    std::string entry(12, '\0');
    PutLittleEndian(entry, 0, e[0], 2);
    PutLittleEndian(entry, 2, 3, 2);  // SHORT
    PutLittleEndian(entry, 4, 1, 4);  // one value
    PutLittleEndian(entry, 8, e[1], 2);
    b += entry;
  }
  b += std::string(4, '\0');  // no next directory
  // The pixel itself, the single byte at offset 110.
  return b + "\x80";
}

}  // namespace

// PNG cases: chunks whose declared length exceeds the file, truncations, a patched size, damaged
// pixels, impossible header combinations, text or profile chunks that inflate far beyond their
// size, and other formats under a .png name.
std::vector<HostilePicture> HostilePngFiles() {
  const uint32_t kColour = 0x3070A0;
  const std::string text("Comment\0Pakvue", 14);
  const std::string picture = SolidPng(8, 6, kColour);
  // This is the offset of the first IDAT chunk's length field, 4 bytes before its type, so
  // substr(0, pixels) keeps everything before the pixel data.
  const size_t pixels = picture.find("IDAT") - 4;
  // Builds a chunk of `type` holding the keyword and then `bytes` letters deflated: small on disk,
  // large once inflated.
  auto inflating = [](const std::string& type, const std::string& keyword, size_t bytes) {
    return PngChunk(type, keyword + Deflate(std::string(bytes, 'A')));
  };
  std::string damaged = picture;
  // Flips one bit two bytes into the IDAT data (the length and type take the first 8) and leaves
  // the stored CRC unchanged.
  damaged[pixels + 10] = static_cast<char>(damaged[pixels + 10] ^ 0x40);
  // An ICC profile whose own header declares 2 GB.
  std::string profile(132, '\0');
  // An ICC profile begins with its own size. This one claims 0x7FFFFFF0 bytes yet holds 132, and
  // it is deflated into an iCCP chunk below.
  PutBigEndian(profile, 0, 0x7FFFFFF0u, 4);
  // 0x7FFFFFF0 is 2147483632 and 0x10000000 is 268435456, the lengths the messages quote. The
  // header-only cut keeps 33 bytes: the 8-byte signature and the 25-byte IHDR chunk. Cutting 12
  // bytes removes exactly the empty IEND chunk. The two bad headers reuse the real file from its
  // IDAT on, so only the header differs.
  return {
      {"tEXt longer than the file", SolidPng(8, 6, kColour, PngChunk("tEXt", text, 0x7FFFFFF0u)), 0, 0,
       "bloc tEXt de 2147483632 octets: il n'en reste que"},
      {"zTXt longer than the file", SolidPng(8, 6, kColour, PngChunk("zTXt", text + Deflate("x"), 0x40000000u)), 0, 0,
       "bloc zTXt de 1073741824 octets"},
      {"iTXt longer than the file", SolidPng(8, 6, kColour, PngChunk("iTXt", text, 0x7FFFFFFFu)), 0, 0,
       "bloc iTXt de 2147483647 octets"},
      {"iCCP longer than the file", SolidPng(8, 6, kColour, PngChunk("iCCP", "icc" + std::string(2, '\0'), 0x7FFFFFF0u)),
       0, 0, "bloc iCCP de 2147483632 octets"},
      {"private chunk of 2 GB", SolidPng(8, 6, kColour, PngChunk("prVt", "", 0x7FFFFFFFu)), 0, 0,
       "bloc prVt de 2147483647 octets"},
      {"chunk length of 4 GB", SolidPng(8, 6, kColour, PngChunk("zzZz", "", 0xFFFFFFFFu)), 0, 0,
       "bloc zzZz de longueur invalide (4294967295 octets)"},
      {"IDAT longer than the file", picture.substr(0, pixels) + PngChunk("IDAT", "xyz", 0x10000000u), 0, 0,
       "bloc IDAT de 268435456 octets"},
      {"cut in its pixels", picture.substr(0, pixels + 10), 0, 0, "bloc IDAT de"},
      {"cut before IEND", picture.substr(0, picture.size() - 12), 0, 0, "pas de bloc IEND"},
      {"header only", picture.substr(0, 33), 0, 0, "pas de bloc IEND"},
      {"declares 23170 x 23170", PictureDeclaring("png", 23170, 23170), 0, 0, "image trop grande: 23170 x 23170"},
      {"pixels damaged (wrong CRC)", damaged, 0, 0, "bloc IDAT endommagé (CRC faux)"},
      {"palette picture without PLTE", PngHead(8, 6, 8, 3) + picture.substr(pixels), 0, 0, "sans bloc PLTE"},
      {"bit depth 3", PngHead(8, 6, 3, 2) + picture.substr(pixels), 0, 0, "profondeur 3 pour le type de couleur 2"},
      {"6000 x 6000 from a 13-byte IDAT",
       PngHead(6000, 6000, 8, 2) + PngChunk("IDAT", Deflate(std::string(270, '\0'))) + PngChunk("IEND", ""), 0, 0,
       "PNG: données insuffisantes: 13 octets ne peuvent remplir une image de 6000 x 6000 pixels"},
      {"interlaced 6000 x 6000 palette picture from a 2-byte IDAT",
       PngHead(6000, 6000, 1, 3, true) + PngChunk("PLTE", std::string(6, '\x40')) + PngChunk("IDAT", "\x78\x9c") +
           PngChunk("IEND", ""),
       0, 0, "PNG: données insuffisantes: 2 octets ne peuvent remplir une image de 6000 x 6000 pixels"},
      {"zTXt that inflates to 64 MB", SolidPng(8, 6, kColour, inflating("zTXt", std::string("Comment\0\0", 9), 64 << 20)),
       8, 6, ""},
      {"iTXt that inflates to 64 MB",
       SolidPng(8, 6, kColour, inflating("iTXt", std::string("Comment\0\x01\0\0\0", 12), 64 << 20)), 8, 6, ""},
      {"iCCP whose profile declares 2 GB",
       SolidPng(8, 6, kColour, PngChunk("iCCP", std::string("icc\0\0", 5) + Deflate(profile))), 8, 6, ""},
      {"JPEG named .png", RealPicture("jpg", 24, 16), 24, 16, ""},
      {"GIF named .png", RealPicture("gif", 1, 1), 1, 1, ""},
      {"BMP named .png", RealPicture("bmp", 24, 16), 24, 16, ""},
      {"TIFF named .png", TinyTiff(), 0, 0, "image TIFF, format non pris en charge"},
      {"junk named .png", std::string(300, '\x5A'), 0, 0, "contenu d'image non reconnu"},
      {"empty file named .png", "", 0, 0, "contenu d'image non reconnu"},
  };
}


// JPEG and GIF cases: small files declaring large sizes, truncations at chosen points, bad segment
// lengths, progressions that repeat or overrun their scans, four-ink pictures, arithmetic coding,
// shared component identifiers, and GIF screens and images whose sizes disagree with their data.
std::vector<HostilePicture> HostileJpegAndGifFiles() {
  // JPEG.
  const std::string progressiveTiny = EncodeJpeg(SolidPicture(8, 8), {90, true, false, false});
  // An 8 x 8 grey baseline file patched to declare 6000 x 6000; its case below also drops the
  // final 2 bytes.
  const std::string greyBaseline = JpegDeclaring(EncodeJpeg(SolidPicture(8, 8), {90, false, false, true, 0, true}), 6000, 6000);
  // These are whole 2000 x 1500 files. The cases below cut either 5000 bytes from their end or
  // only the final 2 bytes, which the labels call the end marker.
  const std::string wholeBaseline = EncodeJpeg(PatternPicture(2000, 1500), {});
  const std::string wholeProgressive = EncodeJpeg(PatternPicture(2000, 1500), {90, true});
  const std::string solidProgressive = EncodeJpeg(SolidPicture(2000, 1500), {90, true});
  const std::string withoutEnd = "(no end marker)";
  // With a restart marker every row, cut just after the tenth restart marker from its end.
  const std::string restarts = EncodeJpeg(PatternPicture(640, 480), {90, false, false, true, 1});
  size_t afterRestart = restarts.size();
  // Walks back from the last two bytes. FF D0 to FF D7 are restart markers (masking with F8 leaves
  // D0), and the tenth one found sets the cut just after its two bytes.
  for (size_t at = restarts.size() - 2, seen = 0; at > 0 && seen < 10; --at)
    if (static_cast<unsigned char>(restarts[at]) == 0xFF && (static_cast<unsigned char>(restarts[at + 1]) & 0xF8) == 0xD0 &&
        ++seen == 10)
      afterRestart = at + 2;
  // Cut inside a table and inside a scan header, before the first scan and after the first scans.
  const std::vector<size_t> tables = JpegSegmentsOf(wholeProgressive, 0xC4), scans = JpegSegmentsOf(wholeProgressive, 0xDA);
  // More scans than a whole progression of one component holds (64 x 14).
  const std::string greyProgressive = EncodeJpeg(SolidPicture(64, 64), {90, true, false, true, 0, true});
  // Four inks.
  JpegOptions cmyk{90, true, false, false}, ycck{90}, plainCmyk{90};
  // Three four-ink variants: progressive CMYK and YCCK, both with the Adobe marker, and CMYK
  // without it.
  cmyk.ink = plainCmyk.ink = JpegInk::Cmyk;
  ycck.ink = JpegInk::Ycck;
  plainCmyk.adobeMarker = false;
  const CmykPicture inks = CmykPattern(300, 200);
  // An 8 x 8 picture of one ink value, 4 bytes a pixel, patched below to declare 6324 x 6324.
  const CmykPicture fewInks{8, 8, std::vector<unsigned char>(8 * 8 * 4, 0x50)};
  // Arithmetic coding, a long progression of one bit a scan or of 39 scans (each component's DC
  // and three AC bands in three or four steps each), components sharing one identifier.
  const std::string arithmeticBaseline = EncodeJpeg(PatternPicture(640, 480), {90, false, true});
  const std::string arithmeticProgressive = EncodeJpeg(PatternPicture(640, 480), {90, true, true});
  JpegOptions successive{90};
  // Each component gets its DC in 4 scans and each of the bands 1 to 5, 6 to 20 and 21 to 63 in 3
  // scans, giving 13 scans a component and 39 in all.
  for (int c = 0; c < 3; ++c) {
    successive.scans.push_back({{c}, 0, 0, 0, 3});
    for (int bit = 3; bit > 0; --bit) successive.scans.push_back({{c}, 0, 0, bit, bit - 1});
    for (const auto& [ss, se] : {std::pair{1, 5}, std::pair{6, 20}, std::pair{21, 63}}) {
      successive.scans.push_back({{c}, ss, se, 0, 2});
      for (int bit = 2; bit > 0; --bit) successive.scans.push_back({{c}, ss, se, bit, bit - 1});
    }
  }
  // All three components get identifier 1. The baseline file is listed as loading, while the
  // progressive one is listed as refused because a scan naming 1 cannot say which component it
  // codes.
  JpegOptions sharedId{90}, sharedIdProgressive{90, true};
  sharedId.componentIds = sharedIdProgressive.componentIds = {1, 1, 1};
  // GIF.
  const std::string fourPixels = GifLzw(std::string(4, '\x01'), 2);
  // A 6324 x 6324 screen with no image. The cases below drop its trailer byte and append a
  // descriptor or part of one.
  const std::string screenOnly = GifFile(6324, 6324, {});
  std::string descriptorOnly("GIF89a\x4B\x49\xF7\x04\x00\x00\x00,\0\0\0\0\x4B\x49\xF7\x04\x00", 23);  // 18763 x 1271
  const std::string wholeGif = SolidGif(1200, 900);
  // A full first image, then a second image on the same screen declaring 6000 x 6000 with only the
  // four-pixel code stream.
  const std::string second = GifFile(1200, 900, {{0, 0, 1200, 900, GifLzw(std::string(1200 * 900, '\x01'), 2), 2},
                                                  {0, 0, 6000, 6000, fourPixels, 2}});
  // The arithmetic one-bit-scan cases code a 16 x 16 picture and patch its size to 6320 x 6320 or
  // 4000 x 4000, so the file stays small while the pass counts in the messages grow. The 1000 x
  // 750 case of 80 scans keeps its coded size and is listed as loading.
  return {
      {"progressive, a few hundred bytes declaring 6324 x 6324", JpegDeclaring(progressiveTiny, 6324, 6324), 0, 0,
       "JPEG: données insuffisantes: * octets ne peuvent remplir une image de 6324 x 6324 pixels"},
      {"baseline of 158 bytes declaring 6000 x 6000, cut", greyBaseline.substr(0, greyBaseline.size() - 2), 0, 0,
       "JPEG: données insuffisantes: * octets ne peuvent remplir une image de 6000 x 6000 pixels"},
      {"progressive without its first DC scan", JpegWithoutScan(solidProgressive, 0), 0, 0,
       "JPEG: données insuffisantes: * une image de 2000 x 1500 pixels"},
      {"baseline cut in its last rows", wholeBaseline.substr(0, wholeBaseline.size() - 5000), 0, 0,
       "JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image", 2000, 1500},
      {"progressive cut in its last scan", wholeProgressive.substr(0, wholeProgressive.size() - 5000), 0, 0,
       "JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image", 2000, 1500},
      {"baseline cut after a restart marker", restarts.substr(0, afterRestart), 0, 0,
       "JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image", 640, 480},
      {"baseline " + withoutEnd, wholeBaseline.substr(0, wholeBaseline.size() - 2), 2000, 1500, ""},
      {"progressive " + withoutEnd, wholeProgressive.substr(0, wholeProgressive.size() - 2), 2000, 1500, ""},
      {"progressive cut inside a table after its first scan", wholeProgressive.substr(0, tables.back() + 10), 0, 0,
       "JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image"},
      {"progressive cut inside its last scan header", wholeProgressive.substr(0, scans.back() + 6), 0, 0,
       "JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image"},
      {"progressive cut inside its first table", wholeProgressive.substr(0, tables.front() + 10), 0, 0,
       "JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image"},
      {"progressive cut inside its first scan header", wholeProgressive.substr(0, scans.front() + 6), 0, 0,
       "JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image"},
      {"APP0 of length 0", JpegWithSegmentLength(EncodeJpeg(PatternPicture(64, 48), {}), 0xE0, 0), 0, 0,
       "JPEG: segment APP0 endommagé: longueur 0 (2 au moins)"},
      {"DQT of length 1", JpegWithSegmentLength(EncodeJpeg(PatternPicture(64, 48), {}), 0xDB, 1), 0, 0,
       "JPEG: segment DQT endommagé: longueur 1 (2 au moins)"},
      {"progressive 4000 x 4000, its refinement sent 1,000 times", JpegRepeatingRefinement(4000, 4000, 999), 0, 0,
       "JPEG: progression invalide: le balayage 4 répète ou saute une étape"},
      {"arithmetic 4000 x 4000, its refinement sent 1,000 times", JpegRepeatingRefinement(4000, 4000, 999, true), 0, 0,
       "JPEG: progression invalide: le balayage 4 répète ou saute une étape"},
      {"arithmetic 4000 x 4000, its AC band sent 1,000 times from its first bit",
       ArithmeticJpegRepeatingBand(4000, 4000, 999), 0, 0,
       "JPEG: progression invalide: le balayage 3 répète ou saute une étape"},
      {"progressive grey of 906 scans", JpegWithScanRepeated(greyProgressive, 1, 900), 0, 0,
       "JPEG: trop de balayages: 906, plus qu'une progression entière n'en compte (896 au plus)"},
      {"progressive 4000 x 4000, its refinement sent once", JpegRepeatingRefinement(4000, 4000, 0), 4000, 4000, ""},
      {"CMYK progressive (Adobe)", EncodeCmykJpeg(inks, cmyk), 300, 200, ""},
      {"YCCK (Adobe)", EncodeCmykJpeg(inks, ycck), 300, 200, ""},
      {"CMYK without Adobe marker", EncodeCmykJpeg(inks, plainCmyk), 300, 200, ""},
      {"CMYK progressive of a few hundred bytes declaring 6324 x 6324", JpegDeclaring(EncodeCmykJpeg(fewInks, cmyk), 6324, 6324),
       0, 0, "JPEG: données insuffisantes: * octets ne peuvent remplir une image de 6324 x 6324 pixels"},
      {"arithmetic baseline cut in its data", arithmeticBaseline.substr(0, arithmeticBaseline.size() / 2), 0, 0,
       "JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image"},
      {"arithmetic progressive cut in its last scan", arithmeticProgressive.substr(0, arithmeticProgressive.size() - 100),
       0, 0, "JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image"},
      {"arithmetic baseline " + withoutEnd, arithmeticBaseline.substr(0, arithmeticBaseline.size() - 2), 0, 0,
       "JPEG: fichier tronqué: ses données s'arrêtent avant la fin de l'image"},
      {"arithmetic 6320 x 6320 of 2,080 scans, one bit a scan", JpegDeclaring(ArithmeticJpegOfOneBitScans(16, 16, 2080), 6320, 6320),
       0, 0, "JPEG: balayages trop coûteux: 694 passes sur l'image, plus qu'une progression réelle n'en demande (32 au plus)"},
      {"arithmetic 4000 x 4000 of 1,000 scans, one bit a scan", JpegDeclaring(ArithmeticJpegOfOneBitScans(16, 16, 1000), 4000, 4000),
       0, 0, "JPEG: balayages trop coûteux: 337 passes sur l'image"},
      {"arithmetic 4000 x 4000 of 100 scans, one bit a scan", JpegDeclaring(ArithmeticJpegOfOneBitScans(16, 16, 100), 4000, 4000),
       0, 0, "JPEG: balayages trop coûteux: 34 passes sur l'image"},
      {"CMYK arithmetic 6320 x 6320 of 2,773 scans, one bit a scan",
       JpegDeclaring(ArithmeticJpegOfOneBitScans(16, 16, 2773, JpegInk::Cmyk), 6320, 6320), 0, 0,
       "JPEG: balayages trop coûteux: 694 passes sur l'image"},
      {"arithmetic 1000 x 750 of 80 scans, one bit a scan", ArithmeticJpegOfOneBitScans(1000, 750, 80), 1000, 750, ""},
      {"1000 x 750 of 39 scans of successive approximation", EncodeJpeg(PatternPicture(1000, 750), successive), 1000, 750,
       ""},
      {"baseline, its components sharing one identifier", EncodeJpeg(PatternPicture(300, 200), sharedId), 300, 200, ""},
      {"progressive, its components sharing one identifier", EncodeJpeg(PatternPicture(300, 200), sharedIdProgressive),
       0, 0, "JPEG: identifiant de composante 1 partagé: le balayage 2 ne dit pas laquelle il code"},
      {"GIF of 41 bytes declaring 6324 x 6324", GifFile(6324, 6324, {{0, 0, 6324, 6324, fourPixels, 2}}), 0, 0,
       "GIF: données insuffisantes: 2 octets ne peuvent remplir une image de 6324 x 6324 pixels"},
      {"GIF of 23 bytes, 18763 x 1271, cut after its image descriptor", descriptorOnly, 0, 0,
       "GIF: données insuffisantes: 0 octets ne peuvent remplir une image de 18763 x 1271 pixels"},
      {"GIF screen of 6324 x 6324 holding a 10 x 10 image",
       GifFile(6324, 6324, {{0, 0, 10, 10, GifLzw(std::string(100, '\x01'), 2), 2}}), 0, 0,
       "GIF: données insuffisantes: * octets ne peuvent remplir une image de 6324 x 6324 pixels"},
      {"GIF without screen size, its image 6000 x 6000 of 4 pixels", GifFile(0, 0, {{0, 0, 6000, 6000, fourPixels, 2}}),
       0, 0, "GIF: données insuffisantes: 2 octets ne peuvent remplir une image de 6000 x 6000 pixels"},
      {"GIF whose second image declares 6000 x 6000 with 4 pixels", second, 0, 0,
       "GIF: données insuffisantes: 2 octets ne peuvent remplir une image de 6000 x 6000 pixels"},
      {"GIF of 6324 x 6324 cut in its image's colour table",
       screenOnly.substr(0, screenOnly.size() - 1) + std::string(",\0\0\0\0\xB4\x18\xB4\x18\x87", 10) +
           std::string(10, '\x01'),
       0, 0, "GIF: données insuffisantes: 0 octets ne peuvent remplir une image de 6324 x 6324 pixels"},
      {"GIF screen of 6324 x 6324 and no image", screenOnly, 0, 0, "GIF: image illisible"},
      {"GIF cut in its image descriptor", screenOnly.substr(0, screenOnly.size() - 1) + std::string(",\0\0\0\0\xB4", 6), 0, 0,
       "GIF: image illisible"},
      {"GIF of 1200 x 900", wholeGif, 1200, 900, ""},
      {"GIF image larger than its screen",
       GifFile(100, 80, {{0, 0, 300, 200, GifLzw(std::string(300 * 200, '\x01'), 2), 2}}), 100, 80, ""},
      {"GIF of 16 x 16 on a 2000 x 2000 screen", GifFile(2000, 2000, {{0, 0, 16, 16, GifLzw(std::string(256, '\x01'), 2), 2}}),
       2000, 2000, ""},
      {"GIF of 1200 x 900 cut in its image data", wholeGif.substr(0, wholeGif.size() / 2), 0, 0,
       "GIF: fichier tronqué: ses données s'arrêtent avant la fin de l'image"},
  };
}

}  // namespace testing_support
