// The main window's pack file handling: opening, showing a line, changing and saving the
// list, searching, the model list and the text editor.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "app/main_window.h"
#include "localisation/gui/translated_dialogs.h"
#include "app/kept_copy.h"
#include "app/main_window_line_box.h"
#include "app/pack_lines_model.h"
#include "common/text_and_numbers.h"
#include "footprint/drawable_objects.h"
#include "platform/gui/file_dialogs.h"
#include "platform/launcher.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

using platform::FromQ;
using platform::ToQ;

namespace {

// The template a "new line" click puts in the box: a name in field 0, zero fields, then the macro
// and info fields; Button27Click picks this one when the interface language is 1, the other
// otherwise. Both end with a space.
const char* const kNewLineFr =
    "Fichier_CPS:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:Macro_PovRay:Info_DE:Info_FR ";
const char* const kNewLineOther =
    "PackName:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:Macro-PovrayName:DEinfo:"
    "SPN-ENG-FRInfo ";

std::string NoLineSelected() {
  return Tri("Aucune ligne sélectionnée", "Ninguna línea seleccionada", "no line selected");
}

}  // namespace

// A file found to be UTF-8 at load is decoded as UTF-8; any other goes through platform::ToQ.
// LineFromQ is the matching way back, so the box's text is saved in the file's own encoding.
QString TChild::LineToQ(const std::string& bytes) const {
  return utf8File_ ? QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())) : ToQ(bytes);
}

std::string TChild::LineFromQ(const QString& text) const {
  return utf8File_ ? text.toUtf8().toStdString() : FromQ(text);
}

std::string TChild::EditPackText() const { return LineFromQ(Edit_pack->text()); }

void TChild::SetEditPackText(const std::string& text) { Edit_pack->setText(LineToQ(text)); }

// ---------------------------------------------------------------- opening

void TChild::OpenPackFile(const std::string& path) {
  // Asked first, so a refusal changes nothing; the last line of the file being left is recorded
  // while PackFileName still names it.
  if (!ConfirmLeave(Leave::OtherFile)) return;
  WriteLastLine(PackFileName);
  lines_->Clear();
  PackFileName = path;
  LoadPackFile();
}

void TChild::OpenFixedFile(const char* name) { OpenPackFile(dir_dat + name); }

void TChild::Button1Click() { OpenFixedFile("cd3d_pack.dat"); }
void TChild::Button14Click() { OpenFixedFile("cd3d_packperso.dat"); }
void TChild::Button2Click() { OpenFixedFile("3dpack.dat"); }
void TChild::Button20Click() { OpenFixedFile("3dusrpac.dat"); }

// When the typed name does not exist in dir_dat and its extension is not ".dat" in any case, the
// extension is swapped: "mylib.txt" becomes "mylib.dat", and the box shows the new name. A missing
// "x.DAT" is kept and then reported as not found.
void TChild::Button9Click() {
  if (!ConfirmLeave(Leave::OtherFile)) return;
  std::string name = FromQ(EditFilePack->text());
  if (!platform::FileExists(dir_dat + name)) {
    const std::string file = platform::FileNameOf(name);
    // The dot is looked for in the file name only, so a dot in a folder name is never taken for
    // the extension.
    const auto dot = file.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
    if (!platform::SameNameNoCase(ext, ".dat")) {
      name = RemoveFileExt(name) + ".dat";
      EditFilePack->setText(ToQ(name));
    }
  }
  OpenPackFile(dir_dat + name);
}

void TChild::Button17Click() {
  std::string chosen;
  // The dialog comes first; leaving the open file is asked about only once a file has been chosen.
  if (!locOpenDialog->Execute(this, dir_dat, chosen) || !ConfirmLeave(Leave::OtherFile)) return;
  EditFilePack->setText(ToQ(platform::FileNameOf(chosen)));
  OpenPackFile(chosen);
}

