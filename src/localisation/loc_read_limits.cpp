/*
 * Keeps one process-wide set of read limits, which a scoped object replaces and gives back on
 * destruction. Checks the values of translation lines against the caps on text bytes and list
 * items, and returns a message naming the first value that goes beyond them.
 */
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


std::string ValueBeyondLimits(std::string_view value, bool list) {
  const TLocReadLimits& limits = ReadLimits();
  // A short value fits whatever it holds: a comma text has at most one item more than commas.
  if (value.size() <= limits.textBytes && (!list || value.size() < limits.listItems)) return {};
  if (!list) return "is longer than " + std::to_string(limits.textBytes) + " bytes";
  std::string why;
  size_t items = 0;
  loc::ForEachCommaItem(value, [&](std::string&& item) {
    if (++items > limits.listItems) why = "holds more than " + std::to_string(limits.listItems) + " items";
    else if (item.size() > limits.textBytes) why = "holds an item longer than " + std::to_string(limits.textBytes) + " bytes";
    // The callback returns false once a reason is set.
    return why.empty();
  });
  return why;
}

bool IsListKind(TStringsType type) { return type == TStringsType::stMultiLines; }

bool IsAppliedKind(TStringsType type) {
  return type != TStringsType::stStrings && type != TStringsType::stListView_TreeView_Items;
}

std::string ValuesBeyondLimits(std::string_view values, char delim, bool list, const std::string& name) {
  int language = 0;
  // Languages count from 1. With "a|b|", "a" is language 1 and "b" is language 2, and the loop
  // ends on the empty rest. With "a||b", the empty value is checked as language 2.
  while (!values.empty()) {
    ++language;
    const size_t end = values.find(delim);
    const std::string why = ValueBeyondLimits(values.substr(0, end), list);
    if (!why.empty()) return "the value of " + name + " in language " + std::to_string(language) + " " + why;
    if (end == std::string_view::npos) break;
    values.remove_prefix(end + 1);
  }
  return {};
}

std::string LineBeyondLimits(TStringsType type, std::string_view line, char delim, const std::string& key) {
  if (!IsAppliedKind(type)) return {};
  const size_t d = line.find(delim);
  if (d == std::string_view::npos) return {};  // a key alone sets nothing
  // The message names the given key, else the line's text before the first delimiter.
  return ValuesBeyondLimits(line.substr(d + 1), delim, IsListKind(type), key.empty() ? std::string(line.substr(0, d)) : key);
}
