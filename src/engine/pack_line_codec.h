#pragma once
// The pack line: 34 fields separated by ":", numbered 0 to 33, field 33 being the rest of
// the line. Flags are digits (any non-zero value is set); reals use "." and are written with at most two decimals when
// that keeps their value (up to six when it does not), trailing zeros removed.
//
// Contract of the codec:
// - DecodePackLine: a line with fewer than 32 fields, or a flag or real field that does not
//   convert (a line whose field 30 holds the macro, because a field is missing, included),
//   gives false, leaves the record untouched and puts the incorrect-line message
//   (current language) into LastMessage. A real field is read as StrToFloatLocal reads it
//   (ReadFloatLocal): "." or ",", blanks and control characters around the number skipped
//   (" 2 " is 2); anything else is no real. A flag field is read as StrToIntStrict reads it.
//   Field 32 is empty when absent; field 33 is the whole
//   text after the 33rd ":" (it may hold ":"), and takes the value of field 32 when empty.
// - EncodePackLine: joins the 34 fields; fields 22 and 23 are always "0"; a flag is written
//   as the number it holds, so "2" and "3" come back as read. A text field 0..32
//   holding ":" or a line break, or field 33 holding a line break, cannot be written without
//   shifting fields: the result is false, Line is untouched and LastMessage says which field.
// - GetLineField / ReplaceLineField read or replace one field in place; the last field of a
//   line runs to its end, whatever its number. Replacing field 33 of a 33-field line appends
//   ":" and the text. A field that the line does not reach gives false and leaves the
//   out-parameter unchanged. Nothing is cut.
#include <cstdint>
#include <string>
#include <string_view>

struct TLAssign {
  std::string PackageName;     // 0
  uint8_t OutputName = 0;      // 1
  uint8_t OutputValue = 0;     // 2
  uint8_t ColorBands = 0;      // 3
  uint8_t SmdOffset = 0;       // 4
  uint8_t LedOptions = 0;      // 5
  uint8_t SocketReady = 0;     // 6
  uint8_t AskQuartzHeight = 0; // 7
  uint8_t HasMacro = 0;        // 8
  uint8_t SmdResistor = 0;     // 9
  std::string SocketMacro;     // 10
  double SocketHeight = 0;     // 11
  std::string SocketComment;   // 12
  double AngleX = 0;           // 13
  double AngleY = 0;           // 14
  double OffsetX = 0;          // 15
  double OffsetY = 0;          // 16
  double OffsetZ = 0;          // 17
  uint8_t PartPrefix = 0;      // 18
  uint8_t JumperOnHeader = 0;  // 19
  uint8_t ChooseLogo = 0;      // 20
  double AngleZ = 0;           // 21
  std::string Reserved1;       // 22
  std::string Reserved2;       // 23
  uint8_t IncludeCables = 0;   // 24
  uint8_t IncludeScrews = 0;   // 25
  uint8_t IncludeHeatsinks = 0;// 26
  uint8_t GridOnPackage = 0;   // 27
  uint8_t PackageColors = 0;   // 28
  double BoundingBoxMin = 0;   // 29
  double BoundingBoxMax = 0;   // 30
  std::string PovMacro;        // 31
  std::string CommentDE;       // 32
  std::string CommentEnFr;     // 33
  bool operator==(const TLAssign&) const = default;
};

constexpr int kPackFieldCount = 34;
extern const char* const kPackTemplateLine;

bool DecodePackLine(std::string_view line, int lineNumber, TLAssign& assign);
bool EncodePackLine(const TLAssign& assign, std::string& line);
bool GetLineField(std::string_view line, int n, std::string& field);
bool ReplaceLineField(std::string_view line, int n, std::string_view newText, std::string& newLine);
bool IsCommentLine(std::string_view line);
bool IsDataLine(std::string_view line);
void FlagChar(uint8_t flag, std::string& text);
void FieldCaption(int n, bool shortCaption, std::string& caption);

// True when `text` can stand in field n of a pack line without shifting or splitting it:
// no line break, and no ":" in fields 0 to 32.
bool PackFieldTextAllowed(int n, std::string_view text);
// A real as pack line text: two decimals when they keep its value, else up to six.
std::string PackRealText(double value);
