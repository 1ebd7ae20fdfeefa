// The fields of a line that become POV-Ray text, and the names of scene files: what is
// refused, with which message, and that every well-formed real Eagle3D line passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/text_and_numbers.h"
#include "engine/engine.h"
#include "option_answers.h"
#include "pov_text.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "test_support.h"

namespace {

struct LanguageGuard {
  explicit LanguageGuard(int l) : saved(TriMessage.Langue) { TriMessage.Langue = l; }
  ~LanguageGuard() { TriMessage.Langue = saved; }
  int saved;
};

TLAssign Decoded(const std::string& line) {
  TLAssign a;
  EXPECT_TRUE(DecodePackLine(line, 1, a)) << line;
  return a;
}

const char* const kDil8 =
    "DIL8:1:0:0:0:0:1:0:1:0:CD3D_SUPPORT_DIL8(:30:Support tulipe:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:"
    "CD3D_DIL8(:DIL8 auf Sockel:Circuit DIL8 sur support";

}  // namespace

TEST(SceneCheck, RefusesFieldsThatWouldBecomePovRayCode) {
  struct Case {
    int field;         // 0, 10 or 31
    std::string text;
    int soft;
    uint8_t hasMacro;  // field 8
    bool allowed;
  };
  const std::string longName(kMaxPovIdentifier, 'M');
  const Case cases[] = {
      {31, "CD3D_DIL8(", 0, 1, true},
      {31, "_x9(", 0, 0, true},
      {31, longName + "(", 0, 1, true},
      {31, longName + "M(", 0, 1, false},
      {31, std::string(100000, 'A') + "(", 0, 1, false},
      {31, "CD3D_DIL8", 0, 1, false},
      {31, "(", 0, 1, false},
      {31, "", 0, 1, false},
      {31, "9CD3D(", 0, 1, false},
      {31, "CD3D_TO92()#fopen F \"/tmp/x\" write #fclose F CD3D_TO92(", 0, 1, false},
      {31, "CD3D_TO92()#fopen F concat(chr(47),\"tmp\",chr(47),\"x\") write #fclose F X(", 0, 1, false},
      {31, "#include \"/etc/passwd\"(", 0, 1, false},
      {31, "A(B(", 0, 1, false},
      {31, "../../evil(", 0, 1, false},
      {31, "x\ty(", 0, 1, false},
      {31, std::string("x\0y(", 4), 0, 1, false},
      {31, "Parse_String(", 0, 1, false},  // would run the package name as POV-Ray code
      {31, "ARRAYS_WriteDF3(", 0, 1, false},
      {31, "CD3D_DIL8(", 1, 0, true},
      // Eagle mode, field 8 set: no macro is called; a plain name or nothing passes.
      {31, "NOMACRO", 1, 1, true},
      {31, "", 1, 1, true},
      {31, "NOMACRO(", 1, 2, true},
      {31, "NOMACRO\x1b", 1, 1, false},
      {31, "X()#fopen F \"/tmp/x\" write", 1, 1, false},
      {31, "Parse_String(", 1, 1, false},
      // Circadel mode: field 8 set means the part has its macro, checked as any.
      {31, "NOMACRO", 0, 1, false},
      {10, "0", 0, 1, true},
      {10, "CD3D_SUPPORT_DIL8(", 0, 1, true},
      {10, "CD3D_SUPPORT_DIL8", 0, 1, false},
      {10, "", 0, 1, false},
      {10, "S()}#include \"/etc/passwd\" object{S(", 0, 1, false},
      {10, "Parse_String(", 0, 1, false},
      {10, "S\n(", 0, 1, false},
      {0, "DIL8;DIP08;PKG #fopen \"x\"", 0, 1, true},  // written in comments and strings only
      {0, "PKG\\\"x", 0, 1, true},
      {0, "PKG\n#fopen F \"/tmp/x\" write", 0, 1, false},
      {0, "PKG\r#declare X = 1;", 0, 1, false},
      {0, "PKG\tX", 0, 1, false},
      {0, std::string("PKG\0X", 5), 0, 1, false},
      {0, "PKG\x7f", 1, 0, false},
      // Handed to the macro as a string (field 1 is set): POV-Ray keeps 255 bytes at most,
      // two of them for each "\".
      {0, std::string(kMaxPovString, 'N'), 0, 1, true},
      {0, std::string(kMaxPovString + 1, 'N'), 0, 1, false},
      {0, std::string(kMaxPovString - 1, 'N') + "\"", 0, 1, true},
      {0, std::string(kMaxPovString, 'N') + "\"", 0, 1, false},
      {0, std::string(kMaxPovString - 2, 'N') + "\\", 0, 1, true},
      {0, std::string(kMaxPovString - 1, 'N') + "\\", 0, 1, false},
      {0, std::string(100000, 'N'), 1, 0, false},
      {0, std::string(100000, 'N'), 1, 1, true},  // Eagle, field 8 set: no macro, no string
  };
  LanguageGuard french(1);
  for (const Case& c : cases) {
    TLAssign a = Decoded(kDil8);
    a.HasMacro = c.hasMacro;
    (c.field == 0 ? a.PackageName : c.field == 10 ? a.SocketMacro : a.PovMacro) = c.text;
    LastMessage.clear();
    const std::string label = "field " + std::to_string(c.field) + " [" + c.text.substr(0, 40) + "]";
    EXPECT_EQ(CheckSceneFields(a, 7, c.soft), c.allowed) << label;
    if (c.allowed) continue;
    const std::string caption = c.field == 0 ? "[00] Nom du boitier: " : c.field == 10 ? "[10] Macro support: "
                                                                                       : "[31] Macro POV-Ray: ";
    EXPECT_EQ(LastMessage.rfind("Ligne 7: " + caption, 0), 0u) << LastMessage;
    EXPECT_FALSE(HasControlCharacter(LastMessage)) << label;
    EXPECT_LT(LastMessage.size(), 300u) << label;
  }
}

