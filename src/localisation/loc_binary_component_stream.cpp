/*
 * Parses and writes the binary component stream. A stream is a four-byte signature followed by one
 * object tree, and each object carries a class name, a name, a zero-terminated run of name/value
 * properties and a zero-terminated run of child objects. One Reader holds the position, nesting
 * depth and value count for a whole parse. ReadObject, ReadProperties and ReadValue recurse
 * through that Reader, so every byte, level and value passes its checks. The writing functions
 * mirror the same layout, and the builders at the end make values whose tags the writer handles.
 */
#include "localisation/loc_binary_component_stream.h"

#include "localisation/loc_types.h"
#include "platform/cp1252.h"

namespace {

constexpr int kMaxDepth = 32;          // lists, collections and child objects within each other
// Count runs once per value, property, set member, collection item and object, so the 262145th of
// them ends the parse; with Need checking lengths first, this bounds what one stream can make the
// reader allocate.
constexpr size_t kMaxValues = 1 << 18;  // values of one stream, whatever their kind

// Reads the stream's bytes from a position, checking each read against the end.
class Reader {
 public:
  // b_ is a reference, so the string must outlive the Reader; pos_ may start anywhere, even past
  // the end, because Need checks it before each read.
  Reader(const std::string& bytes, size_t pos) : b_(bytes), pos_(pos) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw EStreamError(what + " at offset " + std::to_string(pos_));
  }
  void Need(uint64_t n) const {
    // Compares pos_ with the size before subtracting, so a start offset past the end fails instead
    // of wrapping the unsigned difference.
    if (pos_ > b_.size() || n > b_.size() - pos_) Fail("Stream read error: the data ends");
  }
  uint8_t Byte() {
    Need(1);
    return static_cast<uint8_t>(b_[pos_++]);
  }
  uint64_t Unsigned(int size) {
    Need(static_cast<uint64_t>(size));
    uint64_t v = 0;
    for (int i = 0; i < size; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(b_[pos_ + i])) << (8 * i);
    pos_ += static_cast<size_t>(size);
    return v;
  }
  int64_t Signed(int size) {
    const uint64_t v = Unsigned(size);
    const int bits = size * 8;
    if (bits == 64) return static_cast<int64_t>(v);
    const uint64_t sign = uint64_t{1} << (bits - 1);
    // Sign-extends by flipping and subtracting the top bit: for size 1 and byte 0xFF, sign is
    // 0x80, and (0xFF ^ 0x80) - 0x80 wraps to all ones, which is -1.
    return static_cast<int64_t>((v ^ sign) - sign);
  }
  std::string Bytes(uint64_t n) {
    Need(n);
    std::string s = b_.substr(pos_, static_cast<size_t>(n));
    pos_ += static_cast<size_t>(n);
    return s;
  }
  std::string ShortString() { return Bytes(Byte()); }
  // A 32-bit length, refused when negative or past the end (times `unit` bytes).
  uint64_t Length(int unit) {
    const int64_t n = Signed(4);
    if (n < 0) Fail("Invalid stream format: negative length");
    // Checks that n*unit bytes remain before any caller allocates; n is below 2^31, so the product
    // with unit 2 cannot overflow.
    Need(static_cast<uint64_t>(n) * static_cast<uint64_t>(unit));
    return static_cast<uint64_t>(n);
  }
  bool EndOfList() {
    Need(1);
    // A zero byte ends a run and is consumed; any other byte stays unread for the caller.
    if (b_[pos_] != 0) return false;
    ++pos_;
    return true;
  }
  void Count() {
    if (++values_ > kMaxValues) Fail("Invalid stream format: too many values");
  }
  void Enter() {
    if (++depth_ > kMaxDepth) Fail("Invalid stream format: nested too deeply");
  }
  void Leave() { --depth_; }

 private:
  const std::string& b_;
  size_t pos_;
  size_t values_ = 0;
  int depth_ = 0;
};

