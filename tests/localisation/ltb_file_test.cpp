/*
 * Tests reading binary .LTB translation files into a live Qt dialog and into fake forms. TDlg102
 * is a real QDialog whose texts are read back through LocQtText. The ltbtest helpers build LTB
 * bytes from the program's translation .ini files. Tests load through LoadFromLTB, through a
 * registered dispatcher whose FileName names the file, and through TLTBFileManager::ReadLTBStream.
 * A damaged or cut file must raise EStreamError and leave lists, names and on-screen texts
 * unchanged.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "fake_form.h"
#include "localisation/gui/loc_form.h"
#include "localisation/gui/loc_qt_properties.h"
#include "localisation/ltb_file.h"
#include "localisation/loc_strings.h"
#include "ltb_test_support.h"
#include "platform/qtext.h"
#include "test_support.h"

// The package list dialog as its translation component sees it: its class name and the
// components its translations name.
class TDlg102 : public QDialog {
  Q_OBJECT
 public:
  // The object names match the translation keys, so the loader finds each widget by name.
  TDlg102() {
    setObjectName(QStringLiteral("Dlg102"));
    auto* v = new QVBoxLayout(this);
    for (const char* name : {"Label1", "BitBtn1", "BitBtn2"}) {
      // Names starting with 'L' become labels, and the others push buttons.
      QWidget* w = name[0] == 'L' ? static_cast<QWidget*>(new QLabel(QStringLiteral("Liste"))) : new QPushButton(QStringLiteral("OK"));
      w->setObjectName(QString::fromLatin1(name));
      v->addWidget(w);
    }
    setWindowTitle(QStringLiteral("Liste"));
  }
  std::string Text(const char* name) {
    // The dialog's own name selects the dialog itself, since the form's own entry is keyed to it;
    // other names are looked up among its children.
    QObject* o = name == objectName() ? static_cast<QObject*>(this) : findChild<QObject*>(QString::fromLatin1(name));
    return platform::FromQ(LocQtText(o, "Caption"));
  }
};

namespace {

using testing_support::TempFolder;

std::string AppTranslation(const char* form) {
  return testing_support::SourcePath(std::string("src/app/translations/") + form + ".ini");
}

// With an empty dispatcher name, the component links to no registered dispatcher and reads only
// what a test gives it.
TLocFormLang::Settings NoDispatcher() {
  TLocFormLang::Settings s;
  s.dispatcher.clear();
  return s;
}

// The program's own package list and main window translations, in one ".LTB" file.
ltbtest::Layout ProgramLtb() {
  // TChild's entry comes first and TDlg102's second; the offsets in DamagedFilesTable rely on this
  // order.
  return ltbtest::LtbLayout({{"TChild", ltbtest::FormComponentData("TChild", AppTranslation("TChild"))},
                             {"TDlg102", ltbtest::FormComponentData("TDlg102", AppTranslation("TDlg102"))}});
}

TEST(LtbFile, ReadingIntoALiveFormSwitchesItsTexts) {
  TempFolder dir;
  testing_support::WriteFile(dir / "Pakvue.LTB", ProgramLtb().bytes);
  TDlg102 dlg;
  TLocFormLang component(&dlg, QStringLiteral(":/translations/none"), NoDispatcher());
  TLocLang& lang = component.Lang();
  // A single placeholder name lets the test see the file's three names replace it.
  lang.SetLangNames({"Langue 1"});
  ASSERT_TRUE(lang.Captions.empty());
  LoadFromLTB(lang, dir / "Pakvue.LTB");
  EXPECT_EQ(lang.LangNames(), (TLocStrings{"Francais", "Spanish", "Anglais"}));
  EXPECT_EQ(loc::KeyOf(lang.Captions.at(0), lang.LangDelim()), "TDlg102");  // the form's own entry first
  // Language 3 is Anglais in the file; the texts switch as soon as the active language changes.
  lang.SetActiveLanguage(3);
  EXPECT_EQ(dlg.Text("Dlg102"), "Package list");
  EXPECT_EQ(dlg.Text("BitBtn2"), "Cancel");
  lang.SetActiveLanguage(2);
  EXPECT_EQ(dlg.Text("BitBtn2"), "Cancelar");
  EXPECT_EQ(dlg.Text("Label1"), "Lista de encapsulados");
  // ReadingTranslations must be reset once the load finishes.
  EXPECT_FALSE(lang.ReadingTranslations);
}

// A dispatcher named "Test.ltbLD" that reads the given file, and a package list dialog
// whose translation component links to it.
struct LinkedDialog {
  TLocLangDispatcher dispatcher;
  std::unique_ptr<TDlg102> dlg;
  std::unique_ptr<TLocFormLang> component;
  // The dispatcher is set up and registered under its name before the component is created with
  // that name; the tests then find the texts already switched.
  LinkedDialog(const TLocStrings& names, int active, const std::string& file) {
    dispatcher.SetLangNames(names);
    dispatcher.SetActiveLanguage(active);
    dispatcher.FileName = file;
    RegisterDispatcher("Test.ltbLD", &dispatcher);
    dlg = std::make_unique<TDlg102>();
    TLocFormLang::Settings settings;
    settings.dispatcher = "Test.ltbLD";
    component = std::make_unique<TLocFormLang>(dlg.get(), QStringLiteral(":/translations/none"), settings);
  }
  // The component is destroyed before the dispatcher is unregistered.
  ~LinkedDialog() {
    component.reset();
    RegisterDispatcher("Test.ltbLD", nullptr);
  }
};

TEST(LtbFile, ADispatcherNamingAnLtbFileFillsEachFormThatLinks) {
  TempFolder dir;
  testing_support::WriteFile(dir / "Pakvue.ltb", ProgramLtb().bytes);
  LinkedDialog linked({"French", "Spanish", "English"}, 3, dir / "Pakvue.ltb");
  ASSERT_NE(linked.dispatcher.LTBManager(), nullptr);
  // The manager's names are sorted, unlike LangNames, which keeps the file's order.
  EXPECT_EQ(linked.dispatcher.LTBManager()->Names(), (TLocStrings{"Anglais", "Francais", "Spanish"}));
  EXPECT_EQ(linked.dlg->Text("BitBtn2"), "Cancel");
  EXPECT_EQ(linked.dispatcher.LangNames(), (TLocStrings{"Francais", "Spanish", "Anglais"}));  // the file's names
  linked.dispatcher.SetActiveLanguage(1);
  EXPECT_EQ(linked.dlg->Text("BitBtn2"), "Annuler");
}

TEST(LtbFile, ADamagedDispatcherFileIsReportedAndTheFormKeepsItsTexts) {
  TempFolder dir;
  testing_support::WriteFile(dir / "Pakvue.LTB", ProgramLtb().bytes.substr(0, 100));
  testing_support::RecordingMessages messages;
  LinkedDialog linked({"Francais", "Spanish", "Anglais"}, 1, dir / "Pakvue.LTB");
  // Exactly one warning is recorded for the cut file, and the dialog keeps its designed text.
  ASSERT_EQ(messages.entries.size(), 1u);
  EXPECT_EQ(messages.entries[0].kind, platform::MessageKind::Warning);
  EXPECT_NE(messages.entries[0].text.find("Stream read error"), std::string::npos) << messages.entries[0].text;
  EXPECT_EQ(linked.dlg->Text("Dlg102"), "Liste");
  EXPECT_TRUE(linked.component->Lang().Captions.empty());
}

// A translation text file, merged into a live form, switches its texts too.
TEST(LtbFile, ATextFileMergedIntoALiveFormSwitchesItsTexts) {
  TDlg102 dlg;
  TLocFormLang component(&dlg, QStringLiteral(":/translations/none"), NoDispatcher());
  TLocLang& lang = component.Lang();
  lang.SetLangNames({"Francais", "Spanish", "Anglais"});
  lang.SetActiveLanguage(2);
  // The merge applies at once; when it fails, MergeError holds the reason.
  ASSERT_TRUE(lang.MergeAllFromFileAndApply(AppTranslation("TDlg102"))) << lang.MergeError();
  EXPECT_EQ(dlg.Text("Dlg102"), "Lista de encapsulados");
  EXPECT_EQ(dlg.Text("BitBtn2"), "Cancelar");
}

// A file that holds nothing for the form, or only under another spelling, changes nothing.
TEST(LtbFile, EntriesMatchTheFormClassExactly) {
  const std::string data = ltbtest::FormComponentData("TDlg102", AppTranslation("TDlg102"));
  FakeForm form("TDlg102", "Dlg102");
  TLocLang lang(&form);
  lang.Captions = {L("TDlg102", {"avant"})};
  TLTBFileManager manager;
  // Files with TChild only, with lower-case tdlg102, or with no entries: class names match
  // case-sensitively, so none of them fills the lists or replaces the default name.
  for (const auto& file : {ltbtest::LtbFile({{"TChild", data}}), ltbtest::LtbFile({{"tdlg102", data}}), ltbtest::LtbFile({})}) {
    EXPECT_FALSE(manager.ReadLTBStream(lang, "TDlg102", file));
    EXPECT_EQ(lang.Captions, (TLocStrings{L("TDlg102", {"avant"})}));
    EXPECT_EQ(lang.LangNames(), (TLocStrings{"Language N1"}));
  }
  // The last argument is the name text, here the lines b, a and A.
  EXPECT_TRUE(manager.ReadLTBStream(lang, "TDlg102", ltbtest::LtbFile({{"TChild", data}, {"TDlg102", data}}, "b\r\na\r\nA")));
  EXPECT_EQ(manager.Names(), (TLocStrings{"a", "b"}));  // sorted, duplicates ignored
  EXPECT_TRUE(manager.ReadLTBStream(lang, "TDlg102", ltbtest::LtbFile({{"TDlg102", data}}, "")));
  EXPECT_TRUE(manager.Names().empty());  // a name text of length 0 empties the list
  // Captions now holds the file's 4 entries for TDlg102.
  EXPECT_EQ(lang.Captions.size(), 4u);
}

// Damaged files: each gives a clear error and leaves the form's texts and lists as they were.
TEST(LtbFile, DamagedFilesTable) {
  const ltbtest::Layout good = ProgramLtb();
  const std::string& b = good.bytes;
  // Each entry is a 2-byte name length, the name and a 4-byte offset, so TChild's entry takes 2 +
  // 6 + 4 bytes and TDlg102's follows it.
  const size_t second = good.entriesAt + 2 + 6 + 4;  // the TDlg102 entry
  // TDlg102's component data is last in the file, so it starts at the file size less its length.
  const size_t dlgData = b.size() - ltbtest::FormComponentData("TDlg102", AppTranslation("TDlg102")).size();
  auto patched = [&](size_t at, std::string bytes) {
    std::string s = b;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  struct Case {
    std::string name, bytes, error;
  };
  // The signature's zero byte is at offset 41, and the name text length is read at 44; cuts before
  // 44 fail on the signature, and later cuts as a read error.
  std::vector<Case> cases = {
      {"wrong signature", patched(3, "X"), "Unrecognized stream format!"},
      {"signature without its zero byte", patched(41, " "), "Unrecognized stream format!"},
      {"name text past the end", patched(44, "\xFF\xFF"), "the name text past the end"},
      {"form name length past the end", patched(second, "\xFF\xFF"), "a form name past the end"},
      {"offset past the end", patched(second + 2 + 7, "\xF0\xFF\xFF\x0F"), "offset past the end"},
      {"offset into the header", patched(second + 2 + 7, std::string("\x00\x00\x00\x00", 4)), "TPF0"},
      {"unknown value tag", patched(dlgData + 4 + 9 + 9 + 8, "\x30"), "unknown value tag"},
      {"a property value of the wrong kind", patched(dlgData + 4 + 9 + 9 + 8, "\x07"), "Invalid property value: Version"},
  };
  // Cut at every boundary of the layout, and inside the form's component data.
  for (size_t cut : {size_t{0}, size_t{20}, size_t{41}, size_t{42}, size_t{43}, size_t{44}, size_t{45}, good.namesAt + 3,
                     good.entriesAt, good.entriesAt + 1, good.entriesAt + 5, second, second + 2, second + 9, second + 11,
                     good.dataAt, dlgData, dlgData + 4, dlgData + 30, b.size() - 1})
    cases.push_back({"cut at " + std::to_string(cut), b.substr(0, cut), cut < 44 ? "Unrecognized stream format!" : "Stream read error"});

  TempFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TDlg102 dlg;
    TLocFormLang component(&dlg, QStringLiteral(":/translations/none"), NoDispatcher());
    TLocLang& lang = component.Lang();
    // Each case starts with two languages and language 2 active, so a partial load would show in
    // the lists, the names or the button text.
    lang.SetLangNames({"Francais", "Anglais"});
    lang.Captions = {L("TDlg102", {"Liste", "List"}), L("BitBtn2", {"Fermer", "Close"})};
    lang.SetActiveLanguage(2);
    const std::string before = dlg.Text("BitBtn2");
    testing_support::WriteFile(dir / "bad.LTB", c.bytes);
    try {
      LoadFromLTB(lang, dir / "bad.LTB");
      ADD_FAILURE() << "loaded without an error";
    } catch (const EStreamError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
    EXPECT_EQ(lang.Captions, (TLocStrings{L("TDlg102", {"Liste", "List"}), L("BitBtn2", {"Fermer", "Close"})}));
    EXPECT_EQ(lang.LangNames(), (TLocStrings{"Francais", "Anglais"}));
    EXPECT_EQ(dlg.Text("BitBtn2"), before);
    EXPECT_FALSE(lang.ReadingTranslations);
  }
  TDlg102 dlg;
  TLocFormLang component(&dlg, QStringLiteral(":/translations/none"), NoDispatcher());
  // A missing file raises the same EStreamError.
  EXPECT_THROW(LoadFromLTB(component.Lang(), dir / "missing.LTB"), EStreamError);
}

// A component class that no stream can create.
class TMyLang : public TLocCustomLang {
 public:
  using TLocCustomLang::TLocCustomLang;
  // Only the class name differs, so the stream finds no registered class for it.
  std::string ClassName() const override { return "TMyLang"; }
};

TEST(LtbFile, AnUnregisteredComponentClassIsNamed) {
  FakeForm form("TDlg102", "Dlg102");
  TMyLang lang(&form);
  TLTBFileManager manager;
  const std::string file = ltbtest::LtbFile({{"TDlg102", ltbtest::FormComponentData("TDlg102", AppTranslation("TDlg102"))}});
  try {
    manager.ReadLTBStream(lang, "TDlg102", file);
    ADD_FAILURE() << "read without an error";
  } catch (const EStreamError& e) {
    EXPECT_STREQ(e.what(),
                 "Unable to obtain TMyLang class reference! Please be sure you don't use the VCL and CLX units in same application.");
  }
  EXPECT_TRUE(lang.Captions.empty());
  // Registering a factory under that class name lets the same read succeed and fill 4 captions.
  RegisterLocLangClass("TMyLang", [](TLocOwner* owner) { return std::make_unique<TMyLang>(owner); });
  EXPECT_TRUE(manager.ReadLTBStream(lang, "TDlg102", file));
  EXPECT_EQ(lang.Captions.size(), 4u);
}

TEST(LtbFile, AssignToReplacesTheComponentsByCopies) {
  FakeForm form("TDlg102", "Dlg102");
  TLTBFileManager source, dest;
  auto original = std::make_unique<TLocLang>(nullptr);
  original->SetLangNames({"Francais", "Anglais"});
  original->Captions = {L("TDlg102", {"Liste", "List"})};
  original->ExtendedTranslations.Add() = {"BitBtn1.Font.Size", "8\x01" "9\x01", TTypeKind::tkInteger};
  TLocLang* originalPtr = original.get();
  source.AddComponent(std::move(original));
  source.SecondList() = {"x"};
  dest.AddComponent(std::make_unique<TLocLang>(nullptr));
  dest.AddComponent(std::make_unique<TLocLang>(nullptr));
  // AssignTo drops dest's two components and adds a new copy of the source component with its
  // lists, names and extended items, and copies the second list too.
  source.AssignTo(dest);
  ASSERT_EQ(dest.ComponentCount(), 1);
  TLocCustomLang& copy = dest.Components(0);
  EXPECT_NE(&copy, originalPtr);
  EXPECT_EQ(copy.ClassName(), "TLocLang");
  EXPECT_EQ(copy.Captions, originalPtr->Captions);
  EXPECT_EQ(copy.LangNames(), originalPtr->LangNames());
  ASSERT_EQ(copy.ExtendedTranslations.Count(), 1);
  EXPECT_EQ(copy.ExtendedTranslations.Items(0).PropertyType, TTypeKind::tkInteger);
  EXPECT_EQ(dest.SecondList(), (TLocStrings{"x"}));
  // The signature carries its trailing zero byte, 42 bytes in all.
  EXPECT_EQ(dest.Signature(), std::string("LTB file: TLocLang binary translated data") + '\0');
}

}  // namespace

#include "ltb_file_test.moc"
