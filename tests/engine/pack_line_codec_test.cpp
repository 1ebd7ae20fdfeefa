/*
 * Tests the pack-line codec and the text-file layer under it. DecodePackLine splits a
 * colon-separated association line into a TLAssign; it refuses lines with too few fields, bad
 * numbers or a macro one field early, names the line in LastMessage and leaves the record as it
 * was. EncodePackLine writes the record back and refuses text that would shift fields.
 * GetLineField and ReplaceLineField are checked on their own. The codec then runs over the Eagle3D
 * tables kept with the tests, and TStringListFile must save such a table back byte for byte.
 * Messages follow TriMessage.Langue, so tests that read LastMessage first fix the language with
 * LanguageGuard.
 */
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/text_and_numbers.h"
#include "engine/engine.h"
#include "footprint/drawable_objects.h"
#include "platform/textfile.h"
#include <algorithm>
#include "test_support.h"

namespace {

// Sets TriMessage.Langue for one scope and restores the earlier value on destruction, so an
// assertion that fails midway cannot leave later tests in another language. In these tests 1 gives
// French messages and 3 English ones.
struct LanguageGuard {
  explicit LanguageGuard(int l) : saved(TriMessage.Langue) { TriMessage.Langue = l; }
  ~LanguageGuard() { TriMessage.Langue = saved; }
  int saved;
};

// Eagle3D's real tables, as kept with the tests (GPL-2, licence beside them).
std::string EagleTable(const char* name) { return std::string(PAKVUE_SOURCE_DIR) + "/tests/data/eagle3d/" + name; }

// Returns value plus ":" once per field number from `from` to `to` inclusive, e.g. Fields(1, 3) is
// "0:0:0:", and "" when from > to. Fields are numbered from 0, so "P:" + Fields(1, 30) + "M(" puts
// the macro in field 31.
std::string Fields(int from, int to, const char* value = "0") {
  std::string s;
  for (int i = from; i <= to; ++i) s += std::string(value) + ":";
  return s;
}

}  // namespace

// The template line decodes into its placeholder names with every flag zero and encodes back to
// the same text, the trailing blank of field 33 included.
TEST(PackCodec, TemplateLineRoundTrips) {
  TLAssign a;
  ASSERT_TRUE(DecodePackLine(kPackTemplateLine, 1, a));
  EXPECT_EQ(a.PackageName, "Fichier_CPS");
  EXPECT_EQ(a.SocketMacro, "0");
  EXPECT_EQ(a.SocketComment, "0");
  EXPECT_EQ(a.Reserved1, "0");
  EXPECT_EQ(a.PovMacro, "Macro_PovRay");
  EXPECT_EQ(a.CommentDE, "Info_DE");
  EXPECT_EQ(a.CommentEnFr, "Info_FR ");
  EXPECT_EQ(a.OutputName + a.LedOptions + a.PackageColors, 0);
  std::string line;
  ASSERT_TRUE(EncodePackLine(a, line));
  EXPECT_EQ(line, kPackTemplateLine);
}

// head holds the package name (field 0), fields 1 to 30 and the macro in field 31. Field 32 is the
// German comment and field 33 the other one. A missing or empty field 33 takes field 32's text,
// and everything after the 33rd colon, colons included, stays in field 33. With Fields(1, 29) the
// macro lands in field 30, 31 fields in all, and the line is refused.
TEST(PackCodec, DecodesShortLinesAndRefusesBadOnes) {
  LanguageGuard fr(1);
  const std::string head = "PKG:" + Fields(1, 30) + "MAC(";
  struct Case { std::string line; bool ok; const char* de; const char* en; };
  const Case cases[] = {
      {head + "::", true, "", ""},                 // fields 32 and 33 empty
      {head + ":De", true, "De", "De"},            // 33 fields: field 33 takes field 32
      {head + ":De:", true, "De", "De"},
      {head + ":De:En: with: colons", true, "De", "En: with: colons"},  // the rest of the line
      {head, true, "", ""},                        // 32 fields
      {"PKG:" + Fields(1, 29) + "MAC(", false, "", ""},  // 31 fields
  };
  for (const auto& c : cases) {
    TLAssign a;
    a.PackageName = "untouched";
    // The number passed here is the one the message names, and a refused line must not touch the
    // record.
    ASSERT_EQ(DecodePackLine(c.line, 7, a), c.ok) << c.line;
    if (!c.ok) {
      EXPECT_EQ(a.PackageName, "untouched");
      EXPECT_EQ(LastMessage, "Ligne 7: Ligne d'association incorrecte( " + c.line + " )");
      continue;
    }
    EXPECT_EQ(a.PovMacro, "MAC(");
    EXPECT_EQ(a.CommentDE, c.de);
    EXPECT_EQ(a.CommentEnFr, c.en);
  }
}

