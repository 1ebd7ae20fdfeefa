#include <gtest/gtest.h>

#include "fake_form.h"
#include "localisation/loc_collections.h"
#include "localisation/locComp.h"

namespace {

TEST(StringCollections, EveryNameIsFoundAtEverySize) {
  for (int size = 1; size <= 9; ++size) {
    TLocStrings lines;
    for (int i = size; i >= 1; --i)  // built in reverse order: the sort has work to do
      lines.push_back("Key" + std::to_string(i) + "\x01v" + std::to_string(i) + "\x01V" + std::to_string(i) + "\x01");
    TLocStringsCollection names, values;
    names.BuildFromStrings(lines, '\x01', 2, 0);
    values.BuildFromStrings(lines, '\x01', 2, 1);
    for (int i = 1; i <= size; ++i) {
      const std::string n = std::to_string(i);
      EXPECT_EQ(names.ValueByName("KEY" + n, 2), "V" + n) << size;
      EXPECT_EQ(values.TranslateResourceText("v" + n, 2), "V" + n) << size;
    }
    EXPECT_EQ(names.ValueByName("Key0", 1), "");
    EXPECT_EQ(values.TranslateResourceText("absent", 2), "absent");
  }
}

TEST(StringCollections, EmptyAndCaseRules) {
  TLocStringsCollection empty;
  EXPECT_EQ(empty.ValueByName("x", 1), "");
  EXPECT_EQ(empty.TranslateResourceText("x", 1), "x");
  TLocStringsCollection c;
  c.BuildFromStrings({"Open\x01Open\x01Ouvrir\x01"}, '\x01', 2, 1);
  EXPECT_EQ(c.TranslateResourceText("open", 2), "open");  // the value's case counts
  EXPECT_EQ(c.TranslateResourceText("Open", 2), "Ouvrir");
  EXPECT_EQ(c.IndexOfName("OPEN"), 0);
}

TEST(StringCollections, ResourceLanguageIndexRange) {
  FakeForm form("TF", "F");
  TLocLang lang(&form);
  lang.SetLangNames({"a", "b", "c"});
  try {
    lang.SetResourceLanguageIndex(4);
    FAIL();
  } catch (const ELanguageError& e) {
    EXPECT_EQ(e.what(), RangeErrorText(4, 3));
  }
  EXPECT_EQ(lang.ResourceLanguageIndex(), 1);
  lang.HandleResourceStrings = true;
  lang.Strings = {"S\x01" "Fichier\x01" "Archivo\x01" "File\x01"};
  lang.UpdateStringCollections();
  lang.SetResourceLanguageIndex(3);
  EXPECT_EQ(lang.ResourceCollection().TranslateResourceText("File", 1), "Fichier");
}

}  // namespace
