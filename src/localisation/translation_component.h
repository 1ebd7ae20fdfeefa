#pragma once
// The translation component of a form (TLocCustomLang, published as TLocLang), its extended
// items and the language dispatcher that switches every linked component at once.
//
// Lines of every list: a key, the delimiter byte LangDelim, then one value per language in
// the order of LangNames, each followed by the delimiter; trailing values may be missing.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "localisation/loc_collections.h"
#include "localisation/loc_owner.h"
#include "localisation/loc_types.h"

class TLocLangDispatcher;
class TLocCustomLang;
class TLTBFileManager;
class TLocListsChange;
class TMemIniFile;
struct TLocTextFile;
struct TLocColumnPlan;
enum class TLocColumns;

// A translation text file larger than this is refused unread: a program's texts of all its
// forms take a few hundred kilobytes.
constexpr unsigned long long kMaxTranslationFileBytes = 16ull << 20;

enum class TLocLangOption { loUseExtUDStrings = 1, loUseExtCommonStrings = 2 };

const char* TypeKindName(TTypeKind kind);
TTypeKind TypeKindByName(const std::string& name);  // tkUnknown when unknown

// One extended translation: a property path and one value per language. Bound to the
// component that its path's first part names, the item reads that component's current name
// in its identifier, so that the path follows a rename.
class TLocExtendedItem {
 public:
  TLocExtendedItem() = default;
  TLocExtendedItem(std::string identifier, std::string values, TTypeKind kind)
      : Values(std::move(values)), PropertyType(kind), identifier_(std::move(identifier)) {}
  TLocExtendedItem(const TLocExtendedItem&) = default;
  // Assigning copies the path, the values and the kind, and the binding within one
  // collection; the item stays in its own collection.
  TLocExtendedItem& operator=(const TLocExtendedItem& other);

  // "Button1.Font.Size", "ListView1.Columns[2].Caption": the stored path with its first part
  // replaced by the bound component's current name (the form: its class name).
  std::string Identifier() const;
  void SetIdentifier(const std::string& identifier) { identifier_ = identifier; }
  const std::string& StoredIdentifier() const { return identifier_; }
  // True when the identifier begins with the owner form's class name and ".".
  bool IsRoot() const;
  TLocHandle Component() const { return component_; }
  void Bind(TLocHandle component) { component_ = component; }

  std::string Values;  // value 1<d>value 2<d>... (no key); stored as the binary "ValuesEx"
  TTypeKind PropertyType = TTypeKind::tkUnknown;

 private:
  friend class TLocExtendedItems;
  const class TLocExtendedItems* collection_ = nullptr;
  std::string identifier_;
  TLocHandle component_ = nullptr;
};

// The extended translations of one component.
class TLocExtendedItems {
 public:
  explicit TLocExtendedItems(TLocOwner* owner = nullptr) : owner_(owner) {}
  TLocExtendedItems(const TLocExtendedItems&) = delete;
  TLocExtendedItems& operator=(const TLocExtendedItems&) = delete;
  int Count() const { return static_cast<int>(items_.size()); }
  TLocExtendedItem& Items(int i) { return items_[i]; }
  const TLocExtendedItem& Items(int i) const { return items_[i]; }
  TLocExtendedItem& Add();
  void Delete(int i) { items_.erase(items_.begin() + i); }
  void Clear() { items_.clear(); }
  // The item whose (live) identifier equals `identifier` ignoring case, nullptr when none.
  TLocExtendedItem* FindByIdentifier(const std::string& identifier);
  // Copies the items of another collection (paths, values, kinds; no binding).
  void Assign(const TLocExtendedItems& other);
  TLocOwner* Owner() const { return owner_; }

 private:
  friend class TLocCustomLang;  // gives the collection its owner
  friend class TLocListsChange;  // keeps the items aside while a load runs
  TLocOwner* owner_;
  std::vector<TLocExtendedItem> items_;
};

// The screen cursor, as the binding sets it while a form is translated.
class TLocScreen {
 public:
  virtual ~TLocScreen() = default;
  virtual int Cursor() = 0;  // 0 the default cursor
  virtual void SetCursor(int cursor) = 0;
};
void SetLocScreen(TLocScreen* screen);

