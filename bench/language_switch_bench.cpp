// Switches every translated form of the running program (offscreen: the main window, the
// line editor, the package list and the 3D option dialog) from French to English and back 100 times through
// the language dispatcher; beside it, in the same run, the least work a switch needs: the
// same texts set straight onto the same widgets from a table prepared beforehand.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "bench_tree.h"

#include "app/line_editor.h"
#include "app/package_list_dialog.h"
#include "app/translation_form.h"
#include "app/main_window.h"
#include "common/controls/number_entry.h"
#include "engine/gui/component_3d_options_dialog.h"
#include "localisation/gui/loc_form.h"
#include "localisation/loc_strings.h"
#include "platform/paths.h"
#include "platform/qtext.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// One text of the table: the widget, how its text is set, and its French and English texts.
struct Direct {
  enum Kind { Button, Label, Group, Tab, Title, Tip, Texte1, Texte2, Property } kind;
  QObject* target;
  QString text[2];
  QByteArray property;  // a Q_PROPERTY of the target (a dialog's filter)
  void Set(int i) const {
    const QString& t = text[i];
    switch (kind) {
      case Button: static_cast<QAbstractButton*>(target)->setText(t); break;
      case Label: static_cast<QLabel*>(target)->setText(t); break;
      case Group: static_cast<QGroupBox*>(target)->setTitle(t); break;
      case Tab: {
        auto* page = static_cast<QWidget*>(target);
        auto* tabs = static_cast<QTabWidget*>(page->parentWidget()->parentWidget());
        tabs->setTabText(tabs->indexOf(page), t);
        break;
      }
      case Title: static_cast<QWidget*>(target)->setWindowTitle(t); break;
      case Tip: static_cast<QWidget*>(target)->setToolTip(t); break;
      case Texte1: static_cast<TSaisieNombre*>(target)->SetTexte1Text(t); break;
      case Texte2: static_cast<TSaisieNombre*>(target)->SetTexte2Text(t); break;
      case Property: target->setProperty(property.constData(), t); break;
    }
  }
};

// The control of that name in the form itself (not in a dialog the form owns).
QObject* Control(QWidget* form, const std::string& name) {
  for (QObject* o : form->findChildren<QObject*>(platform::ToQ(name))) {
    QObject* p = o;
    while (p && p != form && !(p->isWidgetType() && static_cast<QWidget*>(p)->isWindow())) p = p->parent();
    if (p == form) return o;
  }
  return nullptr;
}

// The table of a form, made from the lists of its translation component.
void Prepare(QWidget* form, std::vector<Direct>& table) {
  TLocLang* lang = FormLang(form);
  const char d = lang->LangDelim();
  auto texts = [&](const std::string& line, Direct& e) {
    e.text[0] = platform::ToQ(loc::Field(line, d, 1));
    e.text[1] = platform::ToQ(loc::Field(line, d, 3));
  };
  for (const auto& line : lang->Captions) {
    const std::string key = loc::KeyOf(line, d);
    Direct e{};
    QObject* o = key == form->metaObject()->className() ? form : Control(form, key);
    if (!o) continue;
    e.target = o;
    if (o == form) e.kind = Direct::Title;
    else if (qobject_cast<QStackedWidget*>(static_cast<QWidget*>(o)->parentWidget())) e.kind = Direct::Tab;
    else if (qobject_cast<QAbstractButton*>(o)) e.kind = Direct::Button;
    else if (qobject_cast<QLabel*>(o)) e.kind = Direct::Label;
    else if (qobject_cast<QGroupBox*>(o)) e.kind = Direct::Group;
    else continue;
    texts(line, e);
    table.push_back(e);
  }
  for (const auto& line : lang->Hints) {
    Direct e{Direct::Tip, Control(form, loc::KeyOf(line, d)), {}, {}};
    if (!e.target) continue;
    texts(line, e);
    table.push_back(e);
  }
  for (const auto& line : lang->OtherStrings) {
    const std::string key = loc::KeyOf(line, d);
    const std::string property = key.substr(key.find('.') + 1);
    Direct e{Direct::Property, Control(form, key.substr(0, key.find('.'))), {},
             QByteArray::fromStdString(property)};
    if (!e.target) continue;
    if (qobject_cast<TSaisieNombre*>(e.target)) e.kind = property == "Texte1" ? Direct::Texte1 : Direct::Texte2;
    texts(line, e);
    table.push_back(e);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  MakeBenchTree("pakvue-language-bench");
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});  // offscreen chatter
  QApplication app(argc, argv);

  TChild child;
  TFTrad translation;
  FTrad = &translation;
  FTrad->SwitchLanguage();
  child.resize(1280, 800);
  child.show();
  TDlg101 editor(&child);
  editor.Line = "PERSO_LED_10:0:0:0:0:1:0:0:1:0::0::0:0:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:CD3D_PERSO_LED_10(:LED 10 mm";
  editor.show();
  TDlg102 packages(&child);
  packages.show();
  TOption3D option;
  TDlg3DOption options(option, &child);
  options.show();
  app.processEvents();

  std::vector<Direct> table;
  for (QWidget* form : {static_cast<QWidget*>(&child), static_cast<QWidget*>(&editor),
                        static_cast<QWidget*>(&packages), static_cast<QWidget*>(&options)})
    Prepare(form, table);

  const int switches = 100;
  // With the windows laid out again after each switch (what the user waits for), and the
  // texts alone.
  for (bool layout : {true, false}) {
    double dispatcher = 1e9, direct = 1e9;
    for (int round = 0; round < 5; ++round) {
      auto t0 = Clock::now();
      for (int i = 0; i < switches; ++i) {
        translation.locLD.SetActiveLanguage(3);
        if (layout) app.processEvents();
        translation.locLD.SetActiveLanguage(1);
        if (layout) app.processEvents();
      }
      auto t1 = Clock::now();
      for (int i = 0; i < switches; ++i) {
        for (const auto& e : table) e.Set(1);
        if (layout) app.processEvents();
        for (const auto& e : table) e.Set(0);
        if (layout) app.processEvents();
      }
      auto t2 = Clock::now();
      dispatcher = std::min(dispatcher, Ms(t0, t1));
      direct = std::min(direct, Ms(t1, t2));
    }
    std::printf("%d switches French -> English -> French of 4 forms (%zu texts), %s, best of 5:\n", switches,
                table.size(), layout ? "with layout" : "texts only");
    std::printf("  dispatcher: %8.1f ms\n", dispatcher);
    std::printf("  direct:     %8.1f ms\n", direct);
    std::printf("  ratio:      %8.2f\n", dispatcher / direct);
  }
  FTrad = nullptr;
  return 0;
}
