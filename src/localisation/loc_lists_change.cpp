// A load, merge or import of a translation component, all or nothing.
#include "localisation/loc_lists_change.h"

#include <algorithm>
#include <new>
#include <utility>

#include "localisation/loc_read_limits.h"

namespace {
std::function<void(TLocStep)>& StepHook() {
  static std::function<void(TLocStep)> hook;
  return hook;
}
}  // namespace

const char* LocStepName(TLocStep step) {
  static const char* const names[] = {"parse", "lists", "tidy", "collections", "form"};
  return names[static_cast<int>(step)];
}

void SetLocStepHook(std::function<void(TLocStep)> hook) { StepHook() = std::move(hook); }

void LocStep(TLocStep step) {
  if (StepHook()) StepHook()(step);
}

// Everything of the component that a load, merge or import may change.
struct TLocListsChange::Saved {
  std::array<TLocStrings, kStringsTypeCount> lists;
  TLocStrings langNames, fixedLanguages, removedLines;
  std::string language;
  int numOfLanguages = 0, activeLanguage = 0, pendingStringsType = 0, currentCharset = 0;
  std::vector<TLocExtendedItem> extended;
  bool namesKept = false, resourcesKept = false;
  TLocStringsCollection names, resources;
  TLocFormatSettings format;
};

TLocListsChange::TLocListsChange(TLocCustomLang& lang)
    : lang_(lang), wasLoading_(lang.loadingLists_), outermost_(lang.change_ == nullptr) {
  if (!outermost_) return;
  // The copies are made before anything changes: one that fails leaves the component whole.
  auto saved = std::make_unique<Saved>();
  for (int t = 0; t < kStringsTypeCount; ++t)
    if (const TLocStrings* list = lang.ListOfType(StringsTypeAt(t))) saved->lists[t] = *list;
  saved->langNames = lang.langNames_;
  saved->fixedLanguages = lang.fixedLanguages_;
  saved->removedLines = lang.removedLines_;
  saved->language = lang.language_;
  saved->numOfLanguages = lang.numOfLanguages_;
  saved->activeLanguage = lang.activeLanguage_;
  saved->pendingStringsType = lang.pendingStringsType_;
  saved->currentCharset = lang.currentCharset_;
  saved->extended = lang.ExtendedTranslations.items_;
  saved->format = FormatSettings();
  saved_ = std::move(saved);
  lang.change_ = this;
}

TLocListsChange::~TLocListsChange() {
  lang_.loadingLists_ = wasLoading_;
  if (!outermost_) return;
  lang_.change_ = nullptr;
  if (!committed_) PutBack();
}

void TLocListsChange::KeepCollections(bool resources) noexcept {
  if (!saved_->namesKept) std::swap(lang_.names_, saved_->names);
  if (resources && !saved_->resourcesKept) std::swap(lang_.resources_, saved_->resources);
  saved_->namesKept = true;
  saved_->resourcesKept = saved_->resourcesKept || resources;
}

void TLocListsChange::PutBack() noexcept {
  Saved& s = *saved_;
  for (int t = 0; t < kStringsTypeCount; ++t)
    if (TLocStrings* list = lang_.ListOfType(StringsTypeAt(t))) list->swap(s.lists[t]);
  lang_.langNames_.swap(s.langNames);
  lang_.fixedLanguages_.swap(s.fixedLanguages);
  lang_.removedLines_.swap(s.removedLines);
  lang_.language_.swap(s.language);
  lang_.numOfLanguages_ = s.numOfLanguages;
  lang_.activeLanguage_ = s.activeLanguage;
  lang_.pendingStringsType_ = s.pendingStringsType;
  lang_.currentCharset_ = s.currentCharset;
  lang_.ExtendedTranslations.items_.swap(s.extended);
  if (s.namesKept) std::swap(lang_.names_, s.names);
  if (s.resourcesKept) std::swap(lang_.resources_, s.resources);
  std::swap(FormatSettings(), s.format);
  // The form's properties, latest write first, so that each ends with the value it had. A
  // write that fails (memory is short) leaves that one property and not the others.
  if (writes_.empty() || !lang_.owner_) return;
  const TLocFormWrites writes(*lang_.owner_);
  for (auto it = writes_.rbegin(); it != writes_.rend(); ++it) {
    try {
      (*it)->Restore();
    } catch (...) {
    }
  }
}

