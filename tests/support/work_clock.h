#pragma once
// WorkClock: the processor time the test process has used since the clock was made, for
// bounds on work (a parse, a decode). Other programs loading the machine and waits on the
// disk stretch wall time, not this.
#include <time.h>

namespace testing_support {

// Process CPU time, every thread of it, from construction.
class WorkClock {
 public:
  WorkClock() : start_(Now()) {}
  double Seconds() const { return Now() - start_; }
  long long Milliseconds() const { return static_cast<long long>(Seconds() * 1000.0); }

 private:
  static double Now() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
  }
  double start_;
};

}  // namespace testing_support
