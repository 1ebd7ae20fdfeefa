#pragma once
// Facts about the machine that stand in for the Windows version, registry and locale reads.
#include <string>

namespace platform {

struct OsFacts {
  std::string prettyName;     // "Debian GNU/Linux 12 (bookworm)"
  std::string kernelType;     // "linux"
  std::string kernelVersion;  // "6.1.0-18-amd64"
  std::string architecture;   // "x86_64"
  int kernelMajor = 0, kernelMinor = 0, kernelPatch = 0;
};
OsFacts GetOsFacts();

// The "model name" line of /proc/cpuinfo as written there; "" when missing.
std::string CpuModelName();

// The decimal separator the program writes numbers with. Numbers are locale-free, so this is
// '.'; tests may pretend otherwise to exercise the warnings that depend on it.
char DecimalSeparator();
void SetDecimalSeparatorForTests(char separator);

}  // namespace platform
