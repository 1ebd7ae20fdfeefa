/*
 * Turns a decoded pack line into POV-Ray text. ComponentObjectText appends the macro's arguments
 * in a fixed order: resistor code, name, value and colour bands, then the LED, socket, jumper,
 * logo and quartz options, read through AskOption3D into the shared Option3D record. It then wraps
 * the call in rotations and a translation chosen by the placement angle. The two resistor helpers
 * share TwoDigits and DigitsAndPower, which reduce a value to two rounded significant digits and a
 * power of ten.
 */
#include "engine/component_object_text.h"

#include "common/text_and_numbers.h"
#include "engine/component_3d_options.h"
#include "platform/numbers.h"

const char* const kSilverBandTexture = "texture {Silver_Texture finish{reflection 0.1}}";
const char* const kGoldBandTexture = "texture {T_Gold_5C finish{reflection 0.1}}";

namespace {

// Indexed by digit, from 0 black to 9 white in the resistor colour code's order, so
// DigitBandTexture can use a band digit directly as the index.
const char* const kDigitTextures[10] = {
    "texture{pigment{Black}finish{phong 0.2}}",
    "texture{pigment{DarkBrown}finish{phong 0.2}}",
    "texture{pigment{Red*0.7}finish{phong 0.2}}",
    "texture{pigment{Orange}finish{phong 0.2}}",
    "texture{pigment{Yellow}finish{phong 0.2}}",
    "texture{pigment{Green*0.7}finish{phong 0.2}}",
    "texture{pigment{Blue}finish{phong 0.2}}",
    "texture{pigment{Violet*1.2}finish{phong 0.2}}",
    "texture{pigment{Gray45}finish{phong 0.2}}",
    "texture{pigment{White}finish{phong 0.2}}",
};

// The two significant digits of v (0 <= v < 100) with the units rounded half to even; a
// rounding up to 10 carries into the tens, and tens reaching 10 give 1, 0 and a carry out.
void TwoDigits(double v, int& tens, int& units, int& carry) {
  // Worked: v 47.5 gives tens 4 and units RoundHalfEven(7.5) = 8. v 99.6 gives tens 9 and units
  // 10, so units become 0 and tens 10, which then become 1, 0 and carry 1, that is 100.
  tens = static_cast<int>(v / 10);
  units = platform::RoundHalfEven(v - 10.0 * tens);
  carry = 0;
  if (units >= 10) {
    units -= 10;
    ++tens;
  }
  if (tens >= 10) {
    tens = 1;
    units = 0;
    carry = 1;
  }
}

// The two significant digits of v >= 10 and the power of ten that follows them; false when
// that power exceeds 9.
bool DigitsAndPower(double v, int& tens, int& units, int& power) {
  int carry = 0;
  power = 0;
  // Dividing by ten until v is below 100 leaves two digits before the point. 4700 becomes 47 with
  // power 2. 99.7 stays as it is, rounds to 100 and returns 1, 0 and power 1.
  while (v >= 100) {
    ++power;
    v /= 10;
  }
  TwoDigits(v, tens, units, carry);
  power += carry;
  // A power above 9 has no single digit, so it has neither a band colour nor a code character.
  return power <= 9;
}

std::string Quoted(const std::string& text) { return "\"" + PovStringText(text) + "\""; }

}  // namespace

std::string VectorText(double x, double y, double z) {
  return "<" + FloatToTextTrim(x, 3) + "," + FloatToTextTrim(y, 3) + "," + FloatToTextTrim(z, 3) +
         ">";
}

std::string TranslateText(double x, double y, double z) {
  // An all-zero vector gives no text, so an unmoved or unrotated part's object carries no such
  // clause.
  if (x == 0 && y == 0 && z == 0) return {};
  return " translate" + VectorText(x, y, z);
}

std::string RotateText(double x, double y, double z) {
  if (x == 0 && y == 0 && z == 0) return {};
  return " rotate" + VectorText(x, y, z);
}

void MakeVector3(TVector3& v, double x, double y, double z) {
  v.x = x;
  v.y = y;
  v.z = z;
}

std::string ColorToPovRgb(int32_t color) {
  uint32_t c = static_cast<uint32_t>(color);
  // Record colours are 0x00BBGGRR, so red is the low byte: 255 gives red 1 and green and blue 0.
  double r = (c & 0xFF) / 255.0, g = ((c >> 8) & 0xFF) / 255.0, b = ((c >> 16) & 0xFF) / 255.0;
  return "rgb<" + FloatToTextTrim(r, 2) + "," + FloatToTextTrim(g, 2) + "," + FloatToTextTrim(b, 2) +
         ">";
}

