/*
 * Answers the localisation engine's owner interface from plain FakeObject records: every handle it
 * gives out is a FakeObject pointer, which O casts back. The form's own record sits in self_, its
 * components in owned_, found by name, and Loose objects live only to be reached through object
 * properties or collections. PropertyKind sorts a property by which map holds it, so a test shapes
 * a component by filling its maps. SetText and SetLines each add one to writes; the font setters
 * do not.
 */
#pragma once
// A form for the engine's tests: components held in tables of text and line properties,
// with a count of the writes made to them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "localisation/loc_owner.h"

struct FakeObject {
  std::string name, className;
  std::map<std::string, std::string> texts;
  std::map<std::string, TLocStrings> lines;
  std::map<std::string, std::string> lineClasses;  // a string list's declared class, "TStrings" when absent
  std::map<std::string, std::string> values;  // properties of other kinds: numbers, flags
  std::map<std::string, FakeObject*> objects;
  std::map<std::string, std::vector<FakeObject*>> collections;
  // A failing object makes SetText throw before it counts or stores anything; SetLines ignores the
  // flag.
  bool hasFont = true, parentFont = false, action = false, failing = false;
  std::string fontName = "MS Sans Serif";
  int charset = 1;
};

class FakeForm : public TLocOwner {
 public:
  // Caption and Hint start empty so they report as String properties; self_ is never listed among
  // Components.
  FakeForm(std::string className, std::string name) {
    self_.className = std::move(className);
    self_.name = std::move(name);
    self_.texts["Caption"] = "";
    self_.texts["Hint"] = "";
  }
  // The reference stays valid as more are added, since each record is held by its own unique_ptr,
  // but not after Remove of that name.
  FakeObject& Add(const std::string& name, const std::string& className = "TLabel") {
    auto& o = owned_.emplace_back(std::make_unique<FakeObject>());
    o->name = name;
    o->className = className;
    o->texts["Caption"] = "";
    o->texts["Hint"] = "";
    return *o;
  }
  // It has no name and is not in owned_, so FindComponent and Components never return it.
  FakeObject& Loose(const std::string& className) {  // an object held by a property
    auto& o = loose_.emplace_back(std::make_unique<FakeObject>());
    o->className = className;
    return *o;
  }
  // Every component of that name goes, and any reference or handle to it is left dangling.
  void Remove(const std::string& name) {
    std::erase_if(owned_, [&](const auto& o) { return o->name == name; });
  }
  FakeObject& self() { return self_; }
  // The result of FindComponent is dereferenced unchecked, so the name must be one that was added
  // and not removed.
  FakeObject& operator[](const std::string& name) { return *static_cast<FakeObject*>(FindComponent(name)); }
  int writes = 0;

  std::string ClassName() const override { return self_.className; }
  std::string Name() const override { return self_.name; }
  TLocHandle Self() override { return &self_; }
  TLocHandle FindComponent(const std::string& name) override {
    for (auto& o : owned_)
      if (o->name == name) return o.get();
    return nullptr;
  }
  std::vector<TLocHandle> Components() override {
    std::vector<TLocHandle> v;
    for (auto& o : owned_) v.push_back(o.get());
    return v;
  }
  std::string ComponentName(TLocHandle h) override { return O(h).name; }
  std::string ComponentClass(TLocHandle h) override { return O(h).className; }
  // When a name sits in several maps the first match wins, in this order; "Font" is Font only if
  // no map holds it and hasFont is set.
  TLocPropKind PropertyKind(TLocHandle h, const std::string& p) override {
    auto& o = O(h);
    if (o.texts.count(p)) return TLocPropKind::String;
    if (o.lines.count(p)) return TLocPropKind::Strings;
    if (o.collections.count(p)) return TLocPropKind::Collection;
    if (o.objects.count(p)) return TLocPropKind::Object;
    if (o.values.count(p)) return TLocPropKind::Value;
    if (p == "Font" && o.hasFont) return TLocPropKind::Font;
    return TLocPropKind::None;
  }
  // Value and Font kinds give an empty list; names come in the maps' sorted order.
  std::vector<std::string> PropertyNames(TLocHandle h, TLocPropKind kind) override {
    std::vector<std::string> v;
    if (kind == TLocPropKind::String)
      for (auto& [k, _] : O(h).texts) v.push_back(k);
    if (kind == TLocPropKind::Strings)
      for (auto& [k, _] : O(h).lines) v.push_back(k);
    if (kind == TLocPropKind::Object)
      for (auto& [k, _] : O(h).objects) v.push_back(k);
    if (kind == TLocPropKind::Collection)
      for (auto& [k, _] : O(h).collections) v.push_back(k);
    return v;
  }
  // Reading an unknown property inserts it empty, so PropertyKind then reports it as String;
  // GetLines, CollectionCount and CollectionItem insert the same way.
  std::string GetText(TLocHandle h, const std::string& p) override { return O(h).texts[p]; }
  bool SetText(TLocHandle h, const std::string& p, const std::string& v) override {
    if (O(h).failing) throw std::runtime_error("write refused");
    ++writes;
    O(h).texts[p] = v;
    return true;
  }
  TLocStrings GetLines(TLocHandle h, const std::string& p) override { return O(h).lines[p]; }
  std::string PropertyClassName(TLocHandle h, const std::string& p) override {
    auto it = O(h).lineClasses.find(p);
    return it == O(h).lineClasses.end() ? "TStrings" : it->second;
  }
  bool SetLines(TLocHandle h, const std::string& p, const TLocStrings& l) override {
    ++writes;
    O(h).lines[p] = l;
    return true;
  }
  TLocHandle ObjectProperty(TLocHandle h, const std::string& p) override {
    auto it = O(h).objects.find(p);
    return it == O(h).objects.end() ? nullptr : it->second;
  }
  int CollectionCount(TLocHandle h, const std::string& p) override {
    return static_cast<int>(O(h).collections[p].size());
  }
  TLocHandle CollectionItem(TLocHandle h, const std::string& p, int i) override {
    auto& c = O(h).collections[p];
    // Any index outside zero to count minus one throws, as the engine's own list would.
    if (i < 0 || i >= static_cast<int>(c.size())) throw std::out_of_range("List index out of bounds");
    return c[i];
  }
  bool HasFont(TLocHandle h) override { return O(h).hasFont; }
  bool ParentFont(TLocHandle h) override { return O(h).parentFont; }
  std::string FontName(TLocHandle h) override { return O(h).fontName; }
  int FontCharset(TLocHandle h) override { return O(h).charset; }
  void SetFontName(TLocHandle h, const std::string& n) override { O(h).fontName = n; }
  void SetFontCharset(TLocHandle h, int c) override { O(h).charset = c; }
  bool LinkedToAction(TLocHandle h) override { return O(h).action; }

 private:
  // The handle must be one this form gave out, or a Loose or self object's address.
  static FakeObject& O(TLocHandle h) { return *static_cast<FakeObject*>(h); }
  FakeObject self_;
  std::vector<std::unique_ptr<FakeObject>> owned_, loose_;
};

// A translation line: key, then each value followed by byte 1.
inline std::string L(const std::string& key, std::initializer_list<const char*> values) {
  // For example, L("K", {"a", "b"}) gives K, byte 1, a, byte 1, b, byte 1.
  std::string s = key + '\x01';
  for (const char* v : values) s += std::string(v) + '\x01';
  return s;
}
