/*
 * Loads and saves line files as string lists, removes empty and "/" comment lines, and joins a
 * list into one text with a shared separator.
 */
#include "footprint/drawable_objects.h"

#include "platform/textfile.h"

// The separator is a global that the main window may change; JoinStrings reads it on each call.
char JoinSeparator = ';';

bool TStringListFile::LoadFromFile(const std::string& fileName, std::string* error) {
  return platform::ReadTextLines(fileName, Strings, error);
}

bool TStringListFile::SaveToFile(const std::string& fileName, std::string* error) const {
  return platform::WriteTextLines(fileName, Strings, error);
}

void TStringListFile::SupprimerLigneVide() {
  std::erase_if(Strings, [](const std::string& s) { return s.empty(); });
}

void TStringListFile::SupprimerCommentaire() {
  // An empty line is never taken for a comment, so the two removals can run in either order.
  std::erase_if(Strings, [](const std::string& s) { return !s.empty() && s[0] == '/'; });
}

void TStringListFile::Optimiser() {
  SupprimerLigneVide();
  SupprimerCommentaire();
}

void JoinStrings(const StringList& list, std::string& text) {
  text.clear();
  for (const auto& s : list) {
    text += s;
    text += JoinSeparator;
  }
  // Removes the trailing separator: {"a", "b"} gives "a;b", and an empty list gives "".
  if (!text.empty()) text.pop_back();
}
