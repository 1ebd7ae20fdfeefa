// Text export and import of the translation lists: an ini-style file shared by every form
// of a program, each key prefixed with its form's class name.
#include <filesystem>
#include <utility>
#include <vector>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "localisation/MemIni.h"
#include "localisation/loc_columns.h"
#include "localisation/loc_strings.h"
#include "localisation/loc_text_import.h"
#include "localisation/locLTB.h"
#include "localisation/locComp.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace {

const char* const kSections[kStringsTypeCount] = {
    "Captions", "Hints", "DisplayLabels", "Fonts", "Multilines", "Dialogs", "Strings",
    "Other", "Locales", "Collections", "CharSets", "ListView_TreeView_Items"};
const char* const kNamesSection = "Language names - for internal use only!";
const char* const kMisspeltNamesSection = "Language names - for intenal use only!";
const std::string kNoValue(1, static_cast<char>(255));

bool Bracketed(TStringsType t) {
  return t == TStringsType::stCollections || t == TStringsType::stListView_TreeView_Items;
}

// The file delimiter; an empty one counts as missing.
std::string FileDelimiter(const TMemIniFile& ini, const char* section, const char* key) {
  const std::string d = ini.ReadString(section, key, "");
  return d.empty() ? std::string("~!@#") : d;
}

void Load(TMemIniFile& ini, const std::string& stream) { ini.SetStrings(loc::SplitLines(stream)); }

// The keys of one form's extended items in the "Extended" section (its class name and ".",
// then the identifier), each with its identifier; the "_TypeKind" keys that go with them are
// left out.
std::vector<std::pair<std::string, std::string>> ExtendedKeys(const TMemIniFile& ini, const std::string& className) {
  TLocStrings keys;
  ini.ReadSection("Extended", keys);
  const std::string prefix = className + ".";
  std::vector<std::pair<std::string, std::string>> found;
  for (const auto& key : keys) {
    if (!loc::StartsText(prefix, key) || (key.size() >= 9 && key.compare(key.size() - 9, 9, "_TypeKind") == 0)) continue;
    found.emplace_back(key, key.substr(prefix.size()));
  }
  return found;
}

void Store(const TMemIniFile& ini, std::string& stream) {
  TLocStrings lines;
  ini.GetStrings(lines);
  stream = loc::Join(lines);
}

// "-" and "+" in a key back to the brackets that an ini key cannot hold.
void Unbracket(std::string& key) {
  if (size_t p = key.find('-'); p != std::string::npos) key[p] = '[';
  if (size_t p = key.find('+'); p != std::string::npos) key[p] = ']';
}

}  // namespace

void TLocCustomLang::WriteLanguageNames(TMemIniFile& ini) const {
  ini.EraseSection(kNamesSection);
  for (int i = 1; i <= numOfLanguages_; ++i) {
    const std::string name = i <= static_cast<int>(langNames_.size()) ? langNames_[i - 1] : std::string();
    ini.WriteString(kNamesSection, "Language_" + std::to_string(i), name.empty() ? "Language N" + std::to_string(i) : name);
  }
}

int TLocCustomLang::SaveTypeToStream(TStringsType type, std::string& stream, const std::string& delimiter) {
  TLocStrings* list = ListOfType(type);
  if (!list || !owner_) return -1;
  const char* section = kSections[Ordinal(type)];
  TMemIniFile ini;
  Load(ini, stream);
  ini.WriteString("OPTIONS", "DELIMITER", delimiter);
  WriteLanguageNames(ini);
  ini.EraseSection(kMisspeltNamesSection);
  const std::string cls = owner_->ClassName();
  std::vector<std::pair<std::string, std::string>> writes;
  writes.reserve(list->size());
  for (const auto& line : *list) {
    std::string key = loc::KeyOf(line, langDelim_);
    if (Bracketed(type)) {
      std::replace(key.begin(), key.end(), '[', '-');
      std::replace(key.begin(), key.end(), ']', '+');
    }
    const size_t d = line.find(langDelim_);
    std::string value = d == std::string::npos ? std::string() : line.substr(d + 1);
    value = loc::ReplaceText(value, std::string(1, langDelim_), delimiter);
    loc::LineBreaksToBytes(value);
    writes.emplace_back(cls + "." + key, std::move(value));
  }
  ini.WriteStrings(section, writes);
  TLocStrings lines;
  ini.GetStrings(lines);
  // Old-style keys of this form (by its component name) go.
  const std::string oldPrefix = owner_->Name() + ".";
  bool inside = false;
  std::erase_if(lines, [&](const std::string& l) {
    if (!l.empty() && l[0] == '[') {
      inside = l == std::string("[") + section + "]";
      return false;
    }
    return inside && !owner_->Name().empty() && l.compare(0, oldPrefix.size(), oldPrefix) == 0;
  });
  stream = loc::Join(lines);
  return static_cast<int>(list->size());
}

