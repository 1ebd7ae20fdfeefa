#pragma once
// Between Qt text and the localisation library's 8-bit texts in the code page of a character
// set: Windows-1252, the program's own, for ANSI_CHARSET and DEFAULT_CHARSET.
#include <QString>
#include <string>

class TLocCustomLang;

// The text in the character set's code page; a character that it cannot hold becomes "?".
std::string CharsetFromQ(const QString& text, int charset);
// Text in the character set's code page, read as Qt text.
QString CharsetToQ(const std::string& text, int charset);

// The component's translation of a standard dialog text (by its English text, hot keys
// ignored) as Qt text, read in the code page of the component's current character set; empty
// when there is none, or no component.
QString DialogQText(TLocCustomLang* lang, const char* english);
