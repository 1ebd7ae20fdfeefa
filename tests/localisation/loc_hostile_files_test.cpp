// Translation files made to hurt the reader, and the component's refusals: every refusal
// names its reason and leaves the component's lists and languages as they were.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <new>

#include "fake_form.h"
#include "localisation/loc_component_stream.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/loc_read_limits.h"
#include "localisation/loc_strings.h"
#include "localisation/loc_text_import.h"
#include "localisation/translation_component.h"
#include "localisation/ltb_file.h"
#include "ltb_test_support.h"
#include "test_support.h"
#include "work_clock.h"

namespace {

using testing_support::TempFolder;
const TLocStrings kThree = {"Francais", "Spanish", "Anglais"};

std::string Names(const TLocStrings& names) {
  std::string s = "[Language names - for internal use only!]\r\n";
  for (size_t i = 0; i < names.size(); ++i) s += "Language_" + std::to_string(i + 1) + "=" + names[i] + "\r\n";
  return s;
}

// A form whose class name can be made to fail as an exhausted memory would.
class StarvingForm : public FakeForm {
 public:
  using FakeForm::FakeForm;
  bool starving = false;
  std::string ClassName() const override {
    if (starving) throw std::bad_alloc();
    return FakeForm::ClassName();
  }
};

struct Hostile : ::testing::Test {
  TempFolder dir;
  StarvingForm form{"TDlg102", "Dlg102"};
  std::unique_ptr<TLocLang> lang;
  const TLocStrings captions = {L("BitBtn2", {"Annuler", "Cancelar", "Cancel"}), L("Label1", {"Nom", "Nombre", "Name"})};
  void SetUp() override {
    for (const char* name : {"BitBtn1", "BitBtn2", "Label1"}) form.Add(name);
    lang = std::make_unique<TLocLang>(&form);
    lang->SetLangNames(kThree);
    lang->Captions = captions;
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    testing_support::WriteFile(dir / name, bytes);
    return dir / name;
  }
  void ExpectUnchanged(const std::string& what) {
    EXPECT_EQ(lang->Captions, captions) << what;
    EXPECT_EQ(lang->LangNames(), kThree) << what;
    EXPECT_EQ(lang->NumOfLanguages(), 3) << what;
    EXPECT_FALSE(lang->LoadingLists()) << what;
  }
  // Every reader of text translation files refuses the text with the reason, and leaves the
  // component as it was.
  void ExpectTextRefused(const std::string& text, const std::string& reason) {
    EXPECT_EQ(lang->LoadTypeFromStream(TStringsType::stCaptions, text, true), -1);
    EXPECT_NE(lang->FileError().find(reason), std::string::npos) << lang->FileError();
    ExpectUnchanged("load of one kind");
    EXPECT_FALSE(lang->LoadFromStream(text, true));
    ExpectUnchanged("whole load");
    EXPECT_FALSE(lang->MergeTypeFromStream(TStringsType::stCaptions, text));
    ExpectUnchanged("merge of one kind");
    EXPECT_FALSE(lang->MergeAllFromStreamAndApply(text));  // the merge's own result
    ExpectUnchanged("merge of all kinds");
    const std::string file = Write("hostile.txt", text);
    EXPECT_FALSE(lang->MergeTypeFromFile(TStringsType::stCaptions, file));
    EXPECT_NE(lang->MergeError().find(reason), std::string::npos) << lang->MergeError();
    EXPECT_FALSE(lang->MergeAllFromFileAndApply(file));
    ExpectUnchanged("merges from the file");
    lang->LoadAllFromFile(file, true);
    EXPECT_NE(lang->FileError().find(reason), std::string::npos) << lang->FileError();
    ExpectUnchanged("load from the file");
    lang->ImportLanguage(TStringsType::stCaptions, file, "Francais");
    ExpectUnchanged("import of one language");
  }
  // Every reader of ".LTB" files refuses the file with the reason, and leaves the component
  // as it was; so does the component's own reader of its translation data.
  void ExpectLtbRefused(const std::string& data, const std::string& reason) {
    const std::string file = Write("hostile.LTB", LtbWithData(data));
    EXPECT_FALSE(lang->MergeAllFromFileAndApply(file));
    EXPECT_NE(lang->MergeError().find(reason), std::string::npos) << lang->MergeError();
    EXPECT_FALSE(lang->MergeTypeFromFile(TStringsType::stCaptions, file));
    EXPECT_NE(lang->MergeError().find(reason), std::string::npos) << lang->MergeError();
    ExpectUnchanged("merges");
    for (int reader = 0; reader < 2; ++reader) {
      try {
        if (reader == 0) LoadFromLTB(*lang, file);
        else lang->ReadTranslationData(data);
        ADD_FAILURE() << "read by reader " << reader;
      } catch (const EStreamError& e) {
        EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
      }
      ExpectUnchanged("reader " + std::to_string(reader));
    }
  }
  // An ".LTB" for TDlg102 whose component (three languages, an inherited owner's when
  // `inherited`) holds the translation data `data`.
  static std::string LtbWithData(const std::string& data, bool inherited = false) {
    TLocDataOnlyForm source("TDlg102");
    TLocLang stored(&source);
    stored.SetLangNames(kThree);
    stored.IsInheritedOwner = inherited;
    TStreamObject object = LangToStreamObject(stored);
    for (auto& p : object.Properties)
      if (p.Name == "TranslationData") p.Value = StreamBinary(data);
    return ltbtest::LtbFile({{"TDlg102", WriteComponentStream(object)}});
  }
};

// Lines made by `line` (given their number), `count` of them.
template <class Line>
std::string Repeat(int count, Line line) {
  std::string s;
  for (int i = 0; i < count; ++i) s += line(i);
  return s;
}

const std::string kHead = Names(kThree) + "[OPTIONS]\r\nDELIMITER=~\r\n";  // 4 key lines, 2 headers
// The limits the next tests show on small files.
const TLocReadLimits kSmall{20, 5, 8};

// Text files that every reader refuses, with its reason, without touching the component.
TEST_F(Hostile, RefusedTextFilesTable) {
  std::string many = "[Language names - for internal use only!]\r\n";
  for (int i = 1; i <= 100000; ++i) many += "Language_" + std::to_string(i) + "=L" + std::to_string(i) + "\r\n";
  const std::string body = "[OPTIONS]\r\nDELIMITER=~\r\n[Captions]\r\nTDlg102.BitBtn2=x~y~z~\r\n";
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"100,000 languages", many + body, "more than 255 languages"},
      {"language 256", "[Language names - for internal use only!]\r\nLanguage_1=a\r\nLanguage_256=b\r\n" + body, "more than 255"},
      {"a gap in the names", "[Language names - for internal use only!]\r\nLanguage_1=Francais\r\nLanguage_3=Anglais\r\n" + body,
       "Language_2 is missing"},
      {"an empty name below the last", Names({"Francais", "", "Anglais"}) + body, "Language_2 is missing"},
      {"a value holding the delimiter byte", Names(kThree) + "[OPTIONS]\r\nDELIMITER=~\r\n[Captions]\r\nTDlg102.BitBtn2=a\x01" "b~c~\r\n",
       "delimiter byte"},
      {"binary data", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a translation file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing_support::WorkClock work;
    ExpectTextRefused(c.text, c.reason);
    EXPECT_LT(work.Seconds(), 30.0);  // 100,000 languages took minutes
  }
  // A file that parses but holds nothing of a translation file is refused by name too.
  const std::string notes = Write("notes.txt", "Shopping list\r\nmilk\r\n");
  EXPECT_FALSE(lang->MergeAllFromFile(notes));
  EXPECT_NE(lang->MergeError().find("not a translation file"), std::string::npos) << lang->MergeError();
  ExpectUnchanged("notes");
}

