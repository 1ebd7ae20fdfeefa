// Editing translation lines one key at a time, tidying the lists against the owner's
// components, and gathering the form's current texts into the lists.
#include <algorithm>
#include <vector>

#include "localisation/loc_charsets.h"
#include "localisation/loc_lists_change.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"

void TLocCustomLang::SetTranslation(TLocStrings& list, const std::string& value, int n, const std::string& key) {
  // A delimiter inside a value would split the line into one more field and push every later
  // language one column to the right, so it is refused before anything changes.
  if (value.find(langDelim_) != std::string::npos)
    throw ELanguageError("The translation of \"" + key + "\" cannot hold the delimiter byte " +
                         std::to_string(static_cast<unsigned char>(langDelim_)) + ": it would shift the later languages");
  // At run time a text of the Strings list is also written to the first item of the same name,
  // ignoring case, in both the names and the resources collections, so they show the new
  // translation too.
  if (&list == &Strings && !designing_) {
    for (TLocStringsCollection* c : {&names_, &resources_})
      for (int i = 0; i < c->Count(); ++i)
        if (loc::SameText(c->Items(i).Name, key)) {
          c->Items(i).SetValue(n, value);
          break;
        }
  }
  // Only an existing line is changed; a key not in the list adds no line.
  const int at = loc::IndexOfKey(list, key, langDelim_);
  if (at >= 0) loc::SetValue(list[at], langDelim_, n, value);
}

void TLocCustomLang::RenameComponent(const std::string& oldName, const std::string& newName) {
  if (newName.empty()) return;
  // The owner's lines are keyed by "T" plus its name, so a rename of the owner moves those keys;
  // any other component's lines are keyed by its plain name.
  const bool isOwner = owner_ && oldName == owner_->Name();
  const std::string from = isOwner ? "T" + oldName : oldName;
  const std::string to = isOwner ? "T" + newName : newName;
  auto rename = [&](TLocStrings& list) {
    for (auto& line : list) {
      // The key's first part ends at the first "." or delimiter. For example, with from "Button1",
      // the line "Button1.Caption|OK" becomes "Button2.Caption|OK". The match is exact and
      // case-sensitive, so "Button10" is left alone.
      const size_t end = line.find_first_of(std::string(".") + langDelim_);
      if (line.substr(0, end) == from) line = to + line.substr(from.size());
    }
  };
  for (int t = 0; t < kStringsTypeCount; ++t)
    if (TLocStrings* list = ListOfType(StringsTypeAt(t))) rename(*list);
  rename(doNotTranslate_);
  rename(smartExcludeProps_);
  for (int i = 0; i < ExtendedTranslations.Count(); ++i) {
    TLocExtendedItem& item = ExtendedTranslations.Items(i);
    const std::string& id = item.StoredIdentifier();
    // Extended items are matched by the plain old name followed by a dot, even when the owner is
    // renamed.
    if (id.compare(0, oldName.size() + 1, oldName + ".") == 0) item.SetIdentifier(newName + id.substr(oldName.size()));
  }
}

void TLocCustomLang::RemoveComponentEntries(TLocStrings& list, TLocHandle component, TStringsType type) {
  // Lines are removed only at design time. A list that is empty, or whose first line is empty, is
  // left as it is.
  if (!designing_ || !owner_ || list.empty() || list[0].empty()) return;
  // The owner's own lines are keyed by its class name; every other component's lines are keyed by
  // its component name.
  const std::string name = component == owner_->Self() ? owner_->ClassName() : owner_->ComponentName(component);
  const bool dotted = type == TStringsType::stMultiLines || type == TStringsType::stOtherStrings ||
                      type == TStringsType::stCollections;
  // The types in `dotted` key their lines "Name.Property…", so the prefix ends in "."; the others
  // key a line by the bare name, so the prefix ends in the delimiter. The match is case-sensitive.
  const std::string prefix = name + (dotted ? std::string(".") : std::string(1, langDelim_));
  // The walk runs from the end so that an erase never skips the line that moves into its place.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
    if (list[i].compare(0, prefix.size(), prefix) == 0) list.erase(list.begin() + i);
}

