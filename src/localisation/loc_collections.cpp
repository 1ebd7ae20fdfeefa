#include "localisation/loc_collections.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "localisation/loc_strings.h"

std::string_view TLocStringsCollectionItem::ValueView(int language) const {
  if (language < 1 || language > Count) return {};
  std::string_view rest(ValuesText);
  for (int i = 1; i < language; ++i) {
    const size_t d = rest.find(Delim);
    if (d == std::string_view::npos) return {};
    rest.remove_prefix(d + 1);
  }
  return rest.substr(0, rest.find(Delim));
}

void TLocStringsCollectionItem::SetValue(int language, const std::string& value) {
  if (language < 1 || language > Count) return;
  size_t start = 0;
  for (int i = 1; i < language; ++i) {
    const size_t d = ValuesText.find(Delim, start);
    if (d == std::string::npos) {
      ValuesText.append(static_cast<size_t>(language - i), Delim);
      start = ValuesText.size();
      break;
    }
    start = d + 1;
  }
  const size_t end = ValuesText.find(Delim, start);
  ValuesText.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
  if (end == std::string::npos) ValuesText += Delim;
}

// ---------------------------------------------------------------- sorting

void TLocSortCollection::Sort(const Compare& compare) {
  SortIndexes([&](int a, int b) { return compare(items_[a], items_[b]); });
}

void TLocSortCollection::SortIndexes(const std::function<int(int, int)>& compare) {
  lastDepth_ = 0;
  if (items_.empty()) return;
  std::vector<int> order(items_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  const int budget = static_cast<int>(std::bit_width(order.size()));
  QuickSort(order, 0, Count() - 1, compare, budget, 1);
  // The items go to their places along the permutation's cycles, without a second vector
  // of them: position k receives item order[k].
  for (int start = 0; start < Count(); ++start) {
    if (order[start] == start) continue;
    TLocStringsCollectionItem held = std::move(items_[start]);
    int k = start;
    while (order[k] != start) {
      const int from = order[k];
      items_[k] = std::move(items_[from]);
      order[k] = k;
      k = from;
    }
    items_[k] = std::move(held);
    order[k] = k;
  }
}

void TLocSortCollection::QuickSort(std::vector<int>& order, int l, int r, const std::function<int(int, int)>& compare,
                                   int budget, int depth) {
  lastDepth_ = std::max(lastDepth_, depth);
  while (l < r) {
    if (budget <= 0) {
      std::stable_sort(order.begin() + l, order.begin() + r + 1, [&](int a, int b) { return compare(a, b) < 0; });
      return;
    }
    const int size = r - l + 1;
    int i = l, j = r;
    const int pivot = order[(l + r) >> 1];
    do {
      while (compare(order[i], pivot) < 0) ++i;
      while (compare(order[j], pivot) > 0) --j;
      if (i <= j) {
        std::swap(order[i], order[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    // A split that leaves less than an eighth on one side spends the budget: a crafted order
    // spends it at once, a plain one hardly ever.
    if (std::min(j - l + 1, r - i + 1) < size / 8) --budget;
    // l..j and i..r are sorted apart: the smaller by a call, the larger by this loop.
    if (j - l < r - i) {
      if (l < j) QuickSort(order, l, j, compare, budget, depth + 1);
      l = i;
    } else {
      if (i < r) QuickSort(order, i, r, compare, budget, depth + 1);
      r = j;
    }
  }
}

// ---------------------------------------------------------------- the string collection

void TLocStringsCollection::BuildFromStrings(const TLocStrings& lines, char delim, int count, int sortLanguage) {
  Clear();
  items_.reserve(lines.size());
  for (const auto& line : lines) {
    auto& item = Add();
    const size_t d = line.find(delim);
    item.Name = line.substr(0, d);
    if (d != std::string::npos) item.ValuesText = line.substr(d + 1);
    item.Delim = delim;
    item.Count = count;
  }
  Resort(sortLanguage);
}

void TLocStringsCollection::Resort(int sortLanguage) {
  sortLanguage_ = sortLanguage;
  // Each item's sort text is found once, not at every comparison.
  std::vector<std::string_view> keys(items_.size());
  for (size_t i = 0; i < items_.size(); ++i)
    keys[i] = sortLanguage == 0 ? std::string_view(items_[i].Name) : items_[i].ValueView(sortLanguage);
  if (sortLanguage == 0) {
    SortIndexes([&keys](int a, int b) { return loc::CompareText(keys[a], keys[b]); });
  } else {
    SortIndexes([&keys](int a, int b) { return keys[a].compare(keys[b]) < 0 ? -1 : (keys[a] == keys[b] ? 0 : 1); });
  }
}

int TLocStringsCollection::IndexOfName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i)
    if (loc::SameText(items_[i].Name, name)) return i;
  return -1;
}

namespace {

// The collection's binary search: L and H close in on the item, item M + 1 is tried when
// L has reached M. `compare` gives item M against the text sought; -1 when none matches.
template <class Compare>
int SearchItems(int count, Compare compare) {
  if (count == 0) return -1;
  int l = 0, h = count - 1;
  for (;;) {
    const int m = (l + h) / 2;
    const int c = compare(m);
    if (c == 0) return m;
    if (c > 0) {
      h = m;
    } else {
      if (l == m) return m + 1 < count && compare(m + 1) == 0 ? m + 1 : -1;
      l = m;
    }
    if (l >= h) return -1;
  }
}

}  // namespace

std::string TLocStringsCollection::ValueByName(const std::string& name, int language) const {
  const int at = SearchItems(Count(), [&](int m) { return loc::CompareText(items_[m].Name, name); });
  return at < 0 ? std::string() : items_[at].Value(language);
}

std::string TLocStringsCollection::TranslateResourceText(const std::string& text, int language, bool* found) const {
  if (found) *found = false;
  const std::string_view sought(text);
  const int at = SearchItems(Count(), [&](int m) {
    const std::string_view v = items_[m].ValueView(sortLanguage_);
    return v == sought ? 0 : (v < sought ? -1 : 1);
  });
  if (at < 0) return text;
  if (found) *found = true;
  return items_[at].Value(language);
}
