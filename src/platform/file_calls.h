#pragma once
// The system calls through which a file is replaced. The program uses the system's own; a
// test puts in a set that fails a chosen call, to see that no failure goes unnoticed.
#include <sys/types.h>

namespace platform {

// One system call each, with the system's result and errno conventions.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual int Fsync(int fd);
  virtual int Fchmod(int fd, mode_t mode);
  virtual int Rename(const char* from, const char* to);
  // A second name for a file; never replaces what `to` names.
  virtual int Link(const char* from, const char* to);
  // A rename that never replaces what `to` names (for folders whose file system has no links).
  virtual int RenameNoReplace(const char* from, const char* to);
  virtual int Unlink(const char* path);
  virtual int Close(int fd);
};

// The calls in use (the system's unless a test has put others in place).
FileCalls& CurrentFileCalls();
// Puts `calls` in place (nullptr: the system's again) and returns the previous set.
FileCalls* SetFileCalls(FileCalls* calls);

}  // namespace platform
