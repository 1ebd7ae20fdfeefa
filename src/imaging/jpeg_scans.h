#pragma once
// The scans of a JPEG file and the entropy-coded data each holds, read from the file's marker
// structure without decoding, and what a frame asks of them: the JPEG reader refuses a file
// whose scans cannot fill the frame it declares before libjpeg takes the picture's memory (or,
// for a progressive or multi-scan file, its whole-image coefficient buffers), and a file whose
// scans repeat or skip a step of the progression, or are more than a whole progression holds,
// before libjpeg spends its time on them, and a file whose scans together pass over the frame's
// blocks far more often than any real encoder's progression does.
#include <cstddef>
#include <string>
#include <vector>

#include "imaging/picture_refusal.h"

// One scan: the components it codes (their identifiers, as the frame header names them), its
// spectral selection (Ss, Se) and successive approximation (Ah, Al), and the bytes of its
// entropy-coded data.
struct JpegScan {
  std::vector<int> components;
  int spectralStart = 0, spectralEnd = 63, approximationHigh = 0, approximationLow = 0;
  long long dataBytes = 0;
};

// The most components a frame has (libjpeg refuses more), the most bits a coefficient is sent
// in under successive approximation (a first scan at Al = 13 at most, then one bit a scan down
// to bit 0), and so the most scans a whole progression of any frame holds: each scan sends at
// least one new bit of one coefficient of one component.
constexpr int kMostJpegComponents = 10;
constexpr int kMostJpegBitSteps = 14;
constexpr long long kMostJpegScans = kMostJpegComponents * 64LL * kMostJpegBitSteps;

// The scans of a file, in the order met (the first kMostJpegScans of them; `count` counts them
// all), whether its end marker (EOI) was met, whether the bytes end inside a marker segment
// (its length, its bytes or a scan header) or inside the entropy-coded data of the last scan
// read (no marker after it), and the first segment whose length field is below 2 (its
// marker's code and that length; code 0: none).
struct JpegScans {
  std::vector<JpegScan> scans;
  long long count = 0;
  bool endMarker = false;
  bool cutInSegment = false;
  bool endsInData = false;
  int damagedMarker = 0;
  int damagedLength = 0;
};

// The name of a marker, from its code (the byte after 0xFF): "APP0", "DQT", "SOF2", "SOS"...,
// "FF" and the code in hexadecimal for one of no name.
std::string JpegMarkerName(int code);

// Reads the scans of a JPEG file held in memory, meeting its markers as libjpeg meets them:
// - the file starts with SOI (0xFF 0xD8), or no scan is read;
// - a marker is 0xFF, any number of fill bytes 0xFF, then a code that is neither 0x00 nor
//   0xFF; bytes before a marker that begin none are skipped (libjpeg skips them with a
//   warning);
// - SOI, TEM and the restart markers RST0-RST7 stand alone; every other marker is followed by
//   a two-byte length (counting itself, at least 2) and that many bytes, skipped unread but
//   for SOS;
// - SOS: its length, Ns (1 to 4), Ns component selectors with their tables, Ss, Se, Ah/Al, a
//   length that agrees with Ns (6 + 2 Ns), then the entropy-coded data up to the next marker
//   that is no restart marker. Its data bytes are counted as the decoder reads them: a 0x00
//   stuffed after 0xFF is no data, nor are restart markers and fill bytes;
// - EOI ends the reading; bytes after it are ignored.
// The end of the bytes ends the reading anywhere: a scan whose header is whole keeps the data
// bytes that follow it (endsInData when no marker follows them), a cut header or segment ends
// the list (cutInSegment), and so do a segment length below 2 (damagedMarker) and a header
// that lies (a wrong length, Ns out of range): libjpeg refuses the latter, and would misread a
// segment of length 0 or 1. Whatever the bytes hold, the scans read never count more data than
// the bytes hold, and never more than kMostJpegScans are kept.
JpegScans ReadJpegScans(const char* data, size_t size);

// What a frame header declares, as libjpeg read it.
struct JpegFrame {
  struct Component {
    int id = 0, horizontal = 1, vertical = 1;  // identifier, sampling factors (1 to 4)
  };
  long long width = 0, height = 0;
  std::vector<Component> components;
  bool progressive = false, arithmetic = false;
};

// The 8x8 blocks of the frame's `component`: its samples (the picture's size times its sampling
// factors over the largest ones, rounded up), in blocks, rounded up, as a non-interleaved scan
// codes them (an interleaved scan codes at least as many, its MCUs padding the edges).
long long JpegComponentBlocks(const JpegFrame& frame, size_t component);

// The least entropy-coded data of a Huffman-coded scan, in bits a block of its components.
// A Huffman code is at least one bit long (JPEG's code lengths run from 1 to 16 bits).
// - Sequential coding codes every block of its scan's components whole: a DC difference code,
//   then AC codes up to an end-of-block code (or up to the last coefficient): at least two
//   codes, two bits. A solid picture with optimised tables takes exactly that.
// - Progressive coding: an AC scan codes a run of up to 32767 blocks without coefficients in
//   one end-of-band-run code (EOB14 and its 14 bits), and a refinement scan may be as short,
//   so these bound nothing; the DC first scan (Ss = 0, Ah = 0) still codes one DC difference,
//   one code, for every block of its components: one bit a block.
// - Arithmetic coding has no such floor: its coder spends far less than a bit on a decision
//   it expects, and the trailing zero bytes of a scan are left out by rule (the decoder reads
//   zeros there), so a solid picture of any size codes in a few hundred bytes. For it, only
//   the scans' presence is asked.
constexpr int kSequentialHuffmanBitsPerBlock = 2;
constexpr int kDcFirstHuffmanBitsPerBlock = 1;