// The process-wide format settings that a Locales list sets.
struct TLocFormatSettings {
  std::string CurrencyString, ThousandSeparator, DecimalSeparator, DateSeparator;
  std::string ShortDateFormat, LongDateFormat, TimeSeparator, TimeAMString, TimePMString;
  std::string ShortTimeFormat, LongTimeFormat;
  std::array<std::string, 12> ShortMonthNames, LongMonthNames;
  std::array<std::string, 7> ShortDayNames, LongDayNames;
};
TLocFormatSettings& FormatSettings();
extern const char* const kLocaleNames[15];

// The translation component of one form.
class TLocCustomLang {
 public:
  // Raises "Only one TLocCustomLang component per Form/DataModule allowed!" when the owner
  // already has one. The owner is not owned and must outlive the component.
  explicit TLocCustomLang(TLocOwner* owner);
  virtual ~TLocCustomLang();
  TLocCustomLang(const TLocCustomLang&) = delete;
  TLocCustomLang& operator=(const TLocCustomLang&) = delete;

  TLocOwner* Owner() const { return owner_; }
  // The class name by which streams create a component of this class.
  virtual std::string ClassName() const { return "TLocCustomLang"; }

  // ---- the lists
  TLocStrings Captions, Hints, DisplayLabels, Strings, Fonts, MultiLines, OtherStrings,
      DlgsCaptions, Locales, CharSets, Collections;
  TLocStrings* ListOfType(TStringsType type);
  TLocStrings* ListByName(const std::string& name);  // "Captions", ignoring case
  // Replaces a list's lines and re-applies that list alone (DlgsCaptions: no pass).
  void SetList(TStringsType type, const TLocStrings& lines);

  // ---- properties
  const std::string& Version() const { return version_; }
  void SetVersion(const std::string&) { version_ = "6.2.2"; }
  int ActiveLanguage() const { return activeLanguage_; }
  void SetActiveLanguage(int n);
  int NumOfLanguages() const { return numOfLanguages_; }
  void SetNumOfLanguages(int n);
  const TLocStrings& LangNames() const { return langNames_; }
  void SetLangNames(const TLocStrings& names);
  const std::string& Language() const { return language_; }
  void SetLanguage(const std::string& name);
  char LangDelim() const { return langDelim_; }
  void SetLangDelim(char d);
  TLocLangDispatcher* LangDispatcher() const { return dispatcher_; }
  void SetLangDispatcher(TLocLangDispatcher* d);
  bool NeedAllDlgs() const { return needAllDlgs_; }
  void SetNeedAllDlgs(bool v);
  const TLocStrings& DoNotTranslate() const { return doNotTranslate_; }
  void SetDoNotTranslate(const TLocStrings& v);
  const TLocStrings& ExcludedProperties() const { return excludedProperties_; }
  void SetExcludedProperties(const TLocStrings& v);
  const TLocStrings& SmartExcludeProps() const { return smartExcludeProps_; }
  void SetSmartExcludeProps(const TLocStrings& v);
  const TLocStrings& StringsTypes() const { return stringsTypes_; }
  void SetStringsTypes(const TLocStrings& v);
  bool IsStringsClass(const std::string& className) const;
  int Options() const { return options_; }
  void SetOptions(int options);
  bool ChangeLocales() const { return changeLocales_; }
  void SetChangeLocales(bool v);
  int DefaultLanguage() const { return defaultLanguage_; }
  void SetDefaultLanguage(int n);
  bool UseDefaultLanguage() const { return useDefaultLanguage_; }
  void SetUseDefaultLanguage(bool v) { useDefaultLanguage_ = v; }
  bool AutoSkipEmpties() const { return autoSkipEmpties_; }
  void SetAutoSkipEmpties(bool v);
  int ResourceLanguageIndex() const { return resourceLanguageIndex_; }
  void SetResourceLanguageIndex(int n);
  bool HandleResourceStrings = false;
  bool TranslateExtendedFirst = false;
  bool IsInheritedOwner = false;
  bool DoRaiseExceptions = false;
  TTranslateType TranslateType = TTranslateType::ttNoChange;
  int ChangingCursor = -1;  // -1: no cursor change while translating
  std::function<void(TLocCustomLang*)> OnChangeLanguage;
  TLocExtendedItems ExtendedTranslations;  // of this component's owner
  bool KeepActionTexts = false;