std::string WideToCp1252(const std::string& raw) {
  std::string out;
  out.reserve(raw.size() / 2);
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    const char32_t unit = static_cast<uint8_t>(raw[i]) | (static_cast<uint8_t>(raw[i + 1]) << 8);
    const int byte = platform::UnicodeToCp1252(unit);
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

void ReadProperties(Reader& r, std::vector<TStreamProperty>& props);

TStreamValue ReadValue(Reader& r) {
  r.Count();
  TStreamValue v;
  const uint8_t tag = r.Byte();
  // Tags run from vaNull (0) to vaDouble (21) in enum order, so one comparison rejects every other
  // byte before the cast.
  if (tag > static_cast<uint8_t>(TValueType::vaDouble)) r.Fail("Invalid stream format: unknown value tag " + std::to_string(tag));
  v.Type = static_cast<TValueType>(tag);
  switch (v.Type) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil: break;
    case TValueType::vaList:
      r.Enter();
      while (!r.EndOfList()) v.List.push_back(ReadValue(r));
      r.Leave();
      break;
    case TValueType::vaInt8: v.Integer = r.Signed(1); break;
    case TValueType::vaInt16: v.Integer = r.Signed(2); break;
    case TValueType::vaInt32: v.Integer = r.Signed(4); break;
    case TValueType::vaInt64: v.Integer = r.Signed(8); break;
    case TValueType::vaExtended: v.Text = r.Bytes(10); break;
    case TValueType::vaSingle: v.Text = r.Bytes(4); break;
    case TValueType::vaCurrency:
    case TValueType::vaDate:
    case TValueType::vaDouble: v.Text = r.Bytes(8); break;
    case TValueType::vaString:
    case TValueType::vaIdent: v.Text = r.ShortString(); break;
    case TValueType::vaLString:
    case TValueType::vaBinary: v.Text = r.Bytes(r.Length(1)); break;
    case TValueType::vaUTF8String: v.Text = platform::Utf8ToCp1252(r.Bytes(r.Length(1))); break;
    // Length(2) counts UTF-16 units, so a length of 3 reads 6 bytes; each unit becomes one
    // Windows-1252 byte, or ? when it has none.
    case TValueType::vaWString: v.Text = WideToCp1252(r.Bytes(r.Length(2) * 2)); break;
    case TValueType::vaSet:
      for (;;) {
        std::string member = r.ShortString();
        // An empty name ends the set, so no member can be empty; each other member counts as a
        // value.
        if (member.empty()) break;
        r.Count();
        v.Set.push_back(std::move(member));
      }
      break;
    case TValueType::vaCollection:
      r.Enter();
      while (!r.EndOfList()) {
        r.Count();
        TStreamItem item;
        const uint8_t next = r.Byte();
        if (next == static_cast<uint8_t>(TValueType::vaInt8) || next == static_cast<uint8_t>(TValueType::vaInt16) ||
            next == static_cast<uint8_t>(TValueType::vaInt32)) {
          item.HasIndex = true;
          // An item may open with an integer tag giving its index: tag 2 (vaInt8) reads 1 byte, 3
          // (vaInt16) 2 bytes, 4 (vaInt32) 4 bytes; a vaList tag must then open its properties.
          item.Index = r.Signed(next == 2 ? 1 : next == 3 ? 2 : 4);
          if (r.Byte() != static_cast<uint8_t>(TValueType::vaList)) r.Fail("Invalid stream format: collection item without its list");
        } else if (next != static_cast<uint8_t>(TValueType::vaList)) {
          r.Fail("Invalid stream format: collection item without its list");
        }
        ReadProperties(r, item.Properties);
        v.Items.push_back(std::move(item));
      }
      r.Leave();
      break;
  }
  return v;
}

void ReadProperties(Reader& r, std::vector<TStreamProperty>& props) {
  while (!r.EndOfList()) {
    r.Count();
    TStreamProperty p;
    p.Name = r.ShortString();
    p.Value = ReadValue(r);
    props.push_back(std::move(p));
  }
}

