/*
 * Builds a form's translation component and installs two process-wide hooks. The constructor reads
 * the form's embedded data and passes it, with the settings, to a TLocLang bound to a TLocQtForm
 * wrapper of the form, between BeginLoading and Loaded. FormLang finds that component again among
 * the form's direct children. InstallLocScreen and InstallQtTranslation keep static state, so each
 * call replaces what an earlier call installed.
 */
#include "localisation/gui/loc_form.h"

#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace {

// The screen object's cursor as Qt's override cursor: 0 when none is set.
class QtScreen : public TLocScreen {
 public:
  // Only the top cursor of Qt's override stack is reported.
  int Cursor() override {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? static_cast<int>(c->shape()) : 0;
  }
  void SetCursor(int cursor) override {
    // Zero pops one level of the override stack rather than clearing it, so each nonzero SetCursor
    // needs one matching SetCursor(0).
    if (cursor == 0) QGuiApplication::restoreOverrideCursor();
    else QGuiApplication::setOverrideCursor(QCursor(static_cast<Qt::CursorShape>(cursor)));
  }
};

}  // namespace

std::string ReadTranslationResource(const QString& dataResource) {
  QFile file(dataResource);
  // A missing or unreadable resource gives an empty string, which the constructor treats as no
  // data.
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

TLocFormLang::TLocFormLang(QWidget* form, const QString& dataResource, const Settings& settings, const char* name)
    : QObject(form), owner_(form) {
  setObjectName(QString::fromLatin1(name));
  lang_ = std::make_unique<TLocLang>(&owner_);
  owner_.SetLang(lang_.get());
  // The form's stored properties, in the order the form file holds them.
  lang_->BeginLoading();
  lang_->SetLangNames(settings.langNames);
  lang_->SetLanguage(settings.language);
  // An empty dispatcher name leaves the language unlinked.
  if (!settings.dispatcher.empty()) RequestDispatcher(lang_.get(), settings.dispatcher);
  lang_->SetNeedAllDlgs(settings.needAllDlgs);
  const std::string data = ReadTranslationResource(dataResource);
  // An empty resource file also counts as no data, and the form keeps the texts it was built with.
  dataFound_ = !data.empty();
  if (dataFound_) lang_->ReadTranslationData(data);
  lang_->Loaded();
}

// The language, which holds a pointer to owner_, is released explicitly while owner_ still exists.
TLocFormLang::~TLocFormLang() { lang_.reset(); }

TLocLang* FormLang(QWidget* form) {
  // Only the first direct child is used, so a component nested deeper is not found.
  for (auto* c : form->findChildren<TLocFormLang*>(Qt::FindDirectChildrenOnly)) return &c->Lang();
  return nullptr;
}

void InstallLocScreen() {
  // A function-local static: every call registers the same object, which lives until the program
  // ends.
  static QtScreen screen;
  SetLocScreen(&screen);
}

bool InstallQtTranslation(const std::string& locale) {
  // Only the last installed translator is tracked, and it is removed and deleted first, so an
  // empty locale returns to Qt's English.
  static QTranslator* installed = nullptr;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  if (locale.empty()) return true;
  auto* translator = new QTranslator;
  // For "fr" this loads "qtbase_fr" from Qt's translations folder; on failure the earlier
  // translator is already gone, so Qt shows English.
  if (!translator->load(QString::fromLatin1(("qtbase_" + locale).c_str()),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  installed = translator;
  return true;
}
