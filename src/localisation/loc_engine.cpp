// The translation pass: writes the texts of the active language into the owner form and its
// components, and looks single texts up by key.
#include <algorithm>
#include <new>
#include <optional>

#include "localisation/loc_charsets.h"
#include "localisation/loc_file_names.h"
#include "localisation/loc_read_limits.h"
#include "localisation/loc_resource_strings.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"

namespace {
// Only these four kinds set a single String property in ApplyList; a line of any other kind that
// reaches that final step is skipped.
bool IsTextKind(TStringsType t) {
  return t == TStringsType::stCaptions || t == TStringsType::stHints || t == TStringsType::stDisplayLabels ||
         t == TStringsType::stOtherStrings;
}
// A list's comma text that can be parsed and set within the read limits (one set in code may
// not): it is not parsed otherwise.
bool FitsAsLines(const std::string& v) { return ValueBeyondLimits(v, true).empty(); }
// This is the property a line sets when its key is only a component name. Multi-line and
// other-string lines take their property from the key, and kinds without an entry get an empty
// name.
const char* DefaultProperty(TStringsType t) {
  switch (t) {
    case TStringsType::stCaptions: return "Caption";
    case TStringsType::stHints: return "Hint";
    case TStringsType::stDisplayLabels: return "DisplayLabel";
    case TStringsType::stFonts: return "Font";
    default: return "";
  }
}
}  // namespace

bool TLocCustomLang::IsOwnerTranslatable() const {
  // With no owner there is no class to exclude, so this reports true; callers that need the owner
  // check for it themselves.
  return !owner_ || loc::IndexOfText(doNotTranslate_, owner_->ClassName()) < 0;
}

bool TLocCustomLang::TestMode() const { return dispatcher_ && dispatcher_->TestModeInfo.Active; }

std::string TLocCustomLang::TestText(const std::string& line) const {
  // Without a dispatcher there is no test text, so ValueFor's test-mode step leaves the value
  // empty and moves on to the default step.
  return dispatcher_ ? dispatcher_->TestTextOfLine(const_cast<TLocCustomLang*>(this), line, langDelim_) : std::string();
}

std::string TLocCustomLang::PickValue(const std::string& line, char delim, int n) const {
  // The default language is used only when the requested field is empty and is not already that
  // language. With activeLanguage_ 3 and defaultLanguage_ 1, an empty third field is replaced by
  // field 1.
  std::string v = loc::Field(line, delim, n);
  if (useDefaultLanguage_ && v.empty() && n != defaultLanguage_) v = loc::Field(line, delim, defaultLanguage_);
  return v;
}

std::string TLocCustomLang::ValueFor(const std::string& line, TStringsType type, TLocStrings& list, int index) {
  // Each fallback below runs only if every earlier step left the value empty: active or default
  // language, then test text, then the first language's text.
  std::string v = PickValue(line, langDelim_, activeLanguage_);
  // Font, locale and charset lines hold names and settings, so they never get test text; language
  // 1 gets none either.
  if (v.empty() && TestMode() && activeLanguage_ > 1 && type != TStringsType::stFonts &&
      type != TStringsType::stLocales && type != TStringsType::stCharSets)
    v = TestText(line);
  // GetDefaultValue reads this index from the list as RedirectedList returns it, with useFirst
  // set.
  if (v.empty() && TranslateType == TTranslateType::ttGetDefault) v = GetDefaultValue(list, index, true);
  return v;
}

bool TLocCustomLang::OwnerHas(const std::string& property, TLocPropKind kind) const {
  return owner_ && owner_->PropertyKind(owner_->Self(), property) == kind;
}

