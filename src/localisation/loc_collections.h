#pragma once
// The sorted copies of a translation component's Strings list: one sorted by name, for
// looking a text up by its key, one sorted by the text of one language, for finding the
// translation of a program text from its own wording.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/loc_types.h"

// One entry of a string collection: its key and its values, language 1 first. The values
// are kept as the line's own text after the key ("v1<d>v2<d>..."), so that an entry of 255
// languages costs its bytes and not 255 strings.
struct TLocStringsCollectionItem {
  std::string Name;
  std::string ValuesText;
  char Delim = 1;
  int Count = 0;  // the number of languages
  // The value of a language (1-based); empty beyond Count or the line's end.
  std::string Value(int language) const { return std::string(ValueView(language)); }
  std::string_view ValueView(int language) const;
  void SetValue(int language, const std::string& value);
};

// A collection sortable with a caller's comparison.
//
// Sort's contract: the order is the one the partition sort of the class library gives
// (middle item as the pivot, equal items left where that partition leaves them), in at most
// n log n comparisons on any order and never more than log2 n calls deep: the smaller side
// is sorted by a call, the larger by the loop, and once log2 n splits have left less than an
// eighth on one side (a crafted order), the range is finished by a stable merge sort.
class TLocSortCollection {
 public:
  using Compare = std::function<int(const TLocStringsCollectionItem&, const TLocStringsCollectionItem&)>;
  void Sort(const Compare& compare);
  int Count() const { return static_cast<int>(items_.size()); }
  const TLocStringsCollectionItem& Items(int i) const { return items_[i]; }
  TLocStringsCollectionItem& Items(int i) { return items_[i]; }
  TLocStringsCollectionItem& Add() { return items_.emplace_back(); }
  void Clear() { items_.clear(); }
  // How deep the last sort's calls went (1 for a sort that split no range).
  int LastSortDepth() const { return lastDepth_; }

 protected:
  // Sorts the items by a comparison of the item indexes, then puts them in that order.
  void SortIndexes(const std::function<int(int, int)>& compare);
  std::vector<TLocStringsCollectionItem> items_;

 private:
  void QuickSort(std::vector<int>& order, int l, int r, const std::function<int(int, int)>& compare, int budget,
                 int depth);
  int lastDepth_ = 0;
};

// A string collection sorted by name (language 0) or by the values of one language.
class TLocStringsCollection : public TLocSortCollection {
 public:
  int SortLanguage() const { return sortLanguage_; }
  // Rebuilds from lines "key<d>value1<d>value2<d>..." with `count` languages, then sorts.
  void BuildFromStrings(const TLocStrings& lines, char delim, int count, int sortLanguage);
  void Resort(int sortLanguage);
  int IndexOfName(const std::string& name) const;  // linear, ignoring case; -1 when none
  std::string ValueByName(const std::string& name, int language) const;  // empty when none
  // The value of `language` of the item whose sort-language value equals `text` (case
  // counts); an empty string when it has none; `text` itself when no item matches.
  std::string TranslateResourceText(const std::string& text, int language, bool* found = nullptr) const;

 private:
  int sortLanguage_ = 0;
};
