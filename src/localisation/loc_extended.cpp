// Extended translations: any published property reached by a dotted path, one value per
// language, applied with the other texts.
#include <algorithm>
#include <new>

#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"

// ---------------------------------------------------------------- the owner's defaults

bool IsStringKind(TTypeKind kind) {
  return kind == TTypeKind::tkString || kind == TTypeKind::tkLString || kind == TTypeKind::tkWString;
}

TTypeKind TLocOwner::ValueKind(TLocHandle h, const std::string& property) {
  switch (PropertyKind(h, property)) {
    case TLocPropKind::String: return TTypeKind::tkLString;
    case TLocPropKind::Strings: return TTypeKind::tkClass;
    default: return TTypeKind::tkUnknown;
  }
}

std::string TLocOwner::GetValueText(TLocHandle h, const std::string& property) {
  switch (PropertyKind(h, property)) {
    case TLocPropKind::String: return GetText(h, property);
    case TLocPropKind::Strings: return loc::CommaText(GetLines(h, property));
    default: return {};
  }
}

bool TLocOwner::OwnsComponent(TLocHandle h) {
  const std::vector<TLocHandle> owned = Components();
  return std::find(owned.begin(), owned.end(), h) != owned.end();
}

bool TLocOwner::SetValueText(TLocHandle h, const std::string& property, const std::string& text) {
  switch (PropertyKind(h, property)) {
    case TLocPropKind::String: return SetText(h, property, text);
    case TLocPropKind::Strings: return SetLines(h, property, loc::ParseCommaText(text));
    default: return false;
  }
}

// ---------------------------------------------------------------- items

// Within one collection (its items moving up as one is deleted) an item is copied whole; from
// another collection it takes the path as that item reads it, without the binding, which
// names a component of another form.
TLocExtendedItem& TLocExtendedItem::operator=(const TLocExtendedItem& other) {
  if (this == &other) return *this;
  const bool sameCollection = other.collection_ == collection_;
  identifier_ = sameCollection ? other.identifier_ : other.Identifier();
  component_ = sameCollection ? other.component_ : nullptr;
  Values = other.Values;
  PropertyType = other.PropertyType;
  return *this;
}

std::string TLocExtendedItem::Identifier() const {
  TLocOwner* owner = collection_ ? collection_->Owner() : nullptr;
  if (!component_ || !owner) return identifier_;
  std::string head;
  if (component_ == owner->Self()) {
    head = owner->ClassName();
  } else {
    // A component that is gone, or no longer has a name, leaves the path as stored.
    if (!owner->OwnsComponent(component_)) return identifier_;
    head = owner->ComponentName(component_);
    if (head.empty()) return identifier_;
  }
  const size_t dot = identifier_.find('.');
  return dot == std::string::npos ? head : head + identifier_.substr(dot);
}

bool TLocExtendedItem::IsRoot() const {
  TLocOwner* owner = collection_ ? collection_->Owner() : nullptr;
  return owner && loc::StartsText(owner->ClassName() + ".", Identifier());
}

TLocExtendedItem& TLocExtendedItems::Add() {
  TLocExtendedItem& item = items_.emplace_back();
  item.collection_ = this;
  return item;
}

TLocExtendedItem* TLocExtendedItems::FindByIdentifier(const std::string& identifier) {
  for (auto& item : items_)
    if (loc::SameText(item.Identifier(), identifier)) return &item;
  return nullptr;
}

void TLocExtendedItems::Assign(const TLocExtendedItems& other) {
  if (&other == this) return;
  items_.clear();
  for (const auto& source : other.items_) Add() = source;
}

void TLocCustomLang::BindExtendedItems() {
  if (!owner_) return;
  const TLocFormLookups lookups(owner_);
  for (int k = ExtendedTranslations.Count() - 1; k >= 0; --k) {
    TLocExtendedItem& item = ExtendedTranslations.Items(k);
    const std::string& stored = item.StoredIdentifier();
    const std::string head = stored.substr(0, stored.find('.'));
    bool sure = true;
    if (loc::SameText(head, owner_->ClassName())) item.Bind(owner_->Self());
    else if (TLocHandle h = NamedComponent(head, sure)) item.Bind(h);
    else if (sure) ExtendedTranslations.Delete(k);
  }
}

