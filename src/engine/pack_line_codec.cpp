/*
 * Converts between a pack line's text and its TLAssign record. kFields maps each field number to
 * the member it fills and to one of three kinds (text, flag or real), so decoding and encoding
 * walk the same table in field order. Fields are separated by ":", and the last one takes the rest
 * of the line, colons included. GetLineField and ReplaceLineField work on the raw text of one
 * field without decoding the others. Error messages go to LastMessage in three languages.
 */
#include "engine/pack_line_codec.h"

#include <array>
#include <charconv>
#include <cmath>

#include "common/text_and_numbers.h"
#include "engine/field_captions.h"
#include "engine/trilingual_messages.h"
#include "platform/numbers.h"

// A line with all 34 fields: placeholder text in the package, macro and two comment fields, and 0
// in fields 1 to 30.
const char* const kPackTemplateLine =
    "Fichier_CPS:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:Macro_PovRay:Info_DE:"
    "Info_FR ";

namespace {

enum class Kind : uint8_t { Text, Flag, Real };

// Field n of TLAssign as a member pointer of its kind.
struct FieldRef {
  // Only the pointer matching kind is set; T, F and R below build one of each kind.
  Kind kind;
  std::string TLAssign::*text = nullptr;
  uint8_t TLAssign::*flag = nullptr;
  double TLAssign::*real = nullptr;
};

constexpr FieldRef T(std::string TLAssign::*m) { return {Kind::Text, m, nullptr, nullptr}; }
constexpr FieldRef F(uint8_t TLAssign::*m) { return {Kind::Flag, nullptr, m, nullptr}; }
constexpr FieldRef R(double TLAssign::*m) { return {Kind::Real, nullptr, nullptr, m}; }

// Entry n is field n of the line. 0 is the package name, 9 the surface-mount resistor flag, 31 the
// macro, and 32 and 33 the two comments.
const std::array<FieldRef, kPackFieldCount> kFields = {
    T(&TLAssign::PackageName),    F(&TLAssign::OutputName),     F(&TLAssign::OutputValue),
    F(&TLAssign::ColorBands),     F(&TLAssign::SmdOffset),      F(&TLAssign::LedOptions),
    F(&TLAssign::SocketReady),    F(&TLAssign::AskQuartzHeight), F(&TLAssign::HasMacro),
    F(&TLAssign::SmdResistor),    T(&TLAssign::SocketMacro),    R(&TLAssign::SocketHeight),
    T(&TLAssign::SocketComment),  R(&TLAssign::AngleX),         R(&TLAssign::AngleY),
    R(&TLAssign::OffsetX),        R(&TLAssign::OffsetY),        R(&TLAssign::OffsetZ),
    F(&TLAssign::PartPrefix),     F(&TLAssign::JumperOnHeader), F(&TLAssign::ChooseLogo),
    R(&TLAssign::AngleZ),         T(&TLAssign::Reserved1),      T(&TLAssign::Reserved2),
    F(&TLAssign::IncludeCables),  F(&TLAssign::IncludeScrews),  F(&TLAssign::IncludeHeatsinks),
    F(&TLAssign::GridOnPackage),  F(&TLAssign::PackageColors),  R(&TLAssign::BoundingBoxMin),
    R(&TLAssign::BoundingBoxMax), T(&TLAssign::PovMacro),       T(&TLAssign::CommentDE),
    T(&TLAssign::CommentEnFr)};

// Every decoding failure goes through here, giving the line's number and quoting the whole line.
void IncorrectLine(std::string_view line, int lineNumber) {
  const std::string n = platform::IntToText(lineNumber);
  const std::string l(line);
  LastMessage = Tri("Ligne " + n + ": " + "Ligne d'association incorrecte" + "( " + l + " )",
                    "Linea " + n + ": " + "linea no correct" + "( " + l + " )",
                    "Line " + n + ": " + "not correct line" + "( " + l + " )");
}

// An integer field as the class library's conversion reads it: optional blanks, sign, digits.
bool ReadFlag(std::string_view s, uint8_t& out) {
  long long v = 0;
  // A lone digit, the usual case, is read without the parser.
  if (s.size() == 1 && s[0] >= '0' && s[0] <= '9') {
    out = static_cast<uint8_t>(s[0] - '0');
    return true;
  }
  if (!platform::ParseInteger(s, v)) return false;
  // Only the low byte is kept: 300 reads as 44 and -1 as 255.
  out = static_cast<uint8_t>(v & 0xFF);
  return true;
}

bool ReadReal(std::string_view s, double& out) {
  // Fast path for plain "-12.5"-style text; anything else goes through the full parser.
  bool plain = !s.empty() && s.size() < 32;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) { plain = false; break; }
  // Text starting with "." goes to ReadFloatLocal, as does text from_chars cannot read whole, such
  // as "1-2".
  if (plain && s[0] != '.') {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::fixed);
    if (res.ec == std::errc() && res.ptr == s.data() + s.size()) return true;
  }
  return ReadFloatLocal(s, out);
}

}  // namespace