// True when the scans can fill the frame: every component of the frame is coded by a scan
// (sequential) or by a DC first scan (progressive), and, under Huffman coding, each such scan
// holds at least its bits a block for the blocks of the frame's components it codes.
// Otherwise false and NotEnoughData, with the frame's size and the data bytes of those scans.
bool JpegScansFillFrame(const JpegFrame& frame, const std::vector<JpegScan>& scans, PictureRefusal& refusal);

// The most scans a whole progression of the frame holds: one a component for a sequential
// frame (each codes its components whole, once); for a progressive one, 64 coefficients of
// each component, each sent in kMostJpegBitSteps steps at most.
long long JpegMostScans(const JpegFrame& frame);

// The frame's components a scan codes, as libjpeg takes them from its selectors: the i-th
// selector (from 0) names the first component of the frame, at index i or after, whose
// identifier it holds, so that components sharing one identifier are told apart by their
// order in an interleaved scan, and a scan that names one alone always gets the first of them.
// -1 for a selector libjpeg matches to no component (it refuses the scan): one whose
// identifier the frame gives no component, or only components before index i.
std::vector<int> JpegScanComponents(const JpegFrame& frame, const JpegScan& scan);

// True unless a scan names an identifier that several components of the frame share fewer
// times than they share it: libjpeg then decodes the first of them (JpegScanComponents) for
// whichever the file meant, and leaves the others unfilled or fills one twice. A baseline
// file whose one interleaved scan names each of them in turn reads right. Otherwise false and
// SharedComponentId, with that identifier and the scan, numbered from 1.
bool JpegScansNameTheirComponents(const JpegFrame& frame, const JpegScans& scans, PictureRefusal& refusal);

// True when every scan is a step of the frame's progression, sending each coefficient's bits
// once and in order: for each component it codes (JpegScanComponents; a selector of an
// identifier the frame has but libjpeg matches to no component is out of the progression) and
// each coefficient of its band,
// - a first scan (Ah = 0) sends a coefficient no scan sent before, its bits down to Al;
// - a refinement (Ah > 0) sends bit Al = Ah - 1 of a coefficient sent down to bit Ah before;
// - an AC scan (Ss > 0) comes after its component's DC first scan.
// A progressive scan libjpeg takes for no step at all (Ss > Se, Se > 63, a DC band past
// coefficient 0, an AC scan of several components, Al not Ah - 1 in a refinement, Al > 13) is
// out of the progression too. A sequential scan codes its components whole, once (libjpeg
// ignores its Ss, Se, Ah and Al). So the decoder's work stays within what one pass over each
// coefficient's bits costs, whatever the file repeats: libjpeg itself only warns of a bit sent
// twice (JWRN_BOGUS_PROGRESSION), and not even of a band sent twice from its first bit.
// Otherwise false, and TooManyScans (with the scans met and JpegMostScans) when they are more
// than the progression holds, or else ScanOutOfProgression with the first scan out of it,
// numbered from 1.
bool JpegScansFollowProgression(const JpegFrame& frame, const JpegScans& scans, PictureRefusal& refusal);

// True when the scans send every bit of every coefficient of every component of a progressive
// frame (each down to bit 0, as every real encoder's progression does), or when the frame is
// sequential. A progressive file cut between two scans lacks the last steps.
bool JpegProgressionComplete(const JpegFrame& frame, const std::vector<JpegScan>& scans);

// The blocks of the frame as libjpeg's whole-image coefficient buffers hold them: each
// component's blocks rounded up to whole MCUs (an interleaved scan's unit: the largest
// sampling factors times 8 pixels each way).
long long JpegFrameBlocks(const JpegFrame& frame);

// The blocks a scan's decoding passes over, whatever its band or its bits: a scan of one
// component, its blocks (JpegComponentBlocks); an interleaved scan, each of its components'
// blocks rounded up to whole MCUs. A selector libjpeg matches to no component counts nothing.
long long JpegScanBlocks(const JpegFrame& frame, const JpegScan& scan);

// The most passes over the frame's blocks the scans of a file may ask together (the sum of
// JpegScanBlocks over JpegFrameBlocks). Every scan costs a pass over its components' blocks
// however narrow its band or few its bits, so a valid progression of one coefficient and one
// bit a scan asks up to 896 passes (64 coefficients of each component in 14 steps), up to a
// minute of decoding at 6320 x 6320. The progressions real encoders write ask far fewer:
// libjpeg's own (cjpeg -progressive, jpegtran -progressive, ImageMagick's -interlace JPEG) 4.7
// passes for colour 4:4:4, 5.3 for 4:2:0, 6 for grey and for CMYK (YCCK 4:2:0 6.0); a script
// sending each component's DC and three AC bands in three or four steps each (39 scans of one
// component, 13 of each), 13: each component's blocks 13 times over (12.9 at 641 x 479 in
// 4:2:0, where a component's own blocks fall short of its blocks in whole MCUs, which the
// frame counts). The bound leaves more than twice the largest, and keeps a decoding within 32
// times a one-scan picture's.
constexpr int kMostJpegPassesPerFrame = 32;

// True when the scans' blocks together (JpegScanBlocks) are at most kMostJpegPassesPerFrame
// times the frame's (JpegFrameBlocks). Otherwise false and ScansTooCostly, with the passes the
// scans ask (their blocks over the frame's, rounded up) and kMostJpegPassesPerFrame.
bool JpegScansWithinWork(const JpegFrame& frame, const std::vector<JpegScan>& scans, PictureRefusal& refusal);
