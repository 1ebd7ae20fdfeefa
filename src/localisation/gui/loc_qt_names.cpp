#include "localisation/gui/loc_qt_names.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "localisation/gui/loc_qt_properties.h"

namespace {
int gMakingParts = 0;

// The name as the bytes of its Latin-1 characters; false when it holds another character (no
// name that the engine gives can match it).
bool Latin1(const QString& name, std::string& bytes) {
  bytes.resize(static_cast<size_t>(name.size()));
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = name[i].unicode();
    if (c > 0xFF) return false;
    bytes[static_cast<size_t>(i)] = static_cast<char>(c);
  }
  return true;
}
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
// component). The first component of each name is kept; with `widgets`, every one that is a
// widget too.
void TLocQtNames::WalkChildren(QObject* parent, bool widgets) {
  for (QObject* child : parent->children()) {
    if (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow()) continue;
    if (LocQtIsComponent(child)) {
      if (widgets) {
        if (child->isWidgetType()) {
          widgets_.emplace_back(child);
          widgetSet_.insert(child, child);
        }
      } else if (std::string key; Latin1(child->objectName(), key)) {
        names_.try_emplace(std::move(key), child);  // the first of a name stays
      }
    }
    if (!LocQtOwnsItsParts(child)) WalkChildren(child, widgets);
  }
}

void TLocQtNames::Walk() {
  names_.clear();
  widgets_.clear();
  widgetSet_.clear();
  names_.reserve(kNamesReserved);
  walked_ = true;  // before the walk: an event during it (none is sent) would ask for another
  widgetsWalked_ = false;
  written_ = false;
  ++walks_;
  WalkChildren(form_, false);
}

void TLocQtNames::WalkWidgets() {
  if (!walked_) Walk();
  if (widgetsWalked_) return;
  widgetsWalked_ = true;
  WalkChildren(form_, true);
}

QObject* TLocQtNames::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  if (!walked_) Walk();
  const auto it = names_.find(name);
  if (it == names_.end()) return nullptr;
  if (QObject* o = it->second.data();
      o && o->objectName() == QLatin1String(name.data(), static_cast<qsizetype>(name.size())))
    return o;
  // Renamed or deleted unseen since the walk: the form as it is now.
  QObject* found = LocQtFindComponent(form_, QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  if (found) it->second = found;
  else names_.erase(it);
  return found;
}

std::vector<QObject*> TLocQtNames::Widgets() {
  WalkWidgets();
  std::vector<QObject*> v;
  v.reserve(widgets_.size());
  for (const auto& w : widgets_)
    if (w) v.push_back(w.data());
  return v;
}

bool TLocQtNames::HasWidget(const void* object) {
  WalkWidgets();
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
