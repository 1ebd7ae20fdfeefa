// Text export and import of the translation lists: an ini-style file shared by every form
// of a program, each key prefixed with its form's class name. The reading of such a file
// (parsed once, columns planned, one kind at a time) is in loc_text_import.cpp.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "localisation/loc_file_names.h"
#include "localisation/loc_lists_change.h"
#include "localisation/memory_ini_file.h"
#include "localisation/loc_read_limits.h"
#include "localisation/loc_strings.h"
#include "localisation/loc_text_import.h"
#include "localisation/ltb_file.h"
#include "localisation/translation_component.h"
#include "platform/paths.h"
#include "platform/textfile.h"

using namespace loc_text;

namespace {

// The file an export updates, read within the limits of any translation file: one beyond
// them is refused before anything is written over it.
void Load(TMemIniFile& ini, const std::string& stream) {
  // The limits come from ReadLimits, the same ones used for any translation file. If SetText
  // refuses, its reason is appended to "the file to update" and thrown, so callers never reach
  // Store and the caller's text stays as it was.
  const TLocReadLimits& limits = ReadLimits();
  std::string refusal;
  if (!ini.SetText(stream, {limits.entries, limits.sections}, &refusal))
    throw std::runtime_error("the file to update " + refusal);
}

void Store(const TMemIniFile& ini, std::string& stream) {
  TLocStrings lines;
  // Store replaces the whole stream with the ini's lines. Join ends every line with CR LF,
  // including the last.
  ini.GetStrings(lines);
  stream = loc::Join(lines);
}

}  // namespace

void TLocCustomLang::WriteLanguageNames(TMemIniFile& ini) const {
  // The section is erased first, so that names of languages beyond numOfLanguages_ left by an
  // earlier export do not survive.
  ini.EraseSection(kNamesSection);
  for (int i = 1; i <= numOfLanguages_; ++i) {
    // langNames_ may be shorter than numOfLanguages_. A missing or empty name is written as a
    // placeholder: the third language with no name becomes "Language N3".
    const std::string name = i <= static_cast<int>(langNames_.size()) ? langNames_[i - 1] : std::string();
    ini.WriteString(kNamesSection, "Language_" + std::to_string(i), name.empty() ? "Language N" + std::to_string(i) : name);
  }
}

int TLocCustomLang::WriteKind(TStringsType type, TMemIniFile& ini, const std::string& delimiter) {
  TLocStrings* list = ListOfType(type);
  // Returns -1 without touching the ini when the kind has no list or there is no owning form.
  // Otherwise it returns the number of lines the list holds.
  if (!list || !owner_) return -1;
  const char* section = kTextSections[Ordinal(type)];
  ini.WriteString("OPTIONS", "DELIMITER", delimiter);
  WriteLanguageNames(ini);
  ini.EraseSection(kMisspeltNamesSection);
  const std::string cls = owner_->ClassName();
  std::vector<std::pair<std::string, std::string>> writes;
  writes.reserve(list->size());
  for (const auto& line : *list) {
    // For bracketed kinds, '[' and ']' in a key become '-' and '+': "Items[0]" is written as
    // "Items-0+". ImportLanguage reverses this with Unbracket.
    std::string key = loc::KeyOf(line, langDelim_);
    if (Bracketed(type)) {
      std::replace(key.begin(), key.end(), '[', '-');
      std::replace(key.begin(), key.end(), ']', '+');
    }
    // The value is everything after the first langDelim_; a line without it exports an empty
    // value. Were langDelim_ '|' and the file delimiter ";;", "Btn|Ok|Oui|" gives key "Btn" and
    // value "Ok;;Oui;;".
    const size_t d = line.find(langDelim_);
    std::string value = d == std::string::npos ? std::string() : line.substr(d + 1);
    value = loc::ReplaceText(value, std::string(1, langDelim_), delimiter);
    // Line breaks become bytes, so that a multi-line value stays on a single ini line.
    loc::LineBreaksToBytes(value);
    writes.emplace_back(cls + "." + key, std::move(value));
  }
  // All keys of the kind go to the section in one WriteStrings call, each prefixed with the form's
  // class name.
  ini.WriteStrings(section, writes);
  // Old-style keys of this form (by its component name) go: the section's lines that begin
  // with that name and ".".
  if (!owner_->Name().empty()) {
    const std::string oldPrefix = owner_->Name() + ".";
    // A key at least as long as the prefix is tested on its own start. A shorter key is tested on
    // its whole line text "key=value", which matches the section's lines as the comment above
    // describes them.
    ini.DeleteKeys(section, [&oldPrefix](const std::string& key, const std::string& value) {
      if (key.size() >= oldPrefix.size()) return key.compare(0, oldPrefix.size(), oldPrefix) == 0;
      return (key + "=" + value).compare(0, oldPrefix.size(), oldPrefix) == 0;
    });
  }
  return static_cast<int>(list->size());
}