// A bad number refuses the whole line whether it stands in a flag field (field 1) or a real field
// (field 11). Empty text counts as bad in both.
TEST(PackCodec, BadNumbersLeaveTheRecordAndSayWhichLine) {
  LanguageGuard en(3);
  for (std::string bad : {"x", "", "1.2.3"}) {
    std::string flagLine = "P:" + bad + ":" + Fields(2, 30) + "M(:a:b";
    std::string realLine = "P:" + Fields(1, 10) + bad + ":" + Fields(12, 30) + "M(:a:b";
    for (const auto& line : {flagLine, realLine}) {
      TLAssign a;
      a.PackageName = "keep";
      EXPECT_FALSE(DecodePackLine(line, 3, a)) << line;
      EXPECT_EQ(a.PackageName, "keep");
      EXPECT_EQ(LastMessage, "Line 3: not correct line( " + line + " )");
    }
  }
}

// A real field reads as StrToFloatLocal reads it: blanks and control characters around the
// number skipped, "," or "."; where that conversion fails, the line is incorrect. Every real
// field alike; the record keeps the number, which is written back without the blanks, and the
// scene is built from the number.
TEST(PackCodec, RealFieldsReadAsTheLocalConversionReadsThem) {
  LanguageGuard en(3);
  struct Case { std::string text; bool ok; double value; const char* written; };
  const Case cases[] = {
      {"2", true, 2, "2"},           {"2 ", true, 2, "2"},           {" 2 ", true, 2, "2"},
      {"\t-0,25  ", true, -0.25, "-0.25"}, {" 1e3", true, 1000, "1000"}, {"+1.5", true, 1.5, "1.5"},
      {"2 5", false, 0, ""},         {" ", false, 0, ""},            {"", false, 0, ""},
      {"2x", false, 0, ""},          {"- 2", false, 0, ""},          {"1.2.3", false, 0, ""},
      {"inf", false, 0, ""},         {"nan", false, 0, ""},          {"1e999", false, 0, ""},
  };
  // Each listed real field gets every case in turn; only that field changes, all others stay "0".
  for (const int field : {11, 13, 14, 15, 16, 17, 21, 29, 30}) {
    for (const Case& c : cases) {
      const std::string shown = "field " + std::to_string(field) + " '" + VisibleControlChars(c.text) + "'";
      const std::string line = "P:" + Fields(1, field - 1) + c.text + ":" + Fields(field + 1, 30) + "M(:a:b";
      double local = 0;
      // Both conversions are checked against the table first, so the decoder's verdict is compared
      // with the same reading the rest of the program uses: ReadFloatLocal returns false exactly
      // where StrToFloatLocal throws EConvertError.
      const bool localOk = ReadFloatLocal(c.text, local);
      EXPECT_EQ(localOk, c.ok) << shown;
      bool thrown = false;
      try {
        EXPECT_EQ(StrToFloatLocal(c.text), local) << shown;
      } catch (const EConvertError&) {
        thrown = true;
      }
      EXPECT_EQ(thrown, !c.ok) << shown;
      TLAssign a;
      a.PackageName = "keep";
      ASSERT_EQ(DecodePackLine(line, 4, a), c.ok) << shown;
      if (!c.ok) {
        EXPECT_EQ(a.PackageName, "keep") << shown;
        EXPECT_EQ(LastMessage, "Line 4: not correct line( " + line + " )") << shown;
        continue;
      }
      std::string out, written;
      ASSERT_TRUE(EncodePackLine(a, out)) << shown;
      // The written field shows the blanks dropped and "," turned into ".", e.g. "\t-0,25  " comes
      // back as "-0.25".
      ASSERT_TRUE(GetLineField(out, field, written)) << shown;
      EXPECT_EQ(written, c.written) << shown;
      // Field 15 is OffsetX. The scene takes it in its written form, so " 1e3" yields
      // translate<1000,0,0>.
      if (field == 15) {
        EXPECT_EQ(a.OffsetX, c.value) << shown;
        TAssignString scene;
        ComponentObjectText(a, 0, TVector3{}, a.PackageName, a.PackageName, "", scene, 0);
        EXPECT_EQ(scene.ObjectText, "object{M() translate<" + std::string(c.written) + ",0,0>}") << shown;
      }
    }
  }
}

