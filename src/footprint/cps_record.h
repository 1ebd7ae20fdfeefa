#pragma once
// One record of a ".cps" footprint file: its fields, read with the loader's checks.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"

// A list index past the end of a record or a section: "Indice de liste hors limites (%d)".
class EListError : public std::runtime_error {
 public:
  explicit EListError(long long index);
};

// Largest coordinate a footprint file may hold (1/100 mm: over 5 km).
constexpr int32_t kMaxCoordinate = (1 << 29) - 1;

// A coordinate past kMaxCoordinate: "Coordonnée hors limites (%d)".
class ECoordinateError : public std::runtime_error {
 public:
  explicit ECoordinateError(long long value);
};

// A count read from a file that cannot be one.
class ECountError : public std::runtime_error {
 public:
  explicit ECountError(long long count);
};

// The fields of one record, split on 0xB7 with the shared splitter.
class TCpsRecord {
 public:
  explicit TCpsRecord(std::string_view line);
  int Count() const { return static_cast<int>(fields_.size()); }
  // Field i; an index past the end raises EListError.
  const std::string& Text(int i) const;
  // Field i as a 32-bit integer; other text raises EConvertError.
  int32_t Int(int i) const;
  // Field i as a coordinate: an integer within +-kMaxCoordinate, so that moving, mirroring
  // and turning a footprint cannot leave the 32-bit range.
  int32_t Coord(int i) const;
  // Field i as an integer keeping its low 8 bits.
  uint8_t Byte(int i) const;

 private:
  std::vector<std::string> fields_;
};
