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
// section, the key parsed or written last is found first.
#include <memory>
#include <string>
#include <vector>

#include "localisation/loc_types.h"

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
  // Decimal, or hexadecimal after "0x"/"0X"; the default when the text is no integer.
  int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const;
  void WriteInteger(const std::string& section, const std::string& ident, int value);
  bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const;
  void WriteBool(const std::string& section, const std::string& ident, bool value);
  // Reals with "." as the separator, whatever the locale.
  double ReadFloat(const std::string& section, const std::string& ident, double defaultValue) const;
  void WriteFloat(const std::string& section, const std::string& ident, double value);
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

 private:
  std::vector<TMemIniValue> values_;
};

// The in-memory ini file.
class TMemIniFile : public TCustomIniFile {
 public:
  // Loads the file when the name is not empty and the file exists.
  explicit TMemIniFile(const std::string& fileName = {});
  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& defaultValue) const override;
  void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
  void ReadSection(const std::string& section, TLocStrings& strings) const override;
  void ReadSections(TLocStrings& strings) const override;
  void ReadSectionValues(const std::string& section, TLocStrings& strings) const override;
  void EraseSection(const std::string& section) override;
  void DeleteKey(const std::string& section, const std::string& ident) override;
  bool UpdateFile(std::string* error = nullptr) override;

  void SetStrings(const TLocStrings& list);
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
  std::vector<Section> sections_;
  std::string writeName_;
};

// 1-based position of the first occurrence of `pattern` in `text` (exact bytes), 0 when
// absent, 1 for an empty pattern.
int FastPos(const std::string& pattern, const std::string& text);
// Field n of `text` split at `delimiter` (0: up to the first delimiter); empty past the end.
std::string GetDelimitedField(const char* text, char delimiter, int n);
