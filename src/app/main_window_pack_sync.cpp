// The main window and the pack file on disk: a file changed outside Pakvue is never
// overwritten without the user's word, changes that could not be saved stay pending, shown in
// red, until they are saved or the user drops them, and what an answer keeps goes to a file of
// its own (see kept_copy.h).
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/kept_copy.h"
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

std::string ChangedAgain() {
  return Tri("Il a encore changé pendant que la question précédente était ouverte: rien n'a été écrit, et cette "
             "question porte sur la version qu'il a maintenant.",
             "Volvió a cambiar mientras la pregunta anterior estaba abierta: nada se escribió, y esta pregunta trata "
             "de la versión que tiene ahora.",
             "It changed again while the previous question was open: nothing was written, and this question is about "
             "the version it has now.");
}

// Why the version on disk cannot be read, hence not kept: empty when it can.
std::string Unreadable(const PackFileContent& disk) {
  if (!disk.exists || disk.readable) return {};
  if (disk.tooLarge)
    return Tri("Il ne peut pas être lu: trop grand pour un fichier pack (plus de 64 Mo).",
               "No se puede leer: demasiado grande para un archivo paquete (más de 64 MB).",
               "It cannot be read: too large for a pack file (more than 64 MB).");
  return Tri("Il ne peut pas être lu (", "No se puede leer (", "It cannot be read (") + disk.error + ").";
}

std::string ReloadWord() { return Tri("Relire", "Releer", "Reload"); }
std::string CancelWord() { return Tri("Annuler", "Cancelar", "Cancel"); }

// What the answers that neither read nor write do.
std::string ListStaysUnsaved() {
  return Tri("votre liste reste telle quelle, non enregistrée.", "su lista queda tal cual, sin guardar.",
             "your list stays as it is, unsaved.");
}

// `text` without its final full stop, to go on inside a sentence.
std::string DropFinalStop(std::string text) {
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// "a new file, <copy>, which Pakvue never replaces"
std::string InANewFile(const std::string& copy) {
  return Tri(" un nouveau fichier, ", " un archivo nuevo, ", " a new file, ") + copy +
         Tri(", que Pakvue ne remplace jamais", ", que Pakvue nunca reemplaza", ", which Pakvue never replaces");
}

// What "Relire" does to the list when changes are not in the file: they are kept in the new
// file `copy` before the file is read over them.
std::string ReloadKeepsTheList(const std::string& copy) {
  return Tri("Relire: votre liste telle qu'elle est (modifications non enregistrées comprises) est gardée dans",
             "Releer: su lista tal como está (modificaciones no guardadas incluidas) queda en",
             "Reload: your list as it stands (unsaved changes included) is kept in") +
         InANewFile(copy) +
         Tri(", puis le fichier est relu; la zone d'édition garde son texte.",
             ", luego se vuelve a leer el archivo; la zona de edición conserva su texto.",
             ", then the file is read again; the edit box keeps its text.");
}

// The name the next kept copy of `pack` takes, to name it in a question.
std::string NextCopyName(const std::string& pack) {
  const std::string next = NextKeptCopyName(pack);
  return next.empty() ? KeptCopyName(pack, kMostKeptCopies) : next;
}

// The reason recorded when a copy could not be kept: `what` says what was then not done.
TChild::Wording CopyFailed(const std::string& copy, const std::string& error, std::function<std::string()> what) {
  return [copy, error, what] {
    return Tri("Ecriture", "Escritura", "Writing") + ": " + copy + ": " + error + " - " + what() +
           DropFinalStop(ListStaysUnsaved());
  };
}

}  // namespace

