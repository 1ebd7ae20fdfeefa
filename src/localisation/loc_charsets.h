#pragma once
// Character sets by name and value, and the conversions between 8-bit text and wide
// (UTF-16) text through each character set's code page. A character that the code page
// cannot hold becomes "?"; so do U+0019 and U+001A, whose bytes stand for CR and LF in the
// translation data, so that converted text never turns into a line break there.
#include <string>

#include "localisation/loc_types.h"

class TLocCustomLang;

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

// The engine's GetString of `lang` (the value of `key` in `list` for the active language) as
// wide text, read in the code page of the component's current character set.
std::u16string GetStringW(TLocCustomLang& lang, const TLocStrings& list, const std::string& key,
                          bool useFirst = false);
// The component's translation of a standard dialog text (DialogText: by its English text,
// hot keys ignored, empty when there is none) as wide text, read the same way.
std::u16string DialogTextW(TLocCustomLang& lang, const std::string& english);