void ReadObject(Reader& r, TStreamObject& o) {
  r.Enter();
  r.Count();
  uint8_t first = r.Byte();
  // A first byte whose high nibble is F is a flags prefix holding the flags in its low nibble; any
  // other byte is itself the class name's length, so that length must stay below 0xF0.
  if ((first & 0xF0) == 0xF0) {
    o.Flags = first & 0x0F;
    if (o.Flags & 2) {
      const TStreamValue pos = ReadValue(r);
      if (!pos.IsInteger()) r.Fail("Invalid stream format: child position is not an integer");
      o.ChildPos = pos.Integer;
    }
    o.ClassName = r.ShortString();
  } else {
    o.ClassName = r.Bytes(first);
  }
  if (o.ClassName.empty()) r.Fail("Invalid stream format: object without a class name");
  o.Name = r.ShortString();
  ReadProperties(r, o.Properties);
  // Children follow the properties until a zero byte; each recursion passes through Enter, so the
  // depth limit bounds the tree.
  while (!r.EndOfList()) {
    TStreamObject child;
    ReadObject(r, child);
    o.Children.push_back(std::move(child));
  }
  r.Leave();
}

// ---- writing

void PutUnsigned(std::string& out, uint64_t v, int size) {
  // Writes the low size bytes little-endian, the inverse of Reader::Unsigned; higher bits are
  // dropped, so -1 with size 2 gives FF FF.
  for (int i = 0; i < size; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutShort(std::string& out, const std::string& s) {
  // The length must fit the single length byte; the message quotes at most the first 32 bytes of
  // the text.
  if (s.size() > 255) throw EStreamError("A short string holds at most 255 bytes: " + s.substr(0, 32));
  out += static_cast<char>(s.size());
  out += s;
}

void WriteProperties(std::string& out, const std::vector<TStreamProperty>& props);

void WriteValue(std::string& out, const TStreamValue& v) {
  out += static_cast<char>(v.Type);
  switch (v.Type) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil: break;
    case TValueType::vaList:
      for (const auto& item : v.List) WriteValue(out, item);
      out += '\0';
      break;
    case TValueType::vaInt8: PutUnsigned(out, static_cast<uint64_t>(v.Integer), 1); break;
    case TValueType::vaInt16: PutUnsigned(out, static_cast<uint64_t>(v.Integer), 2); break;
    case TValueType::vaInt32: PutUnsigned(out, static_cast<uint64_t>(v.Integer), 4); break;
    case TValueType::vaInt64: PutUnsigned(out, static_cast<uint64_t>(v.Integer), 8); break;
    case TValueType::vaExtended:
    case TValueType::vaSingle:
    case TValueType::vaCurrency:
    case TValueType::vaDate:
    case TValueType::vaDouble: {
      const size_t size = v.Type == TValueType::vaExtended ? 10 : v.Type == TValueType::vaSingle ? 4 : 8;
      std::string raw = v.Text;
      // Pads with zero bytes or cuts Text to the kind's width, so the reader finds the fixed size
      // it expects.
      raw.resize(size, '\0');
      out += raw;
      break;
    }
    case TValueType::vaString:
    case TValueType::vaIdent: PutShort(out, v.Text); break;
    case TValueType::vaLString:
    case TValueType::vaBinary:
      PutUnsigned(out, v.Text.size(), 4);
      out += v.Text;
      break;
    case TValueType::vaUTF8String: {
      const std::string utf8 = platform::Cp1252ToUtf8(v.Text);
      PutUnsigned(out, utf8.size(), 4);
      out += utf8;
      break;
    }
    case TValueType::vaWString:
      // The length is the count of 16-bit units, one per Windows-1252 byte, matching Length(2) on
      // reading.
      PutUnsigned(out, v.Text.size(), 4);
      for (char c : v.Text) PutUnsigned(out, platform::Cp1252ToUnicode(static_cast<unsigned char>(c)), 2);
      break;
    case TValueType::vaSet:
      for (const auto& m : v.Set) PutShort(out, m);
      out += '\0';
      break;
    case TValueType::vaCollection:
      for (const auto& item : v.Items) {
        // StreamInteger picks the smallest integer tag, so index 5 goes out as the vaInt8 tag then
        // the byte 5.
        if (item.HasIndex) WriteValue(out, StreamInteger(item.Index));
        out += static_cast<char>(TValueType::vaList);
        WriteProperties(out, item.Properties);
      }
      out += '\0';
      break;
  }
}

void WriteProperties(std::string& out, const std::vector<TStreamProperty>& props) {
  for (const auto& p : props) {
    PutShort(out, p.Name);
    WriteValue(out, p.Value);
  }
  out += '\0';
}

void WriteObject(std::string& out, const TStreamObject& o) {
  if (o.Flags) {
    // Flags 0 writes no prefix, so the class name's length byte comes first, as the reader expects
    // when the high nibble is not F.
    out += static_cast<char>(0xF0 | (o.Flags & 0x0F));
    if (o.Flags & 2) WriteValue(out, StreamInteger(o.ChildPos));
  }
  PutShort(out, o.ClassName);
  PutShort(out, o.Name);
  WriteProperties(out, o.Properties);
  for (const auto& child : o.Children) WriteObject(out, child);
  out += '\0';
}

}  // namespace

