/*
 * Checks TLocStringsCollection, a sorted list of keyed lines whose values for all languages sit in
 * one text. It covers look-ups by name and by a value's text, the range check on the resource
 * language, and the sort. The sort is measured on ascending, descending, equal,
 * rising-then-falling and adversarial orders. For equal names, its order and the item a look-up
 * picks are compared with a reference partition sort and binary search.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <random>

#include "fake_form.h"
#include "localisation/loc_collections.h"
#include "localisation/translation_component.h"

namespace {

TEST(StringCollections, EveryNameIsFoundAtEverySize) {
  for (int size = 1; size <= 9; ++size) {
    TLocStrings lines;
    for (int i = size; i >= 1; --i)  // built in reverse order: the sort has work to do
      lines.push_back("Key" + std::to_string(i) + "\x01v" + std::to_string(i) + "\x01V" + std::to_string(i) + "\x01");
    TLocStringsCollection names, values;
    // The last argument picks the field that becomes the key: 0 the name, 1 the first language's
    // value, so the second collection finds lines by the text "v"+n.
    names.BuildFromStrings(lines, '\x01', 2, 0);
    values.BuildFromStrings(lines, '\x01', 2, 1);
    for (int i = 1; i <= size; ++i) {
      const std::string n = std::to_string(i);
      // Names match without regard to case and the requested language's value comes back; a failed
      // value look-up returns its input unchanged.
      EXPECT_EQ(names.ValueByName("KEY" + n, 2), "V" + n) << size;
      EXPECT_EQ(values.TranslateResourceText("v" + n, 2), "V" + n) << size;
    }
    EXPECT_EQ(names.ValueByName("Key0", 1), "");
    EXPECT_EQ(values.TranslateResourceText("absent", 2), "absent");
  }
}

TEST(StringCollections, EmptyAndCaseRules) {
  TLocStringsCollection empty;
  EXPECT_EQ(empty.ValueByName("x", 1), "");
  EXPECT_EQ(empty.TranslateResourceText("x", 1), "x");
  TLocStringsCollection c;
  c.BuildFromStrings({"Open\x01Open\x01Ouvrir\x01"}, '\x01', 2, 1);
  // Unlike names, a value must match in case.
  EXPECT_EQ(c.TranslateResourceText("open", 2), "open");  // the value's case counts
  EXPECT_EQ(c.TranslateResourceText("Open", 2), "Ouvrir");
  EXPECT_EQ(c.IndexOfName("OPEN"), 0);
}

TEST(StringCollections, ResourceLanguageIndexRange) {
  FakeForm form("TF", "F");
  TLocLang lang(&form);
  lang.SetLangNames({"a", "b", "c"});
  try {
    // Only three languages exist, so 4 is refused and the index stays at 1.
    lang.SetResourceLanguageIndex(4);
    FAIL();
  } catch (const ELanguageError& e) {
    EXPECT_EQ(e.what(), RangeErrorText(4, 3));
  }
  EXPECT_EQ(lang.ResourceLanguageIndex(), 1);
  lang.HandleResourceStrings = true;
  lang.Strings = {"S\x01" "Fichier\x01" "Archivo\x01" "File\x01"};
  lang.UpdateStringCollections();
  // With index 3 the third language's texts are the source, so "File" translates to the first
  // language's "Fichier".
  lang.SetResourceLanguageIndex(3);
  EXPECT_EQ(lang.ResourceCollection().TranslateResourceText("File", 1), "Fichier");
}

// Six digits with leading zeros, so text order equals number order for values below 1,000,000;
// Num(42) is "000042".
std::string Num(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%06d", v);
  return b;
}

// An order crafted against the partition sort (the adversary of McIlroy's "A killer
// adversary for quicksort"): values are fixed lazily, each one as late as the sort lets it,
// so that every partition splits off as little as possible.
std::vector<int> KillerOrder(int n) {
  TLocStringsCollection c;
  for (int i = 0; i < n; ++i) c.Add().Name = Num(i);
  // n marks a value not yet fixed; every fixed value is below n, so an undecided item compares
  // greater than a fixed one.
  std::vector<int> value(n, n);  // n: still gas
  int solid = 0, candidate = -1;
  auto freeze = [&](int x) { value[x] = solid++; };
  c.Sort([&](const TLocStringsCollectionItem& a, const TLocStringsCollectionItem& b) {
    const int x = std::stoi(a.Name), y = std::stoi(b.Name);
    // When both are undecided, x is fixed if it is the candidate and y otherwise, taking the next
    // low rank.
    if (value[x] == n && value[y] == n) freeze(x == candidate ? x : y);
    if (value[x] == n) candidate = x;
    else if (value[y] == n) candidate = y;
    return value[x] - value[y];
  });
  // Items never fixed get the top ranks in index order; value[i] becomes the number that item i of
  // the crafted input names.
  for (int& v : value)
    if (v == n) v = solid++;
  return value;
}

// Any order sorts in n log n comparisons, never more than log2 n calls deep: a crafted
// 60,000-entry list used to take quadratic time and overflow the stack.
TEST(StringCollections, SortIsNLogNAndShallowOnAnyOrder) {
  constexpr int kSize = 60000;
  const std::vector<int> killer = KillerOrder(kSize);
  std::vector<int> ascending(kSize), descending(kSize), equal(kSize, 7), organ(kSize);
  for (int i = 0; i < kSize; ++i) {
    ascending[i] = i;
    descending[i] = kSize - i;
    organ[i] = i < kSize / 2 ? i : kSize - i;
  }
  const std::pair<const char*, const std::vector<int>*> orders[] = {
      {"crafted", &killer}, {"ascending", &ascending}, {"descending", &descending}, {"all equal", &equal}, {"organ pipe", &organ}};
  // bit_width(60000) is 16, so the bound is 4 × 60000 × 16 = 3,840,000 comparisons and the depth
  // limit is 16.
  const long long bound = 4LL * kSize * std::bit_width(static_cast<unsigned>(kSize));
  for (const auto& [name, order] : orders) {
    TLocStringsCollection c;
    for (int v : *order) c.Add().Name = Num(v);
    long long comparisons = 0;
    c.Sort([&](const TLocStringsCollectionItem& a, const TLocStringsCollectionItem& b) {
      ++comparisons;
      return loc::CompareText(a.Name, b.Name);
    });
    EXPECT_LE(comparisons, bound) << name;
    EXPECT_LE(c.LastSortDepth(), std::bit_width(static_cast<unsigned>(kSize))) << name;
    for (int i = 1; i < c.Count(); ++i) ASSERT_LE(c.Items(i - 1).Name, c.Items(i).Name) << name << " at " << i;
  }
}

// The partition sort and search as the class library runs them: the reference for which of
// several equal names a look-up finds.
struct Reference {
  std::vector<std::pair<std::string, std::string>> items;  // name, value
  // Middle pivot with scans from both ends; the left part is recursed into and the right part is
  // handled by the outer loop.
  void QuickSort(int l, int r) {
    int i;
    do {
      i = l;
      int j = r;
      // Copied by value because the swaps below move the item the pivot came from.
      const std::string p = items[(l + r) >> 1].first;
      do {
        while (loc::CompareText(items[i].first, p) < 0) ++i;
        while (loc::CompareText(items[j].first, p) > 0) --j;
        if (i <= j) std::swap(items[i++], items[j--]);
      } while (i <= j);
      if (l < j) QuickSort(l, j);
      l = i;
    } while (i < r);
  }
  std::string Find(const std::string& name) const {
    int l = 0, h = static_cast<int>(items.size()) - 1;
    while (true) {
      const int m = (l + h) / 2;
      const int c = loc::CompareText(items[m].first, name);
      if (c == 0) return items[m].second;
      // h becomes m, not m-1, so the item just compared stays in range.
      if (c > 0) h = m;
      else {
        // With l equal to m, only the next item can still hold the name.
        if (l == m) return m + 1 < static_cast<int>(items.size()) && loc::SameText(items[m + 1].first, name) ? items[m + 1].second : "";
        l = m;
      }
      if (l >= h) return "";
    }
  }
};

TEST(StringCollections, EqualNamesKeepThePartitionSortsOrder) {
  std::mt19937 random(18);
  for (int round = 0; round < 200; ++round) {
    const int size = 1 + static_cast<int>(random() % 300);
    Reference reference;
    TLocStrings lines;
    for (int i = 0; i < size; ++i) {
      // Only twelve names, half of them lower-cased, so many lines share a name that differs only
      // in case.
      std::string name = "K" + std::to_string(random() % 12);
      if (random() % 2) name = loc::Lower(name);
      reference.items.push_back({name, "v" + std::to_string(i)});
      lines.push_back(name + "\x01v" + std::to_string(i) + "\x01");
    }
    reference.QuickSort(0, size - 1);
    TLocStringsCollection c;
    c.BuildFromStrings(lines, '\x01', 1, 0);
    for (int i = 0; i < size; ++i) ASSERT_EQ(c.Items(i).Value(1), reference.items[i].second) << round << " at " << i;
    // k12 never occurs, so the last look-up checks a miss.
    for (int k = 0; k < 13; ++k) {
      const std::string name = "k" + std::to_string(k);
      EXPECT_EQ(c.ValueByName(name, 1), reference.Find(name)) << round << " " << name;
    }
  }
}

TEST(StringCollections, ItemsHoldTheirValuesAsOneText) {
  TLocStringsCollection c;
  c.BuildFromStrings({"A\x01one\x01two\x01", "B\x01solo", "C"}, '\x01', 3, 0);
  struct Case { int item, language; const char* expected; } cases[] = {
      {0, 1, "one"}, {0, 2, "two"}, {0, 3, ""}, {0, 4, ""}, {0, 0, ""}, {1, 1, "solo"}, {1, 2, ""}, {2, 1, ""}};
  for (const auto& k : cases) EXPECT_EQ(c.Items(k.item).Value(k.language), k.expected) << k.item << "/" << k.language;
  // Setting language 3 on an item with one value leaves language 1 as it was.
  c.Items(1).SetValue(3, "trois");
  EXPECT_EQ(c.Items(1).Value(3), "trois");
  EXPECT_EQ(c.Items(1).Value(1), "solo");
  c.Items(0).SetValue(1, "un");
  EXPECT_EQ(c.Items(0).ValuesText, "un\x01two\x01");
  c.Items(0).SetValue(4, "beyond");  // no fourth language: nothing changes
  EXPECT_EQ(c.Items(0).ValuesText, "un\x01two\x01");
}

}  // namespace
