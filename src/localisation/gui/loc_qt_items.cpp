/*
 * Turns a widget's named collections into one object per index. KindOf decides what a name means
 * for a widget, and CountOf bounds the indexes. Of caches each item in an ItemTable child, so
 * repeated look-ups return the same object. Text and SetText carry Caption and Hint to header
 * data, tab texts or list-model roles. Between LocQtBeginItemWrites and LocQtEndItemWrites, list
 * writes go out with model signals blocked, and a process-wide record of written rows sends one
 * dataChanged per model when the outermost batch ends.
 */
#include "localisation/gui/loc_qt_items.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>

#include <algorithm>
#include <map>
#include <utility>

#include "localisation/gui/loc_qt_names.h"
#include "localisation/gui/loc_qt_properties.h"

namespace {

// The horizontal header of an item view that has one.
QHeaderView* HeaderOf(QObject* o) {
  if (auto* tree = qobject_cast<QTreeView*>(o)) return tree->header();
  if (auto* table = qobject_cast<QTableView*>(o)) return table->horizontalHeader();
  return nullptr;
}

// The tab bar of a tab widget, or the tab bar itself.
QTabBar* BarOf(QObject* o) {
  if (auto* tabs = qobject_cast<QTabWidget*>(o)) return tabs->tabBar();
  return qobject_cast<QTabBar*>(o);
}

// The kind of item that the collection `name` of `o` holds; false when it has no such collection.
bool KindOf(QObject* o, const std::string& name, TLocQtItem::Kind& kind) {
  // "Pages" needs a QTabWidget while "Tabs" also takes a bare QTabBar; e.g. a QTabBar asked for
  // "Pages" gives false.
  if (name == "Columns" && HeaderOf(o)) kind = TLocQtItem::Kind::Column;
  else if ((name == "Tabs" && BarOf(o)) ||
           (name == "Pages" && qobject_cast<QTabWidget*>(o)))
    kind = TLocQtItem::Kind::Tab;
  else if (name == "Items" && (qobject_cast<QComboBox*>(o) || qobject_cast<QListWidget*>(o)))
    kind = TLocQtItem::Kind::ListItem;
  else
    return false;
  return true;
}

int CountOf(QObject* o, TLocQtItem::Kind kind) {
  switch (kind) {
    case TLocQtItem::Kind::Column: {
      // The count comes from the model, not from the header, and a view without a model has 0
      // columns.
      auto* view = qobject_cast<QAbstractItemView*>(o);
      return view && view->model() ? view->model()->columnCount() : 0;
    }
    case TLocQtItem::Kind::Tab:
      // The Tab kind is chosen only when BarOf or the QTabWidget test succeeded, so the bar exists
      // here.
      return BarOf(o)->count();
    case TLocQtItem::Kind::ListItem:
      if (auto* combo = qobject_cast<QComboBox*>(o)) return combo->count();
      // KindOf chose ListItem only for a combo box or a list widget, so anything that is not a
      // combo is a list widget.
      return static_cast<QListWidget*>(o)->count();
  }
  return 0;
}

// The items of a widget made so far, by kind and index: an unnamed part of the widget (named
// as Qt names its own parts), their parent.
class ItemTable : public QObject {
 public:
  explicit ItemTable(QObject* widget) : QObject(widget) { setObjectName(QStringLiteral("qt_loc_items")); }
  static ItemTable* Of(QObject* widget) {
    // A child is matched by its name and then by its type, so an object of another type with that
    // name is passed over and a new table is made.
    for (QObject* child : widget->findChildren<QObject*>(QStringLiteral("qt_loc_items"), Qt::FindDirectChildrenOnly))
      if (auto* table = dynamic_cast<ItemTable*>(child)) return table;
    return new ItemTable(widget);
  }
  // Keyed by (kind as int, index); items live as long as the table, and so as long as the widget.
  std::map<std::pair<int, int>, TLocQtItem*> items;
};

// The list item writes held back: the rows written in each list's model.
struct HeldWrites {
  int depth = 0;
  // Keyed by the raw pointer; the QPointer shows whether the model was destroyed during the batch,
  // and the pair is the lowest and highest row written.
  std::map<QAbstractItemModel*, std::pair<QPointer<QAbstractItemModel>, std::pair<int, int>>> rows;
};
HeldWrites& Held() {
  static HeldWrites held;
  return held;
}

}  // namespace

void LocQtBeginItemWrites() { ++Held().depth; }

void LocQtEndItemWrites() noexcept {
  HeldWrites& held = Held();
  // An End with no matching Begin does nothing, and only the outermost End sends notifications.
  if (held.depth == 0 || --held.depth > 0) return;
  // Moved out first, so that a slot that starts a new batch during the notifications records into
  // a fresh map rather than the one being walked.
  auto rows = std::move(held.rows);
  held.rows.clear();
  for (auto& [key, written] : rows) {
    QAbstractItemModel* model = written.first;
    // A model destroyed since its rows were written is skipped.
    if (!model) continue;
    // Exceptions from slots are dropped, so that they neither leave this noexcept function nor
    // stop the remaining models from being notified.
    try {
      // Rows removed in the meantime narrow the range: with rows 2 to 9 written and 6 rows left,
      // dataChanged covers 2 to 5; if none are left, nothing is sent.
      const int last = std::min(written.second.second, model->rowCount() - 1);
      if (written.second.first <= last) emit model->dataChanged(model->index(written.second.first, 0), model->index(last, 0));
    } catch (...) {
    }
  }
}

TLocQtItem::TLocQtItem(QObject* widget, Kind kind, int index)
    : QObject(widget), widget_(widget), kind_(kind), index_(index) {}