void TLocCustomLang::ApplyLanguage() {
  // Every step below writes into the owner, so a pass without one is skipped, as is any pass
  // during ReadingTranslations.
  if (ReadingTranslations || !owner_) return;
  const TLocFormWrites writes(*owner_);
  const TLocFormLookups lookups(owner_);  // one index of the form's names for every line of the pass
  // A pass of its own, within a pass too (one that the program's code starts from a write or
  // from OnChangeLanguage): it may look at the whole form again once.
  struct PassFlags {
    // The caller's pass flags are saved, and a fresh pass is marked; the destructor restores them
    // on every exit, an exception included. A nested pass started from OnChangeLanguage therefore
    // gets its own single look-again, and the outer pass then resumes with its own flags.
    TLocCustomLang& lang;
    const bool inPass, lookedAgain;
    explicit PassFlags(TLocCustomLang& l) : lang(l), inPass(l.inPass_), lookedAgain(l.passLookedAgain_) {
      lang.inPass_ = true;
      lang.passLookedAgain_ = false;
    }
    ~PassFlags() {
      lang.inPass_ = inPass;
      lang.passLookedAgain_ = lookedAgain;
    }
  } const flags(*this);
  UpdateCharset();
  // A pendingStringsType_ of -1 means a full pass; any other value names the one kind to apply,
  // and extended translations then run in neither place.
  if (TranslateExtendedFirst && pendingStringsType_ == -1) ApplyExtended();
  auto pending = [&](TStringsType t) { return pendingStringsType_ == -1 || pendingStringsType_ == Ordinal(t); };
  // The owner's own caption and hint go first, and ApplyList later skips the owner's line at index
  // 0 of these lists.
  if (pending(TStringsType::stCaptions)) ApplyOwnerText(TStringsType::stCaptions, "Caption");
  if (pending(TStringsType::stHints)) ApplyOwnerText(TStringsType::stHints, "Hint");
  for (TStringsType t : {TStringsType::stCaptions, TStringsType::stHints, TStringsType::stDisplayLabels})
    if (pending(t)) ApplyList(t);
  // A change of charset alone also runs the fonts again, because font lines are where charsets are
  // set; nothing here runs unless ownerHasFont_ is set.
  if (ownerHasFont_ && (pending(TStringsType::stFonts) || pendingStringsType_ == Ordinal(TStringsType::stCharSets))) {
    ApplyList(TStringsType::stFonts);
    ApplyOwnerFont();
  }
  if (pending(TStringsType::stMultiLines)) ApplyList(TStringsType::stMultiLines);
  if (pending(TStringsType::stOtherStrings)) ApplyList(TStringsType::stOtherStrings);
  if (changeLocales_ && pending(TStringsType::stLocales)) ApplyLocales();
  if (pending(TStringsType::stCollections)) ApplyCollections();
  if (!TranslateExtendedFirst && pendingStringsType_ == -1) ApplyExtended();
  // The program's code that runs now may rename controls: what it looks up afterwards under
  // this pass's index (a pass that it starts) sees the form as it is then.
  owner_->LookAgain();
  AnnounceResourceLanguage(this);
  if (OnChangeLanguage) OnChangeLanguage(this);
}

TLocHandle TLocCustomLang::NamedComponent(const std::string& name, bool& sure) {
  TLocHandle h = owner_->FindComponent(name);
  // The sure flag tells the caller whether a null result is final. It is true when the name was
  // found or the owner reports its names as sure.
  sure = h || owner_->NamesSure();
  if (sure) return h;
  if (inPass_ && passLookedAgain_) return nullptr;  // decided at a later look-up that is sure
  // Inside a pass the flag is set, so the form is looked at again only once per pass. Outside a
  // pass it stays false, and every call may look again.
  passLookedAgain_ = inPass_;
  owner_->LookAgain();
  h = owner_->FindComponent(name);
  sure = h || owner_->NamesSure();
  return h;
}

void TLocCustomLang::ApplyOwnerText(TStringsType type, const std::string& property) {
  TLocStrings& list = *ListOfType(type);
  // Only list[0] can belong to the owner, and only when its key equals the owner's class name.
  if (list.empty() || !IsOwnerTranslatable()) return;
  // An entry "ClassName.Property" in smartExcludeProps_ leaves that property of the owner
  // untouched.
  if (loc::IndexOfText(smartExcludeProps_, owner_->ClassName() + "." + property) >= 0) return;
  if (!OwnerHas(property, TLocPropKind::String)) return;
  if (!loc::SameText(loc::KeyOf(list[0], langDelim_), owner_->ClassName())) return;
  const std::string v = ValueFor(list[0], type, list, 0);
  // An empty value never clears the text, and an owner linked to an action keeps its own.
  if (v.empty() || owner_->LinkedToAction(owner_->Self())) return;
  try {
    // The text is compared first, so an unchanged text is not written again. Any error except
    // memory shortage is swallowed, so the rest of the pass still runs.
    if (owner_->GetText(owner_->Self(), property) != v) SetFormText(owner_->Self(), property, v);
  } catch (const std::bad_alloc&) {
    throw;  // memory is short: the pass fails as a whole
  } catch (...) {
  }
}

