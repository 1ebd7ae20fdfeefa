// The scans of a JPEG file read from its markers (what each codes, the entropy-coded data it
// holds, as the decoder reads it; a segment cut by the end of the bytes or whose length is
// below 2), the least data a frame asks of its scans for each coding, and the steps of a
// progression each scan must be.
#include <gtest/gtest.h>

#include <csetjmp>
#include <jpeglib.h>

#include "imaging/jpeg_scans.h"
#include "jpeg_builder.h"

using testing_support::EncodeJpeg;

namespace {

// A marker segment: the marker, its length and its bytes.
std::string Segment(unsigned char code, const std::string& body) {
  // The length field counts its own two bytes but not the marker, and is written high byte first;
  // a body of "JFIF" gives FF code 00 06 and then the four letters. The char casts keep only the
  // low eight bits of each half.
  const size_t length = body.size() + 2;
  return std::string{'\xFF', static_cast<char>(code), static_cast<char>(length >> 8), static_cast<char>(length)} + body;
}

// A scan header coding the components `ids` (each with tables 0), then Ss, Se and Ah/Al.
std::string Sos(const std::string& ids, int ss = 0, int se = 63, int approximation = 0) {
  // The body is the component count, then each selector paired with a table byte of 0, then Ss, Se
  // and the approximation byte. Sos("\x01") has an 8-byte body and makes a 10-byte segment, the
  // size the many-scans test counts on.
  std::string body(1, static_cast<char>(ids.size()));
  for (char id : ids) body += {id, '\0'};
  // The approximation byte holds Ah in its high nibble and Al in its low one, so 0x10 is Ah 1, Al
  // 0 and 0x02 is Ah 0, Al 2, as the "three scans" row expects.
  body += {static_cast<char>(ss), static_cast<char>(se), static_cast<char>(approximation)};
  return Segment(0xDA, body);
}

const std::string kSoi("\xFF\xD8", 2), kEoi("\xFF\xD9", 2);
// Both bodies are filler of a set length: a 69-byte DQT segment followed by a 24-byte DHT segment,
// 93 bytes in all. A cut at byte 30 or 40 therefore falls inside the DQT, and a cut at byte 75
// falls inside the DHT.
const std::string kTables = Segment(0xDB, std::string(65, '\x01')) + Segment(0xC4, std::string(20, '\x02'));

// A scan as expected: its components, Ss, Se, Ah, Al and data bytes.
struct Expected {
  // The selectors are kept as a string of bytes and compared element by element with the scan's
  // integer components; every selector used here is below 0x80, so the sign of char does not
  // matter.
  std::string ids;
  int ss, se, ah, al;
  long long data;
};

// The frame libjpeg reads from a file's header.
bool LibjpegFrame(const std::string& jpeg, JpegFrame& frame, std::vector<long long>& blocks) {
  // libjpeg's default error_exit ends the process, so it is replaced by a longjmp back to the
  // setjmp below, which turns any fatal error into a false return. The cast of i->err to Err*
  // holds because pub is Err's first member.
  struct Err {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
  } err;
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = [](j_common_ptr i) { std::longjmp(reinterpret_cast<Err*>(i->err)->jump, 1); };
  // setjmp returns nonzero only when it is reached again through the longjmp. The decompressor is
  // destroyed there so that whatever libjpeg allocated before the error is released.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
  // jpeg_read_header reads only up to the first scan header, so the frame and its block counts are
  // known without decoding any data. With TRUE, a stream that holds only tables counts as an
  // error.
  jpeg_read_header(&info, TRUE);
  frame = JpegFrame();
  frame.width = info.image_width;
  frame.height = info.image_height;
  frame.progressive = info.progressive_mode != 0;
  frame.arithmetic = info.arith_code != 0;
  blocks.clear();
  // Each component's identifier and sampling factors go into the frame. blocks keeps libjpeg's own
  // width_in_blocks times height_in_blocks, the component's blocks without MCU padding, which the
  // real-files test compares with JpegComponentBlocks.
  for (int c = 0; c < info.num_components; ++c) {
    frame.components.push_back({info.comp_info[c].component_id, info.comp_info[c].h_samp_factor,
                                info.comp_info[c].v_samp_factor});
    blocks.push_back(static_cast<long long>(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks);
  }
  jpeg_destroy_decompress(&info);
  return true;
}

// A progression of 13 scans a component, each coefficient's bits sent in steps down to bit 0:
// the DC from bit 3, then bands 1-5, 6-20 and 21-63 each from bit 2.
std::vector<testing_support::JpegScanStep> SuccessiveApproximation(int components) {
  // Every scan here codes a single component. The DC of each component gets a first scan at Al 3
  // and three refinements, 4 scans; each of the three AC bands gets a first scan at Al 2 and two
  // refinements, 3 scans each. That makes 4 + 9 = 13 scans a component, so three components give
  // 39.
  std::vector<testing_support::JpegScanStep> script;
  for (int c = 0; c < components; ++c) {
    script.push_back({{c}, 0, 0, 0, 3});
    for (int bit = 3; bit > 0; --bit) script.push_back({{c}, 0, 0, bit, bit - 1});
  }
  for (int c = 0; c < components; ++c)
    for (const auto& [ss, se] : {std::pair{1, 5}, std::pair{6, 20}, std::pair{21, 63}}) {
      script.push_back({{c}, ss, se, 0, 2});
      for (int bit = 2; bit > 0; --bit) script.push_back({{c}, ss, se, bit, bit - 1});
    }
  return script;
}

}  // namespace

TEST(JpegScans, EachScanIsReadWithTheDataTheDecoderReads) {
  // Worked cases from the rows below. The bytes 'a' FF 00 'b' count as 3 data bytes, the FF but
  // not its stuffed zero. The two restart markers in "ab FFD0 cd FFD7 e" add nothing, leaving 5.
  // Fill FFs before FFD9 add nothing, and that FFD9 still ends the scans. In "a FF FF 00", one FF
  // counts, giving 2.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<Expected> scans;
    bool endMarker;
  } rows[] = {
      {"one scan", kSoi + kTables + Sos("\x01") + "abcd" + kEoi, {{"\x01", 0, 63, 0, 0, 4}}, true},
      {"a stuffed zero is no data", kSoi + Sos("\x01") + std::string("a\xFF\x00" "b", 4) + kEoi,
       {{"\x01", 0, 63, 0, 0, 3}}, true},
      {"restart markers are no data", kSoi + Sos("\x01") + "ab\xFF\xD0" "cd\xFF\xD7" "e" + kEoi,
       {{"\x01", 0, 63, 0, 0, 5}}, true},
      {"fill bytes before a marker", kSoi + Sos("\x01") + "ab\xFF\xFF\xFF\xD9", {{"\x01", 0, 63, 0, 0, 2}}, true},
      {"fill bytes before a stuffed zero", kSoi + Sos("\x01") + std::string("a\xFF\xFF\x00", 4) + kEoi,
       {{"\x01", 0, 63, 0, 0, 2}}, true},
      {"three scans, tables between",
       kSoi + Sos("\x01\x02\x03", 0, 0, 0x01) + "xyz" + kTables + Sos("\x01", 1, 5, 0x02) + "w" + Sos("\x02", 1, 63, 0x10) +
           kEoi,
       {{"\x01\x02\x03", 0, 0, 0, 1, 3}, {"\x01", 1, 5, 0, 2, 1}, {"\x02", 1, 63, 1, 0, 0}}, true},
      {"bytes before a marker skipped", kSoi + "junk" + Sos("\x01") + "ab" + kEoi, {{"\x01", 0, 63, 0, 0, 2}}, true},
      {"TEM and a restart marker stand alone", kSoi + "\xFF\x01\xFF\xD3" + Sos("\x01") + "ab" + kEoi,
       {{"\x01", 0, 63, 0, 0, 2}}, true},
      {"nothing after the end marker", kSoi + Sos("\x01") + "ab" + kEoi + Sos("\x02") + "cd",
       {{"\x01", 0, 63, 0, 0, 2}}, true},
      {"cut in its data", kSoi + Sos("\x01") + "abc", {{"\x01", 0, 63, 0, 0, 3}}, false},
      {"cut after a 0xFF", kSoi + Sos("\x01") + "abc\xFF", {{"\x01", 0, 63, 0, 0, 3}}, false},
      {"cut in a scan header", kSoi + Sos("\x01").substr(0, 7), {}, false},
      {"cut in a segment", kSoi + kTables.substr(0, 30), {}, false},
      {"a segment longer than the file", kSoi + "\xFF\xE0\x7F\xFF" + Sos("\x01") + "ab" + kEoi, {}, false},
      {"a segment length below 2", kSoi + std::string("\xFF\xE0\x00\x01", 4) + Sos("\x01") + "ab" + kEoi, {}, false},
      {"five components in a scan", kSoi + Sos("\x01\x02\x03\x04\x05") + "ab" + kEoi, {}, false},
      {"no component in a scan", kSoi + Sos("") + "ab" + kEoi, {}, false},
      {"a scan length that lies",
       kSoi + Segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00\x00", 7)) + "ab" + kEoi, {}, false},
      {"no start marker", Sos("\x01") + "ab" + kEoi, {}, false},
      {"empty", "", {}, false},
  };
  for (const auto& row : rows) {
    // endMarker is true only when an end-of-image marker stopped the reading. In the "nothing
    // after the end marker" row, the scan written after it is never seen.
    const JpegScans read = ReadJpegScans(row.bytes.data(), row.bytes.size());
    EXPECT_EQ(read.endMarker, row.endMarker) << row.what;
    ASSERT_EQ(read.scans.size(), row.scans.size()) << row.what;
    for (size_t i = 0; i < row.scans.size(); ++i) {
      const JpegScan& got = read.scans[i];
      const Expected& want = row.scans[i];
      EXPECT_EQ(got.components, std::vector<int>(want.ids.begin(), want.ids.end())) << row.what << ", scan " << i;
      EXPECT_EQ(got.spectralStart, want.ss) << row.what << ", scan " << i;
      EXPECT_EQ(got.spectralEnd, want.se) << row.what << ", scan " << i;
      EXPECT_EQ(got.approximationHigh, want.ah) << row.what << ", scan " << i;
      EXPECT_EQ(got.approximationLow, want.al) << row.what << ", scan " << i;
      EXPECT_EQ(got.dataBytes, want.data) << row.what << ", scan " << i;
    }
  }
}

// Each row is encoded twice, as a solid picture (or solid inks) and as a pattern, so that the
// block counts, the least-data check and the progression check all hold both for scans with little
// data and for scans with much.
TEST(JpegScans, RealFilesFillTheirFramesWithTheBlocksLibjpegCountsAndFollowTheirProgression) {
  using testing_support::JpegInk;
  // plainCmyk is copied from cmyk before either ink is set, so both get Cmyk and they differ only
  // in the Adobe marker.
  testing_support::JpegOptions cmyk{90, false, false, false}, plainCmyk = cmyk, ycck{90};
  cmyk.ink = plainCmyk.ink = JpegInk::Cmyk;
  plainCmyk.adobeMarker = false;
  ycck.ink = JpegInk::Ycck;
  testing_support::JpegOptions cmykProgressive = cmyk, ycckProgressive = ycck, ycckArithmetic = ycck;
  cmykProgressive.progressive = ycckProgressive.progressive = ycckArithmetic.progressive = true;
  ycckArithmetic.arithmetic = true;
  const testing_support::JpegOptions successive{90, false, false, true, 0, false, SuccessiveApproximation(3)};
  const struct {
    const char* what;
    int width, height;
    testing_support::JpegOptions options;
    size_t scans;
  } rows[] = {
      {"baseline 4:2:0", 2001, 1499, {90}, 1},
      {"baseline 4:4:4", 17, 33, {90, false, false, false}, 1},
      {"grey", 7, 9, {90, false, false, true, 0, true}, 1},
      {"one pixel", 1, 1, {90}, 1},
      {"restart markers", 640, 480, {75, false, false, true, 1}, 1},
      {"progressive 4:2:0", 2001, 1499, {90, true}, 10},
      {"progressive 4:4:4", 300, 200, {90, true, false, false}, 10},
      {"progressive grey", 300, 200, {90, true, false, true, 0, true}, 6},
      {"arithmetic", 300, 200, {90, false, true}, 1},
      {"arithmetic progressive", 300, 200, {90, true, true}, 10},
      // Four components, each counted: libjpeg's progression codes the DC of all four in
      // one scan, then two bands and two refinements for each, and one of the DC.
      {"CMYK", 301, 199, cmyk, 1},
      {"CMYK without Adobe marker", 301, 199, plainCmyk, 1},
      {"YCCK 4:2:0", 301, 199, ycck, 1},
      {"CMYK progressive", 2001, 1499, cmykProgressive, 18},
      {"YCCK progressive 4:2:0", 2001, 1499, ycckProgressive, 18},
      {"YCCK arithmetic progressive", 300, 200, ycckArithmetic, 18},
      // Every coefficient's bits in steps: 13 scans a component.
      {"39 scans of successive approximation", 300, 200, successive, 39},
  };
  for (const auto& row : rows) {
    // Rows with a CMYK or YCCK ink go through the four-component encoder; the rest go through the
    // RGB one.
    const bool inks = row.options.ink != testing_support::JpegInk::Rgb;
    const int w = row.width, h = row.height;
    const testing_support::CmykPicture solidInks{w, h, std::vector<unsigned char>(size_t(w) * h * 4, 0x50)};
    for (int p = 0; p < 2; ++p) {
      const std::string jpeg = !inks ? EncodeJpeg(p == 0 ? testing_support::SolidPicture(w, h)
                                                         : testing_support::PatternPicture(w, h),
                                                  row.options)
                                     : testing_support::EncodeCmykJpeg(
                                           p == 0 ? solidInks : testing_support::CmykPattern(w, h), row.options);
      const JpegScans read = ReadJpegScans(jpeg.data(), jpeg.size());
      EXPECT_TRUE(read.endMarker) << row.what;
      EXPECT_EQ(read.scans.size(), row.scans) << row.what;
      long long data = 0;
      for (const JpegScan& scan : read.scans) data += scan.dataBytes;
      // The data bytes of all scans must total less than the file, because markers, tables and
      // headers take the rest. Reading that counted header bytes as data would break this.
      EXPECT_LT(data, static_cast<long long>(jpeg.size())) << row.what;
      JpegFrame frame;
      std::vector<long long> blocks;
      ASSERT_TRUE(LibjpegFrame(jpeg, frame, blocks)) << row.what;
      // JpegComponentBlocks must equal libjpeg's count for every component, including the odd
      // sizes 2001 x 1499, 17 x 33 and 1 x 1, where partial blocks round up.
      for (size_t c = 0; c < frame.components.size(); ++c)
        EXPECT_EQ(JpegComponentBlocks(frame, c), blocks[c]) << row.what << ", component " << c;
      PictureRefusal refusal;
      EXPECT_TRUE(JpegScansFillFrame(frame, read.scans, refusal)) << row.what << ": " << refusal.Text();
      EXPECT_TRUE(JpegScansFollowProgression(frame, read, refusal)) << row.what << ": " << refusal.Text();
      // Each of these progressions is far below the kept-scan cap, so the total count equals the
      // number of scans kept.
      EXPECT_EQ(read.count, static_cast<long long>(row.scans)) << row.what;
    }
  }
}

// Worked bounds for 32 x 32 in 4:2:0 (16 + 4 + 4 = 24 blocks). Sequential Huffman needs 2 bits a
// block, 48 bits, so 6 bytes fill it and 5 do not. Per scan, Y needs 4 bytes and Cb or Cr 1 each.
// A Y scan of 3 bytes fails even though the other two scans carry 10 bytes between them. A scan of
// an unknown component, even an empty one, changes nothing.
TEST(JpegScans, EachCodingAsksItsLeastDataOfTheFrame) {
  // 32 x 32, 4:2:0: 16 blocks of Y, 4 of Cb and 4 of Cr.
  JpegFrame frame;
  frame.width = frame.height = 32;
  frame.components = {{1, 2, 2}, {2, 1, 1}, {3, 1, 1}};
  // approximationLow stays at its default, because the least-data check in these rows looks only
  // at the band start and Ah.
  const auto scan = [](std::vector<int> ids, long long data, int ss = 0, int se = 63, int ah = 0) {
    JpegScan s;
    s.components = std::move(ids);
    s.spectralStart = ss;
    s.spectralEnd = se;
    s.approximationHigh = ah;
    s.dataBytes = data;
    return s;
  };
  const struct {
    const char* what;
    bool progressive, arithmetic;
    std::vector<JpegScan> scans;
    bool fills;
  } rows[] = {
      // Sequential Huffman: 2 bits a block, 48 bits.
      {"interleaved, 6 bytes", false, false, {scan({1, 2, 3}, 6)}, true},
      {"interleaved, 5 bytes", false, false, {scan({1, 2, 3}, 5)}, false},
      {"a scan each, each enough", false, false, {scan({1}, 4), scan({2}, 1), scan({3}, 1)}, true},
      {"a scan each, Y short", false, false, {scan({1}, 3), scan({2}, 5), scan({3}, 5)}, false},
      {"Cr coded by no scan", false, false, {scan({1, 2}, 100)}, false},
      {"a scan of an unknown component", false, false, {scan({1, 2, 3}, 6), scan({9}, 0)}, true},
      {"no scan", false, false, {}, false},
      // Progressive Huffman: 1 bit a block in the DC first scans, 24 bits.
      {"DC first scan of 3 bytes, AC scans empty", true, false,
       {scan({1, 2, 3}, 3, 0, 0), scan({1}, 0, 1, 63), scan({2}, 0, 1, 63), scan({3}, 0, 1, 63)}, true},
      {"DC first scan of 2 bytes", true, false, {scan({1, 2, 3}, 2, 0, 0), scan({1}, 500, 1, 63)}, false},
      {"DC first scans a component each", true, false,
       {scan({1}, 2, 0, 0), scan({2}, 1, 0, 0), scan({3}, 1, 0, 0)}, true},
      {"no DC first scan for Cr", true, false, {scan({1, 2}, 100, 0, 0), scan({3}, 100, 1, 63)}, false},
      {"only a DC refinement for Cr", true, false, {scan({1, 2}, 100, 0, 0), scan({3}, 100, 0, 0, 1)}, false},
      {"AC scans only", true, false, {scan({1}, 100, 1, 63), scan({2}, 100, 1, 63), scan({3}, 100, 1, 63)}, false},
      // Arithmetic coding: every component coded, however few the bytes.
      {"arithmetic, no data", false, true, {scan({1, 2, 3}, 0)}, true},
      {"arithmetic, Cb and Cr coded by no scan", false, true, {scan({1}, 10)}, false},
      {"arithmetic progressive, no data", true, true, {scan({1, 2, 3}, 0, 0, 0), scan({1}, 0, 1, 63)}, true},
      {"arithmetic progressive, AC scans only", true, true, {scan({1}, 9, 1, 63)}, false},
  };
  // One frame serves every row, so both coding flags are set again before each check.
  for (const auto& row : rows) {
    frame.progressive = row.progressive;
    frame.arithmetic = row.arithmetic;
    PictureRefusal refusal;
    EXPECT_EQ(JpegScansFillFrame(frame, row.scans, refusal), row.fills) << row.what;
    if (!row.fills) {
      // Only data the check weighs is counted: every scan in a sequential frame, but only DC first
      // scans (Ss 0, Ah 0) in a progressive one. For "DC first scan of 2 bytes" the count is 2,
      // and the 500 AC bytes are left out.
      long long counted = 0;
      for (const JpegScan& s : row.scans)
        if (!row.progressive || (s.spectralStart == 0 && s.approximationHigh == 0)) counted += s.dataBytes;
      EXPECT_EQ(refusal.kind, PictureRefusalKind::NotEnoughData) << row.what;
      // The refusal gives the frame's width and height first, then the bytes counted.
      EXPECT_EQ(refusal.numbers[0], 32) << row.what;
      EXPECT_EQ(refusal.numbers[1], 32) << row.what;
      EXPECT_EQ(refusal.numbers[2], counted) << row.what;
    }
  }
}

// Each row states whether the bytes end inside a marker segment, which marker has a length below 2
// and what that length is, how many scans were read before the reading stopped, and whether the
// bytes end inside a scan's data.
TEST(JpegScans, BytesEndingInsideASegmentAndLengthsBelowTwoAreTold) {
  const std::string scan = Sos("\x01") + "ab";
  const struct {
    const char* what;
    std::string bytes;
    bool cut;
    int damagedMarker, damagedLength;
    size_t scans;
    bool inData = false;  // the bytes end inside the last scan's data, no marker after it
  } rows[] = {
      {"whole", kSoi + kTables + scan + kEoi, false, 0, 0, 1},
      {"no end marker", kSoi + kTables + scan, false, 0, 0, 1, true},
      {"half an end marker", kSoi + kTables + scan + "\xFF", false, 0, 0, 1, true},
      {"cut in the data of its last scan", kSoi + kTables + scan.substr(0, scan.size() - 1), false, 0, 0, 1, true},
      {"cut after a marker's code", kSoi + kTables + "\xFF\xC4", true, 0, 0, 0},
      {"cut in a length", kSoi + kTables + "\xFF\xC4\x00", true, 0, 0, 0},
      {"cut in a table", kSoi + kTables.substr(0, 40), true, 0, 0, 0},
      {"cut in a table after a scan", kSoi + kTables + scan + kTables.substr(0, 75), true, 0, 0, 1},
      {"cut in a scan header after a scan", kSoi + kTables + scan + Sos("\x02", 1, 63).substr(0, 9), true, 0, 0, 1},
      {"cut in a comment after the last scan", kSoi + kTables + scan + Segment(0xFE, "Pakvue").substr(0, 6), true, 0, 0, 1},
      {"APP0 of length 0", kSoi + Segment(0xE0, "JFIF").replace(2, 2, std::string(2, '\0')) + kTables + scan + kEoi,
       false, 0xE0, 0, 0},
      {"DQT of length 1", kSoi + std::string("\xFF\xDB\x00\x01", 4) + kTables + scan + kEoi, false, 0xDB, 1, 0},
      {"SOS of length 0 after a scan", kSoi + kTables + scan + std::string("\xFF\xDA\x00\x00", 4) + "ab" + kEoi, false,
       0xDA, 0, 1},
      {"cut after a restart marker", kSoi + kTables + scan + "\xFF\xD0", false, 0, 0, 1, true},
      {"cut after a stuffed zero", kSoi + kTables + scan + std::string("\xFF\x00", 2), false, 0, 0, 1, true},
      {"a scan, then another cut in its data", kSoi + kTables + scan + scan, false, 0, 0, 2, true},
      {"a scan, then a whole table", kSoi + kTables + scan + kTables, false, 0, 0, 1},
      {"a length of 0 after the end marker", kSoi + kTables + scan + kEoi + std::string("\xFF\xE1\x00\x00", 4), false, 0,
       0, 1},
  };
  for (const auto& row : rows) {
    const JpegScans read = ReadJpegScans(row.bytes.data(), row.bytes.size());
    // A damaged length stops the reading where it stands: "DQT of length 1" yields no scans, while
    // "SOS of length 0 after a scan" keeps the one before it. Restart markers and stuffed zeros at
    // the end count as data, not as a cut segment.
    EXPECT_EQ(read.cutInSegment, row.cut) << row.what;
    EXPECT_EQ(read.damagedMarker, row.damagedMarker) << row.what;
    EXPECT_EQ(read.damagedLength, row.damagedLength) << row.what;
    EXPECT_EQ(read.scans.size(), row.scans) << row.what;
    EXPECT_EQ(read.endsInData, row.inData) << row.what;
  }
  // Markers without a name are written as FF followed by two hex digits, as 0x02 and 0xBF show.
  // The JPGn codes are named by their number, as in JPG3.
  const struct {
    int code;
    const char* name;
  } names[] = {{0xE0, "APP0"}, {0xEF, "APP15"}, {0xDB, "DQT"}, {0xC4, "DHT"}, {0xC0, "SOF0"}, {0xC2, "SOF2"},
               {0xCA, "SOF10"}, {0xCC, "DAC"}, {0xC8, "JPG"}, {0xDA, "SOS"}, {0xDD, "DRI"}, {0xFE, "COM"},
               {0xF3, "JPG3"}, {0xDC, "DNL"}, {0x02, "FF02"}, {0xBF, "FFBF"}};
  for (const auto& n : names) EXPECT_EQ(JpegMarkerName(n.code), n.name);
}

// 9,000 scan headers of 10 bytes each make about 90 KB. count keeps the full number while scans
// stops growing at kMostJpegScans.
TEST(JpegScans, NoMoreScansAreKeptThanAnyProgressionHolds) {
  // 10 bytes a scan header: a file of 9,000 of them, within any file size allowed.
  std::string bytes = kSoi + kTables;
  for (int i = 0; i < 9000; ++i) bytes += Sos("\x01", 1, 63);
  // The concatenation is a temporary that lives until the end of the full expression, long enough
  // for ReadJpegScans to read it.
  const JpegScans read = ReadJpegScans((bytes + kEoi).data(), bytes.size() + 2);
  EXPECT_EQ(read.count, 9000);
  EXPECT_EQ(static_cast<long long>(read.scans.size()), kMostJpegScans);
  // Even for the largest frame libjpeg reads, a progression of ten components.
  JpegFrame frame;
  // The components are default-constructed; only their number matters to JpegMostScans. Its result
  // for the largest frame equals the cap on kept scans, so no progression that frame allows loses
  // a scan to the cap.
  frame.progressive = true;
  frame.components.resize(kMostJpegComponents);
  EXPECT_EQ(JpegMostScans(frame), kMostJpegScans);
  PictureRefusal refusal;
  // 9,000 is above the most any frame allows, so the refusal gives the count read and the bound.
  EXPECT_FALSE(JpegScansFollowProgression(frame, read, refusal));
  EXPECT_EQ(refusal.kind, PictureRefusalKind::TooManyScans);
  EXPECT_EQ(refusal.numbers[0], 9000);
  EXPECT_EQ(refusal.numbers[1], kMostJpegScans);
}

TEST(JpegScans, EachScanMustBeAStepOfTheProgression) {
  using Steps = std::vector<testing_support::JpegScanStep>;
  // Component indexes 0, 1, 2 of the frame, its identifiers 1, 2, 3.
  const auto scansOf = [](const Steps& steps) {
    // Component indexes become identifiers by adding 1, to match the frame below, whose
    // identifiers are 1, 2 and 3. count is set to the scans held, as ReadJpegScans does below the
    // cap.
    JpegScans scans;
    for (const auto& step : steps) {
      JpegScan scan;
      for (int c : step.components) scan.components.push_back(c + 1);
      scan.spectralStart = step.ss;
      scan.spectralEnd = step.se;
      scan.approximationHigh = step.ah;
      scan.approximationLow = step.al;
      scans.scans.push_back(scan);
    }
    scans.count = static_cast<long long>(scans.scans.size());
    return scans;
  };
  // libjpeg's own progression for YCbCr.
  const Steps standard = {{{0, 1, 2}, 0, 0, 0, 1}, {{0}, 1, 5, 0, 2},  {{2}, 1, 63, 0, 1}, {{1}, 1, 63, 0, 1},
                          {{0}, 6, 63, 0, 2},      {{0}, 1, 63, 2, 1}, {{0, 1, 2}, 0, 0, 1, 0}, {{2}, 1, 63, 1, 0},
                          {{1}, 1, 63, 1, 0},      {{0}, 1, 63, 1, 0}};
  // with appends steps to a copy and leaves standard unchanged for the later rows.
  const auto with = [](Steps steps, std::initializer_list<testing_support::JpegScanStep> more) {
    steps.insert(steps.end(), more);
    return steps;
  };
  // One coefficient sent in 14 steps, the most: bit 13, then each bit down to 0.
  Steps longest = {{{0, 1, 2}, 0, 0, 0, 0}, {{0}, 7, 7, 0, 13}};
  // Coefficient 7 of Y gets a first scan at Al 13 and 13 refinements, 14 scans; a 14th first bit
  // would be out, as the "past 13" row shows.
  for (int bit = 13; bit > 0; --bit) longest.push_back({{0}, 7, 7, bit, bit - 1});
  // Traced refusals: the band 9-63 resends coefficient 9 after 1-9, so scan 3 is out. A refinement
  // must start at the previous Al and lower it by exactly one bit, so Ah 1 after Al 2 is out, and
  // so is Ah 2 with Al 0. A progressive AC scan must code one component.
  const struct {
    const char* what;
    bool progressive;
    Steps steps;
    long long outOfStep;  // the first scan out of the progression, from 1; 0: none
  } rows[] = {
      {"libjpeg's progression", true, standard, 0},
      {"39 scans of successive approximation", true, SuccessiveApproximation(3), 0},
      {"a coefficient in 14 steps", true, longest, 0},
      {"DC only", true, {{{0, 1, 2}, 0, 0, 0, 0}}, 0},
      {"a scan of no component of the frame", true, {{{0, 1, 2}, 0, 0, 0, 0}, {{8}, 1, 63, 0, 0}}, 0},
      {"the last refinement twice", true, with(standard, {{{0}, 1, 63, 1, 0}}), 11},
      {"an AC band twice from its first bit", true, {{{0, 1, 2}, 0, 0, 0, 0}, {{0}, 1, 63, 0, 0}, {{0}, 1, 63, 0, 0}}, 3},
      {"the DC first scan twice", true, {{{0, 1, 2}, 0, 0, 0, 0}, {{1}, 0, 0, 0, 0}}, 2},
      {"bands that overlap", true, {{{0, 1, 2}, 0, 0, 0, 0}, {{0}, 1, 9, 0, 0}, {{0}, 9, 63, 0, 0}}, 3},
      {"a component twice in a scan", true, {{{0, 0, 1, 2}, 0, 0, 0, 0}}, 1},
      {"a refinement that skips a bit", true, {{{0, 1, 2}, 0, 0, 0, 0}, {{0}, 1, 63, 0, 2}, {{0}, 1, 63, 1, 0}}, 3},
      {"a refinement before the first scan", true, {{{0, 1, 2}, 0, 0, 0, 0}, {{0}, 1, 63, 1, 0}}, 2},
      {"a refinement of a band partly sent", true,
       {{{0, 1, 2}, 0, 0, 0, 0}, {{0}, 1, 5, 0, 1}, {{0}, 1, 63, 1, 0}}, 3},
      {"an AC scan before the DC", true, {{{0}, 1, 63, 0, 0}, {{0, 1, 2}, 0, 0, 0, 0}}, 1},
      {"an AC scan of two components", true, {{{0, 1, 2}, 0, 0, 0, 0}, {{0, 1}, 1, 63, 0, 0}}, 2},
      {"a DC band past coefficient 0", true, {{{0, 1, 2}, 0, 5, 0, 0}}, 1},
      {"a band past coefficient 63", true, {{{0, 1, 2}, 0, 0, 0, 0}, {{0}, 1, 64, 0, 0}}, 2},
      {"a band backwards", true, {{{0, 1, 2}, 0, 0, 0, 0}, {{0}, 9, 8, 0, 0}}, 2},
      {"a first bit past 13", true, {{{0, 1, 2}, 0, 0, 0, 14}}, 1},
      {"a refinement of two bits", true, {{{0, 1, 2}, 0, 0, 0, 2}, {{0, 1, 2}, 0, 0, 2, 0}}, 2},
      // A sequential scan codes its components whole, once, whatever its band and bits say.
      {"sequential, interleaved", false, {{{0, 1, 2}, 0, 63, 0, 0}}, 0},
      {"sequential, a scan a component", false, {{{0}, 0, 63, 0, 0}, {{2}, 0, 63, 0, 0}, {{1}, 0, 63, 0, 0}}, 0},
      {"sequential, a band of its own", false, {{{0, 1, 2}, 1, 5, 3, 2}}, 0},
      {"sequential, a component twice", false, {{{0}, 0, 63, 0, 0}, {{1, 2}, 0, 63, 0, 0}, {{0}, 0, 63, 0, 0}}, 3},
  };
  // 64 x 64 with Y sampled 2 x 2. Only the progressive flag changes between rows.
  JpegFrame frame;
  frame.width = frame.height = 64;
  frame.components = {{1, 2, 2}, {2, 1, 1}, {3, 1, 1}};
  for (const auto& row : rows) {
    frame.progressive = row.progressive;
    PictureRefusal refusal;
    EXPECT_EQ(JpegScansFollowProgression(frame, scansOf(row.steps), refusal), row.outOfStep == 0) << row.what;
    if (row.outOfStep != 0) {
      EXPECT_EQ(refusal.kind, PictureRefusalKind::ScanOutOfProgression) << row.what;
      EXPECT_EQ(refusal.numbers[0], row.outOfStep) << row.what;
    }
  }
  // A refinement sent 1,000 times is out at its second sending.
  Steps repeated = standard;
  // The last scan of standard is appended 999 more times; the 11th scan is already a second
  // sending, so the refusal names scan 11 and never looks at the rest.
  for (int i = 0; i < 999; ++i) repeated.push_back(standard.back());
  frame.progressive = true;
  PictureRefusal refusal;
  EXPECT_FALSE(JpegScansFollowProgression(frame, scansOf(repeated), refusal));
  EXPECT_EQ(refusal.kind, PictureRefusalKind::ScanOutOfProgression);
  EXPECT_EQ(refusal.numbers[0], 11);
  // The most a progression of three components holds, 64 coefficients each sent in 14 steps;
  // one scan more is too many, before any scan is looked at.
  EXPECT_EQ(JpegMostScans(frame), 3 * 64 * 14);
  // Each coefficient, the DC included, is sent alone: a first scan at Al 13, then refinements down
  // to bit 0. That is exactly the bound, and it passes.
  Steps most;
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < 64; ++k) {
      most.push_back({{c}, k, k, 0, 13});
      for (int bit = 13; bit > 0; --bit) most.push_back({{c}, k, k, bit, bit - 1});
    }
  EXPECT_TRUE(JpegScansFollowProgression(frame, scansOf(most), refusal)) << refusal.Text();
  // The added scan would also resend a finished bit, but the refusal is TooManyScans, which shows
  // the count is checked before any step is.
  most.push_back({{0}, 1, 1, 1, 0});
  EXPECT_FALSE(JpegScansFollowProgression(frame, scansOf(most), refusal));
  EXPECT_EQ(refusal.kind, PictureRefusalKind::TooManyScans);
  EXPECT_EQ(refusal.numbers[0], 3 * 64 * 14 + 1);
  EXPECT_EQ(refusal.numbers[1], 3 * 64 * 14);
  // A sequential frame holds a scan a component.
  frame.progressive = false;
  // A sequential frame allows one scan for each of its three components.
  EXPECT_EQ(JpegMostScans(frame), 3);
}

