/*
 * Exercises the text that makes up a POV-Ray scene: the header that SceneHeaderText writes for
 * each view, zoom, axis and grid option; the package macro text with its value, socket and cut;
 * the rewriting of include lines and declare switches; and SceneFileLines, which joins the
 * introduction, the header and the package. The tests change globals and restore them afterwards:
 * the message language through LanguageGuard, dir_inc saved and reset by hand, and Option3D
 * through OptionRecordGuard. AnsweringOptionDialog answers the option questions and records them,
 * and this is how the tests check the section name.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "option_answers.h"
#include "test_support.h"

namespace {

// Sets the message language for a test.
struct LanguageGuard {
  explicit LanguageGuard(int l) : saved(TriMessage.Langue) { TriMessage.Langue = l; }
  // The destructor puts back the language that was active before, so the exact message texts that
  // later tests expect do not depend on the order the tests run in.
  ~LanguageGuard() { TriMessage.Langue = saved; }
  int saved;
};

// Each call fills a fresh list, so the lines of earlier headers never build up.
StringList Header(const TOptionVue3D& o) {
  StringList lines;
  SceneHeaderText(o, lines);
  return lines;
}

// FindLineContaining gives -1 when no line matches and the index of the line otherwise. The match
// is case-sensitive, so "Tools.inc" does not find "tools.inc".
bool Contains(const StringList& lines, const std::string& text) {
  return FindLineContaining(lines, text) >= 0;
}

// This is the smallest record that the scene builders accept. HasMacro and the output flags keep
// their defaults.
TLAssign Package(const std::string& macro) {
  TLAssign a;
  a.PackageName = "DIL8";
  a.PovMacro = macro;
  a.SocketMacro = "0";  // no socket, as a decoded line says it
  return a;
}

}  // namespace

TEST(SceneHeader, CamerasAndAngles) {
  LanguageGuard fr(1);
  TOptionVue3D o;
  o.ViewTopPersp = 1;
  o.NoGrid = 1;
  // With one view and no grid, the header is three lines: the view comment, the camera and a blank
  // line. The perspective camera begins with a space.
  EXPECT_EQ(Header(o), (StringList{"// Vue de dessus ( perspective )",
                                   " camera { location <0,50,-20> look_at <0,0,0> angle 60}", ""}));
  struct Case {
    uint8_t TOptionVue3D::*view;
    bool zoomIn, zoomOut;
    const char* camera;
  };
  const Case cases[] = {
      {&TOptionVue3D::ViewFront, true, false, "camera { location <0,0,-100> look_at <0,0,0> angle 40}"},
      {&TOptionVue3D::ViewFront, false, true, "camera { location <0,0,-100> look_at <0,0,0> angle 60}"},
      {&TOptionVue3D::ViewFront, false, false, "camera { location <0,0,-100> look_at <0,0,0> angle 40}"},
      {&TOptionVue3D::ViewTop, false, true, "camera { location <0,50,0> look_at <0,0,0> angle 80}"},
      {&TOptionVue3D::ViewTop, true, false, "camera { location <0,50,0> look_at <0,0,0> angle 40}"},
      {&TOptionVue3D::ViewTopPersp1, true, true, " camera { location <-5,50,-20> look_at <0,0,0> angle 80}"},
      {&TOptionVue3D::ViewSide, true, true, "camera { location <100,0,0> look_at <0,0,0> angle 60}"},
      {&TOptionVue3D::ViewBottomPersp, false, false, "camera { location <0,-50,-20> look_at <0,0,0> angle 60}"},
      {&TOptionVue3D::ViewBottom, false, false, "camera { location <0,-50,0> look_at <0,0,0> angle 60}"},
  };
  for (const Case& c : cases) {
    TOptionVue3D v;
    // A pointer to member turns on one view flag per case on a fresh options record. The table
    // then fixes the camera angle for each mix of view and zoom flags.
    v.*c.view = 1;
    v.ZoomIn = c.zoomIn;
    v.ZoomOut = c.zoomOut;
    // NoGrid keeps the header at three lines, so lines[1] is always the camera.
    v.NoGrid = 1;
    StringList lines = Header(v);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], c.camera);
  }
  LanguageGuard en(3);
  // ViewTopPersp is still set from above, so two views give five lines, and the second view's
  // comment is at index 2.
  o.ViewSide = 1;
  StringList both = Header(o);
  ASSERT_EQ(both.size(), 5u);
  EXPECT_EQ(both[0], "// Top view (perpective)");
  EXPECT_EQ(both[2], "// Side view (according to X)");
}

TEST(SceneHeader, AxesAndGrids) {
  TOptionVue3D o;
  o.ViewTop = 1;
  o.AxesXZ = 1;
  o.Grid127 = 1;
  o.GridLines = 10;
  o.VerticalGrid = 1;
  StringList lines = Header(o);
  EXPECT_EQ(lines[2],
            "text {  ttf \"arial.ttf\", \"X\", 0.1, 0  pigment {color <1,0,0>} scale 2 rotate<90,0,0> "
            "translate <25,0,1>}");
  EXPECT_FALSE(Contains(lines, "// axe Y"));
  EXPECT_TRUE(Contains(lines, "#declare NbLigne = 10;"));
  EXPECT_TRUE(Contains(lines, "#declare CGrille = 2;"));
  EXPECT_EQ(lines.back(), "#end");
  EXPECT_FALSE(Contains(lines, "vertical"));  // no vertical grid in the top view
  o.ViewTop = 0;
  o.ViewSide = 1;
  o.Grid127 = 0;
  o.AxesXZ = 0;
  // Without Grid127 the grid size becomes 1 instead of 2. The side view moves the grid along Z and
  // the front view moves it along X. The closing "#end " here has a trailing space that the
  // comparison needs.
  o.AxisY = 1;
  lines = Header(o);
  EXPECT_EQ(lines[0], "// axe Y / Y axis");
  EXPECT_TRUE(Contains(lines, "#declare CGrille = 1;"));
  EXPECT_TRUE(Contains(lines, "translate <0,0,AxeCount> texture"));
  EXPECT_EQ(lines.back(), "#end ");
  o.ViewSide = 0;
  o.ViewFront = 1;
  EXPECT_TRUE(Contains(Header(o), "translate <AxeCount,0,0> texture"));
  o.NoGrid = 1;
  EXPECT_FALSE(Contains(Header(o), "AxeCount"));
}

TEST(SceneHeader, PackageMacroAndCut) {
  LanguageGuard fr(1);
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  Option3D.Mode = 0;
  TOptionVue3D o;
  o.Rotate180 = 1;
  TLAssign a = Package("DIP8(");
  // With both output flags set, the package name is passed as both string arguments. The macro
  // text keeps its "(", then the arguments and a trailing comma are added, then ")". Rotate180
  // adds rotate<0,180,0>.
  a.OutputName = a.OutputValue = 1;
  StringList lines;
  PackageMacroText(o, a, 0, lines, "");
  EXPECT_EQ(lines, (StringList{"", "// Boitier: DIL8", "// Macro Povray: DIP8(", "#macro Pakvue_Package()",
                               "object{DIP8(\"DIL8\",\"DIL8\",) rotate<0,180,0>}", "#end", "",
                               "// Synthese", "Pakvue_Package()"}));
  // The value text replaces the package name as the value when asked.
  o.UseValue = 1;
  o.ValueText = "10K";
  o.Rotate180 = 0;
  // SocketReady together with the dialog's yes answer adds the socket macro after its own comment
  // line. The question's section is "name / value text".
  a.SocketReady = 1;
  a.SocketMacro = "SOCK(";
  dialog.answer.Socket = true;
  lines.clear();
  PackageMacroText(o, a, 0, lines, "");
  EXPECT_EQ(lines[4], "object{DIP8(\"DIL8\",\"10K\",)}");
  EXPECT_EQ(lines[5], "// Macro complémentaire");
  EXPECT_EQ(lines[6], "object{SOCK()}");
  EXPECT_EQ(dialog.asks.back().section, "DIL8 / 10K");

  // The cut: only with the top view; declared MaxCoupe only when no grid did.
  a = Package("R(");
  o.Cut = 1;
  lines.clear();
  PackageMacroText(o, a, 0, lines, "");
  EXPECT_FALSE(Contains(lines, "Pakvue_Coupe"));
  o.ViewTop = 1;
  lines.clear();
  PackageMacroText(o, a, 0, lines, "");
  // The cut subtracts Pakvue_Coupe from the package, raised by 1 along Y.
  EXPECT_EQ(lines.back(), "difference{Pakvue_Package() Pakvue_Coupe()  translate<0,1,0>}");
  EXPECT_FALSE(Contains(lines, "#declare MaxCoupe"));
  o.NoGrid = 1;
  lines.clear();
  PackageMacroText(o, a, 0, lines, "");
  // With no grid, MaxCoupe = 100 is declared on the line just before the cut macro.
  EXPECT_EQ(lines[FindLineContaining(lines, "#macro Pakvue_Coupe()") - 1], "#declare MaxCoupe = 100;");
}

TEST(SceneHeader, IncludeLinesAndSwitches) {
  LanguageGuard en(3);
  const std::string saved = dir_inc;
  dir_inc = "/opt/pv/";
  StringList empty;
  EXPECT_EQ(FindLineContaining(empty, "x"), -1);
  StringList lines{"#include \"tools.inc\"", "a", "#include \"user.inc\"", "#declare HDRIenvironment = on;"};
  EXPECT_EQ(FindLineContaining(lines, "tools.inc"), 0);
  EXPECT_EQ(FindLineContaining(lines, "Tools.inc"), -1);
  // An include on the first line is rewritten too.
  SetIncludeLine(lines, "tools.inc", "/opt/pv");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "//Modified by Pakvue: Path added: /opt/pv/");
  EXPECT_EQ(lines[1], "#include \"/opt/pv/tools.inc\"");
  // The folder as it stands: POV-Ray reads a backslash (which a Linux name may hold) as itself.
  // A '"' or a control character it would not read back: nothing is changed.
  struct Folder {
    std::string path;
    std::string include;  // empty: refused
  };
  const Folder folders[] = {
      {"/opt/a\\b/", "#include \"/opt/a\\b/user.inc\""},
      {"/opt/a\\\\b", "#include \"/opt/a\\\\b/user.inc\""},
      {"/opt/end\\", "#include \"/opt/end\\/user.inc\""},
      {"C:\\POV 3\\include\\", "#include \"C:\\POV 3\\include\\/user.inc\""},
      {"/opt/quote\"d/", ""},
      {"/opt/back\\\"quote/", ""},
      {"/opt/tab\tbed/", ""},
      {"/opt/line\nbreak/", ""},
  };
  for (const Folder& f : folders) {
    StringList copy = lines;
    LastMessage.clear();
    // A refused folder returns false, leaves the list exactly as it was and sets LastMessage.
    // Accepted folders follow the same rule of adding "/", even after a trailing backslash.
    EXPECT_EQ(SetIncludeLine(copy, "user.inc", f.path), !f.include.empty()) << f.path;
    if (f.include.empty()) {
      EXPECT_EQ(copy, lines) << f.path;
      EXPECT_EQ(LastMessage, "Path refused by POV-Ray (double quote or control character): " + f.path);
      continue;
    }
    ASSERT_EQ(copy.size(), lines.size() + 1) << f.path;
    EXPECT_EQ(copy[3], "//Modified by Pakvue: Path added: /opt/pv/");
    EXPECT_EQ(copy[4], f.include);
  }
  // lines holds five entries here, so this rewrite of user.inc brings it to six.
  EXPECT_TRUE(SetIncludeLine(lines, "user.inc", "/opt/pv/"));
  // With no matching include line, the folder is never checked and the call returns true.
  EXPECT_TRUE(SetIncludeLine(lines, "absent.inc", "/opt/quote\"d/")) << "no line to change";
  SetIncludeLine(lines, "cd3d_modele.inc", "/x/");
  EXPECT_EQ(lines.size(), 6u);
  // The switch is written as "on" or "no". A name with no declare line adds nothing.
  SetDeclareSwitch(lines, "HDRIenvironment", false);
  EXPECT_EQ(lines[5], "#declare HDRIenvironment = no;");
  SetDeclareSwitch(lines, "HDRIenvironment", true);
  EXPECT_EQ(lines[5], "#declare HDRIenvironment = on;");
  SetDeclareSwitch(lines, "Absent", true);
  EXPECT_EQ(lines.size(), 6u);
  dir_inc = saved;
}

TEST(SceneFile, AssemblesTheIntroductionHeaderAndPackage) {
  LanguageGuard fr(1);
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  const std::string saved = dir_inc;
  dir_inc = "/inc/";
  const StringList intro{"// intro", "#include \"tools.inc\"", "#include \"user.inc\"",
                         "#include \"cd3d_modele.inc\"", "// cd3d_modele.inc models",
                         "#declare HDRIenvironment = no;", "sphere{0,1}"};
  TOptionVue3D o;
  o.ViewTop = 1;
  o.NoGrid = 1;
  o.Hdri = 1;
  TSceneFileSettings s;
  s.IncludeFolder = "/inc/";
  s.OutputFolder = "/inc/";  // the same folder: the include lines stay
  s.VersionLabel = "Version 2.2";
  s.AuthorText = "Auteur - site";
  TLAssign a = Package("DIP8(");
  StringList lines = SceneFileLines(intro, &a, o, s);
  StringList expectedHead = intro;
  // o.Hdri turns the HDRI switch on. After the introduction come a blank line, the version, the
  // author text and another blank line.
  expectedHead[5] = "#declare HDRIenvironment = on;";
  expectedHead.insert(expectedHead.end(), {"", "// Pakvue Version 2.2", "// Auteur - site", ""});
  ASSERT_GT(lines.size(), expectedHead.size());
  EXPECT_EQ(StringList(lines.begin(), lines.begin() + expectedHead.size()), expectedHead);
  EXPECT_EQ(lines.back(), "Pakvue_Package()");

  // Paths keep their case: "/INC/" is another folder.
  s.OutputFolder = "/INC/";
  lines = SceneFileLines(intro, &a, o, s);
  // The comment line added at index 1 pushes the rewritten tools.inc include to index 2.
  EXPECT_EQ(lines[2], "#include \"/inc/tools.inc\"");

  // Another output folder: include lines with the folder; Eagle mode drops cd3d_modele.inc.
  s.OutputFolder = "/out/";
  s.Soft = 1;
  lines = SceneFileLines(intro, nullptr, o, s);
  EXPECT_EQ(lines[0], "// intro");
  EXPECT_EQ(lines[1], "//Modifié par Pakvue: Ajout du chemin: /inc/");
  EXPECT_EQ(lines[2], "#include \"/inc/tools.inc\"");
  EXPECT_EQ(lines[4], "#include \"/inc/user.inc\"");
  EXPECT_EQ(lines[5], "//Modifié par Pakvue: Ajout du chemin: /inc/");  // comment stays
  EXPECT_FALSE(Contains(lines, "cd3d_modele.inc"));
  EXPECT_FALSE(Contains(lines, "Pakvue_Package"));  // line not decoded: no package

  // In Eagle mode a part without a macro (field 8) has the same scene as no line; Circadel's
  // files set field 8 on every line.
  TLAssign none = Package("NOMACRO");
  none.HasMacro = 1;
  EXPECT_FALSE(ScenePackageWanted(none, 1));
  EXPECT_TRUE(ScenePackageWanted(a, 1));
  // In Eagle mode a record that ScenePackageWanted turns down gives exactly the same lines as
  // passing no record at all.
  EXPECT_EQ(SceneFileLines(intro, &none, o, s), lines);
  TLAssign circadel = Package("DIP8(");
  circadel.HasMacro = 1;
  EXPECT_TRUE(ScenePackageWanted(circadel, 0));
  s.Soft = 0;
  // In Circadel mode HasMacro does not stop the package, so the scene still ends with the call.
  EXPECT_EQ(SceneFileLines(intro, &circadel, o, s).back(), "Pakvue_Package()");
  dir_inc = saved;

  std::string path;
  EXPECT_TRUE(SceneFileName("/out/", a, false, path));
  // The scene file name is the macro without its "(" plus ".pov". The last flag true gives
  // Image.pov instead.
  EXPECT_EQ(path, "/out/DIP8.pov");
  EXPECT_TRUE(SceneFileName("/out/", a, true, path));
  EXPECT_EQ(path, "/out/Image.pov");
}

TEST(SceneFile, AnIncludeFolderPovRayCannotReadGivesNoScene) {
  LanguageGuard fr(1);
  const StringList intro{"#version 3.7;", "#include \"tools.inc\"", "#declare HDRIenvironment = no;"};
  TSceneFileSettings s;
  s.OutputFolder = "/scenes/";
  struct Case {
    std::string folder;
    bool written;
  };
  // A backslash is accepted as it stands. A double quote or a control character stops the whole
  // scene and sets the message.
  for (const Case& c : {Case{"/inc\\lude/", true}, Case{"/inc\"lude/", false}, Case{"/inc\x01lude/", false},
                        Case{"/scenes/", true}}) {
    s.IncludeFolder = c.folder;
    LastMessage.clear();
    const StringList scene = SceneFileLines(intro, nullptr, DefaultViewOptions(), s);
    // When the include folder differs from the output folder, a comment is inserted at index 1 and
    // the include moves to index 2. When the two are the same, the line stays at index 1
    // unchanged.
    EXPECT_EQ(!scene.empty(), c.written) << c.folder;
    if (!c.written)
      EXPECT_EQ(LastMessage, "Chemin refusé par POV-Ray (guillemet ou caractère de contrôle): " + c.folder);
    else if (c.folder != s.OutputFolder)
      EXPECT_EQ(scene[2], "#include \"" + c.folder + "tools.inc\"");
    else
      EXPECT_EQ(scene[1], intro[1]);  // the same folder: the line stays as it is
  }
}