// Reads the pack file's bytes; false with the reason in LastMessage when it cannot be read
// or is not a text file.
bool TChild::LoadPackBytes(std::string& bytes) {
  // The checks run in order: existence, size (before reading, so an oversized file is never
  // loaded), read, then NUL bytes. Each failure leaves the reason in LastMessage.
  std::string error;
  if (!platform::FileExists(PackFileName)) {
    LastMessage = PackFileName + ": " + Tri("Fichier non trouvé", "Archivo no encontrado", "File not found");
    return false;
  }
  const qint64 size = QFileInfo(ToQ(PackFileName)).size();
  if (size > kMaxPackFileBytes) {
    LastMessage = PackFileName + ": " +
                  Tri("fichier trop grand pour un fichier pack (", "archivo demasiado grande para un archivo paquete (",
                      "file too large for a pack file (") +
                  platform::IntToText(size) + Tri(" octets, au plus 64 Mo)", " bytes, 64 MB como máximo)",
                                                  " bytes, at most 64 MB)");
    return false;
  }
  if (!platform::ReadFileBytes(PackFileName, bytes, &error)) {
    LastMessage = PackFileName + ": " + Tri("Fichier illisible", "Archivo ilegible", "Unreadable file") + " (" +
                  error + ")";
    return false;
  }
  if (bytes.find('\0') != std::string::npos) {
    LastMessage = PackFileName + ": " +
                  Tri("ce n'est pas un fichier pack (il contient des octets nuls)",
                      "no es un archivo paquete (contiene bytes nulos)",
                      "not a pack file (it holds NUL bytes)");
    return false;
  }
  return true;
}

void TChild::LoadPackFile() {
  std::string bytes;
  offered_ = {};
  if (!LoadPackBytes(bytes)) {
    // The file's state on disk is recorded as saved even though it could not be read.
    MarkSaved(ReadPackFileContent(PackFileName));
    // The message stands in the list for the user to see; it never becomes a line of a file.
    selecting_ = true;
    // No content was read, so the encoding and line layout go back to their defaults.
    utf8File_ = false;
    packLayout_ = platform::TextLayout();
    lines_->SetUtf8(false);
    lines_->SetLines({LastMessage});
    selecting_ = false;
    listHoldsMessage_ = true;
    SetFileCaption();  // nor in the caption
    ClearLineControls();  // nothing of the file shown before stays in view
    UpdateLineCounter();
    // A missing file reports only in the list; BtnL2Click can then create it with a first line.
    if (platform::FileExists(PackFileName)) ShowStatus(1, LastMessage);
    return;
  }
  MarkSaved(WrittenContent(bytes));
  std::vector<std::string> read;
  platform::SplitTextLines(bytes, read);
  // The layout found here is what SavePackFile hands to JoinTextLines, so a save keeps the file's
  // own line breaks.
  packLayout_ = platform::DetectTextLayout(bytes);
  utf8File_ = platform::IsUtf8Text(bytes);
  listHoldsMessage_ = false;
  selecting_ = true;
  lines_->SetUtf8(utf8File_);
  lines_->SetLines(std::move(read));
  selecting_ = false;
  LB->scrollToTop();
  PackLoaded = true;
  RefreshControls();
  ApplySoftwareMode();
  SetFileCaption();
  UpdateLineCounter();
  // The last line is selected, the controls are emptied, then ShowLine fills them from that
  // selection; with nothing selected ShowLine returns and they stay empty.
  SelectLastLine();
  ClearLineControls();
  ShowLine(true);
  ShowStatus(0, Tri("Lecture", "Lectura", "Read") + ": " + PackFileName);
}

// ---------------------------------------------------------------- showing a line

void TChild::ShowLine(bool hint) {
  // Nothing is shown when no line is selected or the list only holds a read error.
  const int index = SelectedIndex();
  if (index < 0 || listHoldsMessage_) return;
  CurrentLine = lines_->Line(index);
  SetEditPackText(CurrentLine);
  UpdateLineCounter();

  ShowPackageField(CurrentLine);
  std::string field;
  // Field 33 needs at least 33 colons before it: a line with 32 colons has fields 0 to 32 and
  // shows no comment.
  const bool hasComment = CountChar(':', CurrentLine) >= 33 && GetLineField(CurrentLine, 33, field);
  Edit_Comment->setText(hasComment ? LineToQ(field) : QString());
  const bool hasMacro = GetLineField(CurrentLine, 31, field);
  Edit_Image->setText(hasMacro ? LineToQ(field) : QString());
  if (hint) ShowStatus(2, Tri("Double clicquer pour éditer", "Double click for edition", "Double click for edition"));
  // Only data lines get the picture controls and thumbnail; any other line clears them.
  if (IsDataLine(CurrentLine)) {
    ShowImageControls(true);
    ShowModelImage();
  } else {
    ClearThumbnail();
  }
  UpdateMoveButtons();
}