bool DecodePackLine(std::string_view line, int lineNumber, TLAssign& assign) {
  // Fields 0..32 end at their ":"; field 33 is the rest after the 33rd ":".
  std::array<std::string_view, kPackFieldCount> items;
  // count is the number of items split so far, and start is where the next item begins.
  int count = 0;
  size_t start = 0;
  while (count < kPackFieldCount) {
    // The 34th item is the rest of the line, so the last comment may hold ":".
    if (count == kPackFieldCount - 1) {
      items[count++] = line.substr(start);
      break;
    }
    size_t i = line.find(':', start);
    if (i == std::string_view::npos) {
      // The splitter's rules: text after the last ":" is one more item; a final ":" adds none.
      if (start < line.size() || count == 0) items[count++] = line.substr(start);
      break;
    }
    items[count++] = line.substr(start, i - start);
    start = i + 1;
    // A ":" that ends the line ends the split with no empty item after it: "a:b:" gives two items.
    if (start >= line.size()) break;
  }
  // Lines of 32 or 33 items are accepted, and their missing trailing fields keep TLAssign's
  // defaults; an empty line gives one item and fails here.
  if (count < 32) {
    IncorrectLine(line, lineNumber);
    return false;
  }
  // Decoding into a local record means a line that fails partway through leaves assign unchanged.
  TLAssign a;
  for (int n = 0; n < count && n < kPackFieldCount; ++n) {
    const FieldRef& f = kFields[n];
    switch (f.kind) {
      case Kind::Text: (a.*f.text).assign(items[n]); break;
      case Kind::Flag:
        if (!ReadFlag(items[n], a.*f.flag)) {
          IncorrectLine(line, lineNumber);
          return false;
        }
        break;
      case Kind::Real:
        if (!ReadReal(items[n], a.*f.real)) {
          IncorrectLine(line, lineNumber);
          return false;
        }
        break;
    }
  }
  // An empty CommentEnFr takes CommentDE's text, which also covers a 33-field line with no last
  // comment.
  if (a.CommentEnFr.empty()) a.CommentEnFr = a.CommentDE;
  assign = std::move(a);
  return true;
}

std::string PackRealText(double value) {
  // Whole numbers (most fields of real tables) need no decimals at all.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    if (value == 0) return "0";
    return platform::IntToText(static_cast<long long>(value));
  }
  // The fewest decimals from 2 to 5 whose text reads back as exactly the same double are used, so
  // 12.5 stops at 2. A value none of these reproduce gets 6 decimals.
  for (int d = 2; d < 6; ++d) {
    std::string s = FloatToTextTrim(value, d);
    double back = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), back, std::chars_format::fixed);
    if (res.ec == std::errc() && back == value) return s;
  }
  return FloatToTextTrim(value, 6);
}

bool PackFieldTextAllowed(int n, std::string_view text) {
  if (text.find_first_of("\r\n") != std::string_view::npos) return false;
  // Only field 33 may hold ":", because decoding gives it the rest of the line; a line break is
  // refused in every field.
  return n >= 33 || text.find(':') == std::string_view::npos;
}