std::string TLocCustomLang::FindRemovedLine(const std::string& text) const {
  for (const auto& line : removedLines_) {
    // A removed line is matched on its active-language text, or on language 1 when that column is
    // empty. The first match wins; no match gives an empty string.
    std::string v = loc::Field(line, langDelim_, activeLanguage_);
    if (v.empty()) v = loc::Field(line, langDelim_, 1);
    if (v == text) return line;
  }
  return {};
}

void TLocCustomLang::TidyList(TStringsType type) {
  // These three lists are not keyed by component names, so there is nothing to check them against.
  if (!owner_ || type == TStringsType::stDlgsCaptions || type == TStringsType::stStrings ||
      type == TStringsType::stLocales)
    return;
  TLocStrings* list = ListOfType(type);
  if (!list) return;
  LocStep(TLocStep::Tidy);
  // One index of the form's component names serves every NamedComponent call of this pass.
  const TLocFormLookups lookups(owner_);
  // Lines are marked and taken out in one pass at the end: erasing them one by one shifts
  // the rest of the list each time.
  std::vector<bool> drop(list->size(), false);
  // A line stays unless the form is sure that no component has its name (NamedComponent).
  auto owned = [&](const std::string& name) {
    if (loc::SameText(name, owner_->ClassName()) || name == owner_->Name()) return true;
    bool sure = true;
    // NamedComponent clears `sure` when it cannot tell; such a line is kept rather than risk
    // losing a translation.
    return NamedComponent(name, sure) != nullptr || !sure;
  };
  if (type == TStringsType::stCollections) {
    for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
      const std::string key = loc::KeyOf((*list)[i], langDelim_);
      // For the key "Grid1.Columns[2].Title", `dot` ends "Grid1", the path is "Columns" and the
      // index is 2.
      const size_t dot = key.find('.'), open = key.find('['), close = key.find(']');
      bool sure = true;
      TLocHandle h = NamedComponent(key.substr(0, dot), sure);
      bool remove = !h && sure;
      if (h && dot != std::string::npos && open != std::string::npos && close != std::string::npos && open > dot) {
        std::string path = key.substr(dot + 1, open - dot - 1);
        TLocHandle holder = h;
        // "Properties." is 11 characters; such a path names a collection of the component's
        // Properties object.
        if (path.compare(0, 11, "Properties.") == 0) {
          holder = owner_->ObjectProperty(h, "Properties");
          path = path.substr(11);
        }
        if (holder && owner_->IsCollection(holder, path)) {
          int index = -1;
          try {
            // An index that does not parse stays -1 and so always counts as out of range.
            index = std::stoi(key.substr(open + 1, close - open - 1));
          } catch (...) {
          }
          // A line is kept only while its index lies in 0..count-1. For example, "Columns[5]" on a
          // collection of 5 items is removed.
          remove = index < 0 || index >= owner_->CollectionCount(holder, path);
        }
      }
      if (remove) {
        // Removed lines are kept so that GatherEntry can give their translations to a component
        // that was renamed but holds the same text.
        removedLines_.push_back((*list)[i]);
        drop[i] = true;
      }
    }
    loc::Compact(*list, drop);
  } else {
    const bool ownFirst = type == TStringsType::stCaptions || type == TStringsType::stHints ||
                          type == TStringsType::stFonts || type == TStringsType::stCharSets;
    bool skipFirst = false;
    if (ownFirst) {
      const TLocPropKind needed = type == TStringsType::stFonts || type == TStringsType::stCharSets ? TLocPropKind::Font : TLocPropKind::String;
      const char* property = type == TStringsType::stCaptions ? "Caption" : type == TStringsType::stHints ? "Hint" : "Font";
      skipFirst = needed == TLocPropKind::Font ? owner_->HasFont(owner_->Self()) : OwnerHas(property, needed);
    }
    const bool dotted = type == TStringsType::stMultiLines || type == TStringsType::stOtherStrings ||
                        type == TStringsType::stListView_TreeView_Items;
    for (int i = static_cast<int>(list->size()) - 1; i >= (skipFirst ? 1 : 0); --i) {
      std::string name = loc::KeyOf((*list)[i], langDelim_);
      // For these types the component's name is the part of the key before the first dot, as in
      // "Memo1.Lines" → "Memo1".
      if (dotted) name = name.substr(0, name.find('.'));
      if (owned(name)) continue;
      removedLines_.push_back((*list)[i]);
      drop[i] = true;
    }
    loc::Compact(*list, drop);
    // Captions and hints of components linked to an action are dropped unless KeepActionTexts is
    // set. They are not added to `removedLines_`, so their values are never reused.
    if (!KeepActionTexts && (type == TStringsType::stCaptions || type == TStringsType::stHints)) {
      drop.assign(list->size(), false);
      for (size_t i = 0; i < list->size(); ++i)
        if (TLocHandle h = owner_->FindComponent(loc::KeyOf((*list)[i], langDelim_)); h && owner_->LinkedToAction(h))
          drop[i] = true;
      loc::Compact(*list, drop);
    }
  }
  if (autoSkipEmpties_) {
    drop.assign(list->size(), false);
    for (size_t i = 0; i < list->size(); ++i) {
      const auto fields = loc::SplitFields((*list)[i], langDelim_);
      bool empty = true;
      // Field 0 is the key, so only the language columns are tested. A line holding only a key, or
      // only empty language fields, counts as empty and is dropped.
      for (int n = 1; n <= numOfLanguages_ && n < static_cast<int>(fields.size()); ++n) empty = empty && fields[n].empty();
      drop[i] = empty;
    }
    loc::Compact(*list, drop);
  }
}

