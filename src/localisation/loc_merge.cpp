// Translation lists from and to files: the text export and import on files, and merges of
// one kind or of every kind from a text or ".LTB" file, with the file's language columns
// brought into the component's order.
#include <stdexcept>

#include "localisation/locLTB.h"
#include "localisation/loc_columns.h"
#include "localisation/loc_strings.h"
#include "localisation/locComp.h"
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

void TLocCustomLang::LoadExtraFromFile(const std::string& fileName, bool clearFirst) {
  if (platform::FileExists(fileName)) LoadFromStream(ReadTranslationFile(fileName), clearFirst);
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
  for (int t = 0; t < kStringsTypeCount; ++t) SaveTypeToStream(StringsTypeAt(t), bytes, delimiter);
  SaveExtendedToStream(bytes, delimiter);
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
  const std::string bytes = ReadTranslationFile(fileName);
  for (int t = 0; t < kStringsTypeCount; ++t)
    if (LoadTypeFromStream(StringsTypeAt(t), bytes, clearFirst) >= 0) TidyList(StringsTypeAt(t));
  LoadExtendedFromStream(bytes, clearFirst);
  UpdateStringCollections();
}

bool TLocCustomLang::MergeTypeFromFile(TStringsType type, const std::string& fileName) {
  mergeError_.clear();
  if (!platform::FileExists(fileName)) {
    mergeError_ = fileName + ": the file does not exist";
    return false;
  }
  TLocStrings* list = ListOfType(type);
  if (!list) return true;
  const TLocStrings saved = *list;
  // The component's languages stay its own: a text import would take the file's names.
  const TLocStrings names = langNames_;
  const int count = numOfLanguages_;
  const bool wasLoading = loadingLists_;
  try {
    loadingLists_ = true;
    TLocStrings fileNames;
    const bool named = LoadLangNamesFromFile(*this, fileName, fileNames);
    if (IsLTBFileName(fileName)) {
      LoadKindFromLTB(*this, type, fileName);
    } else {
      const int result = LoadTypeFromFile(type, fileName, true);
      langNames_ = names;
      numOfLanguages_ = count;
      if (result < 0) throw std::runtime_error(fileName + ": not a translation file of this form");
    }
    if (named && !loc::SameLanguageNames(fileNames, langNames_)) loc::ReorderColumns(*list, fileNames, langNames_, langDelim_);
    loadingLists_ = wasLoading;
    for (const auto& line : saved)
      if (loc::IndexOfKey(*list, loc::KeyOf(line, langDelim_), langDelim_) < 0) list->push_back(line);
  } catch (const std::exception& e) {
    *list = saved;
    langNames_ = names;
    numOfLanguages_ = count;
    loadingLists_ = wasLoading;
    mergeError_ = e.what();
    return false;
  }
  if (!loadingLists_) {
    TidyList(type);
    if (type == TStringsType::stStrings) UpdateStringCollections();
    ApplyLanguage();
  }
  return true;
}

bool TLocCustomLang::MergeAllFromFile(const std::string& fileName) {
  LoadingListsPass pass(loadingLists_);
  for (int t = 0; t < kStringsTypeCount; ++t) {
    const TStringsType type = StringsTypeAt(t);
    if (!ListOfType(type)) continue;
    if (!MergeTypeFromFile(type, fileName)) return false;
    TidyList(type);
  }
  UpdateStringCollections();
  return true;
}

bool TLocCustomLang::MergeAllFromFileAndApply(const std::string& fileName) {
  const bool merged = MergeAllFromFile(fileName);
  ApplyLanguage();
  return merged;
}
