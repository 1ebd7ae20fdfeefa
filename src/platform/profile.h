#pragma once
// Profile (ini) files with the semantics of the Windows profile functions.
//
// Contract:
// - Every call of ProfileFile opens the file anew; nothing is cached between calls.
//   ProfileEdit (below) reads it once for many reads and writes.
// - Section and key names compare without regard to case (ASCII and Windows-1252 letters);
//   blanks around names and values are ignored; a value enclosed in matching double or
//   single quotes loses them. Values are raw Windows-1252 text: no escapes, no splitting.
// - A section header is a line whose first non-blank character is "[", the name running to
//   the next "]". A key line is any other line holding "=" within a section; the key is the
//   text before the first "=". Lines before the first section belong to no section.
// - ReadString gives the default only when the key is missing; an existing empty key
//   gives "". ReadInteger gives the default when the key is missing, else the leading
//   optionally signed decimal number of the value, 0 when there is none.
// - WriteString replaces the value of an existing key in place, or adds "key=value" after
//   the last key of its section, or adds "[section]" and the key at the end of the file.
//   Every other line is kept byte for byte; the file is written with CR LF through a safe
//   replace. The folder must exist. A failure gives false and its reason.
// - An entry that would not read back as itself is not written (false, the reason, the file
//   untouched): a section name holding "]" or a line break, a key holding "=" or a line
//   break or beginning with "[", a value holding a line break. Blanks around names do not
//   count, on reading as on writing.
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One profile file read at once: ProfileFile's reads and writes on a copy in memory, with
// the file written once, by Save, holding every change. The file Save leaves is the one the
// same writes through ProfileFile, one after the other, would leave. A file that exists but
// cannot be read reads as empty and is never written: Save fails with the reason.
class ProfileEdit {
 public:
  explicit ProfileEdit(std::string path);
  ~ProfileEdit();
  ProfileEdit(const ProfileEdit&) = delete;
  ProfileEdit& operator=(const ProfileEdit&) = delete;
  const std::string& path() const { return path_; }
  // False when the file exists but could not be read; the reason is in ReadError().
  bool Readable() const { return readError_.empty(); }
  const std::string& ReadError() const { return readError_; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  long long ReadInteger(const std::string& section, const std::string& key,
                        long long defaultValue) const;
  bool KeyExists(const std::string& section, const std::string& key) const;
  bool SectionExists(const std::string& section) const;
  std::vector<std::string> ReadSectionNames() const;
  std::vector<std::string> ReadSectionKeys(const std::string& section) const;

  // In memory; false, with the reason, for an entry that would not read back as itself.
  bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                   std::string* error = nullptr);
  bool WriteInteger(const std::string& section, const std::string& key, long long value,
                    std::string* error = nullptr);
  void DeleteKey(const std::string& section, const std::string& key);
  void EraseSection(const std::string& section);

  // True once anything was written, deleted or erased since the file was read or saved.
  bool Changed() const { return changed_; }
  // Writes the file through a safe replace when anything changed; true when it was written
  // or nothing had to be. False with the reason when the file could not be read or written.
  bool Save(std::string* error = nullptr);

 private:
  struct Doc;
  std::string path_;
  std::unique_ptr<Doc> doc_;
  std::string readError_;
  bool changed_ = false;
};

class ProfileFile {
 public:
  explicit ProfileFile(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  long long ReadInteger(const std::string& section, const std::string& key,
                        long long defaultValue) const;
  bool KeyExists(const std::string& section, const std::string& key) const;
  // A section counts as existing only when it holds at least one key.
  bool SectionExists(const std::string& section) const;
  std::vector<std::string> ReadSectionNames() const;
  std::vector<std::string> ReadSectionKeys(const std::string& section) const;

  bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                   std::string* error = nullptr) const;
  bool WriteInteger(const std::string& section, const std::string& key, long long value,
                    std::string* error = nullptr) const;
  bool DeleteKey(const std::string& section, const std::string& key,
                 std::string* error = nullptr) const;
  bool EraseSection(const std::string& section, std::string* error = nullptr) const;

 private:
  std::string path_;
};

// True when the entry can be written so that it reads back as itself; else the reason.
bool ProfileEntryWritable(const std::string& section, const std::string& key,
                          const std::string& value, std::string* reason = nullptr);

// Case-insensitive comparison of Windows-1252 names, as the profile functions do.
bool SameNameNoCase(const std::string& a, const std::string& b);
unsigned char Cp1252Upper(unsigned char c);
unsigned char Cp1252Lower(unsigned char c);

}  // namespace platform
