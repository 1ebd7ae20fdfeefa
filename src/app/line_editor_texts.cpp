#include "app/line_editor_texts.h"

#include "engine/pack_line_codec.h"
#include "engine/trilingual_messages.h"

namespace dlg101_texts {

std::string DecodedOk() { return "[ OK ]"; }

std::string IncorrectLine() {
  return Tri("Ligne d'association incorrecte", "linea no correct", "not correct line");
}

std::string EagleOnlyNote() {
  return Tri("* Eagle seulement, ignoré par Circadel", "* Sólo Eagle", "* Eagle only");
}

std::string RefusedText(int field) {
  // The field's number only: the note stands in one line beside the buttons, where a long
  // caption would push the reason out of sight; the field's panel shows its caption.
  std::string caption;
  FieldCaption(field, true, caption);
  const std::string number = caption.substr(0, caption.find(']') + 1);
  return number + " " +
         (field == 33 ? Tri("le texte ne peut contenir de caractère de contrôle (saut de ligne, tabulation...)",
                            "el texto no puede contener carácter de control (salto de línea, tabulación...)",
                            "the text may hold no control character (line break, tab...)")
                      : Tri("le texte ne peut contenir ni \":\" ni caractère de contrôle (saut de ligne, tabulation...)",
                            "el texto no puede contener \":\" ni carácter de control (salto de línea, tabulación...)",
                            "the text may hold neither \":\" nor a control character (line break, tab...)"));
}

}  // namespace dlg101_texts
