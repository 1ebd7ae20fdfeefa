// A load, merge or import of a translation component, all or nothing.
#include "localisation/loc_lists_change.h"

#include <new>
#include <utility>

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
  TLocOwner* form = lang_.owner_;
  if (!form) return;
  for (auto it = writes_.rbegin(); it != writes_.rend(); ++it) {
    try {
      switch (it->kind) {
        case FormWrite::Kind::Text: form->SetText(it->object, it->property, it->text); break;
        case FormWrite::Kind::Lines: form->SetLines(it->object, it->property, it->lines); break;
        case FormWrite::Kind::ValueText: form->SetValueText(it->object, it->property, it->text); break;
        case FormWrite::Kind::FontName: form->SetFontName(it->object, it->text); break;
        case FormWrite::Kind::FontCharset: form->SetFontCharset(it->object, it->charset); break;
      }
    } catch (...) {
    }
  }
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
  return Reported(fileName, [&] {
    TLocListsChange change(*this);
    if (!body()) return false;
    change.Commit();
    return true;
  });
}

// The translation pass's writes to the form: each property's value is recorded before it
// changes while a load, merge or import runs.

void TLocCustomLang::SetFormText(TLocHandle object, const std::string& property, const std::string& value) {
  if (change_) change_->Record({TLocListsChange::FormWrite::Kind::Text, object, property, owner_->GetText(object, property), {}, 0});
  LocStep(TLocStep::Form);
  owner_->SetText(object, property, value);
}

void TLocCustomLang::SetFormLines(TLocHandle object, const std::string& property, const TLocStrings& lines) {
  if (change_)
    change_->Record({TLocListsChange::FormWrite::Kind::Lines, object, property, {}, owner_->GetLines(object, property), 0});
  LocStep(TLocStep::Form);
  owner_->SetLines(object, property, lines);
}

void TLocCustomLang::SetFormValueText(TLocHandle object, const std::string& property, const std::string& text) {
  if (change_)
    change_->Record(
        {TLocListsChange::FormWrite::Kind::ValueText, object, property, owner_->GetValueText(object, property), {}, 0});
  LocStep(TLocStep::Form);
  owner_->SetValueText(object, property, text);
}

void TLocCustomLang::SetFormFontName(TLocHandle object, const std::string& name) {
  if (change_) change_->Record({TLocListsChange::FormWrite::Kind::FontName, object, {}, owner_->FontName(object), {}, 0});
  LocStep(TLocStep::Form);
  owner_->SetFontName(object, name);
}

void TLocCustomLang::SetFormFontCharset(TLocHandle object, int charset) {
  if (change_)
    change_->Record({TLocListsChange::FormWrite::Kind::FontCharset, object, {}, {}, {}, owner_->FontCharset(object)});
  LocStep(TLocStep::Form);
  owner_->SetFontCharset(object, charset);
}
