/*
 * Converts between Qt text and 8-bit text in a character set's code page: character sets 0 and 1
 * use the program's own conversion, and every other one uses the localisation library's ANSI
 * conversions.
 */
#include "localisation/gui/loc_qt_text.h"

#include "localisation/loc_charsets.h"
#include "localisation/translation_component.h"
#include "platform/qtext.h"

std::string CharsetFromQ(const QString& text, int charset) {
  if (charset == 0 || charset == 1) return platform::FromQ(text);
  return WideToAnsi(text.toStdU16String(), charset);
}

QString CharsetToQ(const std::string& text, int charset) {
  if (charset == 0 || charset == 1) return platform::ToQ(text);
  return QString::fromStdU16String(AnsiToWide(text, charset));
}

QString DialogQText(TLocCustomLang* lang, const char* english) {
  // Without a component the result is a null QString, so callers that test isEmpty() treat it as
  // no translation.
  return lang ? QString::fromStdU16String(DialogTextW(*lang, english)) : QString();
}
