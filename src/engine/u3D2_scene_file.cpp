#include "engine/u3D2_scene_file.h"

#include "common/totale01.h"

StringList SceneFileLines(const StringList& intro, const TLAssign* assign,
                          const TOptionVue3D& options, const TSceneFileSettings& settings) {
  StringList lines = intro;
  lines.reserve(intro.size() + 64);
  if (!SameTextLocale(settings.IncludeFolder, settings.OutputFolder, true)) {
    for (const char* name : {"tools.inc", "user.inc", "cd3d_modele.inc"})
      SetIncludeLine(lines, name, settings.IncludeFolder);
  }
  if (settings.Soft == 1) {
    for (size_t i = lines.size(); i-- > 0;)
      if (lines[i].find("cd3d_modele.inc") != std::string::npos) lines.erase(lines.begin() + i);
  }
  SetDeclareSwitch(lines, "HDRIenvironment", options.Hdri != 0);
  lines.emplace_back();
  lines.push_back("// Pakvue " + settings.VersionLabel);
  lines.push_back("// " + settings.AuthorText);
  lines.emplace_back();
  SceneHeaderText(options, lines);
  if (assign) PackageMacroText(options, *assign, 0, lines, settings.IniFile);
  return lines;
}

std::string SceneFileName(const std::string& folder, const TLAssign& assign, bool imageName) {
  if (imageName) return folder + kImageSceneName;
  return folder + DeleteLastChar(assign.PovMacro) + ".pov";
}
