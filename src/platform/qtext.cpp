/*
 * Converts between Windows-1252 bytes and Qt strings one character at a time, using the code-page
 * tables of cp1252.h in both directions.
 */
#include "platform/qtext.h"

#include "platform/cp1252.h"

namespace platform {

QString ToQ(std::string_view cp1252) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp1252.size()));
  // One byte gives one UTF-16 unit, so the reserved size is exact.
  for (unsigned char c : cp1252) out += QChar(static_cast<char16_t>(Cp1252ToUnicode(c)));
  return out;
}

std::string FromQ(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (QChar ch : text) {
    int b = UnicodeToCp1252(ch.unicode());
    // Units with no Windows-1252 byte become "?".
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

}  // namespace platform
