#pragma once
// Seeded mutations of input bytes for the bounded mutation tests, and a time budget so that
// each test stays within seconds, also under AddressSanitizer.
#include <chrono>
#include <random>
#include <string>

namespace testing_support {

// Changes a text by one to four random edits: a byte flipped or set to a byte that parsers
// treat specially, a range deleted or repeated, random bytes inserted, the end cut.
class Mutator {
 public:
  explicit Mutator(unsigned seed) : rng_(seed) {}

  std::string operator()(std::string s) {
    const int edits = 1 + static_cast<int>(Next(4));
    for (int e = 0; e < edits; ++e) {
      const size_t at = s.empty() ? 0 : Next(s.size());
      switch (Next(7)) {
        case 0:
          if (!s.empty()) s[at] = static_cast<char>(s[at] ^ (1 << Next(8)));
          break;
        case 1: {
          static const char special[] = {':', '\n', '\r', '\0', '#', '"', '\\', '(', ')', '[', ']',
                                         '=', ';', '\t', '\x7f', '\xff', '/', '.', '-', '9'};
          if (!s.empty()) s[at] = special[Next(sizeof special)];
          break;
        }
        case 2:
          s.erase(at, Next(16) + 1);
          break;
        case 3:
          if (!s.empty()) s.insert(at, s.substr(at, Next(64) + 1));
          break;
        case 4:
          for (size_t n = Next(8) + 1; n > 0; --n) s.insert(s.begin() + static_cast<long>(at), static_cast<char>(Next(256)));
          break;
        case 5:
          s.resize(at);
          break;
        default:
          if (!s.empty()) s.insert(at, std::string(Next(2) ? 1000 : 70000, s[at]));
          break;
      }
    }
    return s;
  }

  size_t Next(size_t bound) { return bound == 0 ? 0 : static_cast<size_t>(rng_() % bound); }

 private:
  std::mt19937 rng_;
};

// True until `seconds` have passed since it was made. A test runs a fixed least number of
// cases, then more while time is left.
class TimeBudget {
 public:
  explicit TimeBudget(double seconds) : end_(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds))) {}
  bool Left() const { return std::chrono::steady_clock::now() < end_; }

 private:
  std::chrono::steady_clock::time_point end_;
};

}  // namespace testing_support
