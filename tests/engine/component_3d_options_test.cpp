#include <gtest/gtest.h>

#include "engine/engine.h"
#include "option_answers.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/sysinfo.h"
#include "test_support.h"

namespace {

TLAssign LedLine() {
  TLAssign a;
  a.PackageName = "LED5";
  a.PovMacro = "LED(";
  a.LedOptions = 1;
  return a;
}

std::string LedArgs(const std::string& ini, const std::string& value = "LED5") {
  TAssignString r;
  ComponentObjectText(LedLine(), 0, {}, "LED5", value, ini, r, 0);
  return r.ObjectText;
}

}  // namespace

TEST(Option3D, FirstLedStoresItsSectionAndTheNextAskShowsIt) {
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  testing_support::TempFolder temp;
  const std::string ini = temp / "Pakvue_option.ini";
  Option3D.Mode = 0;
  EXPECT_EQ(LedArgs(ini), "object{LED(rgb<1,0,0>,0.5,5)}");
  ASSERT_EQ(dialog.asks.size(), 1u);
  EXPECT_FALSE(dialog.asks[0].sectionFound);
  platform::ProfileFile f(ini);
  const std::string section = "LED5 / LED5 ( LED5 )";
  EXPECT_EQ(f.ReadSectionKeys(section), (std::vector<std::string>{"color", "tr", "rh"}));
  EXPECT_EQ(f.ReadString(section, "color", ""), "255");
  EXPECT_EQ(f.ReadString(section, "tr", ""), "0.5");
  EXPECT_EQ(f.ReadString(section, "rh", ""), "5");

  // Asked again: the dialog opens with the stored values; a closed dialog keeps them.
  f.WriteString(section, "color", "65280");
  f.WriteString(section, "tr", "0,25");  // written under a comma locale
  dialog.pressOk = false;
  EXPECT_EQ(LedArgs(ini), "object{LED(rgb<0,1,0>,0.25,5)}");
  ASSERT_EQ(dialog.asks.size(), 2u);
  EXPECT_TRUE(dialog.asks[1].sectionFound);
  EXPECT_EQ(dialog.asks[1].shown.Color, 65280);

  // A value that does not read gives its default.
  f.WriteString(section, "rh", "haut");
  f.WriteString(section, "color", "rouge");
  EXPECT_EQ(LedArgs(ini), "object{LED(rgb<1,0,0>,0.25,5)}");
}

TEST(Option3D, ClosingWithoutOkLeavesTheDefaultsNotTheLastPart) {
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  testing_support::TempFolder temp;
  const std::string ini = temp / "opt.ini";
  Option3D = TOption3D{};  // a fresh run: every value zero
  dialog.pressOk = false;
  EXPECT_EQ(LedArgs(ini), "object{LED(rgb<1,0,0>,0.5,5)}");
  EXPECT_FALSE(platform::FileExists(ini));  // nothing stored without OK
  // An earlier part answered other values; a new part without section still gets defaults.
  dialog.pressOk = true;
  dialog.answer.Color = 0xFF0000;
  dialog.answer.RaiseHeight = 2;
  EXPECT_EQ(LedArgs(ini, "A"), "object{LED(rgb<0,0,1>,0.5,2)}");
  dialog.pressOk = false;
  EXPECT_EQ(LedArgs(ini, "B"), "object{LED(rgb<1,0,0>,0.5,5)}");
}

TEST(Option3D, LogoNameIsKeptBesideTheFlag) {
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  testing_support::TempFolder temp;
  const std::string ini = temp / "opt.ini";
  Option3D.Mode = 0;
  AskOption3D(kOptionLogo, "U1 / 74HC00", ini);
  EXPECT_FALSE(dialog.asks.back().sectionFound);
  EXPECT_EQ(dialog.asks.back().shown.Logo.LogoName, "PHILIPS");  // the list's initial choice
  dialog.answer.Logo = {true, "ST"};
  AskOption3D(kOptionLogo, "U1 / 74HC00", ini);
  platform::ProfileFile f(ini);
  EXPECT_EQ(f.ReadString("U1 / 74HC00", "lo", ""), "1");
  EXPECT_EQ(f.ReadString("U1 / 74HC00", "logo", ""), "ST");
  dialog.pressOk = false;
  AskOption3D(kOptionLogo, "U1 / 74HC00", ini);
  EXPECT_TRUE(dialog.asks.back().sectionFound);
  EXPECT_TRUE(dialog.asks.back().shown.Logo.UseLogo);
  EXPECT_EQ(dialog.asks.back().shown.Logo.LogoName, "ST");
  // A section written before the name was kept preselects the list's first choice.
  f.WriteString("OLD / X", "lo", "1");
  AskOption3D(kOptionLogo, "OLD / X", ini);
  EXPECT_EQ(Option3D.Logo.LogoName, "PHILIPS");
}