void TLocCustomLang::ApplyOwnerFont() {
  if (Fonts.empty() || !IsOwnerTranslatable() || !owner_->HasFont(owner_->Self())) return;
  if (loc::IndexOfText(smartExcludeProps_, owner_->ClassName() + ".Font") >= 0) return;
  if (!loc::SameText(loc::KeyOf(Fonts[0], langDelim_), owner_->ClassName())) return;
  // Unlike ValueFor, the owner's font name never gets test text; only the ttGetDefault fallback
  // applies.
  std::string v = loc::Field(Fonts[0], langDelim_, activeLanguage_);
  if (v.empty() && TranslateType == TTranslateType::ttGetDefault) v = GetDefaultValue(Fonts, 0, true);
  if (!v.empty()) SetFormFontName(owner_->Self(), v);
  // The charset comes from CharSets under the owner's class name. A negative result from
  // CharsetByName leaves the charset as it was.
  const int charset = CharsetByName(loc::ValueOfKey(CharSets, owner_->ClassName(), langDelim_, activeLanguage_), false);
  if (charset >= 0) SetFormFontCharset(owner_->Self(), charset);
}

void TLocCustomLang::ApplyList(TStringsType type) {
  TLocStrings& list = *ListOfType(type);
  // TidyList runs before the emptiness check, so a list that it empties does nothing.
  TidyList(type);
  if (list.empty()) return;
  size_t first = 0;
  // The owner's line is skipped here once ApplyOwnerText or ApplyOwnerFont has handled it. If the
  // owner is not translatable, the line stays in the loop, where its class name in doNotTranslate_
  // skips it.
  if ((type == TStringsType::stCaptions || type == TStringsType::stHints || type == TStringsType::stFonts) &&
      IsOwnerTranslatable() && list[0].find(owner_->ClassName() + langDelim_) != std::string::npos)
    first = 1;
  // The charset index is built only when the first font reaches that step, then reused for the
  // rest of the loop.
  std::optional<loc::KeyIndex> charsets;  // the charset lines by key, at the first font reached
  for (size_t i = first; i < list.size(); ++i) {
    try {
      const std::string line = list[i];
      const std::string key = loc::KeyOf(line, langDelim_);
      std::string component = key, property = DefaultProperty(type), sub;
      // Here the key names the property. "Memo1.Lines" gives component Memo1 and property Lines,
      // and "Grid1.Font.Name" gives Grid1, Font and sub Name. With more dots the sub keeps the
      // rest, so "A.B.C.D" gives sub "C.D".
      if (type == TStringsType::stMultiLines || type == TStringsType::stOtherStrings) {
        const size_t dot = key.find('.');
        if (dot == std::string::npos) continue;  // no property named: nothing to set
        component = key.substr(0, dot);
        property = key.substr(dot + 1);
        const size_t dot2 = property.find('.');
        if (dot2 != std::string::npos) {
          sub = property.substr(dot2 + 1);
          property = property.substr(0, dot2);
        }
      }
      if (loc::IndexOfText(doNotTranslate_, component) >= 0) continue;
      // The value is worked out before the component lookup, from this line's index i in the list.
      const std::string v = ValueFor(line, type, list, static_cast<int>(i));
      TLocHandle h = owner_->FindComponent(component);
      // A key that matches no component but equals the owner's class name or object name targets
      // the owner itself.
      if (!h && (component == owner_->ClassName() || component == owner_->Name())) h = owner_->Self();
      if (!h) continue;  // an unknown component: skipped
      if (type == TStringsType::stFonts) {
        if (!owner_->HasFont(h)) continue;
        // A component that uses its parent's font keeps it: neither its charset nor its name is
        // set.
        const bool parentFont = owner_->ParentFont(h);
        if (!charsets) charsets.emplace(CharSets, langDelim_);
        const int charset = CharsetByName(charsets->ValueOf(component, activeLanguage_), true);
        if (charset >= 0 && !parentFont) SetFormFontCharset(h, charset);
        if (!v.empty() && !parentFont) SetFormFontName(h, v);
        continue;
      }
      if (!sub.empty()) {
        TLocHandle object = owner_->ObjectProperty(h, property);
        if (!object || v.empty()) continue;
        if (type == TStringsType::stMultiLines) {
          // The lines are set only when the comma text parses within the read limits and differs
          // from the current lines, compared as comma text.
          if (owner_->PropertyKind(object, sub) != TLocPropKind::Strings || !FitsAsLines(v)) continue;
          if (loc::CommaText(owner_->GetLines(object, sub)) != v) SetFormLines(object, sub, loc::ParseCommaText(v));
        } else if (owner_->PropertyKind(object, sub) == TLocPropKind::String && owner_->GetText(object, sub) != v) {
          SetFormText(object, sub, v);
        }
        continue;
      }
      const TLocPropKind kind = owner_->PropertyKind(h, property);
      if (type == TStringsType::stMultiLines) {
        if (kind != TLocPropKind::Strings || v.empty() || !FitsAsLines(v)) continue;
        if (loc::CommaText(owner_->GetLines(h, property)) != v) SetFormLines(h, property, loc::ParseCommaText(v));
        continue;
      }
      // A single text is set only for a text kind, with a non-empty value, and only into a
      // property of String kind.
      if (!IsTextKind(type) || v.empty() || kind != TLocPropKind::String) continue;
      const std::string current = owner_->GetText(h, property);
      if (current == v) continue;
      // A relative file name that names the file the property holds leaves it as it is.
      if ((type == TStringsType::stDisplayLabels || type == TStringsType::stOtherStrings) && loc::NamesSameFile(v, current))
        continue;
      // Components linked to an action keep their caption and hint; other kinds are still set on
      // them.
      if ((type == TStringsType::stCaptions || type == TStringsType::stHints) && owner_->LinkedToAction(h)) continue;
      SetFormText(h, property, v);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      // one failing line stops only that line
    }
  }
}

