/*
 * Forwards each FileCalls method to the POSIX call of the same role. It also keeps which FileCalls
 * object CurrentFileCalls hands out: the one put in through SetFileCalls, or else a function-local
 * default.
 */
#include "platform/file_calls.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int FileCalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileCalls::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileCalls::Fsync(int fd) { return ::fsync(fd); }
int FileCalls::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileCalls::Link(const char* from, const char* to) { return ::link(from, to); }
// With RENAME_NOREPLACE, renameat2 fails with EEXIST rather than replace `to`; AT_FDCWD resolves
// relative paths against the working directory.
int FileCalls::RenameNoReplace(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int FileCalls::Unlink(const char* path) { return ::unlink(path); }
int FileCalls::Close(int fd) { return ::close(fd); }

namespace {

FileCalls& Default() {
  static FileCalls calls;
  return calls;
}

FileCalls* current = nullptr;

}  // namespace

FileCalls& CurrentFileCalls() { return current ? *current : Default(); }

// The default is stored as nullptr, so passing either nullptr or &Default() restores it; the
// returned previous set is never null and can be passed back to undo the change.
FileCalls* SetFileCalls(FileCalls* calls) {
  FileCalls* previous = current ? current : &Default();
  current = calls == &Default() ? nullptr : calls;
  return previous;
}

}  // namespace platform
