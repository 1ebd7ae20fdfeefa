#include "localisation/ltb_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "localisation/memory_ini_file.h"
#include "localisation/loc_component_stream.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/loc_lists_change.h"
#include "localisation/loc_read_limits.h"
#include "localisation/loc_strings.h"
#include "localisation/loc_text_import.h"
#include "localisation/translation_component.h"
#include "platform/paths.h"
#include "platform/textfile.h"

const char* const kLTBSignatureText = "LTB file: TLocLang binary translated data";

namespace {

constexpr size_t kHeaderSize = 46;  // signature, E, T

std::map<std::string, TLocLangFactory>& Classes() {
  static std::map<std::string, TLocLangFactory> classes = {
      {"TLocLang", [](TLocOwner* owner) { return std::make_unique<TLocLang>(owner); }}};
  return classes;
}

unsigned Word(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | (static_cast<unsigned>(static_cast<uint8_t>(b[at + 1])) << 8);
}

uint32_t DWord(const std::string& b, size_t at) {
  return Word(b, at) | (static_cast<uint32_t>(Word(b, at + 2)) << 16);
}

[[noreturn]] void Cut(const char* what, size_t at) {
  throw EStreamError(std::string("Stream read error: ") + what + " past the end of the file at offset " + std::to_string(at));
}

// Sets ReadingTranslations on a component for the life of a load, whatever happens.
class ReadingGuard {
 public:
  explicit ReadingGuard(TLocCustomLang& lang) : lang_(lang) { lang_.ReadingTranslations = true; }
  ~ReadingGuard() { lang_.ReadingTranslations = false; }
  ReadingGuard(const ReadingGuard&) = delete;
  ReadingGuard& operator=(const ReadingGuard&) = delete;

 private:
  TLocCustomLang& lang_;
};

// A translation component of the class of `lang`, on a form of the same class name that
// shows nothing, to be filled from a file without touching `lang`'s form.
struct Scratch {
  TLocDataOnlyForm form;
  std::unique_ptr<TLocCustomLang> lang;
  Scratch(const TLocCustomLang& like, const std::string& formClass) : form(formClass) {
    lang = CreateLocLang(like.ClassName(), &form);
    if (!lang)
      throw EStreamError("Unable to obtain " + like.ClassName() +
                         " class reference! Please be sure you don't use the VCL and CLX units in same application.");
    lang->ReadingTranslations = true;
  }
};

// The language names a text translation file declares, in its order; none when it has no
// names section or when its names are refused (a gap, more than 255).
TLocStrings TextFileLanguageNames(const std::string& fileName) {
  if (!platform::FileExists(fileName)) return {};
  TLocTextFile file;
  std::string error;
  if (!file.Parse(ReadTranslationFile(fileName), error)) return {};
  return file.names;
}

std::string OwnerClass(const TLocCustomLang& lang) { return lang.Owner() ? lang.Owner()->ClassName() : std::string(); }

// Refuses a component read from a file that holds a value its form could not be given within
// the read limits.
void RefuseValuesBeyondLimits(TLocCustomLang& lang) {
  const char delim = lang.LangDelim();
  for (int t = 0; t < kStringsTypeCount; ++t)
    if (const TLocStrings* list = lang.ListOfType(StringsTypeAt(t)))
      for (const auto& line : *list)
        if (const std::string why = LineBeyondLimits(StringsTypeAt(t), line, delim); !why.empty()) throw EStreamError(why);
  for (int i = 0; i < lang.ExtendedTranslations.Count(); ++i) {
    const TLocExtendedItem& item = lang.ExtendedTranslations.Items(i);
    const std::string why = ValuesBeyondLimits(item.Values, delim, item.PropertyType == TTypeKind::tkClass, item.Identifier());
    if (!why.empty()) throw EStreamError(why);
  }
}

}  // namespace

void RegisterLocLangClass(const std::string& className, TLocLangFactory factory) {
  Classes()[className] = std::move(factory);
}

std::unique_ptr<TLocCustomLang> CreateLocLang(const std::string& className, TLocOwner* owner) {
  auto it = Classes().find(className);
  return it == Classes().end() ? nullptr : it->second(owner);
}

bool IsLocalisationClass(const std::string& className) {
  return className == "TLocCustomLang" || className == "TLocLangDispatcher" || Classes().count(className) > 0;
}

bool IsLTBFileName(const std::string& fileName) {
  const std::string name = platform::FileNameOf(fileName);
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && loc::SameText(name.substr(dot), ".LTB");
}

