// The values that a translation file sets on the program's forms are bounded: a text (a
// caption, a hint, a tab's caption, a font name, a value of an extended item) holds at most
// the read limits' textBytes, a list of lines (a combo box's items, a memo's lines) at most
// listItems items of at most textBytes each, in every language. A file holding one value
// beyond is refused whole, with the value named, before anything changes, whichever way it
// is read (loaded, merged, imported, from an ".LTB"); the values the program's code looks up
// (Strings) are not set on the form and are not bounded. The tests use small limits.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QPlainTextEdit>
#include <functional>

#include "../localisation/ltb_test_support.h"
#include "app/main_window.h"
#include "app/package_list_dialog.h"
#include "app_support.h"
#include "localisation/gui/loc_form.h"
#include "localisation/loc_component_stream.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/loc_read_limits.h"
#include "localisation/ltb_file.h"
#include "platform/qtext.h"
#include "translation_support.h"

namespace {

using testing_support::TempFolder;

// Above the longest text of the program's own forms (86 bytes), which their switches set.
constexpr size_t kText = 100, kItems = 5;

std::string Long(size_t n) { return std::string(n, 'x'); }

// `count` quoted items of `width` bytes, as a comma text.
std::string Items(size_t count, size_t width) {
  std::string v;
  for (size_t i = 0; i < count; ++i) v += (i ? "," : "") + ("\"" + std::string(width, 'w') + "\"");
  return v;
}

enum Way { kLoad = 1, kMerge = 2, kImport = 4, kLtb = 8, kEveryWay = 15 };

struct Case {
  const char* what;
  const char* form;     // the form whose component reads the file: "TChild" or "TDlg102"
  std::string lines;    // the file's sections for it
  int language;         // the language whose value the case is about (the one an import reads)
  const char* refusal;  // what the refusal says after the value's name; empty when the file is read
  const char* name;     // the value's name in the refusal (an ".LTB" names it without the form)
  int ways = kEveryWay;
  // For a file that is read: what the form shows then.
  std::function<void(TChild&, TDlg102&, TLocLang&)> shown = {};
};

const Case kCases[] = {
    {"a caption as long as a text may be", "TChild", "[Captions]\r\nTChild.Label1=" + Long(kText) + "~~~\r\n", 1, "", "",
     kEveryWay, [](TChild& c, TDlg102&, TLocLang&) { EXPECT_EQ(c.findChild<QLabel*>("Label1")->text(), platform::ToQ(Long(kText))); }},
    {"a caption one byte longer", "TChild", "[Captions]\r\nTChild.Label1=" + Long(kText + 1) + "~~~\r\n", 1,
     "in language 1 is longer than 100 bytes", "Label1"},
    {"a hint too long in English only", "TChild", "[Hints]\r\nTChild.Button1=Lire~Leer~" + Long(kText + 1) + "~\r\n", 3,
     "in language 3 is longer than 100 bytes", "Button1"},
    {"a tab's caption", "TChild", "[Collections]\r\nTChild.DrawnPageControl1.Pages-1+.Caption=" + Long(kText + 1) + "~~~\r\n", 1,
     "in language 1 is longer than 100 bytes", "DrawnPageControl1.Pages"},
    {"a numeric entry's text", "TChild", "[Other]\r\nTChild.SNNbLigne.Texte1=" + Long(kText + 1) + "~~~\r\n", 1,
     "in language 1 is longer than 100 bytes", "SNNbLigne.Texte1"},
    {"a font name", "TChild", "[Fonts]\r\nTChild.TChild=" + Long(kText + 1) + "~~~\r\n", 1, "in language 1 is longer than 100 bytes",
     "TChild"},
    {"a message box caption", "TChild", "[Dialogs]\r\nTChild.OK=" + Long(kText + 1) + "~~~\r\n", 1,
     "in language 1 is longer than 100 bytes", "OK"},
    {"as many items as a list may hold, quoted ones holding commas", "TChild",
     "[Multilines]\r\nTChild.CBBBoitier.Items=\"a,b\",\"c,d\",e,f,g~~~\r\n", 1, "", "", kEveryWay,
     [](TChild& c, TDlg102&, TLocLang&) {
       ASSERT_EQ(c.CBBBoitier->count(), 5);
       EXPECT_EQ(c.CBBBoitier->itemText(1), QStringLiteral("c,d"));
     }},
    {"items longer than a text together, each short", "TChild", "[Multilines]\r\nTChild.CBBBoitier.Items=" + Items(kItems, 90) + "~~~\r\n",
     1, "", "", kEveryWay, [](TChild& c, TDlg102&, TLocLang&) { EXPECT_EQ(c.CBBBoitier->count(), 5); }},
    {"one item too many", "TChild", "[Multilines]\r\nTChild.CBBBoitier.Items=a,b,c,d,e,f~~~\r\n", 1, "in language 1 holds more than 5 items",
     "CBBBoitier.Items"},
    {"an empty last item too many", "TChild", "[Multilines]\r\nTChild.CBBBoitier.Items=a,b,c,d,e,~~~\r\n", 1,
     "in language 1 holds more than 5 items", "CBBBoitier.Items"},
    {"an item too long", "TChild", "[Multilines]\r\nTChild.CBBBoitier.Items=a,\"" + Long(kText + 1) + "\"~~~\r\n", 1,
     "in language 1 holds an item longer than 100 bytes", "CBBBoitier.Items"},
    {"a memo's lines", "TDlg102", "[Multilines]\r\nTDlg102.Memo.Lines=1,2,3,4,5,6~~~\r\n", 1, "in language 1 holds more than 5 items",
     "Memo.Lines"},
    // Merges read no extended item.
    {"an extended list", "TChild",
     "[Extended]\r\nTChild.CBBBoitier.Items=a,b,c,d,e,f~~~\r\nTChild.CBBBoitier.Items_TypeKind=tkClass\r\n", 1,
     "in language 1 holds more than 5 items", "CBBBoitier.Items", kLoad | kImport | kLtb},
    {"an extended number", "TChild",
     "[Extended]\r\nTChild.CBBBoitier.maxVisibleItems=" + Long(kText + 1) +
         "~~~\r\nTChild.CBBBoitier.maxVisibleItems_TypeKind=tkInteger\r\n",
     1, "in language 1 is longer than 100 bytes", "CBBBoitier.maxVisibleItems", kLoad | kImport | kLtb},
    // An extended item that says it holds a list, for a text: read, and not set.
    {"items in a list's limits for a caption", "TChild",
     "[Extended]\r\nTChild.Label1.Caption=" + Items(kItems, 90) + "~~~\r\nTChild.Label1.Caption_TypeKind=tkClass\r\n", 1, "", "",
     kLoad | kImport | kLtb, [](TChild& c, TDlg102&, TLocLang& l) {
       EXPECT_EQ(l.ExtendedTranslations.Count(), 1);
       EXPECT_EQ(c.findChild<QLabel*>("Label1")->text(), QStringLiteral("Fichiers Pack :"));
     }},
    {"a program string, which the form does not show", "TChild", "[Strings]\r\nTChild.Msg1=" + Long(20 * kText) + "~~~\r\n", 1, "",
     "", kEveryWay, [](TChild&, TDlg102&, TLocLang& l) { EXPECT_EQ(l.GetString(l.Strings, "Msg1"), Long(20 * kText)); }},
};

const char* const kHead =
    "[OPTIONS]\r\nDELIMITER=~\r\n[Language names - for internal use only!]\r\nLanguage_1=Francais\r\nLanguage_2=Spanish\r\n"
    "Language_3=Anglais\r\n";

// The case's file, and the same lists in an ".LTB" (made from the text read without limits).
struct Files {
  TempFolder dir;
  std::string text, ltb;
  explicit Files(const Case& c) {
    text = dir / "texts.txt";
    testing_support::WriteFile(text, kHead + c.lines);
    TLocDataOnlyForm data(c.form);
    TLocLang source(&data);
    source.LoadAllFromFile(text, true);  // without a translation pass
    EXPECT_EQ(source.FileError(), "");
    ltb = dir / "texts.LTB";
    testing_support::WriteFile(ltb, ltbtest::LtbFile({{c.form, WriteComponentStream(LangToStreamObject(source))}}));
  }
};

// Reads the file one way: the refusal it gives, empty when it is read.
std::string Read(Way way, TLocLang& lang, const Files& f, int language) {
  switch (way) {
    case kLoad: return lang.LoadExtraFromFile(f.text, true) ? std::string() : lang.FileError();
    case kMerge: return lang.MergeAllFromFileAndApply(f.text) ? std::string() : lang.MergeError();
    case kImport: return lang.ImportLanguageAll(f.text, lang.LangNames()[language - 1]), lang.FileError();
    default:
      try {
        LoadFromLTB(lang, f.ltb);
        return {};
      } catch (const std::exception& e) {
        return e.what();
      }
  }
}

// The component's lists, as a text.
std::string Lists(TLocLang& lang) {
  std::string all;
  for (int t = 0; t < kStringsTypeCount; ++t)
    if (const TLocStrings* list = lang.ListOfType(StringsTypeAt(t)))
      for (const auto& line : *list) all += line + "\n";
  return all;
}

TEST(TranslationLimits, AValueBeyondTheLimitsRefusesTheFileBeforeAnythingChanges) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Files files(c);
    // One program for every way: a refusal changes nothing, and a file read shows the same.
    RunningProgram p;
    TDlg102 packages(&p.w());
    QWidget* form = std::string(c.form) == "TDlg102" ? static_cast<QWidget*>(&packages) : &p.w();
    TLocLang& lang = *FormLang(form);
    const TLocScopedReadLimits limits({500000, 10000, 10000, kText, kItems});
    for (Way way : {kLoad, kMerge, kImport, kLtb}) {
      if (!(c.ways & way)) continue;
      SCOPED_TRACE(way == kLoad ? "load" : way == kMerge ? "merge" : way == kImport ? "import" : "LTB");
      const auto shown = FormState(form);
      const std::string lists = Lists(lang);
      const std::string refusal = Read(way, lang, files, c.language);
      if (*c.refusal == '\0') {
        EXPECT_EQ(refusal, "");
        c.shown(p.w(), packages, lang);
        continue;
      }
      // "<file>: the value of TChild.Label1 in language 1 is longer than 100 bytes"
      EXPECT_NE(refusal.find("the value of "), std::string::npos) << refusal;
      EXPECT_NE(refusal.find(c.name), std::string::npos) << refusal;
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
      for (const std::string& key : ChangedState(shown, FormState(form))) ADD_FAILURE() << key << " changed";
      EXPECT_EQ(Lists(lang), lists);
    }
  }
}