// Keys take the form "Comp.Prop[Index].ItemProp" or "Comp.Prop.Sub[Index].ItemProp".
// "ListView1.Columns[2].Caption" gives component ListView1, collection Columns, index 2 and item
// property Caption.
void TLocCustomLang::ApplyCollections() {
  TidyList(TStringsType::stCollections);
  // The lines that go are marked and taken out together at the end: erased one by one, each
  // would shift the rest of the list.
  std::vector<bool> drop(Collections.size(), false);
  // The size is read on every turn, so lines added while values are being set are visited too.
  for (size_t i = 0; i < Collections.size(); ++i) {
    bool keep = true;
    try {
      const std::string line = Collections[i];
      const std::string key = loc::KeyOf(line, langDelim_);
      const size_t dot = key.find('.'), open = key.find('['), close = key.find("].");
      // A key that does not parse, or an excluded or unknown component, leaves keep true, so the
      // line stays. The first '[' must come after the first dot.
      if (dot == std::string::npos || open == std::string::npos || close == std::string::npos || open < dot) continue;
      const std::string component = key.substr(0, dot);
      if (loc::IndexOfText(doNotTranslate_, component) >= 0) continue;
      std::string property = key.substr(dot + 1, open - dot - 1), sub;
      if (const size_t d = property.find('.'); d != std::string::npos) {
        sub = property.substr(d + 1);
        property = property.substr(0, d);
      }
      // A non-numeric index makes std::stoi throw; the exception is caught below, and the line
      // stays.
      const int index = std::stoi(key.substr(open + 1, close - open - 1));
      const std::string itemProperty = key.substr(close + 2);
      const std::string v = ValueFor(line, TStringsType::stCollections, Collections, static_cast<int>(i));
      TLocHandle h = owner_->FindComponent(component);
      if (!h) continue;
      TLocHandle holder = h;
      std::string collection = property;
      // With a sub, as in "Grid1.Layout.Columns[0].Caption", Layout is the object property and
      // Columns the collection inside it.
      if (!sub.empty()) {
        // A property that the component does not have takes its line out; one that it has
        // but whose object is nil leaves the line, for when it holds one.
        if (owner_->PropertyKind(h, property) == TLocPropKind::None) keep = false;
        else holder = owner_->ObjectProperty(h, property);
        collection = sub;
      }
      // The collection, at either level: a property that the holder does not have (or that
      // is no collection) takes the line out too.
      if (!keep || !holder) {
        // taken out above, or skipped: the property holds no object now
      } else if (!owner_->IsCollection(holder, collection)) {
        keep = false;
      } else if (TLocHandle item = owner_->CollectionItem(holder, collection, index)) {
        // Only an item that exists is written to; when CollectionItem returns none, the line is
        // kept.
        std::string target = itemProperty;
        TLocHandle object = item;
        // One dot in the item property reaches one object further. "Title.Caption" sets Caption on
        // the item's Title, and a null Title drops the line.
        if (const size_t d = itemProperty.find('.'); d != std::string::npos) {
          object = owner_->ObjectProperty(item, itemProperty.substr(0, d));
          target = itemProperty.substr(d + 1);
          if (!object) keep = false;
        }
        if (keep) {
          const TLocPropKind kind = owner_->PropertyKind(object, target);
          if (kind == TLocPropKind::Strings) {
            // Collection values are checked against the limits with false and split with
            // SplitLines, unlike ApplyList's lines. They are compared as whole line lists before
            // being set.
            if (!v.empty() && ValueBeyondLimits(v, false).empty()) {
              const TLocStrings lines = loc::SplitLines(v);
              if (owner_->GetLines(object, target) != lines) SetFormLines(object, target, lines);
            }
          } else if (kind == TLocPropKind::String) {
            if (!v.empty() && owner_->GetText(object, target) != v) SetFormText(object, target, v);
          } else if (kind == TLocPropKind::None) {
            keep = false;  // missing, unreadable or unwritable
          } else if (kind == TLocPropKind::Object && !owner_->ObjectProperty(object, target)) {
            keep = false;  // an object property that holds no object
          }
          // Any other readable and writable property (a number, a flag, a size, an object)
          // holds no text: its line stays and sets nothing; an extended translation sets it.
        }
      }
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      // a failing line stops only that line
    }
    if (!keep) {
      // The marks grow with the list when lines were added during the loop, so drop[i] stays in
      // range.
      if (drop.size() < Collections.size()) drop.resize(Collections.size(), false);
      drop[i] = true;
    }
  }
  // The marks are sized once more to the list's final length, so Compact gets exactly one mark per
  // line.
  drop.resize(Collections.size(), false);
  loc::Compact(Collections, drop);
}

