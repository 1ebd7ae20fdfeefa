/*
 * Checks the reader and writer of a component stream. The first test builds an object holding one
 * property of each value kind plus a child, writes it, reads it back and requires the rewritten
 * bytes to match. The second feeds hand-built byte strings to the reader and compares either the
 * first property's value or the text of the EStreamError it throws. The helpers at the top
 * assemble those byte strings from a signature, length-prefixed class and object names,
 * little-endian integers and zero end bytes.
 */
#include <gtest/gtest.h>

#include "localisation/loc_binary_component_stream.h"

namespace {

// The length prefix is one byte, so the result is only right for texts under 256 bytes; S("P")
// gives the two bytes 0x01 'P'.
std::string S(const std::string& text) { return static_cast<char>(text.size()) + text; }  // a short string
std::string Head(const std::string& cls = "TLocLang", const std::string& name = "locLang1") {
  return "TPF0" + S(cls) + S(name);
}
// Writes the low byte first, and the cast to unsigned makes negatives work: I32(3) gives 03 00 00
// 00 and I32(-1) gives four 0xFF bytes.
std::string I32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}
// An object with no properties is the header followed by two of these bytes, as the first reader
// case shows.
const std::string kEnd(1, '\0');

// Every value kind the reader knows, written and read back to the same bytes.
TEST(ComponentStream, WriterAndReaderAgreeOnEveryValueKind) {
  TStreamObject o;
  o.ClassName = "TLocLang";
  o.Name = "locLang1";
  o.Flags = 3;
  o.ChildPos = 300;
  TStreamValue set;
  set.Type = TValueType::vaSet;
  set.Set = {"loUseExtUDStrings", "loUseExtCommonStrings"};
  TStreamValue real;
  real.Type = TValueType::vaExtended;
  // Ten bytes passed through as they are; the round trip checks only that they come back
  // unchanged.
  real.Text = std::string("\x00\x00\x00\x00\x00\x00\x00\x80\xFF\x3F", 10);
  TStreamValue wide;
  wide.Type = TValueType::vaWString;
  wide.Text = "Fran\xE7" "ais \x80";
  TStreamValue utf8 = wide;
  utf8.Type = TValueType::vaUTF8String;
  TStreamValue nil;
  nil.Type = TValueType::vaNil;
  TStreamValue items;
  items.Type = TValueType::vaCollection;
  items.Items.push_back({true, 4, {{"Identifier", StreamText("Button1.Font.Size")}, {"PropertyType", StreamIdent("tkInteger")}}});
  items.Items.push_back({false, 0, {{"Values", StreamText("8\x01" "9\x01")}}});
  // The 300-character text cannot fit a one-byte length, so it comes back as a long string; the
  // four integers fit 8, 16, 32 and 64 bits in turn.
  o.Properties = {{"Version", StreamText("6.2.2")},           {"Long", StreamText(std::string(300, 'x'))},
                  {"Small", StreamInteger(-5)},               {"Medium", StreamInteger(-30000)},
                  {"Large", StreamInteger(70000)},            {"Huge", StreamInteger(int64_t{1} << 40)},
                  {"On", StreamBoolean(true)},                {"Off", StreamBoolean(false)},
                  {"Kind", StreamIdent("ttGetDefault")},      {"Options", set},
                  {"Real", real},                             {"Wide", wide},
                  {"Utf8", utf8},                             {"Nothing", nil},
                  {"LangNames.Strings", StreamStrings({"Francais", "Spanish", ""})},
                  {"ExtendedTranslations", items},            {"TranslationData", StreamBinary(std::string("a\0b", 3))}};
  TStreamObject child;
  child.ClassName = "TChild";
  child.Name = "inner";
  o.Children.push_back(child);
  const std::string bytes = WriteComponentStream(o);
  const TStreamObject back = ReadComponentStream(bytes);
  // Rewriting what was read must give the same bytes, so any value the reader changes or drops
  // fails here.
  EXPECT_EQ(WriteComponentStream(back), bytes);
  EXPECT_EQ(back.Flags, 3);
  EXPECT_EQ(back.ChildPos, 300);
  ASSERT_EQ(back.Children.size(), 1u);
  EXPECT_EQ(back.Children[0].Name, "inner");
  // Find matches names without regard to case: "wide" finds "Wide" and "UTF8" finds "Utf8".
  EXPECT_EQ(back.Find("wide")->Value.Text, "Fran\xE7" "ais \x80");
  EXPECT_EQ(back.Find("UTF8")->Value.Text, "Fran\xE7" "ais \x80");
  EXPECT_EQ(back.Find("Huge")->Value.Integer, int64_t{1} << 40);
  EXPECT_EQ(back.Find("Medium")->Value.Integer, -30000);
  EXPECT_EQ(back.Find("Long")->Value.Type, TValueType::vaLString);
  EXPECT_EQ(back.Find("ExtendedTranslations")->Value.Items[0].Index, 4);
  EXPECT_EQ(back.Find("TranslationData")->Value.Text, std::string("a\0b", 3));
}