TEST(SceneCheck, MessagesNameTheLineAndTheFieldInEachLanguage) {
  TLAssign a = Decoded(kDil8);
  a.PovMacro = "CD3D_TO92()#fopen(";
  const std::pair<int, const char*> expected[] = {
      {1, "Ligne 12: [31] Macro POV-Ray: un nom de macro POV-Ray suivi de \"(\" est attendu ( CD3D_TO92()#fopen( )"},
      {2, "Linea 12: [31] Macro PovRay: se espera un nombre de macro POV-Ray seguido de \"(\" ( CD3D_TO92()#fopen( )"},
      {3, "Line 12: [31] PovRay macro: a POV-Ray macro name followed by \"(\" is expected ( CD3D_TO92()#fopen( )"},
  };
  for (const auto& [language, text] : expected) {
    LanguageGuard guard(language);
    EXPECT_FALSE(CheckSceneFields(a, 12, 0));
    EXPECT_EQ(LastMessage, text);
  }
  LanguageGuard english(3);
  a = Decoded(kDil8);
  a.SocketMacro = "X";
  EXPECT_FALSE(CheckSceneFields(a, 3, 0));
  EXPECT_EQ(LastMessage, "Line 3: [10] Socket macro: a POV-Ray macro name followed by \"(\", or 0, is expected ( X )");
  a = Decoded(kDil8);
  a.PackageName = "P\nQ";
  EXPECT_FALSE(CheckSceneFields(a, 4, 0));
  EXPECT_EQ(LastMessage, "Line 4: [00] Name package: control character refused ( P?Q )");
}

