#pragma once
// The about box's texts in its three languages, French, Spanish and English, as its
// translation data holds them: one entry per control (its objectName) and the property the
// text goes to.
#include <string>
#include <vector>

struct TDlgInfoText {
  const char* control;   // objectName; "DlgInfo" is the form itself
  const char* property;  // "Caption", "Text" or "Tab" (a page's tab caption)
  const char* french;
  const char* spanish;
  const char* english;
};

const std::vector<TDlgInfoText>& DlgInfoTexts();

// The publisher lines of the credits, kept scrambled in the program and unscrambled here:
// set 0 or 1 (the version record's selector), eight lines each.
std::vector<std::string> PublisherLines(int set);
// The program's own scrambling of a text, and its inverse.
std::string ScrambleText(const std::string& plain);
std::string UnscrambleText(const std::string& scrambled);

// The web sites of the three web buttons, and the author's.
extern const char* const kPublisherSite;
extern const char* const kSecondPublisherSite;
extern const char* const kAuthorSite;