namespace {
// Deletes the lines whose key is `path` or lies under it ("path.x", "path[n]..."), ignoring case.
void RemoveEntriesUnder(TLocStrings& list, const std::string& path, char delim) {
  std::erase_if(list, [&](const std::string& line) {
    const std::string key = loc::KeyOf(line, delim);
    return loc::SameText(key, path) || loc::StartsText(path + ".", key) || loc::StartsText(path + "[", key);
  });
}
}  // namespace

std::string TLocCustomLang::NewEntryLine(const std::string& id, const std::string& text) const {
  // For example, with 3 languages and "|" as the delimiter, id "Button1" and text "OK" give
  // "Button1|OK|||".
  return id + langDelim_ + text + std::string(static_cast<size_t>(numOfLanguages_), langDelim_);
}

bool TLocCustomLang::SkippedByGathering(TLocHandle component) const {
  const std::string name = owner_->ComponentName(component);
  // A component is skipped when it has no name, is a localisation component, has its name in the
  // do-not-translate list, or has its class listed there with a leading "!".
  return name.empty() || owner_->IsLocalisationComponent(component) || loc::IndexOfText(doNotTranslate_, name) >= 0 ||
         loc::IndexOfText(doNotTranslate_, "!" + owner_->ComponentClass(component)) >= 0;
}

// A known entry takes the current text in the active language's column at design time (an
// empty translation stays empty); an unknown one reuses the values of a line that the tidying
// removed with the same text (a renamed component), or starts with the text as language 1.
void TLocCustomLang::GatherEntry(TStringsType type, const std::string& id, const std::string& text) {
  TLocStrings& list = *ListOfType(type);
  const int at = loc::IndexOfKey(list, id, langDelim_);
  if (at >= 0) {
    const std::string stored = loc::Field(list[at], langDelim_, activeLanguage_);
    // At run time a known line is never changed here; the form's text does not overwrite its
    // stored translations.
    if (designing_ && stored != text && !(stored.empty() && activeLanguage_ != 1))
      SetTranslation(list, text, activeLanguage_, id);
    return;
  }
  const std::string removed = FindRemovedLine(text);
  // The removed line keeps its values under the new key. For example, removed "OldBtn|OK|Oui"
  // gathered as "NewBtn" adds "NewBtn|OK|Oui".
  if (!removed.empty()) list.push_back(id + removed.substr(loc::KeyOf(removed, langDelim_).size()));
  else if (!(autoSkipEmpties_ && text.empty())) list.push_back(NewEntryLine(id, text));
}

