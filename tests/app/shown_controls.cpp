/*
 * Checks a laid-out form for texts that do not fit and for controls that overlap, returning each
 * problem as a readable string. CutTexts compares each visible label, button and drawn tab against
 * its size hints or font metrics, then climbs the parents to see that each level holds its child
 * whole. OverlappingControls keeps only controls not lying inside another control and compares
 * their rectangles, mapped into the form's coordinates, pair by pair.
 */
#include "shown_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QWidget>

#include "common/controls/drawn_page_control.h"
#include "common/controls/number_entry.h"
#include "platform/qtext.h"

namespace {

// Unnamed widgets are reported by their class name, so every report still names something.
std::string Name(const QWidget* w) {
  std::string name = platform::FromQ(w->objectName());
  return name.empty() ? w->metaObject()->className() : name;
}

// Where `w` lies in the form's coordinates.
QRect InForm(const QWidget* w, const QWidget* form) { return QRect(w->mapTo(form, QPoint(0, 0)), w->size()); }

// Each widget, from `w` up to the form, that the widget it lies in does not hold whole.
void CheckHeld(QWidget* form, QWidget* w, const std::string& what, std::vector<std::string>& cut) {
  // A widget's geometry is in its parent's coordinates, so each level is checked against its own
  // parent's rect, and each level that cuts adds one report.
  for (QWidget* inner = w; inner != form; inner = inner->parentWidget())
    if (!inner->parentWidget()->rect().contains(inner->geometry()))
      cut.push_back(what + " out of " + Name(inner->parentWidget()));
}

void CheckText(QWidget* form, QWidget* w, const QString& text, bool label, std::vector<std::string>& cut) {
  const std::string what = "\"" + platform::FromQ(text) + "\"";
  // Buttons need the larger of their hint and minimum in width: a hint 80 wide with a minimum of
  // 60 needs 80. Labels need only their minimum, and the height check uses the minimum for both.
  const QSize needed = label ? w->minimumSizeHint() : w->sizeHint().expandedTo(w->minimumSizeHint());
  if (w->width() < needed.width()) cut.push_back(what + " narrower than it needs");
  if (w->height() < w->minimumSizeHint().height()) cut.push_back(what + " lower than it needs");
  CheckHeld(form, w, what, cut);
}

}  // namespace

std::vector<std::string> CutTexts(QWidget* form) {
  std::vector<std::string> cut;
  for (QLabel* l : form->findChildren<QLabel*>())
    if (l->isVisibleTo(form) && !l->text().isEmpty() && l->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)
      CheckText(form, l, l->text(), true, cut);
  for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(form) && !b->text().isEmpty() && !qobject_cast<TSaisieNombre*>(b->parentWidget()))
      CheckText(form, b, b->text(), false, cut);
  for (TDrawnPageControl* pages : form->findChildren<TDrawnPageControl*>()) {
    if (!pages->isVisibleTo(form)) continue;
    TDrawnTabBar* bar = pages->DrawnTabBar();
    // Widths are measured in bold, the widest a caption is drawn, so a tab that fits only the
    // regular weight is still reported.
    QFont bold = bar->font();
    bold.setBold(true);
    for (int i = 0; i < bar->count(); ++i) {
      if (!bar->isTabVisible(i)) continue;
      const std::string what = "tab \"" + platform::FromQ(bar->tabText(i)) + "\"";
      // The caption is drawn within the tab's frame, 2 pixels in on each side.
      const QRect tab = bar->tabRect(i);
      // A tab 60 pixels wide leaves 56 for its caption.
      if (tab.width() - 4 < QFontMetrics(bold).horizontalAdvance(bar->tabText(i)))
        cut.push_back(what + " narrower than its caption");
      if (!bar->rect().contains(tab)) cut.push_back(what + " out of its bar");
    }
    CheckHeld(form, bar, "the tabs of " + Name(pages), cut);
  }
  return cut;
}

std::vector<std::string> OverlappingControls(QWidget* form) {
  auto isControl = [](const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const TSaisieNombre*>(w) ||
           qobject_cast<const QTabBar*>(w) || w->metaObject() == &QFrame::staticMetaObject;
  };
  std::vector<QWidget*> controls;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(form) || w->isWindow() || !isControl(w)) continue;
    bool part = false;  // of a control that holds it
    // A widget inside another control, such as a combo box's own edit, is taken as part of it, so
    // a control's parts are never reported as overlapping it.
    for (QWidget* up = w->parentWidget(); up && up != form && !part; up = up->parentWidget()) part = isControl(up);
    if (!part) controls.push_back(w);
  }
  std::vector<std::string> overlaps;
  // Starting j after i tests each unordered pair once and never pairs a control with itself.
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j)
      if (InForm(controls[i], form).intersects(InForm(controls[j], form)))
        overlaps.push_back(Name(controls[i]) + " and " + Name(controls[j]));
  return overlaps;
}