void TLocCustomLang::SaveExtendedToStream(std::string& stream, const std::string& delimiter) {
  if (!owner_) return;
  TMemIniFile ini;
  Load(ini, stream);
  ini.WriteString("Options", "Delimiter", delimiter);
  WriteLanguageNames(ini);
  std::vector<std::pair<std::string, std::string>> writes;
  for (int k = 0; k < ExtendedTranslations.Count(); ++k) {
    const auto& item = ExtendedTranslations.Items(k);
    const std::string key = owner_->ClassName() + "." + item.Identifier();
    writes.emplace_back(key, loc::ReplaceText(item.Values, std::string(1, langDelim_), delimiter));
    writes.emplace_back(key + "_TypeKind", TypeKindName(item.PropertyType));
  }
  if (!writes.empty()) ini.WriteStrings("Extended", writes);
  ini.EnsureSection("Extended");
  Store(ini, stream);
}

void TLocCustomLang::SaveToStream(std::string& stream, const std::string& delimiter) {
  std::string memory;
  for (int t = 0; t < kStringsTypeCount; ++t) SaveTypeToStream(StringsTypeAt(t), memory, delimiter);
  SaveExtendedToStream(memory, delimiter);
  stream = memory;
}

// ---------------------------------------------------------------- reading a file once

