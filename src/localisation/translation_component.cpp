/*
 * Keeps each form's translation lists (one line per entry: a key, then one value per language,
 * each followed by the language delimiter) in step with the active language, and links components
 * to shared dispatchers. A component registers itself per owner on creation and is finished by
 * Loaded, which converts tab-delimited lists, purges excluded properties and links to its
 * dispatcher. A dispatcher forwards language count, names and switches to every linked component,
 * and at run time loads its file into each new link. Dispatchers are found by name; a component
 * that asks for one not yet registered waits in a pending list until RegisterDispatcher supplies
 * it.
 */
#include "localisation/translation_component.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <new>
#include <utility>

#include "localisation/loc_charsets.h"
#include "localisation/loc_dialog_captions.h"
#include "localisation/loc_resource_strings.h"
#include "localisation/loc_strings.h"
#include "localisation/ltb_file.h"
#include "platform/messages.h"
#include "platform/paths.h"

namespace {

// Set through SetLocScreen; while null, CursorGuard changes no cursor.
TLocScreen* gScreen = nullptr;
// The translation component of each owner: one per form.
std::map<TLocHandle, TLocCustomLang*>& OwnersWithComponent() {
  // Filled by the constructor and emptied by the destructor, so a second component on the same
  // owner is refused.
  static std::map<TLocHandle, TLocCustomLang*> owners;
  return owners;
}

// The starting list of excluded properties; IsExcluded matches these names to any component.
const char* const kExcludedDefaults[20] = {
    "Category", "SecondaryShortCuts", "HelpKeyword", "InitialDir", "HelpKeyword", "ActivePage",
    "ImeName", "DefaultExt", "FileName", "FieldName", "PickList", "DisplayFormat", "EditMask",
    "KeyList", "LookupDisplayFields", "DropDownSpecRow", "TableName", "DatabaseName",
    "IndexName", "MasterFields"};

// Restores the screen cursor when a translation pass ends, also by an exception.
class CursorGuard {
 public:
  // A wanted cursor of -1 means leave the cursor alone; the cursor is swapped only at run time and
  // only while the screen shows cursor 0, so nested passes do not stack changes.
  CursorGuard(int wanted, bool designing) {
    if (wanted != -1 && gScreen && !designing && gScreen->Cursor() == 0) {
      saved_ = gScreen->Cursor();
      active_ = true;
      gScreen->SetCursor(wanted);
    }
  }
  // Runs on any exit from the enclosing scope, exceptions included.
  ~CursorGuard() {
    if (active_ && gScreen) gScreen->SetCursor(saved_);
  }

 private:
  bool active_ = false;
  int saved_ = 0;
};

// Replaces the byte `from` by `to` in every line of every list and in every extended item's
// values.
void ReplaceInAllLists(TLocCustomLang& lang, char from, char to) {
  for (int t = 0; t < kStringsTypeCount; ++t)
    if (TLocStrings* list = lang.ListOfType(StringsTypeAt(t)))
      for (auto& line : *list) std::replace(line.begin(), line.end(), from, to);
  // Extended items keep their values outside the lists, so they are converted separately.
  for (int i = 0; i < lang.ExtendedTranslations.Count(); ++i) {
    auto& v = lang.ExtendedTranslations.Items(i).Values;
    std::replace(v.begin(), v.end(), from, to);
  }
}

}  // namespace

void SetLocScreen(TLocScreen* screen) { gScreen = screen; }

const char* TypeKindName(TTypeKind kind) {
  static const char* const names[] = {"tkUnknown", "tkInteger", "tkChar", "tkEnumeration", "tkFloat",
                                      "tkString", "tkSet", "tkClass", "tkMethod", "tkWChar",
                                      "tkLString", "tkWString", "tkVariant", "tkArray", "tkRecord",
                                      "tkInterface", "tkInt64", "tkDynArray"};
  // Indexes by the enum's ordinal, so the array must follow the enum's order up to tkDynArray.
  return names[static_cast<int>(kind)];
}

TTypeKind TypeKindByName(const std::string& name) {
  // Tries every kind in order with a case-insensitive comparison; a name matching none gives
  // tkUnknown.
  for (int i = 0; i <= static_cast<int>(TTypeKind::tkDynArray); ++i)
    if (loc::SameText(name, TypeKindName(static_cast<TTypeKind>(i)))) return static_cast<TTypeKind>(i);
  return TTypeKind::tkUnknown;
}

