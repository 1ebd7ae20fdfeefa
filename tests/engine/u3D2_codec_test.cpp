/*
 * Tests the Eagle3D package-line codec. DecodePackLine splits a colon-separated line into a
 * TLAssign, EncodePackLine writes it back, and GetLineField and ReplaceLineField reach one field
 * by its index from 0 to 33. A line is either decoded in full or refused with LastMessage naming
 * the line number in the current language, and a refused line leaves the record as it was. The
 * real fixture files check that decode, encode and decode again agree, and that a loaded file is
 * saved back byte for byte.
 */
#include <gtest/gtest.h>

#include "engine/u3D2.h"
#include "footprint/u_objet01.h"
#include "platform/textfile.h"
#include <algorithm>
#include "test_support.h"

namespace {

// Sets TriMessage.Langue for one scope and restores the saved value in the destructor, so an
// ASSERT that ends a test early still puts it back.
struct LanguageGuard {
  explicit LanguageGuard(int l) : saved(TriMessage.Langue) { TriMessage.Langue = l; }
  ~LanguageGuard() { TriMessage.Langue = saved; }
  int saved;
};

// Repeats `value:` once for each index from `from` to `to` inclusive. For example, Fields(1, 3)
// gives "0:0:0:", so "PKG:" + Fields(1, 30) fills fields 0 to 30 and the next text starts field
// 31.
std::string Fields(int from, int to, const char* value = "0") {
  std::string s;
  for (int i = from; i <= to; ++i) s += std::string(value) + ":";
  return s;
}

}  // namespace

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
  // The flags are unsigned, so a sum of 0 shows that all three are 0.
  EXPECT_EQ(a.OutputName + a.LedOptions + a.PackageColors, 0);
  std::string line;
  ASSERT_TRUE(EncodePackLine(a, line));
  EXPECT_EQ(line, kPackTemplateLine);
}

