/*
 * Gathers what a form shows so translation tests can check it. WalkForm maps each shown text to a
 * "component.property" key, and FormData::Text looks up the same key in a form's data file, so the
 * two can be compared key by key. ClippedTexts lists the buttons and labels laid out narrower than
 * their texts need. FormState snapshots every widget's texts, items, tabs and fonts, plus the
 * form's language state, and ChangedState diffs two snapshots. FormData owns its own translation
 * component, which is loaded from the source tree and is separate from the form's live one.
 */
#include "translation_support.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include "common/controls/number_entry.h"
#include "localisation/gui/loc_form.h"
#include "localisation/gui/loc_qt_properties.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/loc_strings.h"
#include "platform/qtext.h"
#include "test_support.h"

namespace {

// Parts of composite controls: their texts are the control's own properties.
bool InsideComposite(QWidget* w, QWidget* form) {
  // Only ancestors below the form count. A widget inside a number entry, combo box, spin box or
  // tab bar is skipped, because those texts are read through the composite itself (WalkForm reads
  // Texte1 and Texte2 from the number entry).
  for (QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
    if (qobject_cast<TSaisieNombre*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
        qobject_cast<QTabBar*>(p))
      return true;
  return false;
}

}  // namespace

ShownTexts WalkForm(QWidget* form) {
  ShownTexts shown;
  shown.texts[form->metaObject()->className()] = form->windowTitle();
  for (QWidget* w : form->findChildren<QWidget*>()) {
    // findChildren also reaches dialogs parented to the form, which are top-level windows of their
    // own; checking window() keeps their texts out of this form's walk.
    if (InsideComposite(w, form) || w->window() != form) continue;
    const std::string name = platform::FromQ(w->objectName());
    auto add = [&](const char* property, const QString& text) {
      if (text.isEmpty()) return;
      // A text with no control name cannot be keyed against a data file, so it is kept apart for
      // the test to report.
      if (name.empty()) shown.unnamed.push_back(platform::FromQ(text));
      else shown.texts[name + "." + property] = text;
    };
    // The else-if chain takes the first matching kind. A label that shows a pixmap has no text to
    // compare and is skipped.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) add("Caption", b->text());
    else if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull()) add("Caption", l->text());
    else if (auto* g = qobject_cast<QGroupBox*>(w)) add("Caption", g->title());
    // A tab page sits inside the tab widget's inner QStackedWidget, so its caption is keyed under
    // the page's own name and read with LocQtText.
    if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
      if (qobject_cast<QTabWidget*>(stack->parentWidget())) add("Caption", LocQtText(w, "Caption"));
    // Only named widgets get a Hint key, so an unnamed tooltip never reaches the unnamed list.
    if (!name.empty() && !w->toolTip().isEmpty()) add("Hint", LocQtText(w, "Hint"));
    if (auto* sn = qobject_cast<TSaisieNombre*>(w)) {
      // A number entry's texts count only while the entry shows them.
      if (sn->AfficherT1()) add("Texte1", sn->Texte1Text());
      if (sn->AfficherT2()) add("Texte2", sn->Texte2Text());
    }
  }
  return shown;
}

std::vector<std::string> ClippedTexts(QWidget* form) {
  std::vector<std::string> clipped;
  for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
    // Widgets hidden within the form, empty texts and the buttons of number entries are not
    // judged.
    if (!b->isVisibleTo(form) || b->text().isEmpty() || qobject_cast<TSaisieNombre*>(b->parentWidget())) continue;
    if (b->width() < b->sizeHint().width()) clipped.push_back(platform::FromQ(b->text()));
  }
  for (QLabel* l : form->findChildren<QLabel*>()) {
    // Labels with an Ignored horizontal policy may take any width and are exempt; labels are
    // measured against minimumSizeHint, while buttons above are measured against sizeHint.
    if (!l->isVisibleTo(form) || l->text().isEmpty() || l->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
      continue;
    if (l->width() < l->minimumSizeHint().width()) clipped.push_back(platform::FromQ(l->text()));
  }
  return clipped;
}

