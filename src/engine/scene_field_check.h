#pragma once
// The fields of a pack line that become POV-Ray text in a scene, checked before the scene is
// built: a pack file comes from outside, and nothing in it may become POV-Ray code.
//
// Contract of CheckSceneFields (the line already decoded):
// - Field 31 (the macro called) is a POV-Ray identifier followed by "(": a letter or "_",
//   then letters, digits or "_", at most kMaxPovIdentifier characters. In Eagle mode a line
//   whose field 8 is set calls no macro: its field 31 may then also be empty or a name
//   without "(" ("NOMACRO").
// - Field 10 (the socket macro) is "0" or an identifier followed by "(".
// - Neither macro is one of the standard include files' macros that run or write the text
//   handed to them (Parse_String of strings.inc would run the package name as POV-Ray code).
// - Field 0 (the package name, written into comments and strings) holds no control character.
// - When the line calls a macro and hands it the package name as a string (field 1 or 2 set,
//   and no LED options, whose arguments replace them), POV-Ray keeps at most kMaxPovString
//   bytes of that string (PovStringBytes). (Field 2 hands the name unless the main window's
//   value stands in for it, which the check does not know: it counts the name then too.)
// - When the line calls a macro, the reals written into the scene, fields 11 (socket
//   height), 14 (angle Y) and 15 to 17 (offsets), lie within +-kMaxSceneReal.
// A field that breaks a rule gives false and, in LastMessage, a message in the current
// language naming the line, the field and the text.
#include <string_view>

#include "engine/pack_line_codec.h"

// The longest identifier that POV-Ray 3.7 parses (a longer one is "String too long").
constexpr size_t kMaxPovIdentifier = 255;
// The longest string POV-Ray 3.7 reads between double quotes, in the bytes its parser keeps
// (PovStringBytes). One byte more is "String too long".
constexpr size_t kMaxPovString = 255;
// The largest magnitude of a real written into a scene: its fields are millimetres, tenths
// of a millimetre and degrees, so a kilometre is no model's. A real is written in full, and
// POV-Ray refuses a number of more than 255 characters ("String too long"): 1e300 would be
// 301 digits.
constexpr double kMaxSceneReal = 1e6;

bool IsPovIdentifier(std::string_view text);
// The bytes POV-Ray 3.7's parser keeps of `text` written as a scene string (PovStringText):
// one per byte, two per '\', whose escape "\\" it keeps whole (of the escape "\"" it keeps
// the quote alone, as measured with POV-Ray 3.7).
size_t PovStringBytes(std::string_view text);
// A byte below 32, or 127.
bool HasControlCharacter(std::string_view text);
bool CheckSceneFields(const TLAssign& assign, int lineNumber, int soft);
