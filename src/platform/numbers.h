#pragma once
// Locale-free numbers: the C library's locale never decides how a number is written or read.
//
// FormatFixed: fixed-point with exactly `decimals` digits, '.' as the point, '-' for negatives.
// ParseReal: the whole text must be a real: optional leading blanks, sign, digits with an
//   optional '.' or ',' and fraction, optional exponent; trailing blanks are refused.
// ParseInteger: optional leading blanks, sign, decimal digits (or '$'/'0x' hexadecimal),
//   within the 64-bit range; nothing may follow.
// RoundHalfEven: to the nearest integer, halves to the even neighbour.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

std::string FormatFixed(double value, int decimals);
std::string IntToText(long long value);
bool ParseReal(std::string_view text, double& value);
bool ParseInteger(std::string_view text, long long& value);
double RoundHalfEvenReal(double value);
int RoundHalfEven(double value);
int64_t RoundHalfEven64(double value);

}  // namespace platform
