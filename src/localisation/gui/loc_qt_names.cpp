#include "localisation/gui/loc_qt_names.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "localisation/gui/loc_qt_properties.h"

namespace {
int gMakingParts = 0;
}  // namespace

TLocQtMakingPart::TLocQtMakingPart() { ++gMakingParts; }
TLocQtMakingPart::~TLocQtMakingPart() { --gMakingParts; }

bool LocQtOwnedByForm(const QWidget* form, const QObject* object) {
  for (const QObject* p = object; p; p = p->parent()) {
    if (p == form) return true;
    if (p->isWidgetType() && static_cast<const QWidget*>(p)->isWindow()) return false;
    if (p != object && LocQtOwnsItsParts(p)) return false;
  }
  return false;
}

QObject* LocQtFindComponent(QWidget* form, const QString& name) {
  if (name.isEmpty()) return nullptr;
  for (QObject* o : form->findChildren<QObject*>(name))
    if (LocQtIsComponent(o) && LocQtOwnedByForm(form, o)) return o;
  return nullptr;
}

std::vector<QObject*> LocQtComponentWidgets(QWidget* form) {
  std::vector<QObject*> v;
  for (QObject* o : form->findChildren<QObject*>())
    if (o->isWidgetType() && LocQtIsComponent(o) && LocQtOwnedByForm(form, o)) v.push_back(o);
  return v;
}

TLocQtNames::TLocQtNames(QWidget* form) : form_(form) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

TLocQtNames::~TLocQtNames() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

// The same objects in the same order as findChildren filtered by LocQtOwnedByForm: a window
// and a control that owns its parts end the walk down their branch (the control itself is a
// component).
void TLocQtNames::WalkChildren(QObject* parent) {
  for (QObject* child : parent->children()) {
    if (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow()) continue;
    if (LocQtIsComponent(child)) {
      const QString name = child->objectName();
      if (!names_.contains(name)) names_.insert(name, child);
      if (child->isWidgetType()) {
        widgets_.emplace_back(child);
        widgetSet_.insert(child, child);
      }
    }
    if (!LocQtOwnsItsParts(child)) WalkChildren(child);
  }
}

void TLocQtNames::Walk() {
  names_.clear();
  widgets_.clear();
  widgetSet_.clear();
  walked_ = true;  // before the walk: an event during it (none is sent) would ask for another
  WalkChildren(form_);
}

QObject* TLocQtNames::Find(const QString& name) {
  if (name.isEmpty()) return nullptr;
  if (!walked_) Walk();
  const auto it = names_.constFind(name);
  if (it == names_.cend()) return nullptr;
  if (QObject* o = it->data(); o && o->objectName() == name) return o;
  // Renamed or deleted unseen since the walk: the form as it is now.
  QObject* found = LocQtFindComponent(form_, name);
  if (found) names_.insert(name, found);
  else names_.remove(name);
  return found;
}

std::vector<QObject*> TLocQtNames::Widgets() {
  if (!walked_) Walk();
  std::vector<QObject*> v;
  v.reserve(widgets_.size());
  for (const auto& w : widgets_)
    if (w) v.push_back(w.data());
  return v;
}

bool TLocQtNames::HasWidget(const void* object) {
  if (!walked_) Walk();
  const auto it = widgetSet_.constFind(object);
  return it != widgetSet_.cend() && !it->isNull();
}

bool TLocQtNames::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!walked_ || gMakingParts > 0 || (type != QEvent::ChildAdded && type != QEvent::ChildRemoved)) return false;
  for (const QObject* p = watched; p; p = p->parent())
    if (p == form_) {
      walked_ = false;  // walked again at the next question
      break;
    }
  return false;
}