  // ---- life cycle of a form: BeginLoading, the stored properties and the translation
  // data, then Loaded (which links to the dispatcher and so translates the form).
  void BeginLoading() { loading_ = true; }
  void Loaded();
  bool Loading() const { return loading_; }
  void SetDesigning(bool v) { designing_ = v; }
  bool Designing() const { return designing_; }
  bool ReadingTranslations = false;
  bool LoadingLists() const { return loadingLists_; }

  // ---- the engine
  virtual void ApplyLanguage();
  // The value of `key` in `list` for the active language (look-up by key); empty when none
  // (or ELanguageError "String identifier "%s" not found!" with DoRaiseExceptions).
  std::string GetString(const TLocStrings& list, const std::string& key, bool useFirst = false);
  std::string GetDefaultValue(const TLocStrings& list, int index, bool useFirst);
  // The translation of a standard dialog caption by its English text (hot keys ignored);
  // empty when there is none.
  std::string DialogText(const std::string& english);
  bool IsOwnerTranslatable() const;
  int CurrentCharset() const { return currentCharset_; }
  void UpdateCharset();
  // The linked component whose CharSets entry gives this form's character set when its own
  // has none: looked up afresh each time among the dispatcher's links, never kept.
  TLocCustomLang* CharsetSource() const;

  // ---- design-time maintenance
  virtual void GatherFormTexts();
  void TidyList(TStringsType type);
  // The property check of gathering on one list (Captions, Hints, DisplayLabels, Fonts,
  // CharSets, MultiLines, OtherStrings or Collections): deletes every line whose key names no
  // component of the owner, or a property that the component does not publish with a kind the
  // list takes; returns the deleted lines. Other lists are left alone.
  TLocStrings CheckProperties(TStringsType type);
  // Binds each extended item to the component that its path's first part names (the owner for
  // its class name) and deletes the items whose component the owner does not have.
  void BindExtendedItems();
  const TLocStrings& RemovedLines() const { return removedLines_; }
  std::string FindRemovedLine(const std::string& text) const;
  void CompleteDlgsCaptions();

  // ---- line editing
  void SetTranslation(TLocStrings& list, const std::string& value, int languageIndex, const std::string& key);
  void RenameComponent(const std::string& oldName, const std::string& newName);
  void RemoveComponentEntries(TLocStrings& list, TLocHandle component, TStringsType type);
  void Notification(TLocHandle component);  // the component is being removed

  // ---- the "TranslationData" stream
  std::string WriteTranslationData() const;
  // Reading never fails on content, but for its size: data holding more entry lines, or
  // more empty ones, than the read limits allow (loc_read_limits.h) raises EStreamError
  // with the reason before any list changes.
  void ReadTranslationData(const std::string& data);
  std::string PickValue(const std::string& line, char delim, int n) const;
  void PadUnkeyedLists();

  // ---- string collections
  void UpdateStringCollections();
  const TLocStringsCollection& NameCollection() const { return names_; }
  const TLocStringsCollection& ResourceCollection() const { return resources_; }

  // ---- extended translations
  void ApplyExtended();
  void GatherExtended();
  // The object that holds the last property of `path` (its name in `property`), or nullptr.
  // The path's component is found as a list line's is (NamedComponent): `sure`, when given,
  // is false when nullptr may stand for a control renamed unseen that cannot be confirmed now
  // (an item naming it is kept), true otherwise.
  TLocHandle ResolveObject(const std::string& path, std::string* property = nullptr, bool* sure = nullptr);
  std::string GetPropertyText(const std::string& path);
  void SetPropertyText(const std::string& path, const std::string& text);
  std::string BuildValuesLine(const std::string& value, int language) const;
  // The kind of the property that a path names, tkUnknown when there is none.
  TTypeKind PropertyTypeOf(const std::string& path);

  // ---- resource strings: the program's texts (Qt's own and tr()) translated by their
  // wording through the resource-string collection of the first component that handles them.
  // The text of the active language for a text worded in language ResourceLanguageIndex;
  // empty when the collection has no such text or its translation is empty (the test mode
  // fills an empty one from language 1).
  std::string TranslateResourceText(const std::string& text);