// Files holding more than the read limits allow are refused with the limit's name, before
// their lines are kept: entries (key lines of a text file, repeated or not), section headers,
// empty entry lines of a translation data.
TEST_F(Hostile, FilesBeyondTheReadLimitsAreRefusedTable) {
  TLocScopedReadLimits small(kSmall);
  const struct {
    const char* name;
    std::string text;
    const char* reason;
  } texts[] = {
      {"key lines beyond the cap", kHead + "[Captions]\r\n" + Repeat(17, [](int i) { return "TDlg102.L" + std::to_string(i) + "=a~b~c~\r\n"; }),
       "the file holds more than 20 key lines"},
      {"one key repeated beyond the cap", kHead + "[Captions]\r\n" + Repeat(17, [](int) { return "TDlg102.BitBtn1=a~b~c~\r\n"; }),
       "the file holds more than 20 key lines"},
      {"section headers beyond the cap", kHead + Repeat(7, [](int) { return "[Captions]\r\n"; }),
       "the file holds more than 8 section headers"},
      {"section headers all different", kHead + Repeat(7, [](int i) { return "[S" + std::to_string(i) + "]\r\n"; }),
       "the file holds more than 8 section headers"},
  };
  for (const auto& c : texts) {
    SCOPED_TRACE(c.name);
    ExpectTextRefused(c.text, c.reason);
  }
  const struct {
    const char* name;
    std::string data;
    const char* reason;
  } ltbs[] = {
      {"entries beyond the cap", "stStrings\r\n" + Repeat(21, [](int) { return std::string("a\x01\r\n"); }),
       "holds more than 20 entries"},
      {"entries of two sections beyond the cap",
       "stCaptions\r\n" + Repeat(11, [](int) { return std::string("Label1\x01x\x01\r\n"); }) + "sthints\r\n" +
           Repeat(10, [](int) { return std::string("Label1\x01y\x01\r\n"); }),
       "holds more than 20 entries"},
      {"empty entry lines beyond the cap", "stCaptions\r\nLabel1\x01x\x01\r\n" + std::string(6, '\n'),
       "holds more than 5 empty entry lines"},
  };
  for (const auto& c : ltbs) {
    SCOPED_TRACE(c.name);
    ExpectLtbRefused(c.data, c.reason);
  }
}

