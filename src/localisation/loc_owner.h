#pragma once
// The form as the translation engine sees it: a named object of a class, owning named
// components, each publishing properties found by name. A binding (Qt widgets, or a test's
// table) implements it; the engine never knows what a component is.
#include <memory>
#include <string>
#include <vector>

#include "localisation/loc_types.h"

using TLocHandle = void*;  // a component, the form itself, or a sub-object; opaque

enum class TLocPropKind {
  None,        // no such published property
  String,      // a text property
  Strings,     // a string-list property (lines)
  Font,        // a font
  Object,      // another object (sub-properties by name)
  Collection,  // a collection of items (sub-properties per item)
  Value,       // a property of another simple kind (a number, a flag, a size): no text; only
               // an extended translation sets it (ValueKind, SetValueText)
};

// The class library's type kinds, as named in the text export ("tkString"): the kind of a
// property that an extended translation sets.
enum class TTypeKind {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod,
  tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64, tkDynArray
};

// True for the kinds of a text property: short, long and wide strings.
bool IsStringKind(TTypeKind kind);

// True for the class names of the library's own components that hold no text of the form:
// the translation components (with the classes registered for streaming) and the language
// dispatcher.
bool IsLocalisationClass(const std::string& className);

// What a property held before a translation pass wrote it, able to put it back as it was.
class TLocKept {
 public:
  virtual ~TLocKept() = default;
  virtual void Restore() = 0;
};

// The kinds of write that a translation pass makes to the form: SetText, SetLines,
// SetValueText, SetFontName, SetFontCharset.
enum class TLocWrite { Text, Lines, ValueText, FontName, FontCharset };

// The translated form and its components, by name.
class TLocOwner {
 public:
  virtual ~TLocOwner() = default;
  virtual std::string ClassName() const = 0;  // "TDlg102"
  virtual std::string Name() const = 0;       // "Dlg102"
  virtual TLocHandle Self() = 0;
  // The owned component of that name (exact), nullptr when none.
  virtual TLocHandle FindComponent(const std::string& name) = 0;
  // The owned components, in creation order.
  virtual std::vector<TLocHandle> Components() = 0;
  // True when `h` is one of Components(). The handle is compared, never followed: it may name
  // a component that is gone.
  virtual bool OwnsComponent(TLocHandle h);
  // The look-ups of a translation pass, load or gathering (FindComponent, Components,
  // OwnsComponent) come between these two calls, which nest: a binding may answer them from
  // one index of the form's names, made at the first look-up and dropped at the outermost
  // EndLookups, so that a line costs the same on a form of a few controls and on one of
  // hundreds. The answers stay those of a walk of the form at the time of each look-up: a
  // component that a write of the pass makes, renames or deletes is answered as it is now,
  // except a name that a rename no event tells of gave a component (NamesSure below).
  virtual void BeginLookups() {}
  virtual void EndLookups() noexcept {}
  // False when a FindComponent that found nothing may be out of date: an index of the form's
  // names says so once a write has come since it last looked at the whole form, as the write
  // may have run program code that renamed a control (no event tells of a rename). A line is
  // taken out for naming no component only on an answer that is sure.
  virtual bool NamesSure() { return true; }
  // The next look-up looks at the whole form again; its answers are sure then.
  virtual void LookAgain() {}
  virtual std::string ComponentName(TLocHandle h) = 0;
  virtual std::string ComponentClass(TLocHandle h) = 0;
  // True for a translation component or a language dispatcher among the components.
  virtual bool IsLocalisationComponent(TLocHandle h) { return IsLocalisationClass(ComponentClass(h)); }

