#pragma once
// The captions of the standard dialogs (message boxes, file, colour, font, print, find and
// folder dialogs), in English with their "&" hot-key marks, and the program's own texts of
// the first fifteen (the message boxes' captions and buttons).
#include <string>

#include "localisation/loc_types.h"

constexpr int kDialogCaptionCount = 83;
constexpr int kMessageBoxCaptionCount = 15;
// Row i (0-based) of the table, with its "&".
const char* DialogCaption(int i);
// The program's own text of message-box row i (0..14), e.g. "Avertissement", "&Oui".
const char* ProgramDialogCaption(int i);
// The key of a row: its English text without "&".
std::string DialogCaptionKey(int i);
// True unless the key is one of the fifteen message-box rows.
bool IsExtraDialogCaption(const std::string& key);