void TChild::ShowPackageField(const std::string& line) {
  // What the line does not have is cleared, never left from the line shown before.
  std::string field;
  CBBBoitier->clear();
  CBBBoitier->setEditText({});
  // In Eagle mode field 0 is split by JoinSeparator into FieldList: each part becomes an item and
  // the first is shown, so "A", separator, "B" gives two items, "A" in the box and "( 2 )" as the
  // count.
  if (GetLineField(line, 0, field)) {
    if (EagleMode) {
      SplitFieldsBy(field, JoinSeparator);
      const StringList parts = FieldList;
      if (!field.empty()) {
        for (const auto& part : parts) CBBBoitier->addItem(LineToQ(part));
        CBBBoitier->setEditText(LineToQ(parts.front()));
      }
    } else {
      CBBBoitier->setEditText(LineToQ(field));
    }
  }
  UpdatePackageCount();
}

// The package count is shown only in Eagle mode, where field 0 can hold several packages.
void TChild::UpdatePackageCount() {
  if (EagleMode) {
    LabNBBoitier->setText(ToQ("( " + std::to_string(CBBBoitier->count()) + " )"));
    LabNBBoitier->show();
  } else {
    LabNBBoitier->clear();
    LabNBBoitier->hide();
  }
}

void TChild::ClearLineControls() {
  Edit_pack->clear();
  CBBBoitier->clear();
  CBBBoitier->setEditText({});
  Edit_Image->clear();
  Edit_Comment->clear();
  UpdatePackageCount();  // the count follows the emptied box, not the line shown before
  ClearThumbnail();  // no line shown, so no thumbnail either
  UpdateMoveButtons();
}

void TChild::ClearThumbnail() {
  ShowImageControls(false);
  thumbnail_ = QImage();
  Image3D->clear();
  ImageBaseName.clear();
}

void TChild::UpdateMoveButtons() {
  // -1 while the list holds a message disables both. With 5 lines, index 0 enables only down,
  // index 4 only up.
  const int index = listHoldsMessage_ ? -1 : SelectedIndex();
  BitBtn3->setEnabled(index > 0);
  BitBtn4->setEnabled(index >= 0 && index < lines_->Count() - 1);
}

void TChild::LBClick() {
  ShowLine(true);
  UpdateLineCounter();
}

// The field index is the number of colons among the first `caret` characters, capped at 33: a
// caret after "a:b:" gives field 2.
void TChild::ShowFieldCaption() {
  const std::string text = EditPackText();
  const int caret = Edit_pack->cursorPosition();
  int n = CountCharIn(text, ':', caret);
  if (n > 33) n = 33;
  std::string caption;
  FieldCaption(n, false, caption);
  LabChamp->setText(ToQ(caption));
}

void TChild::Edit_packChange() {
  ShowFieldCaption();
  // While a dialog is open, the status line is left as it is.
  if (!DialogOpen) ClearStatus();
  ShowAngleField();
}

void TChild::Edit_packKeyUp() { Edit_packChange(); }

// ---------------------------------------------------------------- line buttons

bool TChild::RefuseWithoutFile() {
  if (!PackFileName.empty() && !listHoldsMessage_) return false;
  std::string text = Tri("Aucun fichier pack ouvert", "Ningún archivo pack abierto", "No pack file open");
  if (listHoldsMessage_ && lines_->Count() > 0) text += ": " + lines_->Line(0);
  ShowStatus(1, text);
  return true;
}

bool TChild::RefuseLineBreaks(const std::string& text) {
  if (text.find_first_of("\r\n") == std::string::npos) return false;
  ShowStatus(1, Tri("Le texte contient un saut de ligne: refusé", "El texto contiene un salto de línea: rechazado",
                    "The text holds a line break: refused"));
  return true;
}

void TChild::Button12Click() { Edit_pack->clear(); }
void TChild::Button16Click() { SetEditPackText("//"); }
void TChild::Button10Click() { QApplication::clipboard()->setText(Edit_pack->text()); }

// One trailing line break is dropped; any other control character refuses the whole paste, and the
// box keeps its text.
void TChild::Button11Click() {
  QString text = QApplication::clipboard()->text();
  if (!PackLineEditText(text)) {
    // The "\n" only makes RefuseLineBreaks show its refusal status.
    RefuseLineBreaks("\n");
    return;
  }
  Edit_pack->setText(text);
}

void TChild::Button27Click() { SetEditPackText(TriMessage.Langue == 1 ? kNewLineFr : kNewLineOther); }