TEST(JpegScans, ComponentsSharingAnIdentifierAreTakenAsLibjpegTakesThem) {
  // Each scan's selectors, the frame's components libjpeg takes for them (its "Invalid
  // component ID" for -1, seen by decoding such files), and whether the scans tell the
  // components that share an identifier apart: 0, or the scan that does not, from 1.
  struct Scan {
    // taken lists, for each selector, the frame index libjpeg uses, or -1. In the rows, a selector
    // only takes a component after the one the previous selector took: in {2, 1, 3}, selector 1
    // follows component 1 (identifier 2) and gets -1.
    std::vector<int> ids, taken;
  };
  const struct {
    const char* what;
    std::vector<int> frameIds;
    std::vector<Scan> scans;
    long long untold;
  } rows[] = {
      {"distinct identifiers", {1, 2, 3}, {{{1, 2, 3}, {0, 1, 2}}, {{3}, {2}}, {{1, 3}, {0, 2}}}, 0},
      {"selectors out of the frame's order", {1, 2, 3}, {{{2, 1, 3}, {1, -1, 2}}}, 0},
      {"an identifier the frame lacks", {1, 2, 3}, {{{9}, {-1}}, {{1, 9}, {0, -1}}}, 0},
      {"one identifier, one interleaved scan", {1, 1, 1}, {{{1, 1, 1}, {0, 1, 2}}}, 0},
      {"one identifier, a scan a component", {1, 1, 1}, {{{1}, {0}}, {{1}, {0}}, {{1}, {0}}}, 1},
      {"one identifier, DC interleaved then AC alone", {1, 1, 1}, {{{1, 1, 1}, {0, 1, 2}}, {{1}, {0}}}, 2},
      {"two sharing, the third alone", {5, 5, 7}, {{{5, 5, 7}, {0, 1, 2}}, {{7}, {2}}}, 0},
      {"two sharing, one named", {5, 5, 7}, {{{5, 5, 7}, {0, 1, 2}}, {{7}, {2}}, {{5, 7}, {0, 2}}}, 3},
  };
  // The refusal names the first scan whose lone selector is shared by several components. With {5,
  // 5, 7}, scan {7} passes, but scan 3 {5, 7} names identifier 5 while 5 is shared, so it is
  // refused with 5 and scan 3.
  for (const auto& row : rows) {
    JpegFrame frame;
    frame.width = frame.height = 16;
    for (int id : row.frameIds) frame.components.push_back({id, 1, 1});
    JpegScans scans;
    for (const Scan& s : row.scans) {
      JpegScan scan;
      scan.components = s.ids;
      EXPECT_EQ(JpegScanComponents(frame, scan), s.taken) << row.what;
      scans.scans.push_back(scan);
    }
    scans.count = static_cast<long long>(scans.scans.size());
    PictureRefusal refusal;
    EXPECT_EQ(JpegScansNameTheirComponents(frame, scans, refusal), row.untold == 0) << row.what;
    if (row.untold != 0) {
      EXPECT_EQ(refusal.kind, PictureRefusalKind::SharedComponentId) << row.what;
      // The expected identifier is the scan's first selector; in each refused row, that is the
      // shared identifier.
      EXPECT_EQ(refusal.numbers[0], row.scans[static_cast<size_t>(row.untold - 1)].ids[0]) << row.what;
      EXPECT_EQ(refusal.numbers[1], row.untold) << row.what;
    }
  }
}