std::map<std::string, QString> FormState(QWidget* form) {
  std::map<std::string, QString> seen;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    // Named by its path from the form: the numeric entries' parts share their names.
    std::string name;
    for (QObject* o = w; o && o != form; o = o->parent()) {
      std::string step = platform::FromQ(o->objectName());
      // An unnamed step gets its class and its index among its parent's children, e.g.
      // "QLineEdit#0". Two snapshots therefore line up only while the widget tree keeps its
      // structure.
      if (step.empty()) step = std::string(o->metaObject()->className()) + "#" + std::to_string(o->parent()->children().indexOf(o));
      // Steps are prepended while climbing, so the name reads from the form down, e.g.
      // "SNNbLigne/QLineEdit#0".
      name = name.empty() ? step : step + "/" + name;
    }
    auto put = [&](const std::string& what, const QString& value) { seen[name + "." + what] = value; };
    // The own/parent's tag makes an explicitly set font differ from an inherited one, even when
    // both describe the same font.
    put("font", w->font().toString() + (w->testAttribute(Qt::WA_SetFont) ? " own" : " parent's"));
    put("toolTip", w->toolTip());
    put("statusTip", w->statusTip());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) put("text", b->text());
    if (auto* l = qobject_cast<QLabel*>(w)) put("text", l->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) put("title", g->title());
    if (auto* e = qobject_cast<QLineEdit*>(w)) put("text", e->text());
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) put("text", m->toPlainText());
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      put("count", QString::number(c->count()));
      put("currentIndex", QString::number(c->currentIndex()));
      put("currentText", c->currentText());
      put("maxVisibleItems", QString::number(c->maxVisibleItems()));
      for (int i = 0; i < c->count(); ++i) {
        put("item" + std::to_string(i), c->itemText(i));
        put("item" + std::to_string(i) + ".tip", c->itemData(i, Qt::ToolTipRole).toString());
      }
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i) {
        put("tab" + std::to_string(i), tabs->tabText(i));
        put("tab" + std::to_string(i) + ".tip", tabs->tabToolTip(i));
      }
  }
  // These form-level keys contain no dot, while every widget key has "." before its property, so
  // the two kinds cannot collide.
  seen["window title"] = form->windowTitle();
  seen["window font"] = form->font().toString() + (form->testAttribute(Qt::WA_SetFont) ? " own" : " parent's");
  const TLocLang& lang = *FormLang(form);
  seen["language"] = platform::ToQ(lang.Language()) + " " + QString::number(lang.ActiveLanguage());
  QString names;
  for (const auto& n : lang.LangNames()) names += platform::ToQ(n) + ",";
  seen["language names"] = names;
  seen["charset"] = QString::number(lang.CurrentCharset());
  return seen;
}

// Keys that are new or have a different value are reported first, then keys present only in
// `before`, suffixed " (gone)"; both come in map key order.
std::vector<std::string> ChangedState(const std::map<std::string, QString>& before, const std::map<std::string, QString>& after) {
  std::vector<std::string> changed;
  for (const auto& [key, value] : after) {
    auto it = before.find(key);
    if (it == before.end() || it->second != value) changed.push_back(key);
  }
  for (const auto& [key, value] : before)
    if (!after.count(key)) changed.push_back(key + " (gone)");
  return changed;
}

// owner_ is declared before lang_, so it is built first and destroyed last; lang_ holds
// owner_.get() for its whole life.
FormData::FormData(QWidget* form, const std::string& sourceFile)
    : owner_(std::make_unique<TLocDataOnlyForm>(form->metaObject()->className())) {
  lang_ = std::make_unique<TLocLang>(owner_.get());
  lang_->LoadFromStream(testing_support::ReadFile(testing_support::SourcePath(sourceFile)), true);
}

bool FormData::Text(const std::string& key, int language, std::string& text) const {
  // "Label1.Caption" splits into component "Label1" and property "Caption". A key with no dot,
  // such as "TChild", names the form's own caption, and substr(0, npos) keeps the whole key.
  const size_t dot = key.rfind('.');
  const std::string component = key.substr(0, dot), property = dot == std::string::npos ? "" : key.substr(dot + 1);
  const TLocStrings* list = nullptr;
  std::string entry = component;
  if (dot == std::string::npos) {
    list = &lang_->Captions;  // the form itself
    entry = key;
  } else if (property == "Caption") {
    list = &lang_->Captions;
  } else if (property == "Hint") {
    list = &lang_->Hints;
  } else {
    list = &lang_->OtherStrings;
    // Other properties are listed under their full key, e.g. "locOpenDialog.Filter" in
    // OtherStrings.
    entry = key;
  }
  const int i = loc::IndexOfKey(*list, entry, lang_->LangDelim());
  // When the key is absent, `text` is left as it was.
  if (i < 0) return false;
  // An entry line holds its key, then one field per language, so field 1 is language 1's text.
  text = loc::Field((*list)[i], lang_->LangDelim(), language);
  return true;
}
