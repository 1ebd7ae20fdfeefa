/*
 * Tests the program's translations end to end. Language is switched with the main window's radio
 * buttons: after each switch, every shown text is compared with its form's data file through
 * WalkForm and FormData, and texts are checked not to be cut at a fixed size. Further tests cover
 * the window title, the line editor's field caption, message boxes, file dialogs and Qt's own
 * strings following the language, the language surviving a restart, and every data file key
 * resolving to a real control while matching the embedded resource stream.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QRadioButton>
#include <QTest>
#include <set>

#include "app/line_editor.h"
#include "app/package_list_dialog.h"
#include "app/translation_form.h"
#include "app/about_box.h"
#include "app/main_window.h"
#include "app_support.h"
#include "common/controls/drawn_page_control.h"
#include "engine/gui/component_3d_options_dialog.h"
#include "engine/engine.h"
#include "engine/pack_line_codec.h"
#include "engine/trilingual_messages.h"
#include "app/pack_lines_model.h"
#include "localisation/memory_ini_file.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/gui/translated_dialogs.h"
#include "localisation/gui/loc_form.h"
#include "localisation/loc_strings.h"
#include "platform/profile.h"
#include "platform/qtext.h"
#include "translation_support.h"

namespace {

// These paths are relative to the source tree and are resolved through SourcePath.
const char* const kChildData = "src/app/translations/TChild.ini";
const char* const kDlg102Data = "src/app/translations/TDlg102.ini";
const char* const kDlg101Data = "src/app/translations/TDlg101.ini";
const char* const kOptionData = "src/engine/gui/translations/TDlg3DOption.ini";

// Controls whose text the program sets: they keep it whatever the language (the folders,
// the file name, the value and the package, the counters, the status, the notice of
// unsaved changes and the arrows).
const std::set<std::string> kKeptByCode = {
    "PInfo.Caption",       "LabNonSauve.Caption",     "LabNonSauve.Hint",       "LabIndex.Caption",        "LabLigne.Caption",   "LabChamp.Caption",
    "LabNBBoitier.Caption", "LabAngle.Caption",       "Lab_DirPVengine.Caption", "Lab_DirINC.Caption",
    "Lab_DirDAT.Caption",  "Lab_DirVignette.Caption", "Lab_DirPOV.Caption", "Lab3D1.Caption",
    "Lab3D2a.Caption",     "Lab3D2b.Caption",         "Lab3D2c.Caption",    "Lab3D2d.Caption",
    "Image3D.Caption",     "BitBtn3.Caption",         "BitBtn4.Caption",    "Image3D.Hint",
    "LabTitre.Caption", "LabInfo.Caption", "LabelInfo.Caption"};  // the 3D option dialog's title: the component's section

void ClickLanguage(QRadioButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
  // An ASSERT inside a void helper returns only from the helper; the calling test goes on.
  ASSERT_TRUE(button->isChecked());
}

// Every text the form shows equals its data file's text in `language`, or is the program's.
void ExpectLanguage(QWidget* form, FormData& data, int language, const char* what) {
  const ShownTexts shown = WalkForm(form);
  // gtest evaluates the streamed message only on failure, so front() runs only when the list is
  // non-empty.
  EXPECT_TRUE(shown.unnamed.empty()) << what << ": a text without a control name: " << shown.unnamed.front();
  int checked = 0;
  for (const auto& [key, text] : shown.texts) {
    std::string expected;
    // Text fills `expected` only when the data file has the key. A shown text with no entry must
    // be one the program sets itself.
    if (data.Text(key, language, expected)) {
      EXPECT_EQ(platform::FromQ(text), expected) << what << " " << key << " in language " << language;
      ++checked;
    } else {
      // The line editor's field captions come from the engine, in the message language.
      const bool fieldCaption = key.size() > 9 && key[0] == 'P' && key.find("Caption.Caption") != std::string::npos;
      EXPECT_TRUE(kKeptByCode.count(key) || fieldCaption) << what << ": " << key << " shows \"" << platform::FromQ(text)
                                          << "\" with no translation";
    }
  }
  // At least one key must match, so a data file that fits nothing on the form cannot pass
  // unchecked.
  EXPECT_GT(checked, 0) << what;
}

TEST(Translation, EveryFormSwitchesFrenchEnglishSpanishFrench) {
  RunningProgram p;
  TChild& child = p.w();
  FormData childData(&child, kChildData);
  TDlg102 packages(&child);  // created in French, then switched with the others
  FormData packagesData(&packages, kDlg102Data);
  TOption3D option;
  TDlg3DOption options(option, &child);
  FormData optionsData(&options, kOptionData);
  TDlg101 editor(&child);
  FormData editorData(&editor, kDlg101Data);
  // Languages are numbered 1 French, 2 Spanish, 3 English. The sequence ends back in French, so
  // the switch back is checked too.
  struct Step { QRadioButton* button; int language; } steps[] = {
      {child.RB_FR, 1}, {child.RB_EN, 3}, {child.RB_ES, 2}, {child.RB_FR, 1}};
  for (const auto& step : steps) {
    ClickLanguage(step.button);
    // The engine's message language follows the same numbering as the translation component.
    EXPECT_EQ(TriMessage.Langue, step.language);
    EXPECT_EQ(FTrad->locLD.ActiveLanguage(), step.language);
    ExpectLanguage(&child, childData, step.language, "main window");
    ExpectLanguage(&packages, packagesData, step.language, "package list (open)");
    ExpectLanguage(&options, optionsData, step.language, "3D option dialog (open)");
    ExpectLanguage(&editor, editorData, step.language, "line editor (open)");
    // A dialog created now opens in the active language.
    TDlg102 fresh(&child);
    // A dialog built during this step must come up in the step's language without being switched
    // itself.
    ExpectLanguage(&fresh, packagesData, step.language, "package list (new)");
    TDlg3DOption freshOptions(option, &child);
    ExpectLanguage(&freshOptions, optionsData, step.language, "3D option dialog (new)");
    TDlg101 freshEditor(&child);
    ExpectLanguage(&freshEditor, editorData, step.language, "line editor (new)");
  }
}

// At 1280x700 the main window shows every text whole in every language, without scrolling;
// so do the dialogs at their own size.
TEST(Translation, NoTextIsCutInAnyLanguage) {
  RunningProgram p;
  TChild& child = p.w();
  // Every language is judged at this fixed size.
  child.resize(1280, 700);
  TDlg102 packages(&child);
  packages.show();
  TOption3D option;
  TDlg3DOption options(option, &child);
  options.show();
  TDlg101 editor(&child);
  editor.Line = "DIL8:0:0:0:0:0:0:0:0:0::0::0:0:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:CD3D_DIL8(:DIL 8";
  editor.show();
  auto* scroll = child.findChild<QScrollArea*>(QStringLiteral("ScrollForm"));
  for (QRadioButton* button : {child.RB_ES, child.RB_EN, child.RB_FR}) {
    ClickLanguage(button);
    for (int i = 0; i < 10; ++i) {  // the new texts' sizes travel up and down the layouts
      // Posted layout requests are flushed repeatedly, with short waits between rounds, so size
      // changes can settle through nested layouts before widths are measured.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QTest::qWait(5);
    }
    // Without the scroll area the scroll bar checks are skipped.
    if (scroll) {
      EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << platform::FromQ(button->text());
      EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << platform::FromQ(button->text());
    }
    for (QWidget* form : {static_cast<QWidget*>(&child), static_cast<QWidget*>(&packages),
                          static_cast<QWidget*>(&options), static_cast<QWidget*>(&editor)})
      for (int page = 0; page < (form == &options ? 5 : 1); ++page) {
        if (form == &options) {
          options.PageCtl->setCurrentIndex(page);
          QTest::qWait(5);
        }
        for (const auto& text : ClippedTexts(form))
          ADD_FAILURE() << platform::FromQ(button->text()) << ": \"" << text << "\" is cut";
      }
  }
}

TEST(Translation, TheCaptionKeepsTheOpenFileAcrossASwitch) {
  RunningProgram p;
  TChild& child = p.w();
  // The title shows the open file's path in brackets, and each switch must rebuild the title
  // around that same path.
  child.OpenPackFile(p.tree.root / "3D/cd3d_packperso.dat");
  const std::string path = child.PackFileName;
  ClickLanguage(child.RB_EN);
  EXPECT_EQ(platform::FromQ(child.windowTitle()), "Pakvue - Pack file management [ " + path + " ]");
  ClickLanguage(child.RB_ES);
  EXPECT_EQ(platform::FromQ(child.windowTitle()),
            "Pakvue - Analiza y visualiza modelos EAGLE3D & circadel [ " + path + " ]");
}

// The caption of the field under the caret of the line is built in code; a switch of
// language shows it in the new language at once, and leaves it empty when none is shown.
TEST(Translation, TheFieldCaptionUnderTheLineFollowsTheLanguage) {
  RunningProgram p;
  TChild& child = p.w();
  // French is set before the file opens; switching to Spanish with no field under the caret must
  // leave the field caption empty.
  ClickLanguage(child.RB_FR);
  child.OpenPackFile(p.tree.root / "3D/cd3d_packperso.dat");
  ClickLanguage(child.RB_ES);
  EXPECT_TRUE(child.LabChamp->text().isEmpty());
  int index = -1;
  // The first data line is used, since the field caption applies only to such lines.
  for (int i = 0; i < child.Lines()->Count() && index < 0; ++i)
    if (IsDataLine(child.Lines()->Line(i))) index = i;
  ASSERT_GE(index, 0);
  p.Select(index);
  child.Edit_pack->setCursorPosition(child.Edit_pack->text().size());  // in field 33
  // The change handler is called directly so the caption is rebuilt for the new caret position.
  child.Edit_packChange();
  EXPECT_EQ(platform::FromQ(child.LabChamp->text()), "[33] Comentario del Paquete ( Español, Ingles, Frances)");
  for (auto [button, language] : {std::pair{child.RB_EN, 3}, std::pair{child.RB_FR, 1}, std::pair{child.RB_ES, 2}}) {
    ClickLanguage(button);
    std::string caption;
    // The expected caption is rebuilt after each switch, so it is in the message language that the
    // switch set.
    FieldCaption(33, false, caption);
    EXPECT_EQ(TriMessage.Langue, language);
    EXPECT_EQ(platform::FromQ(child.LabChamp->text()), caption) << "language " << language;
  }
}

TEST(Translation, MessageBoxesAndFileDialogsSpeakTheActiveLanguage) {
  RunningProgram p;
  TChild& child = p.w();
  FormData data(&child, kChildData);
  // The lambda asks for the form's live component on every build, so boxes and dialogs follow each
  // switch.
  auto source = [&] { return FormLang(&child); };
  TLocMessageBoxes boxes(source);
  TLocFileDialogs dialogs(source);
  auto dialogText = [&](const char* key, int language) {
    // Dialog texts are read from the data file's DlgsCaptions list, split on '\x01', for the given
    // language.
    return platform::ToQ(loc::ValueOfKey(data.Lang().DlgsCaptions, key, '\x01', language));
  };
  auto labelText = [&](const char* key, int language) {  // a label shows no hot-key mark
    return dialogText(key, language).remove(u'&');
  };
  for (auto [button, language] : {std::pair{child.RB_ES, 2}, std::pair{child.RB_EN, 3}, std::pair{child.RB_FR, 1}}) {
    ClickLanguage(button);
    auto box = boxes.Build(platform::MessageKind::Warning, "", "?", false);
    EXPECT_EQ(box->windowTitle(), dialogText("Warning", language));
    EXPECT_EQ(box->button(QMessageBox::Ok)->text(), dialogText("OK", language));
    // The common routines' French warning title follows the language too.
    EXPECT_EQ(boxes.Build(platform::MessageKind::Warning, "Avertissement", "?", false)->windowTitle(),
              dialogText("Warning", language));
    auto ask = boxes.Build(platform::MessageKind::Information, "Pakvue", "?", true);
    EXPECT_EQ(ask->button(QMessageBox::Yes)->text(), dialogText("Yes", language));
    EXPECT_EQ(ask->button(QMessageBox::No)->text(), dialogText("No", language));
    std::string filter;
    // The filter comes from the data file's OtherStrings entry and must be what the open-dialog
    // component holds.
    ASSERT_TRUE(FormData(&child, kChildData).Text("locOpenDialog.Filter", language, filter));
    EXPECT_EQ(child.locOpenDialog->Filter, filter);
    auto open = dialogs.Build(&child, TLocFileDialogKind::Open, "", child.locOpenDialog->Filter, p.tree.root.path());
    // The name filters are compared joined with ';' against QtFilter's conversion of the
    // translated filter.
    EXPECT_EQ(open->nameFilters().join(u';'), platform::ToQ(platform::QtFilter(filter)));
    EXPECT_EQ(open->labelText(QFileDialog::LookIn), labelText("Look in:", language));
    EXPECT_EQ(open->labelText(QFileDialog::FileName), labelText("File name:", language));
    EXPECT_EQ(open->labelText(QFileDialog::FileType), labelText("Files of type:", language));
    EXPECT_EQ(open->labelText(QFileDialog::Accept), dialogText("Open", language));
    EXPECT_EQ(open->labelText(QFileDialog::Reject), dialogText("Cancel", language));
    auto save = dialogs.Build(&child, TLocFileDialogKind::Save, "", child.locSaveDialog->Filter, p.tree.root.path());
    EXPECT_EQ(save->labelText(QFileDialog::Accept), dialogText("Save", language));
    auto folder = dialogs.Build(&child, TLocFileDialogKind::Folder, "", "", p.tree.root.path());
    EXPECT_EQ(folder->labelText(QFileDialog::FileName), labelText("Folder:", language));
  }
}

// Qt's own strings come from QCoreApplication::translate, so a switch must change the installed Qt
// translation. In English the source text itself is expected.
TEST(Translation, QtsOwnDialogTextsFollowTheLanguage) {
  RunningProgram p;
  TChild& child = p.w();
  // The file dialog's context menu entry for a new folder, as Qt words it in each language.
  auto newFolder = [] { return QCoreApplication::translate("QFileDialog", "New Folder"); };
  ClickLanguage(child.RB_FR);
  EXPECT_EQ(newFolder(), QStringLiteral("Nouveau dossier"));
  ClickLanguage(child.RB_ES);
  EXPECT_EQ(newFolder(), QStringLiteral("Nueva carpeta"));
  ClickLanguage(child.RB_EN);
  EXPECT_EQ(newFolder(), QStringLiteral("New Folder"));
}

TEST(Translation, TheLanguageIsKeptAcrossARestart) {
  ProgramTree tree;
  testing_support::RecordingMessages quiet;
  for (int run = 0; run < 2; ++run) {
    auto child = std::make_unique<TChild>();
    auto translation = std::make_unique<TFTrad>();
    // FTrad is pointed at this run's translation object before the switch reads the saved
    // language.
    FTrad = translation.get();
    FTrad->SwitchLanguage();
    child->show();
    if (run == 0) {
      EXPECT_TRUE(child->RB_FR->isChecked());
      // Only the first run picks Spanish; the second run must find it restored from the settings.
      QTest::mouseClick(child->RB_ES, Qt::LeftButton);
    } else {
      EXPECT_TRUE(child->RB_ES->isChecked());
      EXPECT_EQ(FTrad->locLD.ActiveLanguage(), 2);
      EXPECT_EQ(platform::FromQ(child->BtnL3->text()), "Eliminar");
      // The settings file stores the language number under section Pakvue, key langage.
      EXPECT_EQ(platform::ProfileFile(tree.SettingsFile()).ReadString("Pakvue", "langage", ""), "2");
    }
    // The translation object is destroyed and FTrad cleared before the window is, so the global
    // never points at a destroyed object.
    translation.reset();
    FTrad = nullptr;
    child.reset();  // writes the settings
  }
}

// Each form's data file: every key names a control of the form and a property it has, no
// value is empty, and the embedded stream reads back to the same lists.
TEST(Translation, DataFilesResolveAndReadBack) {
  RunningProgram p;
  TDlg102 packages(&p.w());
  TOption3D option;
  TDlg3DOption options(option, &p.w());
  TDlg101 editor(&p.w());
  TDlgInfo about(&p.w());
  struct Form { QWidget* widget; const char* file; const char* resource; } forms[] = {
      {&p.w(), kChildData, ":/translations/TChild"},
      {&packages, kDlg102Data, ":/translations/TDlg102"},
      {&options, kOptionData, ":/translations/TDlg3DOption"},
      {&editor, kDlg101Data, ":/translations/TDlg101"},
      {&about, "src/app/translations/TDlgInfo.ini", ":/translations/TDlgInfo"}};
  for (const auto& form : forms) {
    TMemIniFile ini;
    // The data file is read from the source tree into a memory ini, one line per entry.
    ini.SetStrings(loc::SplitLines(testing_support::ReadFile(testing_support::SourcePath(form.file))));
    TLocQtForm qt(form.widget);
    const std::string prefix = qt.ClassName() + ".";
    // Every value is split on this delimiter, so an empty one would make the checks below
    // meaningless.
    const std::string delimiter = ini.ReadString("OPTIONS", "DELIMITER", "");
    ASSERT_FALSE(delimiter.empty()) << form.file;
    TLocStrings names;
    ini.ReadSection("Language names - for internal use only!", names);
    const int languages = static_cast<int>(names.size());  // three, two on the about box
    ASSERT_GE(languages, 2) << form.file;
    int keys = 0;
    // Only these four sections are resolved against controls here.
    for (const char* section : {"Captions", "Hints", "Other", "Multilines"}) {
      TLocStrings names;
      ini.ReadSection(section, names);
      for (const auto& key : names) {
        ++keys;
        ASSERT_TRUE(loc::StartsText(prefix, key)) << form.file << ": " << key;
        // Captions keys are checked for a Caption property and Hints keys for Hint. Other and
        // Multilines keys carry the property after the first dot, e.g. "TChild.CBBBoitier.Items"
        // gives CBBBoitier and Items.
        std::string component = key.substr(prefix.size()), property = std::string(section) == "Hints" ? "Hint" : "Caption";
        if (std::string(section) == "Other" || std::string(section) == "Multilines") {
          property = component.substr(component.find('.') + 1);
          component = component.substr(0, component.find('.'));
        }
        // A key naming the form's class refers to the form itself, not to a child.
        TLocHandle h = component == qt.ClassName() ? qt.Self() : qt.FindComponent(component);
        EXPECT_NE(h, nullptr) << form.file << ": no control " << component;
        if (h) {
          EXPECT_NE(qt.PropertyKind(h, property), TLocPropKind::None) << form.file << ": " << key;
        }
        const std::string value = ini.ReadString(section, key, "");
        // Each language's text ends with a delimiter, e.g. "a~b~c~" has three for three languages,
        // so the count equals the language count.
        EXPECT_EQ(loc::DelimiterCount(loc::ReplaceText(value, delimiter, "\x01"), '\x01'), languages) << key;
        // Here the value has no key in front, so field 0 is language 1.
        for (int n = 0; n < languages; ++n)
          EXPECT_FALSE(loc::Field(loc::ReplaceText(value, delimiter, "\x01"), '\x01', n).empty())
              << form.file << ": " << key << " language " << n + 1;
      }
    }
    EXPECT_GT(keys, 0) << form.file;
    // The stream built from the file holds the lists the file gives.
    FormData data(form.widget, form.file);
    TLocLang* live = FormLang(form.widget);
    ASSERT_NE(live, nullptr) << form.file;
    const std::string stream = ReadTranslationResource(QString::fromLatin1(form.resource));
    ASSERT_FALSE(stream.empty()) << form.resource;
    // The embedded resource must equal the stream written from the source file's lists, so an
    // edited ini with a stale resource fails.
    EXPECT_EQ(stream, data.Lang().WriteTranslationData()) << form.resource;
    TLocDataOnlyForm reader(qt.ClassName());
    TLocLang back(&reader);
    // Reading the stream into a fresh component and comparing every list type that the file gives
    // checks that the stream reads back to the same lists.
    back.ReadTranslationData(stream);
    for (int t = 0; t < kStringsTypeCount; ++t)
      if (const TLocStrings* list = data.Lang().ListOfType(StringsTypeAt(t))) {
        EXPECT_EQ(*back.ListOfType(StringsTypeAt(t)), *list) << form.resource << " " << StringsTypeName(StringsTypeAt(t));
      }
  }
}

}  // namespace