// ---------------------------------------------------------------- changing the list

void TChild::ReplaceSelectedLine(const std::string& line) {
  // Callers check that a line is selected before calling.
  lines_->SetLine(SelectedIndex(), line);
}

// The line-break check runs first; only then does the box's text become CurrentLine, and the list
// is changed and saved only with a file open and a line selected.
void TChild::BtnL1Click() {
  const std::string text = EditPackText();
  if (RefuseLineBreaks(text)) return;
  CurrentLine = text;
  if (RefuseWithoutFile()) return;
  if (SelectedIndex() < 0) {
    ShowStatus(1, NoLineSelected());
    return;
  }
  ReplaceSelectedLine(CurrentLine);
  SavePackFile();
}

void TChild::BtnL2Click() {
  const std::string text = EditPackText();
  if (RefuseLineBreaks(text)) return;
  // Only a path that does not exist at all drops the message and starts an empty list; an existing
  // path is left to RefuseWithoutFile.
  if (listHoldsMessage_ && !PackFileName.empty() && !platform::PathExists(PackFileName)) {
    // The list only shows why the file could not be read. A missing file is created with
    // the new line; a file that exists but could not be read is never replaced.
    lines_->Clear();
    listHoldsMessage_ = false;
    packLayout_ = platform::TextLayout();
    SetFileCaption();
  }
  if (RefuseWithoutFile()) return;
  const int index = SelectedIndex();
  if (index >= 0) {
    lines_->InsertLine(index, text);
  } else if (lines_->Count() == 0) {
    lines_->InsertLine(0, text);
  } else {
    ShowStatus(1, NoLineSelected());
    return;
  }
  SavePackFile();
  UpdateLineCounter();
}

void TChild::BtnL3Click() {
  if (RefuseWithoutFile()) return;
  const int index = SelectedIndex();
  if (index < 0) {
    ShowStatus(1, NoLineSelected());
    return;
  }
  Edit_pack->clear();
  lines_->DeleteLine(index);
  SelectIndex(-1);  // a second click must not delete the next line
  ClearLineControls();
  SavePackFile();  // its status says whether the file was written
  LabLigne->clear();
  LabChamp->clear();
  UpdateLineCounter();
}

// The line and the selection move together, then the file is saved; the buttons are re-enabled for
// the new position either way.
void TChild::BitBtn3Click() {
  if (RefuseWithoutFile()) return;
  const int i = SelectedIndex();
  if (i > 0) {
    lines_->Exchange(i, i - 1);
    SelectIndex(i - 1);
    UpdateLineCounter();
    SavePackFile();
  }
  UpdateMoveButtons();
}

void TChild::BitBtn4Click() {
  if (RefuseWithoutFile()) return;
  const int i = SelectedIndex();
  if (i >= 0 && i < lines_->Count() - 1) {
    lines_->Exchange(i, i + 1);
    SelectIndex(i + 1);
    UpdateLineCounter();
    SavePackFile();
  }
  UpdateMoveButtons();
}

// "lib.dat" gives "lib.bak", in the same folder.
std::string TChild::BackupFileName() const { return RemoveFileExt(PackFileName) + ".bak"; }