TEST(PackCodec, AMacroInField30IsAnIncorrectLine) {
  // A field is missing: the macro stands where the bounding-box maximum belongs.
  LanguageGuard fr(1);
  const std::string line = "C1825:" + Fields(1, 29) + "CAP_1825(:ceramic cap: more";
  TLAssign a;
  a.PackageName = "keep";
  // The refusal must leave the record alone and give the French message with line number 12.
  EXPECT_FALSE(DecodePackLine(line, 12, a));
  EXPECT_EQ(a.PackageName, "keep");
  EXPECT_EQ(LastMessage, "Ligne 12: Ligne d'association incorrecte( " + line + " )");
}

TEST(PackCodec, FlagsAndRealsAreWrittenBack) {
  // Here field 10 is the socket macro, field 11 the socket height with a decimal comma, fields 13
  // and 14 the angles, and fields 22 and 23 hold "x" and "y". Encoding writes 12,5 as 12.5 and
  // brings fields 22 and 23 back as 0.
  std::string line = "P:2:0:0:0:0:0:0:0:0:S(:12,5:c:0.635:-0.3175:1:0:0:0:0:0:90:x:y:" +
                     Fields(24, 30) + "M(:de:en";
  TLAssign a;
  ASSERT_TRUE(DecodePackLine(line, 1, a));
  EXPECT_EQ(a.OutputName, 2);
  EXPECT_DOUBLE_EQ(a.SocketHeight, 12.5);
  std::string out;
  ASSERT_TRUE(EncodePackLine(a, out));
  EXPECT_EQ(out, "P:2:0:0:0:0:0:0:0:0:S(:12.5:c:0.635:-0.3175:1:0:0:0:0:0:90:0:0:" +
                     Fields(24, 30) + "M(:de:en");
  TLAssign back;
  ASSERT_TRUE(DecodePackLine(out, 1, back));
  EXPECT_EQ(back.AngleX, 0.635);
  EXPECT_EQ(back.AngleY, -0.3175);
  // PackRealText writes 1/3 as "0.333333" and negative zero as "0", never "-0".
  EXPECT_EQ(PackRealText(1.0 / 3), "0.333333");
  EXPECT_EQ(PackRealText(-0.0), "0");
  // Flag digits come back as read. Eagle3D: field 5 holds 2 or 3 (the LCD dialogs), field 20
  // holds 2 (an empty logo string).
  const std::string lcd = "LCD:0:1:0:0:3:0:0:0:0:0:0:0:0:0:0:0:0:0:0:2:0:0:0:" + Fields(24, 30) + "M(:d:e";
  // Field 5 (LedOptions) holds 3 and field 20 (ChooseLogo) holds 2. Flags keep such digits instead
  // of squeezing them to 0 or 1, so the line encodes back unchanged.
  ASSERT_TRUE(DecodePackLine(lcd, 1, a));
  EXPECT_EQ(a.LedOptions, 3);
  EXPECT_EQ(a.ChooseLogo, 2);
  ASSERT_TRUE(EncodePackLine(a, out));
  EXPECT_EQ(out, lcd);
}