// Files up to the read limits are read with their content; lines that cost nothing (empty
// ones, comments, lines before the first section) are not counted; a key the file repeats
// makes one entry, of the value found last in the file.
TEST_F(Hostile, FilesUpToTheReadLimitsAreReadTable) {
  TLocScopedReadLimits small(kSmall);
  const std::string keysAtCap = kHead + "[Strings]\r\n" + Repeat(16, [](int i) { return "TDlg102.L" + std::to_string(i) + "=a~b~c~\r\n"; });
  const std::string repeated = kHead + "[Captions]\r\n" + Repeat(5, [](int) { return std::string("TDlg102.BitBtn2=x~y~z~\r\n"); }) +
                               "tdlg102.bitbtn2=p~q~r~\r\n";
  const std::string feeds = kHead + "[Captions]\r\nTDlg102.BitBtn1=Fermer~Cerrar~Close~\r\n" + Repeat(1000, [](int) { return std::string(";c\r\n"); }) +
                            std::string(kMaxTranslationFileBytes - 200 - kHead.size() - 4000, '\n');
  const std::string headers = kHead + "[Captions]\r\nTDlg102.BitBtn1=Fermer~Cerrar~Close~\r\n" + Repeat(5, [](int i) { return "[S" + std::to_string(i) + "]\r\n"; });
  const std::string dense = Names({"Anglais", "Francais", "Spanish"}) + "[OPTIONS]\r\nDELIMITER=~\r\n[Captions]\r\nTDlg102.BitBtn1=" +
                            std::string(1000000, '~') + "\r\n";
  const struct {
    const char* name;
    std::string text;
    TStringsType kind;
    int candidates;  // of the load of that kind
    TLocStrings merged;  // its list after the merge of the file
  } texts[] = {
      {"key lines at the cap", keysAtCap, TStringsType::stStrings, 16, {}},
      {"a key repeated: the last one read", repeated, TStringsType::stCaptions, 1, {L("bitbtn2", {"p", "q", "r"}), captions[1]}},
      {"16 MiB of line feeds and comments", feeds, TStringsType::stCaptions, 1,
       {L("BitBtn1", {"Fermer", "Cerrar", "Close"}), captions[0], captions[1]}},
      {"section headers at the cap", headers, TStringsType::stCaptions, 1,
       {L("BitBtn1", {"Fermer", "Cerrar", "Close"}), captions[0], captions[1]}},
      {"a million delimiters in another language order", dense, TStringsType::stCaptions, 1,
       {L("BitBtn1", {"", "", ""}), captions[0], captions[1]}},
  };
  for (const auto& c : texts) {
    SCOPED_TRACE(c.name);
    lang->Captions = captions;
    lang->Strings.clear();
    ASSERT_TRUE(lang->MergeAllFromFile(Write("fine.txt", c.text))) << lang->MergeError();
    const TLocStrings& list = *lang->ListOfType(c.kind);
    if (c.merged.empty()) {
      ASSERT_EQ(list.size(), 16u);  // in key order: L0, L1, L10 .. L15, L2 .. L9
      EXPECT_EQ(list.back(), L("L9", {"a", "b", "c"}));
      EXPECT_EQ(lang->Captions, captions);
    } else {
      EXPECT_EQ(list, c.merged);
    }
    lang->Captions = captions;
    EXPECT_EQ(lang->LoadTypeFromStream(c.kind, c.text, true), c.candidates) << lang->FileError();
  }
  // ".LTB" translation data up to the limits, into Strings (which no tidying shortens).
  const struct {
    const char* name;
    std::string data;
    bool inherited;
    TLocStrings strings;
  } ltbs[] = {
      {"entries at the cap", "stStrings\r\n" + Repeat(20, [](int i) { return "M" + std::to_string(i) + "\x01" "a\x01\r\n"; }), false, {}},
      {"empty entry lines at the cap", "stStrings\r\n" + std::string(5, '\n') + "M\x01" "a\x01\r\n", false,
       {"", "", "", "", "", "M\x01" "a\x01"}},
      {"an inherited owner's repeated entry of a million delimiters",
       "stStrings\r\nM" + std::string(1000000, '\x01') + "\r\nM" + std::string(1000000, '\x01') + "\r\n", true,
       {"M" + std::string(1000000, '\x01')}},
  };
  for (const auto& c : ltbs) {
    SCOPED_TRACE(c.name);
    lang->Captions = captions;
    lang->Strings.clear();
    ASSERT_TRUE(lang->MergeAllFromFile(Write("fine.LTB", LtbWithData(c.data, c.inherited)))) << lang->MergeError();
    if (c.strings.empty()) {
      ASSERT_EQ(lang->Strings.size(), 20u);
      EXPECT_EQ(lang->Strings[19], "M19\x01" "a\x01");
    } else {
      EXPECT_EQ(lang->Strings, c.strings);
    }
    EXPECT_EQ(lang->Captions, captions);
  }
}

