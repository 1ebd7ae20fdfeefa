#include "localisation/loc_collections.h"

#include <utility>

#include "localisation/loc_strings.h"

void TLocSortCollection::Sort(const Compare& compare) {
  if (!items_.empty()) QuickSort(0, Count() - 1, compare);
}

void TLocSortCollection::QuickSort(int l, int r, const Compare& compare) {
  int i;
  do {
    i = l;
    int j = r;
    const TLocStringsCollectionItem pivot = items_[(l + r) >> 1];
    do {
      while (compare(items_[i], pivot) < 0) ++i;
      while (compare(items_[j], pivot) > 0) --j;
      if (i <= j) {
        std::swap(items_[i], items_[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (l < j) QuickSort(l, j, compare);
    l = i;
  } while (i < r);
}

void TLocStringsCollection::BuildFromStrings(const TLocStrings& lines, char delim, int count, int sortLanguage) {
  Clear();
  for (const auto& line : lines) {
    auto& item = Add();
    item.Name = loc::Field(line, delim, 0);
    for (int n = 1; n <= count; ++n) item.Values.push_back(loc::Field(line, delim, n));
  }
  Resort(sortLanguage);
}

void TLocStringsCollection::Resort(int sortLanguage) {
  sortLanguage_ = sortLanguage;
  if (sortLanguage == 0) {
    Sort([](const auto& a, const auto& b) { return loc::CompareText(a.Name, b.Name); });
  } else {
    Sort([sortLanguage](const auto& a, const auto& b) {
      const std::string x = a.Value(sortLanguage), y = b.Value(sortLanguage);
      return x < y ? -1 : (x == y ? 0 : 1);
    });
  }
}

int TLocStringsCollection::IndexOfName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i)
    if (loc::SameText(items_[i].Name, name)) return i;
  return -1;
}

std::string TLocStringsCollection::ValueByName(const std::string& name, int language) const {
  int lo = 0, hi = Count() - 1;
  while (lo <= hi) {
    const int m = (lo + hi) / 2;
    const int c = loc::CompareText(items_[m].Name, name);
    if (c == 0) return items_[m].Value(language);
    if (c > 0) hi = m - 1;
    else lo = m + 1;
  }
  return {};
}

std::string TLocStringsCollection::TranslateResourceText(const std::string& text, int language, bool* found) const {
  if (found) *found = false;
  int lo = 0, hi = Count() - 1;
  while (lo <= hi) {
    const int m = (lo + hi) / 2;
    const std::string v = items_[m].Value(sortLanguage_);
    if (v == text) {
      if (found) *found = true;
      return items_[m].Value(language);
    }
    if (v > text) hi = m - 1;
    else lo = m + 1;
  }
  return text;
}