// One table for the reader: each stream either reads (and its first property's value is
// checked) or fails with a message that names the fault.
TEST(ComponentStream, ReaderTable) {
  // Forty 0x01 tag bytes after the name "P", which the case below names as lists nested too
  // deeply.
  std::string deep = Head() + S("P");
  for (int i = 0; i < 40; ++i) deep += '\x01';
  struct Case {
    const char* name;
    std::string bytes;
    // Matched as a substring of the exception text, not the whole message.
    const char* error;     // nullptr: reads
    const char* text;      // expected text of the first property, when it reads
    int64_t integer = 0;   // expected integer of the first property
  } cases[] = {
      {"object without properties", Head() + kEnd + kEnd, nullptr, "", 0},
      {"short string", Head() + S("Language") + '\x06' + S("Anglais") + kEnd + kEnd, nullptr, "Anglais", 0},
      {"long string", Head() + S("Language") + '\x0C' + I32(3) + "abc" + kEnd + kEnd, nullptr, "abc", 0},
      {"wide string", Head() + S("Language") + '\x12' + I32(2) + std::string("\xE9\x00\xAC\x20", 4) + kEnd + kEnd, nullptr, "\xE9\x80", 0},
      {"16-bit integer", Head() + S("N") + '\x03' + std::string("\xFE\xFF", 2) + kEnd + kEnd, nullptr, "", -2},
      {"inherited object with its position", "TPF0" + std::string("\xF2\x02\x07", 3) + S("TLocLang") + S("x") + kEnd + kEnd, nullptr, "", 0},
      {"wrong signature", "TPF1" + Head().substr(4) + kEnd + kEnd, "TPF0", nullptr},
      {"empty", "", "the data ends", nullptr},
      {"cut in the class name", "TPF0" + std::string("\x08TLoc", 5), "the data ends", nullptr},
      {"cut before the end of the properties", Head() + S("Language"), "the data ends", nullptr},
      {"unknown value tag", Head() + S("P") + '\x30' + kEnd + kEnd, "unknown value tag 48", nullptr},
      {"negative length", Head() + S("P") + '\x0C' + I32(-1) + kEnd + kEnd, "negative length", nullptr},
      {"length past the end", Head() + S("P") + '\x0A' + I32(1000) + "abc" + kEnd + kEnd, "the data ends", nullptr},
      {"wide length past the end", Head() + S("P") + '\x12' + I32(0x40000000) + kEnd + kEnd, "the data ends", nullptr},
      {"lists nested too deeply", deep, "nested too deeply", nullptr},
      {"collection item without its list", Head() + S("P") + '\x0E' + '\x06' + kEnd + kEnd, "without its list", nullptr},
      {"object without a class name", "TPF0" + S("") + S("x") + kEnd + kEnd, "without a class name", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.error) {
      try {
        ReadComponentStream(c.bytes);
        ADD_FAILURE() << "read without an error";
      } catch (const EStreamError& e) {
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
      }
      continue;
    }
    const TStreamObject o = ReadComponentStream(c.bytes);
    // A case whose object has no properties only checks that reading succeeds.
    if (o.Properties.empty()) continue;
    EXPECT_EQ(o.Properties[0].Value.Text, c.text);
    EXPECT_EQ(o.Properties[0].Value.Integer, c.integer);
  }
}

}  // namespace