// The package name is a string of the macro call when field 1 or 2 asks for it, unless the
// LED options replace the arguments: then POV-Ray must keep it whole, at most 255 bytes, a "\"
// counting two (its escape "\\" kept whole) and a '"' one (of its escape "\"" the quote alone
// is kept). What passes builds a scene whose strings all fit.
TEST(SceneCheck, APackageNameHandedToTheMacroFitsAPovRayString) {
  struct Case {
    std::string name;
    uint8_t outputName, outputValue, led;
    bool allowed;
  };
  const std::string longest(kMaxPovString, 'N');
  const std::string backslashes(127, '\\');  // 254 bytes kept
  const Case cases[] = {
      {longest, 1, 0, 0, true},              {longest + "N", 1, 0, 0, false},
      {longest + "N", 0, 1, 0, false},       {longest + "N", 1, 1, 0, false},
      {longest + "N", 0, 0, 0, true},        {longest + "N", 1, 1, 1, true},  // only in comments
      {backslashes + "N", 1, 0, 0, true},    {backslashes + "\\", 1, 0, 0, false},
      {backslashes + "\"", 0, 1, 0, true},   {backslashes + "N\"", 0, 1, 0, false},
      {std::string(kMaxPovString, '"'), 0, 1, 0, true},  // 510 bytes written
      {std::string(kMaxPovString + 1, '"'), 0, 1, 0, false},
      {"SOT143;SOT143_AVAGO;" + longest, 1, 0, 0, false},  // an Eagle list is one name
  };
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  LanguageGuard english(3);
  for (const Case& c : cases) {
    TLAssign a = Decoded(kDil8);
    a.PackageName = c.name;
    a.OutputName = c.outputName;
    a.OutputValue = c.outputValue;
    a.LedOptions = c.led;
    const std::string label = std::to_string(c.name.size()) + " bytes [" + c.name.substr(c.name.size() - 3) + "] flags " +
                              std::to_string(c.outputName) + std::to_string(c.outputValue) + std::to_string(c.led);
    LastMessage.clear();
    ASSERT_EQ(CheckSceneFields(a, 5, 0), c.allowed) << label;
    StringList lines;
    Option3D.Mode = 0;
    EXPECT_EQ(PackageMacroText(DefaultViewOptions(), a, 0, lines, "", 5), c.allowed) << label;
    if (!c.allowed) {
      const std::string bytes = std::to_string(PovStringBytes(c.name));
      EXPECT_EQ(LastMessage.rfind("Line 5: [00] Name package: text too long for a POV-Ray string (" + bytes +
                                      " bytes, 255 at most, \\ counting two) ( ",
                                  0),
                0u)
          << LastMessage;
      EXPECT_LT(LastMessage.size(), 200u) << label;
      EXPECT_TRUE(lines.empty()) << label;
      continue;
    }
    // The scene's own count of what POV-Ray keeps agrees.
    const size_t kept = testing_support::LongestPovString(lines);
    EXPECT_LE(kept, kMaxPovString) << label;
    const bool handed = (c.outputName || c.outputValue) && !c.led;
    EXPECT_EQ(kept, handed ? PovStringBytes(c.name) : 0u) << label;
  }
  // The message in each language.
  TLAssign a = Decoded(kDil8);
  a.PackageName = std::string(kMaxPovString, 'N') + "\\";
  const std::string shown = "( " + std::string(60, 'N') + "... )";
  const std::pair<int, std::string> expected[] = {
      {1, "Ligne 4: [00] Nom du boitier: texte trop long pour une chaîne POV-Ray (257 octets, 255 au plus, \\ "
          "comptant pour deux) " + shown},
      {2, "Linea 4: [00] Nombre del paquete: texto demasiado largo para una cadena POV-Ray (257 bytes, 255 como "
          "máximo, \\ cuenta por dos) " + shown},
      {3, "Line 4: [00] Name package: text too long for a POV-Ray string (257 bytes, 255 at most, \\ counting "
          "two) " + shown},
  };
  for (const auto& [language, text] : expected) {
    LanguageGuard guard(language);
    EXPECT_FALSE(CheckSceneFields(a, 4, 0));
    EXPECT_EQ(LastMessage, text);
  }
}

