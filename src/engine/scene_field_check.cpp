/*
 * Checks the decoded fields of a pack line that become POV-Ray text, before any scene text is
 * built from them. CheckSceneFields is the entry point: it checks field 0, then field 31, then the
 * package-name string length and the scene reals when a macro is called, then field 10, and stops
 * at the first failure. Each failure goes through Refuse, which writes a three-language message
 * into LastMessage and returns false so a check can end with "return Refuse(...)".
 * IsPovIdentifier, PovStringBytes and HasControlCharacter are shared with the scene file and scene
 * text code.
 */
#include "engine/scene_field_check.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "engine/field_captions.h"
#include "engine/trilingual_messages.h"
#include "platform/numbers.h"

namespace {

// Macros of POV-Ray's standard include files that run or write the text they are handed.
constexpr const char* kUnsafeMacros[] = {"Parse_String", "ARRAYS_WriteDF3"};

// Compares whole names only, so "Parse_String" is refused but "Parse_String2" is not.
bool IsUnsafeMacro(std::string_view name) {
  for (const char* m : kUnsafeMacros)
    if (name == m) return true;
  return false;
}

// An identifier followed by "(", naming a macro that may be called.
bool IsMacroCall(std::string_view text) {
  // Requiring at least two characters keeps a lone "(" out, so the name part is never empty:
  // "DIP8(" gives the name "DIP8".
  if (text.size() < 2 || text.back() != '(') return false;
  const std::string_view name = text.substr(0, text.size() - 1);
  return IsPovIdentifier(name) && !IsUnsafeMacro(name);
}

// The field's text as a message shows it: control characters as "?", cut after 60 characters.
std::string Shown(std::string_view text) {
  // Control bytes become "?" so a message never carries a line break or escape: "a\tb" shows as
  // "a?b", and a 70-character text shows its first 60 followed by "...".
  std::string out;
  for (size_t i = 0; i < text.size() && i < 60; ++i)
    out += (static_cast<unsigned char>(text[i]) < 32 || text[i] == 127) ? '?' : text[i];
  if (text.size() > 60) out += "...";
  return out;
}

// The captions are indexed by language and then by field, in French, Spanish and English order, so
// `field` must be a pack field number from 0 to 33.
bool Refuse(int lineNumber, int field, std::string_view text, const std::string& fr, const std::string& es,
            const std::string& en) {
  using pack_captions::kShort;
  const std::string n = platform::IntToText(lineNumber);
  const std::string t = "( " + Shown(text) + " )";
  LastMessage = Tri("Ligne " + n + ": " + kShort[0][field] + ": " + fr + " " + t,
                    "Linea " + n + ": " + kShort[1][field] + ": " + es + " " + t,
                    "Line " + n + ": " + kShort[2][field] + ": " + en + " " + t);
  return false;
}

bool RefuseControl(int lineNumber, int field, std::string_view text) {
  return Refuse(lineNumber, field, text, "caractère de contrôle refusé",
                "carácter de control rechazado", "control character refused");
}

// The real fields a package macro writes into the scene.
constexpr std::pair<int, double TLAssign::*> kSceneReals[] = {{11, &TLAssign::SocketHeight},
                                                               {14, &TLAssign::AngleY},
                                                               {15, &TLAssign::OffsetX},
                                                               {16, &TLAssign::OffsetY},
                                                               {17, &TLAssign::OffsetZ}};

// A real in its shortest text, as a message shows it ("1e+300", not its 301 digits).
std::string ShortRealText(double value) {
  // std::to_chars writes the shortest text that reads back to the same double, and any double's
  // shortest form fits in 32 characters.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace

// Only ASCII letters, digits and "_" are accepted, so any byte of 128 or more (a CP1252 accented
// letter) makes the text no identifier: "_a1" passes and "1a" fails.
bool IsPovIdentifier(std::string_view text) {
  if (text.empty() || text.size() > kMaxPovIdentifier) return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!letter(text[0])) return false;
  for (char c : text)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// Each backslash counts twice: "a\b" gives 3 + 1 = 4 bytes.
size_t PovStringBytes(std::string_view text) {
  size_t bytes = text.size();
  for (char c : text) bytes += c == '\\';
  return bytes;
}

// The cast to unsigned char keeps CP1252 letters such as "é" (233) from reading as negative and
// counting as control characters.
bool HasControlCharacter(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
  return false;
}

bool CheckSceneFields(const TLAssign& assign, int lineNumber, int soft) {
  if (HasControlCharacter(assign.PackageName)) return RefuseControl(lineNumber, 0, assign.PackageName);
  // A macro is called in every case except Eagle mode (soft 1) with field 8 set, so in Circadel
  // mode field 31 is always held to the stricter call form.
  const bool callsMacro = !(soft == 1 && assign.HasMacro != 0);
  if (!callsMacro) {
    // No macro is called: a plain name ("NOMACRO") or nothing, so that the field stays
    // harmless wherever it is written.
    const std::string_view m = assign.PovMacro;
    // A trailing "(" is set aside before the name check, so "NOMACRO", "NOMACRO(" and an empty
    // field all pass here.
    const std::string_view name = !m.empty() && m.back() == '(' ? m.substr(0, m.size() - 1) : m;
    // The control-character test comes first so that such a field gets the more precise message.
    if (HasControlCharacter(m)) return RefuseControl(lineNumber, 31, m);
    if (!m.empty() && (!IsPovIdentifier(name) || IsUnsafeMacro(name)))
      return Refuse(lineNumber, 31, m, "un nom de macro POV-Ray est attendu", "se espera un nombre de macro POV-Ray",
                    "a POV-Ray macro name is expected");
  } else if (!IsMacroCall(assign.PovMacro))
    return Refuse(lineNumber, 31, assign.PovMacro, "un nom de macro POV-Ray suivi de \"(\" est attendu",
                  "se espera un nombre de macro POV-Ray seguido de \"(\"",
                  "a POV-Ray macro name followed by \"(\" is expected");
  if (callsMacro) {
    // LED options make the name no argument, and then its length is not counted.
    const bool nameIsArgument = (assign.OutputName != 0 || assign.OutputValue != 0) && assign.LedOptions == 0;
    const size_t nameBytes = nameIsArgument ? PovStringBytes(assign.PackageName) : 0;
    // Example: a 254-byte name holding two backslashes counts 256 bytes, over the 255 limit, and
    // is refused.
    if (nameBytes > kMaxPovString) {
      const std::string n = platform::IntToText(static_cast<long long>(nameBytes));
      const std::string limit = platform::IntToText(kMaxPovString);
      return Refuse(lineNumber, 0, assign.PackageName,
                    "texte trop long pour une chaîne POV-Ray (" + n + " octets, " + limit +
                        " au plus, \\ comptant pour deux)",
                    "texto demasiado largo para una cadena POV-Ray (" + n + " bytes, " + limit +
                        " como máximo, \\ cuenta por dos)",
                    "text too long for a POV-Ray string (" + n + " bytes, " + limit +
                        " at most, \\ counting two)");
    }
    for (const auto& [field, member] : kSceneReals) {
      const double value = assign.*member;
      // For a NaN the comparison is false, so a NaN is refused along with infinities and
      // magnitudes above 1e6.
      if (std::fabs(value) <= kMaxSceneReal) continue;
      const std::string limit = "±" + platform::IntToText(static_cast<long long>(kMaxSceneReal));
      return Refuse(lineNumber, field, ShortRealText(value),
                    "valeur trop grande pour une scène POV-Ray (" + limit + " au plus)",
                    "valor demasiado grande para una escena POV-Ray (" + limit + " como máximo)",
                    "value too large for a POV-Ray scene (" + limit + " at most)");
    }
  }
  // The socket macro is checked in every mode, even when no package macro is called.
  if (assign.SocketMacro != "0" && !IsMacroCall(assign.SocketMacro))
    return Refuse(lineNumber, 10, assign.SocketMacro,
                  "un nom de macro POV-Ray suivi de \"(\", ou 0, est attendu",
                  "se espera un nombre de macro POV-Ray seguido de \"(\", o 0",
                  "a POV-Ray macro name followed by \"(\", or 0, is expected");
  return true;
}