std::string ReadTranslationFile(const std::string& fileName) {
  // Opened without waiting (a FIFO would block a plain open) and checked to be a plain file
  // before one byte is read: a device or a pipe has no end to read to.
  const int fd = ::open(platform::FsPath(fileName).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) throw EStreamError(fileName + ": " + std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw EStreamError(fileName + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw EStreamError(fileName + ": not a regular file, so not a translation file");
  if (static_cast<unsigned long long>(st.st_size) > kMaxTranslationFileBytes)
    throw EStreamError(fileName + ": the file is too large for a translation file (" + std::to_string(st.st_size) + " bytes)");
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() > kMaxTranslationFileBytes) throw EStreamError(fileName + ": the file is too large for a translation file");
      bytes.resize(std::min<size_t>(bytes.size() + 65536, kMaxTranslationFileBytes + 1));  // the file grew
    }
    const ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) throw EStreamError(fileName + ": " + std::strerror(errno));
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  bytes.resize(got);
  return bytes;
}

TLocLTBLists ReadLTBLists(TLocCustomLang& lang, const std::string& fileName) {
  TLocLTBLists out;
  const std::string formClass = OwnerClass(lang);
  Scratch scratch(lang, formClass);
  TLTBFileManager manager;
  if (!manager.ReadLTBFile(*scratch.lang, formClass, fileName)) return out;
  out.found = true;
  out.names = scratch.lang->LangNames();
  for (int t = 0; t < kStringsTypeCount; ++t) {
    TLocStrings* from = scratch.lang->ListOfType(StringsTypeAt(t));
    if (from && lang.ListOfType(StringsTypeAt(t))) out.lists[t] = std::move(*from);
  }
  return out;
}

// ---------------------------------------------------------------- the manager

TLTBFileManager::TLTBFileManager() : signature_(std::string(kLTBSignatureText) + '\0') {}

TLTBFileManager::~TLTBFileManager() = default;

void TLTBFileManager::AddComponent(std::unique_ptr<TLocCustomLang> component) {
  components_.push_back(std::move(component));
}

void TLTBFileManager::AssignTo(TLTBFileManager& dest) const {
  if (&dest == this) return;
  // The copies are made before the destination changes, so that a failure leaves it whole.
  std::vector<std::unique_ptr<TLocCustomLang>> copies;
  for (const auto& c : components_) {
    const std::string bytes = WriteComponentStream(LangToStreamObject(*c));
    std::unique_ptr<TLocCustomLang> copy = CreateLocLang(c->ClassName(), nullptr);
    if (!copy) copy = std::make_unique<TLocLang>(nullptr);
    ReadLangObject(ReadComponentStream(bytes), *copy);
    copies.push_back(std::move(copy));
  }
  dest.signature_ = signature_;
  dest.names_ = names_;
  dest.second_ = second_;
  dest.components_ = std::move(copies);
}

void TLTBFileManager::SetNames(const std::string& text) {
  TLocStrings lines = loc::SplitLines(text);
  std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) { return loc::CompareText(a, b) < 0; });
  names_.clear();
  for (auto& l : lines)
    if (names_.empty() || !loc::SameText(names_.back(), l)) names_.push_back(std::move(l));
}

bool TLTBFileManager::ReadLTBFile(TLocCustomLang& lang, const std::string& formClassName, const std::string& fileName) {
  return ReadLTBStream(lang, formClassName, ReadTranslationFile(fileName));
}

namespace {
long long gLtbReads = 0;
}

long long LTBStreamsRead() { return gLtbReads; }

