/*
 * Holds two fixed caption tables and gives access to them by row. Row i of the program's table is
 * the program's own wording of row i of the English table, for the first kMessageBoxCaptionCount
 * rows. DialogCaptionKey removes every "&", so "&Yes" keys as "Yes" and "N&o To All" as "No To
 * All". No accessor checks its index: callers keep to 0..82 for the English rows and 0..14 for the
 * program's rows.
 */
#include "localisation/loc_dialog_captions.h"

#include "localisation/loc_strings.h"

namespace {
// The array size is fixed by kDialogCaptionCount. A shorter list would leave null pointers in the
// last rows, and DialogCaptionKey would then be handed a null.
const char* const kCaptions[kDialogCaptionCount] = {
    "Warning", "Error", "Information", "Confirm", "&Yes", "&No", "OK", "Cancel", "&Abort",
    "&Retry", "&Ignore", "&All", "N&o To All", "Y&es To All", "&Help", "&Open", "Look &in:",
    "File &name:", "Files of &type:", "&Read-only", "&Save", "&Drives:", "Save &in:",
    "Save as &type:", "&Basic colors:", "&Custom colors:", "&Define Custom Colors >>", "Color",
    "|S&olid", "Hu&e:", "&Sat:", "&Lum:", "&Red:", "&Green:", "Bl&ue:", "&Add to Custom Colors",
    "&Font:", "Font st&yle:", "Si&ze:", "&Color:", "&Apply", "Effects", "Stri&keout",
    "&Underline", "Sample", "Sc&ript:", "Printer", "&Name:", "&Properties", "Status:", "Type:",
    "Where:", "Comment:", "Paper", "&Source:", "Orientation", "P&ortrait", "L&andscape",
    "Print to f&ile", "Print", "Pa&ges", "&Selection", "&from:", "&to:", "Copies",
    "Number of &copies:", "C&ollate", "Fi&nd what:", "Match &whole words only", "Match &case",
    "Direction", "&Up", "&Down", "&Find Next", "&Replace", "Replace &All", "Re&place with:",
    "Picture:", "Preview", "New Folder", "Folder:", "(None)", "Close"};

const char* const kProgramCaptions[kMessageBoxCaptionCount] = {
    "Avertissement", "Erreur", "Information", "Confirmation", "&Oui", "&Non", "OK", "Annuler",
    "&Abandonner", "&Réessayer", "&Ignorer", "&Tous", "Non à &tout", "Oui à t&out", "&Aide"};
}  // namespace

const char* DialogCaption(int i) { return kCaptions[i]; }
const char* ProgramDialogCaption(int i) { return kProgramCaptions[i]; }
std::string DialogCaptionKey(int i) { return loc::ReplaceText(kCaptions[i], "&", ""); }

// Each call rebuilds the fifteen message-box keys and compares them exactly, with case counting.
// "Yes" returns false, while "yes" and "Warning&" return true.
bool IsExtraDialogCaption(const std::string& key) {
  for (int i = 0; i < kMessageBoxCaptionCount; ++i)
    if (key == DialogCaptionKey(i)) return false;
  return true;
}