// The items of one collection, keyed path[i].Property: their text properties, their string
// lists (as text, one line per line) and the text properties of the plain objects that they
// hold (path[i].Object.Property). An excluded property drops its entries instead.
void TLocCustomLang::GatherCollection(TLocHandle holder, const std::string& collection, const std::string& path,
                                      const std::string& component) {
  // The form's components are fetched once, so that an object property pointing at one of them can
  // be recognised below.
  const std::vector<TLocHandle> owned = owner_->Components();
  auto text = [&](TLocHandle object, const std::string& property, const std::string& id) {
    // An excluded property removes the entry at `id` and every entry under it.
    if (IsExcluded(component, property)) RemoveEntriesUnder(Collections, id, langDelim_);
    else GatherEntry(TStringsType::stCollections, id, owner_->GetText(object, property));
  };
  const int count = owner_->CollectionCount(holder, collection);
  for (int i = 0; i < count; ++i) {
    TLocHandle item = owner_->CollectionItem(holder, collection, i);
    if (!item) continue;
    // For example, "Grid1.Columns" and item 0 give "Grid1.Columns[0].", so its Title becomes
    // "Grid1.Columns[0].Title". An item that comes back null is skipped, yet the later items keep
    // their own indexes.
    const std::string itemPath = path + "[" + std::to_string(i) + "].";
    for (const auto& property : owner_->PropertyNames(item, TLocPropKind::String)) text(item, property, itemPath + property);
    for (const auto& property : owner_->PropertyNames(item, TLocPropKind::Strings)) {
      if (IsExcluded(component, property)) RemoveEntriesUnder(Collections, itemPath + property, langDelim_);
      else GatherEntry(TStringsType::stCollections, itemPath + property, loc::Join(owner_->GetLines(item, property)));
    }
    for (const auto& property : owner_->PropertyNames(item, TLocPropKind::Object)) {
      TLocHandle object = owner_->ObjectProperty(item, property);
      // Another component of the form (a linked control) is gathered under its own name.
      if (!object || std::find(owned.begin(), owned.end(), object) != owned.end()) continue;
      if (IsExcluded(component, property)) {
        RemoveEntriesUnder(Collections, itemPath + property, langDelim_);
        continue;
      }
      for (const auto& inner : owner_->PropertyNames(object, TLocPropKind::String))
        text(object, inner, itemPath + property + "." + inner);
    }
  }
}

// The owner's entry, first in its list under the class name. A first line keyed by the form's
// name, or by a name that is no component's and holding the same text (the form's class was
// renamed), is the owner's own line and takes the class name as its key.
void TLocCustomLang::GatherOwnerEntry(TStringsType type, const std::string& text) {
  if (autoSkipEmpties_ && text.empty()) return;
  TLocStrings& list = *ListOfType(type);
  const std::string cls = owner_->ClassName();
  if (!list.empty()) {
    const std::string key = loc::KeyOf(list[0], langDelim_);
    bool sure = true;
    // A first line keyed by the form's name is always taken as the owner's. Any other key is taken
    // only if it is not the class name, no component is surely named by it, and its language-1
    // text equals the current text.
    if (key == owner_->Name() || (!loc::SameText(key, cls) && !text.empty() && loc::Field(list[0], langDelim_, 1) == text &&
                                  !NamedComponent(key, sure) && sure))
      list[0] = cls + list[0].substr(key.size());
  }
  if (list.empty() || !loc::SameText(loc::KeyOf(list[0], langDelim_), cls)) list.insert(list.begin(), NewEntryLine(cls, text));
  // Unlike GatherEntry, this writes the active column at run time as well, whenever it differs.
  if (loc::Field(list[0], langDelim_, activeLanguage_) != text) SetTranslation(list, text, activeLanguage_, cls);
}