// A colon in any field before 33 would move the later fields, so EncodePackLine refuses it, leaves
// the output string as given and names the field by its caption in the message. A line break is
// refused even in field 33, where colons are allowed.
TEST(PackCodec, RefusesTextThatWouldShiftFields) {
  LanguageGuard fr(1);
  TLAssign a;
  ASSERT_TRUE(DecodePackLine(kPackTemplateLine, 1, a));
  std::string line = "unchanged";
  a.PackageName = "A:B";
  EXPECT_FALSE(EncodePackLine(a, line));
  EXPECT_EQ(line, "unchanged");
  EXPECT_NE(LastMessage.find("[00] Nom du boitier"), std::string::npos);
  a.PackageName = "AB";
  a.CommentEnFr = "two\r\nlines";
  EXPECT_FALSE(EncodePackLine(a, line));
  a.CommentEnFr = "field 33 may hold : colons";
  ASSERT_TRUE(EncodePackLine(a, line));
  std::string field;
  ASSERT_TRUE(GetLineField(line, 33, field));
  EXPECT_EQ(field, "field 33 may hold : colons");
  EXPECT_TRUE(PackFieldTextAllowed(33, "a:b"));
  EXPECT_FALSE(PackFieldTextAllowed(32, "a:b"));
  EXPECT_FALSE(PackFieldTextAllowed(0, "a\nb"));
}

TEST(PackCodec, FieldAccessInPlace) {
  // The last field of a line runs to its end, whatever its number.
  const std::string l33 = "P:" + Fields(1, 30) + "M(:De";  // 33 fields, no final ":"
  const std::string l34 = l33 + ":En: a:b";
  struct Get { std::string line; int n; bool ok; std::string field; };
  // A number past the last field fails and leaves the output as given, except 33, which reads as
  // empty on a shorter line. A trailing ":" makes one more, empty field.
  const Get gets[] = {{"a:b:c", 2, true, "c"},  {"a:b:c", 5, false, "same"}, {"a:b:c", 0, true, "a"},
                      {"a:b:c", 1, true, "b"},  {"a:b:c", 33, true, ""},      {"a:b:c:", 3, true, ""},
                      {l33, 32, true, "De"},    {l33, 33, true, ""},          {l34, 32, true, "De"},
                      {l34, 33, true, "En: a:b"}};
  for (const auto& g : gets) {
    std::string f = "same";
    EXPECT_EQ(GetLineField(g.line, g.n, f), g.ok) << g.line << " " << g.n;
    EXPECT_EQ(f, g.field) << g.line << " " << g.n;
  }
  struct Rep { std::string line; int n; bool ok; std::string result; };
  // Replacing field 33 of a short line fails, while on a 33-field line it appends ":x". Because
  // the last field runs to the line's end, replacing field 33 of l34 drops all of "En: a:b", and
  // replacing field 32 keeps it.
  const Rep reps[] = {{"a:b:c:", 1, true, "a:x:c:"},  {"a:b:c", 2, true, "a:b:x"},
                      {"a:b:c", 0, true, "x:b:c"},    {"a:b", 33, false, "same"},
                      {"a:b", 3, false, "same"},      {l33, 32, true, "P:" + Fields(1, 30) + "M(:x"},
                      {l33, 33, true, l33 + ":x"},    {l34, 33, true, l33 + ":x"},
                      {l34, 32, true, "P:" + Fields(1, 30) + "M(:x:En: a:b"}};
  for (const auto& r : reps) {
    std::string out = "same";
    EXPECT_EQ(ReplaceLineField(r.line, r.n, "x", out), r.ok) << r.line << " " << r.n;
    EXPECT_EQ(out, r.result) << r.line << " " << r.n;
  }
  // Length is no limit: "Fichier_CPS" (11 bytes) becomes "Q", so the line shrinks by 10 even with
  // 3000 extra bytes.
  std::string longLine = std::string(kPackTemplateLine) + std::string(3000, 'z');
  std::string out;
  ASSERT_TRUE(ReplaceLineField(longLine, 0, "Q", out));
  EXPECT_EQ(out.size(), longLine.size() - std::string("Fichier_CPS").size() + 1);
}