TEST(JpegScans, EachScanPassesOverTheBlocksOfItsComponents) {
  // 33 x 17, 4:2:0: MCUs of 16 x 16 pixels, 3 across and 2 down. Y: 5 x 3 blocks alone, 6 x 4
  // in MCUs; Cb and Cr: 3 x 2 either way.
  JpegFrame frame;
  // Worked counts: in MCUs, Y is 6 x 4 = 24 blocks and Cb and Cr are 3 x 2 each. Alone, Y covers
  // ceil(33/8) x ceil(17/8) = 5 x 3 = 15.
  frame.width = 33;
  frame.height = 17;
  frame.components = {{1, 2, 2}, {2, 1, 1}, {3, 1, 1}};
  // The frame's blocks are counted in MCUs: 24 + 6 + 6 = 36.
  EXPECT_EQ(JpegFrameBlocks(frame), 24 + 6 + 6);
  const struct {
    std::vector<int> ids;
    long long blocks;
  } rows[] = {
      {{1, 2, 3}, 36}, {{1}, 15}, {{2}, 6}, {{3}, 6}, {{1, 2}, 30}, {{9}, 0}, {{1, 9}, 24},
  };
  for (const auto& row : rows) {
    JpegScan scan;
    scan.components = row.ids;
    // An interleaved scan passes over whole MCUs, so {1, 2} gives 24 + 6 = 30, while a scan of Y
    // alone gives 15. An unknown selector adds nothing, so {9} gives 0 and {1, 9} gives 24.
    EXPECT_EQ(JpegScanBlocks(frame, scan), row.blocks) << ::testing::PrintToString(row.ids);
  }
}