  // ---- text export and import (the "stream" is the file's bytes). Every load, merge and
  // import, here and from files below, is all or nothing: one that fails at any step, by a
  // refusal or by a fault (memory short while the string collections are rebuilt, say),
  // leaves the lists, the language names, the extended items, the string collections and the
  // form as they were, and LoadingLists as it was (false outside a pass over every kind).
  int SaveTypeToStream(TStringsType type, std::string& stream, const std::string& delimiter);
  void SaveToStream(std::string& stream, const std::string& delimiter);
  void SaveExtendedToStream(std::string& stream, const std::string& delimiter);
  int LoadTypeFromStream(TStringsType type, const std::string& stream, bool clearFirst);
  // False when the text could not be read (the reason in FileError); the lists and the form
  // are then as they were.
  bool LoadFromStream(const std::string& stream, bool clearFirst);
  void LoadExtendedFromStream(const std::string& stream, bool clearFirst);
  bool MergeTypeFromStream(TStringsType type, const std::string& stream);
  bool MergeAllFromStream(const std::string& stream);
  bool MergeAllFromStreamAndApply(const std::string& stream);
  void ImportLanguage(TStringsType type, const std::string& fileName, const std::string& languageName);
  void ImportExtendedLanguage(const std::string& fileName, const std::string& languageName);
  void ImportLanguageAll(const std::string& fileName, const std::string& languageName);
  // ---- translation files: the text export and import above on files, and merges from text
  // or ".LTB" files. A load, merge or import turns a fault of its file (damaged, not a regular
  // file, too large) into its failure, the reason in FileError: -1, False, or nothing loaded;
  // a missing file gives -1 and False ("the file does not exist") or does nothing. A file
  // written goes through the platform's safe replace; a failure to write raises
  // std::runtime_error.
  int LoadTypeFromFile(TStringsType type, const std::string& fileName, bool clearFirst);
  int SaveTypeToFile(TStringsType type, const std::string& fileName, const std::string& delimiter);
  // False when the file is missing or its text could not be read (the reason in FileError);
  // never raises on a fault of the file.
  bool LoadExtraFromFile(const std::string& fileName, bool clearFirst);
  void LoadExtendedFromFile(const std::string& fileName, bool clearFirst);
  void SaveExtendedToFile(const std::string& fileName, const std::string& delimiter);
  void SaveAllToFile(const std::string& fileName, const std::string& delimiter);
  int LoadStringsFromFile(const std::string& fileName, bool clearFirst);
  int SaveStringsToFile(const std::string& fileName, const std::string& delimiter);
  bool MergeTypeFromFile(TStringsType type, const std::string& fileName);
  bool MergeAllFromFileAndApply(const std::string& fileName);
  void LoadAllFromFile(const std::string& fileName, bool clearFirst);
  bool MergeAllFromFile(const std::string& fileName);
  // Why the last load or merge from a file or stream failed; empty after one that succeeded.
  // A file that is not a translation file, names more than 255 languages or has a gap in
  // their numbers, holds the delimiter byte in a value, holds more entries, section headers
  // or empty entry lines than the read limits allow (loc_read_limits.h), is too large for
  // memory or cannot be read is refused with its reason, and the component keeps its lists
  // and languages.
  const std::string& MergeError() const { return mergeError_; }
  const std::string& FileError() const { return mergeError_; }

  const TLocStrings& FixedLanguages() const { return fixedLanguages_; }
  const std::array<std::string, 15>& LocaleSnapshot() const { return localeSnapshot_; }

  // Internal: the dispatcher's linking writes these fields without their setters.
  void StoreLanguageField(const std::string& name) { language_ = name; }
  void StoreActiveLanguageField(int n) { activeLanguage_ = n; }
  void StoreDispatcherFields(int numOfLanguages, int defaultLanguage, bool useDefault);

  // Free notification: `notify` runs when the component is destroyed, so that whoever keeps
  // a pointer to it (a dialog's locLang) drops it. The id it returns removes it again.
  int AddFreeNotification(std::function<void()> notify);
  void RemoveFreeNotification(int id);

