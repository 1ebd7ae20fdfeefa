// The main window's scene files: one line's scene into the include folder, the render
// button (scene into the output folder, then POV-Ray), every line's scene into a folder.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QToolTip>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstdlib>

#include "app/translation_form.h"
#include "app/main_window.h"
#include "app/main_window_line_box.h"
#include "app/pack_lines_model.h"
#include "common/files_and_programs.h"
#include "common/controls/number_entry.h"
#include "common/text_and_numbers.h"
#include "common/version_info.h"
#include "engine/scene_field_check.h"
#include "engine/scene_file.h"
#include "engine/scene_text.h"
#include "engine/component_3d_options.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/cp1252.h"
#include "platform/launcher.h"
#include "platform/textfile.h"

using platform::FromQ;
using platform::ToQ;

namespace {

// The maker's address on the second header line of every scene.
constexpr const char* kMakerAddress = "https://www.pakvue.org";

// A path of ASCII bytes only: the only paths POV-Ray 3.7 opens.
bool AsciiPath(const std::string& path) {
  for (unsigned char c : path)
    if (c >= 0x80) return false;
  return true;
}

// An argument for POV-Ray's own option parser: the path always in double quotes, so that a
// blank, "=" or ";" in it stays part of the path.
std::string PovPathOption(const char* option, const std::string& path) { return option + ("\"" + path + "\""); }

// POV-Ray's report of an error: its lines from the first that reports an error to the end
// of the messages, each message whole (POV-Ray continues a long one on lines that begin with
// a blank), preceded by what places that error: the "File: ... Line: ..." line and, when
// POV-Ray quotes the scene, its "File Context (n lines):" and the scene lines it quotes.
// `reason` is the first error's line; empty when no line reports one.
struct ErrorReportLines {
  std::vector<std::string> lines;
  std::string reason;
};

ErrorReportLines ErrorReport(const std::string& messages) {
  constexpr size_t kMaxLines = 40;
  // The scene lines a context quotes: POV-Ray names how many, at most this many are taken.
  constexpr ptrdiff_t kMaxContextLines = 20;
  const auto holds = [](const std::string& line, std::initializer_list<const char*> marks) {
    for (const char* mark : marks)
      if (line.find(mark) != std::string::npos) return true;
    return false;
  };
  const auto reportsError = [&](const std::string& line) {
    return holds(line, {"Error:", "error:", "Fatal error", "Render failed"});
  };
  const auto startsWith = [](const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; };
  platform::Lines raw;
  platform::SplitTextLines(messages, raw);
  std::vector<std::string> lines;
  for (const std::string& line : raw) {
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    // A message goes on over the lines that begin with a blank (the scene lines it quotes
    // are its own lines, whatever they begin with).
    if (line[0] == ' ' && !lines.empty() && holds(lines.back(), {"Error", "error", "Warning"}))
      lines.back() += line;  // the continuation keeps its blank as the separator
    else
      lines.push_back(line);
  }
  const auto first = std::find_if(lines.begin(), lines.end(), reportsError);
  if (first == lines.end()) return {};
  auto start = first;
  if (start != lines.begin() && startsWith(*std::prev(start), "File: ")) {
    --start;
  } else {
    // The quoted scene lines lie between the context's header and the error.
    for (auto it = first; it != lines.begin() && first - it <= kMaxContextLines + 1;) {
      --it;
      if (reportsError(*it)) break;
      if (!startsWith(*it, "File Context (")) continue;
      start = it;
      if (it != lines.begin() && startsWith(*std::prev(it), "File: ")) --start;
      break;
    }
  }
  ErrorReportLines report;
  // POV-Ray's own words and the paths it names are UTF-8; the scene lines it quotes are the
  // scene's Windows-1252 bytes.
  for (auto it = start; it != lines.end() && report.lines.size() < kMaxLines; ++it) {
    const std::string text = platform::Utf8ToCp1252(*it);
    report.lines.push_back(platform::Cp1252ToUtf8(text) == *it ? text : *it);
    if (it == first) report.reason = report.lines.back();
  }
  return report;
}

// The status panel's tooltip: the whole text behind a status, shown only while that status
// is (a later status has none).
class StatusDetails : public QObject {
 public:
  explicit StatusDetails(QLabel* panel) : QObject(panel), panel_(panel) {
    setObjectName(QStringLiteral("StatusDetails"));
    panel->installEventFilter(this);
  }
  static void Show(QLabel* panel, const std::string& details) {
    auto* self = dynamic_cast<StatusDetails*>(panel->findChild<QObject*>(QStringLiteral("StatusDetails")));
    if (!self) self = new StatusDetails(panel);
    self->shown_ = panel->text();
    panel->setToolTip(ToQ(details));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == panel_ && event->type() == QEvent::ToolTip && panel_->text() != shown_) {
      QToolTip::hideText();
      return true;  // the tooltip belongs to an earlier status
    }
    return false;
  }

