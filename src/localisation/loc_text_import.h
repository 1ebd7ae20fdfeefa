#pragma once
// Reading a text translation file once for every list it fills: the parsed file, how its
// language columns map onto the component's, and the lines of one kind read from it. A load
// or merge builds every list it changes apart and hands them to the component only when the
// whole file has read.
#include <string>
#include <utility>
#include <vector>

#include "localisation/memory_ini_file.h"
#include "localisation/loc_types.h"

class TLocCustomLang;
class TLocExtendedItem;

// The most languages a file may name: a language number travels in one byte.
constexpr int kMaxLanguages = 255;

// The text file's vocabulary, shared by its export and its import.
namespace loc_text {
extern const char* const kTextSections[kStringsTypeCount];  // "Captions" .. "ListView_TreeView_Items"
extern const char* const kNamesSection;                      // "Language names - for internal use only!"
extern const char* const kMisspeltNamesSection;              // "... for intenal use only!"
extern const std::string kNoValue;                           // the single byte 255: no value
// The kinds whose keys carry "[" and "]" as "-" and "+".
bool Bracketed(TStringsType t);
// The file delimiter of a section and key; "~!@#" when missing or empty.
std::string FileDelimiter(const TMemIniFile& ini, const char* section, const char* key);
// The keys of one form's extended items in "Extended" (its class name, ".", the identifier),
// each with its identifier; the "_TypeKind" keys are left out.
std::vector<std::pair<std::string, std::string>> ExtendedKeys(const TMemIniFile& ini, const std::string& className);
// "-" and "+" in a key back to the brackets that an ini key cannot hold.
void Unbracket(std::string& key);
// Whether key i of a section repeats key i - 1 in any letter case. Of a repeated key only the
// first is read, the one a look-up finds (the last in the file): the file keeps one value
// per key, so its copies make one entry, not one each.
bool RepeatedKey(const TMemIniEntry& entry, int i);
}  // namespace loc_text

// A text translation file parsed once.
//
// Parse's contract: the text is split into lines and parsed as an in-memory ini file. The
// language names are the values of the keys "Language_1" .. "Language_N" of the section
// "Language names - for internal use only!"; they must run from 1 to N without a gap (a key
// missing, or empty, below the highest one is refused with its name) and N may not pass 255.
// A file that names no language keeps the component's names. A text holding a zero byte is
// not a translation file; one holding more key lines or section headers than the read limits
// allow (loc_read_limits.h) is refused before it is kept. Refusals give false and the
// reason; an allocation failure passes on as std::bad_alloc.
struct TLocTextFile {
  TMemIniFile ini;
  std::string delimiter;  // "OPTIONS"/"DELIMITER", "~!@#" when missing or empty
  bool named = false;
  TLocStrings names;
  bool Parse(const std::string& bytes, std::string& error);
  // True when the text holds any section that a translation file has.
  bool HasTranslationSections() const;
  // How many texts have been parsed since the program started (each load or merge parses
  // its file once).
  static long long ParseCount();
};

// How the file's language columns become the component's:
// FileNames: the component takes the file's names (a whole load that empties every list);
// KeepAndAdd: the component's names stay, the file's other languages are added after them;
// Keep: the component's names stay, the file's other languages are dropped (a merge).
// In the last two, a component that shares no language with the file (it still holds its
// placeholder names) takes the file's columns by position, as they stand.
enum class TLocColumns { FileNames, KeepAndAdd, Keep };

struct TLocColumnPlan {
  bool reorder = false;  // the file's values are moved from the order `from` to `to`
  TLocStrings from, to;
  std::vector<int> sources;  // the permutation from `from` to `to`, worked out once
  TLocStrings names;  // the component's names after the load
  int count = 0;      // and their number
};

// The import's steps, with access to the component's state.
struct TLocTextImport {
  static bool Plan(const TLocCustomLang& lang, const TLocTextFile& file, TLocColumns mode, TLocColumnPlan& plan,
                   std::string& error);
  // The lines of one kind after the import: `existing` (unless clearFirst) with the file's
  // entries of the form added, the form's own entry first. The number of candidate keys, or
  // -1 with the reason (a value the delimiter byte would split, or one beyond the read limits).
  static int ReadKind(TLocCustomLang& lang, TStringsType type, const TLocTextFile& file, const TLocStrings& existing,
                      bool clearFirst, const TLocColumnPlan& plan, TLocStrings& out, std::string& error);
  // The extended items after the import of the file's "Extended" section; false with the
  // reason when a value goes beyond the read limits.
  static bool ReadExtended(const TLocCustomLang& lang, const TLocTextFile& file, bool clearFirst,
                           const TLocColumnPlan& plan, std::vector<TLocExtendedItem>& items, std::string& error);
  // Takes the plan's names and the file's fixed languages.
  static void CommitNames(TLocCustomLang& lang, const TLocTextFile& file, const TLocColumnPlan& plan);
};

// The lines of `fresh`, then each line of `saved` whose key (ignoring case) `fresh` lacks.
TLocStrings MergeLines(TLocStrings fresh, const TLocStrings& saved, char delim);
