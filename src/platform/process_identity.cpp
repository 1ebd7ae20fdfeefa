/*
 * Recognises a process again later by reading /proc. ReadProcessIdentity records a pid's start
 * time beside the program it was started as. IsSameProcess rereads the start time and the command
 * line, so a reused pid fails the comparison.
 */
#include "platform/process_identity.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace platform {
namespace {

bool ReadWhole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::string ProcFile(long long pid, const char* name) {
  return "/proc/" + std::to_string(pid) + "/" + name;
}

}  // namespace

bool ProcessStartTime(long long pid, unsigned long long& startTime) {
  if (pid <= 0) return false;
  std::string stat;
  if (!ReadWhole(ProcFile(pid, "stat"), stat)) return false;
  // "<pid> (<command, which may hold blanks and parentheses>) <state> <ppid> ...": the
  // fields after the last ")" start with field 3; the start time is field 22.
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  // Twenty reads cover fields 3 through 22; only the last one, the start time, is left in `field`.
  for (int n = 3; n <= 22; ++n)
    if (!(fields >> field)) return false;
  try {
    size_t used = 0;
    startTime = std::stoull(field, &used);
    // Any character after the digits refuses the field.
    return used == field.size();
  } catch (...) {
    return false;
  }
}

bool ReadProcessIdentity(long long pid, const std::string& program, ProcessIdentity& identity) {
  // Reset first, so pid and program are filled in even when the start time cannot be read.
  identity = ProcessIdentity{};
  identity.pid = pid;
  identity.program = program;
  return ProcessStartTime(pid, identity.startTime);
}

bool IsSameProcess(const ProcessIdentity& identity) {
  unsigned long long now = 0;
  if (!ProcessStartTime(identity.pid, now) || now != identity.startTime) return false;
  std::string cmdline;
  if (!ReadWhole(ProcFile(identity.pid, "cmdline"), cmdline)) return false;
  std::vector<std::string> argv;
  std::istringstream parts(cmdline);
  // cmdline holds the arguments separated by NUL bytes.
  for (std::string arg; std::getline(parts, arg, '\0');) argv.push_back(arg);
  // argv[1] is checked for programs run through an interpreter, as in "/bin/sh prog".
  return (argv.size() > 0 && argv[0] == identity.program) || (argv.size() > 1 && argv[1] == identity.program);
}

}  // namespace platform