void TLocCustomLang::ApplyLocales() {
  TLocFormatSettings& f = FormatSettings();
  for (size_t i = 0; i < Locales.size(); ++i) {
    // Keys are matched exactly, case included, and an unknown key changes nothing.
    const std::string key = loc::KeyOf(Locales[i], langDelim_);
    const std::string v = ValueFor(Locales[i], TStringsType::stLocales, Locales, static_cast<int>(i));
    if (v.empty()) continue;
    // Separators keep only the first character; v is non-empty here, so this never reads past the
    // end.
    const std::string first = v.substr(0, 1);
    auto names = [&](auto& target) {
      // Only as many names as the target holds are copied. "Jan,Feb" into twelve month names sets
      // the first two and leaves the other ten as they were.
      const TLocStrings items = loc::ParseCommaText(v, target.size());
      for (size_t k = 0; k < items.size() && k < target.size(); ++k) target[k] = items[k];
    };
    if (key == "Currency String") f.CurrencyString = v;
    else if (key == "Thousand Separator") f.ThousandSeparator = first;
    else if (key == "Decimal Separator") f.DecimalSeparator = first;
    else if (key == "Date Separator") f.DateSeparator = first;
    else if (key == "Short Date Format") f.ShortDateFormat = v;
    else if (key == "Long Date Format") f.LongDateFormat = v;
    else if (key == "Time Separator") f.TimeSeparator = first;
    else if (key == "Time AM String") f.TimeAMString = v;
    else if (key == "Time PM String") f.TimePMString = v;
    else if (key == "Short Time Format") f.ShortTimeFormat = v;
    else if (key == "Long Time Format") f.LongTimeFormat = v;
    else if (key == "Short Month Names") names(f.ShortMonthNames);
    else if (key == "Long Month Names") names(f.LongMonthNames);
    else if (key == "Short Day Names") names(f.ShortDayNames);
    else if (key == "Long Day Names") names(f.LongDayNames);
  }
}

