/*
 * Keeps the whole caption aside and shows a copy elided in the middle. The copy is recomputed
 * whenever the width, font or style changes, so the shown text follows the box's current width.
 */
#include "app/path_check_box.h"

#include <QEvent>
#include <QStyle>
#include <algorithm>

TPathCheckBox::TPathCheckBox(QWidget* parent) : QCheckBox(parent) {
  // The layout gives the box the width there is; its caption never asks for more.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  setMinimumWidth(60);
}

void TPathCheckBox::SetCaption(const QString& caption, bool isPath) {
  caption_ = caption;
  setToolTip(isPath ? caption : QString());
  Elide();
}

void TPathCheckBox::resizeEvent(QResizeEvent* event) {
  QCheckBox::resizeEvent(event);
  Elide();
}

void TPathCheckBox::changeEvent(QEvent* event) {
  QCheckBox::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Elide();
}

void TPathCheckBox::Elide() {
  const int indicator =
      style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
      style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
  // Room for text beside the indicator, less a 4-pixel margin; e.g. width 200 with an indicator of
  // 13 and spacing of 4 leaves 179. It is clamped at zero, so a very narrow box never passes a
  // negative width.
  const int room = std::max(0, width() - indicator - 4);
  const QString shown = fontMetrics().elidedText(caption_, Qt::ElideMiddle, room);
  if (shown != text()) setText(shown);
}
