#pragma once
// A form's control states and, on request, its placement, kept in an ini file between runs:
// one section named after the form, one key per named control.
#include <string>

class QWidget;

// Writes the state of every named control of `form` (and its placement when asked) into
// the section named after the form. False when the ini file could not be written.
bool SaveFormState(QWidget* form, const std::string& iniFile, bool withPlacement);
// Reads the states back; a missing file or section only centres the form (with placement).
// A stored number must be a whole decimal number a 32-bit int holds, else it reads as its
// default. A restored placement is kept on a screen: its size no larger than the screen's
// available area, the window lying wholly on it.
void LoadFormState(QWidget* form, const std::string& iniFile, bool withPlacement);

void SaveFormPlacement(QWidget* form, const std::string& iniFile);
void LoadFormPlacement(QWidget* form, const std::string& iniFile);
void CentreForm(QWidget* form);
