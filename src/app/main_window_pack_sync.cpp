// The main window and the pack file on disk: a file changed outside Pakvue is never
// overwritten without the user's word, and changes that could not be saved stay pending,
// shown in red, until they are saved or the user drops them.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

namespace {

std::string ChangedOutside() {
  return Tri("Ce fichier a changé sur le disque depuis que Pakvue l'a lu ou écrit (modifié hors de Pakvue).",
             "Este archivo cambió en el disco desde que Pakvue lo leyó o escribió (modificado fuera de Pakvue).",
             "This file changed on disk since Pakvue read or wrote it (changed outside Pakvue).");
}

std::string ReloadWord() { return Tri("Relire", "Releer", "Reload"); }
std::string CancelWord() { return Tri("Annuler", "Cancelar", "Cancel"); }

// What the answers that neither read nor write do.
std::string ListStaysUnsaved() {
  return Tri("votre liste reste telle quelle, non enregistrée.", "su lista queda tal cual, sin guardar.",
             "your list stays as it is, unsaved.");
}

// What "Relire" does to the list when changes are not in the file: they are kept in the
// ".bak" copy `bak` before the file is read over them; a pack file that is its own copy is not
// read at all.
std::string ReloadKeepsTheList(const std::string& bak, const std::string& pack) {
  if (bak == pack)
    return Tri("Relire: rien n'est relu, car ce fichier est sa propre copie .bak et votre liste n'y serait "
               "pas gardée; ",
               "Releer: nada se vuelve a leer, porque este archivo es su propia copia .bak y su lista no "
               "quedaría guardada; ",
               "Reload: nothing is read, as this file is its own .bak copy and your list would not be kept; ") +
           ListStaysUnsaved();
  return Tri("Relire: votre liste telle qu'elle est (modifications non enregistrées comprises) est gardée dans ",
             "Releer: su lista tal como está (modificaciones no guardadas incluidas) queda en ",
             "Reload: your list as it stands (unsaved changes included) is kept in ") +
         bak +
         Tri(" jusqu'à la prochaine modification, puis le fichier est relu; la zone d'édition garde son texte.",
             " hasta la próxima modificación, luego se vuelve a leer el archivo; la zona de edición conserva su "
             "texto.",
             " until the next change, then the file is read again; the edit box keeps its text.");
}

// `text` without its final full stop, to go on inside a sentence.
std::string DropFinalStop(std::string text) {
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

bool TChild::MayOverwrite(std::string& bakBytes, std::string& note) {
  const PackFileContent disk = ReadPackFileContent(PackFileName);
  // A file that is gone is written again: nothing on disk is replaced.
  if (disk == synced_ || !disk.exists) return true;
  offered_ = disk;  // asked now: regaining the focus does not ask again
  const std::string bak = BackupFileName();
  std::string text = PackFileName + "\r\r" + ChangedOutside() + " " +
                     Tri("L'enregistrer maintenant effacerait ce changement.", "Guardarlo ahora borraría ese cambio.",
                         "Saving it now would erase that change.") +
                     "\r\r" + ReloadKeepsTheList(bak, PackFileName) + "\r";
  std::vector<std::string> answers = {ReloadWord()};
  // Overwriting is offered only when the version found on disk can be kept in the ".bak" (a
  // pack file named ".bak" is its own copy).
  if (disk.readable && bak != PackFileName) {
    text += Tri("Ecraser: votre liste est enregistrée, la version modifiée hors de Pakvue est gardée dans ",
                "Sobrescribir: su lista se guarda, la versión modificada fuera de Pakvue queda en ",
                "Overwrite: your list is saved, the version changed outside Pakvue is kept in ") +
            bak + "\r";
    answers.push_back(Tri("Ecraser", "Sobrescribir", "Overwrite"));
  }
  text += Tri("Annuler: rien n'est écrit, ", "Cancelar: nada se escribe, ", "Cancel: nothing is written, ") +
          ListStaysUnsaved();
  answers.push_back(CancelWord());
  const int answer = platform::Messages().Choose(platform::MessageKind::Warning, "Pakvue", text, answers);
  if (answer == 0) {
    KeepListAndReload();
    return false;
  }
  if (answer + 1 < static_cast<int>(answers.size())) {  // overwrite
    bakBytes = disk.bytes;
    note = " - " + Tri("la version modifiée hors de Pakvue est gardée dans", "la versión modificada fuera de Pakvue queda en",
                       "the version changed outside Pakvue is kept in") +
           " " + bak;
    return true;
  }
  const std::string reason = Tri("fichier modifié hors de Pakvue, enregistrement annulé",
                                 "archivo modificado fuera de Pakvue, guardado cancelado",
                                 "file changed outside Pakvue, save cancelled");
  MarkUnsaved(reason);
  ShowStatus(1, PackFileName + ": " + reason);
  return false;
}

void TChild::MarkUnsaved(const std::string& reason) {
  unsaved_ = true;
  unsavedReason_ = reason;
  ShowUnsavedNotice();
}

void TChild::MarkSaved(const PackFileContent& onDisk) {
  synced_ = onDisk;
  unsaved_ = false;
  unsavedReason_.clear();
  ShowUnsavedNotice();
}

void TChild::ShowUnsavedNotice() {
  LabNonSauve->setText(platform::ToQ(
      Tri("Modifications non enregistrées", "Modificaciones no guardadas", "Changes not saved")));
  LabNonSauve->setToolTip(platform::ToQ(PackFileName + ": " + unsavedReason_));
  LabNonSauve->setVisible(unsaved_);
  BtnSauver->setVisible(unsaved_);
}

void TChild::BtnSauverClick() {
  if (unsaved_ && !RefuseWithoutFile()) SavePackFile();
}

bool TChild::ConfirmLeave(bool reloadOnDiscard) {
  if (!unsaved_) return true;
  const std::string text =
      PackFileName + "\r\r" +
      Tri("Vos modifications de ce fichier ne sont pas enregistrées",
          "Sus modificaciones de este archivo no están guardadas", "Your changes to this file are not saved") +
      " (" + unsavedReason_ + ").\r\r" +
      Tri("Enregistrer: essayer à nouveau de l'enregistrer.", "Guardar: intentar guardarlo de nuevo.",
          "Save: try to save it again.") +
      "\r" +
      Tri("Abandonner: perdre ces modifications.", "Descartar: perder estas modificaciones.",
          "Discard: lose these changes.") +
      "\r" + Tri("Annuler: rester sur ce fichier.", "Cancelar: quedarse en este archivo.", "Cancel: stay on this file.");
  const int answer = platform::Messages().Choose(
      platform::MessageKind::Warning, "Pakvue", text,
      {Tri("Enregistrer", "Guardar", "Save"), Tri("Abandonner", "Descartar", "Discard"), CancelWord()});
  // The leave goes on only when the file is written: after "Relire" at an outside change the
  // window stays on the file read again, the list kept in the ".bak" and the edit box as it
  // was; after "Annuler" there or a failed write the changes stay pending.
  if (answer == 0) return SavePackFile();
  if (answer != 1) return false;
  if (reloadOnDiscard) {
    ReloadPackFile();
  } else {
    unsaved_ = false;
    ShowUnsavedNotice();
  }
  return true;
}

void TChild::ReloadPackFile(const std::string& note) {
  const int index = listHoldsMessage_ ? -1 : SelectedIndex();
  // The selected line as the list holds it, then as the file held it when last read or
  // written (a changed line is found by its old text).
  std::vector<std::string> wanted;
  if (index >= 0) {
    wanted.push_back(lines_->Line(index));
    platform::Lines before;
    platform::SplitTextLines(synced_.bytes, before);
    if (index < static_cast<int>(before.size())) wanted.push_back(before[static_cast<size_t>(index)]);
  }
  // Kept as the widget holds it: the file read may be in another encoding.
  const QString edited = Edit_pack->text();
  LoadPackFile();
  const bool read = !listHoldsMessage_;
  if (read && index >= 0) {
    SelectIndex(NearestLine(lines_->Lines(), index, wanted));
    ShowLine(false);
    UpdateLineCounter();
  }
  std::string said = note;
  // The edit box keeps its text, also when the list shows why the file could not be read.
  if (!edited.isEmpty() && edited != Edit_pack->text()) {
    Edit_pack->setText(edited);
    said += " - " + Tri("la ligne modifiée reste dans la zone d'édition", "la línea modificada queda en la zona de edición",
                        "the changed line stays in the edit box");
  }
  if (read)
    ShowStatus(0, Tri("Lecture", "Lectura", "Read") + ": " + PackFileName + said);
  else if (!said.empty() || platform::FileExists(PackFileName))  // a file gone is only named in the list
    ShowStatus(1, LastMessage + said);
}

bool TChild::KeepListAndReload() {
  const std::string bak = BackupFileName();
  const std::string bytes = platform::JoinTextLines(lines_->Lines(), packLayout_);
  std::string error;
  std::string written;
  // A pack file named ".bak" is its own copy: writing the list there would erase the file.
  bool kept = bak != PackFileName;
  if (!kept)
    error = Tri("c'est le fichier pack lui-même", "es el propio archivo paquete", "it is the pack file itself");
  kept = kept && platform::SafeReplaceFile(bak, bytes, &error) && platform::ReadFileBytes(bak, written, &error);
  if (kept && written != bytes) {
    kept = false;
    error = Tri("la copie relue diffère de la liste", "la copia releída difiere de la lista",
                "the copy read back differs from the list");
  }
  if (!kept) {
    MarkUnsaved(Tri("Ecriture", "Escritura", "Writing") + ": " + bak + ": " + error + " - " +
                Tri("le fichier n'est pas relu, ", "el archivo no se vuelve a leer, ", "the file is not read again, ") +
                DropFinalStop(ListStaysUnsaved()));
    ShowStatus(1, unsavedReason_);
    return false;
  }
  ReloadPackFile(" - " + Tri("votre liste non enregistrée est gardée dans ", "su lista no guardada queda en ",
                             "your unsaved list is kept in ") +
                 bak + Tri(" jusqu'à la prochaine modification", " hasta la próxima modificación", " until the next change"));
  return true;
}

void TChild::OfferOutsideReload() {
  if (askingOutside_ || DialogOpen || QApplication::activeModalWidget() || !isActiveWindow()) return;
  if (PackFileName.empty() || listHoldsMessage_) return;
  const PackFileContent disk = ReadPackFileContent(PackFileName);
  if (!disk.exists || disk == synced_ || disk == offered_) return;
  offered_ = disk;
  askingOutside_ = true;
  std::string text = PackFileName + "\r\r" + ChangedOutside() + " " + Tri("Le relire ?", "¿Releerlo?", "Reload it?");
  // Pending changes are not dropped: reading again keeps them in the ".bak" first.
  const bool pending = unsaved_;
  if (pending)
    text += "\r\r" + ReloadKeepsTheList(BackupFileName(), PackFileName) + "\r" +
            Tri("Ne pas relire: rien n'est lu ni écrit, ", "No releer: nada se lee ni se escribe, ",
                "Do not reload: nothing is read or written, ") +
            ListStaysUnsaved();
  const int answer = platform::Messages().Choose(platform::MessageKind::Information, "Pakvue", text,
                                                 {ReloadWord(), Tri("Ne pas relire", "No releer", "Do not reload")});
  askingOutside_ = false;
  if (answer != 0) return;
  if (pending)
    KeepListAndReload();
  else
    ReloadPackFile();
}

void TChild::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Back from the text editor (or any other program): once the activation is over, a file
  // changed meanwhile is offered for reloading.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    QTimer::singleShot(0, this, &TChild::OfferOutsideReload);
}
