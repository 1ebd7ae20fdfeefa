#include "localisation/loc_read_limits.h"

namespace {
TLocReadLimits& Limits() {
  static TLocReadLimits limits;
  return limits;
}
}  // namespace

const TLocReadLimits& ReadLimits() { return Limits(); }

TLocScopedReadLimits::TLocScopedReadLimits(const TLocReadLimits& limits) : saved_(Limits()) { Limits() = limits; }

TLocScopedReadLimits::~TLocScopedReadLimits() { Limits() = saved_; }

