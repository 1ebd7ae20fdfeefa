/*
 * Turns one decoded pack line into the lines of a scene file, picks the scene file's name and
 * writes that file. SceneFileLines checks the record, adjusts the introduction scene's include and
 * HDRI lines, then appends the header and the package macro; an empty result means refusal, with
 * the reason in LastMessage. SceneFileName and WriteSceneFile both go through ScenePathAllowed,
 * which applies NameFault to the name part, a ".." test to the whole path and LengthFault to its
 * length. WriteSceneFile refuses an empty list, which ties its refusal to that of SceneFileLines.
 */
#include "engine/scene_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/text_and_numbers.h"
#include "engine/scene_field_check.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/textfile.h"

// In Eagle mode, field 8 set means the part has no macro, and then no package is written.
bool ScenePackageWanted(const TLAssign& assign, int soft) { return soft != 1 || assign.HasMacro == 0; }

StringList SceneFileLines(const StringList& intro, const TLAssign* assign,
                          const TOptionVue3D& options, const TSceneFileSettings& settings) {
  // The record check comes before anything is copied, so a refused record never yields a partial
  // scene.
  if (assign && !CheckSceneFields(*assign, settings.LineNumber, settings.Soft)) return {};
  StringList lines = intro;
  lines.reserve(intro.size() + 64);
  // The comparison is exact; when the folders differ, each of the three include lines found is
  // rewritten with the include folder. A folder that SetIncludeLine refuses gives an empty list,
  // with its message already in LastMessage.
  if (settings.IncludeFolder != settings.OutputFolder) {  // paths keep their case
    for (const char* name : {"tools.inc", "user.inc", "cd3d_modele.inc"})
      if (!SetIncludeLine(lines, name, settings.IncludeFolder)) return {};
  }
  if (settings.Soft == 1) {
    // The index runs backwards so that erasing line i leaves the lines still to be visited at
    // their own indices. Because this runs after the include rewriting, a rewritten
    // cd3d_modele.inc include is dropped as well.
    for (size_t i = lines.size(); i-- > 0;)
      if (lines[i].find("cd3d_modele.inc") != std::string::npos) lines.erase(lines.begin() + i);
  }
  SetDeclareSwitch(lines, "HDRIenvironment", options.Hdri != 0);
  lines.emplace_back();
  lines.push_back("// Pakvue " + settings.VersionLabel);
  lines.push_back("// " + settings.AuthorText);
  lines.emplace_back();
  SceneHeaderText(options, lines);
  if (assign && ScenePackageWanted(*assign, settings.Soft) &&
      !PackageMacroText(options, *assign, 0, lines, settings.IniFile, settings.LineNumber, settings.Soft))
    return {};
  return lines;
}

namespace {

// Why a scene file name cannot be used, or "" when it can.
std::string NameFault(const std::string& name) {
  // The order of the tests decides which reason is shown; ".." is refused anywhere in the name, so
  // "a..b" fails too.
  if (name.empty()) return Tri("nom vide", "nombre vacío", "empty name");
  if (name.find_first_of("/\\") != std::string::npos)
    return Tri("séparateur de dossier dans le nom", "separador de carpeta en el nombre",
               "folder separator in the name");
  if (name.find("..") != std::string::npos) return Tri("\"..\" dans le nom", "\"..\" en el nombre", "\"..\" in the name");
  if (HasControlCharacter(name))
    return Tri("caractère de contrôle dans le nom", "carácter de control en el nombre",
               "control character in the name");
  return {};
}

std::string LengthFault(const std::string& path) {
  // The length is counted after conversion to UTF-8, the form in which the path is opened and
  // handed on. Example: 202 ASCII bytes and one "é" make 204 bytes, over the 203 limit.
  const size_t bytes = platform::Cp1252ToUtf8(path).size();
  if (bytes <= kMaxScenePathBytes) return {};
  return Tri("chemin trop long pour POV-Ray", "ruta demasiado larga para POV-Ray", "path too long for POV-Ray") +
         " (" + std::to_string(bytes) + " > " + std::to_string(kMaxScenePathBytes) + ")";
}

std::string Shown(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size() && i < 80; ++i)
    out += (static_cast<unsigned char>(text[i]) < 32 || text[i] == 127) ? '?' : text[i];
  return text.size() > 80 ? out + "..." : out;
}

std::string Refused(const std::string& name, const std::string& fault) {
  return Tri("Nom de fichier de scène refusé", "Nombre de archivo de escena rechazado", "Scene file name refused") +
         ": \"" + Shown(name) + "\": " + fault;
}

}  // namespace

bool SceneNameAllowed(const std::string& name) { return NameFault(name).empty(); }

bool ScenePathAllowed(const std::string& path, std::string& reason) {
  const std::string name = platform::FileNameOf(path);
  std::string fault = NameFault(name);
  // Wrapping the path in "/" lets a leading or trailing ".." part match too: "../x.pov" becomes
  // "/../x.pov/". Only "/" is tested as a separator here.
  if (fault.empty() && ("/" + path + "/").find("/../") != std::string::npos)
    fault = Tri("\"..\" dans le chemin", "\"..\" en la ruta", "\"..\" in the path");
  if (fault.empty()) fault = LengthFault(path);
  if (fault.empty()) return true;
  // `reason` is written only on refusal.
  reason = Refused(name, fault);
  return false;
}

bool SceneFileName(const std::string& folder, const TLAssign& assign, bool imageName, std::string& path) {
  std::string name = kImageSceneName;
  if (!imageName) {
    // The scene is named after the macro less its trailing "(": "DIP8(" gives "DIP8.pov". The bare
    // name is checked before the whole path, so a bad macro name gets its own message.
    const std::string macro = LastChar(assign.PovMacro) == '(' ? DeleteLastChar(assign.PovMacro) : assign.PovMacro;
    const std::string fault = NameFault(macro);
    if (!fault.empty()) {
      LastMessage = Refused(macro, fault);
      return false;
    }
    name = macro + ".pov";
  }
  std::string reason;
  if (!ScenePathAllowed(folder + name, reason)) {
    LastMessage = reason;
    return false;
  }
  // `path` is set only when both checks pass.
  path = folder + name;
  return true;
}

bool WriteSceneFile(const std::string& path, const StringList& lines, std::string* error) {
  std::string reason;
  // Every check comes before fopen, so a refused scene never truncates an existing file.
  if (!ScenePathAllowed(path, reason)) {
    if (error) *error = reason;
    return false;
  }
  if (lines.empty()) {
    if (error) *error = Tri("scène vide", "escena vacía", "empty scene");
    return false;
  }
  for (const std::string& line : lines)
    if (line.find_first_of("\r\n") != std::string::npos) {
      if (error)
        *error = Tri("saut de ligne dans une ligne de la scène", "salto de línea en una línea de la escena",
                     "line break inside a scene line");
      return false;
    }
  const std::string bytes = platform::JoinTextLines(lines);
  // "wb" writes the joined bytes unchanged, with no newline translation by the C library.
  std::FILE* f = std::fopen(platform::Cp1252ToUtf8(path).c_str(), "wb");
  if (!f) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // errno is saved before fclose, which can overwrite it, so a failed write reports its own cause.
  // A failed close alone reports the close's errno.
  const int err = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    if (error) *error = std::strerror(written ? errno : err);
    return false;
  }
  return true;
}
