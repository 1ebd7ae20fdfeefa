#pragma once
// The POV-Ray object text of one decoded pack line: the macro call with its arguments (name,
// value, colour bands, LED, jumper, logo and quartz options), the correction rotations and
// translation, and the socket object. Numbers are written with ".".
#include <string>

#include "engine/pack_line_codec.h"

// A POV-Ray vector: three reals.
struct TVector3 {
  double x = 0, y = 0, z = 0;
};

// The texts ComponentObjectText builds.
struct TAssignString {
  std::string ObjectText;      // macro call, rotations and translation
  std::string SocketText;      // socket object, "" when none
  std::string BareObjectText;  // macro call alone
};

std::string VectorText(double x, double y, double z);
std::string TranslateText(double x, double y, double z);  // "" when all three are 0
std::string RotateText(double x, double y, double z);     // "" when all three are 0
inline std::string RotateText(const TVector3& v) { return RotateText(v.x, v.y, v.z); }
void MakeVector3(TVector3& v, double x, double y, double z);
std::string ColorToPovRgb(int32_t color);
// The text between double quotes in a POV-Ray string: '"' and '\' escaped.
std::string PovStringText(const std::string& text);

// Digit 0..9 gives its band texture; another digit leaves `texture` unchanged.
void DigitBandTexture(int digit, std::string& texture);
extern const char* const kSilverBandTexture;
extern const char* const kGoldBandTexture;
// The four colour bands of a resistor value ("47", "4.7k", "0.47"). A rounding that reaches
// 10 carries into the next digit and the multiplier. False, outputs unchanged, when the
// text is no value, the value is negative, or its multiplier would exceed 9.
bool ResistorBandTextures(const std::string& valueText, std::string& band1, std::string& band2,
                          std::string& multiplier, std::string& tolerance);

// The three-character code printed on a surface-mount resistor for a value text: two
// significant digits and the power of ten ("47" gives "470", "10k" "103", "4.7k" "472"),
// "R" marking the decimal point below 10 ohms ("4.7" gives "4R7", "0.47" "R47"). The
// digits are computed, never copied from the text. False, code unchanged, when the text is
// no value, is negative, or needs a power of ten above 9.
bool ResistorCodeText(const std::string& valueText, std::string& code);

// Builds the object texts of `assign`; the LED, socket, jumper, logo and quartz options are
// asked through AskOption3D (sections named after nameText and valueText, kept in iniFile).
// In Eagle mode (soft 1) a surface-mount resistor line (field 9) gets its resistor code of
// valueText, quoted, as the first argument, as Eagle3D's resistor macros take it, or an empty
// text when valueText is no value; Circadel's macros (soft 0) take no such argument.
void ComponentObjectText(const TLAssign& assign, int angle, const TVector3& rotation,
                         const std::string& nameText, const std::string& valueText,
                         const std::string& iniFile, TAssignString& result, int soft);
