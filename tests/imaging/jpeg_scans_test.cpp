// The scans of a JPEG file read from its markers (what each codes, the entropy-coded data it
// holds, as the decoder reads it), and the least data a frame asks of its scans for each coding.
#include <gtest/gtest.h>

#include <csetjmp>
#include <jpeglib.h>

#include "imaging/jpeg_scans.h"
#include "jpeg_builder.h"

using testing_support::EncodeJpeg;

namespace {

// A marker segment: the marker, its length and its bytes.
std::string Segment(unsigned char code, const std::string& body) {
  const size_t length = body.size() + 2;
  return std::string{'\xFF', static_cast<char>(code), static_cast<char>(length >> 8), static_cast<char>(length)} + body;
}

// A scan header coding the components `ids` (each with tables 0), then Ss, Se and Ah/Al.
std::string Sos(const std::string& ids, int ss = 0, int se = 63, int approximation = 0) {
  std::string body(1, static_cast<char>(ids.size()));
  for (char id : ids) body += {id, '\0'};
  body += {static_cast<char>(ss), static_cast<char>(se), static_cast<char>(approximation)};
  return Segment(0xDA, body);
}

const std::string kSoi("\xFF\xD8", 2), kEoi("\xFF\xD9", 2);
const std::string kTables = Segment(0xDB, std::string(65, '\x01')) + Segment(0xC4, std::string(20, '\x02'));

// A scan as expected: its components, Ss, Se, Ah, Al and data bytes.
struct Expected {
  std::string ids;
  int ss, se, ah, al;
  long long data;
};

// The frame libjpeg reads from a file's header.
bool LibjpegFrame(const std::string& jpeg, JpegFrame& frame, std::vector<long long>& blocks) {
  struct Err {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
  } err;
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = [](j_common_ptr i) { std::longjmp(reinterpret_cast<Err*>(i->err)->jump, 1); };
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  frame = JpegFrame();
  frame.width = info.image_width;
  frame.height = info.image_height;
  frame.progressive = info.progressive_mode != 0;
  frame.arithmetic = info.arith_code != 0;
  blocks.clear();
  for (int c = 0; c < info.num_components; ++c) {
    frame.components.push_back({info.comp_info[c].component_id, info.comp_info[c].h_samp_factor,
                                info.comp_info[c].v_samp_factor});
    blocks.push_back(static_cast<long long>(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks);
  }
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

TEST(JpegScans, EachScanIsReadWithTheDataTheDecoderReads) {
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

TEST(JpegScans, RealFilesFillTheirFramesWithTheBlocksLibjpegCounts) {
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
  };
  for (const auto& row : rows) {
    for (const QImage& picture :
         {testing_support::SolidPicture(row.width, row.height), testing_support::PatternPicture(row.width, row.height)}) {
      const std::string jpeg = EncodeJpeg(picture, row.options);
      const JpegScans read = ReadJpegScans(jpeg.data(), jpeg.size());
      EXPECT_TRUE(read.endMarker) << row.what;
      EXPECT_EQ(read.scans.size(), row.scans) << row.what;
      long long data = 0;
      for (const JpegScan& scan : read.scans) data += scan.dataBytes;
      EXPECT_LT(data, static_cast<long long>(jpeg.size())) << row.what;
      JpegFrame frame;
      std::vector<long long> blocks;
      ASSERT_TRUE(LibjpegFrame(jpeg, frame, blocks)) << row.what;
      for (size_t c = 0; c < frame.components.size(); ++c)
        EXPECT_EQ(JpegComponentBlocks(frame, c), blocks[c]) << row.what << ", component " << c;
      PictureRefusal refusal;
      EXPECT_TRUE(JpegScansFillFrame(frame, read.scans, refusal)) << row.what << ": " << refusal.Text();
    }
  }
}

TEST(JpegScans, EachCodingAsksItsLeastDataOfTheFrame) {
  // 32 x 32, 4:2:0: 16 blocks of Y, 4 of Cb and 4 of Cr.
  JpegFrame frame;
  frame.width = frame.height = 32;
  frame.components = {{1, 2, 2}, {2, 1, 1}, {3, 1, 1}};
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
  for (const auto& row : rows) {
    frame.progressive = row.progressive;
    frame.arithmetic = row.arithmetic;
    PictureRefusal refusal;
    EXPECT_EQ(JpegScansFillFrame(frame, row.scans, refusal), row.fills) << row.what;
    if (!row.fills) {
      long long counted = 0;
      for (const JpegScan& s : row.scans)
        if (!row.progressive || (s.spectralStart == 0 && s.approximationHigh == 0)) counted += s.dataBytes;
      EXPECT_EQ(refusal.kind, PictureRefusalKind::NotEnoughData) << row.what;
      EXPECT_EQ(refusal.numbers[0], 32) << row.what;
      EXPECT_EQ(refusal.numbers[1], 32) << row.what;
      EXPECT_EQ(refusal.numbers[2], counted) << row.what;
    }
  }
}
