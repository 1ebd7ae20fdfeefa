#pragma once
// Character sets by name and value, and the conversions between 8-bit text and wide
// (UTF-16) text through each character set's code page. A character that the code page
// cannot hold becomes "?"; so do U+0019 and U+001A, whose bytes stand for CR and LF in the
// translation data, so that converted text never turns into a line break there.
#include <string>

struct TLocCharsetName {
  const char* name;
  int value;
};
constexpr int kCharsetCount = 19;
const TLocCharsetName& CharsetAt(int i);
// The value of a name compared exactly (or ignoring case), -1 when unknown.
int CharsetByName(const std::string& name, bool ignoreCase);
// The name of a value, empty when unknown.
std::string CharsetName(int value);
// The Windows code page of a character set (1252 for ANSI and DEFAULT).
int CharsetCodePage(int charset);

std::u16string AnsiToWide(const std::string& text, int charset);
std::string WideToAnsi(const std::u16string& text, int charset);
