#pragma once
// An ini file held wholly in memory: parsed from lines or a file, queried and changed in
// memory, written back only by UpdateFile.
//
// Parser contract (SetStrings): empty lines and lines starting with ";" are skipped; a line
// whose first character is "[" and last is "]" opens the section named between them (no
// trimming); any other line is a key line of the current section, split at its first "="
// (no "=": a key with an empty value); lines before the first section are dropped. Section
// and key names compare without regard to case and are kept sorted. A header repeating an
// earlier section's name in another case adds its keys to that first section. Within a
// section, the key parsed or written last is found first. Parsing takes n log n in the
// number of lines, whatever their order. SetText parses a whole text the same way without
// copying its lines first (a skipped line costs nothing), and can refuse a text that holds
// more key lines or section headers than the caller allows.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localisation/loc_types.h"

// A date and time as the class library counts it: whole days since 30 December 1899 plus the
// fraction of the day (a negative value counts days backwards, its fraction still the time).
using TDateTime = double;

// The abstract ini file with its typed reads and writes.
class TCustomIniFile {
 public:
  explicit TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
  virtual ~TCustomIniFile() = default;
  const std::string& FileName() const { return fileName_; }

  virtual std::string ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) const = 0;
  virtual void WriteString(const std::string& section, const std::string& ident,
                           const std::string& value) = 0;
  // The profile's integers (blanks around, a sign, decimal, or hexadecimal after "$", "0x"
  // or "0X"); hexadecimal up to FFFFFFFF wraps into 32 bits. The default when the text is
  // no such integer or a decimal one beyond 32 bits.
  int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const;
  void WriteInteger(const std::string& section, const std::string& ident, int value);
  bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const;
  void WriteBool(const std::string& section, const std::string& ident, bool value);
  // Reals with "." as the separator, whatever the locale.
  double ReadFloat(const std::string& section, const std::string& ident, double defaultValue) const;
  void WriteFloat(const std::string& section, const std::string& ident, double value);
  // Dates and times are stored in one fixed text form, whatever the machine's locale:
  //   date "YYYY-MM-DD" (year 1..9999), time "hh:mm:ss" or "hh:mm:ss.zzz" when the
  //   milliseconds are not zero (24-hour clock), date and time "YYYY-MM-DD hh:mm:ss[.zzz]".
  // The reads accept exactly these forms (a time also as "hh:mm", a date and time also as a
  // date alone) and give the default for an empty or any other text.
  TDateTime ReadDate(const std::string& section, const std::string& ident, TDateTime defaultValue) const;
  TDateTime ReadDateTime(const std::string& section, const std::string& ident, TDateTime defaultValue) const;
  TDateTime ReadTime(const std::string& section, const std::string& ident, TDateTime defaultValue) const;
  void WriteDate(const std::string& section, const std::string& ident, TDateTime value);
  void WriteDateTime(const std::string& section, const std::string& ident, TDateTime value);
  void WriteTime(const std::string& section, const std::string& ident, TDateTime value);
  virtual void ReadSection(const std::string& section, TLocStrings& strings) const = 0;
  virtual void ReadSections(TLocStrings& strings) const = 0;
  virtual void ReadSectionValues(const std::string& section, TLocStrings& strings) const = 0;
  virtual void EraseSection(const std::string& section) = 0;
  virtual void DeleteKey(const std::string& section, const std::string& ident) = 0;
  // False with a reason when the file cannot be written.
  virtual bool UpdateFile(std::string* error = nullptr) = 0;
  bool SectionExists(const std::string& section) const;

 private:
  std::string fileName_;
};