// A value that a pass sets on the form fits when its text holds at most textBytes bytes, or,
// for a list, when its comma text holds at most listItems items of at most textBytes bytes
// each (an item as the list receives it: unquoted, a doubled quote counting once).
TEST(ValueLimits, TextsAndListsForTheFormTable) {
  const TLocScopedReadLimits small({20, 5, 8, 6, 3});
  const struct {
    const char* value;
    bool list;
    const char* why;  // empty: it fits
  } cases[] = {
      {"", false, ""},
      {"sixsix", false, ""},
      {"seven!!", false, "is longer than 6 bytes"},
      {"a,b,c", true, ""},
      {"a,b,c,d", true, "holds more than 3 items"},
      {"a,b,c,", true, "holds more than 3 items"},              // a trailing comma closes an empty item
      {" a , b , c ", true, ""},                                // blanks between items are no items
      {"\"a,b,c,d\",e", true, "holds an item longer than 6 bytes"},
      {"\"q\"\"q\"\"q\",\"sixsix\"", true, ""},  // q"q"q: 5 bytes
      {"\"seven!!\"", true, "holds an item longer than 6 bytes"},
      {"a,,b", true, ""},
      {",,,", true, "holds more than 3 items"},
  };
  for (const auto& c : cases) EXPECT_EQ(ValueBeyondLimits(c.value, c.list), c.why) << c.value;
  // Every language of a line, Strings excepted: the program's code looks them up.
  EXPECT_EQ(LineBeyondLimits(TStringsType::stCaptions, "Label1\x01" "a\x01\x01" "seven!!\x01", '\x01'),
            "the value of Label1 in language 3 is longer than 6 bytes");
  EXPECT_EQ(LineBeyondLimits(TStringsType::stMultiLines, "Memo1.Lines\x01" "a,b,c,d\x01", '\x01', "TDlg102.Memo1.Lines"),
            "the value of TDlg102.Memo1.Lines in language 1 holds more than 3 items");
  EXPECT_EQ(LineBeyondLimits(TStringsType::stStrings, "Msg1\x01" "a long message\x01", '\x01'), "");
  EXPECT_EQ(loc::ParseCommaText("a,b,c", 2), (TLocStrings{"a", "b"}));
}

// The limits in force hold the shapes that took seconds and gigabytes, at their full size:
// what costs nothing is read, what would cost without end is refused before it is kept.
TEST_F(Hostile, FullSizeShapesAreReadOrRefusedAtOnce) {
  const testing_support::WorkClock work;
  const size_t room = kMaxTranslationFileBytes - 4096;
  ExpectTextRefused(kHead + "[Captions]\r\n" + Repeat(static_cast<int>(room / 4), [](int) { return std::string("a=b\n"); }),
                    "the file holds more than 500000 key lines");
  ExpectTextRefused(kHead + Repeat(static_cast<int>(room / 4), [](int) { return std::string("[a]\n"); }),
                    "the file holds more than 10000 section headers");
  ExpectLtbRefused("stStrings\r\n" + std::string(room, '\n'), "holds more than 10000 empty entry lines");
  ExpectLtbRefused("stCaptions\r\n" + Repeat(static_cast<int>(room / 3), [](int) { return std::string("a\x01\n"); }),
                   "holds more than 500000 entries");
  const std::string feeds = Write("feeds.txt", kHead + "[Captions]\r\nTDlg102.BitBtn1=Fermer~Cerrar~Close~\r\n" + std::string(room, '\n'));
  ASSERT_TRUE(lang->MergeAllFromFile(feeds)) << lang->MergeError();
  EXPECT_EQ(lang->Captions.front(), L("BitBtn1", {"Fermer", "Cerrar", "Close"}));
  EXPECT_LT(work.Seconds(), 30.0);  // the writing of the files on a busy disk is not counted
}