bool TStreamValue::IsInteger() const {
  return Type == TValueType::vaInt8 || Type == TValueType::vaInt16 || Type == TValueType::vaInt32 ||
         Type == TValueType::vaInt64;
}

bool TStreamValue::IsText() const {
  return Type == TValueType::vaString || Type == TValueType::vaLString || Type == TValueType::vaWString ||
         Type == TValueType::vaUTF8String;
}

const TStreamProperty* TStreamObject::Find(const std::string& name) const {
  for (const auto& p : Properties)
    if (loc::SameText(p.Name, name)) return &p;
  return nullptr;
}

TStreamObject ReadComponentStream(const std::string& bytes, size_t offset) {
  Reader r(bytes, offset);
  if (r.Bytes(4) != "TPF0") {
    throw EStreamError("Invalid stream format: no \"TPF0\" signature at offset " + std::to_string(offset));
  }
  TStreamObject o;
  ReadObject(r, o);
  return o;
}

std::string WriteComponentStream(const TStreamObject& object) {
  std::string out = "TPF0";
  WriteObject(out, object);
  return out;
}

TStreamValue StreamInteger(int64_t v) {
  TStreamValue s;
  s.Integer = v;
  // Takes the smallest tag whose range holds v: 100 becomes vaInt8, 200 vaInt16, 70000 vaInt32.
  if (v >= INT8_MIN && v <= INT8_MAX) s.Type = TValueType::vaInt8;
  else if (v >= INT16_MIN && v <= INT16_MAX) s.Type = TValueType::vaInt16;
  else if (v >= INT32_MIN && v <= INT32_MAX) s.Type = TValueType::vaInt32;
  else s.Type = TValueType::vaInt64;
  return s;
}

namespace {
TStreamValue Tagged(TValueType type, const std::string& text = std::string()) {
  TStreamValue s;
  s.Type = type;
  s.Text = text;
  return s;
}
}  // namespace

TStreamValue StreamText(const std::string& text) {
  // Texts over 255 bytes need a four-byte length because PutShort refuses them, so 256 bytes
  // become vaLString.
  return Tagged(text.size() > 255 ? TValueType::vaLString : TValueType::vaString, text);
}

TStreamValue StreamIdent(const std::string& ident) { return Tagged(TValueType::vaIdent, ident); }

TStreamValue StreamBoolean(bool v) { return Tagged(v ? TValueType::vaTrue : TValueType::vaFalse); }

TStreamValue StreamBinary(const std::string& bytes) { return Tagged(TValueType::vaBinary, bytes); }

TStreamValue StreamStrings(const std::vector<std::string>& lines) {
  TStreamValue s;
  s.Type = TValueType::vaList;
  for (const auto& l : lines) s.List.push_back(StreamText(l));
  return s;
}
