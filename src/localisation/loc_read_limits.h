#pragma once
// How much a translation file may hold before it is refused: limits far above any real file
// (a program's texts, all its forms together, make a few thousand entries in a few dozen
// sections) and low enough that a file of any shape under the size cap is read in bounded
// time and memory. Each cap counts lines as the file holds them, so that a refusal comes
// before the lines are kept, and its message names the cap.
#include <cstddef>
#include <string>

struct TLocReadLimits {
  size_t entries = 500000;     // entry lines of a translation data, key lines of a text file
  size_t emptyEntries = 10000;  // empty lines among the entries of a translation data
  size_t sections = 10000;     // section header lines of a text file, repeated ones included
};

// The limits in force.
const TLocReadLimits& ReadLimits();

// Other limits for the life of the object (tests show a cap on a small file with it).
class TLocScopedReadLimits {
 public:
  explicit TLocScopedReadLimits(const TLocReadLimits& limits);
  ~TLocScopedReadLimits();
  TLocScopedReadLimits(const TLocScopedReadLimits&) = delete;
  TLocScopedReadLimits& operator=(const TLocScopedReadLimits&) = delete;

 private:
  TLocReadLimits saved_;
};