const TLocStrings* TLocCustomLang::RedirectedList(const TLocStrings& list) {
  // With its option set, DlgsCaptions and Locales, or Strings, are read from the first other
  // linked component whose list of that kind has lines. This component's own lines are then not
  // read.
  const bool common = (options_ & static_cast<int>(TLocLangOption::loUseExtCommonStrings)) &&
                      (&list == &DlgsCaptions || &list == &Locales);
  const bool user = (options_ & static_cast<int>(TLocLangOption::loUseExtUDStrings)) && &list == &Strings;
  if (!common && !user) return &list;
  // A redirect with no dispatcher, or with no other filled list, gives null, which callers treat
  // as not found.
  if (!dispatcher_) return nullptr;
  const TStringsType type = &list == &DlgsCaptions ? TStringsType::stDlgsCaptions
                            : &list == &Locales    ? TStringsType::stLocales
                                                   : TStringsType::stStrings;
  for (int i = 0; i < dispatcher_->LinkCount(); ++i) {
    TLocCustomLang* other = dispatcher_->Links(i);
    if (other == this) continue;  // never search our own list again
    const TLocStrings* l = other->ListOfType(type);
    if (l && !l->empty()) return l;
  }
  return nullptr;
}

std::string TLocCustomLang::GetDefaultValue(const TLocStrings& list, int index, bool useFirst) {
  const TLocStrings* source = RedirectedList(list);
  // A null source or an index outside it gives an empty string.
  if (!source || index < 0 || index >= static_cast<int>(source->size())) return {};
  std::string v = loc::Field((*source)[index], langDelim_, activeLanguage_);
  if (v.empty() && useFirst) v = loc::Field((*source)[index], langDelim_, 1);
  return v;
}

std::string TLocCustomLang::GetString(const TLocStrings& list, const std::string& key, bool useFirst) {
  const TLocStrings* source = RedirectedList(list);
  // The names_ index serves only this component's own Strings, outside design time, and only while
  // its count equals the size of Strings.
  if (source == &Strings && !designing_ && names_.Count() == static_cast<int>(Strings.size())) {
    const int i = names_.IndexOfName(key) >= 0 ? 0 : -1;
    if (i >= 0) {
      std::string v = names_.ValueByName(key, activeLanguage_);
      // Here test text is made from the first language's text, whereas the line path below passes
      // the whole line.
      if (v.empty() && TestMode() && activeLanguage_ > 1) v = dispatcher_->ApplyTestMode(this, names_.ValueByName(key, 1));
      if (v.empty() && useFirst) v = names_.ValueByName(key, 1);
      return v;
    }
  } else if (source) {
    const int i = loc::IndexOfKey(*source, key, langDelim_);
    if (i >= 0) {
      std::string v = loc::Field((*source)[i], langDelim_, activeLanguage_);
      if (v.empty() && TestMode() && activeLanguage_ > 1) v = TestText((*source)[i]);
      if (v.empty() && useFirst) v = loc::Field((*source)[i], langDelim_, 1);
      return v;
    }
  }
  // A missing key, or a redirect that found no list, throws only when DoRaiseExceptions is set;
  // otherwise the result is empty.
  if (DoRaiseExceptions) throw ELanguageError("String identifier \"" + key + "\" not found!");
  return {};
}

std::string TLocCustomLang::DialogText(const std::string& english) {
  // Exceptions are off for this lookup, and the caller's setting is put back afterwards. Every '&'
  // is removed first, so "&Cancel" is looked up as "Cancel".
  const bool raise = DoRaiseExceptions;
  DoRaiseExceptions = false;
  std::string v = GetString(DlgsCaptions, loc::ReplaceText(english, "&", ""));
  DoRaiseExceptions = raise;
  return v;
}

TLocCustomLang* TLocCustomLang::CharsetSource() const {
  if (!dispatcher_) return nullptr;
  TLocCustomLang* source = nullptr;
  // The loop keeps overwriting source, so the last other linked component with an owner wins.
  // Without a dispatcher or such a link, the result is null.
  for (int i = 0; i < dispatcher_->LinkCount(); ++i) {
    TLocCustomLang* other = dispatcher_->Links(i);
    if (other != this && other->owner_) source = other;
  }
  return source;
}

void TLocCustomLang::UpdateCharset() {
  // The charset is reset to 1 first, so a form with no owner, or with no usable charset name, gets
  // 1.
  currentCharset_ = 1;
  if (!owner_) return;
  std::string n = loc::ValueOfKey(CharSets, owner_->ClassName(), langDelim_, activeLanguage_);
  // Another form's entry, from a component linked now: no pointer to it outlives this call.
  if (n.empty())
    if (TLocCustomLang* source = CharsetSource())
      n = loc::ValueOfKey(source->CharSets, source->owner_->ClassName(), langDelim_, activeLanguage_);
  const int value = CharsetByName(n, false);
  if (value >= 0) currentCharset_ = value;
}