// ---------------------------------------------------------------- creation

TLocCustomLang::TLocCustomLang(TLocOwner* owner) : owner_(owner) {
  // The extended items learn the same owner before any lookup can happen.
  ExtendedTranslations.owner_ = owner;
  if (owner_) {
    auto& owners = OwnersWithComponent();
    // Throws before anything is registered, so the first component stays the owner's only one.
    if (owners.count(owner_->Self()))
      throw std::runtime_error("Only one TLocCustomLang component per Form/DataModule allowed!");
    owners[owner_->Self()] = this;
  }
  // A new component starts with one language, so every list line holds exactly one value.
  langNames_ = {"Language N1"};
  language_ = "Language N1";
  for (int i = 0; i < kMessageBoxCaptionCount; ++i)
    DlgsCaptions.push_back(DialogCaptionKey(i) + langDelim_ + ProgramDialogCaption(i) + langDelim_);
  const TLocFormatSettings& f = FormatSettings();
  auto join = [](const auto& names) {
    TLocStrings v(names.begin(), names.end());
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + v[i];
    return out;
  };
  // Fifteen values in the order of kLocaleNames, which SetChangeLocales pairs by index; month and
  // day names are joined with commas, for example short months become "Jan,Feb,...".
  localeSnapshot_ = {f.CurrencyString, f.ThousandSeparator, f.DecimalSeparator, f.DateSeparator,
                     f.ShortDateFormat, f.LongDateFormat, f.TimeSeparator, f.TimeAMString,
                     f.TimePMString, f.ShortTimeFormat, f.LongTimeFormat, join(f.ShortMonthNames),
                     join(f.LongMonthNames), join(f.ShortDayNames), join(f.LongDayNames)};
  stringsTypes_ = {"TIB_STRINGLIST", "TSTRINGLIST"};
  // Without an owner the component counts as having a font.
  ownerHasFont_ = !owner_ || owner_->HasFont(owner_->Self());
  excludedProperties_.assign(std::begin(kExcludedDefaults), std::end(kExcludedDefaults));
}

void ForgetPendingLink(TLocCustomLang* lang);

int TLocCustomLang::AddFreeNotification(std::function<void()> notify) {
  // Ids rise from nextFreeNotification_ and are never reused, so a stale id given to
  // RemoveFreeNotification removes nothing.
  freeNotifications_.emplace(nextFreeNotification_, std::move(notify));
  return nextFreeNotification_++;
}

void TLocCustomLang::RemoveFreeNotification(int id) { freeNotifications_.erase(id); }

TLocCustomLang::~TLocCustomLang() {
  // Taking the map out first lets a callback remove its own or another notification without
  // disturbing this loop; each callback runs once.
  for (auto& [id, notify] : std::exchange(freeNotifications_, {})) notify();
  ReleaseResourceStrings(this);
  // Drops this component from any pending dispatcher request so a later RegisterDispatcher never
  // reaches it.
  ForgetPendingLink(this);
  if (owner_) OwnersWithComponent().erase(owner_->Self());
  if (dispatcher_) dispatcher_->RemoveLink(this);
}

TLocStrings* TLocCustomLang::ListOfType(TStringsType type) {
  switch (type) {
    case TStringsType::stCaptions: return &Captions;
    case TStringsType::stHints: return &Hints;
    case TStringsType::stDisplayLabels: return &DisplayLabels;
    case TStringsType::stFonts: return &Fonts;
    case TStringsType::stMultiLines: return &MultiLines;
    case TStringsType::stDlgsCaptions: return &DlgsCaptions;
    case TStringsType::stStrings: return &Strings;
    case TStringsType::stOtherStrings: return &OtherStrings;
    case TStringsType::stLocales: return &Locales;
    case TStringsType::stCollections: return &Collections;
    case TStringsType::stCharSets: return &CharSets;
    default: return nullptr;
  }
}

TLocStrings* TLocCustomLang::ListByName(const std::string& name) {
  for (int i = 0; i < kStringsTypeCount; ++i)
    if (loc::SameText(name, StringsTypeName(StringsTypeAt(i)) + 2)) return ListOfType(StringsTypeAt(i));
  return nullptr;
}

