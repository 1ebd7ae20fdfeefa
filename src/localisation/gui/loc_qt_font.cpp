/*
 * Wraps a widget's font as a child object with Name, Size and Style properties. Each getter reads
 * the widget's current font, and each setter copies it, changes one attribute and sets the copy
 * back, so the other attributes are kept and the widget applies the change itself.
 */
#include "localisation/gui/loc_qt_font.h"

#include <QWidget>

#include "localisation/gui/loc_qt_names.h"

TLocQtFont::TLocQtFont(QWidget* widget) : QObject(widget), widget_(widget) {}

TLocQtFont* TLocQtFont::Of(QWidget* widget) {
  if (!widget) return nullptr;
  // An existing direct child is returned, so a widget has one wrapper; a new one is made with a
  // TLocQtMakingPart in scope.
  if (auto* font = widget->findChild<TLocQtFont*>(QString(), Qt::FindDirectChildrenOnly)) return font;
  const TLocQtMakingPart part;
  return new TLocQtFont(widget);
}

QString TLocQtFont::Name() const { return widget_->font().family(); }

void TLocQtFont::SetName(const QString& name) {
  QFont f = widget_->font();
  f.setFamily(name);
  widget_->setFont(f);
}

// A font sized in pixels reads -1 here, a value that SetSize would refuse.
int TLocQtFont::Size() const { return widget_->font().pointSize(); }

void TLocQtFont::SetSize(int points) {
  if (points < 1) return;
  QFont f = widget_->font();
  f.setPointSize(points);
  widget_->setFont(f);
}

TLocQtFont::FontStyles TLocQtFont::Style() const {
  const QFont f = widget_->font();
  FontStyles s;
  // Each flag mirrors one QFont attribute; e.g. a bold, underlined font gives fsBold|fsUnderline,
  // which is 5.
  s.setFlag(fsBold, f.bold());
  s.setFlag(fsItalic, f.italic());
  s.setFlag(fsUnderline, f.underline());
  s.setFlag(fsStrikeOut, f.strikeOut());
  return s;
}

void TLocQtFont::SetStyle(FontStyles style) {
  QFont f = widget_->font();
  f.setBold(style.testFlag(fsBold));
  f.setItalic(style.testFlag(fsItalic));
  f.setUnderline(style.testFlag(fsUnderline));
  f.setStrikeOut(style.testFlag(fsStrikeOut));
  widget_->setFont(f);
}
