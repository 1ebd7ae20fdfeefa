#pragma once
// The components of a Qt form by name. A component is a named object of the form (Qt's own
// parts, named "qt_...", are none), neither in a window that the form owns nor inside a
// control that owns its parts (LocQtOwnsItsParts); among objects of one name, the first that
// QObject::findChildren gives is the component. The walk below finds one name; the index
// finds every name after one walk, for the many look-ups of a translation pass.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QEvent;
class QWidget;

// True when the object lies in the form itself: not in a window that the form owns nor inside
// a control that owns its parts.
bool LocQtOwnedByForm(const QWidget* form, const QObject* object);
// The component of that name, by a walk of the form; nullptr when none.
QObject* LocQtFindComponent(QWidget* form, const QString& name);
// The named widgets that are components, in the order of QObject::findChildren.
std::vector<QObject*> LocQtComponentWidgets(QWidget* form);

// Held while the binding makes an unnamed part of a widget that is no component (a collection
// item, a font object): the child events that it sends change no name of the form.
class TLocQtMakingPart {
 public:
  TLocQtMakingPart();
  ~TLocQtMakingPart();
  TLocQtMakingPart(const TLocQtMakingPart&) = delete;
  TLocQtMakingPart& operator=(const TLocQtMakingPart&) = delete;
};

// The form's components walked once and indexed by name, answering as the walks above would
// at the time of each question. The walk is made at the first question and made again at the
// next question after an object of the form gained or lost a child (a write of the pass that
// made, moved or deleted a widget: the application's child events tell) or after Invalidate
// (the binding renamed a component, or the engine asks to look again). A component deleted or
// renamed otherwise since the walk is not given under its old name (a walk of the form looks
// for that name); under its new name it is found from the next walk on, as no event tells of
// a rename: after Written (a write that may have run the program's code) and until the next
// walk, a name that the index does not hold is not surely none's (Sure). Handles are held as
// QPointers: none that the index gives is ever a deleted object.
class TLocQtNames : public QObject {
 public:
  explicit TLocQtNames(QWidget* form);
  ~TLocQtNames() override;
  TLocQtNames(const TLocQtNames&) = delete;
  TLocQtNames& operator=(const TLocQtNames&) = delete;

  // The component of that name, given as the bytes of its Latin-1 characters (as
  // QString::fromLatin1 reads them).
  QObject* Find(std::string_view name);
  std::vector<QObject*> Widgets();
  // True when `object` is one of Widgets(); it is compared, never followed.
  bool HasWidget(const void* object);
  // The form's names may have changed in a way that no child event tells (a component renamed).
  void Invalidate() { walked_ = false; }
  // A write to the form has come: until the next walk, a name not found may be a rename unseen.
  void Written() { written_ = walked_; }
  // True when a name that Find does not give is surely none's: no write since the last walk.
  bool Sure() const { return !written_; }
  int Walks() const { return walks_; }  // the walks made for names so far

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kNamesReserved = 256;  // the names of a large form, made room for at once
  void Walk();
  void WalkWidgets();  // the widgets too, walked when they are first asked for
  void WalkChildren(QObject* parent, bool widgets);
  QWidget* form_;
  bool walked_ = false, widgetsWalked_ = false, written_ = false;
  int walks_ = 0;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  // The first component of each name, by the bytes of its Latin-1 characters.
  std::unordered_map<std::string, QPointer<QObject>, NameHash, std::equal_to<>> names_;
  std::vector<QPointer<QObject>> widgets_;   // the components that are widgets, in order
  QHash<const void*, QPointer<QObject>> widgetSet_;
};
