/*
 * Holds the shared message state and the folder settings, and turns three-language texts into the
 * one for the current language. Tri stores the three texts in TriMessage and lets PickMessage
 * choose by Langue. LoadTextFile reports its failures through LastMessage, and CheckDecimalPoint
 * reports through a warning box.
 */
#include "engine/trilingual_messages.h"

#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/sysinfo.h"
#include "platform/textfile.h"

TTrilingualMessage TriMessage;
std::string LastMessage;
std::string dir_pvexe, dir_pv, dir_inc, dir_dat, dir_vignette, Dir_FsPOV;

void PickMessage(std::string& text) {
  switch (TriMessage.Langue) {
    case 1: text = TriMessage.TextFR; break;
    case 2: text = TriMessage.TextES; break;
    case 3: text = TriMessage.TextEN; break;
    // A Langue outside 1..3 leaves text as it was, so in Tri the result is then an empty string.
    default: break;
  }
}

std::string Tri(const std::string& fr, const std::string& es, const std::string& en) {
  TriMessage.TextFR = fr;
  TriMessage.TextES = es;
  TriMessage.TextEN = en;
  std::string text;
  PickMessage(text);
  return text;
}

bool LoadTextFile(StringList& lines, const std::string& fileName) {
  std::string error;
  StringList read;
  // The caller's list is swapped in only after a full read, so a failure leaves it untouched.
  if (platform::FileExists(fileName) && platform::ReadTextLines(fileName, read, &error)) {
    lines.swap(read);
    return true;
  }
  LastMessage = fileName + ": " + Tri("Fichier non trouvé", "Archivo no encontrado", "File not found");
  // The platform reason is added only when the reader gave one, for example a file that exists but
  // cannot be read.
  if (!error.empty()) LastMessage += " (" + error + ")";
  return false;
}

void CheckDecimalPoint() {
  // Nothing is shown when the separator is already a point.
  if (platform::DecimalSeparator() == '.') return;
  std::string text = Tri(
      "Problème de configuration: \r\rIl faut utiliser le POINT comme séparateur décimal, avec "
      "PovRay.\r\rPour le modifier:\r- Panneau de configuration de Windows\r- Options régionales "
      "et linguistiques\r- Onglet Options régionales\r- Bouton Personnaliser \r- Zone: Symbole "
      "décimal: Mettre un POINT (et non une virgule)",
      "Con Povray, debe usar punto como decimal: \".\", not \",\"\rIr a Windows / Panel de "
      "Configuración para cambiarlo",
      "With Povray, you must use decimal point: \".\", not \",\"\rsee Windows / Configuration "
      "panel to set this");
  platform::WarningMessage(text);
}
