// Translation lists from and to files: the text export and import on files, and merges of
// one kind or of every kind from a text or ".LTB" file, with the file's language columns
// brought into the component's order.
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "localisation/ltb_file.h"
#include "localisation/loc_columns.h"
#include "localisation/loc_strings.h"
#include "localisation/loc_text_import.h"
#include "localisation/translation_component.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace {

// Holds LoadingLists set for a whole-file pass and clears it on every way out.
class LoadingListsPass {
 public:
  explicit LoadingListsPass(bool& flag) : flag_(flag) { flag_ = true; }
  ~LoadingListsPass() { flag_ = false; }
  LoadingListsPass(const LoadingListsPass&) = delete;
  LoadingListsPass& operator=(const LoadingListsPass&) = delete;

 private:
  bool& flag_;
};

void WriteTranslationFile(const std::string& fileName, const std::string& bytes) {
  std::string error;
  if (!platform::SafeReplaceFile(fileName, bytes, &error)) throw std::runtime_error(fileName + ": " + error);
}

// The file's bytes when it exists (an export updates it), else nothing.
std::string ExistingBytes(const std::string& fileName) {
  return platform::FileExists(fileName) ? ReadTranslationFile(fileName) : std::string();
}

}  // namespace

int TLocCustomLang::LoadTypeFromFile(TStringsType type, const std::string& fileName, bool clearFirst) {
  if (!platform::FileExists(fileName)) return -1;
  return LoadTypeFromStream(type, ReadTranslationFile(fileName), clearFirst);
}

int TLocCustomLang::SaveTypeToFile(TStringsType type, const std::string& fileName, const std::string& delimiter) {
  std::string bytes = ExistingBytes(fileName);
  const int result = SaveTypeToStream(type, bytes, delimiter);
  if (result >= 0) WriteTranslationFile(fileName, bytes);
  return result;
}

bool TLocCustomLang::LoadExtraFromFile(const std::string& fileName, bool clearFirst) {
  std::error_code missing;
  mergeError_.clear();
  if (fileName.empty() || !std::filesystem::exists(platform::FsPath(fileName), missing)) return false;
  const std::string bytes = ReadTranslationFile(fileName);
  bool loaded = false;
  {
    LoadingListsPass pass(loadingLists_);
    loaded = LoadWholeText(bytes, clearFirst, true);
  }
  if (loaded) UpdateStringCollections();
  else mergeError_ = fileName + ": " + mergeError_;
  ApplyLanguage();
  return loaded;
}

void TLocCustomLang::LoadExtendedFromFile(const std::string& fileName, bool clearFirst) {
  if (platform::FileExists(fileName)) LoadExtendedFromStream(ReadTranslationFile(fileName), clearFirst);
}

void TLocCustomLang::SaveExtendedToFile(const std::string& fileName, const std::string& delimiter) {
  std::string bytes = ExistingBytes(fileName);
  SaveExtendedToStream(bytes, delimiter);
  WriteTranslationFile(fileName, bytes);
}

void TLocCustomLang::SaveAllToFile(const std::string& fileName, const std::string& delimiter) {
  // Every kind and the extended items go into the file's text, which is written once.
  std::string bytes = ExistingBytes(fileName);
  SaveAllToText(bytes, delimiter);
  WriteTranslationFile(fileName, bytes);
}

int TLocCustomLang::LoadStringsFromFile(const std::string& fileName, bool clearFirst) {
  return LoadTypeFromFile(TStringsType::stStrings, fileName, clearFirst);
}

int TLocCustomLang::SaveStringsToFile(const std::string& fileName, const std::string& delimiter) {
  return SaveTypeToFile(TStringsType::stStrings, fileName, delimiter);
}

void TLocCustomLang::LoadAllFromFile(const std::string& fileName, bool clearFirst) {
  LoadingListsPass pass(loadingLists_);
  if (!platform::FileExists(fileName)) return;
  if (LoadWholeText(ReadTranslationFile(fileName), clearFirst, true)) UpdateStringCollections();
  else mergeError_ = fileName + ": " + mergeError_;
}

bool TLocCustomLang::MergeLTBKinds(const std::string& fileName, int onlyKind) {
  TLocLTBLists file = ReadLTBLists(*this, fileName);
  if (!file.found) return true;  // nothing for this form: every list stays
  const bool reorder = !file.names.empty() && !loc::SameLanguageNames(file.names, langNames_);
  std::vector<std::pair<TStringsType, TLocStrings>> lists;
  for (int t = 0; t < kStringsTypeCount; ++t) {
    TLocStrings* list = ListOfType(StringsTypeAt(t));
    if (!list || !file.lists[t] || (onlyKind >= 0 && onlyKind != t)) continue;
    TLocStrings lines = std::move(*file.lists[t]);
    if (reorder) loc::ReorderColumns(lines, file.names, langNames_, langDelim_);
    lists.emplace_back(StringsTypeAt(t), MergeLines(std::move(lines), *list, langDelim_));
  }
  for (auto& [type, lines] : lists) *ListOfType(type) = std::move(lines);
  return true;
}

bool TLocCustomLang::MergeFromFile(const std::string& fileName, int onlyKind) {
  mergeError_.clear();
  if (!platform::FileExists(fileName)) return Fail(fileName + ": the file does not exist");
  try {
    // The file is read and parsed once, whatever the number of kinds merged from it.
    if (IsLTBFileName(fileName)) return MergeLTBKinds(fileName, onlyKind);
    if (MergeTextKinds(ReadTranslationFile(fileName), onlyKind, true)) return true;
    return Fail(fileName + ": " + mergeError_);
  } catch (const std::bad_alloc&) {
    return Fail(fileName + ": the file is too large for memory");
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

bool TLocCustomLang::MergeTypeFromFile(TStringsType type, const std::string& fileName) {
  if (!platform::FileExists(fileName)) return Fail(fileName + ": the file does not exist");
  if (!ListOfType(type)) {
    mergeError_.clear();
    return true;
  }
  if (!MergeFromFile(fileName, Ordinal(type))) return false;
  if (!loadingLists_) {
    TidyList(type);
    if (type == TStringsType::stStrings) UpdateStringCollections();
    ApplyLanguage();
  }
  return true;
}

bool TLocCustomLang::MergeAllFromFile(const std::string& fileName) {
  LoadingListsPass pass(loadingLists_);
  if (!MergeFromFile(fileName, -1)) return false;
  for (int t = 0; t < kStringsTypeCount; ++t)
    if (ListOfType(StringsTypeAt(t))) TidyList(StringsTypeAt(t));
  UpdateStringCollections();
  return true;
}

bool TLocCustomLang::MergeAllFromFileAndApply(const std::string& fileName) {
  const bool merged = MergeAllFromFile(fileName);
  ApplyLanguage();
  return merged;
}