bool TChild::MayOverwrite(PackFileContent& expected, std::string& note) {
  PackFileContent disk = ReadPackFileContent(PackFileName);
  bool again = false;
  for (;;) {
    // A file that is gone is written again: nothing on disk is replaced.
    if (disk == synced_ || !disk.exists) {
      expected = disk;
      return true;
    }
    offered_ = disk;  // asked now: regaining the focus does not ask again
    const std::string copy = NextCopyName(PackFileName);
    const std::string unreadable = Unreadable(disk);
    std::string text = PackFileName + "\r\r" + ChangedOutside() + " ";
    if (again) text += ChangedAgain() + " ";
    if (!unreadable.empty()) text += unreadable + " ";
    text += Tri("L'enregistrer maintenant effacerait ce changement.", "Guardarlo ahora borraría ese cambio.",
                "Saving it now would erase that change.") +
            "\r\r" + ReloadKeepsTheList(copy) + "\r";
    std::vector<std::string> answers = {ReloadWord()};
    // Overwriting is offered only when the version found on disk can be kept.
    if (disk.readable) {
      text += Tri("Ecraser: votre liste est enregistrée, la version modifiée hors de Pakvue est gardée dans",
                  "Sobrescribir: su lista se guarda, la versión modificada fuera de Pakvue queda en",
                  "Overwrite: your list is saved, the version changed outside Pakvue is kept in") +
              InANewFile(copy) + ".\r";
      answers.push_back(Tri("Ecraser", "Sobrescribir", "Overwrite"));
    } else {
      text += Tri("Ecraser n'est pas proposé: cette version ne pourrait pas être gardée.",
                  "Sobrescribir no se propone: esta versión no podría guardarse.",
                  "Overwrite is not offered: this version could not be kept.") +
              "\r";
    }
    text += Tri("Annuler: rien n'est écrit, ", "Cancelar: nada se escribe, ", "Cancel: nothing is written, ") +
            ListStaysUnsaved();
    answers.push_back(CancelWord());
    const int answer = platform::Messages().Choose(platform::MessageKind::Warning, "Pakvue", text, answers);
    if (answer == 0) {
      KeepListAndReload();
      return false;
    }
    if (answer + 1 == static_cast<int>(answers.size())) {
      MarkUnsaved([] {
        return Tri("fichier modifié hors de Pakvue, enregistrement annulé",
                   "archivo modificado fuera de Pakvue, guardado cancelado", "file changed outside Pakvue, save cancelled");
      });
      ShowStatus(1, PackFileName + ": " + unsavedReason_());
      return false;
    }
    // Overwrite: what is kept is the file as it is now. When it changed again while the
    // question was open, the user is asked about that version: nothing is overwritten unseen.
    const PackFileContent now = ReadPackFileContent(PackFileName);
    if (now != disk) {
      disk = now;
      again = true;
      continue;
    }
    std::string kept, error;
    if (!KeepCopy(PackFileName, now.bytes, kept, error)) {
      MarkUnsaved(CopyFailed(kept, error, [] {
        return Tri("le fichier n'est pas écrasé, ", "el archivo no se sobrescribe, ", "the file is not overwritten, ");
      }));
      ShowStatus(1, unsavedReason_());
      return false;
    }
    note += " - " +
            Tri("la version modifiée hors de Pakvue est gardée dans", "la versión modificada fuera de Pakvue queda en",
                "the version changed outside Pakvue is kept in") +
            " " + kept;
    expected = now;
    return true;
  }
}

void TChild::MarkUnsaved(Wording reason) {
  unsaved_ = true;
  unsavedReason_ = std::move(reason);
  ShowUnsavedNotice();
}

void TChild::MarkSaved(const PackFileContent& onDisk) {
  synced_ = onDisk;
  unsaved_ = false;
  unsavedReason_ = nullptr;
  ShowUnsavedNotice();
}

std::string TChild::UnsavedReason() const { return unsavedReason_ ? unsavedReason_() : std::string(); }

void TChild::ShowUnsavedNotice() {
  LabNonSauve->setText(platform::ToQ(
      Tri("Modifications non enregistrées", "Modificaciones no guardadas", "Changes not saved")));
  LabNonSauve->setToolTip(platform::ToQ(PackFileName + ": " + UnsavedReason()));
  LabNonSauve->setVisible(unsaved_);
  BtnSauver->setVisible(unsaved_);
}

void TChild::BtnSauverClick() {
  if (unsaved_ && !RefuseWithoutFile()) SavePackFile();
}