namespace {

// A property's value as the owner reads it, written back with the matching setter.
class TLocKeptValue : public TLocKept {
 public:
  TLocKeptValue(TLocOwner& owner, TLocHandle object, TLocWrite write, std::string property)
      : owner_(owner), object_(object), write_(write), property_(std::move(property)) {
    switch (write_) {
      case TLocWrite::Text: text_ = owner_.GetText(object_, property_); break;
      case TLocWrite::Lines: lines_ = owner_.GetLines(object_, property_); break;
      case TLocWrite::ValueText: text_ = owner_.GetValueText(object_, property_); break;
      case TLocWrite::FontName: text_ = owner_.FontName(object_); break;
      case TLocWrite::FontCharset: charset_ = owner_.FontCharset(object_); break;
    }
  }
  void Restore() override {
    switch (write_) {
      case TLocWrite::Text: owner_.SetText(object_, property_, text_); break;
      case TLocWrite::Lines: owner_.SetLines(object_, property_, lines_); break;
      case TLocWrite::ValueText: owner_.SetValueText(object_, property_, text_); break;
      case TLocWrite::FontName: owner_.SetFontName(object_, text_); break;
      case TLocWrite::FontCharset: owner_.SetFontCharset(object_, charset_); break;
    }
  }

 private:
  TLocOwner& owner_;
  TLocHandle object_;
  TLocWrite write_;
  std::string property_, text_;
  TLocStrings lines_;
  int charset_ = 0;
};

}  // namespace

std::unique_ptr<TLocKept> TLocOwner::Keep(TLocHandle h, TLocWrite write, const std::string& property) {
  return std::make_unique<TLocKeptValue>(*this, h, write, property);
}

// ---------------------------------------------------------------- the component's side

bool TLocCustomLang::Reported(const std::string& fileName, const std::function<bool()>& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return Fail(fileName.empty() ? std::string("the file is too large for memory")
                                 : fileName + ": the file is too large for memory");
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

bool TLocCustomLang::AllOrNothing(const std::string& fileName, const std::function<bool()>& body) {
  const TLocFormLookups lookups(owner_);  // one index of the form's names for the whole load
  return Reported(fileName, [&] {
    TLocListsChange change(*this);
    if (!body()) return false;
    change.Commit();
    return true;
  });
}

// The translation pass's writes to the form: each property's value is kept before it changes
// while a load, merge or import runs. A value beyond the read limits (one set in code, or an
// extended item whose property is not of the kind its file said) is not written: a pass stays
// as cheap as the reading of a file.

void TLocCustomLang::SetFormText(TLocHandle object, const std::string& property, const std::string& value) {
  if (!ValueBeyondLimits(value, false).empty()) return;
  if (change_) change_->Record(owner_->Keep(object, TLocWrite::Text, property));
  LocStep(TLocStep::Form);
  owner_->SetText(object, property, value);
}

void TLocCustomLang::SetFormLines(TLocHandle object, const std::string& property, const TLocStrings& lines) {
  if (lines.size() > ReadLimits().listItems ||
      std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return !ValueBeyondLimits(l, false).empty(); }))
    return;
  if (change_) change_->Record(owner_->Keep(object, TLocWrite::Lines, property));
  LocStep(TLocStep::Form);
  owner_->SetLines(object, property, lines);
}

void TLocCustomLang::SetFormValueText(TLocHandle object, const std::string& property, const std::string& text) {
  if (!ValueBeyondLimits(text, owner_->PropertyKind(object, property) == TLocPropKind::Strings).empty()) return;
  if (change_) change_->Record(owner_->Keep(object, TLocWrite::ValueText, property));
  LocStep(TLocStep::Form);
  owner_->SetValueText(object, property, text);
}

void TLocCustomLang::SetFormFontName(TLocHandle object, const std::string& name) {
  if (!ValueBeyondLimits(name, false).empty()) return;
  if (change_) change_->Record(owner_->Keep(object, TLocWrite::FontName, {}));
  LocStep(TLocStep::Form);
  owner_->SetFontName(object, name);
}

void TLocCustomLang::SetFormFontCharset(TLocHandle object, int charset) {
  if (change_) change_->Record(owner_->Keep(object, TLocWrite::FontCharset, {}));
  LocStep(TLocStep::Form);
  owner_->SetFontCharset(object, charset);
}
