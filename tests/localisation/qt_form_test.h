#pragma once
// A test fixture: a Qt dialog of class `Dialog` bound to a translation component in the three
// languages of the program's forms.
#include <gtest/gtest.h>

#include <memory>

#include "localisation/gui/loc_qt_properties.h"
#include "localisation/translation_component.h"

template <class Dialog>
struct QtFormTest : ::testing::Test {
  Dialog dialog;
  std::unique_ptr<TLocQtForm> qt;
  std::unique_ptr<TLocLang> lang;
  void SetUp() override {
    qt = std::make_unique<TLocQtForm>(&dialog);
    lang = std::make_unique<TLocLang>(qt.get());
    qt->SetLang(lang.get());
    lang->SetLangNames({"Francais", "Spanish", "Anglais"});
  }
};
