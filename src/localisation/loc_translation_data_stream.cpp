// The "TranslationData" stream: one section line per list kind, then its entry lines, with
// CR and LF inside a value carried as the bytes 25 and 26.
#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>

#include "localisation/loc_binary_component_stream.h"
#include "localisation/loc_lists_change.h"
#include "localisation/loc_read_limits.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"

std::string TLocCustomLang::WriteTranslationData() const {
  std::string out;
  auto* self = const_cast<TLocCustomLang*>(this);
  for (int t = 0; t < kStringsTypeCount; ++t) {
    const TLocStrings* list = self->ListOfType(StringsTypeAt(t));
    if (!list) continue;
    out += StringsTypeName(StringsTypeAt(t));
    out += "\r\n";
    for (std::string line : *list) {
      loc::LineBreaksToBytes(line);
      out += line + "\r\n";
    }
  }
  return out;
}

namespace {

// The entries of one section as they are read: those that go to the front of the list
// (kept reversed), those that go to its end, and where each key stands, so that every entry
// costs the same whatever the list's length.
class SectionBuilder {
 public:
  // `entries`: the lines the data holds for this list, room for which is made at once (a
  // table of keys grown entry by entry moves every key many times).
  SectionBuilder(TLocStrings* list, bool keep, bool merging, char delim, size_t entries) : list_(list), delim_(delim) {
    if (keep) back_ = std::move(*list);
    try {
      back_.reserve(back_.size() + entries);
      if (merging) where_.reserve(back_.size() + entries);
      if (keep)
        for (size_t i = 0; i < back_.size(); ++i) where_.emplace(loc::Upper(loc::KeyOf(back_[i], delim)), Place{false, i});
    } catch (...) {
      if (keep) *list = std::move(back_);
      throw;
    }
  }
  void Add(std::string line, bool front) {
    auto& side = front ? front_ : back_;
    side.push_back(std::move(line));
  }
  // Adds the entry, or merges it into the entry of the same key (ignoring case).
  void Merge(std::string line, bool front) {
    std::string key = loc::Upper(loc::KeyOf(line, delim_));
    auto it = where_.find(key);
    if (it == where_.end()) {
      where_.emplace(std::move(key), Place{front, front ? front_.size() : back_.size()});
      Add(std::move(line), front);
      return;
    }
    std::string& old = it->second.front ? front_[it->second.index] : back_[it->second.index];
    old = MergeEntries(old, line);
  }
  // Should reading stop on a fault, the list gets back at least the lines it held.
  ~SectionBuilder() {
    if (!finished_) *list_ = std::move(back_);
  }
  // Hands the entries to the list.
  void Finish() {
    TLocStrings lines;
    lines.reserve(front_.size() + back_.size());
    for (auto it = front_.rbegin(); it != front_.rend(); ++it) lines.push_back(std::move(*it));
    for (auto& line : back_) lines.push_back(std::move(line));
    *list_ = std::move(lines);
    finished_ = true;
  }
  SectionBuilder(const SectionBuilder&) = delete;
  SectionBuilder& operator=(const SectionBuilder&) = delete;

 private:
  // The old key, then each value from the new entry when it has a non-empty one, else the
  // old value; the new entry's values beyond the old ones are added. Both lines are walked
  // field by field, so that a line dense with delimiters costs its length.
  std::string MergeEntries(const std::string& oldLine, const std::string& newLine) const {
    Fields o(oldLine, delim_), n(newLine, delim_);
    std::string merged(o.Next());
    n.Next();
    while (!o.Done() || !n.Done()) {
      const std::string_view ov = o.Next(), nv = n.Next();
      // Both lines ended with this field: the closing one.
      if (o.Done() && n.Done() && nv.empty() && ov.empty()) break;
      merged += delim_;
      merged.append(nv.empty() ? ov : nv);
    }
    return merged + delim_;
  }
  // The fields of a line one after the other; past the last, empty ones.
  class Fields {
   public:
    Fields(std::string_view line, char delim) : rest_(line), delim_(delim) {}
    std::string_view Next() {
      if (done_) return {};
      const size_t d = rest_.find(delim_);
      const std::string_view field = rest_.substr(0, d);
      if (d == std::string_view::npos) done_ = true;
      else rest_.remove_prefix(d + 1);
      return field;
    }
    bool Done() const { return done_; }  // the field taken last was the line's last, or past it

