/*
 * Converts numbers to and from text without regard to locale. Formatting uses to_chars for
 * fixed-point and integer output. Parsing accepts a comma as the decimal point and $ or 0x as hex
 * prefixes. The round-half-even conversions saturate at the target type's limits.
 */
#include "platform/numbers.h"

#include <charconv>
#include <cfenv>
#include <cmath>
#include <limits>

namespace platform {

std::string FormatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  // A value too long for the buffer, such as 1e308 with 100 decimals, comes back as "0".
  if (res.ec != std::errc()) return "0";
  return std::string(buf, res.ptr);
}

std::string IntToText(long long value) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

bool ParseReal(std::string_view text, double& value) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string s(text.substr(i));
  if (s.empty()) return false;
  // Accept one decimal separator, '.' or ','.
  for (char& c : s)
    if (c == ',') c = '.';
  size_t start = 0;
  if (s[0] == '+') start = 1;
  // Rejects a second sign after '+', as in "+-3"; a lone '-' is left to from_chars.
  if (start < s.size() && (s[start] == '+' || s[start] == '-') && start == 1) return false;
  const char* b = s.data() + start;
  const char* e = s.data() + s.size();
  // from_chars rejects a leading '+' and accepts "inf"/"nan": refuse anything not numeric.
  for (const char* p = b; p < e; ++p) {
    char c = *p;
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return false;
  }
  double v = 0;
  auto res = std::from_chars(b, e, v, std::chars_format::general);
  // The whole rest must parse, so "1.5x" or "1,5,2" (which becomes two dots) is refused.
  if (res.ec != std::errc() || res.ptr != e) return false;
  value = v;
  return true;
}

bool ParseInteger(std::string_view text, long long& value) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool neg = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
  int base = 10;
  // '$' and '0x' both mark hex and come after any sign: "-$FF" gives -255.
  if (i < text.size() && text[i] == '$') { base = 16; ++i; }
  else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= text.size()) return false;
  unsigned long long u = 0;
  const char* b = text.data() + i;
  const char* e = text.data() + text.size();
  auto res = std::from_chars(b, e, u, base);
  if (res.ec != std::errc() || res.ptr != e) return false;
  if (neg) {
    // The negative range reaches one further: "-9223372036854775808" fits as the long long
    // minimum, computed in unsigned arithmetic to avoid signed overflow.
    if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1) return false;
    value = static_cast<long long>(0 - u);
  } else {
    if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
    value = static_cast<long long>(u);
  }
  return true;
}

double RoundHalfEvenReal(double value) {
  // nearbyint follows the current rounding mode, which the program never changes from
  // the default round-to-nearest-even.
  return std::nearbyint(value);
}

int RoundHalfEven(double value) {
  double r = std::nearbyint(value);
  // Written as !(r >= min) so that NaN also fails the test: NaN gives the int minimum, and 3e9
  // gives the int maximum.
  if (!(r >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(r <= std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(r);
}

int64_t RoundHalfEven64(double value) {
  double r = std::nearbyint(value);
  // 9.2e18 lies just below 2^63, so the cast cannot overflow; values between it and the limit
  // saturate too, and NaN gives the minimum.
  if (!(r >= -9.2e18)) return std::numeric_limits<int64_t>::min();
  if (!(r <= 9.2e18)) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(r);
}

}  // namespace platform
