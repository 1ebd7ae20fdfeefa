#pragma once
// The sorted copies of a translation component's Strings list: one sorted by name, for
// looking a text up by its key, one sorted by the text of one language, for finding the
// translation of a program text from its own wording.
#include <functional>
#include <string>
#include <vector>

#include "localisation/loc_types.h"

// One entry of a string collection: its key and its values, language 1 first.
struct TLocStringsCollectionItem {
  std::string Name;
  TLocStrings Values;
  std::string Value(int language) const {
    return language >= 1 && language <= static_cast<int>(Values.size()) ? Values[language - 1] : std::string();
  }
};

// A collection sortable with a caller's comparison.
class TLocSortCollection {
 public:
  using Compare = std::function<int(const TLocStringsCollectionItem&, const TLocStringsCollectionItem&)>;
  void Sort(const Compare& compare);
  int Count() const { return static_cast<int>(items_.size()); }
  const TLocStringsCollectionItem& Items(int i) const { return items_[i]; }
  TLocStringsCollectionItem& Items(int i) { return items_[i]; }
  TLocStringsCollectionItem& Add() { return items_.emplace_back(); }
  void Clear() { items_.clear(); }

 protected:
  void QuickSort(int l, int r, const Compare& compare);
  std::vector<TLocStringsCollectionItem> items_;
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
