#pragma once
// The texts a translated form shows, and the texts its translation data file gives them.
#include <QString>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "localisation/translation_component.h"

// "component.property" (the form itself by its class name) -> the text shown.
struct ShownTexts {
  std::map<std::string, QString> texts;
  std::vector<std::string> unnamed;  // texts shown by widgets that have no name
};
ShownTexts WalkForm(QWidget* form);

// The texts of buttons and labels shown narrower than they need (laid out, visible).
std::vector<std::string> ClippedTexts(QWidget* form);

// A form's data file (src/.../translations/<class>.ini) as its translation component reads it.
class FormData {
 public:
  FormData(QWidget* form, const std::string& sourceFile);
  // The text of "component.property" for a language, false when the file has no entry.
  bool Text(const std::string& key, int language, std::string& text) const;
  TLocLang& Lang() { return *lang_; }

 private:
  std::unique_ptr<TLocOwner> owner_;
  std::unique_ptr<TLocLang> lang_;
};
