#pragma once
// ".LTB" translation files: the translation components of several forms in one binary file,
// each stored as an object of the class library's binary component stream.
//
// Layout, integers little-endian and unsigned: the 41 characters "LTB file: TLocLang binary
// translated data" and a zero byte; E, the number of form entries (2 bytes); T, the length of
// the name text (2 bytes); the name text (lines separated by CR LF); then E entries, each the
// length N of a form class name (2 bytes), the name (N bytes) and the offset from the start of
// the file of that form's component data (4 bytes).
//
// ReadLTBStream's contract: the bytes are outside input. Every count, length and offset is
// checked against the file's size before it is used; a wrong signature (or a file shorter
// than it) raises EStreamError "Unrecognized stream format!", any other fault an EStreamError
// naming it; in every failing case the translation component is left as it was.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localisation/loc_binary_component_stream.h"
#include "localisation/loc_types.h"

class TLocCustomLang;
class TLocOwner;

extern const char* const kLTBSignatureText;  // the 41 characters, without the zero byte

// Reads translation components for forms out of ".LTB" files.
class TLTBFileManager {
 public:
  TLTBFileManager();
  ~TLTBFileManager();
  TLTBFileManager(const TLTBFileManager&) = delete;
  TLTBFileManager& operator=(const TLTBFileManager&) = delete;

  // Copies the signature, the name list and the second list, and replaces the destination's
  // components by copies of this manager's (written to a stream and read back).
  void AssignTo(TLTBFileManager& dest) const;

  // Opens the file read-only and reads it through ReadLTBStream. A file that cannot be read
  // raises EStreamError with the reason; so does one beyond kMaxTranslationFileBytes.
  bool ReadLTBFile(TLocCustomLang& lang, const std::string& formClassName, const std::string& fileName);
  // Copies into `lang` the lists, language names and extended translations of the component
  // stored for `formClassName` (compared case-sensitively). False, `lang` unchanged, when the
  // file holds no entry for that form.
  bool ReadLTBStream(TLocCustomLang& lang, const std::string& formClassName, const std::string& bytes);

  const std::string& Signature() const { return signature_; }
  const TLocStrings& Names() const { return names_; }  // sorted, no duplicates
  TLocStrings& SecondList() { return second_; }
  const TLocStrings& SecondList() const { return second_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TLocCustomLang& Components(int i) const { return *components_[i]; }
  // Takes a component into the list (the list owns it).
  void AddComponent(std::unique_ptr<TLocCustomLang> component);

 private:
  void SetNames(const std::string& text);
  std::vector<std::unique_ptr<TLocCustomLang>> components_;
  TLocStrings second_, names_;
  std::string signature_;
};

// Classes of translation component that a stream may create, by class name ("TLocLang" is
// registered by the library).
using TLocLangFactory = std::function<std::unique_ptr<TLocCustomLang>(TLocOwner*)>;
void RegisterLocLangClass(const std::string& className, TLocLangFactory factory);
std::unique_ptr<TLocCustomLang> CreateLocLang(const std::string& className, TLocOwner* owner);  // nullptr when unknown

// Fills `lang` from the file by its owner's class name (through the dispatcher's manager when
// the dispatcher's file is this one), rebuilds its string collections and translates its form
// again. Nothing happens for a component without owner. All or nothing: a fault at any step
// passes on (a damaged file as EStreamError, memory short as std::bad_alloc) and leaves the
// component's lists, collections and form as they were.
void LoadFromLTB(TLocCustomLang& lang, const std::string& fileName);
// Copies only the list of one kind from the file's component for the owner's form.
void LoadKindFromLTB(TLocCustomLang& lang, TStringsType type, const std::string& fileName);
// The language names that a ".LTB" or text translation file holds for the component's form.
// False, `dest` emptied, when the file holds none for it.
bool LoadLangNamesFromFile(TLocCustomLang& lang, const std::string& fileName, TLocStrings& dest);
// How many ".LTB" texts ReadLTBStream has read since the program started.
long long LTBStreamsRead();
// True when the file name's extension is ".LTB" in any letter case.
bool IsLTBFileName(const std::string& fileName);
// The bytes of a translation file. Raises EStreamError with the reason when the file cannot
// be opened, is not a regular file (a device, a pipe, a folder: refused before any byte is
// read) or holds more than kMaxTranslationFileBytes.
std::string ReadTranslationFile(const std::string& fileName);

// The language names and lists that an ".LTB" file stores for the form of `lang`'s owner,
// read once (`found` false when the file holds no entry for that form); a list is present
// for each kind that both the file's component and `lang` have. Faults raise EStreamError.
struct TLocLTBLists {
  bool found = false;
  TLocStrings names;
  std::array<std::optional<TLocStrings>, kStringsTypeCount> lists;
};
TLocLTBLists ReadLTBLists(TLocCustomLang& lang, const std::string& fileName);