 private:
  void ApplyOwnerText(TStringsType type, const std::string& property);
  void ApplyOwnerFont();
  void ApplyList(TStringsType type);
  void ApplyCollections();
  void ApplyLocales();
  // The component that a line (or an extended item's path) names, where a line naming none is
  // taken out: nullptr with `sure` false when the form's "none" may be out of date and cannot
  // be confirmed now (the line stays). A pass confirms such an answer by one look at the whole
  // form at most.
  TLocHandle NamedComponent(const std::string& name, bool& sure);
  bool inPass_ = false, passLookedAgain_ = false;  // a pass runs; it has looked at the form again
  // The gathering pass's pieces: the line of a new entry, whether a component is walked,
  // adding or updating one entry (the owner's, or a component's), and the texts of one
  // collection's items.
  std::string NewEntryLine(const std::string& id, const std::string& text) const;
  void GatherOwnerEntry(TStringsType type, const std::string& text);
  bool SkippedByGathering(TLocHandle component) const;
  void GatherEntry(TStringsType type, const std::string& id, const std::string& text);
  void GatherCollection(TLocHandle holder, const std::string& collection, const std::string& path,
                        const std::string& component);
  std::string ValueFor(const std::string& line, TStringsType type, TLocStrings& list, int index);
  std::string TestText(const std::string& line) const;
  bool TestMode() const;
  const TLocStrings* RedirectedList(const TLocStrings& list);
  bool IsExcluded(const std::string& component, const std::string& property) const;
  void PurgeExcluded();
  bool OwnerHas(const std::string& property, TLocPropKind kind) const;
  void WriteLanguageNames(class TMemIniFile& ini) const;
  // The text export on an ini file held in memory: one kind (-1 when the component has no
  // list of it, else its number of lines), the extended items, and every kind and the
  // extended items into a file's text parsed once (loc_text_io.cpp).
  int WriteKind(TStringsType type, TMemIniFile& ini, const std::string& delimiter);
  void WriteExtended(TMemIniFile& ini, const std::string& delimiter);
  void SaveAllToText(std::string& text, const std::string& delimiter);
  // Reading text translation files once for every kind (loc_text_io.cpp).
  bool Fail(const std::string& reason);
  bool ParseAndPlan(const std::string& bytes, bool requireTranslation, TLocColumns columns, TLocTextFile& file,
                    TLocColumnPlan& plan, std::string& error) const;
  bool LoadWholeText(const std::string& bytes, bool clearFirst, bool requireTranslation);
  bool MergeTextKinds(const std::string& bytes, int onlyKind, bool requireTranslation);
  // The parsed file of a language import; nullptr (the reason in FileError) when it cannot
  // be read. While ImportLanguageAll runs, the file it parsed.
  std::shared_ptr<const TLocTextFile> ImportFile(const std::string& fileName);
  std::shared_ptr<const TLocTextFile> importFile_;
  std::string importFileName_;
  bool MergeLTBKinds(const std::string& fileName, int onlyKind);
  bool MergeFromFile(const std::string& fileName, int onlyKind);
  friend struct TLocTextImport;
  std::string mergeError_;
  // Runs `body`, a fault that it raises becoming false with its reason (an exhausted memory:
  // `fileName`, "the file is too large for memory").
  bool Reported(const std::string& fileName, const std::function<bool()>& body);
  // Runs one load, merge or import as a whole, reported as above: what `body` changed stays
  // only when it returns true; when it returns false or raises, the component is as it was.
  bool AllOrNothing(const std::string& fileName, const std::function<bool()>& body);
  // Reads a text translation file and loads every kind from it while LoadingLists is set;
  // false with the reason, the file named, in FileError.
  bool LoadWholeFile(const std::string& fileName, bool clearFirst);
  // After one kind changed outside a pass over every kind: tidies it, rebuilds the string
  // collections when it is Strings, and translates the form.
  void FinishKind(TStringsType type);
  // The translation pass's writes to the form, recorded while a load, merge or import runs.
  void SetFormText(TLocHandle object, const std::string& property, const std::string& value);
  void SetFormLines(TLocHandle object, const std::string& property, const TLocStrings& lines);
  void SetFormValueText(TLocHandle object, const std::string& property, const std::string& text);
  void SetFormFontName(TLocHandle object, const std::string& name);
  void SetFormFontCharset(TLocHandle object, int charset);
  friend class TLocListsChange;
  TLocListsChange* change_ = nullptr;  // the load, merge or import running, nullptr when none

  TLocOwner* owner_;
  TLocLangDispatcher* dispatcher_ = nullptr;
  bool designing_ = false, loading_ = false, loadingLists_ = false;
  int activeLanguage_ = 1, numOfLanguages_ = 1, pendingStringsType_ = -1;
  bool changeLocales_ = false, needAllDlgs_ = false, autoSkipEmpties_ = false;
  bool useDefaultLanguage_ = false, ownerHasFont_ = true;
  int defaultLanguage_ = 1, resourceLanguageIndex_ = 1, options_ = 0, currentCharset_ = 1;
  char langDelim_ = 1;
  std::string version_ = "6.2.2", language_;
  TLocStrings langNames_, doNotTranslate_, excludedProperties_, smartExcludeProps_,
      stringsTypes_, removedLines_, fixedLanguages_;
  std::array<std::string, 15> localeSnapshot_;
  TLocStringsCollection names_, resources_;
  std::map<int, std::function<void()>> freeNotifications_;
  int nextFreeNotification_ = 0;

