/*
 * Reads one record of a footprint file as a list of text fields and converts each field on
 * request, raising the loader's own exceptions for a bad index, a bad integer or a coordinate out
 * of range. Text, Int, Byte and Coord each build on the one before, so every conversion first
 * checks the index.
 */
#include "footprint/cps_record.h"

#include "common/text_and_numbers.h"
#include "platform/numbers.h"

EListError::EListError(long long index)
    : std::runtime_error("Indice de liste hors limites (" + platform::IntToText(index) + ")") {}

ECountError::ECountError(long long count)
    : std::runtime_error("Nombre de points incorrect (" + platform::IntToText(count) + ")") {}

ECoordinateError::ECoordinateError(long long value)
    : std::runtime_error("Coordonnée hors limites (" + platform::IntToText(value) + ")") {}

TCpsRecord::TCpsRecord(std::string_view line) {
  // SplitFields leaves its result in FieldList, and the record keeps its own copy of it.
  SplitFields(line);
  fields_ = FieldList;
}

const std::string& TCpsRecord::Text(int i) const {
  if (i < 0 || i >= Count()) throw EListError(i);
  return fields_[static_cast<size_t>(i)];
}

int32_t TCpsRecord::Int(int i) const {
  const std::string& t = Text(i);
  // A strict conversion rejects any text that is not a whole number; the range test then keeps it
  // within 32 bits.
  long long v = StrToIntStrict(t);
  if (v < INT32_MIN || v > INT32_MAX)
    throw EConvertError("'" + t + "' n'est pas une valeur entière correcte");
  return static_cast<int32_t>(v);
}

// Only the low 8 bits are kept: 300 gives 44 and -1 gives 255.
uint8_t TCpsRecord::Byte(int i) const { return static_cast<uint8_t>(Int(i) & 0xFF); }

int32_t TCpsRecord::Coord(int i) const {
  const int32_t v = Int(i);
  // Both signs are checked against the same limit, so -kMaxCoordinate and kMaxCoordinate are
  // accepted.
  if (v > kMaxCoordinate || v < -kMaxCoordinate) throw ECoordinateError(v);
  return v;
}
