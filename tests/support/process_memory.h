#pragma once
// The test process's own memory figures, to check that hostile input takes little of it.
#include <fstream>
#include <string>

namespace testing_support {

// A field of /proc/self/status in kB ("VmPeak": address space, "VmHWM": resident), -1 when
// absent.
inline long long ProcessStatusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1));
  return -1;
}

// Starts the resident peak (VmHWM) anew from the current use.
inline void ResetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace testing_support
