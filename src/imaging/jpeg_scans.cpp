/*
 * Reads a JPEG file's marker structure without decoding it, and judges its scans against the frame
 * header. A bounded cursor (Bytes) walks the markers and counts each scan's entropy-coded bytes
 * for ReadJpegScans. The checks then take a JpegFrame and those scans: JpegScansFillFrame asks for
 * enough data, JpegScansFollowProgression replays each coefficient's bits to catch a repeated or
 * skipped step, JpegScansNameTheirComponents catches shared identifiers, and JpegScansWithinWork
 * bounds the total passes over the blocks. The checks map selectors to components through
 * JpegScanComponents, and a failing one writes a PictureRefusal with its numbers and returns
 * false.
 */
#include "imaging/jpeg_scans.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace {

// SOI and TEM stand alone with no length field, EOI ends the reading and SOS starts a scan.
constexpr unsigned char kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kTem = 0x01;

bool IsRestart(unsigned char code) { return code >= 0xD0 && code <= 0xD7; }

// The bytes read one at a time, never past their end.
class Bytes {
 public:
  // The cursor starts at the first byte. At does not check its offset, so callers first make sure
  // Left() exceeds it, while Skip clamps so at_ never passes size_.
  Bytes(const char* data, size_t size) : data_(reinterpret_cast<const unsigned char*>(data)), size_(size) {}
  size_t Left() const { return size_ - at_; }
  unsigned char At(size_t offset) const { return data_[at_ + offset]; }
  void Skip(size_t count) { at_ += std::min(count, Left()); }
  // A segment's length field, big-endian over the next two bytes: 0x00 0x10 gives 16. It needs
  // Left() of at least 2.
  size_t Length() const { return (size_t{At(0)} << 8) | At(1); }

  // Moves to the next marker and gives its code, or 0 at the end of the bytes.
  unsigned char NextMarker() {
    for (;;) {
      while (Left() > 0 && At(0) != 0xFF) Skip(1);
      while (Left() > 1 && At(1) == 0xFF) Skip(1);
      // Fewer than two bytes cannot hold 0xFF and a code, so the rest is consumed and 0 reported.
      // The loop never returns 0 otherwise, because a 0x00 code is passed over below.
      if (Left() < 2) {
        Skip(Left());
        return 0;
      }
      const unsigned char code = At(1);
      Skip(2);
      // 0xFF 0x00 is a stuffed data byte, not a marker, so the search goes on past it.
      if (code != 0x00) return code;
    }
  }

  // Counts the entropy-coded data up to the next marker that is no restart marker, and stops
  // before that marker (or at the end of the bytes).
  long long EntropyData() {
    long long count = 0;
    while (Left() > 0) {
      if (At(0) != 0xFF) {
        ++count;
        Skip(1);
        continue;
      }
      // fill counts the 0xFF bytes in a row, and the byte after them decides: 0x00 makes one
      // stuffed data byte, a restart marker is skipped with its fill, and any other code ends the
      // scan.
      size_t fill = 1;
      while (fill < Left() && At(fill) == 0xFF) ++fill;
      if (fill == Left()) {  // the bytes end in 0xFF: a marker cut short
        Skip(Left());
        break;
      }
      const unsigned char code = At(fill);
      if (code == 0x00) {
        ++count;  // a stuffed 0xFF
      } else if (!IsRestart(code)) {
        // Stopping on the last 0xFF leaves 0xFF and the code for NextMarker: for FF FF D9 the
        // cursor skips one byte and rests on FF D9.
        Skip(fill - 1);  // the marker's own 0xFF next
        break;
      }
      // Passes the fill bytes and the code together, so FF FF 00 counts as one data byte.
      Skip(fill + 1);
    }
    return count;
  }

 private:
  const unsigned char* data_;
  size_t size_;
  size_t at_ = 0;
};

