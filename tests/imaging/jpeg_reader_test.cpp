// The JPEG reader's colours and progressions: CMYK and YCCK pictures read as Qt's own JPEG
// reader reads them, a long valid progression read whole, and libjpeg's warning of a bit sent
// twice stopping a repeated progression on its own, without the check on the bytes.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "imaging/jpeg_reader.h"
#include "imaging/picture_loader.h"
#include "jpeg_builder.h"
#include "test_support.h"
#include "work_clock.h"

using testing_support::CmykPicture;
using testing_support::JpegInk;
using testing_support::JpegOptions;

namespace {

// The largest difference of a colour between two pictures of the same size, or 256 when their
// sizes differ.
int LargestDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 256;
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  return most;
}

// The picture through the program's loader, from a file on disk.
QImage Loaded(const testing_support::TempFolder& dir, const std::string& name, const std::string& bytes) {
  const std::string path = dir / name;
  testing_support::WriteFile(path, bytes);
  QImage image;
  std::string error;
  EXPECT_TRUE(LoadPicture(path, image, error)) << name << ": " << error;
  return image;
}

// The picture through Qt's own JPEG reader.
QImage QtRead(const std::string& bytes) {
  QImage image;
  EXPECT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "JPEG"));
  return image;
}

}  // namespace

TEST(JpegReader, CmykAndYcckPicturesReadAsQtReadsThem) {
  RegisterStandardPictureFormats();
  testing_support::TempFolder dir;
  const CmykPicture inks = testing_support::CmykPattern(301, 203);
  const auto options = [](JpegInk ink, bool adobe, bool progressive) {
    JpegOptions o{95, progressive, false, false};
    o.ink = ink;
    o.adobeMarker = adobe;
    return o;
  };
  // The samples are inverted inks (0 for full ink), Adobe's way, with the marker or without
  // it, as Qt's reader takes them.
  const struct {
    const char* what;
    std::string file;
  } rows[] = {
      {"CMYK (Adobe transform 0)", EncodeCmykJpeg(inks, options(JpegInk::Cmyk, true, false))},
      {"CMYK progressive (Adobe transform 0)", EncodeCmykJpeg(inks, options(JpegInk::Cmyk, true, true))},
      {"YCCK (Adobe transform 2)", EncodeCmykJpeg(inks, options(JpegInk::Ycck, true, false))},
      {"YCCK 4:2:0 arithmetic", [&] {
         JpegOptions o{95, false, true};
         o.ink = JpegInk::Ycck;
         return EncodeCmykJpeg(inks, o);
       }()},
      {"CMYK without Adobe marker", EncodeCmykJpeg(inks, options(JpegInk::Cmyk, false, false))},
      {"CMYK progressive without Adobe marker", EncodeCmykJpeg(inks, options(JpegInk::Cmyk, false, true))},
  };
  for (const auto& row : rows) {
    const QImage read = Loaded(dir, "inks.jpg", row.file);
    EXPECT_EQ(read.size(), QSize(301, 203)) << row.what;
    EXPECT_LE(LargestDifference(read, QtRead(row.file)), 1) << row.what;
  }
  // Inks of known amounts, with the marker and without: each colour is 255 - its ink, times
  // 255 - black, over 255.
  CmykPicture solid{16, 16, {}};
  for (int i = 0; i < 16 * 16; ++i) solid.samples.insert(solid.samples.end(), {200, 100, 50, 230});
  const CmykPicture samples = testing_support::Inverted(solid);
  const QImage plain = Loaded(dir, "solid.jpg", EncodeCmykJpeg(samples, options(JpegInk::Cmyk, false, false)));
  const QImage adobe = Loaded(dir, "solid.jpg", EncodeCmykJpeg(samples, options(JpegInk::Cmyk, true, false)));
  for (const QImage& image : {plain, adobe}) {
    const QRgb p = image.pixel(5, 5);
    EXPECT_NEAR(qRed(p), 55 * 25 / 255.0, 1.5);
    EXPECT_NEAR(qGreen(p), 155 * 25 / 255.0, 1.5);
    EXPECT_NEAR(qBlue(p), 205 * 25 / 255.0, 1.5);
  }
}

