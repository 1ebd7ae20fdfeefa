#pragma once
// F1 in a window asks the application for the help file's page of that window, by the
// context id the help file's map gives the page.
class QWidget;

// The help file's context ids of the windows that have a page.
constexpr int kHelpContextMainWindow = 10;   // index.htm
constexpr int kHelpContextLineEditor = 101;  // Dlg_LignePack.htm
constexpr int kHelpContextSearch = 135;      // Dlg_placer_comp.htm

// F1 while `window` (or one of its controls) has the focus sends a help request
// (HELP_CONTEXT, `context`) to the application.
void InstallHelpKey(QWidget* window, int context);
