/*
 * Converts a translation component to and from a stream object of named properties.
 * LangToStreamObject writes the properties in one fixed order and leaves out several that hold
 * their default value. ReadLangObject walks a read object's properties, matches each name ignoring
 * case and hands the checked value to the component's setter, between BeginLoading and Loaded. The
 * small readers in the anonymous namespace check a value's kind and throw EStreamError naming the
 * property when it is wrong, so one bad property stops the whole read. Names that match nothing
 * are passed over.
 */
#include "localisation/loc_component_stream.h"

#include "localisation/translation_component.h"

namespace {

// Both tables are indexed by value: TranslateType's underlying number picks its name, and option
// bit 0 or 1 picks kOptions[0] or kOptions[1]. Reading maps the names back the same way, so the
// order here must stay in step with the enum and the bits.
const char* const kTranslateTypes[] = {"ttNoChange", "ttGetDefault"};
const char* const kOptions[] = {"loUseExtUDStrings", "loUseExtCommonStrings"};

// Every rejected value ends here; [[noreturn]] lets the readers below return their value with no
// path after the call.
[[noreturn]] void Invalid(const std::string& property) {
  throw EStreamError("Invalid property value: " + property);
}

// The stream's integer is wider than int, so a value outside the 32-bit range raises instead of
// wrapping into a wrong int.
int Int(const TStreamProperty& p) {
  if (!p.Value.IsInteger() || p.Value.Integer < INT32_MIN || p.Value.Integer > INT32_MAX) Invalid(p.Name);
  return static_cast<int>(p.Value.Integer);
}

// Only the boolean kinds pass; any boolean kind other than vaTrue reads as false.
bool Bool(const TStreamProperty& p) {
  if (!p.Value.IsBoolean()) Invalid(p.Name);
  return p.Value.Type == TValueType::vaTrue;
}

std::string Text(const TStreamProperty& p) {
  if (!p.Value.IsText()) Invalid(p.Name);
  return p.Value.Text;
}

// A string list arrives as a list value. A single non-text entry rejects the whole property, and
// the error names the list, not the entry.
TLocStrings Lines(const TStreamProperty& p) {
  if (p.Value.Type != TValueType::vaList) Invalid(p.Name);
  TLocStrings lines;
  for (const auto& v : p.Value.List) {
    if (!v.IsText()) Invalid(p.Name);
    lines.push_back(v.Text);
  }
  return lines;
}

// A nil value leaves the existing items untouched, while a collection replaces them all, because
// Clear runs only after the kind is checked. Inside an item, names match ignoring case and unknown
// ones are passed over. A later property of the same name overwrites an earlier one, so when both
// "ValuesEx" and "Values" are present, whichever comes last wins.
void ReadExtended(const TStreamProperty& p, TLocExtendedItems& items) {
  if (p.Value.Type == TValueType::vaNil) return;
  if (p.Value.Type != TValueType::vaCollection) Invalid(p.Name);
  items.Clear();
  for (const auto& streamed : p.Value.Items) {
    TLocExtendedItem& item = items.Add();
    for (const auto& q : streamed.Properties) {
      if (loc::SameText(q.Name, "Identifier")) item.SetIdentifier(Text(q));
      else if (loc::SameText(q.Name, "ValuesEx")) {
        // Errors inside an item name the pair, e.g. "ExtendedTranslations.ValuesEx".
        if (q.Value.Type != TValueType::vaBinary) Invalid(p.Name + "." + q.Name);
        item.Values = q.Value.Text;
      } else if (loc::SameText(q.Name, "Values")) item.Values = Text(q);  // streams of older writers
      else if (loc::SameText(q.Name, "PropertyType")) {
        if (q.Value.Type != TValueType::vaIdent) Invalid(p.Name + "." + q.Name);
        item.PropertyType = TypeKindByName(q.Value.Text);
      }
    }
  }
}

}  // namespace

