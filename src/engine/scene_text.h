#pragma once
// The scene text around the component: axes, cameras and grid (header), the package macro
// with the optional cut and the final call, and the editing of the introduction scene
// (include lines with their folder, on/off switches).
#include <cstdint>
#include <string>

#include "engine/pack_line_codec.h"
#include "engine/trilingual_messages.h"

// The scene options, filled from the main window's view controls; flags are non-zero when set.
struct TOptionVue3D {
  uint8_t ViewTopPersp = 0;
  uint8_t ViewTopPersp1 = 0;
  uint8_t ViewBottomPersp = 0;
  uint8_t ViewTop = 0;
  uint8_t ViewBottom = 0;
  uint8_t ViewFront = 0;
  uint8_t ViewSide = 0;
  uint8_t ZoomOut = 0;
  uint8_t ZoomIn = 0;
  uint8_t Grid254 = 0;
  uint8_t Grid127 = 0;
  uint8_t NoGrid = 0;
  uint8_t VerticalGrid = 0;
  uint8_t Rotate180 = 0;
  uint8_t UseValue = 0;
  uint8_t Cut = 0;
  uint8_t AxesXZ = 0;
  uint8_t AxisY = 0;
  uint8_t Hdri = 0;
  int32_t GridLines = 0;
  std::string ValueText;
  bool operator==(const TOptionVue3D&) const = default;
};

// The options as the main window starts: top view in perspective 1, grid of 2.54 mm with
// 10 lines, rotation Y 180°, both axes, value "10K".
TOptionVue3D DefaultViewOptions();

// Appends axes, one camera per set view, and the grid.
void SceneHeaderText(const TOptionVue3D& options, StringList& lines);
// Appends the package macro (ComponentObjectText of the line), the cut macro when the top
// view is cut, and the final call. A cut without a grid declares MaxCoupe itself.
// The record goes through CheckSceneFields first (a package macro always calls a macro, so
// the rules of a line that calls one apply; `lineNumber` names the line in the message): a
// record that fails appends nothing and gives false, the reason in LastMessage. `soft` is the
// program mode (0 Circadel, 1 Eagle), which decides the macro's arguments.
bool PackageMacroText(const TOptionVue3D& options, const TLAssign& assign, int angle,
                      StringList& lines, const std::string& iniFile, int lineNumber = 0, int soft = 0);
// Index (from 0) of the first line holding `text` (exact, case-sensitive), -1 when none.
int FindLineContaining(const StringList& lines, const std::string& text);
// True when POV-Ray reads `path` back whole from between double quotes, in an include line
// or its own options: no '"' and no control character. (An include line's text is taken as
// it stands, a "\" included, which a Linux name may hold; only "\"" would stand for '"'.)
bool PovPathAllowed(const std::string& path);
// Why such a path is refused (current language), the path shown.
std::string PovPathRefusal(const std::string& path);
// Replaces the first line naming `fileName` by an include of path + fileName, preceded by a
// comment naming dir_inc. The path is written as it stands, with a final "/". Nothing when
// no line names the file. False, with nothing changed and the reason in LastMessage, when
// PovPathAllowed refuses the path.
bool SetIncludeLine(StringList& lines, const std::string& fileName, const std::string& path);
// Replaces the first line naming `name` by "#declare <name> = on;" or "... = no;".
void SetDeclareSwitch(StringList& lines, const std::string& name, bool flag);