   private:
    std::string_view rest_;
    char delim_;
    bool done_ = false;
  };
  struct Place {
    bool front;
    size_t index;
  };
  TLocStrings* list_;
  char delim_;
  TLocStrings front_, back_;
  std::unordered_map<std::string, Place> where_;
  bool finished_ = false;
};

// The kind a section line opens (its name in any letter case), -1 for an entry line.
int SectionKind(std::string_view line) {
  // From "stHints" to "stListView_TreeView_Items".
  if (line.size() < 7 || line.size() > 25 || (line[0] != 's' && line[0] != 'S')) return -1;
  for (int t = 0; t < kStringsTypeCount; ++t)
    if (loc::CompareText(line, StringsTypeName(StringsTypeAt(t))) == 0) return t;
  return -1;
}

// The entry lines of each kind. Refuses, before anything is kept, data holding more entry
// lines (or empty ones) than the read limits allow.
std::array<size_t, kStringsTypeCount> CountEntries(std::string_view data) {
  const TLocReadLimits& limits = ReadLimits();
  std::array<size_t, kStringsTypeCount> counts{};
  size_t entries = 0, empty = 0;
  int kind = -1;
  auto refuse = [](size_t limit, const char* what) {
    throw EStreamError("Invalid stream format: the translation data holds more than " + std::to_string(limit) + " " + what);
  };
  loc::ForEachLine(data, [&](std::string_view line) {
    if (const int t = SectionKind(line); t >= 0) {
      kind = t;
      return;
    }
    if (kind < 0) return;
    if (++entries > limits.entries) refuse(limits.entries, "entries");
    if (line.empty() && ++empty > limits.emptyEntries) refuse(limits.emptyEntries, "empty entry lines");
    ++counts[kind];
  });
  return counts;
}

}  // namespace

void TLocCustomLang::ReadTranslationData(const std::string& data) {
  const std::array<size_t, kStringsTypeCount> counts = CountEntries(data);
  std::unique_ptr<SectionBuilder> section;
  bool inSection = false;
  const std::string ownEntry = owner_ ? owner_->ClassName() + langDelim_ : std::string();
  loc::ForEachLine(data, [&](std::string_view text) {
    if (const int t = SectionKind(text); t >= 0) {
      inSection = true;
      if (section) section->Finish();  // the previous section's entries go into their list
      section.reset();
      if (TLocStrings* list = ListOfType(StringsTypeAt(t)))
        section = std::make_unique<SectionBuilder>(list, !(designing_ || !IsInheritedOwner), IsInheritedOwner, langDelim_,
                                                   counts[t]);
      return;
    }
    if (!inSection || !section) return;
    std::string line(text);
    loc::BytesToLineBreaks(line);
    const bool own = owner_ && line.compare(0, ownEntry.size(), ownEntry) == 0;
    if (!IsInheritedOwner) section->Add(std::move(line), own);
    else section->Merge(std::move(line), own);
  });
  if (section) section->Finish();
}

void TLocCustomLang::PadUnkeyedLists() {
  for (TLocStrings* list : {&Strings, &DlgsCaptions, &Locales}) loc::PadEntries(*list, langDelim_, numOfLanguages_);
}

void TLocCustomLang::UpdateStringCollections() {
  if (designing_) return;
  // Both are built aside and taken only when both are whole: a failure (memory is short)
  // leaves the collections as they were.
  TLocStringsCollection names, resources;
  names.BuildFromStrings(Strings, langDelim_, numOfLanguages_, 0);
  LocStep(TLocStep::Collections);
  const bool withResources = HandleResourceStrings && owner_;
  if (withResources) resources.BuildFromStrings(Strings, langDelim_, numOfLanguages_, resourceLanguageIndex_);
  if (change_) change_->KeepCollections(withResources);  // a load that fails later takes them back
  names_ = std::move(names);
  if (withResources) resources_ = std::move(resources);
}