// An export into a file beyond the limits is refused and the file is left as it was.
TEST_F(Hostile, AnExportIntoAFileBeyondTheLimitsLeavesIt) {
  TLocScopedReadLimits small(kSmall);
  const std::string text = kHead + Repeat(7, [](int i) { return "[S" + std::to_string(i) + "]\r\n"; });
  const std::string file = Write("theirs.txt", text);
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    try {
      if (how == 0) lang->SaveAllToFile(file, "~");
      if (how == 1) lang->SaveTypeToFile(TStringsType::stCaptions, file, "~");
      if (how == 2) lang->SaveExtendedToFile(file, "~");
      ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("holds more than 8 section headers"), std::string::npos) << e.what();
    }
    EXPECT_EQ(testing_support::ReadFile(file), text);
  }
}

// An allocation failure is reported as such, never as a file that is not a translation file.
TEST_F(Hostile, ExhaustedMemoryIsReportedAsSuch) {
  const std::string text = Names(kThree) + "[OPTIONS]\r\nDELIMITER=~\r\n[Captions]\r\nTDlg102.BitBtn2=x~y~z~\r\n";
  const std::string file = Write("fine.txt", text);
  form.starving = true;
  EXPECT_EQ(lang->LoadTypeFromStream(TStringsType::stCaptions, text, true), -1);
  EXPECT_NE(lang->FileError().find("too large for memory"), std::string::npos) << lang->FileError();
  EXPECT_FALSE(lang->MergeTypeFromFile(TStringsType::stCaptions, file));
  EXPECT_NE(lang->MergeError().find("too large for memory"), std::string::npos) << lang->MergeError();
  EXPECT_EQ(lang->MergeError().find("not a translation file"), std::string::npos);
  EXPECT_FALSE(lang->MergeAllFromStream(text));
  form.starving = false;
  ExpectUnchanged("starved");
}

// Importing one more language into a component that holds 255 is refused.
TEST_F(Hostile, AnImportBeyond255LanguagesIsRefused) {
  TLocStrings many;
  for (int i = 1; i <= 255; ++i) many.push_back("L" + std::to_string(i));
  lang->SetLangNames(many);
  lang->Captions = {"Label1\x01x\x01"};
  const std::string file = Write("one.txt", Names({"Klingon"}) + "[OPTIONS]\r\nDELIMITER=~\r\n[Captions]\r\nTDlg102.Label1=tlh~\r\n");
  lang->ImportLanguage(TStringsType::stCaptions, file, "Klingon");
  EXPECT_EQ(lang->NumOfLanguages(), 255);
  EXPECT_EQ(lang->LangNames().size(), 255u);
  EXPECT_EQ(lang->Captions, TLocStrings{"Label1\x01x\x01"});
  EXPECT_NE(lang->FileError().find("at most 255 languages"), std::string::npos) << lang->FileError();
  lang->ImportLanguage(TStringsType::stCaptions, file, "Klingon");  // and again: still refused
  EXPECT_EQ(lang->NumOfLanguages(), 255);
}

// The file's language order, whatever it is, ends in the component's order: the names stay
// the component's and every list's columns stay in step with them.
TEST_F(Hostile, OtherLanguageOrdersEndInTheComponentsOrder) {
  const std::string rotated = Names({"Anglais", "Francais", "Spanish"}) +
                              "[OPTIONS]\r\nDELIMITER=~\r\n[Captions]\r\nTDlg102.BitBtn1=Close~Fermer~Cerrar~\r\n";
  lang->Hints = {L("BitBtn2", {"h1", "h2", "h3"})};
  ASSERT_TRUE(lang->MergeTypeFromStream(TStringsType::stCaptions, rotated)) << lang->FileError();
  EXPECT_EQ(lang->LangNames(), kThree);
  EXPECT_EQ(lang->Captions, (TLocStrings{L("BitBtn1", {"Fermer", "Cerrar", "Close"}), captions[0], captions[1]}));
  lang->Captions = captions;
  ASSERT_TRUE(lang->MergeAllFromStreamAndApply(rotated));
  EXPECT_EQ(lang->Captions.front(), L("BitBtn1", {"Fermer", "Cerrar", "Close"}));
  EXPECT_EQ(lang->Hints, TLocStrings{L("BitBtn2", {"h1", "h2", "h3"})});
  // A load of one kind: the same order, and a language the component lacks comes after its own.
  lang->Captions = captions;
  const std::string german = Names({"Deutsch", "Anglais", "Francais", "Spanish"}) +
                             "[OPTIONS]\r\nDELIMITER=~\r\n[Captions]\r\nTDlg102.BitBtn1=Schliessen~Close~Fermer~Cerrar~\r\n";
  ASSERT_EQ(lang->LoadTypeFromStream(TStringsType::stCaptions, german, false), 1) << lang->FileError();
  EXPECT_EQ(lang->LangNames(), (TLocStrings{"Francais", "Spanish", "Anglais", "Deutsch"}));
  EXPECT_EQ(lang->NumOfLanguages(), 4);
  EXPECT_EQ(lang->Captions.back(), L("BitBtn1", {"Fermer", "Cerrar", "Close", "Schliessen"}));
  EXPECT_EQ(lang->Captions.front(), captions[0]);  // the other lines keep their columns
  lang->SetActiveLanguage(1);
  EXPECT_EQ(form["BitBtn1"].texts["Caption"], "Fermer");
  EXPECT_EQ(form["BitBtn2"].texts["Caption"], "Annuler");  // not "Cancel" beside "Nom"
  EXPECT_EQ(lang->Hints, TLocStrings{L("BitBtn2", {"h1", "h2", "h3"})});
}