// A pass never sets a value beyond the limits, whichever way it came (lists set in code): the
// list is not parsed, the text not shown; the other values are set.
TEST(TranslationLimits, APassLeavesAValueBeyondTheLimitsUnset) {
  RunningProgram p;
  TLocLang& lang = *FormLang(&p.w());
  const TLocScopedReadLimits limits({500000, 10000, 10000, kText, kItems});
  const QString caption = p.w().findChild<QLabel*>("Label1")->text();
  const int items = p.w().CBBBoitier->count();
  lang.MultiLines = {"CBBBoitier.Items\x01" "a,b,c,d,e,f\x01\x01\x01", "CBBCherche.Items\x01" "a,b\x01\x01\x01"};
  lang.Captions = {"Label1\x01" + Long(kText + 1) + "\x01\x01\x01", "Label2\x01" "Ligne\x01\x01\x01"};
  lang.SetActiveLanguage(1);
  lang.ApplyLanguage();
  EXPECT_EQ(p.w().CBBBoitier->count(), items);
  EXPECT_EQ(p.w().CBBCherche->count(), 2);
  EXPECT_EQ(p.w().findChild<QLabel*>("Label1")->text(), caption);
  EXPECT_EQ(p.w().findChild<QLabel*>("Label2")->text(), QStringLiteral("Ligne"));
}