void TLocCustomLang::SetList(TStringsType type, const TLocStrings& lines) {
  TLocStrings* list = ListOfType(type);
  if (!list) return;
  *list = lines;
  // DlgsCaptions are only stored; every other list is reapplied at once with pendingStringsType_
  // naming it, then reset to -1.
  if (type == TStringsType::stStrings) UpdateStringCollections();  // look-ups by name see the new lines
  if (type == TStringsType::stDlgsCaptions) return;
  pendingStringsType_ = Ordinal(type);
  ApplyLanguage();
  pendingStringsType_ = -1;
}

// ---------------------------------------------------------------- setters

void TLocCustomLang::SetActiveLanguage(int n) {
  if (n == activeLanguage_) return;
  // An out-of-range number is ignored while loading and refused otherwise.
  if (n < 1 || n > numOfLanguages_) {
    if (loading_) return;
    throw ELanguageError(RangeErrorText(n, numOfLanguages_));
  }
  pendingStringsType_ = -1;
  CursorGuard cursor(ChangingCursor, designing_);
  // Gathering runs before activeLanguage_ changes, so it sees the language being left.
  if (designing_ && (dispatcher_ || !loading_)) GatherFormTexts();
  activeLanguage_ = n;
  if (!loading_ && static_cast<int>(langNames_.size()) >= n) language_ = langNames_[n - 1];
  // While loading without a dispatcher only the number is recorded; nothing is applied.
  if (!dispatcher_ && loading_) return;
  ApplyLanguage();
}

void TLocCustomLang::SetNumOfLanguages(int n) {
  if (n == numOfLanguages_) return;
  if (n < 1) throw ELanguageError(std::to_string(n) + " - is not a valid property value !\rValue must be more than ZERO !");
  // Shrinking trims every line to its first n values before the count changes; growing leaves
  // lines for the padding below.
  if (n < numOfLanguages_) {
    for (int t = 0; t < kStringsTypeCount; ++t) {
      TLocStrings* list = ListOfType(StringsTypeAt(t));
      if (!list) continue;
      for (auto& line : *list) line = loc::KeepValues(line, langDelim_, n);
    }
  }
  numOfLanguages_ = n;
  if (designing_ && !loading_) PadUnkeyedLists();
  while (static_cast<int>(langNames_.size()) < n) langNames_.push_back("Language N" + std::to_string(langNames_.size() + 1));
  while (static_cast<int>(langNames_.size()) > n) langNames_.pop_back();
  // At run time the lists are padded and the string collections rebuilt for the new count.
  if (!designing_ && !loading_) {
    PadUnkeyedLists();
    UpdateStringCollections();
  }
}

void TLocCustomLang::SetLangNames(const TLocStrings& names) {
  langNames_ = names;
  if (langNames_.empty()) langNames_ = {"Language N1"};  // at least one language
  // The language name follows the active number only when the list reaches it; the count is set
  // directly, without trimming lines as SetNumOfLanguages does.
  if (static_cast<int>(langNames_.size()) >= activeLanguage_) language_ = langNames_[activeLanguage_ - 1];
  numOfLanguages_ = static_cast<int>(langNames_.size());
}

void TLocCustomLang::SetLanguage(const std::string& name) {
  if (name == language_) return;
  int index = loc::IndexOfText(langNames_, name);
  // While loading an unknown name is appended as a new language instead of being refused.
  if (index < 0) {
    if (!loading_) throw ELanguageError(kLanguageNameError);
    langNames_.push_back(name);
    index = static_cast<int>(langNames_.size()) - 1;
  }
  const std::string old = language_;
  language_ = name;
  // During loading or reading of translations only the name is recorded; no switch happens.
  if (loading_ || ReadingTranslations) return;
  try {
    SetActiveLanguage(index + 1);
  } catch (...) {
    language_ = old;  // the switch was refused: the name stays as it was
    throw;
  }
}

void TLocCustomLang::SetLangDelim(char d) {
  if (d == langDelim_) return;
  // While loading only the character is recorded; otherwise the old delimiter byte is replaced in
  // every line and extended item.
  if (!loading_) ReplaceInAllLists(*this, langDelim_, d);
  langDelim_ = d;
}