// An ".LTB" whose component names 100,000 languages is refused before anything grows.
TEST_F(Hostile, AnLtbWithTooManyLanguageNamesIsRefused) {
  TLocDataOnlyForm data("TDlg102");
  TLocLang source(&data);
  source.Captions = {L("BitBtn2", {"a"})};
  TStreamObject object = LangToStreamObject(source);
  TLocStrings names;
  for (int i = 0; i < 100000; ++i) names.push_back("L" + std::to_string(i));
  for (auto& p : object.Properties)
    if (p.Name == "LangNames.Strings") p.Value = StreamStrings(names);
  const std::string file = Write("many.LTB", ltbtest::LtbFile({{"TDlg102", WriteComponentStream(object)}}));
  const testing_support::WorkClock work;
  EXPECT_FALSE(lang->MergeAllFromFile(file));
  EXPECT_NE(lang->MergeError().find("more than 255 languages"), std::string::npos) << lang->MergeError();
  EXPECT_LT(work.Seconds(), 30.0);
  ExpectUnchanged("ltb");
}

// A merge reads its file once, not once per kind, be it text or ".LTB".
TEST_F(Hostile, AMergeParsesItsFileOnce) {
  const std::string text = Write("all.txt", Names(kThree) + "[OPTIONS]\r\nDELIMITER=~\r\n[Captions]\r\nTDlg102.BitBtn1=a~b~c~\r\n"
                                                             "[Hints]\r\nTDlg102.BitBtn1=h~i~j~\r\n");
  long long before = TLocTextFile::ParseCount();
  ASSERT_TRUE(lang->MergeAllFromFileAndApply(text)) << lang->MergeError();
  EXPECT_EQ(TLocTextFile::ParseCount() - before, 1);
  before = TLocTextFile::ParseCount();
  ASSERT_TRUE(lang->MergeAllFromStream(testing_support::ReadFile(text)));
  lang->LoadFromStream(testing_support::ReadFile(text), false);
  EXPECT_EQ(TLocTextFile::ParseCount() - before, 2);
  EXPECT_EQ(lang->Hints.front(), L("BitBtn1", {"h", "i", "j"}));
  before = TLocTextFile::ParseCount();
  lang->Hints.clear();
  lang->ImportLanguageAll(text, "Spanish");  // one language of every kind, the file parsed once
  EXPECT_EQ(TLocTextFile::ParseCount() - before, 1);
  EXPECT_EQ(lang->Hints.front(), L("BitBtn1", {"", "i", ""}));

  TLocDataOnlyForm data("TDlg102");
  TLocLang source(&data);
  source.SetLangNames({"Anglais", "Francais", "Spanish"});
  source.Captions = {L("BitBtn1", {"Close", "Fermer", "Cerrar"})};
  source.Hints = {L("BitBtn1", {"Closes", "Ferme", "Cierra"})};
  const std::string ltb = Write("all.LTB", ltbtest::LtbFile({{"TDlg102", WriteComponentStream(LangToStreamObject(source))}}));
  before = LTBStreamsRead();
  ASSERT_TRUE(lang->MergeAllFromFileAndApply(ltb)) << lang->MergeError();
  EXPECT_EQ(LTBStreamsRead() - before, 1);
  EXPECT_EQ(lang->Captions.front(), L("BitBtn1", {"Fermer", "Cerrar", "Close"}));
  EXPECT_EQ(lang->Hints.front(), L("BitBtn1", {"Ferme", "Cierra", "Closes"}));
}