bool TChild::ConfirmLeave(Leave leave) {
  if (!unsaved_) return true;
  std::string save = Tri("Enregistrer: essayer à nouveau de l'enregistrer.", "Guardar: intentar guardarlo de nuevo.",
                         "Save: try to save it again.");
  std::string discard = Tri("Abandonner: perdre ces modifications.", "Descartar: perder estas modificaciones.",
                            "Discard: lose these changes.");
  std::string cancel =
      Tri("Annuler: rester sur ce fichier.", "Cancelar: quedarse en este archivo.", "Cancel: stay on this file.");
  if (leave == Leave::ModeSwitch) {
    // Switching the mode keeps the file: each answer says which mode it leaves the window in.
    auto mode = [](QRadioButton* radio) { return platform::FromQ(radio->text().remove(u'&')); };
    const std::string to = mode(RBEA->isChecked() ? RBEA : RBWT);
    const std::string from = mode(RBEA->isChecked() ? RBWT : RBEA);
    save = Tri("Enregistrer: essayer à nouveau de l'enregistrer, puis passer en mode ",
               "Guardar: intentar guardarlo de nuevo, luego pasar al modo ",
               "Save: try to save it again, then switch to the ") +
           to + Tri(".", ".", " mode.");
    discard = Tri("Abandonner: perdre ces modifications (le fichier est relu), puis passer en mode ",
                  "Descartar: perder estas modificaciones (se vuelve a leer el archivo), luego pasar al modo ",
                  "Discard: lose these changes (the file is read again), then switch to the ") +
              to + Tri(".", ".", " mode.");
    cancel = Tri("Annuler: rester en mode ", "Cancelar: quedarse en el modo ", "Cancel: stay in the ") + from +
             Tri(", les modifications toujours en attente.", ", con las modificaciones aún pendientes.",
                 " mode, the changes still pending.");
  }
  const std::string text = PackFileName + "\r\r" +
                           Tri("Vos modifications de ce fichier ne sont pas enregistrées",
                               "Sus modificaciones de este archivo no están guardadas",
                               "Your changes to this file are not saved") +
                           " (" + UnsavedReason() + ").\r\r" + save + "\r" + discard + "\r" + cancel;
  const int answer = platform::Messages().Choose(
      platform::MessageKind::Warning, "Pakvue", text,
      {Tri("Enregistrer", "Guardar", "Save"), Tri("Abandonner", "Descartar", "Discard"), CancelWord()});
  // The leave goes on only when the file is written: after "Relire" at an outside change the
  // window stays on the file read again, the list kept in a copy of its own and the edit box
  // as it was; after "Annuler" there or a failed write the changes stay pending.
  if (answer == 0) return SavePackFile();
  if (answer != 1) return false;
  if (leave == Leave::ModeSwitch) {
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
  const std::string bytes = platform::JoinTextLines(lines_->Lines(), packLayout_);
  std::string kept, error;
  if (!KeepCopy(PackFileName, bytes, kept, error)) {
    MarkUnsaved(CopyFailed(kept, error, [] {
      return Tri("le fichier n'est pas relu, ", "el archivo no se vuelve a leer, ", "the file is not read again, ");
    }));
    ShowStatus(1, unsavedReason_());
    return false;
  }
  ReloadPackFile(" - " + Tri("votre liste non enregistrée est gardée dans ", "su lista no guardada queda en ",
                             "your unsaved list is kept in ") +
                 kept);
  return true;
}

void TChild::OfferOutsideReload() {
  if (askingOutside_ || DialogOpen || QApplication::activeModalWidget() || !isActiveWindow()) return;
  if (PackFileName.empty() || listHoldsMessage_) return;
  const PackFileContent disk = ReadPackFileContent(PackFileName);
  if (!disk.exists || disk == synced_ || disk == offered_) return;
  offered_ = disk;
  askingOutside_ = true;
  std::string text = PackFileName + "\r\r" + ChangedOutside() + " ";
  const std::string unreadable = Unreadable(disk);
  if (!unreadable.empty()) text += unreadable + " ";
  text += Tri("Le relire ?", "¿Releerlo?", "Reload it?");
  // Pending changes are not dropped: reading again keeps them in a copy of their own first.
  const bool pending = unsaved_;
  if (pending)
    text += "\r\r" + ReloadKeepsTheList(NextCopyName(PackFileName)) + "\r" +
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
