/*
 * Tests WriteTranslationData and ReadTranslationData, the text form of all of a component's lists.
 * Each kind is written as a line with its name, such as stCaptions, followed by one line per
 * entry, with key and values split by \x01. Reading puts the form's own entry first. With
 * IsInheritedOwner set, reading merges each entry into an existing one of the same key instead of
 * adding it.
 */
#include <gtest/gtest.h>


#include "fake_form.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"
#include "work_clock.h"

namespace {

TEST(TranslationData, EmptyListsWriteTheirSectionLinesOnly) {
  TLocLang lang(nullptr);
  lang.DlgsCaptions.clear();
  // DlgsCaptions is cleared because a new component fills it, so only the eleven kind names are
  // written, in this order, each ending in CRLF.
  EXPECT_EQ(lang.WriteTranslationData(),
            "stCaptions\r\nstHints\r\nstDisplayLabels\r\nstFonts\r\nstMultiLines\r\nstDlgsCaptions\r\n"
            "stStrings\r\nstOtherStrings\r\nstLocales\r\nstCollections\r\nstCharSets\r\n");
}

TEST(TranslationData, RoundTripKeepsLineBreaksAndEveryList) {
  FakeForm form("TDlg102", "Dlg102");
  TLocLang lang(&form);
  lang.SetLangNames({"Francais", "Spanish", "Anglais"});
  lang.Captions = {L("TDlg102", {"Liste", "Lista", "List"}), L("BitBtn2", {"Annuler", "Cancelar", "Cancel"})};
  lang.Hints = {"TDlg102\x01\x01"};
  // CR, LF and CRLF inside values must survive, even though lines end in CRLF.
  lang.Strings = {L("Two", {"A\r\nB", "C\rD", "E\nF"})};
  const std::string data = lang.WriteTranslationData();
  // A CRLF inside a value is written as bytes 0x19 0x1a.
  EXPECT_NE(data.find("A\x19\x1a" "B"), std::string::npos);
  FakeForm form2("TDlg102", "Dlg102b");
  TLocLang copy(&form2);
  copy.ReadTranslationData(data);
  for (int t = 0; t < kStringsTypeCount; ++t) {
    auto* a = lang.ListOfType(StringsTypeAt(t));
    auto* b = copy.ListOfType(StringsTypeAt(t));
    // Only kinds with a list are compared, since ListOfType can return null.
    if (a) {
      EXPECT_EQ(*a, *b) << StringsTypeName(StringsTypeAt(t));
    }
  }
}

TEST(TranslationData, ReadingPlacesTheFormsOwnEntryFirst) {
  // Section names ignore case, lines before the first section are dropped, a bare LF also ends a
  // line, and a kind without a list is skipped.
  struct Case { const char* name; std::string data; TLocStrings hints; } cases[] = {
      {"own entry moves first", "stHints\r\nLabel1\x01x\x01\r\nTDlg102\x01y\x01\r\n",
       {L("TDlg102", {"y"}), L("Label1", {"x"})}},
      {"section name in capitals", "STHINTS\r\nLabel1\x01x\x01\r\n", {L("Label1", {"x"})}},
      {"lines before any section skipped", "junk\r\nstHints\nLabel1\x01x\x01", {L("Label1", {"x"})}},
      {"unknown list kind skipped", "stListView_TreeView_Items\r\nA\x01x\x01\r\n", {}},
  };
  for (const auto& c : cases) {
    FakeForm form("TDlg102", "Dlg102");
    TLocLang lang(&form);
    lang.ReadTranslationData(c.data);
    EXPECT_EQ(lang.Hints, c.hints) << c.name;
  }
}

TEST(TranslationData, InheritedOwnerMergesEntries) {
  FakeForm form("TDlg", "Dlg");
  TLocLang lang(&form);
  lang.IsInheritedOwner = true;
  lang.Captions = {L("B", {"a", "b"})};
  // B's empty first value keeps a, and c replaces b; New has no match and is appended.
  lang.ReadTranslationData("stCaptions\r\nB\x01\x01" "c\x01\r\nNew\x01n\x01\r\n");
  EXPECT_EQ(lang.Captions, (TLocStrings{L("B", {"a", "c"}), L("New", {"n"})}));
}

TEST(TranslationData, InheritedOwnerMergesByKeyAcrossFrontAndBack) {
  FakeForm form("TDlg", "Dlg");
  TLocLang lang(&form);
  lang.IsInheritedOwner = true;
  lang.Captions = {L("A", {"1", "2"}), L("a", {"dup"})};
  // The owner's own entry goes first and is then merged in place; keys ignore case; a
  // second section of a kind merges into what the first left.
  lang.ReadTranslationData("stCaptions\r\nTDlg\x01t\x01\r\nb\x01x\x01\r\nA\x01\x01y\x01z\x01\r\n"
                           "stCaptions\r\ntdlg\x01T\x01\r\nB\x01\x01w\x01\r\n");
  // tdlg merges into the TDlg entry regardless of case, A keeps 1 for its empty value, the
  // duplicate a is untouched, and B merges w into the appended b.
  EXPECT_EQ(lang.Captions, (TLocStrings{L("TDlg", {"T"}), L("A", {"1", "y", "z"}), L("a", {"dup"}), L("b", {"x", "w"})}));
}

// 80,000 keys of an inherited owner, and as many entries of the form's own key, read in
// time linear in the data: each used to search or shift the whole list.
TEST(TranslationData, LargeInheritedAndFrontHeavyDataReadsLinearly) {
  constexpr int kKeys = 80000;
  std::string inherited = "stCaptions\r\n", front = "stHints\r\n";
  for (int i = kKeys; i > 0; --i) {
    inherited += "K" + std::to_string(i) + "\x01v\x01\r\n";
    front += "TDlg\x01" + std::to_string(i) + "\x01\r\n";
  }
  FakeForm form("TDlg", "Dlg");
  TLocLang lang(&form);
  lang.IsInheritedOwner = true;
  const testing_support::WorkClock work;
  lang.ReadTranslationData(inherited);
  lang.ReadTranslationData(inherited);  // every key found again and merged
  lang.IsInheritedOwner = false;
  lang.ReadTranslationData(front);
  const double seconds = work.Seconds();
  ASSERT_EQ(lang.Captions.size(), static_cast<size_t>(kKeys));
  // The keys were written from K80000 down to K1, and the second read merges them without
  // reordering.
  EXPECT_EQ(lang.Captions.front(), L("K80000", {"v"}));
  ASSERT_EQ(lang.Hints.size(), static_cast<size_t>(kKeys));
  EXPECT_EQ(lang.Hints.front(), L("TDlg", {"1"}));  // the last own entry read comes first
  EXPECT_LT(seconds, 20.0);  // a fraction of a second; the searches took about a minute
}

TEST(TranslationData, PickValueAndPadding) {
  TLocLang lang(nullptr);
  lang.SetLangNames({"Francais", "Spanish", "Anglais"});
  const std::string line = "K\x01x\x01\x01";
  // Value 2 is empty; without the default language it stays empty, and with it the first
  // language's x is returned.
  EXPECT_EQ(lang.PickValue(line, '\x01', 2), "");
  lang.SetUseDefaultLanguage(true);
  EXPECT_EQ(lang.PickValue(line, '\x01', 2), "x");
  TLocStrings list{"TDlg102\x01\x01", L("K", {"a", "b", "c"})};
  // PadEntries adds delimiters until a line has one after the key and one per language: the
  // TDlg102 line goes from 2 to 4, and the full K line is unchanged.
  loc::PadEntries(list, '\x01', 3);
  EXPECT_EQ(list, (TLocStrings{"TDlg102\x01\x01\x01\x01", L("K", {"a", "b", "c"})}));
}

}  // namespace
