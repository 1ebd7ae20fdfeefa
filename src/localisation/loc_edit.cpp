// Editing translation lines one key at a time, tidying the lists against the owner's
// components, and gathering the form's current texts into the lists.
#include "localisation/loc_strings.h"
#include "localisation/locComp.h"

void TLocCustomLang::SetTranslation(TLocStrings& list, const std::string& value, int n, const std::string& key) {
  // Outside design time, a change to Strings also reaches the lookup collections names_ and
  // resources_. In each one, only the first item whose name matches ignoring case is touched, and
  // only when n falls within its values.
  if (&list == &Strings && !designing_) {
    for (TLocStringsCollection* c : {&names_, &resources_})
      for (int i = 0; i < c->Count(); ++i)
        if (loc::SameText(c->Items(i).Name, key)) {
          auto& values = c->Items(i).Values;
          if (n >= 1 && n <= static_cast<int>(values.size())) values[n - 1] = value;
          break;
        }
  }
  // Value n is the field after the n-th delimiter. A missing key, n below 1, or a line with fewer
  // than n delimiters leaves the line as it is.
  const int at = loc::IndexOfKey(list, key, langDelim_);
  if (at < 0 || n < 1) return;
  std::string& line = list[at];
  const int count = loc::DelimiterCount(line, langDelim_);
  if (count < n) return;
  size_t start = 0;
  // For "key<d>a<d>b<d>" and n = 2, start lands just past the second delimiter, on "b". end finds
  // the next delimiter, so the value "x" gives "key<d>a<d>x<d>".
  for (int i = 0; i < n; ++i) start = line.find(langDelim_, start) + 1;
  const size_t end = line.find(langDelim_, start);
  if (end == std::string::npos) line = line.substr(0, start) + value;
  else line = line.substr(0, start) + value + line.substr(end);
}

void TLocCustomLang::RenameComponent(const std::string& oldName, const std::string& newName) {
  // The owner's lines are keyed by "T" plus its name, so renaming the owner from "Form1" to "Main"
  // rewrites keys "TForm1" to "TMain".
  if (newName.empty()) return;
  const bool isOwner = owner_ && oldName == owner_->Name();
  const std::string from = isOwner ? "T" + oldName : oldName;
  const std::string to = isOwner ? "T" + newName : newName;
  auto rename = [&](TLocStrings& list) {
    for (auto& line : list) {
      // A key ends at its first "." or delimiter and must equal `from` exactly, so renaming
      // "Button1" leaves "Button10.Caption" alone.
      const size_t end = line.find_first_of(std::string(".") + langDelim_);
      if (line.substr(0, end) == from) line = to + line.substr(from.size());
    }
  };
  for (int t = 0; t < kStringsTypeCount; ++t)
    if (TLocStrings* list = ListOfType(StringsTypeAt(t))) rename(*list);
  rename(doNotTranslate_);
  rename(smartExcludeProps_);
  for (int i = 0; i < ExtendedTranslations.Count(); ++i) {
    std::string& id = ExtendedTranslations.Items(i).Identifier;
    // Extended identifiers change only when they begin with the old name followed by "." (case
    // counting); they never use the "T" form of the owner's name.
    if (id.compare(0, oldName.size() + 1, oldName + ".") == 0) id = newName + id.substr(oldName.size());
  }
}

void TLocCustomLang::RemoveComponentEntries(TLocStrings& list, TLocHandle component, TStringsType type) {
  // Works only at design time, with an owner and a list whose first line is not empty.
  if (!designing_ || !owner_ || list.empty() || list[0].empty()) return;
  const std::string name = component == owner_->Self() ? owner_->ClassName() : owner_->ComponentName(component);
  const bool dotted = type == TStringsType::stMultiLines || type == TStringsType::stOtherStrings ||
                      type == TStringsType::stCollections;
  // A delimiter closes the component name in undotted lists, so removing "Button1" does not remove
  // "Button10<d>...". Walking backwards keeps the indexes not yet visited valid after an erase.
  const std::string prefix = name + (dotted ? std::string(".") : std::string(1, langDelim_));
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
    if (list[i].compare(0, prefix.size(), prefix) == 0) list.erase(list.begin() + i);
}

// Returns the first removed line whose active-language value equals `text`, or whose language 1
// value does when the active one is empty. Returns an empty string when none matches.
std::string TLocCustomLang::FindRemovedLine(const std::string& text) const {
  for (const auto& line : removedLines_) {
    std::string v = loc::Field(line, langDelim_, activeLanguage_);
    if (v.empty()) v = loc::Field(line, langDelim_, 1);
    if (v == text) return line;
  }
  return {};
}

