#include "translation_support.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include "common/controls/number_entry.h"
#include "localisation/gui/loc_qt_properties.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/loc_strings.h"
#include "platform/qtext.h"
#include "test_support.h"

namespace {

// Parts of composite controls: their texts are the control's own properties.
bool InsideComposite(QWidget* w, QWidget* form) {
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
    if (InsideComposite(w, form) || w->window() != form) continue;
    const std::string name = platform::FromQ(w->objectName());
    auto add = [&](const char* property, const QString& text) {
      if (text.isEmpty()) return;
      if (name.empty()) shown.unnamed.push_back(platform::FromQ(text));
      else shown.texts[name + "." + property] = text;
    };
    if (auto* b = qobject_cast<QAbstractButton*>(w)) add("Caption", b->text());
    else if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull()) add("Caption", l->text());
    else if (auto* g = qobject_cast<QGroupBox*>(w)) add("Caption", g->title());
    if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
      if (qobject_cast<QTabWidget*>(stack->parentWidget())) add("Caption", LocQtText(w, "Caption"));
    if (!name.empty() && !w->toolTip().isEmpty()) add("Hint", LocQtText(w, "Hint"));
    if (auto* sn = qobject_cast<TSaisieNombre*>(w)) {
      if (sn->AfficherT1()) add("Texte1", sn->Texte1Text());
      if (sn->AfficherT2()) add("Texte2", sn->Texte2Text());
    }
  }
  return shown;
}

std::vector<std::string> ClippedTexts(QWidget* form) {
  std::vector<std::string> clipped;
  for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(form) || b->text().isEmpty() || qobject_cast<TSaisieNombre*>(b->parentWidget())) continue;
    if (b->width() < b->sizeHint().width()) clipped.push_back(platform::FromQ(b->text()));
  }
  for (QLabel* l : form->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(form) || l->text().isEmpty() || l->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
      continue;
    if (l->width() < l->minimumSizeHint().width()) clipped.push_back(platform::FromQ(l->text()));
  }
  return clipped;
}

FormData::FormData(QWidget* form, const std::string& sourceFile)
    : owner_(std::make_unique<TLocDataOnlyForm>(form->metaObject()->className())) {
  lang_ = std::make_unique<TLocLang>(owner_.get());
  lang_->LoadFromStream(testing_support::ReadFile(testing_support::SourcePath(sourceFile)), true);
}

bool FormData::Text(const std::string& key, int language, std::string& text) const {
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
    entry = key;
  }
  const int i = loc::IndexOfKey(*list, entry, lang_->LangDelim());
  if (i < 0) return false;
  text = loc::Field((*list)[i], lang_->LangDelim(), language);
  return true;
}
