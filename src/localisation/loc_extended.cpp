// Extended translations: any published property reached by a dotted path, one value per
// language, applied with the other texts.
#include "localisation/loc_strings.h"
#include "localisation/locComp.h"

TLocHandle TLocCustomLang::ResolveObject(const std::string& path, std::string* property) {
  if (!owner_) return nullptr;
  const size_t dot = path.find('.');
  if (dot == std::string::npos) return nullptr;
  const std::string head = path.substr(0, dot);
  TLocHandle object = loc::SameText(head, owner_->ClassName()) ? owner_->Self() : owner_->FindComponent(head);
  if (!object) return nullptr;
  std::string rest = path.substr(dot + 1);
  for (size_t next = rest.find('.'); next != std::string::npos; next = rest.find('.')) {
    std::string part = rest.substr(0, next);
    rest = rest.substr(next + 1);
    const size_t open = part.find('[');
    const std::string name = part.substr(0, open);
    const TLocPropKind kind = owner_->PropertyKind(object, name);
    if (kind == TLocPropKind::Collection && open != std::string::npos) {
      int index = -1;
      try {
        index = std::stoi(part.substr(open + 1));
      } catch (...) {
        return nullptr;
      }
      object = owner_->CollectionItem(object, name, index);
    } else if (kind == TLocPropKind::Object || kind == TLocPropKind::Font) {
      object = owner_->ObjectProperty(object, name);
    } else {
      return nullptr;
    }
    if (!object) return nullptr;
  }
  if (property) *property = rest;
  return object;
}

std::string TLocCustomLang::GetPropertyText(const std::string& path) {
  std::string property;
  TLocHandle object = ResolveObject(path, &property);
  if (!object) return {};
  switch (owner_->PropertyKind(object, property)) {
    case TLocPropKind::String: return owner_->GetText(object, property);
    case TLocPropKind::Strings: return loc::CommaText(owner_->GetLines(object, property));
    default: return {};
  }
}

void TLocCustomLang::SetPropertyText(const std::string& path, const std::string& text) {
  try {
    std::string property;
    TLocHandle object = ResolveObject(path, &property);
    if (!object) return;
    const TLocPropKind kind = owner_->PropertyKind(object, property);
    if (kind == TLocPropKind::String) owner_->SetText(object, property, text);
    else if (kind == TLocPropKind::Strings) owner_->SetLines(object, property, loc::ParseCommaText(text));
  } catch (...) {
    // a value that does not convert leaves the property as it was
  }
}

std::string TLocCustomLang::BuildValuesLine(const std::string& value, int language) const {
  std::string out;
  for (int i = 1; i <= numOfLanguages_; ++i) out += (i == language ? value : std::string()) + langDelim_;
  return out;
}

void TLocCustomLang::ApplyExtended() {
  for (int k = 0; k < ExtendedTranslations.Count(); ++k) {
    const TLocExtendedItem& item = ExtendedTranslations.Items(k);
    std::string v = loc::Field(item.Values, langDelim_, activeLanguage_ - 1);
    if (useDefaultLanguage_ && v.empty() && activeLanguage_ != defaultLanguage_)
      v = loc::Field(item.Values, langDelim_, defaultLanguage_ - 1);
    std::string firstFilled;
    for (int i = 0; i < numOfLanguages_ && firstFilled.empty(); ++i) firstFilled = loc::Field(item.Values, langDelim_, i);
    if (v.empty() && TestMode() && activeLanguage_ >= 2) v = dispatcher_->ApplyTestMode(this, firstFilled);
    if (v.empty() && TranslateType == TTranslateType::ttGetDefault) v = firstFilled;
    if (!v.empty()) SetPropertyText(item.Identifier, v);
  }
}

void TLocCustomLang::GatherExtended() {
  for (int k = ExtendedTranslations.Count() - 1; k >= 0; --k) {
    TLocExtendedItem& item = ExtendedTranslations.Items(k);
    if (!ResolveObject(item.Identifier)) {
      ExtendedTranslations.Delete(k);
      continue;
    }
    const std::string v = loc::Field(item.Values, langDelim_, activeLanguage_ - 1);
    const std::string t = GetPropertyText(item.Identifier);
    if (t == v) continue;
    std::string values;
    for (int i = 1; i <= numOfLanguages_; ++i)
      values += (i == activeLanguage_ ? t : loc::Field(item.Values, langDelim_, i - 1)) + langDelim_;
    item.Values = values;
  }
}