TStreamObject LangToStreamObject(TLocCustomLang& lang, const std::string& name) {
  TStreamObject o;
  o.ClassName = lang.ClassName();
  o.Name = name;
  // add appends in call order, so the order of the add calls below is the order of the properties
  // in the stream.
  auto add = [&o](const char* property, TStreamValue value) { o.Properties.push_back({property, std::move(value)}); };
  add("Version", StreamText(lang.Version()));
  // Booleans are written only when true, ResourceLanguageIndex and DefaultLanguage only when not
  // 1, and ChangingCursor only when not -1. A reader that meets none of them never calls those
  // setters, so the component keeps its own values.
  if (lang.IsInheritedOwner) add("IsInheritedOwner", StreamBoolean(true));
  add("StringsTypes.Strings", StreamStrings(lang.StringsTypes()));
  if (!lang.SmartExcludeProps().empty()) add("SmartExcludeProps.Strings", StreamStrings(lang.SmartExcludeProps()));
  if (lang.HandleResourceStrings) add("HandleResourceStrings", StreamBoolean(true));
  if (lang.ResourceLanguageIndex() != 1) add("ResourceLanguageIndex", StreamInteger(lang.ResourceLanguageIndex()));
  if (lang.TranslateExtendedFirst) add("TranslateExtendedFirst", StreamBoolean(true));
  if (lang.UseDefaultLanguage()) add("UseDefaultLanguage", StreamBoolean(true));
  if (lang.DefaultLanguage() != 1) add("DefaultLanguage", StreamInteger(lang.DefaultLanguage()));
  if (lang.AutoSkipEmpties()) add("AutoSkipEmpties", StreamBoolean(true));
  // Version, StringsTypes, NumOfLanguages, ActiveLanguage, LangDelim, LangNames, Language and
  // TranslationData are written on every call.
  add("NumOfLanguages", StreamInteger(lang.NumOfLanguages()));
  add("ActiveLanguage", StreamInteger(lang.ActiveLanguage()));
  if (lang.ChangeLocales()) add("ChangeLocales", StreamBoolean(true));
  // The delimiter goes out as its unsigned byte, 0..255, which is exactly the range ReadLangObject
  // accepts back.
  add("LangDelim", StreamInteger(static_cast<uint8_t>(lang.LangDelim())));
  if (!lang.DoNotTranslate().empty()) add("DoNotTranslate.Strings", StreamStrings(lang.DoNotTranslate()));
  add("LangNames.Strings", StreamStrings(lang.LangNames()));
  add("Language", StreamText(lang.Language()));
  if (lang.TranslateType != TTranslateType::ttNoChange)
    add("TranslateType", StreamIdent(kTranslateTypes[static_cast<int>(lang.TranslateType)]));
  // The set holds one name for each of bits 0 and 1 that is set; other bits are not written.
  if (lang.Options()) {
    TStreamValue set;
    set.Type = TValueType::vaSet;
    for (int bit = 0; bit < 2; ++bit)
      if (lang.Options() & (1 << bit)) set.Set.push_back(kOptions[bit]);
    add("Options", set);
  }
  if (lang.NeedAllDlgs()) add("NeedAllDlgs", StreamBoolean(true));
  if (lang.ChangingCursor != -1) add("ChangingCursor", StreamInteger(lang.ChangingCursor));
  if (!lang.ExcludedProperties().empty()) add("ExcludedProperties.Strings", StreamStrings(lang.ExcludedProperties()));
  if (lang.DoRaiseExceptions) add("DoRaiseExceptions", StreamBoolean(true));
  if (lang.ExtendedTranslations.Count()) {
    TStreamValue items;
    items.Type = TValueType::vaCollection;
    const TLocFormLookups lookups(lang.Owner());  // each item's path names its component as it is called now
    for (int i = 0; i < lang.ExtendedTranslations.Count(); ++i) {
      const TLocExtendedItem& e = lang.ExtendedTranslations.Items(i);
      TStreamItem item;
      // The values travel as the binary "ValuesEx", after the published properties; an item
      // without values writes none.
      item.Properties = {{"Identifier", StreamText(e.Identifier())},
                         {"PropertyType", StreamIdent(TypeKindName(e.PropertyType))}};
      if (!e.Values.empty()) item.Properties.push_back({"ValuesEx", StreamBinary(e.Values)});
      items.Items.push_back(std::move(item));
    }
    add("ExtendedTranslations", items);
  }
  // The component's binary translation data comes last, after the extended translations.
  add("TranslationData", StreamBinary(lang.WriteTranslationData()));
  return o;
}