// True when a component of the frame has that identifier.
bool IdOf(const JpegFrame& frame, int id) {
  return std::any_of(frame.components.begin(), frame.components.end(),
                     [id](const JpegFrame::Component& c) { return c.id == id; });
}

// The largest horizontal and vertical sampling factors of the frame's components.
std::pair<int, int> MostSampling(const JpegFrame& frame) {
  // Starting at 1 keeps every divisor built from these at 8 or more, whatever factors the frame
  // holds.
  int mostHorizontal = 1, mostVertical = 1;
  for (const JpegFrame::Component& c : frame.components) {
    mostHorizontal = std::max(mostHorizontal, c.horizontal);
    mostVertical = std::max(mostVertical, c.vertical);
  }
  return {mostHorizontal, mostVertical};
}

// The blocks of a component rounded up to whole MCUs, as an interleaved scan codes them.
long long PaddedBlocks(const JpegFrame& frame, size_t component) {
  const auto [mostHorizontal, mostVertical] = MostSampling(frame);
  const JpegFrame::Component& c = frame.components[component];
  // MCUs across and down, each 8 times the largest factors in pixels, rounded up. At width 641
  // with a largest factor of 2, (641 + 15) / 16 gives 41 MCUs, so a component of factor 2 codes 82
  // blocks across and one of factor 1 codes 41.
  const long long across = (frame.width + 8LL * mostHorizontal - 1) / (8LL * mostHorizontal);
  const long long down = (frame.height + 8LL * mostVertical - 1) / (8LL * mostVertical);
  return across * c.horizontal * down * c.vertical;
}

}  // namespace

// The C0-CF range holds DHT, JPG and DAC among the SOF codes, so those three are matched first. A
// code with no name falls through to the hexadecimal form, so 0x02 gives "FF02".
std::string JpegMarkerName(int code) {
  const auto numbered = [](const char* name, int number) { return name + std::to_string(number); };
  if (code == 0xC4) return "DHT";
  if (code == 0xC8) return "JPG";
  if (code == 0xCC) return "DAC";
  if (code >= 0xC0 && code <= 0xCF) return numbered("SOF", code - 0xC0);
  if (code >= 0xD0 && code <= 0xD7) return numbered("RST", code - 0xD0);
  if (code >= 0xE0 && code <= 0xEF) return numbered("APP", code - 0xE0);
  if (code >= 0xF0 && code <= 0xFD) return numbered("JPG", code - 0xF0);
  switch (code) {
    case 0x01: return "TEM";
    case 0xD8: return "SOI";
    case 0xD9: return "EOI";
    case 0xDA: return "SOS";
    case 0xDB: return "DQT";
    case 0xDC: return "DNL";
    case 0xDD: return "DRI";
    case 0xDE: return "DHP";
    case 0xDF: return "EXP";
    case 0xFE: return "COM";
    default: break;
  }
  char hex[8];
  // code & 0xFF keeps the number to two digits, so "FF", two digits and the terminator fit the
  // eight bytes.
  std::snprintf(hex, sizeof hex, "FF%02X", code & 0xFF);
  return hex;
}