void TLocCustomLang::WriteExtended(TMemIniFile& ini, const std::string& delimiter) {
  // The extended section has its own delimiter entry, under "Options"/"Delimiter".
  ini.WriteString("Options", "Delimiter", delimiter);
  WriteLanguageNames(ini);
  std::vector<std::pair<std::string, std::string>> writes;
  const TLocFormLookups lookups(owner_);  // each item's path names its component as it is called now
  for (int k = 0; k < ExtendedTranslations.Count(); ++k) {
    const auto& item = ExtendedTranslations.Items(k);
    // Each item yields two keys: "<class>.<identifier>" holding the values with langDelim_
    // replaced by the file delimiter, and the same key with "_TypeKind" holding the property
    // type's name.
    const std::string key = owner_->ClassName() + "." + item.Identifier();
    writes.emplace_back(key, loc::ReplaceText(item.Values, std::string(1, langDelim_), delimiter));
    writes.emplace_back(key + "_TypeKind", TypeKindName(item.PropertyType));
  }
  if (!writes.empty()) ini.WriteStrings("Extended", writes);
  // EnsureSection makes an "Extended" section exist even when no item was written.
  ini.EnsureSection("Extended");
}

int TLocCustomLang::SaveTypeToStream(TStringsType type, std::string& stream, const std::string& delimiter) {
  // The checks come before Load, so a call that cannot write leaves the stream unparsed and
  // unchanged.
  if (!ListOfType(type) || !owner_) return -1;
  TMemIniFile ini;
  Load(ini, stream);
  // The result is WriteKind's count of lines.
  const int lines = WriteKind(type, ini, delimiter);
  Store(ini, stream);
  return lines;
}

void TLocCustomLang::SaveExtendedToStream(std::string& stream, const std::string& delimiter) {
  // Without an owning form nothing is parsed or written.
  if (!owner_) return;
  TMemIniFile ini;
  Load(ini, stream);
  WriteExtended(ini, delimiter);
  Store(ini, stream);
}

void TLocCustomLang::SaveAllToText(std::string& text, const std::string& delimiter) {
  // The text is parsed once and written once, whatever the number of kinds.
  TMemIniFile ini;
  Load(ini, text);
  // WriteKind's -1 for a kind without a list is ignored; that kind is simply left out.
  for (int t = 0; t < kStringsTypeCount; ++t) WriteKind(StringsTypeAt(t), ini, delimiter);
  if (owner_) WriteExtended(ini, delimiter);
  Store(ini, text);
}

void TLocCustomLang::SaveToStream(std::string& stream, const std::string& delimiter) {
  // The file is built from an empty text, so unlike SaveAllToText no earlier content of the stream
  // is kept. The stream is assigned only once the whole text is built.
  std::string memory;
  SaveAllToText(memory, delimiter);
  stream = memory;
}

// ---------------------------------------------------------------- loads and merges