// One section's keys, sorted without regard to case, duplicates kept.
class TMemIniEntry {
 public:
  struct TMemIniValue {
    std::string key, value;
  };
  void AddLine(const std::string& line);  // split at the first "="
  int Find(const std::string& key) const;  // the first of equal keys, -1 when none
  void Delete(int index) { values_.erase(values_.begin() + index); }
  int Count() const { return static_cast<int>(values_.size()); }
  const std::string& Name(int i) const { return values_[i].key; }
  const std::string& Value(int i) const { return values_[i].value; }
  std::string Line(int i) const { return values_[i].key + "=" + values_[i].value; }
  void Assign(const TLocStrings& lines);
  // Adds many key lines at once: n log n, the later of equal keys found first as AddLine does.
  void AddLines(std::vector<std::string>&& lines);
  // The same for key lines already split, given in the order they were read.
  void AddValues(std::vector<TMemIniValue>&& values);
  // What WriteString does for each (ident, value) in turn, in n log n.
  void WriteLines(const std::vector<std::pair<std::string, std::string>>& writes);
  // Deletes every key line for which which(key, value) holds, in one pass.
  template <class Which>
  void DeleteWhere(Which which) {
    std::erase_if(values_, [&which](const TMemIniValue& v) { return which(v.key, v.value); });
  }

 private:
  std::vector<TMemIniValue> values_;
};

// Caps on what SetText keeps; a text beyond one is refused.
struct TMemIniLimits {
  size_t keyLines = SIZE_MAX;  // lines added to a section
  size_t headers = SIZE_MAX;   // section header lines, repeated ones included
};

// The in-memory ini file.
class TMemIniFile : public TCustomIniFile {
 public:
  // Loads the file when the name names an existing regular file (a pipe, a device or a
  // folder is not read: the object starts empty).
  explicit TMemIniFile(const std::string& fileName = {});
  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& defaultValue) const override;
  void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
  // WriteString for each (ident, value) in turn, in n log n for the whole batch.
  void WriteStrings(const std::string& section, const std::vector<std::pair<std::string, std::string>>& writes);
  void ReadSection(const std::string& section, TLocStrings& strings) const override;
  void ReadSections(TLocStrings& strings) const override;
  void ReadSectionValues(const std::string& section, TLocStrings& strings) const override;
  void EraseSection(const std::string& section) override;
  void DeleteKey(const std::string& section, const std::string& ident) override;
  // Deletes, in one pass, every key line of the section for which which(key, value) holds.
  template <class Which>
  void DeleteKeys(const std::string& section, Which which) {
    if (const int s = FindSection(section); s >= 0) {
      sections_[s].entry.DeleteWhere(which);
      Modified = true;
    }
  }
  bool UpdateFile(std::string* error = nullptr) override;

  void SetStrings(const TLocStrings& list);
  // SetStrings of the text's lines (split at CR LF, CR or LF). False, the content as it was,
  // when the text holds more key lines or section headers than `limits` allow; `error` then
  // says which ("holds more than 10 section headers").
  bool SetText(std::string_view text, const TMemIniLimits& limits = {}, std::string* error = nullptr);
  // A section's keys, nullptr when there is no such section.
  const TMemIniEntry* Entry(const std::string& section) const;
  void GetStrings(TLocStrings& list) const;  // appends
  void Clear();
  // Adds an empty section when there is none of that name.
  void EnsureSection(const std::string& name) { AddSection(name); }
  bool Modified = false;

 private:
  int FindSection(const std::string& name) const;
  TMemIniEntry& AddSection(const std::string& name);
  struct Section {
    std::string name;
    TMemIniEntry entry;
  };
  class Parser;
  std::vector<Section> sections_;
  std::string writeName_;
};

// 1-based position of the first occurrence of `pattern` in `text` (exact bytes), 0 when
// absent, 1 for an empty pattern.
int FastPos(const std::string& pattern, const std::string& text);
// Field n of `text` split at `delimiter` (0: up to the first delimiter); empty past the end.
std::string GetDelimitedField(const char* text, char delimiter, int n);

// The fixed date and time texts of TCustomIniFile (see there); false when the text is not
// one of the accepted forms or not a valid date or time.
std::string DateToText(TDateTime value);
std::string TimeToText(TDateTime value);
std::string DateTimeToText(TDateTime value);
bool TextToDate(const std::string& text, TDateTime& value);
bool TextToTime(const std::string& text, TDateTime& value);
bool TextToDateTime(const std::string& text, TDateTime& value);
// Days since 30 December 1899 of a valid calendar date (year 1..9999), false otherwise.
bool EncodeDate(int year, int month, int day, TDateTime& value);