// The text to write is built once. Each pass asks MayOverwrite, keeps the replaced-line copy once,
// writes the ".bak" and reads it back, then checks the pack file is still as MayOverwrite saw it
// before replacing it. Any failure returns false with the changes marked unsaved; only a full pass
// marks the new bytes saved.
bool TChild::SavePackFile(const ReplacedLine* replaced) {
  // The ".bak" copy first, each file replaced whole; a failure leaves the list as it is and
  // its changes pending.
  const std::string bytes = platform::JoinTextLines(lines_->Lines(), packLayout_);
  const std::string bak = BackupFileName();
  const std::string writing = Tri("Ecriture", "Escritura", "Writing") + ": ";
  auto fail = [&](const std::string& file, const std::string& error) {
    // The reason is stored as a function, not text: it is rebuilt in whatever language is current
    // when shown. The file and error are captured by value because the function outlives this
    // call.
    MarkUnsaved([file, error] { return Tri("Ecriture", "Escritura", "Writing") + ": " + file + ": " + error; });
    ShowStatus(1, unsavedReason_());
    return false;
  };
  std::string note;
  bool keptBefore = false;
  for (;;) {
    PackFileContent expected;
    if (!MayOverwrite(expected, note)) return false;
    // A line the editor could not read is replaced by one built from scratch: the list as it
    // was, old line included, is kept first in a copy of its own.
    if (replaced && !keptBefore) {
      std::string kept, error;
      if (!KeepCopy(PackFileName, replaced->before, kept, error)) return fail(kept, error);
      keptBefore = true;
      // index + 1 gives the 1-based line number shown to the user.
      note += " - " + Tri("ligne ", "línea ", "line ") + platform::IntToText(replaced->index + 1) +
              Tri(" remplacée, la liste d'avant (ancienne ligne comprise) est gardée dans ",
                  " reemplazada, la lista anterior (línea anterior incluida) queda en ",
                  " replaced, the list before (old line included) is kept in ") +
              kept;
    }
    std::string error;
    // The ".bak" is a file of its own: a link of that name is replaced, never written through;
    // made new, it is as private as the pack file. A pack file that is its own ".bak" is
    // written once.
    if (!CopyIsThePackFile(bak, PackFileName)) {
      if (!platform::SafeReplaceFile(bak, bytes, &error, platform::LinkRule::ReplaceLink, CopyMode(PackFileName)))
        return fail(bak, error);
      std::string written;
      // Reading the copy back catches a write that returned without error yet stored other bytes.
      if (!platform::ReadFileBytes(bak, written, &error)) return fail(bak, error);
      if (written != bytes)
        return fail(bak, Tri("la copie relue diffère de la liste", "la copia releída difiere de la lista",
                             "the copy read back differs from the list"));
    }
    // Changed again since it was looked at: asked about again, never overwritten unseen.
    if (ReadPackFileContent(PackFileName) != expected) continue;
    if (!platform::SafeReplaceFile(PackFileName, bytes, &error)) return fail(PackFileName, error);
    break;
  }
  MarkSaved(WrittenContent(bytes));
  ShowStatus(0, writing + PackFileName + note);
  return true;
}

namespace {
// The last line a program wrote that holds more than blanks, as program text.
std::string LastOutputLine(const std::string& output) {
  // Split on LF and walked from the end; trimmed() also strips a CR, so "a\nerror x\r\n\n" gives
  // "error x".
  const QStringList lines = QString::fromUtf8(output.data(), static_cast<qsizetype>(output.size())).split(u'\n');
  for (auto it = lines.crbegin(); it != lines.crend(); ++it)
    if (!it->trimmed().isEmpty()) return platform::FromQ(it->trimmed());
  return {};
}
}  // namespace

// ---------------------------------------------------------------- search

void TChild::SBChercheClick() {
  const std::string text = FromQ(CBBCherche->currentText());
  if (text.empty()) {
    platform::WarningMessage(Tri("Le texte à chercher est vide !", "El texto a buscar esta vacio !",
                                 "The text to find is empty !"));
    return;
  }
  SearchNext = 0;
  FindNext();
  AddToHistory(text);
}

void TChild::SBSuivantClick() { FindNext(); }

void TChild::FindNext() {
  const std::string text = FromQ(CBBCherche->currentText());
  // Both sides are upper-cased, so the match ignores case. A list that only holds a read error
  // counts as empty.
  const QString wanted = ToQ(text).toUpper();
  const int count = listHoldsMessage_ ? 0 : lines_->Count();
  for (int i = std::max(0, static_cast<int>(SearchNext)); i < count; ++i) {
    if (LineToQ(lines_->Line(i)).toUpper().contains(wanted)) {
      SelectIndex(i);
      LBClick();
      SBSuivant->setEnabled(true);
      // The next search resumes after this hit, so the same line is not found twice in a row.
      SearchNext = i + 1;
      return;
    }
  }
  // When nothing is left to find, "next" is disabled until a new search or a later hit.
  SBSuivant->setEnabled(false);
  platform::Messages().Show(platform::MessageKind::Information, "Pakvue",
                            text + ": " + Tri("Fin du fichier atteinte.", "Fin del archivo", "End of file."));
}

bool TChild::InHistory(const std::string& text) const {
  // History uses slots 1 to 10; slot 0 is never read or written here.
  for (int i = 1; i <= 10; ++i)
    if (SameTextLocale(History[i], text, true)) return true;
  return false;
}

