#pragma once
// The trilingual message record, the composed-message buffer, the folder settings and the
// text-file loader that reports through them.
#include <string>
#include <vector>

using StringList = std::vector<std::string>;

// Code-built user texts in French, Spanish and English; Langue picks one (1 FR, 2 ES, 3 EN).
struct TTrilingualMessage {
  int Langue = 1;
  std::string TextFR;
  std::string TextES;
  std::string TextEN;
};

extern TTrilingualMessage TriMessage;
extern std::string LastMessage;

// Folder settings, named after their ini keys; folders end with "/".
extern std::string dir_pvexe;     // POV-Ray program file name
extern std::string dir_pv;        // POV-Ray program folder
extern std::string dir_inc;       // include folder (introduction scene, include files)
extern std::string dir_dat;       // pack file folder
extern std::string dir_vignette;  // thumbnail folder
extern std::string Dir_FsPOV;     // scene output folder

// Text := the text of the current language; another Langue leaves Text as it was.
void PickMessage(std::string& text);
// Sets the three texts and picks one.
std::string Tri(const std::string& fr, const std::string& es, const std::string& en);

// Replaces `lines` with the file's lines. A missing file (or one that cannot be read) gives
// false, leaves `lines` untouched and puts "<file>: Fichier non trouvé" (in the current
// language; the reason is added for a file that exists but cannot be read) into LastMessage.
bool LoadTextFile(StringList& lines, const std::string& fileName);

// Warns when the decimal separator is not "."; the caller writes its scene all the same.
void CheckDecimalPoint();