TLocQtItem* TLocQtItem::Of(QObject* widget, const std::string& name, int index) {
  Kind kind;
  // The index is checked against the current count, so negative and out-of-range indexes give
  // nullptr.
  if (!widget || !KindOf(widget, name, kind) || index < 0 || index >= CountOf(widget, kind)) return nullptr;
  const TLocQtMakingPart part;
  ItemTable* table = ItemTable::Of(widget);
  // A reference to the map entry, created as null on the first look-up, so assigning to it fills
  // the cache.
  TLocQtItem*& item = table->items[{static_cast<int>(kind), index}];
  if (!item) {
    // Columns get the TLocQtColumn type, which adds Width.
    item = kind == Kind::Column ? new TLocQtColumn(widget, index) : new TLocQtItem(widget, kind, index);
    item->setParent(table);  // out of the widget's own children, which its look-ups walk
  }
  return item;
}

QString TLocQtItem::Text(int role) const {
  // An item whose index the widget no longer has reads as empty.
  if (index_ >= CountOf(widget_, kind_)) return {};
  switch (kind_) {
    case Kind::Column:
      // The Column kind is chosen only when the widget is a tree or table view, both of them item
      // views.
      return static_cast<QAbstractItemView*>(widget_)->model()->headerData(index_, Qt::Horizontal, role).toString();
    case Kind::Tab:
      // Any role other than DisplayRole, ToolTipRole included, reads the tab's tool tip.
      return role == Qt::DisplayRole ? BarOf(widget_)->tabText(index_) : BarOf(widget_)->tabToolTip(index_);
    case Kind::ListItem:
      if (auto* combo = qobject_cast<QComboBox*>(widget_)) return combo->itemData(index_, role).toString();
      return static_cast<QListWidget*>(widget_)->item(index_)->data(role).toString();
  }
  return {};
}

void TLocQtItem::SetText(int role, const QString& text) {
  if (index_ >= CountOf(widget_, kind_)) return;
  switch (kind_) {
    case Kind::Column: {
      auto* model = static_cast<QAbstractItemView*>(widget_)->model();
      if (model->setHeaderData(index_, Qt::Horizontal, text, role)) return;
      // A table widget's column without a header item shows its number: the new item keeps it.
      if (auto* table = qobject_cast<QTableWidget*>(widget_)) {
        // The display text is read before the new item replaces the section, so when only a tool
        // tip is written, the shown number (e.g. "3") is kept as the caption.
        auto* header = new QTableWidgetItem(Text(Qt::DisplayRole));
        header->setData(role, text);
        table->setHorizontalHeaderItem(index_, header);
      }
      return;
    }
    case Kind::Tab:
      if (role == Qt::DisplayRole) BarOf(widget_)->setTabText(index_, text);
      else BarOf(widget_)->setTabToolTip(index_, text);
      return;
    case Kind::ListItem: {
      auto* combo = qobject_cast<QComboBox*>(widget_);
      QAbstractItemModel* model = combo ? combo->model() : static_cast<QListWidget*>(widget_)->model();
      HeldWrites& held = Held();
      // Outside a batch, the write notifies the views at once.
      if (held.depth == 0) {
        model->setData(model->index(index_, 0), text, role);
        return;
      }
      {
        const QSignalBlocker quiet(model);
        model->setData(model->index(index_, 0), text, role);
      }
      // The first write to a model in the batch records the range [index, index].
      auto at = held.rows.try_emplace(model, model, std::pair<int, int>(index_, index_)).first;
      if (!at->second.first) at->second = {model, {index_, index_}};  // another model, made where a gone one was
      // The range only grows: writes to rows 5, 2 and 7 leave 2 to 7.
      at->second.second.first = std::min(at->second.second.first, index_);
      at->second.second.second = std::max(at->second.second.second, index_);
      return;
    }
  }
}

QString TLocQtItem::Caption() const { return Text(Qt::DisplayRole); }
void TLocQtItem::SetCaption(const QString& text) { SetText(Qt::DisplayRole, text); }
QString TLocQtItem::Hint() const { return Text(Qt::ToolTipRole); }
void TLocQtItem::SetHint(const QString& text) { SetText(Qt::ToolTipRole, text); }

bool TLocQtItem::GatheredElsewhere(const std::string& property) const {
  auto* tabs = qobject_cast<QTabWidget*>(widget_);
  // Only a QTabWidget's tabs qualify, since a bare QTabBar has no pages.
  return kind_ == Kind::Tab && property == "Caption" && tabs && index_ < tabs->count() &&
         LocQtIsComponent(tabs->widget(index_));
}

int TLocQtColumn::Width() const {
  QHeaderView* header = HeaderOf(widget_);
  // A section beyond the header's count reads as width 0.
  return header && Index() < header->count() ? header->sectionSize(Index()) : 0;
}

void TLocQtColumn::SetWidth(int width) {
  QHeaderView* header = HeaderOf(widget_);
  if (header && width >= 0 && Index() < header->count()) header->resizeSection(Index(), width);
}

bool LocQtIsCollection(QObject* widget, const std::string& name) {
  TLocQtItem::Kind kind;
  return widget && KindOf(widget, name, kind);
}

int LocQtCollectionCount(QObject* widget, const std::string& name) {
  TLocQtItem::Kind kind;
  return widget && KindOf(widget, name, kind) ? CountOf(widget, kind) : 0;
}

std::vector<std::string> LocQtGatheredCollections(QObject* widget) {
  // A widget with a header gives only "Columns"; any other widget is checked for a tab bar.
  if (HeaderOf(widget)) return {"Columns"};
  if (BarOf(widget)) return {"Tabs"};
  return {};
}
