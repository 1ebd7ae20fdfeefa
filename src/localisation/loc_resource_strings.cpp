// Resource strings through a QTranslator: the first component with HandleResourceStrings
// answers Qt's look-ups of texts by their wording.
#include "localisation/loc_resource_strings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTranslator>
#include <memory>

#include "localisation/translation_component.h"
#include "platform/qtext.h"

namespace {

// Answers every look-up with the owner's translation of the source text, or a null string
// (Qt then keeps the text as the program words it). A translation component lives on the GUI
// thread: look-ups from other threads (a file dialog's folder reader) keep Qt's wording.
class TLocResourceTranslator : public QTranslator {
 public:
  explicit TLocResourceTranslator(TLocCustomLang* lang) : lang_(lang) {}
  bool isEmpty() const override { return false; }
  QString translate(const char*, const char* sourceText, const char*, int) const override {
    if (!sourceText || !*sourceText || QThread::currentThread() != thread()) return {};
    const std::string text = lang_->TranslateResourceText(platform::FromQ(QString::fromUtf8(sourceText)));
    return text.empty() ? QString() : platform::ToQ(text);
  }

 private:
  TLocCustomLang* lang_;
};

TLocCustomLang* gOwner = nullptr;
std::unique_ptr<TLocResourceTranslator> gTranslator;
int gAnnouncedLanguage = 0;  // the owner's language when the translator last spoke

}  // namespace

TLocCustomLang* ResourceStringsOwner() { return gOwner; }

void TakeResourceStrings(TLocCustomLang* lang) {
  if (gOwner || !lang || !lang->Owner()) return;
  gOwner = lang;
  lang->UpdateStringCollections();
  gTranslator = std::make_unique<TLocResourceTranslator>(lang);
  gAnnouncedLanguage = lang->ActiveLanguage();
  // Without an application there is nothing to translate; the owner still answers
  // TranslateResourceText.
  if (QCoreApplication::instance()) QCoreApplication::installTranslator(gTranslator.get());
}

void ReleaseResourceStrings(TLocCustomLang* lang) {
  if (!lang || gOwner != lang) return;
  if (QCoreApplication::instance()) QCoreApplication::removeTranslator(gTranslator.get());
  gTranslator.reset();
  gOwner = nullptr;
}

void AnnounceResourceLanguage(TLocCustomLang* lang) {
  if (!lang || lang != gOwner || lang->ActiveLanguage() == gAnnouncedLanguage) return;
  gAnnouncedLanguage = lang->ActiveLanguage();
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(app, &change);
  }
}

std::string TLocCustomLang::TranslateResourceText(const std::string& text) {
  if (activeLanguage_ == resourceLanguageIndex_ || resources_.SortLanguage() != resourceLanguageIndex_) return {};
  bool found = false;
  std::string v = resources_.TranslateResourceText(text, activeLanguage_, &found);
  if (!found) return {};
  if (v.empty() && TestMode() && activeLanguage_ >= 2)
    v = dispatcher_->ApplyTestMode(this, resources_.TranslateResourceText(text, 1));
  return v;
}