bool TLocCustomLang::Fail(const std::string& reason) {
  // Fail records the reason and returns false, so that a bool lambda or method can end with a
  // single return Fail(...).
  mergeError_ = reason;
  return false;
}

void TLocCustomLang::FinishKind(TStringsType type) {
  // While loadingLists_ is set, a batch load is running that tidies and applies once at its end. A
  // per-kind finish here would repeat that work for each kind.
  if (loadingLists_) return;
  TidyList(type);
  // Only the stStrings kind feeds the string collections, so only it rebuilds them.
  if (type == TStringsType::stStrings) UpdateStringCollections();
  ApplyLanguage();
}

int TLocCustomLang::LoadTypeFromStream(TStringsType type, const std::string& stream, bool clearFirst) {
  mergeError_.clear();
  TLocStrings* list = ListOfType(type);
  if (!list || !owner_) return -1;
  // candidates stays -1 when parsing or planning fails, and that case goes to Fail with the
  // parser's or planner's error. ReadKind's count is returned on success.
  int candidates = -1;
  const bool loaded = AllOrNothing("", [&] {
    TLocTextFile file;
    TLocColumnPlan plan;
    TLocStrings lines;
    std::string error;
    // ReadKind fills `lines` only; the kind's list is not replaced until the whole file has been
    // read.
    if (file.Parse(stream, error) && TLocTextImport::Plan(*this, file, TLocColumns::KeepAndAdd, plan, error))
      candidates = TLocTextImport::ReadKind(*this, type, file, *list, clearFirst, plan, lines, error);
    if (candidates < 0) return Fail(error);
    // The whole file has read: the component changes now.
    *list = std::move(lines);
    // The file's language names are committed after the list, using the plan that mapped the
    // file's columns onto ours.
    TLocTextImport::CommitNames(*this, file, plan);
    LocStep(TLocStep::Lists);
    FinishKind(type);
    return true;
  });
  return loaded ? candidates : -1;
}

// Parses a text translation file and works out how its language columns map onto ours.
bool TLocCustomLang::ParseAndPlan(const std::string& bytes, bool requireTranslation, TLocColumns columns,
                                  TLocTextFile& file, TLocColumnPlan& plan, std::string& error) const {
  if (!file.Parse(bytes, error)) return false;
  // With requireTranslation, a file that parses but has no translation section is refused before
  // any planning.
  if (requireTranslation && !file.HasTranslationSections()) {
    error = "not a translation file";
    return false;
  }
  return TLocTextImport::Plan(*this, file, columns, plan, error);
}

bool TLocCustomLang::LoadWholeText(const std::string& bytes, bool clearFirst, bool requireTranslation) {
  mergeError_.clear();
  if (!owner_) return Fail("the component has no form");
  try {
    TLocTextFile file;
    TLocColumnPlan plan;
    std::string error;
    // clearFirst takes the file's own language columns (FileNames); otherwise the current ones are
    // kept and the file's new languages are added (KeepAndAdd).
    if (!ParseAndPlan(bytes, requireTranslation, clearFirst ? TLocColumns::FileNames : TLocColumns::KeepAndAdd, file,
                      plan, error))
      return Fail(error);
    std::vector<std::pair<TStringsType, TLocStrings>> lists;
    for (int t = 0; t < kStringsTypeCount; ++t) {
      const TStringsType type = StringsTypeAt(t);
      TLocStrings* list = ListOfType(type);
      if (!list) continue;
      TLocStrings lines;
      // Each kind is read aside into `lists`. A fault in any kind or in the extended items returns
      // before any list changes, so every kind stays as it was.
      if (TLocTextImport::ReadKind(*this, type, file, *list, clearFirst, plan, lines, error) < 0) return Fail(error);
      lists.emplace_back(type, std::move(lines));
    }
    std::vector<TLocExtendedItem> items;
    if (!TLocTextImport::ReadExtended(*this, file, clearFirst, plan, items, error)) return Fail(error);
    // The whole file has read: the component changes now.
    for (auto& [type, lines] : lists) *ListOfType(type) = std::move(lines);
    TLocTextImport::CommitNames(*this, file, plan);
    ExtendedTranslations.Clear();
    for (auto& item : items) ExtendedTranslations.Add() = std::move(item);
    LocStep(TLocStep::Lists);
    // Collections are not rebuilt and the language is not applied here; LoadFromStream does both
    // once after this returns.
    for (const auto& entry : lists) TidyList(entry.first);
    return true;
  } catch (const std::bad_alloc&) {
    return Fail("the file is too large for memory");
  }
}