TEST(JpegReader, ALongValidProgressionLoadsWhole) {
  RegisterStandardPictureFormats();
  testing_support::TempFolder dir;
  // 39 scans: for each of the three components the DC from bit 3 in four steps, then three
  // bands each from bit 2 in three steps.
  JpegOptions options{90, false, false, true};
  for (int c = 0; c < 3; ++c) {
    options.scans.push_back({{c}, 0, 0, 0, 3});
    for (int bit = 3; bit > 0; --bit) options.scans.push_back({{c}, 0, 0, bit, bit - 1});
  }
  for (int c = 0; c < 3; ++c)
    for (const auto& [ss, se] : {std::pair{1, 5}, std::pair{6, 20}, std::pair{21, 63}}) {
      options.scans.push_back({{c}, ss, se, 0, 2});
      for (int bit = 2; bit > 0; --bit) options.scans.push_back({{c}, ss, se, bit, bit - 1});
    }
  ASSERT_EQ(options.scans.size(), 39u);
  for (bool arithmetic : {false, true}) {
    options.arithmetic = arithmetic;
    const std::string file = testing_support::EncodeJpeg(testing_support::PatternPicture(640, 480), options);
    ASSERT_EQ(testing_support::JpegSegmentsOf(file, 0xDA).size(), 39u);
    const QImage read = Loaded(dir, "progression.jpg", file);
    EXPECT_EQ(read.size(), QSize(640, 480)) << arithmetic;
    EXPECT_LE(LargestDifference(read, QtRead(file)), 0) << arithmetic;
    // libjpeg's own warning finds nothing to stop either.
    QImage alone;
    PictureRefusal refusal;
    EXPECT_TRUE(DecodeJpegBytes(QByteArray::fromStdString(file), alone, refusal,
                                JpegProgressionCheck::DecoderWarningOnly))
        << refusal.Text();
    EXPECT_EQ(alone, read);
  }
}

TEST(JpegReader, LibjpegsWarningAloneStopsABitSentTwiceBeforeItsDecoding) {
  // An AC refinement sent 1,000 times at 4000 x 4000 (6 and 9 s of decoding), and a DC
  // refinement sent twice: libjpeg warns at the second sending, before decoding it.
  JpegOptions dc{90, true, true};
  dc.scans = {{{0, 1, 2}, 0, 0, 0, 1}, {{0}, 1, 63, 0, 0}, {{0, 1, 2}, 0, 0, 1, 0}};
  const struct {
    const char* what;
    std::string file;
    long long scan;
  } rows[] = {
      {"Huffman, 4000 x 4000", testing_support::JpegRepeatingRefinement(4000, 4000, 999), 4},
      {"arithmetic, 4000 x 4000", testing_support::JpegRepeatingRefinement(4000, 4000, 999, true), 4},
      {"DC refinement, arithmetic",
       testing_support::JpegWithScanRepeated(testing_support::EncodeJpeg(testing_support::PatternPicture(300, 200), dc), 2, 1),
       4},
  };
  for (const auto& row : rows) {
    QImage image;
    PictureRefusal refusal;
    const testing_support::WorkClock work;
    EXPECT_FALSE(DecodeJpegBytes(QByteArray::fromStdString(row.file), image, refusal,
                                 JpegProgressionCheck::DecoderWarningOnly))
        << row.what;
    EXPECT_LT(work.Milliseconds(), 2000) << row.what;
    EXPECT_TRUE(image.isNull()) << row.what;
    EXPECT_EQ(refusal.kind, PictureRefusalKind::ScanOutOfProgression) << row.what << ": " << refusal.Text();
    EXPECT_EQ(refusal.numbers[0], row.scan) << row.what;
  }
}