TEST(PackCodec, DecodesShortLinesAndRefusesBadOnes) {
  LanguageGuard fr(1);
  // The head ends with field 31, "MAC(", so it alone makes a 32-field line.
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
    // The line number passed in, 7, is the one the error message reports.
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

TEST(PackCodec, BadNumbersLeaveTheRecordAndSayWhichLine) {
  LanguageGuard en(3);
  // Empty, non-numeric and doubly dotted text is refused both in flag field 1 and in field 11, the
  // field that the round-trip test reads as a real.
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

// Field 30 holds a macro name instead of a number, so the decoder reads the bounding box as 0 and
// takes the macro and both comments from one field earlier.
TEST(PackCodec, MacroOneFieldEarlyReadsAsAMissingBoundingBox) {
  const std::string line = "C1825:" + Fields(1, 29) + "CAP_1825(:ceramic cap: more";
  TLAssign a;
  ASSERT_TRUE(DecodePackLine(line, 1, a));
  EXPECT_EQ(a.BoundingBoxMax, 0);
  EXPECT_EQ(a.PovMacro, "CAP_1825(");
  EXPECT_EQ(a.CommentDE, "ceramic cap");
  EXPECT_EQ(a.CommentEnFr, " more");
  // Text that is not a macro name stays an incorrect line.
  EXPECT_FALSE(DecodePackLine("C1825:" + Fields(1, 29) + "oops:M(:a:b", 1, a));
}

TEST(PackCodec, FlagsAndRealsAreWrittenBack) {
  // Field 11 is written with a comma, "12,5", and reads as 12.5. Fields 22 and 23 hold "x" and "y"
  // and still decode.
  std::string line = "P:2:0:0:0:0:0:0:0:0:S(:12,5:c:0.635:-0.3175:1:0:0:0:0:0:90:x:y:" +
                     Fields(24, 30) + "M(:de:en";
  TLAssign a;
  ASSERT_TRUE(DecodePackLine(line, 1, a));
  EXPECT_EQ(a.OutputName, 2);
  EXPECT_DOUBLE_EQ(a.SocketHeight, 12.5);
  std::string out;
  ASSERT_TRUE(EncodePackLine(a, out));
  // On encoding, flag 2 becomes "1", the real gets a point, and the texts in fields 22 and 23 come
  // back as 0.
  EXPECT_EQ(out, "P:1:0:0:0:0:0:0:0:0:S(:12.5:c:0.635:-0.3175:1:0:0:0:0:0:90:0:0:" +
                     Fields(24, 30) + "M(:de:en");
  TLAssign back;
  ASSERT_TRUE(DecodePackLine(out, 1, back));
  EXPECT_EQ(back.AngleX, 0.635);
  EXPECT_EQ(back.AngleY, -0.3175);
  // Reals are written with six decimals at most, and negative zero is written as "0".
  EXPECT_EQ(PackRealText(1.0 / 3), "0.333333");
  EXPECT_EQ(PackRealText(-0.0), "0");
}

TEST(PackCodec, RefusesTextThatWouldShiftFields) {
  LanguageGuard fr(1);
  TLAssign a;
  ASSERT_TRUE(DecodePackLine(kPackTemplateLine, 1, a));
  std::string line = "unchanged";
  a.PackageName = "A:B";
  // A colon outside field 33 would shift every later field. The encoder refuses it, leaves the
  // output line as it was, and names the field by its caption.
  EXPECT_FALSE(EncodePackLine(a, line));
  EXPECT_EQ(line, "unchanged");
  EXPECT_NE(LastMessage.find("[00] Nom du boitier"), std::string::npos);
  a.PackageName = "AB";
  a.CommentEnFr = "two\r\nlines";
  EXPECT_FALSE(EncodePackLine(a, line));
  a.CommentEnFr = "field 33 may hold : colons";
  ASSERT_TRUE(EncodePackLine(a, line));
  std::string field;
  // Field 33 is read to the end of the line, so its colons stay inside it.
  ASSERT_TRUE(GetLineField(line, 33, field));
  EXPECT_EQ(field, "field 33 may hold : colons");
  EXPECT_TRUE(PackFieldTextAllowed(33, "a:b"));
  EXPECT_FALSE(PackFieldTextAllowed(32, "a:b"));
  EXPECT_FALSE(PackFieldTextAllowed(0, "a\nb"));
}

TEST(PackCodec, FieldAccessInPlace) {
  struct Get { const char* line; int n; bool ok; const char* field; };
  const Get gets[] = {{"a:b:c", 2, true, ""},  {"a:b:c", 5, false, "same"}, {"a:b:c", 0, true, "a"},
                      {"a:b:c", 1, true, "b"}, {"a:b:c", 33, true, ""}};
  // A failed read leaves the output string with its earlier text, "same".
  for (const auto& g : gets) {
    std::string f = "same";
    EXPECT_EQ(GetLineField(g.line, g.n, f), g.ok) << g.line << " " << g.n;
    EXPECT_EQ(f, g.field);
  }
  struct Rep { const char* line; int n; bool ok; const char* result; };
  const Rep reps[] = {{"a:b:c:", 1, true, "a:x:c:"}, {"a:b:c", 2, false, "same"},
                      {"a:b:c", 0, true, "x:b:c"},   {"a:b", 33, false, "same"}};
  for (const auto& r : reps) {
    std::string out = "same";
    EXPECT_EQ(ReplaceLineField(r.line, r.n, "x", out), r.ok) << r.line;
    EXPECT_EQ(out, r.result);
  }
  std::string longLine = std::string(kPackTemplateLine) + std::string(3000, 'z');
  std::string out;
  ASSERT_TRUE(ReplaceLineField(longLine, 0, "Q", out));
  EXPECT_EQ(out.size(), longLine.size() - std::string("Fichier_CPS").size() + 1);
}

TEST(PackCodec, ClassifiesLinesAndNamesFields) {
  // A comment line needs text after "//". A bare "//" is read as data, and an empty line is
  // neither.
  EXPECT_TRUE(IsCommentLine("//x"));
  EXPECT_FALSE(IsCommentLine("//"));
  EXPECT_TRUE(IsDataLine("//"));
  EXPECT_TRUE(IsDataLine("/x"));
  EXPECT_FALSE(IsDataLine(""));
  std::string t;
  // Any flag other than 0 is written as "1".
  FlagChar(7, t);
  EXPECT_EQ(t, "1");
  std::string caption = "keep";
  for (int lang : {2, 3}) {
    LanguageGuard g(lang);
    FieldCaption(9, true, caption);
    EXPECT_EQ(caption, "[09] SMD resistor");
  }
  LanguageGuard fr(1);
  // Index 34 lies outside fields 0 to 33, so the caption keeps its earlier text.
  FieldCaption(34, true, caption);
  EXPECT_EQ(caption, "[09] SMD resistor");
  FieldCaption(1, false, caption);
  EXPECT_EQ(caption, "[01] Sortir le nom ? (0=Non / 1=Oui)");
  TriMessage.Langue = 2;
  FieldCaption(27, true, caption);
  EXPECT_EQ(caption, "[27] Malla sobre el paquete ");
}

// Every real Eagle3D line goes through the codec without loss.
TEST(PackCodec, RealPackFilesRoundTrip) {
  for (const char* name : {"eagle3d/3dpack.dat", "eagle3d/3dusrpac.dat"}) {
    platform::Lines lines;
    ASSERT_TRUE(platform::ReadTextLines(testing_support::FixturePath(name), lines)) << name;
    int decoded = 0, refused = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (!IsDataLine(line)) continue;
      // The field count is the colon count plus one, less one when a colon ends the line. For
      // example, "a:b:" counts 2 fields.
      int fields = 1 + static_cast<int>(std::count(line.begin(), line.end(), ':')) -
                   (line.back() == ':' ? 1 : 0);
      TLAssign a;
      bool ok = DecodePackLine(line, static_cast<int>(i + 1), a);
      // Lines with fewer than 32 fields must be refused. The message is French because Langue is 1
      // at this point.
      if (fields < 32) {
        EXPECT_FALSE(ok) << line;
        EXPECT_EQ(LastMessage, "Ligne " + std::to_string(i + 1) +
                                   ": Ligne d'association incorrecte( " + line + " )");
        ++refused;
        continue;
      }
      ASSERT_TRUE(ok) << name << ":" << i + 1 << " " << line;
      ++decoded;
      std::string encoded;
      ASSERT_TRUE(EncodePackLine(a, encoded)) << line;
      TLAssign again;
      ASSERT_TRUE(DecodePackLine(encoded, 1, again)) << encoded;
      // Flags other than 0 are written "1": compare what they mean.
      for (TLAssign* r : {&a, &again})
        for (uint8_t* flag : {&r->OutputName, &r->OutputValue, &r->ColorBands, &r->SmdOffset,
                              &r->LedOptions, &r->SocketReady, &r->AskQuartzHeight, &r->HasMacro,
                              &r->SmdResistor, &r->PartPrefix, &r->JumperOnHeader,
                              &r->ChooseLogo, &r->IncludeCables, &r->IncludeScrews,
                              &r->IncludeHeatsinks, &r->GridOnPackage, &r->PackageColors})
          *flag = *flag != 0;
      // The encoder writes both reserved fields as "0", so the first record is set to match before
      // comparing.
      a.Reserved1 = a.Reserved2 = "0";
      EXPECT_EQ(again, a) << line;
      for (int n = 0; n <= 33; ++n) {
        std::string field, rebuilt;
        if (!GetLineField(line, n, field)) continue;
        // Writing any readable field back with its own text must give the line unchanged.
        if (ReplaceLineField(line, n, field, rebuilt)) EXPECT_EQ(rebuilt, line) << n;
      }
    }
    EXPECT_GT(decoded, 0) << name;
    (void)refused;
  }
}

TEST(PackCodec, RealFileSavesBackByteForByteWithCrLf) {
  platform::Lines lines;
  ASSERT_TRUE(platform::ReadTextLines(testing_support::FixturePath("eagle3d/3dpack.dat"), lines));
  testing_support::TempFolder dir;
  const std::string crlf = platform::JoinTextLines(lines);
  testing_support::WriteFile(dir / "crlf.dat", crlf);
  TStringListFile file;
  ASSERT_TRUE(file.LoadFromFile(dir / "crlf.dat"));
  ASSERT_TRUE(file.SaveToFile(dir / "again.dat"));
  EXPECT_EQ(testing_support::ReadFile(dir / "again.dat"), crlf);
  // The fixture holds 3400 lines, all kept through the load and save.
  EXPECT_EQ(file.Strings.size(), 3400u);
}
