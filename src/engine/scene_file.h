#pragma once
// A whole scene file for one pack line, assembled as the main window writes it: the
// introduction scene with its include and HDRI lines adjusted, the four header lines, the
// view options' header, and the package and cut macros.
#include <string>

#include "engine/pack_line_codec.h"
#include "engine/trilingual_messages.h"
#include "engine/scene_text.h"

constexpr const char* kIntroductionScene = "Pakvue_Introduction.pov";
constexpr const char* kImageSceneName = "Image.pov";

// What the scene depends on besides the line and the view options.
struct TSceneFileSettings {
  int Soft = 0;                // 0 Circadel, 1 Eagle (drops every line naming "cd3d_modele.inc")
  std::string IncludeFolder;   // dir_inc
  std::string OutputFolder;    // where the scene is written; include lines get the include
                               // folder when the two differ (in any letter case)
  std::string VersionLabel;    // "Version 2.2"
  std::string AuthorText;      // author and web address of the second header line
  std::string IniFile;         // program settings file holding the per-component options
  int LineNumber = 0;          // the line's number, as the messages name it
};

// True when the line's part is modelled. In Eagle mode (soft 1) field 8 (HasMacro) marks, as
// Eagle3D's tables set it, a part that has no macro (a solder jumper, a test point): its
// scene is written without a package. Circadel's files set field 8 on every line.
bool ScenePackageWanted(const TLAssign& assign, int soft);

// The scene lines: `intro` (the introduction scene's lines), then the header lines and, when
// `assign` is given (the line decoded) and its part is modelled, the package macro.
// options.Hdri sets the switch.
// A given record goes through CheckSceneFields (settings.Soft, settings.LineNumber) first:
// one that fails gives no scene at all, an empty list, with the reason in LastMessage
// (WriteSceneFile refuses an empty list). So does an include folder that the include lines
// would have to name and POV-Ray could not read back (PovPathAllowed).
// The option record's Mode is the caller's (the main window sets 0 before each scene).
StringList SceneFileLines(const StringList& intro, const TLAssign* assign,
                          const TOptionVue3D& options, const TSceneFileSettings& settings);
// The longest scene path, in bytes, that POV-Ray 3.7 takes: with a longer "+I" path it aborts
// ("stack smashing detected") before it reads the scene.
constexpr size_t kMaxScenePathBytes = 203;

// The scene file `path` in `folder`: "Image.pov", or the macro name less its "(" + ".pov".
// A name that is empty, holds "/", "\", ".." or a control character, or a path longer than
// POV-Ray takes, gives false with the reason in LastMessage (current language).
bool SceneFileName(const std::string& folder, const TLAssign& assign, bool imageName, std::string& path);
// True when `name` names a file of its folder and no other: not empty, no "/", "\", ".."
// or control character.
bool SceneNameAllowed(const std::string& name);
// The same rules for a whole scene path: its name part, no ".." part in the folder either,
// and its length. (The folder is the user's choice: the caller decides whether POV-Ray can
// be handed a folder holding a quote or a control character.)
bool ScenePathAllowed(const std::string& path, std::string& reason);

// Writes the scene lines (CR LF after each) over `path` with one plain write: a scene file
// is an output that is rebuilt on demand, so it goes without the flush to disk of a safe
// replace. A path that ScenePathAllowed refuses, an empty list (a scene refused by
// SceneFileLines), or a line holding a line break, writes nothing. False with the reason when the file is not written.
bool WriteSceneFile(const std::string& path, const StringList& lines, std::string* error = nullptr);