void TLocCustomLang::TidyList(TStringsType type) {
  // These types are not tidied against components here. Lines that are removed go to
  // removedLines_, so that a component renamed with the same text can take its old translations
  // back.
  if (!owner_ || type == TStringsType::stDlgsCaptions || type == TStringsType::stStrings ||
      type == TStringsType::stLocales)
    return;
  TLocStrings* list = ListOfType(type);
  if (!list) return;
  auto owned = [&](const std::string& name) {
    return owner_->FindComponent(name) != nullptr || loc::SameText(name, owner_->ClassName()) || name == owner_->Name();
  };
  if (type == TStringsType::stCollections) {
    for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
      // Keys read "Component.Path[index]". A component that is not found removes the line. A path
      // under "Properties." is looked up on that object property instead.
      const std::string key = loc::KeyOf((*list)[i], langDelim_);
      const size_t dot = key.find('.'), open = key.find('['), close = key.find(']');
      TLocHandle h = owner_->FindComponent(key.substr(0, dot));
      bool remove = !h;
      if (h && dot != std::string::npos && open != std::string::npos && close != std::string::npos && open > dot) {
        std::string path = key.substr(dot + 1, open - dot - 1);
        TLocHandle holder = h;
        if (path.compare(0, 11, "Properties.") == 0) {
          holder = owner_->ObjectProperty(h, "Properties");
          path = path.substr(11);
        }
        if (holder && owner_->PropertyKind(holder, path) == TLocPropKind::Collection) {
          int index = -1;
          try {
            // A non-numeric index makes stoi throw. The catch keeps index at -1, so the line is
            // removed.
            index = std::stoi(key.substr(open + 1, close - open - 1));
          } catch (...) {
          }
          // With a collection of 3 items, "[3]" fails 3 >= 3 and the line is removed, while "[2]"
          // stays.
          remove = index < 0 || index >= owner_->CollectionCount(holder, path);
        }
      }
      if (remove) {
        removedLines_.push_back((*list)[i]);
        list->erase(list->begin() + i);
      }
    }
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
      if (dotted) name = name.substr(0, name.find('.'));
      if (owned(name)) continue;
      removedLines_.push_back((*list)[i]);
      list->erase(list->begin() + i);
    }
    // Lines of action-linked components are dropped without going to removedLines_, so they are
    // never restored.
    if (!KeepActionTexts && (type == TStringsType::stCaptions || type == TStringsType::stHints))
      for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i)
        if (TLocHandle h = owner_->FindComponent(loc::KeyOf((*list)[i], langDelim_)); h && owner_->LinkedToAction(h))
          list->erase(list->begin() + i);
  }
  if (autoSkipEmpties_)
    for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
      const std::string& line = (*list)[i];
      bool empty = true;
      // A line is dropped only when all numOfLanguages_ values are empty.
      for (int n = 1; n <= numOfLanguages_; ++n) empty = empty && loc::Field(line, langDelim_, n).empty();
      if (empty) list->erase(list->begin() + i);
    }
}

