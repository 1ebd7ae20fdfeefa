/*
 * Makes records (TLocKept) that take a copy of an object's text, tips, items, memo, property or
 * font when made, and write it back on Restore. Every record is built by LocQtKept, which guards
 * the object with a QPointer, so Restore does nothing once the object is gone. The item record
 * also brings back the row count, each row's roles and the current item, telling the views once.
 */
#include "localisation/gui/loc_qt_kept.h"

#include <QComboBox>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QWidget>
#include <utility>
#include <vector>

namespace {

class KeptByFunction : public TLocKept {
 public:
  KeptByFunction(QObject* object, std::function<void()> restore) : object_(object), restore_(std::move(restore)) {}
  void Restore() override {
    // Only the object given at creation is guarded; the lambdas hold raw pointers to that same
    // object.
    if (object_) restore_();
  }

 private:
  QPointer<QObject> object_;
  std::function<void()> restore_;
};

QAbstractItemModel* ModelOf(QObject* list) {
  if (auto* combo = qobject_cast<QComboBox*>(list)) return combo->model();
  if (auto* widget = qobject_cast<QListWidget*>(list)) return widget->model();
  return nullptr;
}

}  // namespace

std::unique_ptr<TLocKept> LocQtKept(QObject* object, std::function<void()> restore) {
  return std::make_unique<KeptByFunction>(object, std::move(restore));
}

std::unique_ptr<TLocKept> LocQtKeepText(QObject* object, QString (*get)(QObject*), void (*set)(QObject*, const QString&)) {
  // get runs now, when the record is made, and set runs only on Restore.
  return LocQtKept(object, [object, set, text = get(object)] { set(object, text); });
}

std::unique_ptr<TLocKept> LocQtKeepTips(QObject* widget) {
  auto* w = static_cast<QWidget*>(widget);
  return LocQtKept(w, [w, tip = w->toolTip(), status = w->statusTip()] {
    w->setToolTip(tip);
    w->setStatusTip(status);
  });
}

std::unique_ptr<TLocKept> LocQtKeepItems(QObject* list) {
  QAbstractItemModel* model = ModelOf(list);
  std::vector<QMap<int, QVariant>> items;
  // Only column 0 of each row is kept; a widget without a model keeps no rows.
  for (int i = 0; model && i < model->rowCount(); ++i) items.push_back(model->itemData(model->index(i, 0)));
  auto* combo = qobject_cast<QComboBox*>(list);
  auto* widget = qobject_cast<QListWidget*>(list);
  const int current = combo ? combo->currentIndex() : widget ? widget->currentRow() : -1;
  // An editable combo's text may match no item, so it is kept apart from the current index.
  const QString edited = combo && combo->isEditable() ? combo->currentText() : QString();
  return LocQtKept(list, [list, combo, widget, items = std::move(items), current, edited] {
    QAbstractItemModel* model = ModelOf(list);
    if (!model) return;
    // The rows come and go together, and the list is told of their data once (as the
    // translation writes them, loc_qt_properties.cpp).
    const int count = static_cast<int>(items.size());
    // Extra rows go from the end: 3 kept and 5 now removes rows 3 and 4.
    if (model->rowCount() > count) model->removeRows(count, model->rowCount() - count);
    if (model->rowCount() < count) {
      // Missing rows are added as empty strings and filled by the loop below.
      const QStringList added(count - model->rowCount(), QString());
      // A model was found, so a widget that is not a combo box is a list widget.
      if (combo) combo->addItems(added);
      else widget->addItems(added);
    }
    {
      const QSignalBlocker quiet(model);
      for (int i = 0; i < count; ++i) {
        const QModelIndex index = model->index(i, 0);
        // The roles set now that the item did not have go, then each of its own comes back.
        const QMap<int, QVariant> now = model->itemData(index);
        for (auto it = now.cbegin(); it != now.cend(); ++it)
          if (!items[i].contains(it.key())) model->setData(index, QVariant(), it.key());
        model->setItemData(index, items[i]);
      }
    }
    // One notification for every restored row, since the writes above were made with signals
    // blocked.
    if (count > 0) emit model->dataChanged(model->index(0, 0), model->index(count - 1, 0));
    if (combo) {
      // The current index is set after the rows exist, and the edit text after the index, because
      // changing an editable combo's index replaces its text.
      combo->setCurrentIndex(current);
      if (combo->isEditable()) combo->setEditText(edited);
    } else {
      widget->setCurrentRow(current);
    }
  });
}

std::unique_ptr<TLocKept> LocQtKeepMemo(QObject* memo) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(memo))
    return LocQtKept(plain, [plain, text = plain->toPlainText()] { plain->setPlainText(text); });
  // Any object that is not a QPlainTextEdit is taken as a QTextEdit, whose content comes back as
  // HTML, formatting included.
  auto* rich = static_cast<QTextEdit*>(memo);
  return LocQtKept(rich, [rich, html = rich->toHtml()] { rich->setHtml(html); });
}

std::unique_ptr<TLocKept> LocQtKeepProperty(QObject* object, const QMetaProperty& property) {
  // The value is read now through the meta-property and written back the same way.
  return LocQtKept(object, [object, property, value = property.read(object)] { property.write(object, value); });
}

std::unique_ptr<TLocKept> LocQtKeepFont(QWidget* widget) {
  // A null widget gives a record that does nothing.
  if (!widget) return LocQtKept(nullptr, [] {});
  // WA_SetFont is on only when a font was set on the widget itself, not inherited.
  const bool own = widget->testAttribute(Qt::WA_SetFont);
  // A font with nothing set of its own makes the widget follow its parent's again.
  return LocQtKept(widget, [widget, font = own ? widget->font() : QFont()] { widget->setFont(font); });
}