void TLocCustomLang::GatherFormTexts() {
  // Nothing is gathered while translations are being read, since the form's texts are then the
  // ones being written.
  if (ReadingTranslations || !owner_) return;
  const TLocFormLookups lookups(owner_);
  const bool raise = DoRaiseExceptions;
  // The DoRaiseExceptions flag is turned off for the whole gathering and put back at the end.
  DoRaiseExceptions = false;
  const std::string cls = owner_->ClassName();
  // Here a property is excluded by its bare name for every component. For the smart exclusion, the
  // key is "ClassName.Property" of the owner only.
  auto excluded = [&](const char* property) { return loc::IndexOfText(excludedProperties_, property) >= 0; };
  auto smartExcluded = [&](const char* property) { return loc::IndexOfText(smartExcludeProps_, cls + "." + property) >= 0; };
  // The owner's own caption, hint, font and charset.
  for (auto [type, property] : {std::pair{TStringsType::stCaptions, "Caption"}, std::pair{TStringsType::stHints, "Hint"}}) {
    if (!OwnerHas(property, TLocPropKind::String)) continue;
    // Removing the owner's lines acts only at design time (RemoveComponentEntries).
    if (smartExcluded(property)) RemoveComponentEntries(*ListOfType(type), owner_->Self(), type);
    else if (!excluded(property) && IsOwnerTranslatable()) GatherOwnerEntry(type, owner_->GetText(owner_->Self(), property));
  }
  if (owner_->HasFont(owner_->Self())) {
    if (smartExcluded("Font")) {
      RemoveComponentEntries(Fonts, owner_->Self(), TStringsType::stFonts);
      RemoveComponentEntries(CharSets, owner_->Self(), TStringsType::stCharSets);
    } else if (!excluded("Font") && IsOwnerTranslatable()) {
      GatherOwnerEntry(TStringsType::stFonts, owner_->FontName(owner_->Self()));
      if (!excluded("Charset")) GatherOwnerEntry(TStringsType::stCharSets, CharsetName(owner_->FontCharset(owner_->Self())));
    }
  }
  // The reuse pool is emptied before each list is tidied and after it is gathered, so a line
  // removed from one list is never reused in another.
  removedLines_.clear();
  for (auto [type, property] : {std::pair{TStringsType::stCaptions, "Caption"}, std::pair{TStringsType::stHints, "Hint"},
                                std::pair{TStringsType::stDisplayLabels, "DisplayLabel"}}) {
    if (excluded(property)) continue;
    TidyList(type);
    CheckProperties(type);  // then the lines of properties the form does not have
    for (TLocHandle h : owner_->Components()) {
      if (SkippedByGathering(h)) continue;
      const std::string name = owner_->ComponentName(h);
      if (owner_->PropertyKind(h, property) != TLocPropKind::String) continue;
      if (IsExcluded(name, property)) {
        RemoveComponentEntries(*ListOfType(type), h, type);
        continue;
      }
      const std::string text = owner_->GetText(h, property);
      // Menu separators, captioned "-", carry no text to translate.
      if (type == TStringsType::stCaptions && text == "-" && owner_->ComponentClass(h) == "TMenuItem") continue;
      // A component linked to an action takes its caption and hint from the action, so they are
      // not gathered for it.
      if ((type == TStringsType::stCaptions || type == TStringsType::stHints) && owner_->LinkedToAction(h)) continue;
      GatherEntry(type, name, text);
    }
    removedLines_.clear();
  }
  // Fonts, then the charsets of the same fonts. A control that shows its parent's font has
  // none of its own to translate.
  if (ownerHasFont_ && !excluded("Font"))
    for (TStringsType type : {TStringsType::stFonts, TStringsType::stCharSets}) {
      const bool charset = type == TStringsType::stCharSets;
      TidyList(type);
      CheckProperties(type);
      for (TLocHandle h : owner_->Components()) {
        if (SkippedByGathering(h) || owner_->PropertyKind(h, "Font") != TLocPropKind::Font) continue;
        const std::string name = owner_->ComponentName(h);
        // Its entries are removed when the font or charset is excluded, or when the control shows
        // its parent's font.
        if (IsExcluded(name, "Font") || owner_->ParentFont(h) || (charset && IsExcluded(name, "Charset")))
          RemoveComponentEntries(*ListOfType(type), h, type);
        else
          GatherEntry(type, name, charset ? CharsetName(owner_->FontCharset(h)) : owner_->FontName(h));
      }
      removedLines_.clear();
    }
  // String lists: the components' own (of a string-list class), then those of a component's
  // "Properties" object. A form storage's lists name properties, they are no texts.
  TidyList(TStringsType::stMultiLines);
  CheckProperties(TStringsType::stMultiLines);
  for (TLocHandle h : owner_->Components()) {
    if (SkippedByGathering(h) || owner_->ComponentClass(h) == "TFormStorage") continue;
    const std::string name = owner_->ComponentName(h);
    for (const auto& property : owner_->PropertyNames(h, TLocPropKind::Strings)) {
      const std::string type = owner_->PropertyClassName(h, property);
      // Only properties of class TStrings, or of a class that IsStringsClass accepts, are
      // gathered.
      if (!loc::SameText(type, "TStrings") && !IsStringsClass(type)) continue;
      if (IsExcluded(name, property)) RemoveEntriesUnder(MultiLines, name + "." + property, langDelim_);
      else GatherEntry(TStringsType::stMultiLines, name + "." + property, loc::CommaText(owner_->GetLines(h, property)));
    }
  }
  for (TLocHandle h : owner_->Components()) {
    if (SkippedByGathering(h) || owner_->ComponentClass(h) == "TFormStorage") continue;
    TLocHandle properties = owner_->ObjectProperty(h, "Properties");
    if (!properties) continue;
    const std::string name = owner_->ComponentName(h), path = name + ".Properties";
    // Excluding "Properties" as a whole removes every entry under "Name.Properties".
    if (IsExcluded(name, "Properties")) {
      RemoveEntriesUnder(MultiLines, path, langDelim_);
      continue;
    }
    for (const auto& property : owner_->PropertyNames(properties, TLocPropKind::Strings)) {
      if (IsExcluded(name, "Properties." + property))
        RemoveEntriesUnder(MultiLines, path + "." + property, langDelim_);
      else
        GatherEntry(TStringsType::stMultiLines, path + "." + property, loc::CommaText(owner_->GetLines(properties, property)));
    }
  }
  removedLines_.clear();
  // Other string properties: the form's own first (under its Name), then its components'.
  TidyList(TStringsType::stOtherStrings);
  CheckProperties(TStringsType::stOtherStrings);
  std::vector<TLocHandle> walked = owner_->Components();
  // The owner is walked first and keyed by its Name, not by its class name as in the caption and
  // hint lists.
  walked.insert(walked.begin(), owner_->Self());
  for (TLocHandle h : walked) {
    const bool isOwner = h == owner_->Self();
    // The owner is skipped when it has no Name or is not translatable; components go through the
    // usual skip rules.
    if (isOwner ? owner_->Name().empty() || !IsOwnerTranslatable() : SkippedByGathering(h)) continue;
    const std::string name = isOwner ? owner_->Name() : owner_->ComponentName(h);
    for (const auto& property : owner_->PropertyNames(h, TLocPropKind::String)) {
      // These three properties belong to their own lists and are not repeated here.
      if (property == "Caption" || property == "Hint" || property == "DisplayLabel") continue;
      if (IsExcluded(name, property)) RemoveEntriesUnder(OtherStrings, name + "." + property, langDelim_);
      else GatherEntry(TStringsType::stOtherStrings, name + "." + property, owner_->GetText(h, property));
    }
  }
  removedLines_.clear();
  // Collections: the component's own, then those of its "Properties" object.
  TidyList(TStringsType::stCollections);
  CheckProperties(TStringsType::stCollections);
  for (TLocHandle h : owner_->Components()) {
    if (SkippedByGathering(h)) continue;
    const std::string name = owner_->ComponentName(h);
    for (const auto& property : owner_->PropertyNames(h, TLocPropKind::Collection)) {
      if (IsExcluded(name, property)) RemoveEntriesUnder(Collections, name + "." + property, langDelim_);
      else GatherCollection(h, property, name + "." + property, name);
    }
    TLocHandle properties = owner_->ObjectProperty(h, "Properties");
    if (!properties) continue;
    for (const auto& property : owner_->PropertyNames(properties, TLocPropKind::Collection)) {
      const std::string path = name + ".Properties." + property;
      // A Properties collection is dropped when "Properties" itself, its dotted path, or its bare
      // property name is excluded for the component.
      if (IsExcluded(name, "Properties") || IsExcluded(name, "Properties." + property) || IsExcluded(name, property))
        RemoveEntriesUnder(Collections, path, langDelim_);
      else
        GatherCollection(properties, property, path, name);
    }
  }
  removedLines_.clear();
  // Extended translations are gathered last, after every list has been tidied and filled.
  GatherExtended();
  DoRaiseExceptions = raise;
}