// IsCommentLine needs at least one character after "//", and IsDataLine takes any non-empty line,
// so "//" alone is data. FieldCaption writes "[nn] " and the caption text. A number it does not
// know, such as 34, leaves the string as it was, here still the caption for field 9.
TEST(PackCodec, ClassifiesLinesAndNamesFields) {
  EXPECT_TRUE(IsCommentLine("//x"));
  EXPECT_FALSE(IsCommentLine("//"));
  EXPECT_TRUE(IsDataLine("//"));
  EXPECT_TRUE(IsDataLine("/x"));
  EXPECT_FALSE(IsDataLine(""));
  std::string t;
  FlagChar(7, t);
  EXPECT_EQ(t, "1");
  std::string caption = "keep";
  for (int lang : {2, 3}) {
    LanguageGuard g(lang);
    FieldCaption(9, true, caption);
    EXPECT_EQ(caption, "[09] SMD resistor");
  }
  LanguageGuard fr(1);
  FieldCaption(34, true, caption);
  EXPECT_EQ(caption, "[09] SMD resistor");
  FieldCaption(1, false, caption);
  EXPECT_EQ(caption, "[01] Sortir le nom ? (0=Non / 1=Oui)");
  // Set directly, without its own guard; fr restores the language when the test ends.
  TriMessage.Langue = 2;
  FieldCaption(27, true, caption);
  EXPECT_EQ(caption, "[27] Malla sobre el paquete ");
}

// Every real Eagle3D line goes through the codec without loss. Two cases differ, as the
// format says: an empty field 33 takes the text of field 32, and a line of 33 fields gets its
// 34th that way. Lines whose macro stands in field 30 (a field is missing) are refused.
TEST(PackCodec, RealPackFilesRoundTrip) {
  // Messages count lines from 1, as do the refused numbers: 1194 and 2200 to 2221 in 3dpack.dat.
  LanguageGuard fr(1);
  struct Table { const char* name; size_t lines; std::vector<size_t> refused; };
  std::vector<size_t> refused3dpack = {1194};
  for (size_t n = 2200; n <= 2221; ++n) refused3dpack.push_back(n);
  const Table tables[] = {{"3dpack.dat", 3400, refused3dpack}, {"3dusrpac.dat", 14, {}}};
  for (const auto& table : tables) {
    platform::Lines lines;
    ASSERT_TRUE(platform::ReadTextLines(EagleTable(table.name), lines)) << table.name;
    EXPECT_EQ(lines.size(), table.lines);
    std::vector<size_t> refused;
    int decoded = 0, comment33 = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (!IsDataLine(line)) continue;
      TLAssign a;
      if (!DecodePackLine(line, static_cast<int>(i + 1), a)) {
        refused.push_back(i + 1);
        EXPECT_EQ(LastMessage, "Ligne " + std::to_string(i + 1) +
                                   ": Ligne d'association incorrecte( " + line + " )");
        continue;
      }
      ++decoded;
      std::string encoded;
      ASSERT_TRUE(EncodePackLine(a, encoded)) << line;
      std::string field32, field33, expected = line;
      ASSERT_TRUE(GetLineField(line, 32, field32)) << line;
      GetLineField(line, 33, field33);
      // An empty field 33 in the file is written with field 32's text, so the expected line gets
      // that copy too.
      if (field33.empty()) {
        ASSERT_TRUE(ReplaceLineField(line, 33, field32, expected)) << line;
        ++comment33;
      }
      EXPECT_EQ(encoded, expected) << table.name << ":" << i + 1;
      for (int n = 0; n <= 33; ++n) {
        std::string field, rebuilt;
        if (!GetLineField(line, n, field)) continue;
        // Writing a field back unchanged must rebuild the same line. Field 33 is left out: on a
        // 33-field line it reads as "", and writing it adds a ":".
        if (ReplaceLineField(line, n, field, rebuilt) && n < 33) { EXPECT_EQ(rebuilt, line) << n; }
      }
      // The comment of every line can be set, a 33-field line's included.
      std::string commented, back;
      ASSERT_TRUE(ReplaceLineField(line, 33, "Kommentar: neu", commented)) << line;
      ASSERT_TRUE(GetLineField(commented, 33, back));
      EXPECT_EQ(back, "Kommentar: neu");
      ASSERT_TRUE(GetLineField(commented, 32, back));
      EXPECT_EQ(back, field32);
    }
    EXPECT_EQ(refused, table.refused) << table.name;
    EXPECT_GT(decoded, 0) << table.name;
    EXPECT_GT(comment33, 0) << table.name;
  }
}