TEST(SceneCheck, EveryWellFormedRealEagleLinePasses) {
  // The lines of Eagle3D's table whose macro field is not a macro call (line numbers from 1):
  // names without "(", and one with a package list before "=".
  std::set<int> malformed = {238, 523, 1786, 3023, 3355, 3356, 3357, 3358, 3359};
  for (int n = 1540; n <= 1556; ++n) malformed.insert(n);
  struct File {
    const char* name;
    std::set<int> refused;
  };
  for (const File& f : {File{"3dpack.dat", malformed}, File{"3dusrpac.dat", {}}}) {
    platform::Lines lines;
    ASSERT_TRUE(platform::ReadTextLines(testing_support::SourcePath(std::string("tests/data/eagle3d/") + f.name), lines));
    std::set<int> refused;
    int checked = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      TLAssign a;
      if (!IsDataLine(lines[i]) || !DecodePackLine(lines[i], static_cast<int>(i + 1), a)) continue;
      ++checked;
      if (!CheckSceneFields(a, static_cast<int>(i + 1), 1)) refused.insert(static_cast<int>(i + 1));
    }
    EXPECT_EQ(refused, f.refused) << f.name;
    EXPECT_GT(checked, f.refused.empty() ? 10 : 3300) << f.name;
  }
  // The program's sample files, each in its mode.
  for (const auto& [name, soft] : {std::pair{"cd3d_pack.dat", 0}, {"cd3d_packperso.dat", 0}, {"3dpack.dat", 1}, {"3dusrpac.dat", 1}}) {
    platform::Lines lines;
    ASSERT_TRUE(platform::ReadTextLines(testing_support::SourcePath(std::string("data/3D/") + name), lines));
    for (size_t i = 0; i < lines.size(); ++i) {
      TLAssign a;
      if (IsDataLine(lines[i]) && DecodePackLine(lines[i], static_cast<int>(i + 1), a)) {
        EXPECT_TRUE(CheckSceneFields(a, static_cast<int>(i + 1), soft)) << name << ": " << LastMessage;
      }
    }
  }
}

TEST(SceneFileNames, RefuseNamesThatLeaveTheFolderOrThatPovRayCannotTake) {
  LanguageGuard french(1);
  const std::string folder = "/out/scenes/";  // 12 bytes
  const std::string longest(kMaxScenePathBytes - folder.size() - 4, 'M');
  struct Case {
    std::string macro;
    bool allowed;
  };
  const Case cases[] = {
      {"CD3D_DIL8(", true},   {"CD3D_DIL8", true},       {longest + "(", true},
      {longest + "M(", false}, {"../../evil(", false},   {"sub/dir(", false},
      {"/etc/x(", false},     {"a\\b(", false},          {"..(", false},
      {"x..y(", false},       {"x\ty(", false},          {std::string("x\0y(", 4), false},
      {"(", false},           {"", false},               {std::string(100000, 'A') + "(", false},
  };
  for (const Case& c : cases) {
    TLAssign a;
    a.PovMacro = c.macro;
    std::string path = "unchanged";
    LastMessage.clear();
    EXPECT_EQ(SceneFileName(folder, a, false, path), c.allowed) << c.macro.substr(0, 40);
    if (c.allowed) {
      EXPECT_EQ(path, folder + (c.macro.back() == '(' ? c.macro.substr(0, c.macro.size() - 1) : c.macro) + ".pov");
      EXPECT_LE(path.size(), kMaxScenePathBytes);
    } else {
      EXPECT_EQ(path, "unchanged");
      EXPECT_EQ(LastMessage.rfind("Nom de fichier de scène refusé: \"", 0), 0u) << LastMessage;
      EXPECT_FALSE(HasControlCharacter(LastMessage));
    }
  }
  // "Image.pov" in a folder too deep for POV-Ray.
  TLAssign a;
  std::string path;
  EXPECT_TRUE(SceneFileName(folder, a, true, path));
  EXPECT_FALSE(SceneFileName("/" + std::string(kMaxScenePathBytes, 'd') + "/", a, true, path));
  EXPECT_NE(LastMessage.find("chemin trop long pour POV-Ray"), std::string::npos) << LastMessage;
}

TEST(SceneFileNames, WriteSceneFileWritesNothingItCannotHandToPovRay) {
  testing_support::TempFolder dir;
  const StringList ok = {"#version 3.7;", "sphere{0,1}"};
  std::string error;
  ASSERT_TRUE(WriteSceneFile(dir / "fine.pov", ok, &error)) << error;
  const std::pair<std::string, StringList> refused[] = {
      {dir / "../escaped.pov", ok},
      {dir / "sub/../escaped.pov", ok},
      {dir / "a\tb.pov", ok},
      {dir / std::string(kMaxScenePathBytes, 'x') + ".pov", ok},
      {dir / "", ok},
      {dir / "split.pov", {"// comment\n#fopen F \"x\" write", "sphere{0,1}"}},
      {dir / "split2.pov", {"// comment\r#declare X = 1;"}},
  };
  for (const auto& [path, lines] : refused) {
    error.clear();
    EXPECT_FALSE(WriteSceneFile(path, lines, &error)) << path;
    EXPECT_FALSE(error.empty());
  }
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);
  EXPECT_FALSE(platform::PathExists(dir.path() + "../escaped.pov"));
}