TEST(Option3D, OnlyTheKeysOfTheKindAreWritten) {
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  testing_support::TempFolder temp;
  const std::string ini = temp / "opt.ini";
  Option3D.Mode = 0;
  dialog.answer.Jumper = true;
  dialog.answer.Socket = true;
  dialog.answer.QuartzHeight = 12.5;
  AskOption3D(kOptionJumper, "J", ini);
  AskOption3D(kOptionSocket, "S", ini);
  AskOption3D(kOptionQuartz, "Q", ini);
  platform::ProfileFile f(ini);
  EXPECT_EQ(f.ReadSectionKeys("J"), std::vector<std::string>{"ca"});
  EXPECT_EQ(f.ReadSectionKeys("S"), std::vector<std::string>{"su"});
  EXPECT_EQ(f.ReadSectionKeys("Q"), std::vector<std::string>{"hq"});
  EXPECT_EQ(f.ReadString("Q", "hq", ""), "12.5");
  EXPECT_EQ(f.ReadString("J", "ca", ""), "1");
  // Reals follow the program's decimal separator in the settings file.
  platform::SetDecimalSeparatorForTests(',');
  AskOption3D(kOptionQuartz, "Q2", ini);
  platform::SetDecimalSeparatorForTests('.');
  EXPECT_EQ(f.ReadString("Q2", "hq", ""), "12,5");
  dialog.pressOk = false;
  AskOption3D(kOptionQuartz, "Q2", ini);
  EXPECT_DOUBLE_EQ(Option3D.QuartzHeight, 12.5);
  // No settings file name: OK stores nothing and raises nothing.
  dialog.pressOk = true;
  AskOption3D(kOptionSocket, "S", "");
  EXPECT_TRUE(Option3D.Socket);
}

TEST(Option3D, ModesDecideWhenTheDialogShows) {
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  testing_support::TempFolder temp;
  const std::string ini = temp / "opt.ini";
  platform::ProfileFile(ini).WriteString("Stored", "su", "1");
  Option3D.Mode = 1;
  AskOption3D(kOptionSocket, "Stored", ini);
  EXPECT_TRUE(dialog.asks.empty());
  EXPECT_TRUE(Option3D.Socket);
  AskOption3D(kOptionSocket, "Missing", ini);
  EXPECT_EQ(dialog.asks.size(), 1u);
  Option3D.Mode = 2;
  Option3D.Socket = true;
  AskOption3D(kOptionSocket, "Stored", ini);
  EXPECT_EQ(dialog.asks.size(), 1u);
  EXPECT_FALSE(Option3D.Socket);  // defaults, the file is not read
  EXPECT_FALSE(Option3D.SectionFound);
  // Without an installed dialog an ask keeps what it read.
  SetOption3DDialog(nullptr);
  Option3D.Mode = 0;
  AskOption3D(kOptionSocket, "Stored", ini);
  EXPECT_TRUE(Option3D.Socket);
  SetOption3DDialog(&dialog);
}

