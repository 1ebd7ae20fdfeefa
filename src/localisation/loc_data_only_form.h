/*
 * Gives the translation component an owner with no live form behind it. It reports a class name,
 * an empty name, no components, no properties and no font of its own. Every setter does nothing,
 * so lists read from a file stay as the file holds them. FindComponent answers any non-empty name
 * with the form itself. Code that checks whether a key names an existing component therefore finds
 * each key present, and keeps its lines.
 */
#pragma once
#include <string>
#include <vector>

#include "localisation/loc_owner.h"

// A form known only by its class name: it owns every component it is asked for and shows
// nothing, so that translation lists are read and written as a file holds them.
class TLocDataOnlyForm : public TLocOwner {
 public:
  explicit TLocDataOnlyForm(std::string className) : className_(std::move(className)) {}
  std::string ClassName() const override { return className_; }
  std::string Name() const override { return {}; }
  TLocHandle Self() override { return this; }
  // Any non-empty name finds this form, so no key is ever judged to name a missing component; only
  // an empty name finds nothing.
  TLocHandle FindComponent(const std::string& name) override { return name.empty() ? nullptr : this; }
  std::vector<TLocHandle> Components() override { return {}; }
  std::string ComponentName(TLocHandle) override { return {}; }
  std::string ComponentClass(TLocHandle) override { return {}; }
  TLocPropKind PropertyKind(TLocHandle, const std::string&) override { return TLocPropKind::None; }
  std::vector<std::string> PropertyNames(TLocHandle, TLocPropKind) override { return {}; }
  std::string GetText(TLocHandle, const std::string&) override { return {}; }
  // Both setters report failure, so no text or lines are ever written into the form.
  bool SetText(TLocHandle, const std::string&, const std::string&) override { return false; }
  TLocStrings GetLines(TLocHandle, const std::string&) override { return {}; }
  bool SetLines(TLocHandle, const std::string&, const TLocStrings&) override { return false; }
  TLocHandle ObjectProperty(TLocHandle, const std::string&) override { return nullptr; }
  int CollectionCount(TLocHandle, const std::string&) override { return 0; }
  TLocHandle CollectionItem(TLocHandle, const std::string&, int) override { return nullptr; }
  bool HasFont(TLocHandle) override { return false; }
  // With no font of its own and a parent font, the owner's font is never treated as translatable.
  bool ParentFont(TLocHandle) override { return true; }
  std::string FontName(TLocHandle) override { return {}; }
  int FontCharset(TLocHandle) override { return 1; }
  void SetFontName(TLocHandle, const std::string&) override {}
  void SetFontCharset(TLocHandle, int) override {}

 private:
  std::string className_;
};
