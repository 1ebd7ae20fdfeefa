// Reading a text translation file once for every list it fills: the file parsed, its
// language columns planned against the component's, one kind's lines read from it.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "localisation/loc_columns.h"
#include "localisation/loc_lists_change.h"
#include "localisation/loc_read_limits.h"
#include "localisation/loc_strings.h"
#include "localisation/loc_text_import.h"
#include "localisation/translation_component.h"

namespace loc_text {

// ReadKind picks a section by Ordinal(type), so these names follow the order of TStringsType.
const char* const kTextSections[kStringsTypeCount] = {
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

// The keys of one form's extended items in the "Extended" section (its class name and ".",
// then the identifier), each with its identifier; the "_TypeKind" keys that go with them are
// left out.
std::vector<std::pair<std::string, std::string>> ExtendedKeys(const TMemIniFile& ini, const std::string& className) {
  std::vector<std::pair<std::string, std::string>> found;
  const TMemIniEntry* entry = ini.Entry("Extended");
  if (!entry) return found;
  const std::string prefix = className + ".";
  for (int i = 0; i < entry->Count(); ++i) {
    const std::string& key = entry->Name(i);
    // 9 is the length of "_TypeKind"; the keys of other forms and repeated keys are skipped too.
    if (RepeatedKey(*entry, i) || !loc::StartsText(prefix, key) ||
        (key.size() >= 9 && key.compare(key.size() - 9, 9, "_TypeKind") == 0))
      continue;
    found.emplace_back(key, key.substr(prefix.size()));
  }
  return found;
}

bool RepeatedKey(const TMemIniEntry& entry, int i) {
  // Only adjacent keys are compared, so a copy is seen as a repeat only when it directly follows
  // its twin.
  return i > 0 && loc::CompareText(entry.Name(i), entry.Name(i - 1)) == 0;
}

// "-" and "+" in a key back to the brackets that an ini key cannot hold.
void Unbracket(std::string& key) {
  // Only the first "-" and the first "+" are replaced, so "Items-0+" becomes "Items[0]".
  if (size_t p = key.find('-'); p != std::string::npos) key[p] = '[';
  if (size_t p = key.find('+'); p != std::string::npos) key[p] = ']';
}


}  // namespace loc_text

using namespace loc_text;

// ---------------------------------------------------------------- reading a file once

namespace {

// "Language_" followed by a number written without leading zero, 0 for any other key.
int LanguageNumber(const std::string& key) {
  static const std::string prefix = "Language_";
  // The key must be longer than the prefix. At most nine digits keep n within int, and a leading
  // zero is refused: "Language_12" gives 12, "Language_012" gives 0.
  if (key.size() <= prefix.size() || !loc::StartsText(prefix, key)) return 0;
  const std::string digits = key.substr(prefix.size());
  if (digits.size() > 9 || digits[0] == '0') return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string TrimmedName(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return loc::Upper(s.substr(b, e - b));
}

// Moves a values text "v1<d>v2<d>..." (no key) from one language order into another.
std::string ReorderValues(const std::string& values, const TLocColumnPlan& plan, char delim) {
  // A leading delimiter gives the values the shape of a keyed line with an empty key for
  // MoveColumns; substr(1) takes it off again.
  std::string line = std::string(1, delim) + values;
  loc::MoveColumns(line, plan.sources, delim);
  return line.substr(1);
}

// Whether some line of the list ends with the key (the import's test that the key followed
// by a line break occurs in the list's text), for many keys: the reversed upper-cased lines
// are sorted once, and a key's reversed text is looked for as the start of one of them.
class LineEndings {
 public:
  explicit LineEndings(const TLocStrings& lines) {
    reversed_.reserve(lines.size());
    for (const auto& l : lines) {
      const std::string upper = loc::Upper(l);
      reversed_.emplace_back(upper.rbegin(), upper.rend());
    }
    std::sort(reversed_.begin(), reversed_.end());
  }
  bool EndsSomeLine(const std::string& key) const {
    if (reversed_.empty()) return false;
    const std::string upper = loc::Upper(key);
    const std::string k(upper.rbegin(), upper.rend());
    // Strings that start with k sort together from k onward, so if any reversed line starts with
    // k, the first one not less than k does. Example: for lines "A.B" and "X.AB", the key "B"
    // finds "B.A".
    auto it = std::lower_bound(reversed_.begin(), reversed_.end(), k);
    return it != reversed_.end() && it->compare(0, k.size(), k) == 0;
  }

 private:
  std::vector<std::string> reversed_;
};

}  // namespace

namespace {
long long gParses = 0;
}

long long TLocTextFile::ParseCount() { return gParses; }

bool TLocTextFile::Parse(const std::string& bytes, std::string& error) {
  // Every call is counted, including refused ones.
  ++gParses;
  LocStep(TLocStep::Parse);
  // A zero byte is refused before any ini parsing.
  if (bytes.find('\0') != std::string::npos) {
    error = "not a translation file (it holds binary data)";
    return false;
  }
  const TLocReadLimits& limits = ReadLimits();
  std::string refusal;
  if (!ini.SetText(bytes, {limits.entries, limits.sections}, &refusal)) {
    error = "the file " + refusal;
    return false;
  }
  delimiter = FileDelimiter(ini, "OPTIONS", "DELIMITER");
  std::vector<std::string> byNumber;
  const TMemIniEntry* section = ini.Entry(kNamesSection);
  for (int i = 0; section && i < section->Count(); ++i) {
    const std::string& key = section->Name(i);
    const int n = LanguageNumber(key);
    // Keys other than "Language_<n>" and repeated keys are skipped. An empty name is skipped too,
    // so it counts as missing and later shows up as a gap.
    if (n == 0 || RepeatedKey(*section, i)) continue;
    const std::string& name = section->Value(i);
    if (name.empty()) continue;
    if (n > kMaxLanguages) {
      error = "the file names more than " + std::to_string(kMaxLanguages) + " languages (" + key + ")";
      return false;
    }
    // The vector grows to the highest number seen. With only Language_1 and Language_3, slot 2
    // stays empty and Parse fails naming Language_2.
    if (static_cast<int>(byNumber.size()) < n) byNumber.resize(static_cast<size_t>(n));
    if (byNumber[n - 1].empty()) byNumber[n - 1] = name;
  }
  for (size_t i = 0; i < byNumber.size(); ++i)
    if (byNumber[i].empty()) {
      error = "the file's language names have a gap: Language_" + std::to_string(i + 1) + " is missing";
      return false;
    }
  // named stays false when the section is missing or holds no usable name.
  named = !byNumber.empty();
  names = std::move(byNumber);
  return true;
}

bool TLocTextFile::HasTranslationSections() const {
  auto holdsKeys = [this](const std::string& section) {
    const TMemIniEntry* entry = ini.Entry(section);
    return entry && entry->Count() > 0;
  };
  // A non-empty DELIMITER option alone is enough to count.
  if (!ini.ReadString("OPTIONS", "DELIMITER", "").empty() || holdsKeys(kNamesSection) || holdsKeys("Extended"))
    return true;
  for (const char* section : kTextSections)
    if (holdsKeys(section)) return true;
  return false;
}

bool TLocTextImport::Plan(const TLocCustomLang& lang, const TLocTextFile& file, TLocColumns mode,
                          TLocColumnPlan& plan, std::string& error) {
  // By default the component keeps its names and count with no reordering; this is the result
  // whenever the file names no language.
  plan = {};
  plan.names = lang.langNames_;
  plan.count = lang.numOfLanguages_;
  if (!file.named) return true;
  if (mode == TLocColumns::FileNames) {
    plan.names = file.names;
    plan.count = static_cast<int>(file.names.size());
    return true;
  }
  TLocStrings to = lang.langNames_;
  std::unordered_set<std::string> known;
  for (const auto& n : to) known.insert(TrimmedName(n));
  bool shared = false;
  // shared becomes true when any file name matches a component name after trimming and
  // upper-casing.
  for (const auto& n : file.names) shared = shared || known.count(TrimmedName(n)) > 0;
  // A component that shares no language with the file (it still holds its placeholder
  // names) takes the file's columns by position, as they stand.
  if (!shared) return true;
  if (mode == TLocColumns::KeepAndAdd) {
    // File names not yet known are appended in file order; the set also drops duplicates within
    // the file. Example: component EN,DE and file DE,FR give EN,DE,FR with count 3.
    for (const auto& n : file.names)
      if (known.insert(TrimmedName(n)).second) to.push_back(n);
    if (static_cast<int>(to.size()) > kMaxLanguages) {
      error = "the file's languages would make more than " + std::to_string(kMaxLanguages) + " languages";
      return false;
    }
    if (to.size() != lang.langNames_.size()) {
      plan.names = to;
      plan.count = static_cast<int>(to.size());
    }
  }
  // A reorder is planned only when the file's names differ from the target order. sources is
  // worked out here once and reused for every line of every kind.
  if (!loc::SameLanguageNames(file.names, to)) {
    plan.reorder = true;
    plan.from = file.names;
    plan.to = std::move(to);
    plan.sources = loc::ColumnSources(plan.from, plan.to);
  }
  return true;
}

int TLocTextImport::ReadKind(TLocCustomLang& lang, TStringsType type, const TLocTextFile& file,
                             const TLocStrings& existing, bool clearFirst, const TLocColumnPlan& plan,
                             TLocStrings& out, std::string& error) {
  const char delim = lang.langDelim_;
  const TMemIniEntry* entry = file.ini.Entry(kTextSections[Ordinal(type)]);
  const TLocStrings none;
  // With clearFirst the result starts empty; otherwise the existing lines stay at the back and
  // their endings are tested against each file key.
  const TLocStrings& before = clearFirst ? none : existing;
  const LineEndings endings(before);
  const std::string cls = lang.owner_->ClassName(), name = lang.owner_->Name();
  const std::string delimByte(1, delim);
  const bool byteDelimiter = file.delimiter == delimByte;
  TLocStrings front, back(before);
  int candidates = 0;
  for (int i = 0; entry && i < entry->Count(); ++i) {
    const std::string& key = entry->Name(i);
    // A key that ends an existing line is skipped and not counted.
    if (RepeatedKey(*entry, i) || endings.EndsSomeLine(key)) continue;
    ++candidates;
    std::string s = key + delim;
    if (Bracketed(type)) Unbracket(s);
    std::string own;
    // The form's name is tried before its class name. A key owned by neither is skipped but has
    // already been counted in candidates.
    if (!name.empty() && loc::StartsText(name + ".", s)) own = name;
    else if (loc::StartsText(cls + ".", s)) own = cls;
    else continue;
    // The owner and its dot are stripped. Example "Form1.Button1.Caption" gives the component
    // "Button1"; a key with no further dot gives the whole rest without the trailing delimiter.
    s = s.substr(own.size() + 1);
    const size_t dot = s.find('.');
    const std::string component = dot == std::string::npos ? s.substr(0, s.size() - 1) : s.substr(0, dot);
    if (loc::IndexOfText(lang.doNotTranslate_, component) >= 0) continue;
    const std::string& value = entry->Value(i);
    if (value == kNoValue) continue;  // the text that stands for no value
    // Unless the file delimiter is the delimiter byte itself, a raw delimiter byte in a value
    // would split it into extra columns, so it is refused.
    if (!byteDelimiter && value.find(delim) != std::string::npos) {
      error = "the value of " + key + " holds the delimiter byte " + std::to_string(static_cast<unsigned char>(delim));
      return -1;
    }
    // A value without the file delimiter fills language 1 only.
    s += loc::ReplaceText(value, file.delimiter, delimByte);
    loc::BytesToLineBreaks(s);
    // The closing delimiter is ensured before reordering and padding, so the last value is a
    // complete column.
    if (s.back() != delim) s += delim;
    if (plan.reorder) loc::MoveColumns(s, plan.sources, delim);
    // A short line is padded to every language.
    const int count = loc::DelimiterCount(s, delim);
    // Example with plan.count 3: "K|a|" has 2 delimiters and gets 2 more, reaching count+1.
    if (count <= plan.count) s.append(static_cast<size_t>(plan.count + 1 - count), delim);
    error = LineBeyondLimits(type, s, delim, key);
    if (!error.empty()) return -1;
    // Lines that begin with the owner's name and the delimiter are gathered in front; all others
    // follow the existing lines in file order.
    if (loc::StartsText(own + delim, s)) front.push_back(std::move(s));
    else back.push_back(std::move(s));
  }
  out.clear();
  out.reserve(front.size() + back.size());
  // front is emitted reversed, so the last such line read comes first.
  for (auto it = front.rbegin(); it != front.rend(); ++it) out.push_back(std::move(*it));
  for (auto& l : back) out.push_back(std::move(l));
  // The count includes keys that were later skipped, so it can be positive when nothing was added.
  return candidates;
}

bool TLocTextImport::ReadExtended(const TLocCustomLang& lang, const TLocTextFile& file, bool clearFirst,
                                  const TLocColumnPlan& plan, std::vector<TLocExtendedItem>& items, std::string& error) {
  items.clear();
  // Unless clearFirst, the component's items are copied first. A file key for a known identifier,
  // matched without case, overwrites that item's Values and type.
  if (!clearFirst)
    for (int i = 0; i < lang.ExtendedTranslations.Count(); ++i) items.push_back(lang.ExtendedTranslations.Items(i));
  std::unordered_map<std::string, size_t> byIdentifier;
  for (size_t i = 0; i < items.size(); ++i) byIdentifier.emplace(loc::Upper(items[i].Identifier()), i);
  const std::string delimiter = FileDelimiter(file.ini, "Options", "Delimiter");
  const char delim = lang.langDelim_;
  for (const auto& [key, id] : ExtendedKeys(file.ini, lang.owner_->ClassName())) {
    // emplace yields the existing index for a known identifier, or reserves items.size() for a new
    // item added just below.
    auto [at, added] = byIdentifier.emplace(loc::Upper(id), items.size());
    if (added) {
      items.emplace_back();
      items.back().SetIdentifier(id);
    }
    TLocExtendedItem& item = items[at->second];
    item.Values = loc::ReplaceText(file.ini.ReadString("Extended", key, ""), delimiter, std::string(1, delim));
    if (plan.reorder) item.Values = ReorderValues(item.Values, plan, delim);
    std::string kind = file.ini.ReadString("Extended", key + "_TypeKind", "tkUnknown");
    // A missing type key reads as "tkUnknown", and only the text before the file delimiter names
    // the kind.
    kind = kind.substr(0, kind.find(delimiter));
    item.PropertyType = TypeKindByName(kind);
    error = ValuesBeyondLimits(item.Values, delim, item.PropertyType == TTypeKind::tkClass, key);
    if (!error.empty()) return false;
  }
  return true;
}

void TLocTextImport::CommitNames(TLocCustomLang& lang, const TLocTextFile& file, const TLocColumnPlan& plan) {
  lang.langNames_ = plan.names;
  lang.numOfLanguages_ = plan.count;
  // Language_Fixed<i> numbers the file's languages.
  const TLocStrings& numbered = file.named ? file.names : lang.langNames_;
  lang.fixedLanguages_.clear();
  for (int i = 1; i <= static_cast<int>(numbered.size()); ++i)
    if (file.ini.ReadBool("OPTIONS", "Language_Fixed" + std::to_string(i), false)) lang.fixedLanguages_.push_back(numbered[i - 1]);
}

TLocStrings MergeLines(TLocStrings fresh, const TLocStrings& saved, char delim) {
  std::unordered_set<std::string> keys;
  keys.reserve(fresh.size());
  for (const auto& l : fresh) keys.insert(loc::Upper(loc::KeyOf(l, delim)));
  // keys is not extended during this loop, so two saved lines of a key that fresh lacks are both
  // appended.
  for (const auto& l : saved)
    if (!keys.count(loc::Upper(loc::KeyOf(l, delim)))) fresh.push_back(l);
  return fresh;
}