void TChild::AddToHistory(const std::string& text) {
  if (InHistory(text)) return;
  // Each entry moves down one slot, so slot 10's entry is lost and slot 1 takes the new text.
  for (int i = 10; i > 1; --i) History[i] = History[i - 1];
  History[1] = text;
  const QString current = CBBCherche->currentText();
  CBBCherche->clear();
  for (int i = 1; i <= 10; ++i)
    if (!History[i].empty()) CBBCherche->addItem(ToQ(History[i]));
  // clear() also empties the edit text, so the text being searched is put back.
  CBBCherche->setEditText(current);
}

void TChild::SBClearClick() {
  CBBCherche->clear();
  CBBCherche->setEditText({});
  SBSuivant->setEnabled(false);
}

// ---------------------------------------------------------------- model list and editor

std::vector<std::string> TChild::ListModelMacros(const std::string& packFile) {
  std::vector<std::string> names;
  if (!platform::FileExists(packFile)) return names;
  TStringListFile file;
  if (!file.LoadFromFile(packFile)) return names;
  file.Optimiser();
  TLAssign a;
  for (size_t i = 0; i < file.Strings.size(); ++i) {
    if (!DecodePackLine(file.Strings[i], static_cast<int>(i), a)) continue;
    std::string name = DeleteLastChar(a.PovMacro);
    auto less = [](const std::string& x, const std::string& y) {
      return QString::compare(ToQ(x), ToQ(y), Qt::CaseInsensitive) < 0;
    };
    auto it = std::lower_bound(names.begin(), names.end(), name, less);
    // The lower bound is not less than `name`; if `name` is not less than it either, the two are
    // equal ignoring case.
    if (it != names.end() && !less(name, *it)) continue;
    names.insert(it, name);
  }
  return names;
}

void TChild::SBListeClick() {
  // The list is built before the dialog and written even when empty.
  const std::vector<std::string> names = ListModelMacros(PackFileName);
  std::string chosen;
  if (!locSaveDialog->Execute(this, dir_dat, chosen)) return;
  std::string error;
  if (!platform::WriteTextLines(chosen, names, &error))
    ShowStatus(1, chosen + ": " + error);
  else
    ShowStatus(0, Tri("Ecriture", "Escritura", "Writing") + ": " + chosen);
}

void TChild::SBEditClick() {
  const std::string file = PackFileName;
  // Refused without a file name or a file that exists.
  if (file.empty() || !FileExistsMsg(file)) {
    ShowStatus(1, Tri("Fichier non trouvé", "Archivo no encontrado", "File not found") + ": " + file);
    return;
  }
  auto failed = [](const std::string& reason) {
    return Tri("Editer", "Editar", "Edit") + ": " + reason;
  };
  // The system's own editor program when there is one; else the desktop's opener, whose end
  // tells whether it found a program for the file.
  const std::string editor = WindowsFolder() + "notepad.exe";
  if (platform::IsExecutableFile(editor)) {
    if (!platform::Programs().StartProgram(editor, {file}, {}))
      ShowStatus(1, failed(Tri("Erreur d'éxécution : ", "Error de ejecución: ", "Run error: ") +
                           CommandText(editor, {file})));
    return;
  }
  ShowStatus(2, Tri("Ouverture dans l'éditeur de texte", "Apertura en el editor de texto", "Opening in the text editor") +
                    ": " + file);
  // The opener reports later: the guarded pointer turns the report into a no-op if this window has
  // been destroyed meanwhile.
  QPointer<TChild> self(this);
  platform::Programs().OpenDocumentWatched(file, [self, file, failed](const platform::RunOutcome& o) {
    if (!self) return;
    // Success is a start, a zero exit code and no crash; only a failure is reported.
    if (o.started && o.exitCode == 0 && !o.crashed) return;
    std::string reason;
    if (!o.started) {
      reason = Tri("l'ouvreur de documents (xdg-open) n'a pas pu démarrer",
                   "el abridor de documentos (xdg-open) no pudo arrancar",
                   "the document opener (xdg-open) could not start");
    } else {
      reason = Tri("aucun programme n'a ouvert le fichier", "ningún programa abrió el archivo",
                   "no program opened the file") + " (" +
               (o.crashed ? Tri("arrêt anormal", "parada anormal", "crashed")
                          : Tri("code de sortie ", "código de salida ", "exit code ") + platform::IntToText(o.exitCode));
      // The opener's last non-blank output line, if any, ends the reason, inside the parentheses.
      const std::string said = LastOutputLine(o.output);
      if (!said.empty()) reason += ": " + said;
      reason += ")";
    }
    self->ShowStatus(1, failed(file + ": " + reason));
  });
}
