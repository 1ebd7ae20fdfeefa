#pragma once
// The largest single memory block the process asks for while a watch is running, whoever asks
// (our code, Qt, libpng, libgdiplus), in any thread: malloc, calloc, realloc and the aligned
// forms. Linked only into the test programs that use it (tests/support/hooks/).
#include <cstddef>

namespace testing_support {

class LargestAllocation {
 public:
  LargestAllocation();  // starts the watch (one at a time)
  ~LargestAllocation();
  LargestAllocation(const LargestAllocation&) = delete;
  LargestAllocation& operator=(const LargestAllocation&) = delete;
  // The size of the largest block asked for since the watch started, in bytes.
  size_t Bytes() const;
};

// The largest block asked for while `work` runs.
template <typename Work>
size_t LargestAllocationOf(Work&& work) {
  LargestAllocation watch;
  work();
  return watch.Bytes();
}

}  // namespace testing_support
