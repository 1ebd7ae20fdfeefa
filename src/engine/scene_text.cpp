/*
 * Produces the POV-Ray text of a scene: its header (axes, one camera per chosen view, the ground
 * grid and an optional vertical grid) and the package wrapped in a macro, with an optional cut. It
 * also edits lines of the introduction scene in place: include paths and the HDRI declare switch.
 * The header is built before the package, and the grid's #declare lines supply MaxCoupe, Pas and
 * Max for the parts written after them. DefaultViewOptions gives the option record used when no
 * other is set.
 */
#include "engine/scene_text.h"

#include "common/text_and_numbers.h"
#include "engine/component_object_text.h"
#include "engine/scene_field_check.h"
#include "platform/numbers.h"

namespace {

// One row per selectable view: the option flag that enables it, its caption in each language, and
// the start of its camera statement, to which the angle and the closing "}" are appended.
struct ViewText {
  uint8_t TOptionVue3D::*flag;
  const char* fr;
  const char* es;
  const char* en;
  const char* camera;
  bool wide;  // angle A (top and bottom views) rather than B (front and side views)
};

// The array order is the order in which cameras are written when several views are set.
const ViewText kViews[] = {
    {&TOptionVue3D::ViewTopPersp, "Vue de dessus ( perspective )", "Vista de arriba ( perspectiva )",
     "Top view (perpective)", " camera { location <0,50,-20> look_at <0,0,0> angle ", true},
    {&TOptionVue3D::ViewTopPersp1, "Vue de dessus ( perspective 1)",
     "Vista de arriba ( perspectiva 1)", "Top view ( perpective )",
     " camera { location <-5,50,-20> look_at <0,0,0> angle ", true},
    {&TOptionVue3D::ViewBottomPersp, "Vue de dessous ( perspective )",
     "Vista de abajo ( perspectiva )", "Bottom view ( perpective )",
     "camera { location <0,-50,-20> look_at <0,0,0> angle ", true},
    {&TOptionVue3D::ViewTop, "Vue de dessus", "Vista de arriba", "Top view",
     "camera { location <0,50,0> look_at <0,0,0> angle ", true},
    {&TOptionVue3D::ViewBottom, "Vue de dessous", "Vista de abajo", "Bottom view",
     "camera { location <0,-50,0> look_at <0,0,0> angle ", true},
    {&TOptionVue3D::ViewFront, "Vue de face ( selon Z )", "Vista de frente (según Z)",
     "Front view (according to Z)", "camera { location <0,0,-100> look_at <0,0,0> angle ", false},
    {&TOptionVue3D::ViewSide, "Vue de coté ( selon X )", "Vista lateral (según X)",
     "Side view (according to X)", "camera { location <100,0,0> look_at <0,0,0> angle ", false},
};

// Half width of the cut box when no grid declared MaxCoupe, in mm.
const char* const kCutWithoutGrid = "#declare MaxCoupe = 100;";

}  // namespace