JpegScans ReadJpegScans(const char* data, size_t size) {
  JpegScans out;
  Bytes bytes(data, size);
  // Without SOI at the very start, every field keeps its default: no scans and no end marker.
  if (bytes.Left() < 2 || bytes.At(0) != 0xFF || bytes.At(1) != kSoi) return out;
  bytes.Skip(2);
  for (;;) {
    const unsigned char code = bytes.NextMarker();
    if (code == 0) return out;
    if (code == kEoi) {
      out.endMarker = true;
      return out;
    }
    // Standalone markers have no length field, so the next marker is searched for straight away.
    if (code == kSoi || code == kTem || IsRestart(code)) continue;
    if (bytes.Left() < 2) {
      out.cutInSegment = true;
      return out;
    }
    // The length counts its own two bytes, so Skip(length) from here passes the whole segment, and
    // a length above Left() means the segment is cut.
    const size_t length = bytes.Length();
    if (length < 2) {
      out.damagedMarker = code;
      out.damagedLength = static_cast<int>(length);
      return out;
    }
    if (length > bytes.Left()) {
      out.cutInSegment = true;
      return out;
    }
    if (code != kSos) {
      bytes.Skip(length);
      continue;
    }
    // At(2) is Ns, read only when the segment reaches it; Ns = 3 requires a length of 6 + 2 * 3 =
    // 12. A header that disagrees ends the list with no flag set.
    const size_t count = length >= 3 ? bytes.At(2) : 0;
    if (count < 1 || count > 4 || length != 6 + 2 * count) return out;
    JpegScan scan;
    for (size_t i = 0; i < count; ++i) scan.components.push_back(bytes.At(3 + 2 * i));
    scan.spectralStart = bytes.At(3 + 2 * count);
    scan.spectralEnd = bytes.At(4 + 2 * count);
    // Ah and Al share one byte: 0x21 gives Ah = 2 and Al = 1.
    scan.approximationHigh = bytes.At(5 + 2 * count) >> 4;
    scan.approximationLow = bytes.At(5 + 2 * count) & 0x0F;
    bytes.Skip(length);
    scan.dataBytes = bytes.EntropyData();
    // Each scan overwrites this, so it tells whether the last scan read runs to the end of the
    // bytes.
    out.endsInData = bytes.Left() == 0;
    // count goes on past kMostJpegScans, so JpegScansFollowProgression can report the full number
    // while the kept list stays bounded.
    if (out.count++ < kMostJpegScans) out.scans.push_back(std::move(scan));
  }
}

// Samples are the picture's size times the factor over the largest factor, rounded up, then
// divided into blocks of 8, rounded up. At width 641 in 4:2:0, chroma has (641 + 1) / 2 = 321
// samples, or 41 blocks, and luma has 81 blocks, one fewer than its 82 in whole MCUs.
long long JpegComponentBlocks(const JpegFrame& frame, size_t component) {
  const auto [mostHorizontal, mostVertical] = MostSampling(frame);
  const JpegFrame::Component& c = frame.components[component];
  const auto blocks = [](long long size, int factor, int most) {
    const long long samples = (size * factor + most - 1) / most;
    return (samples + 7) / 8;
  };
  return blocks(frame.width, c.horizontal, mostHorizontal) * blocks(frame.height, c.vertical, mostVertical);
}

bool JpegScansFillFrame(const JpegFrame& frame, const std::vector<JpegScan>& scans, PictureRefusal& refusal) {
  // Under arithmetic coding, zero bits a block makes the data test below always pass, leaving only
  // the coverage test.
  const int bitsPerBlock =
      frame.arithmetic ? 0 : frame.progressive ? kDcFirstHuffmanBitsPerBlock : kSequentialHuffmanBitsPerBlock;
  std::vector<bool> coded(frame.components.size(), false);
  long long dataBytes = 0;
  bool enough = true;
  for (const JpegScan& scan : scans) {
    // A progressive file's DC first scans bound its data; every scan of a sequential one.
    if (frame.progressive && (scan.spectralStart != 0 || scan.approximationHigh != 0)) continue;
    long long blocks = 0;
    for (int c : JpegScanComponents(frame, scan)) {
      if (c < 0) continue;
      coded[static_cast<size_t>(c)] = true;
      blocks += JpegComponentBlocks(frame, static_cast<size_t>(c));
    }
    dataBytes += scan.dataBytes;
    // A sequential 16 x 16 grey frame has 4 blocks, so its scan needs at least 4 * 2 = 8 bits, one
    // data byte.
    if (blocks * bitsPerBlock > scan.dataBytes * 8) enough = false;
  }
  // Every counted scan must meet its data floor and every component must be coded. The dataBytes
  // reported covers only the scans this loop weighed.
  if (enough && std::find(coded.begin(), coded.end(), false) == coded.end()) return true;
  refusal = PictureRefusal(PictureRefusalKind::NotEnoughData, {frame.width, frame.height, dataBytes});
  return false;
}

