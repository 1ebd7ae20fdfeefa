// The "TranslationData" stream: one section line per list kind, then its entry lines, with
// CR and LF inside a value carried as the bytes 25 and 26.
#include "localisation/loc_strings.h"
#include "localisation/locComp.h"

// Every kind for which ListOfType returns a list is written as its section name on a line of its
// own, then its entries one per line. CR and LF become the carrier bytes so that an entry never
// spans lines. A kind with no list writes nothing, not even its name.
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

// A line equal to a kind's name, ignoring case, opens that section. Lines before the first header,
// or under a kind with no list, are skipped.
void TLocCustomLang::ReadTranslationData(const std::string& data) {
  TLocStrings* list = nullptr;
  bool inSection = false;
  const std::string ownEntry = owner_ ? owner_->ClassName() + langDelim_ : std::string();
  for (std::string line : loc::SplitLines(data)) {
    bool header = false;
    for (int t = 0; t < kStringsTypeCount; ++t) {
      if (!loc::SameText(line, StringsTypeName(StringsTypeAt(t)))) continue;
      header = true;
      inSection = true;
      list = ListOfType(StringsTypeAt(t));
      // The list is emptied while designing or when the owner is not inherited. An inherited owner
      // at run time keeps its entries and merges the stream's into them by key.
      if (list && (designing_ || !IsInheritedOwner)) list->clear();
      break;
    }
    if (header || !inSection || !list) continue;
    loc::BytesToLineBreaks(line);
    // Entries that start with the owner's class name and the delimiter are inserted at the front,
    // so the last one read ends up first; the others are appended.
    const bool own = owner_ && line.compare(0, ownEntry.size(), ownEntry) == 0;
    if (!IsInheritedOwner) {
      if (own) list->insert(list->begin(), line);
      else list->push_back(line);
      continue;
    }
    const std::string key = loc::KeyOf(line, langDelim_);
    const int at = loc::IndexOfKey(*list, key, langDelim_);
    if (at < 0) {
      if (own) list->insert(list->begin(), line);
      else list->push_back(line);
      continue;
    }
    // Merge: the old key, each field from the new entry when it has a non-empty one.
    const std::string old = (*list)[at];
    const int oldCount = loc::DelimiterCount(old, langDelim_) + 1;
    const int newCount = loc::DelimiterCount(line, langDelim_) + 1;
    std::string merged = loc::Field(old, langDelim_, 0);
    for (int f = 1; f < std::max(oldCount, newCount); ++f) {
      const std::string nv = f < newCount ? loc::Field(line, langDelim_, f) : std::string();
      const std::string ov = f < oldCount ? loc::Field(old, langDelim_, f) : std::string();
      // Example with "|" as delimiter: old "K|a|b|" and new "K||c|" both count 4 fields. f=1 keeps
      // a, f=2 takes c, and f=3 is the empty closing field and stops the loop, giving "K|a|c|".
      if (f >= oldCount - 1 && f >= newCount - 1 && nv.empty() && ov.empty()) break;  // the closing field
      merged += langDelim_ + (nv.empty() ? ov : nv);
    }
    (*list)[at] = merged + langDelim_;
  }
}

void TLocCustomLang::PadUnkeyedLists() {
  // Pads Strings, DlgsCaptions and Locales to at least numOfLanguages_+1 delimiters per line.
  for (TLocStrings* list : {&Strings, &DlgsCaptions, &Locales}) loc::PadEntries(*list, langDelim_, numOfLanguages_);
}

void TLocCustomLang::UpdateStringCollections() {
  if (designing_) return;
  // names_ is built from value index 0 and resources_ from resourceLanguageIndex_. Neither is
  // built while designing, and resources_ only with HandleResourceStrings and an owner.
  names_.BuildFromStrings(Strings, langDelim_, numOfLanguages_, 0);
  if (HandleResourceStrings && owner_) resources_.BuildFromStrings(Strings, langDelim_, numOfLanguages_, resourceLanguageIndex_);
}