  friend class TLocLangDispatcher;
};

// The component that translates the program's resource strings, nullptr when none: the
// first component with HandleResourceStrings that finishes loading outside design mode; it
// installs a translator on the application and removes it when it goes.
TLocCustomLang* ResourceStringsOwner();

// The component that forms hold.
class TLocLang : public TLocCustomLang {
 public:
  using TLocCustomLang::TLocCustomLang;
  std::string ClassName() const override { return "TLocLang"; }
};

// The test mode's settings.
enum class TTestModeKind { tmkExpandWidth, tmkFlipCase, tmkExpandChars };
struct TTestModeInfo {
  bool Active = false;
  char PaddingChar = '*';
  int ExpandCharsPercent = 100;
  int ExpandWidthPercent = 100;
  TTestModeKind Kind = TTestModeKind::tmkExpandWidth;
};

// One language selection for many translation components.
class TLocLangDispatcher {
 public:
  TLocLangDispatcher();
  ~TLocLangDispatcher();
  TLocLangDispatcher(const TLocLangDispatcher&) = delete;
  TLocLangDispatcher& operator=(const TLocLangDispatcher&) = delete;

  void AddLink(TLocCustomLang* lang);
  void RemoveLink(TLocCustomLang* lang);
  int LinkCount() const { return static_cast<int>(links_.size()); }
  TLocCustomLang* Links(int i) const { return links_[i]; }

  int ActiveLanguage() const { return activeLanguage_; }
  // Refused with ELanguageError, before any linked form switches, when n lies outside
  // 1..NumOfLanguages of the dispatcher or of any linked component.
  void SetActiveLanguage(int n);
  int NumOfLanguages() const { return numOfLanguages_; }
  // Refused with ELanguageError, nothing changed, below 1.
  void SetNumOfLanguages(int n);
  const TLocStrings& LangNames() const { return langNames_; }
  void SetLangNames(const TLocStrings& names);
  const std::string& Language() const { return language_; }
  // A name that the switch refuses leaves the stored name as it was.
  void SetLanguage(const std::string& name);
  int DefaultLanguage() const { return defaultLanguage_; }
  void SetDefaultLanguage(int n);
  bool UseDefaultLanguage() const { return useDefaultLanguage_; }
  void SetUseDefaultLanguage(bool v);
  // A text or ".LTB" file that fills each component when it links. One that cannot be read
  // (missing rights, not a regular file, over the size cap, not a translation file) is
  // reported through a warning message, and the form keeps its own texts.
  std::string FileName;
  // The reader of FileName when it is an ".LTB" file, made at the first link that needs it.
  TLTBFileManager* LTBManager() const { return ltbManager_.get(); }
  std::function<void(TLocLangDispatcher*, TLocCustomLang*)> OnLinkToDispatcher;
  bool TestMode = false;
  int TestPercentage = 0;
  TTestModeInfo TestModeInfo;
  bool Designing = false, Loading = false;

  // The test-mode form of a text, and of a line's first-language value (empty when empty).
  std::string ApplyTestMode(TLocCustomLang* lang, const std::string& text) const;
  std::string TestTextOfLine(TLocCustomLang* lang, const std::string& line, char delim) const;

 private:
  std::vector<TLocCustomLang*> links_;
  std::unique_ptr<TLTBFileManager> ltbManager_;
  int activeLanguage_ = 1, numOfLanguages_ = 1, defaultLanguage_ = 1;
  bool useDefaultLanguage_ = false;
  TLocStrings langNames_{"Language N1"};
  std::string language_;
};

// Dispatchers by the name that forms give them ("FTrad.locLD"). A form created before the
// form that holds its dispatcher is linked when that dispatcher is registered.
void RegisterDispatcher(const std::string& name, TLocLangDispatcher* dispatcher);  // nullptr removes
TLocLangDispatcher* FindDispatcher(const std::string& name);
// Sets the component's dispatcher by name now, or when a dispatcher of that name registers.
void RequestDispatcher(TLocCustomLang* lang, const std::string& name);