  virtual TLocPropKind PropertyKind(TLocHandle h, const std::string& property) = 0;
  // The published properties of a kind (for gathering).
  virtual std::vector<std::string> PropertyNames(TLocHandle h, TLocPropKind kind) = 0;
  virtual std::string GetText(TLocHandle h, const std::string& property) = 0;
  // False when the property cannot take the text.
  virtual bool SetText(TLocHandle h, const std::string& property, const std::string& value) = 0;
  virtual TLocStrings GetLines(TLocHandle h, const std::string& property) = 0;
  // The class name of a string-list property's declared type ("TStrings", "TStringList").
  virtual std::string PropertyClassName(TLocHandle, const std::string&) { return "TStrings"; }
  virtual bool SetLines(TLocHandle h, const std::string& property, const TLocStrings& lines) = 0;
  virtual TLocHandle ObjectProperty(TLocHandle h, const std::string& property) = 0;
  // True when the property, followed by an item number in brackets ("Columns[2]"), names an
  // item of a collection. A property that is a string list for its lines may also be a
  // collection by index (a list control's "Items").
  virtual bool IsCollection(TLocHandle h, const std::string& property) {
    return PropertyKind(h, property) == TLocPropKind::Collection;
  }
  virtual int CollectionCount(TLocHandle h, const std::string& property) = 0;
  virtual TLocHandle CollectionItem(TLocHandle h, const std::string& property, int index) = 0;

  // Fonts: a control that takes its parent's font is left alone.
  virtual bool HasFont(TLocHandle h) = 0;
  virtual bool ParentFont(TLocHandle h) = 0;
  virtual std::string FontName(TLocHandle h) = 0;
  virtual int FontCharset(TLocHandle h) = 0;
  virtual void SetFontName(TLocHandle h, const std::string& name) = 0;
  virtual void SetFontCharset(TLocHandle h, int charset) = 0;
  // True when the control's texts come from an action.
  virtual bool LinkedToAction(TLocHandle) { return false; }
  // Any published property of a simple kind, as extended translations read and write it: its
  // kind (tkUnknown when there is none), and its value as text: integers in decimal, a float
  // with "." whatever the locale, an enumeration by its member's name, a set as its members'
  // names joined by ",", a string list as comma text, a text as it is. Writing a text that
  // does not convert returns false and leaves the property as it was. The defaults serve
  // text and string-list properties only.
  virtual TTypeKind ValueKind(TLocHandle h, const std::string& property);
  virtual std::string GetValueText(TLocHandle h, const std::string& property);
  virtual bool SetValueText(TLocHandle h, const std::string& property, const std::string& text);
  // A translation pass's writes, and a failed load's putting back, come between these two
  // calls, which nest: a binding may hold back what each write would tell the rest of the form
  // and tell it once at the end.
  virtual void BeginWrites() {}
  virtual void EndWrites() noexcept {}
  // What a write of that kind to the property (to the font, for the two font kinds) is about
  // to change, kept so that a load that fails can put it back. The default keeps the value as
  // GetText, GetLines, GetValueText, FontName or FontCharset read it, written back with the
  // matching setter; a binding whose write changes more than that value (a list's selection,
  // whether a font follows the parent's) keeps that too.
  virtual std::unique_ptr<TLocKept> Keep(TLocHandle h, TLocWrite write, const std::string& property);
  // The width of a text in the test mode's font (Tahoma 8), for the width test mode.
  virtual int TextWidth(const std::string& text) { return static_cast<int>(text.size()) * 6; }
};

// Holds a form between its BeginLookups and EndLookups for the life of the object; nothing
// without a form.
class TLocFormLookups {
 public:
  explicit TLocFormLookups(TLocOwner* form) : form_(form) {
    if (form_) form_->BeginLookups();
  }
  ~TLocFormLookups() {
    if (form_) form_->EndLookups();
  }
  TLocFormLookups(const TLocFormLookups&) = delete;
  TLocFormLookups& operator=(const TLocFormLookups&) = delete;

 private:
  TLocOwner* form_;
};

// Holds a form between its BeginWrites and EndWrites for the life of the object.
class TLocFormWrites {
 public:
  explicit TLocFormWrites(TLocOwner& form) : form_(form) { form_.BeginWrites(); }
  ~TLocFormWrites() { form_.EndWrites(); }
  TLocFormWrites(const TLocFormWrites&) = delete;
  TLocFormWrites& operator=(const TLocFormWrites&) = delete;

 private:
  TLocOwner& form_;
};
