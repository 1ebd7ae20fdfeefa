// The program has no form designer: what a designer checks when it gathers a form's texts is
// checked here, on every translated form built offscreen with the translation data it ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/line_editor.h"
#include "app/package_list_dialog.h"
#include "app/main_window.h"
#include "app/about_box.h"
#include "app_support.h"
#include "engine/gui/component_3d_options_dialog.h"
#include "engine/engine.h"
#include "localisation/gui/loc_form.h"
#include "localisation/loc_strings.h"
#include "platform/qtext.h"

namespace {

// The lists that name controls and their properties.
const TStringsType kCheckedTypes[] = {TStringsType::stCaptions,    TStringsType::stHints,
                                      TStringsType::stDisplayLabels, TStringsType::stFonts,
                                      TStringsType::stCharSets,    TStringsType::stMultiLines,
                                      TStringsType::stOtherStrings, TStringsType::stCollections};

struct Forms {
  RunningProgram p;
  TOption3D option;
  TDlg102 packages{&p.w()};
  TDlg3DOption options{option, &p.w()};
  TDlg101 editor{&p.w()};
  TDlgInfo about{&p.w()};
  struct Form { QWidget* widget; const char* resource; };
  std::vector<Form> all() {
    return {{&p.w(), ":/translations/TChild"},
            {&packages, ":/translations/TDlg102"},
            {&options, ":/translations/TDlg3DOption"},
            {&editor, ":/translations/TDlg101"},
            {&about, ":/translations/TDlgInfo"}};
  }
};

// Every line of every form's data, read as shipped (untidied), survives the tidy and the
// property check of gathering; a line that does not names its form, its list and its key.
TEST(FormData, EveryLineNamesAControlAndAPropertyOfItsForm) {
  Forms forms;
  for (const auto& form : forms.all()) {
    TLocLang* lang = FormLang(form.widget);
    ASSERT_NE(lang, nullptr) << form.resource;
    const std::string data = ReadTranslationResource(QString::fromLatin1(form.resource));
    ASSERT_FALSE(data.empty()) << form.resource;
    lang->ReadTranslationData(data);
    int lines = 0;
    for (TStringsType type : kCheckedTypes) {
      TLocStrings& list = *lang->ListOfType(type);
      const TLocStrings shipped = list;
      lines += static_cast<int>(shipped.size());
      lang->TidyList(type);
      for (const auto& line : shipped)
        if (std::find(list.begin(), list.end(), line) == list.end())
          ADD_FAILURE() << form.resource << " " << StringsTypeName(type) << ": \"" << loc::KeyOf(line, lang->LangDelim())
                        << "\" names no control of the form";
      for (const auto& line : lang->CheckProperties(type))
        ADD_FAILURE() << form.resource << " " << StringsTypeName(type) << ": \"" << loc::KeyOf(line, lang->LangDelim())
                      << "\" names a property that its control does not have";
    }
    EXPECT_GT(lines, 0) << form.resource;
    lang->ReadTranslationData(data);  // the form as it was
    lang->ApplyLanguage();
  }
}

// Extended items bind to each named control of each form (and to the form by its class
// name), resolve to the control's property, follow a rename, and an item naming no control
// is freed. No translation line may name a name that two controls share: it would reach the
// first alone (the parts of the numeric entries, "EditSaisie" in every one, are no controls of
// the form at all).
TEST(FormData, ExtendedItemsBindToEveryControlOfEveryForm) {
  Forms forms;
  for (const auto& form : forms.all()) {
    TLocLang* lang = FormLang(form.widget);
    ASSERT_NE(lang, nullptr) << form.resource;
    TLocOwner* owner = lang->Owner();
    std::map<std::string, int> uses;
    for (TLocHandle h : owner->Components()) ++uses[owner->ComponentName(h)];
    for (TStringsType type : kCheckedTypes)
      for (const auto& line : *lang->ListOfType(type)) {
        const std::string key = loc::KeyOf(line, lang->LangDelim());
        EXPECT_LE(uses[key.substr(0, key.find('.'))], 1) << form.resource << ": \"" << key << "\" names a shared name";
      }
    std::vector<TLocHandle> controls;
    for (TLocHandle h : owner->Components())
      if (uses[owner->ComponentName(h)] == 1) controls.push_back(h);
    ASSERT_FALSE(controls.empty()) << form.resource;
    TLocExtendedItems& items = lang->ExtendedTranslations;
    items.Clear();
    items.Add() = {owner->ClassName() + ".enabled", "", TTypeKind::tkEnumeration};
    for (TLocHandle h : controls) items.Add() = {owner->ComponentName(h) + ".enabled", "", TTypeKind::tkEnumeration};
    items.Add() = {"NoSuchControl.enabled", "", TTypeKind::tkEnumeration};
    lang->SetDesigning(true);
    lang->BindExtendedItems();
    lang->SetDesigning(false);
    ASSERT_EQ(items.Count(), static_cast<int>(controls.size()) + 1) << form.resource;
    EXPECT_TRUE(items.Items(0).IsRoot()) << form.resource;
    EXPECT_EQ(items.Items(0).Component(), owner->Self()) << form.resource;
    for (int i = 0; i < items.Count(); ++i) {
      const TLocExtendedItem& item = items.Items(i);
      EXPECT_EQ(lang->PropertyTypeOf(item.Identifier()), TTypeKind::tkEnumeration) << form.resource << " " << item.Identifier();
      if (i > 0) {
        EXPECT_EQ(item.Component(), controls[i - 1]) << form.resource << " " << item.Identifier();
        EXPECT_FALSE(item.IsRoot()) << item.Identifier();
      }
    }
    // A renamed control: its item follows it.
    auto* control = static_cast<QObject*>(controls.front());
    const QString name = control->objectName();
    control->setObjectName(QStringLiteral("RenamedControl"));
    EXPECT_EQ(items.Items(1).Identifier(), "RenamedControl.enabled") << form.resource;
    control->setObjectName(name);
    EXPECT_EQ(items.Items(1).Identifier(), platform::FromQ(name) + ".enabled") << form.resource;
    items.Clear();
  }
}

}  // namespace
