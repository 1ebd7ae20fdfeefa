/*
 * Maps character set names to values and values to Windows code pages, and converts text between
 * 8-bit code pages and UTF-16 through iconv. The platform's Windows-1252 table is used for code
 * page 1252 and whenever iconv does not know the code page. IconvConvert serves both directions
 * and turns each unconvertible unit into a question mark instead of stopping. GetStringW and
 * DialogTextW read the language component's text in the code page of its current character set.
 */
#include "localisation/loc_charsets.h"

#include <iconv.h>

#include <cerrno>
#include <string>

#include "localisation/loc_types.h"
#include "localisation/translation_component.h"
#include "platform/cp1252.h"

namespace {
// Name/value pairs in the order CharsetAt indexes them; the lookups scan this array and take the
// first match.
const TLocCharsetName kCharsets[kCharsetCount] = {
    {"ANSI_CHARSET", 0},        {"DEFAULT_CHARSET", 1},     {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},        {"SHIFTJIS_CHARSET", 128},  {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},     {"GB2312_CHARSET", 134},    {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},     {"TURKISH_CHARSET", 162},   {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},    {"ARABIC_CHARSET", 178},    {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204},   {"THAI_CHARSET", 222},      {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255}};

// Lists only the code pages whose iconv name differs from CP plus the number; any other, such as
// 1251, becomes CP1251.
std::string IconvName(int codePage) {
  switch (codePage) {
    case 10000: return "MACINTOSH";
    case 437: return "CP437";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1361: return "JOHAB";
    default: return "CP" + std::to_string(codePage);
  }
}

bool Forbidden(char16_t c) { return c == 0x19 || c == 0x1A; }

// Converts through iconv one unit at a time on failure, so that every character the target
// cannot hold becomes "?". Returns false when the code page is unknown to iconv.
bool IconvConvert(const std::string& from, const std::string& to, const char* in, size_t inLen,
                  std::string& out, size_t unit) {
  // iconv_open takes the target first; a failed open means iconv lacks one of the names.
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  char buffer[256];
  char* src = const_cast<char*>(in);
  size_t left = inLen;
  while (left > 0) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    // E2BIG only means the 256-byte buffer is full, so the loop keeps what was written and calls
    // again; any other error leaves src at the failing unit.
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // An unconvertible or broken unit: a "?" in the target's encoding, then go on.
      if (unit == 1) out.append("?\0", 2);  // 8-bit in, UTF-16 out
      else out += '?';
      // Skips one input unit, a byte of 8-bit text or a UTF-16 unit, then resets iconv's shift
      // state before going on.
      const size_t skip = std::min(left, unit);
      src += skip;
      left -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return true;
}
}  // namespace

const TLocCharsetName& CharsetAt(int i) { return kCharsets[i]; }

int CharsetByName(const std::string& name, bool ignoreCase) {
  for (const auto& c : kCharsets)
    if (ignoreCase ? loc::SameText(name, c.name) : name == c.name) return c.value;
  return -1;
}

std::string CharsetName(int value) {
  for (const auto& c : kCharsets)
    if (c.value == value) return c.name;
  return {};
}

int CharsetCodePage(int charset) {
  switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    // ANSI, DEFAULT, SYMBOL and any unknown value fall to 1252; RUSSIAN_CHARSET (204), for
    // example, gives 1251.
    default: return 1252;
  }
}

std::u16string AnsiToWide(const std::string& text, int charset) {
  std::u16string out;
  if (text.empty()) return out;
  const int cp = CharsetCodePage(charset);
  std::string bytes;
  // When iconv cannot open the code page, the call returns false and the Windows-1252 table below
  // is used instead.
  if (cp != 1252 && IconvConvert(IconvName(cp), "UTF-16LE", text.data(), text.size(), bytes, 1)) {
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return out;
  }
  for (unsigned char b : text) out += static_cast<char16_t>(platform::Cp1252ToUnicode(b));
  return out;
}

std::string WideToAnsi(const std::u16string& text, int charset) {
  std::string out;
  if (text.empty()) return out;
  const int cp = CharsetCodePage(charset);
  std::u16string clean = text;
  for (auto& c : clean)
    if (Forbidden(c)) c = u'?';
  if (cp != 1252) {
    std::string le;
    for (char16_t c : clean) {
      le += static_cast<char>(c & 0xFF);
      le += static_cast<char>(c >> 8);
    }
    if (IconvConvert("UTF-16LE", IconvName(cp), le.data(), le.size(), out, 2)) return out;
  }
  for (char16_t c : clean) {
    // Surrogate halves have no single-byte form in Windows-1252, so each becomes ?.
    const int b = (c >= 0xD800 && c <= 0xDFFF) ? -1 : platform::UnicodeToCp1252(c);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

std::u16string GetStringW(TLocCustomLang& lang, const TLocStrings& list, const std::string& key, bool useFirst) {
  return AnsiToWide(lang.GetString(list, key, useFirst), lang.CurrentCharset());
}

std::u16string DialogTextW(TLocCustomLang& lang, const std::string& english) {
  return AnsiToWide(lang.DialogText(english), lang.CurrentCharset());
}