void TLocCustomLang::StoreDispatcherFields(int numOfLanguages, int defaultLanguage, bool useDefault) {
  numOfLanguages_ = numOfLanguages;
  defaultLanguage_ = defaultLanguage;
  useDefaultLanguage_ = useDefault;
}

void TLocCustomLang::SetLangDispatcher(TLocLangDispatcher* d) {
  // Unlinks from the previous dispatcher so it no longer pushes changes here.
  if (dispatcher_ && dispatcher_ != d) dispatcher_->RemoveLink(this);
  dispatcher_ = d;
  if (!loading_) {
    // Outside loading the link is made at once; while loading only the dispatcher's numbers are
    // copied and Loaded makes the link.
    if (d && owner_ && !ReadingTranslations) d->AddLink(this);
  } else if (d) {
    StoreDispatcherFields(d->NumOfLanguages(), d->DefaultLanguage(), d->UseDefaultLanguage());
  }
}

void TLocCustomLang::SetNeedAllDlgs(bool v) {
  if (v == needAllDlgs_) return;
  needAllDlgs_ = v;
  if (!loading_) CompleteDlgsCaptions();
}

void TLocCustomLang::CompleteDlgsCaptions() {
  if (!needAllDlgs_ && static_cast<int>(DlgsCaptions.size()) == kDialogCaptionCount) {
    // Walks backwards so erasing a caption does not shift the indices still to visit.
    for (int i = kDialogCaptionCount - 1; i >= 0; --i)
      if (IsExtraDialogCaption(loc::KeyOf(DlgsCaptions[i], langDelim_))) DlgsCaptions.erase(DlgsCaptions.begin() + i);
  } else if (needAllDlgs_ && static_cast<int>(DlgsCaptions.size()) < kDialogCaptionCount) {
    // Appends the missing captions from the current count on; the first kMessageBoxCaptionCount
    // come from the program captions, later ones from DialogCaption, each line holding one value.
    for (int i = static_cast<int>(DlgsCaptions.size()); i < kDialogCaptionCount; ++i) {
      const std::string value = i < kMessageBoxCaptionCount ? ProgramDialogCaption(i) : DialogCaption(i);
      DlgsCaptions.push_back(DialogCaptionKey(i) + langDelim_ + value + langDelim_);
    }
  }
}

void TLocCustomLang::SetDoNotTranslate(const TLocStrings& v) {
  doNotTranslate_ = v;
  if (loading_ || !designing_ || !owner_) return;
  const TLocFormLookups lookups(owner_);
  for (const auto& entry : v) {
    std::vector<std::string> names;
    // An entry "!TButton" selects, by substr(1), every component of class "TButton"; any other
    // entry must name the owner's class or one of its components.
    if (entry.size() > 2 && entry.compare(0, 2, "!T") == 0) {
      for (TLocHandle h : owner_->Components())
        if (loc::SameText(owner_->ComponentClass(h), entry.substr(1))) names.push_back(owner_->ComponentName(h));
    } else if (loc::SameText(entry, owner_->ClassName()) || owner_->FindComponent(entry)) {
      names.push_back(entry);
    }
    for (const auto& name : names)
      for (int t = 0; t < kStringsTypeCount; ++t) {
        const TStringsType type = StringsTypeAt(t);
        // Dialog captions, strings and locales are not per component, so they are left alone.
        if (type == TStringsType::stDlgsCaptions || type == TStringsType::stStrings || type == TStringsType::stLocales) continue;
        TLocStrings* list = ListOfType(type);
        if (!list) continue;
        const bool dotted = type == TStringsType::stMultiLines || type == TStringsType::stOtherStrings ||
                            type == TStringsType::stCollections;
        // Multi-line, other-string and collection keys continue with a dot, the rest with the
        // delimiter: "Edit1." removes "Edit1.Lines" lines but not "Edit10.Lines".
        const std::string prefix = name + (dotted ? std::string(".") : std::string(1, langDelim_));
        std::erase_if(*list, [&](const std::string& l) { return l.compare(0, prefix.size(), prefix) == 0; });
      }
  }
}

bool TLocCustomLang::IsExcluded(const std::string& component, const std::string& property) const {
  // A property is excluded for all components by name, for one component as "component.property",
  // and "Name" always.
  return loc::IndexOfText(excludedProperties_, property) >= 0 ||
         loc::IndexOfText(smartExcludeProps_, component + "." + property) >= 0 || loc::SameText(property, "Name");
}