long long JpegMostScans(const JpegFrame& frame) {
  const auto components = static_cast<long long>(frame.components.size());
  // Three progressive components allow 3 * 64 * 14 = 2688 scans; a sequential frame allows one a
  // component.
  return frame.progressive ? components * 64 * kMostJpegBitSteps : components;
}

bool JpegScansFollowProgression(const JpegFrame& frame, const JpegScans& scans, PictureRefusal& refusal) {
  const long long most = JpegMostScans(frame);
  // The count covers every scan met, even those past the kept list, so a file with too many is
  // refused before any is replayed.
  if (scans.count > most) {
    refusal = PictureRefusal(PictureRefusalKind::TooManyScans, {scans.count, most});
    return false;
  }
  // For each component and coefficient, the lowest bit sent so far; -1 before any.
  std::vector<std::array<int, 64>> sentDownTo(frame.components.size());
  for (std::array<int, 64>& bits : sentDownTo) bits.fill(-1);
  const auto step = [&](const JpegScan& scan) {
    // A sequential scan is replayed as a first scan of all 64 coefficients down to bit 0, so a
    // second sequential scan of the same component finds them sent and fails.
    int ss = 0, se = 63, ah = 0, al = 0;  // a sequential scan: every coefficient, whole
    if (frame.progressive) {
      ss = scan.spectralStart, se = scan.spectralEnd, ah = scan.approximationHigh, al = scan.approximationLow;
      // These are the shapes libjpeg takes for no step, and a failing shape stops the replay
      // before any bit is marked.
      if (ss > se || se > 63 || (ss == 0 && se != 0) || (ss > 0 && scan.components.size() != 1) ||
          (ah != 0 && al != ah - 1) || al > kMostJpegBitSteps - 1)
        return false;
    }
    const std::vector<int> coded = JpegScanComponents(frame, scan);
    for (size_t i = 0; i < coded.size(); ++i) {
      if (coded[i] < 0) {
        // A selector gets -1 when its identifier exists in the frame only before its own index. An
        // earlier selector already took that component, so the scan names it twice.
        if (IdOf(frame, scan.components[i])) return false;  // a component named twice
        continue;  // no component of the frame: libjpeg refuses the scan
      }
      std::array<int, 64>& bits = sentDownTo[static_cast<size_t>(coded[i])];
      // An AC scan needs its component's DC coefficient already sent.
      if (ss > 0 && bits[0] < 0) return false;
      for (int k = ss; k <= se; ++k) {
        // A first scan needs the coefficient unsent (-1), and a refinement needs it sent down to
        // Ah. A DC first scan at Ah 0, Al 1 sets bits[0] to 1; a refinement at Ah 1, Al 0 then
        // finds 1 and sets 0; repeating that refinement finds 0 and fails.
        if (bits[k] != (ah == 0 ? -1 : ah)) return false;
        bits[k] = al;
      }
    }
    return true;
  };
  for (size_t i = 0; i < scans.scans.size(); ++i) {
    if (!step(scans.scans[i])) {
      // The scan is reported by its place in the file, counted from 1.
      refusal = PictureRefusal(PictureRefusalKind::ScanOutOfProgression, {static_cast<long long>(i) + 1});
      return false;
    }
  }
  return true;
}

std::vector<int> JpegScanComponents(const JpegFrame& frame, const JpegScan& scan) {
  std::vector<int> coded;
  for (size_t i = 0; i < scan.components.size(); ++i) {
    int found = -1;
    // The search starts at index i. With frame identifiers 1, 1, 2, a scan naming 1, 1 maps to
    // components 0 and 1, while a scan naming 1 alone gets component 0.
    for (size_t c = i; c < frame.components.size() && found < 0; ++c)
      if (frame.components[c].id == scan.components[i]) found = static_cast<int>(c);
    coded.push_back(found);
  }
  return coded;
}