// Only regular files are read: a device or a pipe is refused before a byte is read.
TEST_F(Hostile, OnlyRegularFilesAreRead) {
  const std::string zero = dir / "zero.txt", fifo = dir / "fifo.txt", folder = dir / "folder.txt";
  std::filesystem::create_symlink("/dev/zero", zero);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder);
  for (const std::string& path : {zero, fifo, folder}) {
    SCOPED_TRACE(path);
    try {
      ReadTranslationFile(path);
      ADD_FAILURE() << "read";
    } catch (const EStreamError& e) {
      EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
  }
  // The dispatcher reports such a FileName, and one over the size cap, as it does a damaged
  // ".LTB"; the form keeps its own texts.
  std::string big = Names(kThree) + "[Captions]\r\n";
  big.resize(kMaxTranslationFileBytes + 1, ';');
  const std::string huge = Write("huge.txt", big);
  for (const std::string& path : {zero, fifo, huge}) {
    SCOPED_TRACE(path);
    testing_support::RecordingMessages messages;
    StarvingForm other("TDlg102", "Dlg102b");
    other.Add("BitBtn2");
    other.Add("Label1");
    TLocLang linked(&other);
    linked.SetLangNames(kThree);
    linked.Captions = captions;
    TLocLangDispatcher dispatcher;
    dispatcher.SetLangNames(kThree);
    dispatcher.FileName = path;
    linked.SetLangDispatcher(&dispatcher);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, platform::MessageKind::Warning);
    EXPECT_NE(messages.entries[0].text.find(path), std::string::npos);
    EXPECT_EQ(other["BitBtn2"].texts["Caption"], "Annuler");
    EXPECT_EQ(linked.Captions, captions);
  }
}

// Every load, merge and import names its true reason for a file it cannot read: a missing
// file (or a link to nothing) "does not exist"; a pipe, a link to a device or a folder is there
// but is "not a regular file". Nothing raises, nothing changes, nothing is left loading.
TEST_F(Hostile, EveryRefusedFileNamesItsTrueReason) {
  const std::string fifo = dir / "fifo.txt", zero = dir / "zero.ltb", folder = dir / "folder.txt",
                    dangling = dir / "dangling.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  std::filesystem::create_directory(folder);
  std::filesystem::create_symlink(dir / "nowhere.txt", dangling);
  struct File {
    const char* name;
    std::string path;
    const char* reason;
  } files[] = {
      {"missing", dir / "missing.txt", "the file does not exist"},
      {"link to nothing", dangling, "the file does not exist"},
      {"FIFO", fifo, "not a regular file"},
      {"link to /dev/zero", zero, "not a regular file"},
      {"folder", folder, "not a regular file"},
  };
  struct Call {
    const char* name;
    bool namesMissing;  // a missing file is a failure it reports (else it does nothing)
    std::function<std::string(TLocLang&, const std::string&)> run;  // the reason it gives
  } calls[] = {
      {"MergeTypeFromFile", true,
       [](TLocLang& l, const std::string& f) { return l.MergeTypeFromFile(TStringsType::stCaptions, f) ? "" : l.MergeError(); }},
      {"MergeAllFromFile", true, [](TLocLang& l, const std::string& f) { return l.MergeAllFromFile(f) ? "" : l.MergeError(); }},
      {"MergeAllFromFileAndApply", true,
       [](TLocLang& l, const std::string& f) { return l.MergeAllFromFileAndApply(f) ? "" : l.MergeError(); }},
      {"LoadExtraFromFile", true, [](TLocLang& l, const std::string& f) { return l.LoadExtraFromFile(f, true) ? "" : l.FileError(); }},
      {"LoadTypeFromFile", false,
       [](TLocLang& l, const std::string& f) { return l.LoadTypeFromFile(TStringsType::stCaptions, f, true) < 0 ? l.FileError() : "loaded"; }},
      {"LoadAllFromFile", false, [](TLocLang& l, const std::string& f) { return l.LoadAllFromFile(f, true), l.FileError(); }},
      {"LoadExtendedFromFile", false, [](TLocLang& l, const std::string& f) { return l.LoadExtendedFromFile(f, true), l.FileError(); }},
      {"ImportLanguage", false,
       [](TLocLang& l, const std::string& f) { return l.ImportLanguage(TStringsType::stCaptions, f, "Anglais"), l.FileError(); }},
      {"ImportLanguageAll", false, [](TLocLang& l, const std::string& f) { return l.ImportLanguageAll(f, "Anglais"), l.FileError(); }},
  };
  for (const auto& file : files)
    for (const auto& call : calls) {
      SCOPED_TRACE(std::string(call.name) + " of a " + file.name);
      std::string reason;
      EXPECT_NO_THROW(reason = call.run(*lang, file.path));
      const bool missing = std::string(file.reason).find("not exist") != std::string::npos;
      if (missing && !call.namesMissing) {
        EXPECT_EQ(reason, "");
      } else {
        EXPECT_NE(reason.find(file.reason), std::string::npos) << reason;
        EXPECT_NE(reason.find(file.path), std::string::npos) << reason;
      }
      ExpectUnchanged(call.name);
    }
}