void TLocCustomLang::GatherFormTexts() {
  if (ReadingTranslations || !owner_) return;
  const bool raise = DoRaiseExceptions;
  // Exceptions are switched off while gathering and restored at the end.
  DoRaiseExceptions = false;
  const std::string cls = owner_->ClassName();
  auto newLine = [&](const std::string& id, const std::string& text) {
    // For id "Btn", text "OK" and 2 languages, this gives "Btn<d>OK<d><d>", with the form's text
    // as value 1.
    return id + langDelim_ + text + std::string(static_cast<size_t>(numOfLanguages_), langDelim_);
  };
  // The owner's own caption and hint, first in their lists under the class name.
  for (auto [type, property] : {std::pair{TStringsType::stCaptions, "Caption"}, std::pair{TStringsType::stHints, "Hint"}}) {
    TLocStrings& list = *ListOfType(type);
    if (!OwnerHas(property, TLocPropKind::String)) continue;
    if (loc::IndexOfText(smartExcludeProps_, cls + "." + property) >= 0) {
      RemoveComponentEntries(list, owner_->Self(), type);
      continue;
    }
    if (loc::IndexOfText(excludedProperties_, property) >= 0 || !IsOwnerTranslatable()) continue;
    const std::string text = owner_->GetText(owner_->Self(), property);
    if (autoSkipEmpties_ && text.empty()) continue;
    if (!list.empty()) {
      const std::string key = loc::KeyOf(list[0], langDelim_);
      // An entry keyed by the form's name, or one whose language 1 value equals the current text,
      // is rekeyed to the class name instead of being duplicated.
      if (key == owner_->Name()) list[0] = cls + list[0].substr(key.size());
      else if (!loc::SameText(key, cls) && !text.empty() && loc::Field(list[0], langDelim_, 1) == text)
        list[0] = cls + list[0].substr(key.size());
    }
    if (list.empty() || !loc::SameText(loc::KeyOf(list[0], langDelim_), cls)) list.insert(list.begin(), newLine(cls, text));
    // The form's current text becomes the active language's value.
    if (loc::Field(list[0], langDelim_, activeLanguage_) != text) SetTranslation(list, text, activeLanguage_, cls);
  }
  // Clearing after each list ensures that a removed line is restored only into the list it came
  // from.
  removedLines_.clear();
  auto gather = [&](TStringsType type, const std::string& id, const std::string& text) {
    TLocStrings& list = *ListOfType(type);
    const int at = loc::IndexOfKey(list, id, langDelim_);
    if (at >= 0) {
      const std::string stored = loc::Field(list[at], langDelim_, activeLanguage_);
      // Only at design time is a changed text written back. An empty value in a language other
      // than 1 is left empty rather than filled with the form's text.
      if (designing_ && stored != text && !(stored.empty() && activeLanguage_ != 1))
        SetTranslation(list, text, activeLanguage_, id);
      return;
    }
    const std::string removed = FindRemovedLine(text);
    // A restored line keeps all the values of the removed line, under the new id.
    if (!removed.empty()) list.push_back(id + removed.substr(loc::KeyOf(removed, langDelim_).size()));
    else if (!(autoSkipEmpties_ && text.empty())) list.push_back(newLine(id, text));
  };
  auto skipped = [&](TLocHandle h) {
    const std::string name = owner_->ComponentName(h);
    // Unnamed components are skipped, as are names listed in doNotTranslate_ and classes listed
    // there as "!" plus the class name.
    return name.empty() || loc::IndexOfText(doNotTranslate_, name) >= 0 ||
           loc::IndexOfText(doNotTranslate_, "!" + owner_->ComponentClass(h)) >= 0;
  };
  for (auto [type, property] : {std::pair{TStringsType::stCaptions, "Caption"}, std::pair{TStringsType::stHints, "Hint"},
                                std::pair{TStringsType::stDisplayLabels, "DisplayLabel"}}) {
    if (loc::IndexOfText(excludedProperties_, property) >= 0) continue;
    TidyList(type);
    for (TLocHandle h : owner_->Components()) {
      if (skipped(h)) continue;
      const std::string name = owner_->ComponentName(h);
      if (owner_->PropertyKind(h, property) != TLocPropKind::String) continue;
      if (IsExcluded(name, property)) {
        RemoveComponentEntries(*ListOfType(type), h, type);
        continue;
      }
      const std::string text = owner_->GetText(h, property);
      // Menu separators, whose caption is "-", are not gathered.
      if (type == TStringsType::stCaptions && text == "-" && owner_->ComponentClass(h) == "TMenuItem") continue;
      if ((type == TStringsType::stCaptions || type == TStringsType::stHints) && owner_->LinkedToAction(h)) continue;
      gather(type, name, text);
    }
    removedLines_.clear();
  }
  TidyList(TStringsType::stMultiLines);
  for (TLocHandle h : owner_->Components()) {
    if (skipped(h)) continue;
    for (const auto& property : owner_->PropertyNames(h, TLocPropKind::Strings)) {
      if (IsExcluded(owner_->ComponentName(h), property)) continue;
      // The lines of a multi-line property are joined by CommaText into one value.
      gather(TStringsType::stMultiLines, owner_->ComponentName(h) + "." + property,
             loc::CommaText(owner_->GetLines(h, property)));
    }
  }
  removedLines_.clear();
  TidyList(TStringsType::stOtherStrings);
  for (TLocHandle h : owner_->Components()) {
    if (skipped(h)) continue;
    for (const auto& property : owner_->PropertyNames(h, TLocPropKind::String)) {
      // Caption, Hint and DisplayLabel were handled in the first pass, so they are skipped here
      // even when excludedProperties_ kept them out of it.
      if (property == "Caption" || property == "Hint" || property == "DisplayLabel" || IsExcluded(owner_->ComponentName(h), property))
        continue;
      gather(TStringsType::stOtherStrings, owner_->ComponentName(h) + "." + property, owner_->GetText(h, property));
    }
  }
  removedLines_.clear();
  GatherExtended();
  // The caller's exception setting is restored only after the extended translations are gathered.
  DoRaiseExceptions = raise;
}
