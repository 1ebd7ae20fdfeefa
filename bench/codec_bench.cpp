// Decodes and encodes every line of the real Eagle3D pack file ten times, beside a baseline
// that does the least any decoder must: split the bytes on line ends and ":" with memchr,
// convert the numeric fields with from_chars and write them back with to_chars.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/textfile.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

bool IsRealField(int n) {
  return n == 11 || (n >= 13 && n <= 17) || n == 21 || n == 29 || n == 30;
}

// The baseline: fields by memchr, numbers by from_chars, written back by to_chars.
size_t Baseline(const std::string& bytes, int rounds) {
  size_t sink = 0;
  std::string out;
  for (int r = 0; r < rounds; ++r) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
      const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      if (!eol) eol = end;
      // A "\r" just before the "\n" is left out of the last field, so CRLF and LF files split the
      // same way.
      const char* lineEnd = (eol > p && eol[-1] == '\r') ? eol - 1 : eol;
      out.clear();
      int n = 0;
      const char* f = p;
      // At most 34 fields, 0 to 33, are read; field 33 skips the memchr and takes the rest of the
      // line, colons included.
      while (f <= lineEnd && n < 34) {
        const char* colon = n == 33 ? nullptr
                                    : static_cast<const char*>(std::memchr(f, ':', static_cast<size_t>(lineEnd - f)));
        const char* fe = colon ? colon : lineEnd;
        // When from_chars fails it leaves v at 0, so an empty or non-numeric field in these
        // positions is written back as "0".
        if (IsRealField(n) || (n >= 1 && n <= 9) || n == 18 || n == 19 || n == 20 || (n >= 24 && n <= 28)) {
          double v = 0;
          std::from_chars(f, fe, v);
          char buf[32];
          auto res = std::to_chars(buf, buf + sizeof buf, v);
          out.append(buf, res.ptr);
        } else {
          out.append(f, fe);
        }
        // Every field, the last one too, gets a ':' after it.
        out += ':';
        ++n;
        // No colon means the field just written ran to the line's end.
        if (!colon) break;
        f = colon + 1;
      }
      sink += out.size();
      // On a last line without a newline, eol is end, so p goes past end and the loop stops.
      p = eol + 1;
    }
  }
  return sink;
}

size_t Codec(const std::vector<std::string>& lines, int rounds) {
  size_t sink = 0;
  TLAssign a;
  std::string out;
  for (int r = 0; r < rounds; ++r) {
    for (size_t i = 0; i < lines.size(); ++i) {
      // One TLAssign and one output string serve every line; lines are numbered from 1, and a line
      // that fails to decode adds nothing to the sum.
      if (!DecodePackLine(lines[i], static_cast<int>(i + 1), a)) continue;
      EncodePackLine(a, out);
      sink += out.size();
    }
  }
  return sink;
}

}  // namespace

int main() {
  const std::string path = std::string(PAKVUE_SOURCE_DIR) + "/tests/data/eagle3d/3dpack.dat";
  std::string bytes;
  if (!platform::ReadFileBytes(path, bytes)) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  const int rounds = 10;
  size_t best = 0;
  // Both times start at 1e9 s, so the first attempt's measurements always replace them.
  double baseline = 1e9, codec = 1e9;
  for (int attempt = 0; attempt < 5; ++attempt) {
    auto t0 = Clock::now();
    best += Baseline(bytes, rounds);
    auto t1 = Clock::now();
    // The split into lines falls between t1 and t2, so it counts toward the codec's time and not
    // the baseline's.
    std::vector<std::string> lines;
    platform::SplitTextLines(bytes, lines);
    best += Codec(lines, rounds);
    auto t2 = Clock::now();
    baseline = std::min(baseline, Seconds(t0, t1));
    codec = std::min(codec, Seconds(t1, t2));
  }
  std::printf("lines: %d x %d\n", 3400, rounds);
  std::printf("baseline (memchr + from_chars/to_chars): %.2f ms\n", baseline * 1000);
  std::printf("codec (split + DecodePackLine + EncodePackLine): %.2f ms\n", codec * 1000);
  // A ratio above 1 means the codec is slower than the baseline; the checksum adds up both sides'
  // output sizes over all five attempts.
  std::printf("ratio: %.2f (checksum %zu)\n", codec / baseline, best);
  return 0;
}