void SceneHeaderText(const TOptionVue3D& o, StringList& lines) {
  if (o.AxesXZ) {
    lines.push_back("// axe X / X axis");
    lines.push_back("cylinder { <0, 0, 0> <30, 0, 0> 0.2 pigment {color <1,0,0>} }");
    lines.push_back(
        "text {  ttf \"arial.ttf\", \"X\", 0.1, 0  pigment {color <1,0,0>} scale 2 rotate<90,0,0> "
        "translate <25,0,1>}");
    lines.push_back("// axe Z / Z axis");
    lines.push_back("cylinder { <0, 0, 0>, <0, 0, 30>, 0.2 pigment {color <1,0,0>}}");
    lines.push_back(
        "text {  ttf \"arial.ttf\", \"Z\", 0.1, 0 pigment {color <1,0,0>} scale 2 rotate<90,0,0> "
        "translate <0,0,28>}");
  }
  if (o.AxisY) {
    lines.push_back("// axe Y / Y axis");
    lines.push_back("cylinder { <0, 0, 0>, <0, 30, 0>, 0.2 pigment {color <0,1,0>}}");
    lines.push_back(
        "text {  ttf \"arial.ttf\", \"Y\", 0.1, 0 pigment {color <0,1,0>} scale 2 rotate<90,0,0> "
        "translate <-2,28,0>}");
  }
  // ZoomOut wins over ZoomIn. The angles are: ZoomOut a 80, b 60; ZoomIn a 40, b 40; neither a 60,
  // b 40.
  const int a = o.ZoomOut ? 80 : (o.ZoomIn ? 40 : 60);
  const int b = o.ZoomOut ? 60 : 40;
  for (const ViewText& v : kViews) {
    if (!(o.*v.flag)) continue;
    lines.push_back("// " + Tri(v.fr, v.es, v.en));
    // Example: ViewTop with no zoom gives "camera { location <0,50,0> look_at <0,0,0> angle 60}".
    lines.push_back(std::string(v.camera) + platform::IntToText(v.wide ? a : b) + "}");
  }
  lines.emplace_back();
  // Returning here skips the declare of MaxCoupe, which is why the cut in PackageMacroText
  // declares it itself when NoGrid is set.
  if (o.NoGrid) return;
  // With GridLines 10 and the 1.27 grid, CGrille is 2, Pas 1.27, Max 20 and MaxCoupe 12.7. With
  // the 2.54 grid they are 1, 2.54, 10 and 25.4. Either way the lines run from -Pas*Max = -25.4 up
  // to below 25.4.
  const double c = o.Grid127 ? 2 : 1;
  for (std::string line : {
           "#declare NbLigne = " + platform::IntToText(o.GridLines) + ";",
           "#declare CGrille = " + FloatToTextTrim(c, 2) + ";",
           std::string("#declare Pas = 2.54 / CGrille;"),
           std::string("#declare Max = NbLigne * CGrille;"),
           std::string("#declare MaxCoupe = NbLigne * Pas;"),
           std::string(),
           std::string("// Balayage X / X grid "),
           std::string("#declare AxeCountX = - Pas * Max;"),
           std::string("#while (AxeCountX < Max* Pas)"),
           std::string("  cylinder { <0, 0, - Pas * Max> <0,0,Pas * Max> 0.05 pigment {color "
                       "<0,0,0>} rotate <180,0,0> translate <AxeCountX,0,0> }"),
           std::string("#declare AxeCountX = AxeCountX + Pas;"),
           std::string("#end"),
           std::string(),
           std::string("// Balayage Z / Z grid"),
           std::string("#declare AxeCountZ = - Pas * Max;"),
           std::string("#while (AxeCountZ < Max* Pas)"),
           std::string("  cylinder { <0, 0, - Pas * Max> <0,0,Pas * Max> 0.08  pigment {color "
                       "<0,0,0>} rotate <0,90,180> translate <0,0,AxeCountZ> }"),
           std::string("#declare AxeCountZ = AxeCountZ + Pas;"),
           std::string("#end"),
       })
    lines.push_back(std::move(line));
  // The vertical grid uses Pas and Max from the ground grid above, so it only follows it. When
  // both views are set, the front view's orientation is used.
  if (o.VerticalGrid && (o.ViewFront || o.ViewSide)) {
    lines.emplace_back();
    lines.push_back("// balayage vertical sur axe X / X grid");
    lines.push_back("#declare AxeCount = - Pas * Max;");
    lines.push_back("#while (AxeCount < Max* Pas)");
    if (o.ViewFront)
      lines.push_back(
          " union { cylinder { <0,- Pas * Max,0> <0,Pas * Max,0> 0.08 }  rotate <0,0,0> translate "
          "<AxeCount,0,0> texture{pigment{White}}}");
    else
      lines.push_back(
          " union { cylinder { <0,- Pas * Max,0> <0,Pas * Max,0> 0.08 }  rotate <0,0,0> translate "
          "<0,0,AxeCount> texture{pigment{White}}}");
    lines.push_back("#declare AxeCount = AxeCount + Pas;");
    lines.push_back("#end ");
  }
}