TEST(JpegScans, RealEncodersProgressionsFitTheWorkBoundTwiceAndLongerOnesAreRefused) {
  // libjpeg's own progression (which cjpeg and jpegtran write with -progressive, and
  // ImageMagick with -interlace JPEG), for every kind of frame, and a script of 39 scans
  // sending every coefficient's bits in steps: each asks at most half the bound.
  testing_support::JpegOptions cmyk{90, true, false, false};
  // cmyk and ycck are both progressive; only their inks differ.
  cmyk.ink = testing_support::JpegInk::Cmyk;
  testing_support::JpegOptions ycck{90, true};
  ycck.ink = testing_support::JpegInk::Ycck;
  const testing_support::JpegOptions successive{90, false, false, true, 0, false, SuccessiveApproximation(3)};
  const testing_support::JpegOptions successive444{90, false, false, false, 0, false, SuccessiveApproximation(3)};
  const struct {
    const char* what;
    std::string file;
    // passes is the sum of JpegScanBlocks over all scans, divided by JpegFrameBlocks. Libjpeg's
    // grey progression has 6 single-component scans that each pass the frame once, so it gives 6.
    double passes;  // the scans' blocks over the frame's, as measured
  } real[] = {
      {"baseline 4:2:0", EncodeJpeg(testing_support::PatternPicture(641, 479), {90}), 1},
      {"progressive 4:2:0", EncodeJpeg(testing_support::PatternPicture(641, 479), {90, true}), 5.30},
      {"progressive 4:4:4", EncodeJpeg(testing_support::PatternPicture(641, 479), {90, true, false, false}), 4.67},
      {"progressive grey", EncodeJpeg(testing_support::PatternPicture(641, 479), {90, true, false, true, 0, true}), 6},
      {"progressive of one pixel", EncodeJpeg(testing_support::PatternPicture(1, 1), {90, true}), 3.33},
      {"CMYK progressive", testing_support::EncodeCmykJpeg(testing_support::CmykPattern(641, 479), cmyk), 6},
      {"YCCK progressive 4:2:0", testing_support::EncodeCmykJpeg(testing_support::CmykPattern(641, 479), ycck), 5.96},
      {"39 scans, 4:2:0", EncodeJpeg(testing_support::PatternPicture(641, 479), successive), 12.89},
      {"39 scans, 4:4:4", EncodeJpeg(testing_support::PatternPicture(641, 479), successive444), 13},
  };
  for (const auto& row : real) {
    JpegFrame frame;
    std::vector<long long> blocks;
    ASSERT_TRUE(LibjpegFrame(row.file, frame, blocks)) << row.what;
    const JpegScans scans = ReadJpegScans(row.file.data(), row.file.size());
    long long asked = 0;
    for (const JpegScan& scan : scans.scans) asked += JpegScanBlocks(frame, scan);
    const double passes = static_cast<double>(asked) / static_cast<double>(JpegFrameBlocks(frame));
    EXPECT_NEAR(passes, row.passes, 0.01) << row.what;
    // Real progressions must use at most half the bound, so the bound leaves at least twice the
    // room the longest real one needs: 13 passes for the 39-scan 4:4:4 file.
    EXPECT_LE(2 * passes, kMostJpegPassesPerFrame) << row.what;
    PictureRefusal refusal;
    EXPECT_TRUE(JpegScansWithinWork(frame, scans.scans, refusal)) << row.what << ": " << refusal.Text();
  }
  // One bit of one coefficient a scan, 64 x 64 in 4:2:0 (96 blocks in MCUs; a scan of Y 64,
  // of Cb 16): the DC, two coefficients in 11 scans a component (23 passes), then 11 scans of
  // Y and 10 of Cb (9 more) fill the bound; one scan more takes them past it. A picture of
  // 2,080 such scans at 6320 x 6320 asks 694 passes, and took 34 s to decode.
  const struct {
    const char* what;
    std::string file;
    long long passes;  // 0: within the bound
  } scripts[] = {
      {"88 scans", testing_support::ArithmeticJpegOfOneBitScans(64, 64, 88), 0},
      {"89 scans", testing_support::ArithmeticJpegOfOneBitScans(64, 64, 89), 33},
      {"2,080 scans declaring 6320 x 6320",
       testing_support::JpegDeclaring(testing_support::ArithmeticJpegOfOneBitScans(16, 16, 2080), 6320, 6320), 694},
      {"CMYK, 2,773 scans declaring 6320 x 6320",
       testing_support::JpegDeclaring(
           testing_support::ArithmeticJpegOfOneBitScans(16, 16, 2773, testing_support::JpegInk::Cmyk), 6320, 6320),
       694},
  };
  // Every script sends each bit once and follows its progression; only the work bound refuses it.
  // By the counts above, 23 + 9 = 32 passes fill the bound.
  for (const auto& row : scripts) {
    JpegFrame frame;
    std::vector<long long> blocks;
    ASSERT_TRUE(LibjpegFrame(row.file, frame, blocks)) << row.what;
    const JpegScans scans = ReadJpegScans(row.file.data(), row.file.size());
    PictureRefusal refusal;
    EXPECT_TRUE(JpegScansFollowProgression(frame, scans, refusal)) << row.what << ": " << refusal.Text();
    EXPECT_EQ(JpegScansWithinWork(frame, scans.scans, refusal), row.passes == 0) << row.what;
    if (row.passes != 0) {
      EXPECT_EQ(refusal.kind, PictureRefusalKind::ScansTooCostly) << row.what;
      // The refusal gives the passes asked and then the bound. With 89 scans, the one scan past
      // the 32 filled passes is reported as 33.
      EXPECT_EQ(refusal.numbers[0], row.passes) << row.what;
      EXPECT_EQ(refusal.numbers[1], kMostJpegPassesPerFrame) << row.what;
    }
  }
}