// A pass tells a list of its items' new texts once, at its end (told of each, an editable
// combo box's completer would look at every item each time): the main window's package combo
// box then shows its current item's new caption in its edit field.
TEST(TranslationLimits, APassTellsAListOfItsItemsOnce) {
  RunningProgram p;
  TLocLang& lang = *FormLang(&p.w());
  QComboBox* combo = p.w().CBBBoitier;
  combo->addItems({QStringLiteral("DIL8"), QStringLiteral("SO8"), QStringLiteral("TO92")});
  combo->setCurrentIndex(1);
  QSignalSpy told(combo->model(), &QAbstractItemModel::dataChanged);
  lang.Collections = {"CBBBoitier.Items[0].Caption\x01" "DIP8\x01\x01\x01", "CBBBoitier.Items[1].Caption\x01" "SOIC8\x01\x01\x01",
                      "CBBBoitier.Items[2].Hint\x01" "Transistor\x01\x01\x01"};
  lang.ApplyLanguage();
  EXPECT_EQ(told.count(), 1);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("DIP8"));
  EXPECT_EQ(combo->itemData(2, Qt::ToolTipRole).toString(), QStringLiteral("Transistor"));
  EXPECT_EQ(combo->currentText(), QStringLiteral("SOIC8"));
  EXPECT_EQ(combo->lineEdit()->text(), QStringLiteral("SOIC8"));
}

}  // namespace