bool JpegScansNameTheirComponents(const JpegFrame& frame, const JpegScans& scans, PictureRefusal& refusal) {
  for (size_t s = 0; s < scans.scans.size(); ++s) {
    const std::vector<int>& named = scans.scans[s].components;
    for (int id : named) {
      // Each identifier is weighed against how many components share it. With identifiers 1, 1, 2,
      // a scan naming 1 once is refused, and one naming 1 twice passes.
      const auto shared = std::count_if(frame.components.begin(), frame.components.end(),
                                        [id](const JpegFrame::Component& c) { return c.id == id; });
      if (shared > 1 && std::count(named.begin(), named.end(), id) < shared) {
        refusal = PictureRefusal(PictureRefusalKind::SharedComponentId, {id, static_cast<long long>(s) + 1});
        return false;
      }
    }
  }
  return true;
}

long long JpegFrameBlocks(const JpegFrame& frame) {
  long long blocks = 0;
  for (size_t c = 0; c < frame.components.size(); ++c) blocks += PaddedBlocks(frame, c);
  return blocks;
}

long long JpegScanBlocks(const JpegFrame& frame, const JpegScan& scan) {
  const std::vector<int> coded = JpegScanComponents(frame, scan);
  long long blocks = 0;
  for (int c : coded) {
    if (c < 0) continue;
    const auto component = static_cast<size_t>(c);
    // A one-component scan covers only the component's own blocks, while an interleaved one pads
    // the edges to whole MCUs. Luma at width 641 in 4:2:0 thus counts 82 blocks across rather than
    // 81.
    blocks += coded.size() == 1 ? JpegComponentBlocks(frame, component) : PaddedBlocks(frame, component);
  }
  return blocks;
}

bool JpegScansWithinWork(const JpegFrame& frame, const std::vector<JpegScan>& scans, PictureRefusal& refusal) {
  const long long frameBlocks = JpegFrameBlocks(frame);
  long long blocks = 0;
  for (const JpegScan& scan : scans) blocks += JpegScanBlocks(frame, scan);
  // A frame with no blocks leaves nothing to divide by, so the bound is not applied.
  if (frameBlocks <= 0 || blocks <= kMostJpegPassesPerFrame * frameBlocks) return true;
  refusal = PictureRefusal(PictureRefusalKind::ScansTooCostly,
                           {(blocks + frameBlocks - 1) / frameBlocks, kMostJpegPassesPerFrame});
  return false;
}

bool JpegProgressionComplete(const JpegFrame& frame, const std::vector<JpegScan>& scans) {
  // A sequential frame has no progression to finish.
  if (!frame.progressive) return true;
  // For each component and coefficient, the lowest bit sent; kMostJpegBitSteps before any.
  std::vector<std::array<int, 64>> lowest(frame.components.size());
  for (std::array<int, 64>& bits : lowest) bits.fill(kMostJpegBitSteps);
  for (const JpegScan& scan : scans) {
    // A band libjpeg takes for no step is skipped, which also keeps k within the 64 entries.
    if (scan.spectralStart > scan.spectralEnd || scan.spectralEnd > 63) continue;
    for (int c : JpegScanComponents(frame, scan)) {
      if (c < 0) continue;
      std::array<int, 64>& bits = lowest[static_cast<size_t>(c)];
      // Only the lowest Al reached matters here, not the order of the steps: a first scan of a
      // band at Al 0 completes it alone.
      for (int k = scan.spectralStart; k <= scan.spectralEnd; ++k) bits[k] = std::min(bits[k], scan.approximationLow);
    }
  }
  for (const std::array<int, 64>& bits : lowest)
    if (std::any_of(bits.begin(), bits.end(), [](int bit) { return bit != 0; })) return false;
  return true;
}