void TLocCustomLang::LoadExtendedFromStream(const std::string& stream, bool clearFirst) {
  mergeError_.clear();
  if (!owner_) return;
  AllOrNothing("", [&] {
    TLocTextFile file;
    std::string error;
    TLocColumnPlan plan;
    // Keep maps the file only onto the current language columns, so an extended load adds no
    // language.
    if (!file.Parse(stream, error) || !TLocTextImport::Plan(*this, file, TLocColumns::Keep, plan, error))
      return Fail(error);
    std::vector<TLocExtendedItem> items;
    if (!TLocTextImport::ReadExtended(*this, file, clearFirst, plan, items, error)) return Fail(error);
    // Every current extended item is replaced by the items read.
    ExtendedTranslations.Clear();
    for (auto& item : items) ExtendedTranslations.Add() = std::move(item);
    LocStep(TLocStep::Lists);
    return true;
  });
}

bool TLocCustomLang::LoadFromStream(const std::string& stream, bool clearFirst) {
  return AllOrNothing("", [&] {
    {
      // pass holds loadingLists_ only inside these braces, so FinishKind is silenced for the load.
      // The collections are then rebuilt and the language applied once.
      TLocLoadingLists pass(loadingLists_);
      if (!LoadWholeText(stream, clearFirst, false)) return false;
    }
    UpdateStringCollections();
    ApplyLanguage();
    return true;
  });
}

bool TLocCustomLang::MergeTextKinds(const std::string& bytes, int onlyKind, bool requireTranslation) {
  mergeError_.clear();
  if (!owner_) return Fail("the component has no form");
  try {
    TLocTextFile file;
    TLocColumnPlan plan;
    std::string error;
    if (!ParseAndPlan(bytes, requireTranslation, TLocColumns::Keep, file, plan, error)) return Fail(error);
    std::vector<std::pair<TStringsType, TLocStrings>> lists;
    for (int t = 0; t < kStringsTypeCount; ++t) {
      const TStringsType type = StringsTypeAt(t);
      TLocStrings* list = ListOfType(type);
      // onlyKind is a kind's ordinal, or -1 for every kind that has a list.
      if (!list || (onlyKind >= 0 && onlyKind != t)) continue;
      TLocStrings lines;
      // Each kind is read as if cleared (clearFirst true); MergeLines then combines those lines
      // with the current list. The lists are assigned only after every kind has read.
      if (TLocTextImport::ReadKind(*this, type, file, *list, true, plan, lines, error) < 0) return Fail(error);
      lists.emplace_back(type, MergeLines(std::move(lines), *list, langDelim_));
    }
    for (auto& [type, lines] : lists) *ListOfType(type) = std::move(lines);
    LocStep(TLocStep::Lists);
    return true;
  } catch (const std::bad_alloc&) {
    return Fail("the file is too large for memory");
  }
}

bool TLocCustomLang::MergeTypeFromStream(TStringsType type, const std::string& stream) {
  // A kind without a list returns false at once, without parsing the stream.
  if (!ListOfType(type)) return false;
  return AllOrNothing("", [&] {
    if (!MergeTextKinds(stream, Ordinal(type), false)) return false;
    FinishKind(type);
    return true;
  });
}