bool PackageMacroText(const TOptionVue3D& o, const TLAssign& assign, int angle, StringList& lines,
                      const std::string& iniFile, int lineNumber, int soft) {
  // Nothing of a record that the scene check refuses becomes POV-Ray text, whoever calls.
  if (!CheckSceneFields(assign, lineNumber, 0)) return false;
  TVector3 rotation;
  // Rotate180 turns the part half a turn about Y; otherwise the vector is passed as constructed.
  if (o.Rotate180) MakeVector3(rotation, 0, 180, 0);
  TAssignString result;
  // The package name is always the name argument; with UseValue the view's ValueText stands in for
  // it as the value.
  ComponentObjectText(assign, angle, rotation, assign.PackageName,
                      o.UseValue ? o.ValueText : assign.PackageName, iniFile, result, soft);
  lines.emplace_back();
  lines.push_back("// " + Tri("Boitier", "paquete", "Package") + ": " + assign.PackageName);
  lines.push_back("// Macro Povray: " + assign.PovMacro);
  // Wrapping the object in a macro lets the same text be placed alone or as the first operand of
  // the difference below.
  lines.push_back("#macro Pakvue_Package()");
  lines.push_back(result.ObjectText);
  if (!result.SocketText.empty()) {
    lines.push_back("// " + Tri("Macro complémentaire", "Otro macro Pov", "Other Pov macro"));
    lines.push_back(result.SocketText);
  }
  lines.push_back("#end");
  lines.emplace_back();
  // The cut applies only to the top view: the box spans ±MaxCoupe in X and Z and 0 to 100 in Y,
  // and it is subtracted from the package. Without a grid, MaxCoupe is declared here as 100.
  if (o.ViewTop && o.Cut) {
    if (o.NoGrid) lines.push_back(kCutWithoutGrid);
    lines.push_back("#macro Pakvue_Coupe()");
    lines.push_back("  box {<-MaxCoupe,0,-MaxCoupe><MaxCoupe,100,MaxCoupe>}");
    lines.push_back("#end");
    lines.emplace_back();
    lines.push_back("// Synthese");
    lines.push_back("difference{Pakvue_Package() Pakvue_Coupe() " + TranslateText(0, 1, 0) + "}");
  } else {
    lines.push_back("// Synthese");
    lines.push_back("Pakvue_Package()");
  }
  return true;
}

// Returns the index of the first line containing the text, or -1 when none does.
int FindLineContaining(const StringList& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

bool PovPathAllowed(const std::string& path) {
  // A double quote would end the string of an #include line early, and a control character would
  // break the line.
  return path.find('"') == std::string::npos && !HasControlCharacter(path);
}

std::string PovPathRefusal(const std::string& path) {
  return Tri("Chemin refusé par POV-Ray (guillemet ou caractère de contrôle)",
             "Ruta rechazada por POV-Ray (comillas o carácter de control)",
             "Path refused by POV-Ray (double quote or control character)") +
         ": " + path;
}

bool SetIncludeLine(StringList& lines, const std::string& fileName, const std::string& path) {
  // When no line names the file, the list is left unchanged and the call still succeeds.
  const int i = FindLineContaining(lines, fileName);
  if (i < 0) return true;
  std::string folder = path;
  // A "/" is added only when missing: "C:/inc" with "tools.inc" gives "C:/inc/tools.inc".
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (!PovPathAllowed(folder + fileName)) {
    LastMessage = PovPathRefusal(path);
    return false;
  }
  lines[i] = "#include \"" + folder + fileName + "\"";
  // The note is inserted above, so the include line moves to index i + 1.
  lines.insert(lines.begin() + i,
               "//" +
                   Tri("Modifié par Pakvue: Ajout du chemin", "Modificado por Pakvue: Ruta adherida",
                       "Modified by Pakvue: Path added") +
                   ": " + dir_inc);
  return true;
}

void SetDeclareSwitch(StringList& lines, const std::string& name, bool flag) {
  const int i = FindLineContaining(lines, name);
  if (i < 0) return;
  // The whole first line containing the name is replaced, whatever else it held.
  lines[i] = "#declare " + name + " " + "=" + " " + (flag ? "on" : "no") + ";";
}

// Fields not set here keep TOptionVue3D's own defaults.
TOptionVue3D DefaultViewOptions() {
  TOptionVue3D o;
  o.ViewTopPersp1 = 1;
  o.Grid254 = 1;
  o.Rotate180 = 1;
  o.AxesXZ = 1;
  o.AxisY = 1;
  o.GridLines = 10;
  o.ValueText = "10K";
  return o;
}