// A progression is complete only when every component's coefficients have all been sent down to
// bit 0.
TEST(JpegScans, AProgressionIsCompleteWhenEveryCoefficientIsSentToItsLastBit) {
  // Real encoders' progressions, whole and stopped before each of their scans, as a file cut
  // between two scans holds them.
  testing_support::JpegOptions cmyk{90, true, false, false};
  cmyk.ink = testing_support::JpegInk::Cmyk;
  const struct {
    const char* what;
    std::string file;
  } rows[] = {
      {"libjpeg's progression", EncodeJpeg(testing_support::PatternPicture(64, 48), {90, true})},
      {"libjpeg's progression, grey", EncodeJpeg(testing_support::PatternPicture(64, 48), {90, true, false, true, 0, true})},
      {"libjpeg's progression, CMYK", testing_support::EncodeCmykJpeg(testing_support::CmykPattern(64, 48), cmyk)},
      {"39 scans", EncodeJpeg(testing_support::PatternPicture(64, 48), {90, false, false, true, 0, false,
                                                                        SuccessiveApproximation(3)})},
  };
  for (const auto& row : rows) {
    JpegFrame frame;
    std::vector<long long> blocks;
    ASSERT_TRUE(LibjpegFrame(row.file, frame, blocks)) << row.what;
    const std::vector<JpegScan> scans = ReadJpegScans(row.file.data(), row.file.size()).scans;
    EXPECT_TRUE(JpegProgressionComplete(frame, scans)) << row.what;
    // kept runs from 0 to one below the total, so the empty list and every strict prefix must each
    // read as incomplete; only the whole list is complete.
    for (size_t kept = 0; kept < scans.size(); ++kept)
      EXPECT_FALSE(JpegProgressionComplete(frame, {scans.begin(), scans.begin() + static_cast<long>(kept)}))
          << row.what << ", " << kept << " scans";
  }
  // A sequential frame holds no steps: its scans are checked against the frame they fill.
  JpegFrame sequential;
  // For a sequential frame, even an empty list of scans counts as complete, because its scans are
  // weighed against the data the frame needs instead.
  sequential.components = {{1, 1, 1}};
  EXPECT_TRUE(JpegProgressionComplete(sequential, {}));
}