namespace {

// "Language_" followed by a number written without leading zero, 0 for any other key.
int LanguageNumber(const std::string& key) {
  static const std::string prefix = "Language_";
  if (key.size() <= prefix.size() || !loc::StartsText(prefix, key)) return 0;
  const std::string digits = key.substr(prefix.size());
  if (digits.size() > 9 || digits[0] == '0') return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string TrimmedName(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return loc::Upper(s.substr(b, e - b));
}

// Moves a values text "v1<d>v2<d>..." (no key) from one language order into another.
std::string ReorderValues(const std::string& values, const TLocColumnPlan& plan, char delim) {
  std::string line = std::string(1, delim) + values;
  loc::MoveColumns(line, plan.sources, delim);
  return line.substr(1);
}

// Whether some line of the list ends with the key (the import's test that the key followed
// by a line break occurs in the list's text), for many keys: the reversed upper-cased lines
// are sorted once, and a key's reversed text is looked for as the start of one of them.
class LineEndings {
 public:
  explicit LineEndings(const TLocStrings& lines) {
    reversed_.reserve(lines.size());
    for (const auto& l : lines) {
      const std::string upper = loc::Upper(l);
      reversed_.emplace_back(upper.rbegin(), upper.rend());
    }
    std::sort(reversed_.begin(), reversed_.end());
  }
  bool EndsSomeLine(const std::string& key) const {
    if (reversed_.empty()) return false;
    const std::string upper = loc::Upper(key);
    const std::string k(upper.rbegin(), upper.rend());
    auto it = std::lower_bound(reversed_.begin(), reversed_.end(), k);
    return it != reversed_.end() && it->compare(0, k.size(), k) == 0;
  }

 private:
  std::vector<std::string> reversed_;
};

}  // namespace

namespace {
long long gParses = 0;
}

long long TLocTextFile::ParseCount() { return gParses; }

bool TLocTextFile::Parse(const std::string& bytes, std::string& error) {
  ++gParses;
  if (bytes.find('\0') != std::string::npos) {
    error = "not a translation file (it holds binary data)";
    return false;
  }
  ini.SetStrings(loc::SplitLines(bytes));
  delimiter = FileDelimiter(ini, "OPTIONS", "DELIMITER");
  TLocStrings keys;
  ini.ReadSection(kNamesSection, keys);
  std::vector<std::string> byNumber;
  for (const auto& key : keys) {
    const int n = LanguageNumber(key);
    if (n == 0) continue;
    const std::string name = ini.ReadString(kNamesSection, key, "");
    if (name.empty()) continue;
    if (n > kMaxLanguages) {
      error = "the file names more than " + std::to_string(kMaxLanguages) + " languages (" + key + ")";
      return false;
    }
    if (static_cast<int>(byNumber.size()) < n) byNumber.resize(static_cast<size_t>(n));
    if (byNumber[n - 1].empty()) byNumber[n - 1] = name;
  }
  for (size_t i = 0; i < byNumber.size(); ++i)
    if (byNumber[i].empty()) {
      error = "the file's language names have a gap: Language_" + std::to_string(i + 1) + " is missing";
      return false;
    }
  named = !byNumber.empty();
  names = std::move(byNumber);
  return true;
}

bool TLocTextFile::HasTranslationSections() const {
  if (!ini.ReadString("OPTIONS", "DELIMITER", "").empty() || ini.SectionExists(kNamesSection) ||
      ini.SectionExists("Extended"))
    return true;
  for (const char* section : kSections)
    if (ini.SectionExists(section)) return true;
  return false;
}

bool TLocTextImport::Plan(const TLocCustomLang& lang, const TLocTextFile& file, TLocColumns mode,
                          TLocColumnPlan& plan, std::string& error) {
  plan = {};
  plan.names = lang.langNames_;
  plan.count = lang.numOfLanguages_;
  if (!file.named) return true;
  if (mode == TLocColumns::FileNames) {
    plan.names = file.names;
    plan.count = static_cast<int>(file.names.size());
    return true;
  }
  TLocStrings to = lang.langNames_;
  std::unordered_set<std::string> known;
  for (const auto& n : to) known.insert(TrimmedName(n));
  bool shared = false;
  for (const auto& n : file.names) shared = shared || known.count(TrimmedName(n)) > 0;
  // A component that shares no language with the file (it still holds its placeholder
  // names) takes the file's columns by position, as they stand.
  if (!shared) return true;
  if (mode == TLocColumns::KeepAndAdd) {
    for (const auto& n : file.names)
      if (known.insert(TrimmedName(n)).second) to.push_back(n);
    if (static_cast<int>(to.size()) > kMaxLanguages) {
      error = "the file's languages would make more than " + std::to_string(kMaxLanguages) + " languages";
      return false;
    }
    if (to.size() != lang.langNames_.size()) {
      plan.names = to;
      plan.count = static_cast<int>(to.size());
    }
  }
  if (!loc::SameLanguageNames(file.names, to)) {
    plan.reorder = true;
    plan.from = file.names;
    plan.to = std::move(to);
    plan.sources = loc::ColumnSources(plan.from, plan.to);
  }
  return true;
}

int TLocTextImport::ReadKind(TLocCustomLang& lang, TStringsType type, const TLocTextFile& file,
                             const TLocStrings& existing, bool clearFirst, const TLocColumnPlan& plan,
                             TLocStrings& out, std::string& error) {
  const char delim = lang.langDelim_;
  const char* section = kSections[Ordinal(type)];
  TLocStrings keys;
  file.ini.ReadSection(section, keys);
  const TLocStrings none;
  const TLocStrings& before = clearFirst ? none : existing;
  const LineEndings endings(before);
  const std::string cls = lang.owner_->ClassName(), name = lang.owner_->Name();
  const std::string delimByte(1, delim);
  const bool byteDelimiter = file.delimiter == delimByte;
  TLocStrings front, back(before);
  int candidates = 0;
  for (const auto& key : keys) {
    if (endings.EndsSomeLine(key)) continue;
    ++candidates;
    std::string s = key + delim;
    if (Bracketed(type)) Unbracket(s);
    std::string own;
    if (!name.empty() && loc::StartsText(name + ".", s)) own = name;
    else if (loc::StartsText(cls + ".", s)) own = cls;
    else continue;
    s = s.substr(own.size() + 1);
    const size_t dot = s.find('.');
    const std::string component = dot == std::string::npos ? s.substr(0, s.size() - 1) : s.substr(0, dot);
    if (loc::IndexOfText(lang.doNotTranslate_, component) >= 0) continue;
    const std::string value = file.ini.ReadString(section, key, kNoValue);
    if (value == kNoValue) continue;
    if (!byteDelimiter && value.find(delim) != std::string::npos) {
      error = "the value of " + key + " holds the delimiter byte " + std::to_string(static_cast<unsigned char>(delim));
      return -1;
    }
    // A value without the file delimiter fills language 1 only.
    s += loc::ReplaceText(value, file.delimiter, delimByte);
    loc::BytesToLineBreaks(s);
    if (s.back() != delim) s += delim;
    if (plan.reorder) loc::MoveColumns(s, plan.sources, delim);
    // A short line is padded to every language.
    const int count = loc::DelimiterCount(s, delim);
    if (count <= plan.count) s.append(static_cast<size_t>(plan.count + 1 - count), delim);
    if (loc::StartsText(own + delim, s)) front.push_back(std::move(s));
    else back.push_back(std::move(s));
  }
  out.clear();
  out.reserve(front.size() + back.size());
  for (auto it = front.rbegin(); it != front.rend(); ++it) out.push_back(std::move(*it));
  for (auto& l : back) out.push_back(std::move(l));
  return candidates;
}

void TLocTextImport::ReadExtended(const TLocCustomLang& lang, const TLocTextFile& file, bool clearFirst,
                                  const TLocColumnPlan& plan, std::vector<TLocExtendedItem>& items) {
  items.clear();
  if (!clearFirst)
    for (int i = 0; i < lang.ExtendedTranslations.Count(); ++i) items.push_back(lang.ExtendedTranslations.Items(i));
  std::unordered_map<std::string, size_t> byIdentifier;
  for (size_t i = 0; i < items.size(); ++i) byIdentifier.emplace(loc::Upper(items[i].Identifier()), i);
  const std::string delimiter = FileDelimiter(file.ini, "Options", "Delimiter");
  const char delim = lang.langDelim_;
  for (const auto& [key, id] : ExtendedKeys(file.ini, lang.owner_->ClassName())) {
    auto [at, added] = byIdentifier.emplace(loc::Upper(id), items.size());
    if (added) {
      items.emplace_back();
      items.back().SetIdentifier(id);
    }
    TLocExtendedItem& item = items[at->second];
    item.Values = loc::ReplaceText(file.ini.ReadString("Extended", key, ""), delimiter, std::string(1, delim));
    if (plan.reorder) item.Values = ReorderValues(item.Values, plan, delim);
    std::string kind = file.ini.ReadString("Extended", key + "_TypeKind", "tkUnknown");
    kind = kind.substr(0, kind.find(delimiter));
    item.PropertyType = TypeKindByName(kind);
  }
}

void TLocTextImport::CommitNames(TLocCustomLang& lang, const TLocTextFile& file, const TLocColumnPlan& plan) {
  lang.langNames_ = plan.names;
  lang.numOfLanguages_ = plan.count;
  // Language_Fixed<i> numbers the file's languages.
  const TLocStrings& numbered = file.named ? file.names : lang.langNames_;
  lang.fixedLanguages_.clear();
  for (int i = 1; i <= static_cast<int>(numbered.size()); ++i)
    if (file.ini.ReadBool("OPTIONS", "Language_Fixed" + std::to_string(i), false)) lang.fixedLanguages_.push_back(numbered[i - 1]);
}

TLocStrings MergeLines(TLocStrings fresh, const TLocStrings& saved, char delim) {
  std::unordered_set<std::string> keys;
  for (const auto& l : fresh) keys.insert(loc::Upper(loc::KeyOf(l, delim)));
  for (const auto& l : saved)
    if (!keys.count(loc::Upper(loc::KeyOf(l, delim)))) fresh.push_back(l);
  return fresh;
}

// ---------------------------------------------------------------- loads and merges

bool TLocCustomLang::Fail(const std::string& reason) {
  mergeError_ = reason;
  return false;
}

int TLocCustomLang::LoadTypeFromStream(TStringsType type, const std::string& stream, bool clearFirst) {
  mergeError_.clear();
  TLocStrings* list = ListOfType(type);
  if (!list || !owner_) return -1;
  int candidates = -1;
  try {
    TLocTextFile file;
    TLocColumnPlan plan;
    TLocStrings lines;
    std::string error;
    if (file.Parse(stream, error) && TLocTextImport::Plan(*this, file, TLocColumns::KeepAndAdd, plan, error))
      candidates = TLocTextImport::ReadKind(*this, type, file, *list, clearFirst, plan, lines, error);
    if (candidates < 0) {
      Fail(error);
      return -1;
    }
    // The whole file has read: the component changes now.
    *list = std::move(lines);
    TLocTextImport::CommitNames(*this, file, plan);
  } catch (const std::bad_alloc&) {
    Fail("the file is too large for memory");
    return -1;
  } catch (const std::exception& e) {
    Fail(e.what());
    return -1;
  }
  if (!loadingLists_) {
    TidyList(type);
    if (type == TStringsType::stStrings) UpdateStringCollections();
    ApplyLanguage();
  }
  return candidates;
}

bool TLocCustomLang::LoadWholeText(const std::string& bytes, bool clearFirst, bool requireTranslation) {
  mergeError_.clear();
  if (!owner_) return Fail("the component has no form");
  try {
    TLocTextFile file;
    TLocColumnPlan plan;
    std::string error;
    if (!file.Parse(bytes, error)) return Fail(error);
    if (requireTranslation && !file.HasTranslationSections()) return Fail("not a translation file");
    if (!TLocTextImport::Plan(*this, file, clearFirst ? TLocColumns::FileNames : TLocColumns::KeepAndAdd, plan, error))
      return Fail(error);
    std::vector<std::pair<TStringsType, TLocStrings>> lists;
    for (int t = 0; t < kStringsTypeCount; ++t) {
      const TStringsType type = StringsTypeAt(t);
      TLocStrings* list = ListOfType(type);
      if (!list) continue;
      TLocStrings lines;
      if (TLocTextImport::ReadKind(*this, type, file, *list, clearFirst, plan, lines, error) < 0) return Fail(error);
      lists.emplace_back(type, std::move(lines));
    }
    std::vector<TLocExtendedItem> items;
    TLocTextImport::ReadExtended(*this, file, clearFirst, plan, items);
    // The whole file has read: the component changes now.
    for (auto& [type, lines] : lists) *ListOfType(type) = std::move(lines);
    TLocTextImport::CommitNames(*this, file, plan);
    ExtendedTranslations.Clear();
    for (auto& item : items) ExtendedTranslations.Add() = std::move(item);
    for (const auto& entry : lists) TidyList(entry.first);
    return true;
  } catch (const std::bad_alloc&) {
    return Fail("the file is too large for memory");
  }
}

void TLocCustomLang::LoadExtendedFromStream(const std::string& stream, bool clearFirst) {
  if (!owner_) return;
  TLocTextFile file;
  std::string error;
  if (!file.Parse(stream, error)) return void(Fail(error));
  TLocColumnPlan plan;
  if (!TLocTextImport::Plan(*this, file, TLocColumns::Keep, plan, error)) return void(Fail(error));
  std::vector<TLocExtendedItem> items;
  TLocTextImport::ReadExtended(*this, file, clearFirst, plan, items);
  ExtendedTranslations.Clear();
  for (auto& item : items) ExtendedTranslations.Add() = std::move(item);
}

bool TLocCustomLang::LoadFromStream(const std::string& stream, bool clearFirst) {
  loadingLists_ = true;
  const bool loaded = LoadWholeText(stream, clearFirst, false);
  loadingLists_ = false;
  if (loaded) UpdateStringCollections();
  ApplyLanguage();
  return loaded;
}

bool TLocCustomLang::MergeTextKinds(const std::string& bytes, int onlyKind, bool requireTranslation) {
  mergeError_.clear();
  if (!owner_) return Fail("the component has no form");
  try {
    TLocTextFile file;
    TLocColumnPlan plan;
    std::string error;
    if (!file.Parse(bytes, error)) return Fail(error);
    if (requireTranslation && !file.HasTranslationSections()) return Fail("not a translation file");
    if (!TLocTextImport::Plan(*this, file, TLocColumns::Keep, plan, error)) return Fail(error);
    std::vector<std::pair<TStringsType, TLocStrings>> lists;
    for (int t = 0; t < kStringsTypeCount; ++t) {
      const TStringsType type = StringsTypeAt(t);
      TLocStrings* list = ListOfType(type);
      if (!list || (onlyKind >= 0 && onlyKind != t)) continue;
      TLocStrings lines;
      if (TLocTextImport::ReadKind(*this, type, file, *list, true, plan, lines, error) < 0) return Fail(error);
      lists.emplace_back(type, MergeLines(std::move(lines), *list, langDelim_));
    }
    for (auto& [type, lines] : lists) *ListOfType(type) = std::move(lines);
    return true;
  } catch (const std::bad_alloc&) {
    return Fail("the file is too large for memory");
  }
}

bool TLocCustomLang::MergeTypeFromStream(TStringsType type, const std::string& stream) {
  if (!ListOfType(type)) return false;
  if (!MergeTextKinds(stream, Ordinal(type), false)) return false;
  if (!loadingLists_) {
    TidyList(type);
    if (type == TStringsType::stStrings) UpdateStringCollections();
    ApplyLanguage();
  }
  return true;
}

bool TLocCustomLang::MergeAllFromStream(const std::string& stream) {
  if (!MergeTextKinds(stream, -1, false)) return false;
  for (int t = 0; t < kStringsTypeCount; ++t)
    if (ListOfType(StringsTypeAt(t))) TidyList(StringsTypeAt(t));
  UpdateStringCollections();
  return true;
}

bool TLocCustomLang::MergeAllFromStreamAndApply(const std::string& stream) {
  const bool merged = MergeAllFromStream(stream);
  ApplyLanguage();
  return merged;
}

namespace {

// Part j (1-based) of a file value split at the file delimiter; empty past its end.
std::string FilePart(const std::string& raw, const std::string& delimiter, int j) {
  size_t from = 0;
  for (int k = 1; k < j; ++k) {
    const size_t at = raw.find(delimiter, from);
    if (at == std::string::npos) return {};
    from = at + delimiter.size();
  }
  const size_t at = raw.find(delimiter, from);
  return raw.substr(from, at == std::string::npos ? std::string::npos : at - from);
}

}  // namespace

bool TLocCustomLang::ReadImportFile(const std::string& fileName, const std::string& languageName, TLocTextFile& file,
                                    int& fileLanguage) {
  fileLanguage = 0;
  if (!platform::FileExists(fileName)) return false;
  std::string error;
  try {
    if (!file.Parse(ReadTranslationFile(fileName), error)) return Fail(fileName + ": " + error);
  } catch (const EStreamError& e) {
    return Fail(e.what());
  } catch (const std::bad_alloc&) {
    return Fail(fileName + ": the file is too large for memory");
  }
  for (size_t i = 0; i < file.names.size() && !fileLanguage; ++i)
    if (file.names[i] == languageName) fileLanguage = static_cast<int>(i) + 1;
  return true;
}

void TLocCustomLang::ImportLanguage(TStringsType type, const std::string& fileName, const std::string& languageName) {
  mergeError_.clear();
  TLocStrings* list = ListOfType(type);
  if (languageName.empty() || !list || !owner_) return;
  TLocTextFile file;
  int j = 0;
  if (!ReadImportFile(fileName, languageName, file, j)) return;
  if (j == 0) {
    if (DoRaiseExceptions) throw std::runtime_error(languageName + " not found in " + fileName);
    return;
  }
  int n = loc::IndexOfText(langNames_, languageName) + 1;
  if (n == 0 && numOfLanguages_ >= kMaxLanguages)
    return void(Fail(fileName + ": a component holds at most " + std::to_string(kMaxLanguages) + " languages"));
  // Every value is read and checked before the list changes.
  const char* section = kSections[Ordinal(type)];
  TLocStrings keys;
  file.ini.ReadSection(section, keys);
  const std::string prefix = owner_->ClassName() + ".";
  std::vector<std::pair<std::string, std::string>> values;
  for (const auto& key : keys) {
    if (!loc::StartsText(prefix, key)) continue;
    std::string entry = key.substr(prefix.size());
    if (Bracketed(type)) Unbracket(entry);
    std::string part = FilePart(file.ini.ReadString(section, key, ""), file.delimiter, j);
    loc::BytesToLineBreaks(part);
    if (part.find(langDelim_) != std::string::npos)
      return void(Fail(fileName + ": the value of " + key + " holds the delimiter byte"));
    values.emplace_back(std::move(entry), std::move(part));
  }
  if (n == 0) {
    langNames_.push_back(languageName);
    n = ++numOfLanguages_;
  }
  std::unordered_map<std::string, size_t> where;
  for (size_t i = 0; i < list->size(); ++i) where.emplace(loc::Upper(loc::KeyOf((*list)[i], langDelim_)), i);
  for (auto& [entry, part] : values) {
    auto [at, added] = where.emplace(loc::Upper(entry), list->size());
    if (added) list->push_back(entry + langDelim_ + BuildValuesLine(part, n));
    else loc::SetValue((*list)[at->second], langDelim_, n, part);
  }
  if (!loadingLists_) {
    TidyList(type);
    if (type == TStringsType::stStrings) UpdateStringCollections();
    ApplyLanguage();
  }
}

void TLocCustomLang::ImportExtendedLanguage(const std::string& fileName, const std::string& languageName) {
  if (languageName.empty() || !owner_) return;
  TLocTextFile file;
  int j = 0;
  if (!ReadImportFile(fileName, languageName, file, j) || j == 0) return;
  const int n = loc::IndexOfText(langNames_, languageName) + 1;
  if (n == 0) return;
  const std::string delimiter = FileDelimiter(file.ini, "Options", "Delimiter");
  std::unordered_map<std::string, int> byIdentifier;
  for (int i = 0; i < ExtendedTranslations.Count(); ++i)
    byIdentifier.emplace(loc::Upper(ExtendedTranslations.Items(i).Identifier()), i);
  for (const auto& [key, id] : ExtendedKeys(file.ini, owner_->ClassName())) {
    std::string part = FilePart(file.ini.ReadString("Extended", key, ""), delimiter, j);
    if (part.find(langDelim_) != std::string::npos) continue;  // would shift the later values
    auto [at, added] = byIdentifier.emplace(loc::Upper(id), ExtendedTranslations.Count());
    if (added) {
      TLocExtendedItem& item = ExtendedTranslations.Add();
      item.SetIdentifier(id);
      item.PropertyType = TypeKindByName(file.ini.ReadString("Extended", key + "_TypeKind", "tkUnknown"));
      item.Values = BuildValuesLine(part, n);
      continue;
    }
    TLocExtendedItem& item = ExtendedTranslations.Items(at->second);
    const auto old = loc::SplitFields(item.Values, langDelim_);
    std::string values;
    for (int i = 1; i <= numOfLanguages_; ++i) {
      if (i == n) values += part;
      else if (i - 1 < static_cast<int>(old.size())) values.append(old[i - 1]);
      values += langDelim_;
    }
    item.Values = std::move(values);
  }
}

void TLocCustomLang::ImportLanguageAll(const std::string& fileName, const std::string& languageName) {
  loadingLists_ = true;
  for (int t = 0; t < kStringsTypeCount; ++t) {
    if (!ListOfType(StringsTypeAt(t))) continue;
    ImportLanguage(StringsTypeAt(t), fileName, languageName);
    TidyList(StringsTypeAt(t));
  }
  ImportExtendedLanguage(fileName, languageName);
  UpdateStringCollections();
  loadingLists_ = false;
  ApplyLanguage();
}