// ---------------------------------------------------------------- paths and values

TLocHandle TLocCustomLang::ResolveObject(const std::string& path, std::string* property, bool* sure) {
  if (sure) *sure = true;
  if (!owner_) return nullptr;
  const size_t dot = path.find('.');
  if (dot == std::string::npos) return nullptr;
  const std::string head = path.substr(0, dot);
  // Found as the lists' lines find theirs: within a pass, a control that the program renamed
  // since the form was last looked at is found under its new name.
  bool named = true;
  TLocHandle object = loc::SameText(head, owner_->ClassName()) ? owner_->Self() : NamedComponent(head, named);
  if (sure) *sure = named;
  if (!object) return nullptr;
  std::string rest = path.substr(dot + 1);
  for (size_t next = rest.find('.'); next != std::string::npos; next = rest.find('.')) {
    std::string part = rest.substr(0, next);
    rest = rest.substr(next + 1);
    const size_t open = part.find('[');
    const std::string name = part.substr(0, open);
    const TLocPropKind kind = owner_->PropertyKind(object, name);
    if (open != std::string::npos && owner_->IsCollection(object, name)) {
      int index = -1;
      try {
        index = std::stoi(part.substr(open + 1));
      } catch (...) {
        return nullptr;
      }
      object = owner_->CollectionItem(object, name, index);
    } else if (kind != TLocPropKind::None) {
      object = owner_->ObjectProperty(object, name);  // nullptr when it holds no object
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
  return object ? owner_->GetValueText(object, property) : std::string();
}

TTypeKind TLocCustomLang::PropertyTypeOf(const std::string& path) {
  std::string property;
  TLocHandle object = ResolveObject(path, &property);
  return object ? owner_->ValueKind(object, property) : TTypeKind::tkUnknown;
}

void TLocCustomLang::SetPropertyText(const std::string& path, const std::string& text) {
  try {
    std::string property;
    if (TLocHandle object = ResolveObject(path, &property)) SetFormValueText(object, property, text);
  } catch (const std::bad_alloc&) {
    throw;  // memory is short: the pass fails as a whole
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
  const TLocFormLookups lookups(owner_);
  for (int k = 0; k < ExtendedTranslations.Count(); ++k) {
    const TLocExtendedItem& item = ExtendedTranslations.Items(k);
    std::string v = loc::Field(item.Values, langDelim_, activeLanguage_ - 1);
    if (useDefaultLanguage_ && v.empty() && activeLanguage_ != defaultLanguage_)
      v = loc::Field(item.Values, langDelim_, defaultLanguage_ - 1);
    std::string firstFilled;
    for (int i = 0; i < numOfLanguages_ && firstFilled.empty(); ++i) firstFilled = loc::Field(item.Values, langDelim_, i);
    if (v.empty() && TestMode() && activeLanguage_ >= 2) v = dispatcher_->ApplyTestMode(this, firstFilled);
    if (v.empty() && TranslateType == TTranslateType::ttGetDefault) v = firstFilled;
    if (!v.empty()) SetPropertyText(item.Identifier(), v);
  }
}

void TLocCustomLang::GatherExtended() {
  const TLocFormLookups lookups(owner_);
  for (int k = ExtendedTranslations.Count() - 1; k >= 0; --k) {
    TLocExtendedItem& item = ExtendedTranslations.Items(k);
    const std::string identifier = item.Identifier();
    bool sure = true;
    if (!ResolveObject(identifier, nullptr, &sure)) {
      // An item naming no control goes only once a look at the form confirms it, as a line does.
      if (sure) ExtendedTranslations.Delete(k);
      continue;
    }
    const std::string v = loc::Field(item.Values, langDelim_, activeLanguage_ - 1);
    const std::string t = GetPropertyText(identifier);
    if (t == v) continue;
    std::string values;
    for (int i = 1; i <= numOfLanguages_; ++i)
      values += (i == activeLanguage_ ? t : loc::Field(item.Values, langDelim_, i - 1)) + langDelim_;
    item.Values = values;
  }
}
