#pragma once
// What a laid-out window shows of its controls: the texts it cuts and the controls that
// overlap one another.
#include <string>
#include <vector>

class QWidget;

// The texts of the visible labels, buttons, check boxes and numeric entry captions that are
// shown narrower or lower than they need, or that stick out of a widget holding them, and the
// captions of drawn tabs (bold on the current page) that do not fit their tab; each named with
// what is wrong. Labels that show paths cut to their width (horizontal policy Ignored) and the
// small step buttons of the numeric entries are left out.
std::vector<std::string> CutTexts(QWidget* form);

// The pairs of visible controls (labels, buttons, edits, lists, combo boxes, numeric entries,
// tab bars, plain frames) that overlap, each control taken whole with its parts.
std::vector<std::string> OverlappingControls(QWidget* form);
