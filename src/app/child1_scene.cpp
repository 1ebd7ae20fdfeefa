// The main window's scene files: one line's scene into the include folder, the render
// button (scene into the output folder, then POV-Ray), every line's scene into a folder.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdlib>

#include "app/Traduction.h"
#include "app/child1.h"
#include "app/pack_lines_model.h"
#include "common/com_filmo.h"
#include "common/controls/c_SaisieNombre.h"
#include "common/totale01.h"
#include "common/version_info.h"
#include "engine/u3D2_scene_file.h"
#include "engine/u3D_OptionPac.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/qtext.h"

using platform::FromQ;
using platform::ToQ;

namespace {

// The maker's address on the second header line of every scene.
constexpr const char* kMakerAddress = "https://www.pakvue.org";

// An argument for POV-Ray's own option parser: a path with a blank goes in double quotes.
std::string PovPathOption(const char* option, const std::string& path) {
  // Only a space triggers quoting: "+I" with "/a b/x.pov" gives +I"/a b/x.pov", while "/a/x.pov"
  // gives +I/a/x.pov.
  return path.find(' ') == std::string::npos ? option + path : option + ("\"" + path + "\"");
}

// A display counts as present only when DISPLAY or WAYLAND_DISPLAY is set to a non-empty value.
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

// Copies every view control into ViewOptions; GeneratePovFile calls it right before building the
// scene text, so the scene follows the controls as they stand at that moment.
void TChild::WriteViewOptions() {
  ViewOptions.ViewTopPersp = RBVue1a->isChecked();
  ViewOptions.ViewTopPersp1 = RBVue1b->isChecked();
  ViewOptions.ViewBottomPersp = RBVue2->isChecked();
  ViewOptions.ViewTop = RBVue3->isChecked();
  ViewOptions.ViewBottom = RBVue4->isChecked();
  ViewOptions.ViewFront = RBVue5->isChecked();
  ViewOptions.ViewSide = RBVue6->isChecked();
  ViewOptions.ZoomOut = CBZm->isChecked();
  ViewOptions.ZoomIn = CBZp->isChecked();
  ViewOptions.Grid254 = RBGrille1->isChecked();
  ViewOptions.Grid127 = RBGrille2->isChecked();
  ViewOptions.NoGrid = RBGrille3->isChecked();
  ViewOptions.GridLines = SNNbLigne->ValeurI();
  ViewOptions.VerticalGrid = CBQuadV->isChecked();
  ViewOptions.AxesXZ = CBAxeXZ->isChecked();
  ViewOptions.AxisY = CBAxeY->isChecked();
  ViewOptions.Hdri = CBHDRI->isChecked();
  ViewOptions.UseValue = CB_Valeur->isChecked();
  ViewOptions.ValueText = FromQ(Edit_Valeur->text());
  ViewOptions.Cut = CBCoupe->isChecked();
  ViewOptions.Rotate180 = CBRot->isChecked();
}

// Because && short-circuits, the fields are checked only on a line that decoded, and the result
// also stays in PackageFound for the callers.
bool TChild::DecodeCurrentLine(bool interactive) {
  // Decoded, then its fields checked before any of them becomes POV-Ray text.
  PackageFound = DecodePackLine(CurrentLine, SelectedIndex(), LineAssign) &&
                 CheckSceneFields(LineAssign, SelectedIndex(), Soft);
  // The warning box appears only for interactive use; batch runs rely on LastMessage and the
  // status line.
  if (!PackageFound && interactive) platform::WarningMessage(LastMessage);
  return PackageFound;
}

// Returns true only when the line yielded a package and the scene file was written. PackageFound
// is cleared first and on each failure, so BtnPov2_Click can test it afterwards.
bool TChild::GeneratePovFile(const std::string& line, const std::string& folder, bool interactive) {
  CurrentLine = line;
  PackageFound = false;
  IntroFileName = dir_inc + kIntroductionScene;
  // The introduction scene is checked first, so a missing include folder stops the job before the
  // line is decoded.
  if (!platform::FileExists(IntroFileName)) {
    if (interactive) FileExistsMsg(IntroFileName);
    ShowStatus(1, Tri("Fichier non trouvé", "Archivo no encontrado", "File not found") + ": " + IntroFileName);
    return false;
  }
  // With naming by image, a line that fails to decode still produces a scene without a package;
  // with naming by macro it stops here.
  const bool imageName = RBnom1->isChecked();
  if (!DecodeCurrentLine(interactive)) {
    if (!imageName) {
      if (interactive) ShowStatus(1, LastMessage);
      return false;
    }
    if (interactive) ShowStatus(1, Tri("Décodage ligne", "Decodificando linea", "Decoding line"));
  }
  if (!SceneFileName(folder, LineAssign, imageName, PovFileName)) {
    ShowStatus(1, LastMessage);
    PackageFound = false;
    return false;
  }
  StringList intro;
  if (!LoadTextFile(intro, IntroFileName)) {
    ShowStatus(1, LastMessage);
    PackageFound = false;
    return false;
  }
  WriteViewOptions();
  TSceneFileSettings settings;
  settings.Soft = Soft;
  settings.IncludeFolder = dir_inc;
  settings.OutputFolder = Dir_FsPOV;
  settings.VersionLabel = VersionLabel(VersionLogiciel);
  settings.AuthorText = SuiteAuthorText() + " - " + kMakerAddress;
  settings.IniFile = IniFileName;
  Option3D.Mode = 0;  // ask the options of every LED, jumper, socket, logo or quartz part
  // A null line assignment makes SceneFileLines write the scene without any package.
  PovText = SceneFileLines(intro, PackageFound ? &LineAssign : nullptr, ViewOptions, settings);
  std::string error;
  if (!WriteSceneFile(PovFileName, PovText, &error)) {
    ShowStatus(1, Tri("Ecriture", "Escritura", "Writing") + ": " + PovFileName + ": " + error);
    PackageFound = false;
    return false;
  }
  if (PackageFound) {
    ShowStatus(0, Tri("Création du fichier", "Creando el archivo", "Creating file") + ": " + PovFileName);
    return true;
  }
  ShowStatus(1, Tri("Fichier POV créé, mais sans boitier", "Archivo POV creado, pero sin paquete",
                    "POV file created, but without package"));
  // A scene written without a package still reports failure, so batch counts and the render button
  // ignore it.
  return false;
}

void TChild::BtnPov1Click() {
  CheckDecimalPoint();
  PInfo->clear();
  // Writes the scene into the include folder and never starts POV-Ray.
  GeneratePovFile(EditPackText(), dir_inc, true);
}

void TChild::BtnPov2_Click() {
  CheckDecimalPoint();
  PInfo->clear();
  GeneratePovFile(EditPackText(), Dir_FsPOV, true);
  // POV-Ray starts only when the scene holds a package, which means that writing it succeeded.
  if (!PackageFound) return;
  dir_pvexe = FromQ(EditPovExe->text());
  // POV-Ray reads its options itself: a path holding '"' cannot be quoted for it.
  if (PovFileName.find('"') != std::string::npos || dir_inc.find('"') != std::string::npos) {
    ShowStatus(1, Tri("Chemin refusé par POV-Ray (guillemet)", "Ruta rechazada por POV-Ray (comillas)",
                      "Path refused by POV-Ray (double quote)") + ": " + PovFileName);
    return;
  }
  std::vector<std::string> arguments = {PovPathOption("+I", PovFileName), PovPathOption("+L", dir_inc),
                                        // POV-Ray writes its messages only beside its picture
                                        PovPathOption("+GA", FileBaseName(PovFileName) + ".log")};
  // Without any display, -D asks POV-Ray not to open its preview window.
  if (!HasDisplay()) arguments.push_back("-D");
  // The scene's folder is the working folder, so the relative .log name lands beside the scene.
  RunProgram(dir_pv + dir_pvexe, arguments, LastRenderCommand, platform::FolderOf(PovFileName));
}

void TChild::BtnPov3Click() {
  CheckDecimalPoint();
  int count = 0;
  if (platform::Messages().Ask("Pakvue", Tri("Générer TOUS les fichiers POV de ce fichier Pack ?",
                                             "Generar TODOS los archivos POV de este archivo paquete ?",
                                             "Make ALL Pov file ?"))) {
    // A cancelled folder dialog keeps the current output folder, and generation goes ahead there.
    Dir_FsPOV = SelectFolderPrompt(this, Dir_FsPOV,
                                   Tri("Dossier de destination des fichiers POV à générer:",
                                       "Folder de destino de los ficheros POV a generar:",
                                       "POV generated file path:"));
    RefreshControls();
    const bool nameByMacro = RBNom2->isChecked();
    // Naming by macro is forced for the batch, so lines that fail to decode write no file at all
    // instead of a package-less scene.
    RBNom2->setChecked(true);
    const int selected = SelectedIndex();
    // ListHoldsFile is tested again before each line, so the loop stops if the list stops holding
    // a file part way through.
    for (int i = 0; i < Lines()->Count() && ListHoldsFile(); ++i) {
      SelectIndex(i);  // the line number of the decoder's messages
      if (GeneratePovFile(Lines()->Line(i), Dir_FsPOV, false)) ++count;
    }
    // The user's selection and naming choice are put back once the batch is done.
    SelectIndex(selected);
    if (nameByMacro)
      RBNom2->setChecked(true);
    else
      RBnom1->setChecked(true);
  }
  // The count is shown even when the user declines, in which case it is 0.
  ShowStatus(0, Tri("Nombre de fichiers POV générés", "Numero de los archivos POV generados", "Number of Pov files") +
                    ": " + platform::IntToText(count));
}

void TChild::ShowPovrayIniAdvice() {
  // The path is built by appending, so it relies on the home path ending in '/'.
  const std::string config = platform::SpecialFolderPath(platform::SpecialFolder::Home) + ".povray/3.7/povray.ini";
  // The trailing '/' is dropped so the line reads Library_Path="/x/inc" rather than ending in a
  // slash.
  const std::string inc = DeleteLastChar(dir_inc);
  const std::string l2 = FromQ(LabDir2->text()), l5 = FromQ(LabDir5->text());
  auto text = [&](const char* head, const char* add, const char* file, const char* line) {
    return std::string(head) + "\r-" + l2 + ": " + dir_inc + "\r-" + l5 + ": " + Dir_FsPOV + "\r\r" + add +
           "\r" + file + ": \r" + config + ".\r\r" + line + "\"" + inc + "\"";
  };
  // All three language versions are built, and Tri keeps the one for the active language; "\r"
  // separates the lines of the message.
  const std::string message =
      Tri(text("Ces 2 dossiers sont différents: ", "Vous devez donc ajouter la ligne suivante",
               "au fichier de configuration de PovRay", "Ligne à ajouter: Library_Path="),
          text("Estos dos directories son diferentes: ", "Debe adherir la siguiente línea",
               "En la línea de configuración de POV-Ray", "Línea ha sido adherida: Library_Path="),
          text("These 2 directorys are different: ", "You must thus add the following line",
               "in the file of configuration of PovRay", "Line to be added: Library_Path="));
  platform::Messages().Show(platform::MessageKind::Information, "Pakvue", message);
}
