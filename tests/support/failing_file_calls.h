#pragma once
// File calls that fail the n-th call (of any kind) with a chosen errno, for fault injection
// into saves; put in place for the object's life.
#include <cerrno>
#include <string>
#include <vector>

#include "platform/file_calls.h"

class FailingFileCalls : public platform::FileCalls {
 public:
  // failAt counts from 1; 0 fails nothing and only counts.
  FailingFileCalls(int failAt, int err) : failAt_(failAt), err_(err), previous_(platform::SetFileCalls(this)) {}
  ~FailingFileCalls() override { platform::SetFileCalls(previous_); }
  FailingFileCalls(const FailingFileCalls&) = delete;
  FailingFileCalls& operator=(const FailingFileCalls&) = delete;

  int Open(const char* path, int flags, mode_t mode) override {
    paths_.push_back(path);
    return Fails("open") ? -1 : platform::FileCalls::Open(path, flags, mode);
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    return Fails("write") ? -1 : platform::FileCalls::Write(fd, data, size);
  }
  int Fsync(int fd) override { return Fails("fsync") ? -1 : platform::FileCalls::Fsync(fd); }
  int Fchmod(int fd, mode_t mode) override {
    return Fails("fchmod") ? -1 : platform::FileCalls::Fchmod(fd, mode);
  }
  int Rename(const char* from, const char* to) override {
    paths_.push_back(from);
    renamedTo_.push_back(to);
    return Fails("rename") ? -1 : platform::FileCalls::Rename(from, to);
  }
  int Link(const char* from, const char* to) override {
    paths_.push_back(from);
    renamedTo_.push_back(to);
    return Fails("link") ? -1 : platform::FileCalls::Link(from, to);
  }
  int RenameNoReplace(const char* from, const char* to) override {
    paths_.push_back(from);
    renamedTo_.push_back(to);
    return Fails("renameat2") ? -1 : platform::FileCalls::RenameNoReplace(from, to);
  }
  int Close(int fd) override {
    // A failing close still releases the descriptor, as the system's does.
    if (Fails("close")) {
      platform::FileCalls::Close(fd);
      errno = err_;
      return -1;
    }
    return platform::FileCalls::Close(fd);
  }

  int calls() const { return count_; }
  bool failed() const { return !failedCall_.empty(); }
  const std::string& failedCall() const { return failedCall_; }
  const std::vector<std::string>& log() const { return log_; }
  // The files renamed or linked onto `path` (one a completed file write).
  size_t RenamesTo(const std::string& path) const {
    size_t n = 0;
    for (const std::string& to : renamedTo_) n += to == path ? 1 : 0;
    return n;
  }
  // Whether a call opened or renamed a file whose path begins with `prefix`.
  bool Touched(const std::string& prefix) const {
    for (const auto* list : {&paths_, &renamedTo_})
      for (const std::string& path : *list)
        if (path.rfind(prefix, 0) == 0) return true;
    return false;
  }

 private:
  bool Fails(const char* name) {
    log_.push_back(name);
    if (++count_ != failAt_) return false;
    failedCall_ = name;
    errno = err_;
    return true;
  }
  int failAt_, err_;
  int count_ = 0;
  std::string failedCall_;
  std::vector<std::string> log_;
  std::vector<std::string> paths_, renamedTo_;
  platform::FileCalls* previous_;
};
