#pragma once
// Which process a process id names now: a process id is reused once its process has ended,
// so a program started earlier is recognised by its command line and its start time.
#include <string>

namespace platform {

// A started program as it was when it started.
struct ProcessIdentity {
  long long pid = 0;
  std::string program;               // argv[0] as started (UTF-8)
  unsigned long long startTime = 0;  // clock ticks after boot, as /proc/<pid>/stat gives it
};

// The start time of the running process `pid` (field 22 of /proc/<pid>/stat); false when no
// such process can be read.
bool ProcessStartTime(long long pid, unsigned long long& startTime);
// Reads the identity of the running process `pid`, started as `program`; false when it no
// longer runs.
bool ReadProcessIdentity(long long pid, const std::string& program, ProcessIdentity& identity);
// True when the process `identity.pid` is still the one described: the same start time, and
// its command line starts with the program (or runs it through an interpreter:
// "/bin/sh <program> ...").
bool IsSameProcess(const ProcessIdentity& identity);

}  // namespace platform