TEST(JpegReader, AFileCutInItsScansIsRefusedAsCutWhateverItsCoding) {
  // Every cut from the first scan's data to the last byte of the last scan's, Huffman and
  // arithmetic coding alike: libjpeg's arithmetic decoder reads zeros past the end of the
  // data and warns of nothing, so that only the bytes tell the cut; and libjpeg shows a
  // progressive file cut between two scans (before a scan's tables or its header) at the
  // quality of the scans it has.
  const QImage picture = testing_support::PatternPicture(64, 48);
  const struct {
    const char* what;
    JpegOptions options;
  } rows[] = {
      {"Huffman baseline", {90}},
      {"Huffman progressive", {90, true}},
      {"arithmetic baseline", {90, false, true}},
      {"arithmetic progressive", {90, true, true}},
  };
  for (const auto& row : rows) {
    const std::string file = testing_support::EncodeJpeg(picture, row.options);
    const size_t firstScan = testing_support::JpegSegmentsOf(file, 0xDA).front();
    const size_t dataStart = firstScan + 4 + (static_cast<unsigned char>(file[firstScan + 2]) << 8) +
                             static_cast<unsigned char>(file[firstScan + 3]) - 2;
    std::vector<size_t> loaded;
    size_t cuts = 0;
    for (size_t at = dataStart + 1; at < file.size() - 2; ++at, ++cuts) {
      QImage image;
      PictureRefusal refusal;
      if (DecodeJpegBytes(QByteArray::fromStdString(file.substr(0, at)), image, refusal)) {
        loaded.push_back(at);
        continue;
      }
      EXPECT_TRUE(refusal.kind == PictureRefusalKind::DataEndsEarly || refusal.kind == PictureRefusalKind::NotEnoughData)
          << row.what << ", cut at " << at << ": " << refusal.Text();
    }
    EXPECT_GT(cuts, 500u) << row.what;
    EXPECT_EQ(loaded, std::vector<size_t>()) << row.what << ": " << loaded.size() << " of " << cuts << " cuts load";
  }
}

TEST(JpegReader, ComponentsSharingAnIdentifierLoadWhenLibjpegTellsThemApart) {
  RegisterStandardPictureFormats();
  testing_support::TempFolder dir;
  const QImage picture = testing_support::PatternPicture(300, 200);
  const auto sharing = [](std::vector<int> ids, JpegOptions options) {
    options.componentIds = std::move(ids);
    return options;
  };
  using Steps = std::vector<testing_support::JpegScanStep>;
  const Steps aScanEach = {{{0}, 0, 63, 0, 0}, {{1}, 0, 63, 0, 0}, {{2}, 0, 63, 0, 0}};
  const struct {
    const char* what;
    JpegOptions options;
    long long id, scan;  // the identifier named and its scan, from 1; 0: loads as Qt reads it
  } rows[] = {
      {"baseline, one identifier", sharing({1, 1, 1}, {90}), 0, 0},
      {"baseline 4:4:4, one identifier", sharing({0, 0, 0}, {90, false, false, false}), 0, 0},
      {"baseline, two sharing", sharing({5, 5, 7}, {90}), 0, 0},
      {"arithmetic baseline, one identifier", sharing({1, 1, 1}, {90, false, true}), 0, 0},
      // libjpeg decodes the first of them for each scan naming one alone.
      {"progressive, one identifier", sharing({1, 1, 1}, {90, true}), 1, 2},
      {"progressive, two sharing", sharing({7, 5, 5}, {90, true}), 5, 3},
      {"sequential, a scan a component", sharing({1, 1, 1}, {90, false, false, true, 0, false, aScanEach}), 1, 1},
  };
  for (const auto& row : rows) {
    const std::string file = testing_support::EncodeJpeg(picture, row.options);
    if (row.id == 0) {
      const QImage read = Loaded(dir, "shared.jpg", file);
      EXPECT_EQ(read.size(), QSize(300, 200)) << row.what;
      EXPECT_EQ(LargestDifference(read, QtRead(file)), 0) << row.what;
      continue;
    }
    QImage image;
    PictureRefusal refusal;
    EXPECT_FALSE(DecodeJpegBytes(QByteArray::fromStdString(file), image, refusal)) << row.what;
    EXPECT_EQ(refusal.kind, PictureRefusalKind::SharedComponentId) << row.what << ": " << refusal.Text();
    EXPECT_EQ(refusal.numbers[0], row.id) << row.what;
    EXPECT_EQ(refusal.numbers[1], row.scan) << row.what;
  }
}
