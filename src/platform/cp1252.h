#pragma once
// Windows-1252 <-> Unicode conversion for the program's 8-bit text.
//
// Contract: every one of the 256 bytes maps to exactly one Unicode code point and back,
// so Cp1252ToUtf8 followed by Utf8ToCp1252 gives the original bytes. The five bytes that
// Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control code
// points of the same value. Code points outside the table become '?' on the way back.
#include <string>
#include <string_view>

namespace platform {

char32_t Cp1252ToUnicode(unsigned char byte);
// The byte for a code point, or -1 when Windows-1252 has none.
int UnicodeToCp1252(char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view text);
// Invalid UTF-8 sequences and code points without a byte become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace platform
