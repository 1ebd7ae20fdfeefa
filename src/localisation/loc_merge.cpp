// Translation lists from and to files: the text export and import on files, and merges of
// one kind or of every kind from a text or ".LTB" file, with the file's language columns
// brought into the component's order.
#include <stdexcept>
#include <vector>

#include "localisation/ltb_file.h"
#include "localisation/loc_columns.h"
#include "localisation/loc_file_names.h"
#include "localisation/loc_lists_change.h"
#include "localisation/loc_strings.h"
#include "localisation/loc_text_import.h"
#include "localisation/translation_component.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace {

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
  mergeError_.clear();
  if (loc::FileMissing(fileName)) return -1;
  std::string bytes;
  const bool read = Reported(fileName, [&] {
    bytes = ReadTranslationFile(fileName);
    return true;
  });
  if (!read) return -1;
  return LoadTypeFromStream(type, bytes, clearFirst);
}

int TLocCustomLang::SaveTypeToFile(TStringsType type, const std::string& fileName, const std::string& delimiter) {
  std::string bytes = ExistingBytes(fileName);
  const int result = SaveTypeToStream(type, bytes, delimiter);
  if (result >= 0) WriteTranslationFile(fileName, bytes);
  return result;
}

bool TLocCustomLang::LoadExtraFromFile(const std::string& fileName, bool clearFirst) {
  mergeError_.clear();
  if (loc::FileMissing(fileName)) return Fail(fileName + ": the file does not exist");
  return AllOrNothing(fileName, [&] {
    if (!LoadWholeFile(fileName, clearFirst)) return false;
    UpdateStringCollections();
    ApplyLanguage();
    return true;
  });
}

bool TLocCustomLang::LoadWholeFile(const std::string& fileName, bool clearFirst) {
  const std::string bytes = ReadTranslationFile(fileName);
  TLocLoadingLists pass(loadingLists_);
  return LoadWholeText(bytes, clearFirst, true) || Fail(fileName + ": " + mergeError_);
}

void TLocCustomLang::LoadExtendedFromFile(const std::string& fileName, bool clearFirst) {
  mergeError_.clear();
  if (loc::FileMissing(fileName)) return;
  AllOrNothing(fileName, [&] {
    LoadExtendedFromStream(ReadTranslationFile(fileName), clearFirst);
    return mergeError_.empty() || Fail(fileName + ": " + mergeError_);
  });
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
  mergeError_.clear();
  if (loc::FileMissing(fileName)) return;
  AllOrNothing(fileName, [&] {
    if (!LoadWholeFile(fileName, clearFirst)) return false;
    UpdateStringCollections();
    return true;
  });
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
  LocStep(TLocStep::Lists);
  return true;
}

bool TLocCustomLang::MergeFromFile(const std::string& fileName, int onlyKind) {
  mergeError_.clear();
  // A file that is there but is no regular file is refused by its reader, with that reason.
  if (loc::FileMissing(fileName)) return Fail(fileName + ": the file does not exist");
  // The file is read and parsed once, whatever the number of kinds merged from it.
  if (IsLTBFileName(fileName)) return MergeLTBKinds(fileName, onlyKind);
  if (MergeTextKinds(ReadTranslationFile(fileName), onlyKind, true)) return true;
  return Fail(fileName + ": " + mergeError_);
}

bool TLocCustomLang::MergeTypeFromFile(TStringsType type, const std::string& fileName) {
  mergeError_.clear();
  if (loc::FileMissing(fileName)) return Fail(fileName + ": the file does not exist");
  if (!ListOfType(type)) return true;
  return AllOrNothing(fileName, [&] {
    if (!MergeFromFile(fileName, Ordinal(type))) return false;
    FinishKind(type);
    return true;
  });
}

bool TLocCustomLang::MergeAllFromFile(const std::string& fileName) {
  return AllOrNothing(fileName, [&] {
    {
      TLocLoadingLists pass(loadingLists_);
      if (!MergeFromFile(fileName, -1)) return false;
      for (int t = 0; t < kStringsTypeCount; ++t)
        if (ListOfType(StringsTypeAt(t))) TidyList(StringsTypeAt(t));
    }
    UpdateStringCollections();
    return true;
  });
}

bool TLocCustomLang::MergeAllFromFileAndApply(const std::string& fileName) {
  // A merge that fails leaves the form as it is.
  return AllOrNothing(fileName, [&] {
    if (!MergeAllFromFile(fileName)) return false;
    ApplyLanguage();
    return true;
  });
}
