// The main window and the pack file on disk: a file changed outside Pakvue is never
// overwritten without the user's word, and changes that could not be saved stay pending,
// shown in red, until they are saved or the user drops them.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "platform/messages.h"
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

// What "Relire" does to a change that meets an outside one: the list is read again, and the
// line being worked on (in the edit box, or just given back by the line editor) stays there.
std::string ReloadDropsTheChange() {
  return Tri("Relire: le fichier est relu, votre dernière modification de la liste est abandonnée; la ligne "
             "modifiée reste dans la zone d'édition.",
             "Releer: el archivo se vuelve a leer, su última modificación de la lista se abandona; la línea "
             "modificada queda en la zona de edición.",
             "Reload: the file is read again, your last change to the list is dropped; the changed line stays "
             "in the edit box.");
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
                     "\r\r" +
                     ReloadDropsTheChange() +
                     "\r";
  std::vector<std::string> answers = {ReloadWord()};
  // Overwriting is offered only when the version found on disk can be kept in the ".bak".
  if (disk.readable) {
    text += Tri("Ecraser: votre liste est enregistrée, la version modifiée hors de Pakvue est gardée dans ",
                "Sobrescribir: su lista se guarda, la versión modificada fuera de Pakvue queda en ",
                "Overwrite: your list is saved, the version changed outside Pakvue is kept in ") +
            bak + "\r";
    answers.push_back(Tri("Ecraser", "Sobrescribir", "Overwrite"));
  }
  text += Tri("Annuler: rien n'est écrit, votre modification reste en attente.",
              "Cancelar: nada se escribe, su modificación queda pendiente.",
              "Cancel: nothing is written, your change stays pending.");
  answers.push_back(CancelWord());
  const int answer = platform::Messages().Choose(platform::MessageKind::Warning, "Pakvue", text, answers);
  if (answer == 0) {
    ReloadPackFile();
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
  // window stays on the file read again, the line in the edit box; after "Annuler" there or
  // a failed write the change stays pending.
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

void TChild::ReloadPackFile() {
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
  const std::string edited = EditPackText();
  LoadPackFile();
  if (listHoldsMessage_) return;
  if (index >= 0) {
    SelectIndex(NearestLine(lines_->Lines(), index, wanted));
    ShowLine(false);
    UpdateLineCounter();
  }
  std::string note;
  if (!edited.empty() && edited != EditPackText()) {
    SetEditPackText(edited);
    note = " - " + Tri("la ligne modifiée reste dans la zone d'édition", "la línea modificada queda en la zona de edición",
                       "the changed line stays in the edit box");
  }
  ShowStatus(0, Tri("Lecture", "Lectura", "Read") + ": " + PackFileName + note);
}

void TChild::OfferOutsideReload() {
  if (askingOutside_ || DialogOpen || QApplication::activeModalWidget() || !isActiveWindow()) return;
  if (PackFileName.empty() || listHoldsMessage_) return;
  const PackFileContent disk = ReadPackFileContent(PackFileName);
  if (!disk.exists || disk == synced_ || disk == offered_) return;
  offered_ = disk;
  askingOutside_ = true;
  std::string text = PackFileName + "\r\r" + ChangedOutside() + " " + Tri("Le relire ?", "¿Releerlo?", "Reload it?");
  if (unsaved_)
    text += "\r\r" + Tri("Vos modifications non enregistrées seraient perdues.",
                         "Sus modificaciones no guardadas se perderían.", "Your unsaved changes would be lost.");
  const int answer = platform::Messages().Choose(platform::MessageKind::Information, "Pakvue", text,
                                                 {ReloadWord(), Tri("Ne pas relire", "No releer", "Do not reload")});
  askingOutside_ = false;
  if (answer == 0) ReloadPackFile();
}

void TChild::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Back from the text editor (or any other program): once the activation is over, a file
  // changed meanwhile is offered for reloading.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    QTimer::singleShot(0, this, &TChild::OfferOutsideReload);
}
