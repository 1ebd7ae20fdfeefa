#pragma once
// A form's control states and, on request, its placement, kept in an ini file between runs:
// one section named after the form, one key per named control.
#include <string>

class QWidget;

// Writes the state of every named control of `form` (and its placement when asked) into
// the section named after the form, in one write of the file. A list box keeps its selected
// index; only a check-list box (TCheckListBox) keeps its items' ticks, under its name and
// the item's index ("CLB0", "CLB1"...); such keys left by earlier versions for a plain list
// box are dropped. False when the ini file could not be read or written (it is then left
// as it was), or a value could not be kept; `error`, when given, then says why.
bool SaveFormState(QWidget* form, const std::string& iniFile, bool withPlacement, std::string* error = nullptr);
// Reads the states back; a missing file or section only centres the form (with placement).
// A stored number must be a whole decimal number a 32-bit int holds, else it reads as its
// default. A restored placement is kept on a screen: its size no larger than the screen's
// available area, the window and its frame lying wholly on it (platform::PlaceOnScreen).
void LoadFormState(QWidget* form, const std::string& iniFile, bool withPlacement);

void SaveFormPlacement(QWidget* form, const std::string& iniFile);
void LoadFormPlacement(QWidget* form, const std::string& iniFile);
void CentreForm(QWidget* form);