void TLocCustomLang::PurgeExcluded() {
  auto has = [&](const char* p) { return loc::IndexOfText(excludedProperties_, p) >= 0; };
  if (has("Caption")) Captions.clear();
  if (has("Hint")) Hints.clear();
  if (has("DisplayLabel")) DisplayLabels.clear();
  // Excluding Font also drops CharSets.
  if (has("Font")) Fonts.clear(), CharSets.clear();
  if (has("Charset")) CharSets.clear();
  for (TLocStrings* list : {&MultiLines, &OtherStrings, &Collections}) {
    // Walks backwards so erasing a line keeps the unvisited indices valid.
    for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
      const std::string key = loc::KeyOf((*list)[i], langDelim_);
      const size_t dot = key.find('.');
      if (dot == std::string::npos) continue;
      // The property is the text after the component's dot up to the next "." or "[": key
      // "Grid1.Columns[2].Title" gives component "Grid1" and property "Columns".
      std::string property = key.substr(dot + 1);
      property = property.substr(0, property.find_first_of(".["));
      if (IsExcluded(key.substr(0, dot), property)) list->erase(list->begin() + i);
    }
  }
}

void TLocCustomLang::SetExcludedProperties(const TLocStrings& v) {
  excludedProperties_ = v;
  if (loading_) return;
  PurgeExcluded();
  GatherFormTexts();
}

void TLocCustomLang::SetSmartExcludeProps(const TLocStrings& v) {
  smartExcludeProps_ = v;
  if (!loading_) GatherFormTexts();
}

void TLocCustomLang::SetStringsTypes(const TLocStrings& v) {
  stringsTypes_ = v;
  if (!loading_) GatherFormTexts();
}

bool TLocCustomLang::IsStringsClass(const std::string& className) const {
  return loc::IndexOfText(stringsTypes_, className) >= 0;
}

void TLocCustomLang::SetOptions(int options) {
  if (options == options_) return;
  options_ = options;
  // At design time, switching to the shared common strings drops the component's own dialog
  // captions and locales.
  if (designing_ && (options & static_cast<int>(TLocLangOption::loUseExtCommonStrings))) {
    DlgsCaptions.clear();
    Locales.clear();
  }
}

void TLocCustomLang::SetChangeLocales(bool v) {
  if (v == changeLocales_) return;
  changeLocales_ = v;
  // Fills Locales only once, each line a locale name, the delimiter, the constructor's snapshot
  // value and the delimiter.
  if (v && Locales.empty())
    for (int i = 0; i < 15; ++i) Locales.push_back(kLocaleNames[i] + std::string(1, langDelim_) + localeSnapshot_[i] + langDelim_);
}

void TLocCustomLang::SetDefaultLanguage(int n) {
  // A number outside 1..numOfLanguages_ is ignored without an error.
  if (n >= 1 && n <= numOfLanguages_) defaultLanguage_ = n;
}

void TLocCustomLang::SetAutoSkipEmpties(bool v) {
  if (v == autoSkipEmpties_) return;
  autoSkipEmpties_ = v;
  if (!loading_ && v) GatherFormTexts();
}

void TLocCustomLang::SetResourceLanguageIndex(int n) {
  if (n == resourceLanguageIndex_) return;
  // The range is checked only outside loading, as the count may not be read yet.
  if (!loading_ && (n < 1 || n > numOfLanguages_)) throw ELanguageError(RangeErrorText(n, numOfLanguages_));
  resourceLanguageIndex_ = n;
  if (!designing_ && !loading_) resources_.Resort(n);
}

// ---------------------------------------------------------------- loading