bool TLocCustomLang::MergeAllFromStream(const std::string& stream) {
  return AllOrNothing("", [&] {
    {
      TLocLoadingLists pass(loadingLists_);
      if (!MergeTextKinds(stream, -1, false)) return false;
      // Tidying runs here, since FinishKind is silenced while pass is alive. Applying the language
      // is left to MergeAllFromStreamAndApply.
      for (int t = 0; t < kStringsTypeCount; ++t)
        if (ListOfType(StringsTypeAt(t))) TidyList(StringsTypeAt(t));
    }
    UpdateStringCollections();
    return true;
  });
}

bool TLocCustomLang::MergeAllFromStreamAndApply(const std::string& stream) {
  // A merge that fails leaves the form as it is.
  return AllOrNothing("", [&] {
    if (!MergeAllFromStream(stream)) return false;
    ApplyLanguage();
    return true;
  });
}

namespace {

// Part j (1-based) of a file value split at the file delimiter; empty past its end.
std::string FilePart(const std::string& raw, const std::string& delimiter, int j) {
  size_t from = 0;
  // Each round skips one field. With raw "a;;b;;c", delimiter ";;" and j 2, from becomes 3 and "b"
  // is returned. With j 4, the third search fails and an empty string is returned.
  for (int k = 1; k < j; ++k) {
    const size_t at = raw.find(delimiter, from);
    if (at == std::string::npos) return {};
    from = at + delimiter.size();
  }
  const size_t at = raw.find(delimiter, from);
  return raw.substr(from, at == std::string::npos ? std::string::npos : at - from);
}

}  // namespace

std::shared_ptr<const TLocTextFile> TLocCustomLang::ImportFile(const std::string& fileName) {
  // importFile_ is set only by ImportLanguageAll, so the kinds of one batch share a single parse
  // of the same file name.
  if (importFile_ && importFileName_ == fileName) return importFile_;  // parsed once for every kind
  // A missing file returns null without setting mergeError_. ImportLanguageAll tells a missing
  // file from an unreadable one this way.
  if (loc::FileMissing(fileName)) return nullptr;
  std::shared_ptr<TLocTextFile> file;
  const bool parsed = Reported(fileName, [&] {
    file = std::make_shared<TLocTextFile>();
    std::string error;
    // Fail runs only when Parse fails, recording the file name with the error and making the
    // lambda return false.
    return file->Parse(ReadTranslationFile(fileName), error) || Fail(fileName + ": " + error);
  });
  return parsed ? file : nullptr;
}

namespace {
// The file's number of a language by its name (case counts), 0 when it has none.
int FileLanguage(const TLocTextFile& file, const std::string& languageName) {
  // Matching is exact in case and the result is 1-based. The component's own names, by contrast,
  // are matched with IndexOfText, which ignores case.
  for (size_t i = 0; i < file.names.size(); ++i)
    if (file.names[i] == languageName) return static_cast<int>(i) + 1;
  return 0;
}
}  // namespace

