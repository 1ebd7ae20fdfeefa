// The property check of gathering: every line of a list must name a component of the form
// and a property that the component publishes with a kind the list takes.
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"

namespace {

// The property that a line keyed by a component name alone stands for.
const char* DefaultPropertyName(TStringsType type) {
  switch (type) {
    case TStringsType::stCaptions: return "Caption";
    case TStringsType::stHints: return "Hint";
    case TStringsType::stDisplayLabels: return "DisplayLabel";
    case TStringsType::stFonts: return "Font";
    case TStringsType::stMultiLines: return "TStrings";
    case TStringsType::stDlgsCaptions: return "Dialog";
    case TStringsType::stStrings: return "Strings";
    case TStringsType::stOtherStrings: return "Other";
    case TStringsType::stLocales: return "Locales";
    case TStringsType::stCollections: return "Collections";
    case TStringsType::stCharSets: return "Font";  // a charset is its font's
    case TStringsType::stListView_TreeView_Items: return "ListView_TreeView_Items";
  }
  return "";
}

// Fonts (and the charsets of fonts) and string lists are objects; every other list holds
// texts, never a number, a flag or a size; a collection line may name a property of any kind.
bool KindAccepted(TStringsType type, TLocPropKind kind) {
  switch (type) {
    case TStringsType::stCollections:
      return kind != TLocPropKind::None;
    case TStringsType::stFonts: case TStringsType::stCharSets: case TStringsType::stMultiLines:
      return kind == TLocPropKind::Font || kind == TLocPropKind::Strings || kind == TLocPropKind::Object ||
             kind == TLocPropKind::Collection;
    default:
      return kind == TLocPropKind::String;
  }
}

bool Checked(TStringsType type) {
  switch (type) {
    case TStringsType::stCaptions: case TStringsType::stHints: case TStringsType::stDisplayLabels:
    case TStringsType::stFonts: case TStringsType::stCharSets: case TStringsType::stMultiLines:
    case TStringsType::stOtherStrings: case TStringsType::stCollections:
      return true;
    default:
      return false;
  }
}

}  // namespace

TLocStrings TLocCustomLang::CheckProperties(TStringsType type) {
  TLocStrings removed;
  TLocStrings* list = ListOfType(type);
  if (!owner_ || !list || !Checked(type)) return removed;
  const TLocFormLookups lookups(owner_);
  const bool dotted = type == TStringsType::stMultiLines || type == TStringsType::stOtherStrings;
  auto keep = [&](const std::string& key) {
    std::string component = key, path = DefaultPropertyName(type);
    if (dotted || type == TStringsType::stCollections) {
      const size_t dot = key.find('.');
      if (dot == std::string::npos) return false;
      component = key.substr(0, dot);
      path = key.substr(dot + 1);
      if (type == TStringsType::stCollections) path = path.substr(0, path.find('['));
    }
    if (component.empty() || path.empty()) return false;
    bool sure = true;
    TLocHandle object = component == owner_->Name() || loc::SameText(component, owner_->ClassName())
                            ? owner_->Self()
                            : NamedComponent(component, sure);
    if (!object) return !sure;  // kept while the form cannot be sure that none has the name
    // One level of object property: "Properties.Items" is the Items of the Properties object.
    if (const size_t dot = path.find('.'); dot != std::string::npos) {
      object = owner_->ObjectProperty(object, path.substr(0, dot));
      path = path.substr(dot + 1);
      if (!object || path.find('.') != std::string::npos) return false;
    }
    return KindAccepted(type, owner_->PropertyKind(object, path));
  };
  // A line that cannot be examined is not taken out.
  TLocStrings kept;
  kept.reserve(list->size());
  for (auto& line : *list) {
    bool ok = true;
    try {
      ok = keep(loc::KeyOf(line, langDelim_));
    } catch (...) {
    }
    (ok ? kept : removed).push_back(std::move(line));
  }
  *list = std::move(kept);
  return removed;
}