void TLocCustomLang::Loaded() {
  // Without an owner, or while reading translations, nothing is prepared; only the loading state
  // ends.
  if (ReadingTranslations || !owner_) {
    loading_ = false;
    return;
  }
  CompleteDlgsCaptions();
  if (options_ & static_cast<int>(TLocLangOption::loUseExtCommonStrings)) {
    DlgsCaptions.clear();
    Locales.clear();
  }
  if (langDelim_ == 9) {
    // Leaves loading for a moment so SetLangDelim converts the lists from tab to byte 1 instead of
    // only recording it.
    loading_ = false;
    SetLangDelim(1);
    loading_ = true;
  }
  // Lists still using tabs are detected from their first lines; a caption or hint line counts when
  // it holds numOfLanguages_ + 1 tabs, as "Key\tA\tB\t" does for two languages.
  const bool tabbed = (!DlgsCaptions.empty() && DlgsCaptions[0].find('\t') != std::string::npos) ||
                      (!Locales.empty() && Locales[0].find('\t') != std::string::npos) ||
                      (!Captions.empty() && loc::DelimiterCount(Captions[0], '\t') == numOfLanguages_ + 1) ||
                      (!Hints.empty() && loc::DelimiterCount(Hints[0], '\t') == numOfLanguages_ + 1);
  if (tabbed) ReplaceInAllLists(*this, '\t', langDelim_);
  // Eleven locale lines get the four later locale names appended, as keys without values.
  if (Locales.size() == 11)
    for (int i = 11; i < 15; ++i) Locales.push_back(kLocaleNames[i]);
  PurgeExcluded();
  if (designing_) PadUnkeyedLists();
  else UpdateStringCollections();
  // Loading must end before AddLink, whose setters skip their work while loading.
  loading_ = false;
  if (dispatcher_) dispatcher_->AddLink(this);
  if (IsInheritedOwner) ApplyLanguage();
  if (!designing_ && HandleResourceStrings) TakeResourceStrings(this);
  // Extended items are bound only at design time, after the lists are complete.
  if (designing_) BindExtendedItems();
}

void TLocCustomLang::Notification(TLocHandle component) {
  if (!owner_) return;
  const std::string name = owner_->ComponentName(component);
  const int i = loc::IndexOfText(doNotTranslate_, name);
  if (i >= 0) doNotTranslate_.erase(doNotTranslate_.begin() + i);
  // CharSets are keyed like fonts, and smart exclusions use dotted keys like other strings.
  const std::pair<TLocStrings*, TStringsType> lists[] = {
      {&Captions, TStringsType::stCaptions},     {&Hints, TStringsType::stHints},
      {&DisplayLabels, TStringsType::stDisplayLabels}, {&Fonts, TStringsType::stFonts},
      {&MultiLines, TStringsType::stMultiLines}, {&OtherStrings, TStringsType::stOtherStrings},
      {&CharSets, TStringsType::stFonts},        {&Collections, TStringsType::stCollections},
      {&smartExcludeProps_, TStringsType::stOtherStrings}};
  for (const auto& [list, type] : lists) RemoveComponentEntries(*list, component, type);
  // Its extended items go with it: those bound to it, and at design time those that name it.
  for (int k = ExtendedTranslations.Count() - 1; k >= 0; --k) {
    const TLocExtendedItem& item = ExtendedTranslations.Items(k);
    if (item.Component() == component ||
        (designing_ && item.Identifier().compare(0, name.size() + 1, name + ".") == 0))
      ExtendedTranslations.Delete(k);
  }
}

// ---------------------------------------------------------------- dispatcher

TLocLangDispatcher::TLocLangDispatcher() = default;

TLocLangDispatcher::~TLocLangDispatcher() {
  while (!links_.empty()) links_.back()->SetLangDispatcher(nullptr);
}