void TLocCustomLang::ImportLanguage(TStringsType type, const std::string& fileName, const std::string& languageName) {
  mergeError_.clear();
  TLocStrings* list = ListOfType(type);
  if (languageName.empty() || !list || !owner_) return;
  const std::shared_ptr<const TLocTextFile> parsed = ImportFile(fileName);
  if (!parsed) return;
  const TLocTextFile& file = *parsed;
  const int j = FileLanguage(file, languageName);
  if (j == 0) {
    if (DoRaiseExceptions) throw std::runtime_error(languageName + " not found in " + fileName);
    return;
  }
  // n is the component's 1-based number for the language, 0 when the language is new. A new
  // language is refused once numOfLanguages_ reaches kMaxLanguages.
  int n = loc::IndexOfText(langNames_, languageName) + 1;
  if (n == 0 && numOfLanguages_ >= kMaxLanguages)
    return void(Fail(fileName + ": a component holds at most " + std::to_string(kMaxLanguages) + " languages"));
  AllOrNothing(fileName, [&] {
    // Every value is read and checked before the list changes.
    const TMemIniEntry* keys = file.ini.Entry(kTextSections[Ordinal(type)]);
    const std::string prefix = owner_->ClassName() + ".";
    std::vector<std::pair<std::string, std::string>> values;
    for (int i = 0; keys && i < keys->Count(); ++i) {
      const std::string& key = keys->Name(i);
      // Repeated keys and keys not starting with "<class>." (case ignored) are skipped, so other
      // forms' entries in a shared file are left alone.
      if (RepeatedKey(*keys, i) || !loc::StartsText(prefix, key)) continue;
      std::string entry = key.substr(prefix.size());
      if (Bracketed(type)) Unbracket(entry);
      std::string part = FilePart(keys->Value(i), file.delimiter, j);
      loc::BytesToLineBreaks(part);
      // A value holding langDelim_ would split into extra language fields, so the whole import
      // fails instead.
      if (part.find(langDelim_) != std::string::npos)
        return Fail(fileName + ": the value of " + key + " holds the delimiter byte");
      if (IsAppliedKind(type))
        if (const std::string why = ValueBeyondLimits(part, IsListKind(type)); !why.empty())
          return Fail(fileName + ": the value of " + key + " in language " + std::to_string(n ? n : numOfLanguages_ + 1) +
                      " " + why);
      values.emplace_back(std::move(entry), std::move(part));
    }
    // The new language is counted only after every value has passed its checks.
    if (n == 0) {
      langNames_.push_back(languageName);
      n = ++numOfLanguages_;
    }
    std::unordered_map<std::string, size_t> where;
    // Keys are indexed upper-cased, so a file key matches a list line whatever the case. A file
    // entry with a new key is appended and enters the map too.
    for (size_t i = 0; i < list->size(); ++i) where.emplace(loc::Upper(loc::KeyOf((*list)[i], langDelim_)), i);
    for (auto& [entry, part] : values) {
      auto [at, added] = where.emplace(loc::Upper(entry), list->size());
      if (added) {
        list->push_back(entry + langDelim_ + BuildValuesLine(part, n));
        continue;
      }
      // A line short of the language's value (a language just added) is completed first, so
      // that the value ends with its delimiter like the others.
      std::string& line = (*list)[at->second];
      // With n 3 and line "K|a|b|" (3 delimiters), one delimiter is appended, giving "K|a|b||".
      // SetValue then fills the third field.
      if (const int count = loc::DelimiterCount(line, langDelim_); count <= n)
        line.append(static_cast<size_t>(n + 1 - count), langDelim_);
      loc::SetValue(line, langDelim_, n, part);
    }
    LocStep(TLocStep::Lists);
    FinishKind(type);
    return true;
  });
}

