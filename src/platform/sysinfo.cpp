/*
 * Collects operating-system facts from Qt and /proc, and holds the decimal separator that tests
 * may change for the whole program.
 */
#include "platform/sysinfo.h"

#include <QSysInfo>
#include <cstdio>
#include <fstream>

#include "platform/qtext.h"

namespace platform {
namespace {
char gDecimal = '.';
}

OsFacts GetOsFacts() {
  OsFacts f;
  f.prettyName = FromQ(QSysInfo::prettyProductName());
  f.kernelType = FromQ(QSysInfo::kernelType());
  f.kernelVersion = FromQ(QSysInfo::kernelVersion());
  f.architecture = FromQ(QSysInfo::currentCpuArchitecture());
  // The return value is ignored: fields sscanf cannot read stay 0, and "6.1.0-18-amd64" gives 6, 1
  // and 0, since the text after "-" is never read.
  std::sscanf(f.kernelVersion.c_str(), "%d.%d.%d", &f.kernelMajor, &f.kernelMinor, &f.kernelPatch);
  return f;
}

std::string CpuModelName() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    // A prefix test: only the first line starting with "model name" counts, and one blank after
    // the colon is dropped.
    if (line.rfind("model name", 0) == 0) {
      auto colon = line.find(':');
      if (colon == std::string::npos) return {};
      std::string v = line.substr(colon + 1);
      if (!v.empty() && v.front() == ' ') v.erase(0, 1);
      return v;
    }
  }
  return {};
}

char DecimalSeparator() { return gDecimal; }
// Changes the value for every later caller until it is set again.
void SetDecimalSeparatorForTests(char separator) { gDecimal = separator; }

}  // namespace platform