// A stored value the dialog cannot show (a colour that is no RGB colour, a real outside its
// entry's range or too long for POV-Ray, a logo not in the list) reads as its default, on
// every road to the scene: the dialog closed without OK, or not shown (the section known).
// Values within the ranges, bounds included, reach the scene as stored.
TEST(Option3D, StoredValuesTheDialogCannotShowReadAsTheirDefaults) {
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  dialog.pressOk = false;
  testing_support::TempFolder temp;
  const std::string ini = temp / "Pakvue_option.ini";
  const std::string huge = "1" + std::string(300, '0');  // POV-Ray refuses a 301-digit number
  struct Case {
    uint8_t TLAssign::*flag;
    std::vector<std::pair<const char*, std::string>> stored;  // the section's keys
    const char* args;  // the macro's arguments in the scene
  } cases[] = {
      {&TLAssign::LedOptions, {{"color", "65280"}, {"tr", "0.25"}, {"rh", "2"}}, "rgb<0,1,0>,0.25,2"},
      {&TLAssign::LedOptions, {{"color", "0"}, {"tr", "0"}, {"rh", "0"}}, "rgb<0,0,0>,0,0"},
      {&TLAssign::LedOptions, {{"color", "16777215"}, {"tr", "1"}, {"rh", "10"}}, "rgb<1,1,1>,1,10"},
      {&TLAssign::LedOptions, {{"color", "$FF00"}, {"tr", "0,75"}, {"rh", " 2.5 "}}, "rgb<0,1,0>,0.75,2.5"},
      {&TLAssign::LedOptions, {{"color", "garbage"}, {"tr", "1e300"}, {"rh", "-5"}}, "rgb<1,0,0>,0.5,5"},
      {&TLAssign::LedOptions, {{"color", "-1"}, {"tr", "-0.01"}, {"rh", "10.01"}}, "rgb<1,0,0>,0.5,5"},
      {&TLAssign::LedOptions, {{"color", "16777216"}, {"tr", "1.5"}, {"rh", huge}}, "rgb<1,0,0>,0.5,5"},
      {&TLAssign::LedOptions, {{"color", "99999999999999999999"}, {"tr", "nan"}, {"rh", "inf"}}, "rgb<1,0,0>,0.5,5"},
      {&TLAssign::LedOptions, {{"color", "4294967295"}, {"tr", "1e-300"}, {"rh", "1e999"}}, "rgb<1,0,0>,0,5"},
      {&TLAssign::AskQuartzHeight, {{"hq", "12.5"}}, "12.5"},
      {&TLAssign::AskQuartzHeight, {{"hq", "1"}}, "1"},
      {&TLAssign::AskQuartzHeight, {{"hq", "30"}}, "30"},
      {&TLAssign::AskQuartzHeight, {{"hq", "1e300"}}, "10"},
      {&TLAssign::AskQuartzHeight, {{"hq", "-5"}}, "10"},
      {&TLAssign::AskQuartzHeight, {{"hq", "0.99"}}, "10"},
      {&TLAssign::AskQuartzHeight, {{"hq", "30.5"}}, "10"},
      {&TLAssign::AskQuartzHeight, {{"hq", huge}}, "10"},
      {&TLAssign::AskQuartzHeight, {{"hq", "haut"}}, "10"},
      {&TLAssign::JumperOnHeader, {{"ca", "1"}}, "1"},
      {&TLAssign::JumperOnHeader, {{"ca", "2"}}, "1"},  // a whole number other than 0 is true
      {&TLAssign::JumperOnHeader, {{"ca", "oui"}}, "0"},
      {&TLAssign::JumperOnHeader, {{"ca", huge}}, "0"},
      {&TLAssign::ChooseLogo, {{"lo", "1"}, {"logo", "ST"}}, "\"ST\""},
      {&TLAssign::ChooseLogo, {{"lo", "1"}, {"logo", "st"}}, "\"PHILIPS\""},
      {&TLAssign::ChooseLogo, {{"lo", "1"}, {"logo", "ST\" #include \"x"}}, "\"PHILIPS\""},
      {&TLAssign::ChooseLogo, {{"lo", "1"}, {"logo", std::string(300, 'A')}}, "\"PHILIPS\""},
      {&TLAssign::ChooseLogo, {{"lo", "0"}, {"logo", "ATMEL"}}, "\"\""},
  };
  for (const Case& c : cases) {
    TLAssign a;
    a.PackageName = "P1";
    a.PovMacro = "M(";
    a.SocketMacro = "0";
    a.*c.flag = 1;
    const std::string section = a.LedOptions ? "P1 / P1 ( P1 )" : "P1 / P1";
    platform::DeleteFileAt(ini);
    for (const auto& [key, value] : c.stored) platform::ProfileFile(ini).WriteString(section, key, value);
    const std::string expected = std::string("object{M(") + c.args + ")}";
    for (uint8_t mode : {0, 1}) {
      SCOPED_TRACE(std::string(c.args) + ", mode " + std::to_string(mode) + ", " + c.stored.front().second);
      Option3D.Mode = mode;  // 0: the dialog shows and is closed without OK; 1: it is not shown
      dialog.asks.clear();
      StringList lines;
      ASSERT_TRUE(PackageMacroText(TOptionVue3D{}, a, 0, lines, ini));
      EXPECT_EQ(lines[FindLineContaining(lines, "object{")], expected);
      EXPECT_EQ(dialog.asks.size(), mode == 0 ? 1u : 0u);
    }
  }
}