std::string PovStringText(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (char c : text) {
    // Each quote and backslash gets a backslash before it, so a name holding either stays inside
    // its POV-Ray string.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

void DigitBandTexture(int digit, std::string& texture) {
  if (digit >= 0 && digit <= 9) texture = kDigitTextures[digit];
}

bool ResistorBandTextures(const std::string& valueText, std::string& band1, std::string& band2,
                          std::string& multiplier, std::string& tolerance) {
  double v = 0;
  // The test !(v >= 0) also rejects NaN, and the 1e300 bound keeps infinity out of the division
  // loop.
  if (!ParseValueWithUnit(valueText, v) || !(v >= 0) || v > 1e300) return false;
  int tens = 0, units = 0, carry = 0;
  std::string mult;
  // Below 1 the digits come from v*100 and the multiplier is silver: 0.47 gives 4, 7 and silver.
  // 0.996 rounds to 100, carries, and becomes 1, 0 with gold.
  if (v < 1) {
    TwoDigits(v * 100, tens, units, carry);
    mult = carry ? kGoldBandTexture : kSilverBandTexture;
  } else if (v < 10) {
    // From 1 to below 10 the digits come from v*10 with gold. 9.96 carries to 1, 0 and the
    // multiplier becomes digit 0's black texture.
    TwoDigits(v * 10, tens, units, carry);
    mult = kGoldBandTexture;
    if (carry) DigitBandTexture(0, mult);
  } else {
    int k = 0;
    if (!DigitsAndPower(v, tens, units, k)) return false;
    // From 10 up the multiplier is the texture of the power digit: 4700 gives 4, 7 and digit 2's
    // texture.
    DigitBandTexture(k, mult);
  }
  // The outputs are written only after every failure return, so a false result leaves all four
  // unchanged.
  DigitBandTexture(tens, band1);
  DigitBandTexture(units, band2);
  multiplier = mult;
  tolerance = kGoldBandTexture;
  return true;
}

bool ResistorCodeText(const std::string& valueText, std::string& code) {
  double v = 0;
  if (!ParseValueWithUnit(valueText, v) || !(v >= 0) || v > 1e300) return false;
  int tens = 0, units = 0, carry = 0;
  const auto digit = [](int d) { return static_cast<char>('0' + d); };
  // Zero gets "000" rather than the "R00" the branch below would give.
  if (v == 0) {
    code = "000";
    return true;
  }
  if (v < 1) {
    TwoDigits(v * 100, tens, units, carry);
    // A carry means the value rounded up to the next decade: 0.996 gives "1R0", and 9.96 gives
    // "100" below.
    code = carry ? std::string{'1', 'R', '0'} : std::string{'R', digit(tens), digit(units)};
    return true;
  }
  if (v < 10) {
    TwoDigits(v * 10, tens, units, carry);
    code = carry ? std::string{'1', '0', '0'} : std::string{digit(tens), 'R', digit(units)};
    return true;
  }
  int k = 0;
  if (!DigitsAndPower(v, tens, units, k)) return false;
  code = {digit(tens), digit(units), digit(k)};
  return true;
}

void ComponentObjectText(const TLAssign& assign, int angle, const TVector3& rotation,
                         const std::string& nameText, const std::string& valueText,
                         const std::string& iniFile, TAssignString& result, int soft) {
  // A copy, because a socket raises OffsetY for this part's translation without changing the
  // caller's record.
  TLAssign a = assign;
  std::string args;
  result.SocketText.clear();
  // The section names the part by name and value, so each part keeps its own stored options; the
  // LED ask adds the package name in parentheses.
  const std::string section = nameText + " / " + valueText;
  if (a.SmdResistor && soft == 1) {
    std::string code;
    // The return value is not checked: for an unreadable value, code stays empty and the macro
    // gets "" as its first argument.
    ResistorCodeText(valueText, code);
    args = "\"" + code + "\",";
  }
  if (a.OutputName) args += Quoted(nameText) + ",";
  if (a.OutputValue) args += Quoted(valueText) + ",";
  if (a.ColorBands) {
    std::string b1, b2, m, t;
    // A value that gives no bands gets four gold bands, so the macro still receives four textures.
    if (!ResistorBandTextures(valueText, b1, b2, m, t)) b1 = b2 = m = t = kGoldBandTexture;
    args += b1 + "," + b2 + "," + m + "," + t;
  }
  if (a.LedOptions) {
    AskOption3D(kOptionLed, section + " " + "( " + a.PackageName + " )", iniFile);
    // An LED line's arguments are set to these three alone, in place of anything appended above.
    args = ColorToPovRgb(Option3D.Color) + "," + FloatToTextTrim(Option3D.Transparency, 2) + "," +
           FloatToTextTrim(Option3D.RaiseHeight, 2);
  }
  if (a.SocketReady) {
    AskOption3D(kOptionSocket, section, iniFile);
    if (Option3D.Socket) {
      // The socket object takes the offsets from before the raise below and before the angle's
      // axis swap.
      result.SocketText = "object{" + a.SocketMacro + ")" + RotateText(0, a.AngleY, 0) +
                          RotateText(rotation) + TranslateText(a.OffsetX, a.OffsetY, a.OffsetZ) +
                          "}";
      // The part then sits higher by a tenth of the socket height: a height of 30 raises it by 3.
      a.OffsetY += a.SocketHeight / 10;
    }
  }
  if (a.JumperOnHeader) {
    AskOption3D(kOptionJumper, section, iniFile);
    args += Option3D.Jumper ? "1" : "0";
  }
  if (a.ChooseLogo) {
    AskOption3D(kOptionLogo, section, iniFile);
    args += Quoted(Option3D.Logo.UseLogo ? Option3D.Logo.LogoName : std::string());
  }
  if (a.AskQuartzHeight) {
    AskOption3D(kOptionQuartz, section, iniFile);
    args += FloatToTextTrim(Option3D.QuartzHeight, 3);
  }
  const double x = a.OffsetX, y = a.OffsetY, z = a.OffsetZ;
  std::string t;
  // Each angle swaps or negates the offsets. Offsets (1, 2, 3) give translate <3,2,1> at 90,
  // <1,2,-3> at 180 and <-3,2,1> at 270; any other angle keeps them as they are.
  switch (angle) {
    case 90: t = TranslateText(z, y, x); break;
    case 180: t = TranslateText(x, y, -z); break;
    case 270: t = TranslateText(-z, y, x); break;
    default: t = TranslateText(x, y, z); break;
  }
  // The arguments follow PovMacro's text directly and the ")" closes them; the bare text below is
  // the same call with no rotation or translation.
  result.ObjectText = "object{" + a.PovMacro + args + ")" + RotateText(0, a.AngleY, 0) +
                      RotateText(rotation) + t + "}";
  result.BareObjectText = "object{" + a.PovMacro + args + ")" + "}";
}
