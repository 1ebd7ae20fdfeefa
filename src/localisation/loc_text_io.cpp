// Text export and import of the translation lists: an ini-style file shared by every form
// of a program, each key prefixed with its form's class name.
#include <filesystem>
#include <utility>
#include <vector>

#include "localisation/MemIni.h"
#include "localisation/loc_strings.h"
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

// The file's number of a language by its name (case counts), 0 when it has none.
int FileLanguageNumber(const TMemIniFile& ini, const std::string& languageName) {
  for (int i = 1;; ++i) {
    const std::string name = ini.ReadString(kNamesSection, "Language_" + std::to_string(i), "");
    if (name.empty()) return 0;
    if (name == languageName) return i;
  }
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

std::string TLocCustomLang::LocalFileBytes(const std::string& fileName, bool& exists) const {
  std::string bytes;
  exists = false;
  if (!platform::FileExists(fileName)) return bytes;
  std::error_code error;
  const auto size = std::filesystem::file_size(platform::FsPath(fileName), error);
  if (error || size > kMaxTranslationFileBytes) return bytes;  // not a translation file
  exists = platform::ReadFileBytes(fileName, bytes);
  return bytes;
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
    ini.WriteString(section, cls + "." + key, value);
  }
  TLocStrings lines;
  ini.GetStrings(lines);
  // Old-style keys of this form (by its component name) go.
  const std::string oldPrefix = owner_->Name() + ".";
  bool inside = false;
  for (size_t i = 0; i < lines.size();) {
    if (!lines[i].empty() && lines[i][0] == '[') inside = lines[i] == std::string("[") + section + "]";
    else if (inside && !owner_->Name().empty() && lines[i].compare(0, oldPrefix.size(), oldPrefix) == 0) {
      lines.erase(lines.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
  stream = loc::Join(lines);
  return static_cast<int>(list->size());
}

void TLocCustomLang::SaveExtendedToStream(std::string& stream, const std::string& delimiter) {
  if (!owner_) return;
  TMemIniFile ini;
  Load(ini, stream);
  ini.WriteString("Options", "Delimiter", delimiter);
  WriteLanguageNames(ini);
  for (int k = 0; k < ExtendedTranslations.Count(); ++k) {
    const auto& item = ExtendedTranslations.Items(k);
    const std::string key = owner_->ClassName() + "." + item.Identifier();
    ini.WriteString("Extended", key, loc::ReplaceText(item.Values, std::string(1, langDelim_), delimiter));
    ini.WriteString("Extended", key + "_TypeKind", TypeKindName(item.PropertyType));
  }
  ini.EnsureSection("Extended");
  Store(ini, stream);
}

void TLocCustomLang::SaveToStream(std::string& stream, const std::string& delimiter) {
  std::string memory;
  for (int t = 0; t < kStringsTypeCount; ++t) SaveTypeToStream(StringsTypeAt(t), memory, delimiter);
  SaveExtendedToStream(memory, delimiter);
  stream = memory;
}

int TLocCustomLang::LoadTypeFromStream(TStringsType type, const std::string& stream, bool clearFirst) {
  TLocStrings* list = ListOfType(type);
  if (!list || !owner_) return -1;
  if (clearFirst) list->clear();
  try {
    TMemIniFile ini;
    Load(ini, stream);
    const std::string delimiter = FileDelimiter(ini, "OPTIONS", "DELIMITER");
    TLocStrings keys;
    ini.ReadSection(kNamesSection, keys);
    if (!keys.empty() && !ini.ReadString(kNamesSection, "Language_1", "").empty()) {
      // A names section without Language_1 keeps the names.
      langNames_.clear();
      for (int i = 1;; ++i) {
        const std::string name = ini.ReadString(kNamesSection, "Language_" + std::to_string(i), "");
        if (name.empty()) break;
        langNames_.push_back(name);
      }
      numOfLanguages_ = static_cast<int>(langNames_.size());
    }
    fixedLanguages_.clear();
    for (int i = 1; i <= numOfLanguages_; ++i)
      if (ini.ReadBool("OPTIONS", "Language_Fixed" + std::to_string(i), false) && i <= static_cast<int>(langNames_.size()))
        fixedLanguages_.push_back(langNames_[i - 1]);
    ini.ReadSection(kSections[Ordinal(type)], keys);
    const std::string listText = loc::Upper(loc::Join(*list));
    const std::string cls = owner_->ClassName(), name = owner_->Name();
    int candidates = 0;
    for (const auto& key : keys) {
      if (listText.find(loc::Upper(key) + "\r\n") != std::string::npos) continue;
      ++candidates;
      std::string s = key + langDelim_;
      if (Bracketed(type)) Unbracket(s);
      std::string own;
      if (!name.empty() && loc::StartsText(name + ".", s)) own = name;
      else if (loc::StartsText(cls + ".", s)) own = cls;
      else continue;
      s = s.substr(own.size() + 1);
      const size_t dot = s.find('.');
      const std::string component = dot == std::string::npos ? s.substr(0, s.size() - 1) : s.substr(0, dot);
      if (loc::IndexOfText(doNotTranslate_, component) >= 0) continue;
      const std::string value = ini.ReadString(kSections[Ordinal(type)], key, kNoValue);
      if (value == kNoValue) continue;
      // A value without the file delimiter fills language 1 only.
      s += loc::ReplaceText(value, delimiter, std::string(1, langDelim_));
      loc::BytesToLineBreaks(s);
      if (s.back() != langDelim_) s += langDelim_;
      // A short line is padded to every language.
      const int count = loc::DelimiterCount(s, langDelim_);
      if (count <= numOfLanguages_) s.append(static_cast<size_t>(numOfLanguages_ + 1 - count), langDelim_);
      if (loc::StartsText(own + langDelim_, s)) list->insert(list->begin(), s);
      else list->push_back(s);
    }
    if (!loadingLists_) {
      TidyList(type);
      if (type == TStringsType::stStrings) UpdateStringCollections();
      ApplyLanguage();
    }
    return candidates;
  } catch (...) {
    return -1;
  }
}

void TLocCustomLang::LoadExtendedFromStream(const std::string& stream, bool clearFirst) {
  if (!owner_) return;
  if (clearFirst) ExtendedTranslations.Clear();
  TMemIniFile ini;
  Load(ini, stream);
  const std::string delimiter = FileDelimiter(ini, "Options", "Delimiter");
  for (const auto& [key, id] : ExtendedKeys(ini, owner_->ClassName())) {
    TLocExtendedItem* item = ExtendedTranslations.FindByIdentifier(id);
    if (!item) {
      item = &ExtendedTranslations.Add();
      item->SetIdentifier(id);
    }
    item->Values = loc::ReplaceText(ini.ReadString("Extended", key, ""), delimiter, std::string(1, langDelim_));
    std::string kind = ini.ReadString("Extended", key + "_TypeKind", "tkUnknown");
    kind = kind.substr(0, kind.find(delimiter));
    item->PropertyType = TypeKindByName(kind);
  }
}

void TLocCustomLang::LoadFromStream(const std::string& stream, bool clearFirst) {
  loadingLists_ = true;
  for (int t = 0; t < kStringsTypeCount; ++t) {
    if (LoadTypeFromStream(StringsTypeAt(t), stream, clearFirst) >= 0) TidyList(StringsTypeAt(t));
  }
  LoadExtendedFromStream(stream, clearFirst);
  loadingLists_ = false;
  UpdateStringCollections();
  ApplyLanguage();
}

bool TLocCustomLang::MergeTypeFromStream(TStringsType type, const std::string& stream) {
  TLocStrings* list = ListOfType(type);
  if (!list) return false;
  const TLocStrings saved = *list;
  const bool wasLoading = loadingLists_;
  loadingLists_ = true;
  const int result = LoadTypeFromStream(type, stream, true);
  loadingLists_ = wasLoading;
  if (result < 0) {
    *list = saved;
    return false;
  }
  for (const auto& line : saved)
    if (loc::IndexOfKey(*list, loc::KeyOf(line, langDelim_), langDelim_) < 0) list->push_back(line);
  if (!loadingLists_) {
    TidyList(type);
    if (type == TStringsType::stStrings) UpdateStringCollections();
    ApplyLanguage();
  }
  return true;
}

bool TLocCustomLang::MergeAllFromStream(const std::string& stream) {
  loadingLists_ = true;
  for (int t = 0; t < kStringsTypeCount; ++t) {
    if (!ListOfType(StringsTypeAt(t))) continue;
    if (!MergeTypeFromStream(StringsTypeAt(t), stream)) {
      loadingLists_ = false;  // the loading state never outlives the merge
      return false;
    }
    TidyList(StringsTypeAt(t));
  }
  UpdateStringCollections();
  loadingLists_ = false;
  return true;
}

bool TLocCustomLang::MergeAllFromStreamAndApply(const std::string& stream) {
  MergeAllFromStream(stream);
  ApplyLanguage();
  return true;
}

void TLocCustomLang::ImportLanguage(TStringsType type, const std::string& fileName, const std::string& languageName) {
  TLocStrings* list = ListOfType(type);
  bool exists = false;
  const std::string bytes = LocalFileBytes(fileName, exists);
  if (!exists || languageName.empty() || !list || !owner_) return;
  TMemIniFile ini;
  Load(ini, bytes);
  const int j = FileLanguageNumber(ini, languageName);
  if (j == 0) {
    if (DoRaiseExceptions) throw std::runtime_error(languageName + " not found in " + fileName);
    return;
  }
  int n = loc::IndexOfText(langNames_, languageName) + 1;
  if (n == 0) {
    langNames_.push_back(languageName);
    n = ++numOfLanguages_;
  }
  const std::string delimiter = FileDelimiter(ini, "OPTIONS", "DELIMITER");
  TLocStrings keys;
  ini.ReadSection(kSections[Ordinal(type)], keys);
  const std::string prefix = owner_->ClassName() + ".";
  for (const auto& key : keys) {
    if (!loc::StartsText(prefix, key)) continue;
    std::string entry = key.substr(prefix.size());
    if (Bracketed(type)) Unbracket(entry);
    const std::string raw = ini.ReadString(kSections[Ordinal(type)], key, "");
    std::string part;
    size_t from = 0;
    for (int k = 1; k <= j; ++k) {
      const size_t at = raw.find(delimiter, from);
      part = raw.substr(from, at == std::string::npos ? std::string::npos : at - from);
      if (at == std::string::npos) {
        if (k < j) part.clear();
        break;
      }
      from = at + delimiter.size();
    }
    loc::BytesToLineBreaks(part);
    if (loc::IndexOfKey(*list, entry, langDelim_) >= 0) SetTranslation(*list, part, n, entry);
    else list->push_back(entry + langDelim_ + BuildValuesLine(part, n));
  }
  if (!loadingLists_) {
    TidyList(type);
    if (type == TStringsType::stStrings) UpdateStringCollections();
    ApplyLanguage();
  }
}

void TLocCustomLang::ImportExtendedLanguage(const std::string& fileName, const std::string& languageName) {
  bool exists = false;
  const std::string bytes = LocalFileBytes(fileName, exists);
  if (!exists || languageName.empty() || !owner_) return;
  TMemIniFile ini;
  Load(ini, bytes);
  const int j = FileLanguageNumber(ini, languageName);
  if (j == 0) return;
  const int n = loc::IndexOfText(langNames_, languageName) + 1;
  if (n == 0) return;
  const std::string delimiter = FileDelimiter(ini, "Options", "Delimiter");
  for (const auto& [key, id] : ExtendedKeys(ini, owner_->ClassName())) {
    const std::string raw = loc::ReplaceText(ini.ReadString("Extended", key, ""), delimiter, std::string(1, '\x01'));
    const std::string part = loc::Field(raw, '\x01', j - 1);
    TLocExtendedItem* item = ExtendedTranslations.FindByIdentifier(id);
    if (!item) {
      item = &ExtendedTranslations.Add();
      item->SetIdentifier(id);
      item->PropertyType = TypeKindByName(ini.ReadString("Extended", key + "_TypeKind", "tkUnknown"));
      item->Values = BuildValuesLine(part, n);
      continue;
    }
    std::string values;
    for (int i = 1; i <= numOfLanguages_; ++i)
      values += (i == n ? part : loc::Field(item->Values, langDelim_, i - 1)) + langDelim_;
    item->Values = values;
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
