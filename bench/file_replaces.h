#pragma once
// Counts the files a benchmark's step replaces (one rename each), in place for its life.
#include "platform/file_calls.h"

struct CountingFileCalls : platform::FileCalls {
  CountingFileCalls() : previous(platform::SetFileCalls(this)) {}
  ~CountingFileCalls() override { platform::SetFileCalls(previous); }
  CountingFileCalls(const CountingFileCalls&) = delete;
  CountingFileCalls& operator=(const CountingFileCalls&) = delete;
  int Rename(const char* from, const char* to) override {
    ++renames;
    return platform::FileCalls::Rename(from, to);
  }
  int renames = 0;
  platform::FileCalls* previous;
};