void TLocCustomLang::ImportExtendedLanguage(const std::string& fileName, const std::string& languageName) {
  mergeError_.clear();
  if (languageName.empty() || !owner_) return;
  const std::shared_ptr<const TLocTextFile> parsed = ImportFile(fileName);
  if (!parsed) return;
  const TLocTextFile& file = *parsed;
  const int j = FileLanguage(file, languageName);
  // Unlike ImportLanguage, a language absent from the file, or not yet in the component, is
  // skipped quietly; no language is added here.
  if (j == 0) return;
  const int n = loc::IndexOfText(langNames_, languageName) + 1;
  if (n == 0) return;
  AllOrNothing(fileName, [&] {
    // Extended values use the file's "Options"/"Delimiter" entry, not the kinds' delimiter.
    const std::string delimiter = FileDelimiter(file.ini, "Options", "Delimiter");
    std::unordered_map<std::string, int> byIdentifier;
    for (int i = 0; i < ExtendedTranslations.Count(); ++i)
      byIdentifier.emplace(loc::Upper(ExtendedTranslations.Items(i).Identifier()), i);
    for (const auto& [key, id] : ExtendedKeys(file.ini, owner_->ClassName())) {
      std::string part = FilePart(file.ini.ReadString("Extended", key, ""), delimiter, j);
      if (part.find(langDelim_) != std::string::npos) continue;  // would shift the later values
      auto [at, added] = byIdentifier.emplace(loc::Upper(id), ExtendedTranslations.Count());
      // A new item takes its type from the "_TypeKind" key, defaulting to "tkUnknown"; an existing
      // item keeps its own. Only tkClass values are checked as lists.
      const TTypeKind kind = added ? TypeKindByName(file.ini.ReadString("Extended", key + "_TypeKind", "tkUnknown"))
                                   : ExtendedTranslations.Items(at->second).PropertyType;
      if (const std::string why = ValueBeyondLimits(part, kind == TTypeKind::tkClass); !why.empty())
        return Fail(fileName + ": the value of " + key + " in language " + std::to_string(n) + " " + why);
      if (added) {
        TLocExtendedItem& item = ExtendedTranslations.Add();
        item.SetIdentifier(id);
        item.PropertyType = kind;
        item.Values = BuildValuesLine(part, n);
        continue;
      }
      TLocExtendedItem& item = ExtendedTranslations.Items(at->second);
      // The values are rebuilt as numOfLanguages_ fields, each closed by langDelim_. Field n takes
      // the file's part, and missing old fields stay empty: with 3 languages, n 2 and old "a|b|",
      // the result is "a|X||".
      const auto old = loc::SplitFields(item.Values, langDelim_, static_cast<size_t>(numOfLanguages_));
      std::string values;
      for (int i = 1; i <= numOfLanguages_; ++i) {
        if (i == n) values += part;
        else if (i - 1 < static_cast<int>(old.size())) values.append(old[i - 1]);
        values += langDelim_;
      }
      item.Values = std::move(values);
    }
    LocStep(TLocStep::Lists);
    return true;
  });
}

void TLocCustomLang::ImportLanguageAll(const std::string& fileName, const std::string& languageName) {
  // The file is parsed once here and read by every kind's import. An import that fails, or
  // raises (a language the file lacks, with DoRaiseExceptions), leaves every kind as it was.
  mergeError_.clear();
  try {
    TLocListsChange change(*this);
    // While importFile_ holds this file, each ImportLanguage and ImportExtendedLanguage call below
    // gets it from ImportFile without parsing again.
    importFile_ = ImportFile(fileName);
    importFileName_ = fileName;
    struct Forget {
      std::shared_ptr<const TLocTextFile>& file;
      // Forget clears importFile_ on every way out, thrown exceptions included, so a later single
      // import parses its file afresh.
      ~Forget() { file.reset(); }
    } forget{importFile_};
    // A missing file is not a fault: every kind is still tidied, the collections rebuilt, the
    // language applied and the change committed.
    const bool readable = importFile_ != nullptr;
    if (!mergeError_.empty()) return;  // a file that is there but cannot be read
    {
      TLocLoadingLists pass(loadingLists_);
      for (int t = 0; t < kStringsTypeCount; ++t) {
        if (!ListOfType(StringsTypeAt(t))) continue;
        if (readable) ImportLanguage(StringsTypeAt(t), fileName, languageName);
        // The first failing kind returns before change.Commit, so no kind is committed.
        if (!mergeError_.empty()) return;
        // Tidying happens here because FinishKind is silenced while pass is alive.
        TidyList(StringsTypeAt(t));
      }
      if (readable) ImportExtendedLanguage(fileName, languageName);
      if (!mergeError_.empty()) return;
      UpdateStringCollections();
    }
    ApplyLanguage();
    change.Commit();
  } catch (const std::bad_alloc&) {
    Fail(fileName + ": the file is too large for memory");
  }
}
