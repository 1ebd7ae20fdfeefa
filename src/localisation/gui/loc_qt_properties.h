#pragma once
// The translation engine's properties on Qt widgets. A form is a QWidget whose components
// are its named descendants (Qt's own parts, named "qt_...", are none, and neither are the
// inner parts of a control that owns them, LocQtOwnsItsParts); each property the
// engine names ("Caption", "Hint", "Items", ...) maps onto the Qt property that shows it, as
// the one table in loc_qt_properties.cpp says; any other name falls back to the Q_PROPERTY of
// that name, which is a text property only when its type is a string (QString, QByteArray).
// The collections of widgets (columns, tabs, list items) are those of loc_qt_items.h.
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "localisation/loc_owner.h"

class QMetaProperty;
class TLocCustomLang;
class TLocQtNames;

// The engine's view of one Qt form.
class TLocQtForm : public TLocOwner {
 public:
  explicit TLocQtForm(QWidget* form);
  ~TLocQtForm() override;
  void SetLang(const TLocCustomLang* lang) { lang_ = lang; }
  QWidget* Form() const { return form_; }

  std::string ClassName() const override;
  std::string Name() const override;
  TLocHandle Self() override { return form_; }
  // The components as loc_qt_names.h tells them; between BeginLookups and EndLookups from
  // one index of the form's names (TLocQtNames), else by a walk of the form each time.
  TLocHandle FindComponent(const std::string& name) override;
  std::vector<TLocHandle> Components() override;
  bool OwnsComponent(TLocHandle h) override;
  void BeginLookups() override { ++lookups_; }
  void EndLookups() noexcept override;
  // Between BeginLookups and EndLookups: false after a write since the index last walked the
  // form (a slot that the write ran may have renamed a control); LookAgain walks it again.
  bool NamesSure() override;
  void LookAgain() override;
  // The walks of the form that its indexes of names have made so far (for tests).
  int NameWalks() const;
  std::string ComponentName(TLocHandle h) override;
  std::string ComponentClass(TLocHandle h) override;
  TLocPropKind PropertyKind(TLocHandle h, const std::string& property) override;
  std::vector<std::string> PropertyNames(TLocHandle h, TLocPropKind kind) override;
  std::string GetText(TLocHandle h, const std::string& property) override;
  bool SetText(TLocHandle h, const std::string& property, const std::string& value) override;
  TLocStrings GetLines(TLocHandle h, const std::string& property) override;
  bool SetLines(TLocHandle h, const std::string& property, const TLocStrings& lines) override;
  TLocHandle ObjectProperty(TLocHandle h, const std::string& property) override;
  bool IsCollection(TLocHandle h, const std::string& property) override;
  int CollectionCount(TLocHandle h, const std::string& property) override;
  TLocHandle CollectionItem(TLocHandle h, const std::string& property, int index) override;
  bool HasFont(TLocHandle h) override;
  bool ParentFont(TLocHandle h) override;
  std::string FontName(TLocHandle h) override;
  int FontCharset(TLocHandle) override { return 1; }
  void SetFontName(TLocHandle h, const std::string& name) override;
  void SetFontCharset(TLocHandle, int) override {}
  // What a write changes, as Qt holds it (loc_qt_kept.h): so a failed load puts back the
  // texts whatever the character sets, the items with their selection and data, and the fonts
  // that followed their parent's.
  std::unique_ptr<TLocKept> Keep(TLocHandle h, TLocWrite write, const std::string& property) override;
  // The list items written during a pass tell their lists once, at its end (loc_qt_items.h).
  void BeginWrites() override;
  void EndWrites() noexcept override;
  int TextWidth(const std::string& text) override;
  // Extended translations: the engine's text and line properties, and any other Q_PROPERTY by
  // its type (loc_qt_values.cpp): int, short, char-sized integers tkInteger; long, qlonglong
  // tkInt64; an enumeration and bool tkEnumeration; flags tkSet; double, float tkFloat; char
  // tkChar; QChar tkWChar; QString tkWString (converted with the active character set);
  // QByteArray tkLString; QStringList and objects tkClass. "Font" is an object of its own
  // (TLocQtFont: Name, Size, Style).
  TTypeKind ValueKind(TLocHandle h, const std::string& property) override;
  std::string GetValueText(TLocHandle h, const std::string& property) override;
  bool SetValueText(TLocHandle h, const std::string& property, const std::string& text) override;

 private:
  // The index of the form's names, made at the first look-up between BeginLookups and
  // EndLookups; nullptr outside them.
  TLocQtNames* Names();
  // Texts in the code page of the translation component's current character set.
  int Charset() const;
  QString ToWide(const std::string& text) const;
  std::string FromWide(const QString& text) const;
  QWidget* form_;
  const TLocCustomLang* lang_ = nullptr;
  // Marks the index, when there is one, as written since its walk.
  void Written();
  // Held around a write to the form: marks it written before the write and again after it, as
  // a slot that the write runs may look names up (the index walking the form again) before it
  // renames a control.
  class Writing {
   public:
    explicit Writing(TLocQtForm& form) : form_(form) { form_.Written(); }
    ~Writing() { form_.Written(); }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

   private:
    TLocQtForm& form_;
  };
  int lookups_ = 0;
  int pastWalks_ = 0;  // the walks of the indexes dropped so far
  std::unique_ptr<TLocQtNames> names_;
};

// True for an object that the engine names: it has a name, and it is not one of Qt's own
// parts ("qt_scrollarea_viewport", "qt_tabwidget_stackedwidget").
bool LocQtIsComponent(const QObject* object);
// True for a custom control that owns its inner widgets: its class (or a base class) declares
// Q_CLASSINFO("OwnsItsParts", "true"). Its descendants are its parts, not components of the
// form, whatever their names (the edit and labels of every numeric entry share theirs); the
// control's own properties carry the texts that the form translates.
bool LocQtOwnsItsParts(const QObject* object);
// The kind of a Q_PROPERTY's type, as ValueKind above maps it.
TTypeKind LocQtTypeKind(const QMetaProperty& property);

// The text of a Qt object's mapped property, as the engine reads and writes it (tests and
// the benchmark use the same table). Only a mapped property or a string Q_PROPERTY has a text.
bool LocQtHasText(QObject* object, const std::string& property);
QString LocQtText(QObject* object, const std::string& property);
void LocQtSetText(QObject* object, const std::string& property, const QString& value);
