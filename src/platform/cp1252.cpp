/*
 * Converts between Windows-1252 bytes and Unicode code points. Bytes 0x80..0x9F go through the
 * kHigh table, every other byte equals its code point, and the way back for the table's code
 * points uses a map built once from that table. Cp1252ToUtf8 widens each byte and encodes it as
 * UTF-8. Utf8ToCp1252 decodes one UTF-8 sequence at a time and narrows the code point, writing '?'
 * where either step fails.
 */
#include "platform/cp1252.h"

#include <array>
#include <unordered_map>

namespace platform {
namespace {

// 0x80..0x9F; the unassigned bytes keep their C1 code point.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const std::unordered_map<char32_t, unsigned char>& ReverseHigh() {
  // The map is built on the first call and never deleted, so the returned reference stays valid
  // until the process ends.
  static const auto* map = [] {
    auto* m = new std::unordered_map<char32_t, unsigned char>;
    for (int i = 0; i < 32; ++i) (*m)[kHigh[i]] = static_cast<unsigned char>(0x80 + i);
    return m;
  }();
  return *map;
}

// Encodes one code point as 1 to 4 bytes; for example 0xE9 is below 0x800 and gives 0xC3 (0xC0 |
// 3) then 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
  // Only this range differs from Latin-1; every other byte is its own code point.
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return byte;
}

int UnicodeToCp1252(char32_t cp) {
  // Code points 0x80..0x9F and those above 0xFF fall through to the reverse map, and any it lacks
  // gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  auto it = ReverseHigh().find(cp);
  return it == ReverseHigh().end() ? -1 : it->second;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  // This is only a size hint: a high byte grows to 2 or 3 UTF-8 bytes.
  out.reserve(text.size() + text.size() / 4);
  for (unsigned char c : text) AppendUtf8(out, Cp1252ToUnicode(c));
  return out;
}

std::string Utf8ToCp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0;
    int extra = 0;
    // The lead byte sets how many continuation bytes follow; a stray continuation byte or a lead
    // of 0xF8..0xFF becomes '?' and skips that one byte.
    if (c < 0x80) { cp = c; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else { out += '?'; ++i; continue; }
    // The whole sequence must fit in the input: a lone "\xC3" at the end has i=0, extra=1 and size
    // 1, and 1 < 1 fails.
    bool ok = i + static_cast<size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (d & 0x3F);
    }
    // Only the lead byte is skipped, so the byte that broke the sequence is read again as a lead:
    // "\xC3A" gives "?A".
    if (!ok) { out += '?'; ++i; continue; }
    i += 1 + extra;
    // A well-formed code point with no Windows-1252 byte, such as 0x4E2D, still gives '?'.
    int b = UnicodeToCp1252(cp);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

}  // namespace platform