bool EncodePackLine(const TLAssign& assign, std::string& line) {
  std::string out;
  out.reserve(128 + assign.CommentEnFr.size() + assign.CommentDE.size());
  for (int n = 0; n < kPackFieldCount; ++n) {
    if (n > 0) out += ':';
    // Fields 22 and 23 are always written as 0, whatever Reserved1 and Reserved2 hold.
    if (n == 22 || n == 23) {
      out += '0';
      continue;
    }
    const FieldRef& f = kFields[n];
    switch (f.kind) {
      case Kind::Text: {
        const std::string& t = assign.*f.text;
        // A refused text ends the encoding with line unchanged, and LastMessage names the field by
        // its short caption.
        if (!PackFieldTextAllowed(n, t)) {
          std::string caption;
          FieldCaption(n, true, caption);
          LastMessage = caption + ": " +
                        Tri("le texte ne peut contenir ni \":\" ni saut de ligne",
                            "el texto no puede contener \":\" ni salto de línea",
                            "the text may hold neither \":\" nor a line break");
          return false;
        }
        out += t;
        break;
      }
      case Kind::Flag: {  // the number as read: "2" and "3" keep their meaning
        const uint8_t v = assign.*f.flag;
        if (v < 10)
          out += static_cast<char>('0' + v);
        else
          out += platform::IntToText(v);
        break;
      }
      case Kind::Real: out += PackRealText(assign.*f.real); break;
    }
  }
  line = std::move(out);
  return true;
}

bool GetLineField(std::string_view line, int n, std::string& field) {
  // Fields are numbered 0 to 33; any other n gives false.
  if (n < 0 || n > 33) return false;
  int pos = 0;
  // A line with fewer than 34 fields gives an empty field 33 rather than a failure.
  if (n == 33) {
    if (FindNthChar(line, ':', 33, pos))
      field.assign(line.substr(static_cast<size_t>(pos)));
    else
      field.clear();
    return true;
  }
  // Without an n-th ":" the line has no field n, so the result is false and field is unchanged.
  if (!FindNthChar(line, ':', n, pos)) return false;
  std::string_view rest = line.substr(static_cast<size_t>(pos));
  field.assign(rest.substr(0, rest.find(':')));  // the last field runs to the line's end
  return true;
}

bool ReplaceLineField(std::string_view line, int n, std::string_view newText, std::string& newLine) {
  if (n < 0 || n > 33) return false;
  int pos = 0;
  if (n == 33) {
    if (FindNthChar(line, ':', 33, pos)) {
      newLine = std::string(line.substr(0, static_cast<size_t>(pos))) + std::string(newText);
      return true;
    }
    // A line of 33 fields gets its 34th.
    if (!FindNthChar(line, ':', 32, pos)) return false;
    newLine = std::string(line) + ":" + std::string(newText);
    return true;
  }
  if (!FindNthChar(line, ':', n, pos)) return false;
  std::string out(line.substr(0, static_cast<size_t>(pos)));
  out += newText;
  int next = 0;
  // When field n is the last one present, no (n+1)-th ":" exists and the new text runs to the end.
  // Otherwise the rest of the line is kept from the ":" that ended the old field.
  if (FindNthChar(line, ':', n + 1, next)) out += line.substr(static_cast<size_t>(next - 1));
  newLine = std::move(out);
  return true;
}

// At least one character must follow "//", so a line of just "//" counts as a data line.
bool IsCommentLine(std::string_view line) { return line.size() >= 3 && line[0] == '/' && line[1] == '/'; }

bool IsDataLine(std::string_view line) { return !line.empty() && !IsCommentLine(line); }

// Any nonzero flag gives "1", whereas EncodePackLine writes 2 as "2".
void FlagChar(uint8_t flag, std::string& text) { text = flag ? "1" : "0"; }

void FieldCaption(int n, bool shortCaption, std::string& caption) {
  int lang = TriMessage.Langue;
  // Langue 1 to 3 picks the row of the caption tables; any other value, or a field outside 0 to
  // 33, leaves caption unchanged.
  if (n < 0 || n > 33 || lang < 1 || lang > 3) return;
  caption = shortCaption ? pack_captions::kShort[lang - 1][n] : pack_captions::kLong[lang - 1][n];
}
