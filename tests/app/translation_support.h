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

// What a form shows and holds, by a name for each thing (a widget by its path of names from
// the form): every widget's texts, its items and tabs with their captions and hints, its
// selection, its font (and whether it is its own or its parent's), and its translation
// component's language and character set.
std::map<std::string, QString> FormState(QWidget* form);
// The things of `after` that differ from `before` (and those gone).
std::vector<std::string> ChangedState(const std::map<std::string, QString>& before,
                                      const std::map<std::string, QString>& after);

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