// A character set taken from another linked form is looked up afresh: the supplier may go,
// and the dispatcher may go first.
TEST(CharsetSupplier, MayBeDestroyedOrUnlinkedAtAnyTime) {
  for (int order = 0; order < 3; ++order) {
    SCOPED_TRACE(order);
    FakeForm a("TA", "A"), b("TB", "B");
    auto dispatcher = std::make_unique<TLocLangDispatcher>();
    TLocLang langA(&a);
    auto langB = std::make_unique<TLocLang>(&b);
    langB->CharSets = {L("TB", {"RUSSIAN_CHARSET"})};
    langA.SetLangDispatcher(dispatcher.get());
    langB->SetLangDispatcher(dispatcher.get());
    langA.UpdateCharset();
    EXPECT_EQ(langA.CurrentCharset(), 204);
    if (order == 0) langB.reset();                                   // the supplier goes
    if (order == 1) langB->SetLangDispatcher(nullptr), langB.reset();  // unlinked, then goes
    if (order == 2) dispatcher.reset(), langB.reset();               // the dispatcher goes first
    langA.UpdateCharset();
    EXPECT_EQ(langA.CurrentCharset(), 1);
    EXPECT_EQ(langA.CharsetSource(), nullptr);
  }
}

TEST(ComponentRefusals, ReplacingStringsRebuildsTheNameIndex) {
  FakeForm form("TF", "F");
  TLocLang lang(&form);
  lang.SetLangNames(kThree);
  lang.SetList(TStringsType::stStrings, {L("Msg", {"old", "viejo", "old"})});
  EXPECT_EQ(lang.GetString(lang.Strings, "Msg"), "old");
  lang.SetList(TStringsType::stStrings, {L("Msg", {"neuf", "nuevo", "new"})});
  EXPECT_EQ(lang.GetString(lang.Strings, "msg"), "neuf");
}

TEST(ComponentRefusals, SetTranslationRefusesTheDelimiterByte) {
  FakeForm form("TF", "F");
  TLocLang lang(&form);
  lang.SetLangNames(kThree);
  lang.Captions = {L("Label1", {"a", "b", "c"})};
  EXPECT_THROW(lang.SetTranslation(lang.Captions, "x\x01y", 1, "Label1"), ELanguageError);
  try {
    lang.SetTranslation(lang.Captions, "x\x01y", 1, "Label1");
  } catch (const ELanguageError& e) {
    EXPECT_NE(std::string(e.what()).find("delimiter byte 1"), std::string::npos) << e.what();
  }
  EXPECT_EQ(lang.Captions, TLocStrings{L("Label1", {"a", "b", "c"})});
  lang.SetTranslation(lang.Captions, "z", 2, "LABEL1");
  EXPECT_EQ(lang.Captions, TLocStrings{L("Label1", {"a", "z", "c"})});
}

TEST(ComponentRefusals, DispatcherRefusesZeroOrNegativeLanguagesAndStaysUsable) {
  FakeForm form("TF", "F");
  form.Add("Label1");
  TLocLang lang(&form);
  lang.Captions = {L("Label1", {"un", "dos", "three"})};
  TLocLangDispatcher dispatcher;
  dispatcher.SetLangNames(kThree);
  lang.SetLangDispatcher(&dispatcher);
  for (int n : {0, -1, -100000}) {
    EXPECT_THROW(dispatcher.SetNumOfLanguages(n), ELanguageError) << n;
    EXPECT_EQ(dispatcher.NumOfLanguages(), 3) << n;
    EXPECT_EQ(dispatcher.LangNames(), kThree) << n;
    EXPECT_EQ(lang.NumOfLanguages(), 3) << n;
  }
  dispatcher.SetActiveLanguage(3);
  EXPECT_EQ(form["Label1"].texts["Caption"], "three");
}

TEST(ComponentRefusals, ARefusedLanguageSwitchKeepsTheName) {
  FakeForm form("TF", "F");
  TLocLang lang(&form);
  lang.SetLangNames(kThree);
  // A name added while the form loads, beyond the number of languages.
  lang.BeginLoading();
  lang.SetLanguage("Deutsch");
  lang.Loaded();
  lang.SetLanguage("Spanish");
  EXPECT_THROW(lang.SetLanguage("Deutsch"), ELanguageError);
  EXPECT_EQ(lang.Language(), "Spanish");
  EXPECT_EQ(lang.ActiveLanguage(), 2);

  TLocLangDispatcher dispatcher;
  dispatcher.SetLangNames(kThree);
  FakeForm other("TG", "G");
  TLocLang linked(&other);
  linked.SetLangDispatcher(&dispatcher);
  linked.SetNumOfLanguages(2);  // a component that cannot show the third language
  EXPECT_THROW(dispatcher.SetLanguage("Anglais"), ELanguageError);
  EXPECT_EQ(dispatcher.Language(), "Francais");
  EXPECT_EQ(dispatcher.ActiveLanguage(), 1);
}

}  // namespace