 private:
  QLabel* panel_;
  QString shown_;
};

// The picture POV-Ray writes beside its scene, under the scene's name.
std::string RenderedPicture(const std::string& scene, qint64 since) {
  const std::string base = RemoveFileExt(scene);
  for (const char* ext : {".png", ".bmp", ".tga", ".jpg", ".ppm", ".exr", ".hdr"}) {
    const QFileInfo info(ToQ(base + ext));
    if (info.exists() && info.lastModified().toMSecsSinceEpoch() >= since) return base + ext;
  }
  return {};
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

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

bool TChild::DecodeCurrentLine(bool interactive) {
  // Lines are named as the line counter shows them, from 1; a decoded line's fields are
  // checked before any of them becomes POV-Ray text.
  PackageFound = DecodePackLine(CurrentLine, SelectedIndex() + 1, LineAssign) &&
                 CheckSceneFields(LineAssign, SelectedIndex() + 1, Soft);
  if (!PackageFound && interactive) platform::WarningMessage(LastMessage);
  return PackageFound;
}

bool TChild::GeneratePovFile(const std::string& line, const std::string& folder, bool interactive) {
  CurrentLine = line;
  PackageFound = false;
  sceneFailure_ = SceneFailure::None;
  IntroFileName = dir_inc + kIntroductionScene;
  if (!platform::FileExists(IntroFileName)) {
    if (interactive) FileExistsMsg(IntroFileName);
    ShowStatus(1, Tri("Fichier non trouvé", "Archivo no encontrado", "File not found") + ": " + IntroFileName);
    sceneFailure_ = SceneFailure::Introduction;
    return false;
  }
  // No field may carry a line break or another control character into the scene.
  if (ControlCharCount(LineToQ(line)) > 0) {
    const std::string n = platform::IntToText(SelectedIndex() + 1);
    ShowStatus(1, Tri("Ligne " + n + ": caractère de contrôle refusé dans la ligne",
                      "Linea " + n + ": carácter de control rechazado en la línea",
                      "Line " + n + ": control character refused in the line"));
    sceneFailure_ = SceneFailure::Line;
    return false;
  }
  const bool imageName = RBnom1->isChecked();
  if (!DecodeCurrentLine(interactive)) {
    if (!imageName) {
      if (interactive) ShowStatus(1, LastMessage);
      sceneFailure_ = SceneFailure::Line;
      return false;
    }
    if (interactive) ShowStatus(1, Tri("Décodage ligne", "Decodificando linea", "Decoding line"));
  }
  if (!SceneFileName(folder, LineAssign, imageName, PovFileName)) {
    ShowStatus(1, LastMessage);
    PackageFound = false;
    sceneFailure_ = SceneFailure::Name;
    return false;
  }
  StringList intro;
  if (!LoadTextFile(intro, IntroFileName)) {
    ShowStatus(1, LastMessage);
    PackageFound = false;
    sceneFailure_ = SceneFailure::Introduction;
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
  settings.LineNumber = SelectedIndex() + 1;
  Option3D.Mode = 0;  // ask the options of every LED, jumper, socket, logo or quartz part
  PovText = SceneFileLines(intro, PackageFound ? &LineAssign : nullptr, ViewOptions, settings);
  if (PackageFound && !ScenePackageWanted(LineAssign, Soft)) PackageFound = false;  // a part without a macro
  if (PovText.empty()) {
    // The engine refused the scene (an include folder POV-Ray cannot read) and says why;
    // every line would fail alike.
    ShowStatus(1, LastMessage);
    PackageFound = false;
    sceneFailure_ = SceneFailure::Write;
    return false;
  }
  std::string error;
  if (!WriteSceneFile(PovFileName, PovText, &error)) {
    ShowStatus(1, Tri("Ecriture", "Escritura", "Writing") + ": " + PovFileName + ": " + error);
    PackageFound = false;
    sceneFailure_ = SceneFailure::Write;
    return false;
  }
  if (PackageFound) {
    ShowStatus(0, Tri("Création du fichier", "Creando el archivo", "Creating file") + ": " + PovFileName);
    return true;
  }
  ShowStatus(1, Tri("Fichier POV créé, mais sans boitier", "Archivo POV creado, pero sin paquete",
                    "POV file created, but without package"));
  return false;
}

void TChild::BtnPov1Click() {
  CheckDecimalPoint();
  ClearStatus();  // the last status's colour goes with its text
  GeneratePovFile(EditPackText(), dir_inc, true);
}

void TChild::BtnPov2_Click() {
  CheckDecimalPoint();
  ClearStatus();  // the last status's colour goes with its text
  if (renderRunning_) {
    ShowStatus(1, Tri("Un rendu POV-Ray est déjà en cours", "Un render POV-Ray ya está en curso",
                      "A POV-Ray render is already running"));
    return;
  }
  GeneratePovFile(EditPackText(), Dir_FsPOV, true);
  if (!PackageFound) return;
  dir_pvexe = FromQ(EditPovExe->text());
  // POV-Ray reads its options itself: every path is quoted, and a path it could not read
  // back whole is not handed to it.
  for (const std::string& path : {PovFileName, dir_inc}) {
    if (PovPathAllowed(path)) continue;
    ShowStatus(1, PovPathRefusal(path));
    return;
  }
  // POV-Ray 3.7 opens no path holding a byte beyond ASCII (an accented folder name), neither
  // from its options nor from an include line. It runs in the scene's folder and finds the
  // scene there by its name; the include folder is needed only when it is another folder,
  // and then the scene's include lines name it too.
  const bool includeElsewhere = dir_inc != Dir_FsPOV;
  if (includeElsewhere && !AsciiPath(dir_inc)) {
    ShowStatus(1, Tri("POV-Ray ne sait pas lire ce chemin (caractère accentué ou non ASCII)",
                      "POV-Ray no sabe leer esta ruta (carácter acentuado o no ASCII)",
                      "POV-Ray cannot read this path (accented or non-ASCII character)") + ": " + dir_inc);
    return;
  }
  std::vector<std::string> arguments = {PovPathOption("+I", platform::FileNameOf(PovFileName))};
  if (AsciiPath(dir_inc)) arguments.push_back(PovPathOption("+L", dir_inc));
  // POV-Ray writes its messages only beside its picture
  arguments.push_back(PovPathOption("+GA", FileBaseName(PovFileName) + ".log"));
  if (!HasDisplay()) arguments.push_back("-D");
  const std::string program = dir_pv + dir_pvexe;
  LastRenderCommand = CommandText(program, arguments);
  if (!FileExistsMsg(program)) return;
  // Linux's POV-Ray shows no window of its own: the window follows the run and says how it
  // ended.
  renderRunning_ = true;
  ShowStatus(2, Tri("Rendu POV-Ray en cours", "Render POV-Ray en curso", "POV-Ray render running") + ": " +
                    PovFileName);
  const std::string scene = PovFileName;
  const qint64 startedAt = QDateTime::currentMSecsSinceEpoch() - 1000;
  QPointer<TChild> self(this);
  platform::Programs().RunWatched(program, arguments, platform::FolderOf(scene),
                                  [self, scene, program, startedAt](const platform::RunOutcome& o) {
                                    if (self)
                                      self->RenderFinished(scene, program, startedAt, o.exitCode, o.started,
                                                           o.crashed, o.output);
                                  });
}

void TChild::RenderFinished(const std::string& scene, const std::string& program, qint64 startedAt,
                            int exitCode, bool started, bool crashed, const std::string& output) {
  renderRunning_ = false;
  if (!started) {
    ShowStatus(1, "Erreur d'éxécution : " + LastRenderCommand);
    return;
  }
  const std::string picture = RenderedPicture(scene, startedAt);
  if (exitCode == 0 && !crashed && !picture.empty()) {
    ShowStatus(0, Tri("Image créée", "Imagen creada", "Picture created") + ": " + picture);
    if (RemoveFileExt(picture) == ThumbnailBase() && SelectedIndex() >= 0 && IsDataLine(EditPackText()))
      ShowModelImage();
    return;
  }
  std::string log;
  platform::ReadFileBytes(RemoveFileExt(scene) + ".log", log);
  ErrorReportLines report = ErrorReport(log);
  if (report.lines.empty()) report = ErrorReport(output);
  // The status names the first error; the whole report is its tooltip.
  std::string reason = report.reason;
  if (reason.empty())
    reason = crashed ? Tri("arrêt anormal", "parada anormal", "crashed")
             : exitCode != 0 ? Tri("code de sortie ", "código de salida ", "exit code ") + platform::IntToText(exitCode)
                             : Tri("aucune image écrite", "ninguna imagen escrita", "no picture written");
  ShowStatus(1, Tri("Rendu POV-Ray", "Render POV-Ray", "POV-Ray render") + ": " + platform::FileNameOf(program) + ": " +
                    scene + ": " + reason);
  std::string details;
  for (const std::string& line : report.lines) details += (details.empty() ? "" : "\n") + line;
  StatusDetails::Show(PInfo, details);
}

void TChild::BtnPov3Click() {
  CheckDecimalPoint();
  int written = 0, lines = 0;
  bool failed = false;
  if (platform::Messages().Ask("Pakvue", Tri("Générer TOUS les fichiers POV de ce fichier Pack ?",
                                             "Generar TODOS los archivos POV de este archivo paquete ?",
                                             "Make ALL Pov file ?"))) {
    Dir_FsPOV = SelectFolderPrompt(this, Dir_FsPOV,
                                   Tri("Dossier de destination des fichiers POV à générer:",
                                       "Folder de destino de los ficheros POV a generar:",
                                       "POV generated file path:"));
    RefreshControls();
    const bool nameByMacro = RBNom2->isChecked();
    RBNom2->setChecked(true);
    const int selected = SelectedIndex();
    std::vector<std::string> files;
    for (int i = 0; i < Lines()->Count() && ListHoldsFile(); ++i) {
      SelectIndex(i);  // the line number of the decoder's messages
      if (GeneratePovFile(Lines()->Line(i), Dir_FsPOV, false)) {
        ++lines;
        if (std::find(files.begin(), files.end(), PovFileName) == files.end()) files.push_back(PovFileName);
        continue;
      }
      // A missing introduction or a folder that cannot be written fails every line alike:
      // the cause is shown once and the command stops.
      if (sceneFailure_ == SceneFailure::Introduction || sceneFailure_ == SceneFailure::Write) {
        if (!platform::FileExists(IntroFileName))
          FileExistsMsg(IntroFileName);
        else
          platform::WarningMessage(statusText_);
        failed = true;
        break;
      }
    }
    written = static_cast<int>(files.size());
    SelectIndex(selected);
    if (nameByMacro)
      RBNom2->setChecked(true);
    else
      RBnom1->setChecked(true);
  }
  const std::string count =
      Tri("Nombre de fichiers POV générés", "Numero de los archivos POV generados", "Number of Pov files") + ": " +
      platform::IntToText(written);
  if (failed) {
    // The failing line's status stays; the count of files written before it follows.
    ShowStatus(1, statusText_ + " - " + count);
    return;
  }
  std::string shared;
  if (lines > written)
    shared = " (" + platform::IntToText(lines) + " " +
             Tri("lignes: des lignes partagent une macro, donc un fichier",
                 "líneas: unas líneas comparten una macro, luego un archivo",
                 "lines: some lines share a macro, hence a file") + ")";
  ShowStatus(0, count + shared);
}

std::string PovrayUserConfigFile() {
  // POV-Ray reads the first of: $POVINI, ./povray.ini, ~/.povray/3.7/povray.ini and
  // /etc/povray/3.7/povray.ini; the user's own file is the one to change.
  const QString povini = qEnvironmentVariable("POVINI");
  if (!povini.trimmed().isEmpty()) return platform::FromQ(povini);
  return platform::SpecialFolderPath(platform::SpecialFolder::Home) + ".povray/3.7/povray.ini";
}

void TChild::ShowPovrayIniAdvice() {
  // Pakvue's own renders need nothing: the include folder goes to POV-Ray as +L. The line
  // matters only for renders the user starts outside Pakvue.
  const std::string config = PovrayUserConfigFile();
  const std::string system = "/etc/povray/3.7/povray.ini";
  // POV-Ray reads only the first configuration file it finds: a new user file must start
  // as a copy of the system's, or its library paths would be lost.
  const bool copyFirst = !platform::FileExists(config) && platform::FileExists(system);
  const std::string inc = DeleteLastChar(dir_inc);
  const std::string l2 = FromQ(LabDir2->text()), l5 = FromQ(LabDir5->text());
  auto text = [&](const char* head, const char* own, const char* add, const char* file, const char* copy,
                  const char* named, const char* line) {
    return std::string(head) + "\r-" + l2 + ": " + dir_inc + "\r-" + l5 + ": " + Dir_FsPOV + "\r\r" + own +
           "\r\r" + add + "\r" + file + ": \r" + config + "." +
           (copyFirst ? std::string("\r") + copy + system + named : std::string()) + "\r\r" + line + "\"" + inc +
           "\"";
  };
  const std::string message =
      Tri(text("Ces 2 dossiers sont différents: ",
               "Les rendus lancés par Pakvue n'ont besoin de rien : Pakvue donne lui-même ce dossier à POV-Ray (+L).",
               "Pour les rendus lancés hors de Pakvue, ajoutez la ligne suivante",
               "au fichier de configuration de PovRay", "(Ce fichier n'existe pas encore : copiez d'abord ",
               " sous ce nom.)", "Ligne à ajouter: Library_Path="),
          text("Estos dos directories son diferentes: ",
               "Los renders lanzados por Pakvue no necesitan nada: Pakvue da él mismo esta carpeta a POV-Ray (+L).",
               "Para los renders lanzados fuera de Pakvue, añada la siguiente línea",
               "En la línea de configuración de POV-Ray", "(Este archivo aún no existe: copie antes ",
               " con este nombre.)", "Línea a añadir: Library_Path="),
          text("These 2 directorys are different: ",
               "Renders started by Pakvue need nothing: Pakvue hands this folder to POV-Ray itself (+L).",
               "For renders started outside Pakvue, add the following line", "in the file of configuration of PovRay",
               "(This file does not exist yet: first copy ", " to that name.)", "Line to be added: Library_Path="));
  // POV-Ray opens no path holding a byte beyond ASCII: neither Pakvue nor a configuration
  // line can give it such a folder, and the notice says so rather than promise a render.
  const std::string unreadable =
      AsciiPath(dir_inc) ? std::string()
                         : "\r\r" + Tri("POV-Ray ne sait pas lire ce chemin (caractère accentué ou non ASCII)",
                                         "POV-Ray no sabe leer esta ruta (carácter acentuado o no ASCII)",
                                         "POV-Ray cannot read this path (accented or non-ASCII character)") +
                               ": " + dir_inc;
  platform::Messages().Show(platform::MessageKind::Information, "Pakvue", message + unreadable);
}
