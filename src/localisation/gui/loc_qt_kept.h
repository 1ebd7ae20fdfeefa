#pragma once
// What the translation pass's writes change on Qt widgets, kept as Qt holds it so that a load
// that fails puts it back exactly: a text as the widget shows it (no code page between), a
// tool tip with its status tip, a list control's items with all their data and its
// selection, a memo's text, a Q_PROPERTY's value, and a widget's font with whether it follows
// its parent's. Nothing is put back on an object that is gone.
#include <QString>
#include <functional>
#include <memory>

#include "localisation/loc_owner.h"

class QMetaProperty;
class QObject;
class QWidget;

// A kept value that `restore` puts back on `object`.
std::unique_ptr<TLocKept> LocQtKept(QObject* object, std::function<void()> restore);
// A text read and written back through a pair of functions.
std::unique_ptr<TLocKept> LocQtKeepText(QObject* object, QString (*get)(QObject*), void (*set)(QObject*, const QString&));
// A widget's tool tip and status tip.
std::unique_ptr<TLocKept> LocQtKeepTips(QObject* widget);
// The items of a combo box or a list widget, every role of each, and its selection (and a
// combo box's edited text).
std::unique_ptr<TLocKept> LocQtKeepItems(QObject* list);
// The text of a plain or rich text edit.
std::unique_ptr<TLocKept> LocQtKeepMemo(QObject* memo);
// The value of a Q_PROPERTY, as its type holds it.
std::unique_ptr<TLocKept> LocQtKeepProperty(QObject* object, const QMetaProperty& property);
// A widget's font, and whether it is its own or its parent's.
std::unique_ptr<TLocKept> LocQtKeepFont(QWidget* widget);
