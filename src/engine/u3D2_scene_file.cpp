/*
 * Builds the text of a POV-Ray scene file from the introduction lines, names the file and writes
 * it. SceneFileLines edits a copy of the introduction: it rewrites the include paths, drops the
 * cd3d_modele.inc lines in Eagle mode and sets the HDRI switch. It then appends a comment header,
 * the scene header and, when a record is given, its package macro. WriteSceneFile saves the joined
 * lines as bytes.
 */
#include "engine/u3D2_scene_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/totale01.h"
#include "platform/cp1252.h"
#include "platform/textfile.h"

StringList SceneFileLines(const StringList& intro, const TLAssign* assign,
                          const TOptionVue3D& options, const TSceneFileSettings& settings) {
  StringList lines = intro;
  lines.reserve(intro.size() + 64);
  // Include lines are rewritten only when the two folder strings differ, and the comparison is
  // exact.
  if (settings.IncludeFolder != settings.OutputFolder) {  // paths keep their case
    for (const char* name : {"tools.inc", "user.inc", "cd3d_modele.inc"})
      SetIncludeLine(lines, name, settings.IncludeFolder);
  }
  if (settings.Soft == 1) {
    // Erasing from the end keeps the indices that are still to be visited valid.
    for (size_t i = lines.size(); i-- > 0;)
      if (lines[i].find("cd3d_modele.inc") != std::string::npos) lines.erase(lines.begin() + i);
  }
  SetDeclareSwitch(lines, "HDRIenvironment", options.Hdri != 0);
  lines.emplace_back();
  lines.push_back("// Pakvue " + settings.VersionLabel);
  lines.push_back("// " + settings.AuthorText);
  lines.emplace_back();
  SceneHeaderText(options, lines);
  // The result is not checked, so a record that fails the scene checks simply leaves its macro
  // lines out of the file.
  if (assign) PackageMacroText(options, *assign, 0, lines, settings.IniFile);
  return lines;
}

std::string SceneFileName(const std::string& folder, const TLAssign& assign, bool imageName) {
  if (imageName) return folder + kImageSceneName;
  return folder + DeleteLastChar(assign.PovMacro) + ".pov";
}

bool WriteSceneFile(const std::string& path, const StringList& lines, std::string* error) {
  const std::string bytes = platform::JoinTextLines(lines);
  std::FILE* f = std::fopen(platform::Cp1252ToUtf8(path).c_str(), "wb");
  if (!f) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // errno is kept before fclose can change it, so a failed write reports its own cause rather than
  // that of the close.
  const int err = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    if (error) *error = std::strerror(written ? errno : err);
    return false;
  }
  return true;
}