void ReadLangObject(const TStreamObject& object, TLocCustomLang& lang) {
  // BeginLoading comes first so that every setter below runs in the component's loading state.
  lang.BeginLoading();
  for (const auto& p : object.Properties) {
    const std::string& n = p.Name;
    auto is = [&n](const char* name) { return loc::SameText(n, name); };
    if (is("Version")) lang.SetVersion(Text(p));
    else if (is("IsInheritedOwner")) lang.IsInheritedOwner = Bool(p);
    else if (is("StringsTypes.Strings")) lang.SetStringsTypes(Lines(p));
    else if (is("SmartExcludeProps.Strings")) lang.SetSmartExcludeProps(Lines(p));
    else if (is("HandleResourceStrings")) lang.HandleResourceStrings = Bool(p);
    else if (is("ResourceLanguageIndex")) lang.SetResourceLanguageIndex(Int(p));
    else if (is("TranslateExtendedFirst")) lang.TranslateExtendedFirst = Bool(p);
    else if (is("UseDefaultLanguage")) lang.SetUseDefaultLanguage(Bool(p));
    else if (is("DefaultLanguage")) lang.SetDefaultLanguage(Int(p));
    else if (is("AutoSkipEmpties")) lang.SetAutoSkipEmpties(Bool(p));
    else if (is("NumOfLanguages")) {
      const int count = Int(p);
      // The language count must lie in 1..255, so 0 or 256 raises before the setter sees it.
      if (count < 1 || count > 255) Invalid(n);
      lang.SetNumOfLanguages(count);
    } else if (is("ActiveLanguage")) lang.SetActiveLanguage(Int(p));
    else if (is("ChangeLocales")) lang.SetChangeLocales(Bool(p));
    else if (is("LangDelim")) {
      const int d = Int(p);
      if (d < 0 || d > 255) Invalid(n);
      lang.SetLangDelim(static_cast<char>(d));
    } else if (is("DoNotTranslate.Strings")) lang.SetDoNotTranslate(Lines(p));
    else if (is("LangNames.Strings")) {
      TLocStrings names = Lines(p);
      // A list of 256 or more names raises, with a message that says why.
      if (names.size() > 255) throw EStreamError("Invalid property value: " + n + " names more than 255 languages");
      lang.SetLangNames(names);
    }
    else if (is("Language")) lang.SetLanguage(Text(p));
    else if (is("TranslateType")) {
      if (p.Value.Type != TValueType::vaIdent) Invalid(n);
      // The identifier matches a table name ignoring case; any other identifier raises.
      if (loc::SameText(p.Value.Text, kTranslateTypes[0])) lang.TranslateType = TTranslateType::ttNoChange;
      else if (loc::SameText(p.Value.Text, kTranslateTypes[1])) lang.TranslateType = TTranslateType::ttGetDefault;
      else Invalid(n);
    } else if (is("Options")) {
      if (p.Value.Type != TValueType::vaSet) Invalid(n);
      // The names are folded back into bits. An empty set gives 0, and SetOptions is still called,
      // so every option is cleared.
      int options = 0;
      for (const auto& m : p.Value.Set) {
        if (loc::SameText(m, kOptions[0])) options |= 1;
        else if (loc::SameText(m, kOptions[1])) options |= 2;
        else Invalid(n);
      }
      lang.SetOptions(options);
    } else if (is("NeedAllDlgs")) lang.SetNeedAllDlgs(Bool(p));
    else if (is("ChangingCursor")) {
      if (p.Value.IsInteger()) lang.ChangingCursor = Int(p);  // a cursor by name keeps the default
    } else if (is("ExcludedProperties.Strings")) lang.SetExcludedProperties(Lines(p));
    else if (is("DoRaiseExceptions")) lang.DoRaiseExceptions = Bool(p);
    else if (is("ExtendedTranslations")) ReadExtended(p, lang.ExtendedTranslations);
    else if (is("TranslationData")) {
      if (p.Value.Type != TValueType::vaBinary) Invalid(n);
      // The binary value's bytes are handed over as they were read.
      lang.ReadTranslationData(p.Value.Text);
    }
  }
  // Loaded is reached only when every property was read; a throw from any reader leaves before it.
  lang.Loaded();
}