void TLocLangDispatcher::AddLink(TLocCustomLang* lang) {
  // A component already linked is not set up twice.
  if (std::find(links_.begin(), links_.end(), lang) != links_.end()) return;
  links_.push_back(lang);
  // The component takes the dispatcher's count, names and language before any file is read.
  lang->SetNumOfLanguages(numOfLanguages_);
  lang->langNames_ = langNames_;
  lang->language_ = language_;
  if (Designing) {
    lang->SetActiveLanguage(activeLanguage_);
  } else {
    const bool ltb = !FileName.empty() && IsLTBFileName(FileName);
    // Anything of that name is read, so that a folder, a device or a pipe is reported too.
    std::error_code missing;
    // The error_code form does not throw; a name that cannot be checked counts as missing.
    const bool exists = !FileName.empty() && std::filesystem::exists(platform::FsPath(FileName), missing);
    auto reason = [](const std::exception& e) -> std::string {
      // Running out of memory is reported as a file too large; any other failure shows its own
      // text.
      return dynamic_cast<const std::bad_alloc*>(&e) ? "the file is too large for memory" : e.what();
    };
    auto warn = [&](const std::string& why) {
      // A file that cannot be read leaves the form with its own texts, in the active language.
      const std::string caption = lang->DialogText("Warning");
      platform::Messages().Show(platform::MessageKind::Warning, caption.empty() ? "Warning" : caption,
                                FileName + "\r\r" + why);
    };
    // A missing or empty file name just applies the form's texts in the dispatcher's active
    // language.
    if (!exists) {
      if (lang->activeLanguage_ == activeLanguage_) lang->ApplyLanguage();  // a new form shows its texts
      else lang->SetActiveLanguage(activeLanguage_);
    } else if (ltb) {
      lang->activeLanguage_ = activeLanguage_;
      if (!ltbManager_) ltbManager_ = std::make_unique<TLTBFileManager>();
      try {
        LoadFromLTB(*lang, FileName);
        // A loaded file decides the languages, so the dispatcher adopts the component's names and
        // count.
        langNames_ = lang->langNames_;
        numOfLanguages_ = lang->numOfLanguages_;
      } catch (const std::exception& e) {
        warn(reason(e));
        lang->ApplyLanguage();
      }
    } else {
      lang->activeLanguage_ = activeLanguage_;
      if (lang->LoadExtraFromFile(FileName, true)) {
        langNames_ = lang->langNames_;
        numOfLanguages_ = lang->numOfLanguages_;
      } else {
        warn(lang->FileError());
        lang->ApplyLanguage();
      }
    }
    if (OnLinkToDispatcher) OnLinkToDispatcher(this, lang);
  }
  lang->UpdateCharset();
}

void TLocLangDispatcher::RemoveLink(TLocCustomLang* lang) {
  auto it = std::find(links_.begin(), links_.end(), lang);
  if (it != links_.end()) links_.erase(it);
}

void TLocLangDispatcher::SetActiveLanguage(int n) {
  // Every linked component that has finished loading is checked before anything changes, so a
  // refused number leaves all of them as they were.
  if (n < 1 || n > numOfLanguages_) throw ELanguageError(RangeErrorText(n, numOfLanguages_));
  for (auto* lang : links_)
    if (!lang->Loading() && n > lang->NumOfLanguages()) throw ELanguageError(RangeErrorText(n, lang->NumOfLanguages()));
  activeLanguage_ = n;
  // Iterates over a copy so links added or removed during a switch do not disturb the loop.
  const std::vector<TLocCustomLang*> links = links_;
  for (auto* lang : links) lang->SetActiveLanguage(n);
  if (!Loading && n <= static_cast<int>(langNames_.size())) language_ = langNames_[n - 1];
}

void TLocLangDispatcher::SetNumOfLanguages(int n) {
  if (n < 1) throw ELanguageError(std::to_string(n) + " - is not a valid property value !\rValue must be more than ZERO !");
  numOfLanguages_ = n;
  while (static_cast<int>(langNames_.size()) < n) langNames_.push_back("Language N" + std::to_string(langNames_.size() + 1));
  while (static_cast<int>(langNames_.size()) > n) langNames_.pop_back();
  for (auto* lang : links_) lang->SetNumOfLanguages(n);
}

void TLocLangDispatcher::SetLangNames(const TLocStrings& names) {
  // Assigning the dispatcher's own list would change nothing, so it returns at once.
  if (&names == &langNames_) return;
  langNames_ = names;
  if (static_cast<int>(langNames_.size()) > activeLanguage_ - 1 && activeLanguage_ >= 1)
    language_ = langNames_[activeLanguage_ - 1];
  for (auto* lang : links_) {
    // Each component gets the names, and the current language when its names contain it; the count
    // is then set for all.
    lang->SetLangNames(langNames_.empty() ? TLocStrings{"Language N1"} : langNames_);
    if (!language_.empty() && loc::IndexOfText(lang->LangNames(), language_) >= 0) lang->SetLanguage(language_);
  }
  SetNumOfLanguages(langNames_.empty() ? 1 : static_cast<int>(langNames_.size()));
}

void TLocLangDispatcher::SetLanguage(const std::string& name) {
  if (name == language_) return;
  const int index = loc::IndexOfText(langNames_, name);
  // With no names at all any name is accepted and only recorded.
  if (!langNames_.empty() && index < 0) throw ELanguageError(kLanguageNameError);
  const std::string old = language_;
  language_ = name;
  if (Loading || langNames_.empty()) return;
  try {
    SetActiveLanguage(index + 1);
  } catch (...) {
    // A refused switch leaves the language name as it was.
    language_ = old;
    throw;
  }
}

