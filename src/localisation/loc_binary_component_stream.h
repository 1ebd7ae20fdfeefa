#pragma once
// The class library's binary component stream ("TPF0"): one object with its class name, its
// name, its published properties as tagged values, and its child objects.
//
// ReadComponentStream (bytes, offset): parses the object that starts at `offset`, the stream
//   ending at the end of `bytes`. Every length, count and offset is checked against the bytes
//   before it is used; nesting and the number of values are bounded, so a hostile stream can
//   neither read outside `bytes` nor make a large allocation. A wrong signature, a cut stream,
//   an unknown value tag or a negative length raises EStreamError with a message naming the
//   fault and its offset; nothing else is thrown but std::bad_alloc.
// WriteComponentStream: the inverse for every value kind the reader knows; what it writes
//   reads back to the same tree.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A fault in a binary component stream or in a file built on it.
class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The value tags, in the class library's order.
enum class TValueType : uint8_t {
  vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
  vaBinary, vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString,
  vaInt64, vaUTF8String, vaDouble
};

struct TStreamProperty;

// One item of a collection value: its optional order index and its properties.
struct TStreamItem {
  bool HasIndex = false;
  int64_t Index = 0;
  std::vector<TStreamProperty> Properties;
};

// One tagged value. Texts of every string kind are Windows-1252 here (wide and UTF-8 strings
// are converted); Binary holds the bytes; the real kinds keep their raw little-endian bytes.
struct TStreamValue {
  TValueType Type = TValueType::vaNull;
  int64_t Integer = 0;                // vaInt8 .. vaInt64
  std::string Text;                   // strings, identifiers, binary data, raw reals
  std::vector<TStreamValue> List;     // vaList
  std::vector<std::string> Set;       // vaSet
  std::vector<TStreamItem> Items;     // vaCollection

  bool IsInteger() const;
  bool IsText() const;  // vaString, vaLString, vaWString, vaUTF8String
  bool IsBoolean() const { return Type == TValueType::vaFalse || Type == TValueType::vaTrue; }
};

struct TStreamProperty {
  std::string Name;  // "LangNames.Strings" for a sub-object's property
  TStreamValue Value;
};

// One object of the stream.
struct TStreamObject {
  uint8_t Flags = 0;  // inherited 1, child position 2, inline 4
  int64_t ChildPos = 0;
  std::string ClassName, Name;
  std::vector<TStreamProperty> Properties;
  std::vector<TStreamObject> Children;

  const TStreamProperty* Find(const std::string& name) const;  // ignoring case
};

TStreamObject ReadComponentStream(const std::string& bytes, size_t offset = 0);
std::string WriteComponentStream(const TStreamObject& object);

// Value builders for writers.
TStreamValue StreamInteger(int64_t v);
TStreamValue StreamText(const std::string& text);  // vaString, or vaLString beyond 255 bytes
TStreamValue StreamIdent(const std::string& ident);
TStreamValue StreamBoolean(bool v);
TStreamValue StreamBinary(const std::string& bytes);
TStreamValue StreamStrings(const std::vector<std::string>& lines);  // a list of texts
