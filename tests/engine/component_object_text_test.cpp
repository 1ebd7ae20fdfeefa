/*
 * Checks the text that ComponentObjectText writes for one placed part, and the helpers it relies
 * on. These cover vector, colour and string formatting, resistor colour bands and surface-mount
 * codes, the macro arguments that each flag of a TLAssign adds, and the rotations, offsets and
 * socket that come after them. Parts are built with Line and rendered through Build.
 * AnsweringOptionDialog supplies answers to the questions a flag raises and records each question
 * that is asked. Tests that touch Option3D set its Mode to 0 under an OptionRecordGuard.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "option_answers.h"
#include "test_support.h"

namespace {

// Gold and silver serve as the multiplier band for tenths and hundredths. Gold is also the fourth
// band for every value that parses.
const std::string kGold = "texture {T_Gold_5C finish{reflection 0.1}}";
const std::string kSilver = "texture {Silver_Texture finish{reflection 0.1}}";
// Returns an empty string when d is outside 0..9, because DigitBandTexture then leaves its output
// untouched.
std::string Digit(int d) {
  std::string t;
  DigitBandTexture(d, t);
  return t;
}

// Only the package name and the macro are set, and every flag stays at its default, so each test
// raises just the fields it checks.
TLAssign Line(const std::string& macro) {
  TLAssign a;
  a.PackageName = "PKG";
  a.PovMacro = macro;
  return a;
}

// The defaults give an unrotated part named R1 of value 4.7k in soft mode 0. The third text
// argument is always empty here.
TAssignString Build(const TLAssign& a, int angle = 0, TVector3 rotation = {},
                    const std::string& name = "R1", const std::string& value = "4.7k", int soft = 0) {
  TAssignString r;
  ComponentObjectText(a, angle, rotation, name, value, "", r, soft);
  return r;
}

}  // namespace

TEST(ObjectText, VectorsAndColours) {
  // Numbers are written with at most three decimals and no trailing zeros: 0.1234 becomes 0.123,
  // and 1 stays 1.
  EXPECT_EQ(VectorText(1, -2.5, 0.1234), "<1,-2.5,0.123>");
  // A zero vector writes nothing, so a part that is not moved or turned gets no empty translate or
  // rotate.
  EXPECT_EQ(TranslateText(0, 0, 0), "");
  EXPECT_EQ(TranslateText(0, 3, 0), " translate<0,3,0>");
  EXPECT_EQ(RotateText(0, 0, 0), "");
  EXPECT_EQ(RotateText(0, 90, 0), " rotate<0,90,0>");
  TVector3 v;
  MakeVector3(v, 1, 2, 3);
  EXPECT_EQ(RotateText(v), " rotate<1,2,3>");
  // The lowest byte is red and the third byte is blue: 255 gives red 1, and 0x00FF8000 gives green
  // 0.5 and blue 1.
  EXPECT_EQ(ColorToPovRgb(255), "rgb<1,0,0>");
  EXPECT_EQ(ColorToPovRgb(0x00FF8000), "rgb<0,0.5,1>");
  EXPECT_EQ(ColorToPovRgb(0), "rgb<0,0,0>");
  EXPECT_EQ(PovStringText("a\"b\\c"), "a\\\"b\\\\c");
  std::string unchanged = "x";
  // Indices 10 and -1 are out of range and leave the string as it was.
  DigitBandTexture(10, unchanged);
  DigitBandTexture(-1, unchanged);
  EXPECT_EQ(unchanged, "x");
  EXPECT_EQ(Digit(7), "texture{pigment{Violet*1.2}finish{phong 0.2}}");
}

TEST(ObjectText, ResistorBands) {
  struct Case {
    const char* value;
    int band1, band2;
    std::string multiplier;
  };
  // Each value keeps two significant digits and a power of ten. For example, 4.7k is 4700, which
  // gives digits 4 and 7 with multiplier 10^2, while 0.47 needs 10^-2, which is silver. The
  // suffixes k, K, M and m scale the number, and a comma reads as a decimal point.
  const Case cases[] = {
      {"47", 4, 7, Digit(0)},       {"4.7k", 4, 7, Digit(2)},    {"4,7K", 4, 7, Digit(2)},
      {"4.7", 4, 7, kGold},         {"0.47", 4, 7, kSilver},     {"10K", 1, 0, Digit(3)},
      {"1M", 1, 0, Digit(5)},       {"0", 0, 0, kSilver},        {"220m", 2, 2, kSilver},
      // a units digit that rounds to 10 carries into the tens and the multiplier
      {"99.6", 1, 0, Digit(1)},     {"9.96", 1, 0, Digit(0)},    {"0.996", 1, 0, kGold},
      {"996", 1, 0, Digit(2)},      {"4.96", 5, 0, kGold},       {"10000000000", 1, 0, Digit(9)},
  };
  // Rounding can carry: 4.96 rounds to 5.0, so the bands are 5 and 0 with gold, and 99.6 rounds to
  // 100, giving 1, 0 and 10^1.
  for (const Case& c : cases) {
    std::string b1, b2, m, t;
    ASSERT_TRUE(ResistorBandTextures(c.value, b1, b2, m, t)) << c.value;
    EXPECT_EQ(b1, Digit(c.band1)) << c.value;
    EXPECT_EQ(b2, Digit(c.band2)) << c.value;
    EXPECT_EQ(m, c.multiplier) << c.value;
    EXPECT_EQ(t, kGold) << c.value;
  }
  // No value, a negative one, or a multiplier above 9: false and nothing touched.
  for (const char* bad : {"abc", "", "-47", "100000000000", "99999999999"}) {
    std::string b1 = "1", b2 = "2", m = "3", t = "4";
    EXPECT_FALSE(ResistorBandTextures(bad, b1, b2, m, t)) << bad;
    EXPECT_EQ(b1 + b2 + m + t, "1234") << bad;
  }
}

TEST(ObjectText, SurfaceMountResistorCode) {
  // The code is two digits followed by a power-of-ten digit, or, below 10, a pattern with an R at
  // the decimal point: 4.7 gives 4R7 and 0.47 gives R47.
  const std::pair<const char*, const char*> cases[] = {
      {"10K", "103"},  {"10k", "103"},   {"4.7k", "472"}, {"4,7K", "472"}, {"47", "470"},
      {"100", "101"},  {"1M", "105"},    {"4.7", "4R7"},  {"1", "1R0"},   {"0.47", "R47"},
      {"0", "000"},    {"220m", "R22"},
      // a units digit that rounds to 10 carries into the tens and the power of ten
      {"99.6", "101"}, {"9.96", "100"},  {"0.996", "1R0"}, {"996", "102"},
      {"10000000000", "109"},
      // only the number is read: what follows it never reaches the code
      {"1\"+x", "1R0"}, {"10k)}", "103"},
  };
  for (const auto& [value, code] : cases) {
    std::string c = "unchanged";
    ASSERT_TRUE(ResistorCodeText(value, c)) << value;
    EXPECT_EQ(c, code) << value;
  }
  // A value that starts with a letter or a sign, or whose power digit would pass 9, returns false
  // and leaves the output untouched.
  for (const char* bad : {"R0805", "", "-47", "100000000000", "abc"}) {
    std::string c = "unchanged";
    EXPECT_FALSE(ResistorCodeText(bad, c)) << bad;
    EXPECT_EQ(c, "unchanged") << bad;
  }

  // Field 9 in Eagle mode: the code of the value text comes first, quoted; no value gives an
  // empty text. Circadel's macros take no such argument: field 9 adds nothing there.
  struct FieldNine {
    int soft;
    bool outputValue;
    const char* value;
    const char* object;
  };
  // With field 9 set, soft mode 1 puts the quoted code before the value argument, while soft mode
  // 0 writes only what the other flags ask for.
  const FieldNine modes[] = {
      {1, false, "10k", "object{RES_SMD_CHIP_0805(\"103\",)}"},
      {1, false, "R0805", "object{RES_SMD_CHIP_0805(\"\",)}"},
      {1, true, "4.7k", "object{RES_SMD_CHIP_0805(\"472\",\"4.7k\",)}"},
      {0, false, "10k", "object{RES_SMD_CHIP_0805()}"},
      {0, false, "R0805", "object{RES_SMD_CHIP_0805()}"},
      {0, true, "4.7k", "object{RES_SMD_CHIP_0805(\"4.7k\",)}"},
  };
  for (const FieldNine& m : modes) {
    TLAssign a = Line("RES_SMD_CHIP_0805(");
    a.SmdResistor = 1;
    a.OutputValue = m.outputValue;
    EXPECT_EQ(Build(a, 0, {}, "R0805", m.value, m.soft).ObjectText, m.object) << m.soft << " " << m.value;
    a.SmdResistor = 0;  // without field 9 both modes write the same arguments
    EXPECT_EQ(Build(a, 0, {}, "R0805", m.value, 0).ObjectText, Build(a, 0, {}, "R0805", m.value, 1).ObjectText);
  }
}

// Each quoted argument ends with a comma and the closing parenthesis follows it. The four band
// textures are the exception and close the list directly.
TEST(ObjectText, ArgumentsFollowTheFlags) {
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  Option3D.Mode = 0;
  TLAssign a = Line("M(");
  a.OutputName = 1;
  EXPECT_EQ(Build(a).ObjectText, "object{M(\"R1\",)}");
  // With no rotation or translation, the bare text matches the full one.
  EXPECT_EQ(Build(a).BareObjectText, "object{M(\"R1\",)}");
  a.OutputValue = 1;
  EXPECT_EQ(Build(a).ObjectText, "object{M(\"R1\",\"4.7k\",)}");
  a.ColorBands = 1;
  EXPECT_EQ(Build(a).ObjectText, "object{M(\"R1\",\"4.7k\"," + Digit(4) + "," + Digit(7) + "," +
                                     Digit(2) + "," + kGold + ")}");
  // A value that cannot be read still yields four band arguments, all of them gold.
  EXPECT_EQ(Build(a, 0, {}, "R1", "abc").ObjectText,
            "object{M(\"R1\",\"abc\"," + kGold + "," + kGold + "," + kGold + "," + kGold + ")}");
  // Quotes and backslashes in names and values are escaped for POV-Ray.
  TLAssign q = Line("M(");
  q.OutputName = q.OutputValue = 1;
  EXPECT_EQ(Build(q, 0, {}, "A\"1", "C:\\x").ObjectText, "object{M(\"A\\\"1\",\"C:\\\\x\",)}");

  // The LED replaces whatever came before; the initial answers are the defaults.
  a.LedOptions = 1;
  EXPECT_EQ(Build(a).ObjectText, "object{M(rgb<1,0,0>,0.5,5)}");
  // Exactly one question is asked, and its section names the part, its value and, in parentheses,
  // its package.
  ASSERT_EQ(dialog.asks.size(), 1u);
  EXPECT_EQ(dialog.asks[0].kind, kOptionLed);
  EXPECT_EQ(dialog.asks[0].section, "R1 / 4.7k ( PKG )");

  TLAssign j = Line("J(");
  j.OutputName = j.JumperOnHeader = 1;
  dialog.answer.Jumper = true;
  // The jumper answer becomes 1 or 0 after the quoted name.
  EXPECT_EQ(Build(j).ObjectText, "object{J(\"R1\",1)}");
  dialog.answer.Jumper = false;
  EXPECT_EQ(Build(j).ObjectText, "object{J(\"R1\",0)}");
  // The jumper question's section leaves out the package.
  EXPECT_EQ(dialog.asks.back().section, "R1 / 4.7k");

  TLAssign l = Line("L(");
  l.ChooseLogo = 1;
  dialog.answer.Logo = {true, "ST"};
  EXPECT_EQ(Build(l).ObjectText, "object{L(\"ST\")}");
  dialog.answer.Logo = {false, "ST"};
  // A declined logo still writes an empty quoted string, so the macro keeps its one argument.
  EXPECT_EQ(Build(l).ObjectText, "object{L(\"\")}");

  TLAssign x = Line("Q(");
  x.AskQuartzHeight = 1;
  dialog.answer.QuartzHeight = 12.3456;
  // The quartz height is rounded to three decimals: 12.3456 becomes 12.346.
  EXPECT_EQ(Build(x).ObjectText, "object{Q(12.346)}");
}

TEST(ObjectText, RotationsTranslationsAndSocket) {
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  Option3D.Mode = 0;
  TLAssign a = Line("M(");
  a.AngleY = 90;
  // The line's own Y angle comes before the rotation the caller passes in.
  EXPECT_EQ(Build(a).ObjectText, "object{M() rotate<0,90,0>}");
  TVector3 turn;
  MakeVector3(turn, 0, 180, 0);
  EXPECT_EQ(Build(a, 0, turn).ObjectText, "object{M() rotate<0,90,0> rotate<0,180,0>}");

  a.AngleY = 0;
  a.OffsetX = 1;
  a.OffsetY = 2;
  a.OffsetZ = 3;
  struct Case { int angle; const char* translate; };
  // Offsets turn with the board angle: at 90 degrees <1,2,3> becomes <3,2,1>, and at 270 it
  // becomes <-3,2,1>. At 45 degrees they are written as given.
  for (const Case& c : {Case{0, " translate<1,2,3>"}, Case{90, " translate<3,2,1>"},
                        Case{180, " translate<1,2,-3>"}, Case{270, " translate<-3,2,1>"},
                        Case{45, " translate<1,2,3>"}})
    EXPECT_EQ(Build(a, c.angle).ObjectText, std::string("object{M()") + c.translate + "}") << c.angle;

  TLAssign s = Line("IC(");
  s.SocketReady = 1;
  s.SocketMacro = "SOCKET(";
  s.SocketHeight = 30;
  dialog.answer.Socket = true;
  TAssignString r = Build(s);
  EXPECT_EQ(r.SocketText, "object{SOCKET()}");
  // A socket height of 30 lifts the part by 3 units (30 / 10), and the socket gets its own object
  // text.
  EXPECT_EQ(r.ObjectText, "object{IC() translate<0,3,0>}");
  EXPECT_EQ(s.OffsetY, 0);  // the caller's record is not changed
  dialog.answer.Socket = false;
  r = Build(s);
  // When the socket is declined, there is no socket object and the part is not lifted.
  EXPECT_EQ(r.SocketText, "");
  EXPECT_EQ(r.ObjectText, "object{IC()}");
}