bool TLTBFileManager::ReadLTBStream(TLocCustomLang& lang, const std::string& formClassName, const std::string& bytes) {
  ++gLtbReads;
  // The signature: bytes up to and including the first zero, while short of the last two.
  std::string signature;
  for (size_t i = 0; bytes.size() >= 2 && i < bytes.size() - 2; ++i) {
    signature += bytes[i];
    if (bytes[i] == '\0' || signature.size() > signature_.size()) break;
  }
  if (signature != signature_) throw EStreamError("Unrecognized stream format!");
  if (bytes.size() < kHeaderSize) Cut("the header", signature_.size());
  const unsigned entries = Word(bytes, 42), nameLength = Word(bytes, 44);
  size_t pos = kHeaderSize;
  if (nameLength > bytes.size() - pos) Cut("the name text", pos);
  const std::string nameText = bytes.substr(pos, nameLength);
  pos += nameLength;
  // The entries, up to the form's.
  bool found = false;
  size_t offset = 0;
  for (unsigned e = 0; e < entries && !found; ++e) {
    if (bytes.size() - pos < 2) Cut("a form entry", pos);
    const unsigned n = Word(bytes, pos);
    pos += 2;
    if (n > bytes.size() - pos) Cut("a form name", pos);
    const bool match = bytes.compare(pos, n, formClassName) == 0 && n == formClassName.size();
    pos += n;
    if (bytes.size() - pos < 4) Cut("a form entry's offset", pos);
    offset = DWord(bytes, pos);
    pos += 4;
    found = match;
  }
  if (!found) {
    SetNames(nameText);
    return false;
  }
  if (offset >= bytes.size()) Cut("the component data's offset", offset);
  // The component data is read into a scratch object first; `lang` changes only after all
  // of it has been read.
  const TStreamObject object = ReadComponentStream(bytes, offset);
  Scratch scratch(lang, OwnerClass(lang).empty() ? formClassName : OwnerClass(lang));
  ReadLangObject(object, *scratch.lang);
  RefuseValuesBeyondLimits(*scratch.lang);
  SetNames(nameText);

  ReadingGuard guard(lang);
  const std::string ownPrefix = OwnerClass(lang) + lang.LangDelim();
  for (int t = 0; t < kStringsTypeCount; ++t) {
    const TStringsType type = StringsTypeAt(t);
    TLocStrings* to = lang.ListOfType(type);
    TLocStrings* from = scratch.lang->ListOfType(type);
    if (!to || !from) continue;
    *to = std::move(*from);  // the scratch component goes with this call
    if (!lang.Owner() || (type != TStringsType::stCaptions && type != TStringsType::stHints &&
                          type != TStringsType::stFonts && type != TStringsType::stCharSets))
      continue;
    for (size_t i = 1; i < to->size(); ++i)
      if ((*to)[i].compare(0, ownPrefix.size(), ownPrefix) == 0) {
        std::string own = std::move((*to)[i]);
        to->erase(to->begin() + static_cast<long>(i));
        to->insert(to->begin(), std::move(own));
        break;
      }
  }
  lang.SetLangNames(scratch.lang->LangNames());
  lang.ExtendedTranslations.Clear();
  for (int i = 0; i < scratch.lang->ExtendedTranslations.Count(); ++i)
    lang.ExtendedTranslations.Add() = scratch.lang->ExtendedTranslations.Items(i);
  return true;
}

// ---------------------------------------------------------------- services of the component

void LoadFromLTB(TLocCustomLang& lang, const std::string& fileName) {
  if (!lang.Owner()) return;
  TLocLangDispatcher* d = lang.LangDispatcher();
  std::unique_ptr<TLTBFileManager> temporary;
  TLTBFileManager* manager = nullptr;
  if (d && d->LTBManager() && loc::SameText(d->FileName, fileName)) manager = d->LTBManager();
  else manager = (temporary = std::make_unique<TLTBFileManager>()).get();
  // All or nothing: a fault at any step (memory short for the collections, say) leaves the
  // lists, the collections and the form as they were, and passes on.
  TLocListsChange change(lang);
  if (manager->ReadLTBFile(lang, lang.Owner()->ClassName(), fileName)) LocStep(TLocStep::Lists);
  lang.UpdateStringCollections();
  lang.ApplyLanguage();
  change.Commit();
}

void LoadKindFromLTB(TLocCustomLang& lang, TStringsType type, const std::string& fileName) {
  const std::string formClass = OwnerClass(lang);
  Scratch scratch(lang, formClass);
  TLTBFileManager manager;
  if (!manager.ReadLTBFile(*scratch.lang, formClass, fileName)) return;  // no entry: the list stays
  TLocStrings* to = lang.ListOfType(type);
  TLocStrings* from = scratch.lang->ListOfType(type);
  if (!to || !from) return;
  TLocListsChange change(lang);
  to->swap(*from);
  LocStep(TLocStep::Lists);
  if (type == TStringsType::stStrings) lang.UpdateStringCollections();
  change.Commit();
}

bool LoadLangNamesFromFile(TLocCustomLang& lang, const std::string& fileName, TLocStrings& dest) {
  dest.clear();
  if (!IsLTBFileName(fileName)) {
    // A text file's names are those its import would give the component: read straight.
    dest = TextFileLanguageNames(fileName);
    return !dest.empty();
  }
  const std::string formClass = OwnerClass(lang);
  Scratch scratch(lang, formClass);
  TLTBFileManager manager;
  if (!manager.ReadLTBFile(*scratch.lang, formClass, fileName)) return false;
  dest = scratch.lang->LangNames();
  return true;
}