// JoinTextLines with no layout joins with "\r\n", so loading and saving through TStringListFile
// must keep CRLF and all 3400 lines.
TEST(PackCodec, RealFileSavesBackByteForByteWithCrLf) {
  platform::Lines lines;
  ASSERT_TRUE(platform::ReadTextLines(EagleTable("3dpack.dat"), lines));
  testing_support::TempFolder dir;
  const std::string crlf = platform::JoinTextLines(lines);
  testing_support::WriteFile(dir / "crlf.dat", crlf);
  TStringListFile file;
  ASSERT_TRUE(file.LoadFromFile(dir / "crlf.dat"));
  ASSERT_TRUE(file.SaveToFile(dir / "again.dat"));
  EXPECT_EQ(testing_support::ReadFile(dir / "again.dat"), crlf);
  EXPECT_EQ(file.Strings.size(), 3400u);
}

// DetectTextLayout takes the first line end it meets ("a\n\r\nb\n" gives "\n"). Text with no line
// end gets "\r\n", and finalLineEnd is true for empty text. Joining must give back the bytes
// except where a "\r" stands in text whose end is "\n".
TEST(TextFile, LayoutAndUtf8Detection) {
  struct Case { std::string bytes; const char* lineEnd; bool finalEnd; };
  const Case cases[] = {{"a\nb\n", "\n", true},   {"a\r\nb", "\r\n", false}, {"a\rb\r", "\r", true},
                        {"", "\r\n", true},       {"one", "\r\n", false},     {"a\n\r\nb\n", "\n", true}};
  for (const auto& c : cases) {
    const platform::TextLayout layout = platform::DetectTextLayout(c.bytes);
    EXPECT_EQ(layout.lineEnd, c.lineEnd) << c.bytes;
    EXPECT_EQ(layout.finalLineEnd, c.finalEnd) << c.bytes;
    platform::Lines lines;
    platform::SplitTextLines(c.bytes, lines);
    if (c.bytes.find('\r') == std::string::npos || std::string(c.lineEnd) != "\n") {
      EXPECT_EQ(platform::JoinTextLines(lines, layout), c.bytes) << c.bytes;
    }
  }
  struct Utf8 { std::string bytes; bool utf8; };
  // IsUtf8Text is true only for text that holds a multibyte sequence and is valid throughout.
  // Plain ASCII, a lone Windows-1252 byte, overlong forms, surrogates and cut sequences all give
  // false.
  const Utf8 texts[] = {{"plain ASCII", false},           {"10\xC2\xB0 C", true},
                        {"R\xC3\xBC" "ckseite", true},    {"Windows \xB0", false},
                        {"\xC0\xAF overlong", false},     {"\xED\xA0\x80 surrogate", false},
                        {"cut \xE2\x82", false},          {"\xF0\x9F\x98\x80 four", true}};
  for (const auto& t : texts) EXPECT_EQ(platform::IsUtf8Text(t.bytes), t.utf8) << t.bytes;
}