TEST(SceneText, AValueBeyondADoubleGivesGoldBandsNotAnError) {
  // A package name of 400 digits is the value of a line with colour bands.
  const std::string huge = "1" + std::string(400, '0');
  double v = 0;
  EXPECT_FALSE(ParseValueWithUnit(huge, v));
  std::string b1, b2, m, t;
  EXPECT_FALSE(ResistorBandTextures(huge, b1, b2, m, t));
  TLAssign a = Decoded(kDil8);
  a.PackageName = huge;
  a.ColorBands = 1;
  TAssignString result;
  ComponentObjectText(a, 0, TVector3{}, a.PackageName, a.PackageName, "", result, 0);
  EXPECT_NE(result.ObjectText.find("T_Gold_5C"), std::string::npos);
}

TEST(SceneCheck, TheSceneBuildersRefuseARecordThatFailsTheCheck) {
  // A caller that skips CheckSceneFields still gets no POV-Ray code out of the record.
  LanguageGuard en(3);
  const StringList intro = {"#version 3.7;", "#include \"tools.inc\"", "#declare HDRIenvironment = no;"};
  TSceneFileSettings settings;
  settings.IncludeFolder = settings.OutputFolder = "/inc/";
  settings.LineNumber = 17;
  const TOptionVue3D options = DefaultViewOptions();
  struct Case {
    const char* label;
    int field;
    std::string text;
    int soft;
  } cases[] = {
      {"directive as the macro", 31, "#fopen F \"/tmp/x\" write", 0},
      {"unsafe standard macro", 31, "Parse_String(", 0},
      {"directive as the socket macro", 10, "#system(", 0},
      {"control character in the name", 0, std::string("DIL\x01" "8"), 0},
      {"directive in Eagle mode", 31, "#fopen F \"/tmp/x\" write", 1},
  };
  testing_support::TempFolder dir;
  for (const auto& c : cases) {
    TLAssign a = Decoded(kDil8);
    a.SocketMacro = "0";
    if (c.field == 0) a.PackageName = c.text;
    if (c.field == 10) a.SocketMacro = c.text;
    if (c.field == 31) a.PovMacro = c.text;
    settings.Soft = c.soft;
    LastMessage.clear();
    const StringList scene = SceneFileLines(intro, &a, options, settings);
    EXPECT_TRUE(scene.empty()) << c.label;
    EXPECT_EQ(LastMessage.rfind("Line 17: ", 0), 0u) << c.label << ": " << LastMessage;
    StringList lines;
    EXPECT_FALSE(PackageMacroText(options, a, 0, lines, "", 17)) << c.label;
    EXPECT_TRUE(lines.empty()) << c.label;
    std::string error;
    EXPECT_FALSE(WriteSceneFile(dir / "refused.pov", scene, &error)) << c.label;
    EXPECT_EQ(error, "empty scene") << c.label;
  }
  EXPECT_FALSE(platform::PathExists(dir / "refused.pov"));
  // The same record with its fields in order builds its scene.
  TLAssign fine = Decoded(kDil8);
  fine.SocketMacro = "0";
  settings.Soft = 0;
  const StringList scene = SceneFileLines(intro, &fine, options, settings);
  ASSERT_FALSE(scene.empty());
  EXPECT_EQ(scene.back(), "Pakvue_Package()");
}