void TLocLangDispatcher::SetDefaultLanguage(int n) {
  // Out-of-range or unchanged numbers are ignored.
  if (n < 1 || n > numOfLanguages_ || n == defaultLanguage_) return;
  defaultLanguage_ = n;
  for (auto* lang : links_) lang->SetDefaultLanguage(n);
}

void TLocLangDispatcher::SetUseDefaultLanguage(bool v) {
  if (v == useDefaultLanguage_) return;
  useDefaultLanguage_ = v;
  for (auto* lang : links_) lang->SetUseDefaultLanguage(v);
}

std::string TLocLangDispatcher::ApplyTestMode(TLocCustomLang* lang, const std::string& text) const {
  // The component's own dispatcher decides the test mode when it has one; otherwise this
  // dispatcher's settings apply.
  const TTestModeInfo& info = lang && lang->LangDispatcher() ? lang->LangDispatcher()->TestModeInfo : TestModeInfo;
  switch (info.Kind) {
    case TTestModeKind::tmkFlipCase: return loc::FlipCase(text);
    case TTestModeKind::tmkExpandChars: return loc::ExpandChars(text, info.PaddingChar, info.ExpandCharsPercent);
    case TTestModeKind::tmkExpandWidth: {
      TLocOwner* owner = lang ? lang->Owner() : nullptr;
      auto width = [owner](const std::string& s) {
        // Without an owner to measure text, each byte counts as 6 units: "abc" is 18 wide.
        return owner ? owner->TextWidth(s) : static_cast<int>(s.size()) * 6;
      };
      return loc::ExpandWidth(text, info.PaddingChar, info.ExpandWidthPercent, width);
    }
  }
  return text;
}

std::string TLocLangDispatcher::TestTextOfLine(TLocCustomLang* lang, const std::string& line, char delim) const {
  const std::string first = loc::Field(line, delim, 1);
  // Only the first language's value is shown in test mode; a line without it yields an empty text.
  return first.empty() ? std::string() : ApplyTestMode(lang, first);
}

namespace {
// Registered dispatchers by name; at most one per name, a later registration replacing an earlier
// one.
std::map<std::string, TLocLangDispatcher*>& Dispatchers() {
  static std::map<std::string, TLocLangDispatcher*> dispatchers;
  return dispatchers;
}
}  // namespace

std::multimap<std::string, TLocCustomLang*>& PendingLinks() {
  // Components waiting for a dispatcher not yet registered, several per name allowed.
  static std::multimap<std::string, TLocCustomLang*> pending;
  return pending;
}

void ForgetPendingLink(TLocCustomLang* lang) {
  // Called from the component's destructor so the queue never holds a destroyed component.
  std::erase_if(PendingLinks(), [lang](const auto& p) { return p.second == lang; });
}

void RegisterDispatcher(const std::string& name, TLocLangDispatcher* dispatcher) {
  // A null dispatcher unregisters the name; components already linked stay linked.
  if (!dispatcher) {
    Dispatchers().erase(name);
    return;
  }
  Dispatchers()[name] = dispatcher;
  // The waiting components are collected and their entries erased before linking, so the queue is
  // clear when SetLangDispatcher runs.
  std::vector<TLocCustomLang*> waiting;
  for (auto [it, end] = PendingLinks().equal_range(name); it != end; ++it) waiting.push_back(it->second);
  PendingLinks().erase(name);
  for (TLocCustomLang* lang : waiting) lang->SetLangDispatcher(dispatcher);
}

void RequestDispatcher(TLocCustomLang* lang, const std::string& name) {
  // Links at once when the name is known, otherwise queues the component until RegisterDispatcher
  // supplies it.
  if (TLocLangDispatcher* d = FindDispatcher(name)) lang->SetLangDispatcher(d);
  else PendingLinks().emplace(name, lang);
}

TLocLangDispatcher* FindDispatcher(const std::string& name) {
  auto it = Dispatchers().find(name);
  // Null when no dispatcher of that name is registered.
  return it == Dispatchers().end() ? nullptr : it->second;
}