TEST(SceneCheck, RealsAreRefusedBeyondWhatASceneTakes) {
  // A real is written in full: "1e300" would be 301 digits, which POV-Ray refuses ("String
  // too long") after the scene was reported written. Only the fields a scene writes count,
  // and only when the line calls its macro.
  struct Case {
    int field;
    std::string text;  // as the pack line holds it
    int soft;
    uint8_t hasMacro;
    bool allowed;
  };
  const std::string huge = "1" + std::string(300, '0');
  const Case cases[] = {
      {15, "1e300", 0, 1, false},      {16, "-1e300", 0, 1, false},    {17, huge, 0, 1, false},
      {14, "1e7", 0, 1, false},        {11, "1000000.5", 0, 1, false}, {15, "1e300", 1, 0, false},
      {15, "1000000", 0, 1, true},     {16, "-1000000", 0, 1, true},   {14, "359.99", 0, 1, true},
      {11, "1e6", 0, 1, true},         {17, "-0.001", 0, 1, true},
      // not written into a scene
      {13, "1e300", 0, 1, true},       {21, "1e300", 0, 1, true},      {29, "-1e300", 0, 1, true},
      {30, "1e300", 0, 1, true},
      // Eagle mode, field 8 set: no macro is called, no real is written
      {15, "1e300", 1, 1, true},
  };
  LanguageGuard french(1);
  for (const Case& c : cases) {
    std::string line;
    ASSERT_TRUE(ReplaceLineField(kDil8, c.field, c.text, line));
    ASSERT_TRUE(ReplaceLineField(line, 8, std::to_string(c.hasMacro), line));
    TLAssign a = Decoded(line);
    const std::string label = "field " + std::to_string(c.field) + " [" + c.text.substr(0, 20) + "] mode " +
                              std::to_string(c.soft);
    LastMessage.clear();
    EXPECT_EQ(CheckSceneFields(a, 9, c.soft), c.allowed) << label;
    if (!c.allowed) {
      std::string caption;
      FieldCaption(c.field, true, caption);
      EXPECT_EQ(LastMessage.rfind("Ligne 9: " + caption + ": valeur trop grande pour une scène POV-Ray (±1000000 au plus) ( ", 0), 0u)
          << LastMessage;
      EXPECT_LT(LastMessage.size(), 200u) << label;
      continue;
    }
    if (c.soft == 1 && c.hasMacro) continue;
    // What passes is written in few characters: the longest number in the scene.
    OptionRecordGuard guard;
    AnsweringOptionDialog dialog;
    dialog.answer.Socket = true;
    StringList lines;
    Option3D.Mode = 0;
    ASSERT_TRUE(PackageMacroText(DefaultViewOptions(), a, 0, lines, "", 9, c.soft)) << label;
    size_t longest = 0;
    for (const std::string& l : lines) {
      size_t run = 0;
      for (char ch : l) {
        run = (ch >= '0' && ch <= '9') || ch == '.' ? run + 1 : 0;
        longest = std::max(longest, run);
      }
    }
    EXPECT_LE(longest, 16u) << label;
  }
  // The message in each language, the value in its short form.
  std::string line;
  ASSERT_TRUE(ReplaceLineField(kDil8, 15, "1e300", line));
  const TLAssign a = Decoded(line);
  const std::pair<int, const char*> expected[] = {
      {1, "Ligne 4: [15] Décalage de correction en X: valeur trop grande pour une scène POV-Ray (±1000000 au plus) ( 1e+300 )"},
      {2, "Linea 4: [15] Offset de la corrección X: valor demasiado grande para una escena POV-Ray (±1000000 como máximo) ( 1e+300 )"},
      {3, "Line 4: [15] Offset of correction X: value too large for a POV-Ray scene (±1000000 at most) ( 1e+300 )"},
  };
  for (const auto& [language, text] : expected) {
    LanguageGuard guard(language);
    EXPECT_FALSE(CheckSceneFields(a, 4, 0));
    EXPECT_EQ(LastMessage, text);
    // The scene builders refuse it too: no scene, whoever calls them.
    TSceneFileSettings settings;
    settings.LineNumber = 4;
    EXPECT_TRUE(SceneFileLines({"#version 3.7;"}, &a, DefaultViewOptions(), settings).empty());
    StringList lines;
    EXPECT_FALSE(PackageMacroText(DefaultViewOptions(), a, 0, lines, "", 4));
    EXPECT_TRUE(lines.empty());
  }
}
