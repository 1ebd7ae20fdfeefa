// The translated standard dialogs: which component translates each, the reference that
// follows the component's life, the picture dialog's panel, and the folder browser's
// options, root and events.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>

#include "localisation/gui/translated_dialogs.h"
#include "localisation/gui/loc_form.h"
#include "localisation/gui/loc_qt_properties.h"
#include "platform/gui/file_dialogs.h"
#include "platform/qtext.h"
#include "test_support.h"

namespace {

// Builds one translation line: the key, then the French, Spanish and English texts, each ended by
// '\x01', in the order MarkedLang gives SetLangNames.
std::string L3(const std::string& key, const char* fr, const char* es, const char* en) {
  return key + '\x01' + fr + '\x01' + es + '\x01' + en + '\x01';
}

// A three-language component in `language` whose dialog texts carry `mark` ("A" or "B"), so
// that a label shows which component translated it.
std::unique_ptr<TLocLang> MarkedLang(const std::string& mark, int language = 2) {
  // No owning form: the component only carries dialog texts.
  auto lang = std::make_unique<TLocLang>(nullptr);
  lang->SetLangNames({"Francais", "Spanish", "Anglais"});
  for (const char* key : {"Look in:", "File name:", "Files of type:", "Open", "Save", "Save in:", "Save as type:",
                          "Cancel", "Folder:", "OK", "Picture:", "(None)", "Preview", "New Folder"})
    lang->DlgsCaptions.push_back(L3(key, (mark + " fr " + key).c_str(), (mark + " es " + key).c_str(),
                                    (mark + " en " + key).c_str()));
  // Languages count from 1: MarkedLang("B", 1) shows "fr", the default 2 shows "es", and 3 shows
  // "en".
  lang->SetActiveLanguage(language);
  return lang;
}

// Rebuilds the text MarkedLang stored, e.g. Marked("B", "es", "Open") is "B es Open", for
// comparing with a dialog's label.
QString Marked(const std::string& mark, const char* language, const char* key) {
  return platform::ToQ(mark + " " + language + " " + key);
}

// The program's file dialogs, but each dialog is built and looked at instead of run.
class InspectingDialogs : public TLocFileDialogs {
 public:
  using TLocFileDialogs::TLocFileDialogs;
  // For tests that need no component source; the constructor that takes one is inherited.
  InspectingDialogs() : TLocFileDialogs(nullptr) {}
  // Gets the built window and the out path. Its return value becomes the call's result; the
  // default false acts as a cancel.
  std::function<bool(QFileDialog&, std::string&)> look = [](QFileDialog&, std::string&) { return false; };
  bool ChooseFolder(QWidget* owner, const std::string& title, const std::string& initial, std::string& chosen) override {
    // Build prepares the window without running it, so look can read its labels, title and
    // filters.
    return look(*Build(owner, TLocFileDialogKind::Folder, title, "", initial), chosen);
  }
  bool OpenFile(QWidget* owner, const std::string& title, const std::string& filter, const std::string& initial,
                std::string& chosen) override {
    return look(*Build(owner, TLocFileDialogKind::Open, title, filter, initial), chosen);
  }
  bool SaveFile(QWidget* owner, const std::string& title, const std::string& filter, const std::string&,
                const std::string& initial, std::string& chosen) override {
    // The fourth argument is ignored; only the kind, title, filter and start folder reach Build.
    return look(*Build(owner, TLocFileDialogKind::Save, title, filter, initial), chosen);
  }
};

// Installs dialogs for the length of a test.
struct Installed {
  // SetDialogs returns the object it replaces, and the destructor installs it again. The global
  // dialogs are restored at scope exit even after a failed assertion.
  explicit Installed(platform::FileDialogs* d) : previous(platform::SetDialogs(d)) {}
  ~Installed() { platform::SetDialogs(previous); }
  platform::FileDialogs* previous;
};

// A non-native QFileDialog bound to no component, from which Qt's own text for a label is read;
// save mode is set first when the save texts are wanted.
QString QtOwnLabel(QFileDialog::DialogLabel label, bool save = false) {
  QFileDialog reference;
  reference.setOption(QFileDialog::DontUseNativeDialog);
  if (save) reference.setAcceptMode(QFileDialog::AcceptSave);
  return reference.labelText(label);
}

TEST(LocDialogs, EachDialogTakesTheComponentItsLocLangNames) {
  // "A" is the main window's component in language 2 (es); "B" belongs to the open dialog, in
  // language 3 (en).
  auto mainWindow = MarkedLang("A"), own = MarkedLang("B", 3);
  // The dialogs ask this function for the component to use when no dialog names one.
  InspectingDialogs dialogs([&] { return mainWindow.get(); });
  Installed installed(&dialogs);
  TLocOpenDialog open(nullptr, "locOpenDialog", "Fichier Pack|*.dat");
  TLocSaveDialog save(nullptr, "locSaveDialog", "Fichier texte|*.TXT");
  open.SetLocLang(own.get());
  QString lookIn, accept, saveAccept, plainAccept;
  dialogs.look = [&](QFileDialog& d, std::string&) {
    lookIn = d.labelText(QFileDialog::LookIn);
    accept = d.labelText(QFileDialog::Accept);
    return false;
  };
  std::string chosen;
  // Execute runs through the installed dialogs, so look sees the window, and look's false makes
  // Execute return false.
  EXPECT_FALSE(open.Execute(nullptr, "/tmp/", chosen));
  EXPECT_EQ(lookIn, Marked("B", "en", "Look in:")) << "its own component, in that component's language";
  EXPECT_EQ(accept, Marked("B", "en", "Open"));
  // Without locLang: Qt's own texts, not the main window's.
  EXPECT_FALSE(save.Execute(nullptr, "/tmp/", chosen));
  // The save dialog has no locLang, so its texts must match Qt's for a save dialog.
  EXPECT_EQ(accept, QtOwnLabel(QFileDialog::Accept, true));
  EXPECT_EQ(lookIn, QtOwnLabel(QFileDialog::LookIn, true));
  // A dialog shown by other code takes the source's component.
  EXPECT_FALSE(dialogs.OpenFile(nullptr, "", "", "/tmp/", chosen));
  // OpenFile called directly has no component of its own, so it takes "A" in Spanish.
  EXPECT_EQ(accept, Marked("A", "es", "Open"));
  // No dialog remains marked as executing once Execute has returned.
  EXPECT_EQ(TLocOpenDialog::Executing(), nullptr);
}

TEST(LocDialogs, LocLangBecomesNoneWhenItsComponentGoes) {
  auto lang = MarkedLang("A");
  TLocOpenDialog open(nullptr, "locOpenDialog", "");
  TLocBrowseForFolder browser;
  // A new component has NeedAllDlgs off until a dialog binds to it.
  EXPECT_FALSE(lang->NeedAllDlgs());
  open.SetLocLang(lang.get());
  browser.SetLocLang(lang.get());
  EXPECT_TRUE(lang->NeedAllDlgs()) << "setting locLang turns NeedAllDlgs on";
  {
    // A dialog bound to the component and destroyed before it.
    TLocSaveDialog gone(nullptr, "locSaveDialog", "");
    gone.SetLocLang(lang.get());  // a dialog that goes first unregisters itself
  }
  auto other = MarkedLang("B");
  open.SetLocLang(other.get());
  open.SetLocLang(lang.get());  // replaced twice: only the last reference is kept
  lang.reset();
  // Destroying the component cleared the references of both dialogs bound to it.
  EXPECT_EQ(open.LocLang(), nullptr);
  EXPECT_EQ(browser.LocLang(), nullptr);
  other.reset();  // the first reference was dropped: nothing points at it any more
  EXPECT_EQ(open.LocLang(), nullptr);
  // The dialogs still work, with Qt's own texts.
  QFileDialog d;
  // The dialog is prepared without a component, so it must work with Qt's own texts.
  d.setOption(QFileDialog::DontUseNativeDialog);
  open.Prepare(d);
  EXPECT_EQ(d.labelText(QFileDialog::Accept), QtOwnLabel(QFileDialog::Accept));
}

// A form translated into Russian: its CharSets entry names RUSSIAN_CHARSET for its second
// language, and its texts are Windows-1251 bytes. Its dialogs and message boxes show them in
// Cyrillic, as the form does ("Отмена", never the Windows-1252 reading "Îòìåíà"); in its
// first language (ANSI_CHARSET) they show the Windows-1252 text as ever.
TEST(LocDialogs, TextsAreReadInTheCharacterSetOfTheActiveLanguage) {
  // Two-language lines: key, first-language text, second-language text, each ended by '\x01'.
  auto line = [](const std::string& key, const char* english, const char* russian) {
    return key + '\x01' + english + '\x01' + russian + '\x01';
  };
  QWidget form;
  form.setObjectName(QStringLiteral("Form1"));
  auto* button = new QPushButton(QStringLiteral("Cancel"), &form);
  button->setObjectName(QStringLiteral("Button1"));
  TLocOpenDialog open(&form, "locOpenDialog", "Pack files|*.dat");
  TLocOpenPictureDialog picture(&form, "locOpenPictureDialog", "Pictures|*.png");
  TLocFormLang::Settings settings;
  settings.langNames = {"Anglais", "Russian"};
  settings.language = "Anglais";
  settings.dispatcher.clear();
  // The languages come from the settings, with "Anglais" active at start.
  TLocFormLang formLang(&form, QStringLiteral(":/translations/none"), settings);
  TLocLang& lang = formLang.Lang();
  // CharSets rows are keyed by class name, here QWidget, and give one character set per language.
  // CurrentCharset then reports the number each case expects: 0 in the first language and 204 in
  // the second.
  lang.CharSets = {line("QWidget", "ANSI_CHARSET", "RUSSIAN_CHARSET")};
  // Captions bind by object name, so Button1's text follows the active language.
  lang.Captions = {line("Button1", "Cancel", "\xCE\xF2\xEC\xE5\xED\xE0")};
  // OtherStrings are keyed by component name and property, so the open dialog's filter and title
  // follow the language too.
  lang.OtherStrings = {line("locOpenDialog.Filter", "Pack files|*.dat", "\xD4\xE0\xE9\xEB\xFB \xEF\xE0\xEA\xE5\xF2\xEE\xE2|*.dat"),
                       line("locOpenDialog.Title", "Open a pack", "\xCE\xF2\xEA\xF0\xFB\xF2\xFC \xEF\xE0\xEA\xE5\xF2")};
  lang.DlgsCaptions = {
      line("Cancel", "Cancel", "\xCE\xF2\xEC\xE5\xED\xE0"),
      line("Open", "&Open", "&\xCE\xF2\xEA\xF0\xFB\xF2\xFC"),
      line("Look in:", "Look &in:", "&\xD1\xEC\xEE\xF2\xF0\xE5\xF2\xFC \xE2:"),
      line("OK", "OK", "\xCE\xCA"),
      line("Yes", "&Yes", "&\xC4\xE0"),
      line("No", "&No", "&\xCD\xE5\xF2"),
      line("Warning", "Warning", "\xCF\xF0\xE5\xE4\xF3\xEF\xF0\xE5\xE6\xE4\xE5\xED\xE8\xE5"),
      line("Folder:", "Folder:", "\xCF\xE0\xEF\xEA\xE0:"),
      line("New Folder", "New Folder", "\xCD\xEE\xE2\xE0\xFF \xEF\xE0\xEF\xEA\xE0"),
      line("(None)", "(None)", "(\xCD\xE5\xF2)"),
      line("Preview", "Preview", "\xCF\xF0\xEE\xF1\xEC\xEE\xF2\xF0"),
  };
  // Both dialogs take the form's component. The folder browser is bound to it separately in each
  // case.
  open.SetLocLang(&lang);
  picture.SetLocLang(&lang);
  InspectingDialogs dialogs([&] { return &lang; });
  Installed installed(&dialogs);
  // Each case gives a language number, the charset number CurrentCharset must report, and the
  // UTF-16 texts every widget should then show.
  struct Case {
    int language;
    int charset;
    const char16_t *cancel, *open, *lookIn, *ok, *yes, *no, *warning, *folder, *newFolder, *none, *preview;
    const char16_t *title, *filter;
  } cases[] = {
      {2, 204, u"Отмена", u"&Открыть", u"Смотреть в:", u"ОК", u"&Да", u"&Нет", u"Предупреждение", u"Папка:",
       u"Новая папка", u"(Нет)", u"Просмотр", u"Открыть пакет", u"Файлы пакетов (*.dat *.DAT)"},
      {1, 0, u"Cancel", u"&Open", u"Look in:", u"OK", u"&Yes", u"&No", u"Warning", u"Folder:", u"New Folder",
       u"(None)", u"Preview", u"Open a pack", u"Pack files (*.dat *.DAT)"},
  };
  // The second language runs first, so the switch back to the first is checked as well.
  for (const auto& c : cases) {
    lang.SetActiveLanguage(c.language);
    // Fatal, so no text is compared under the wrong charset.
    ASSERT_EQ(lang.CurrentCharset(), c.charset);
    // Converts a case's UTF-16 literal for comparison with Qt's texts.
    const auto q = [](const char16_t* text) { return QString::fromUtf16(text); };
    EXPECT_EQ(button->text(), q(c.cancel)) << "the form's own button";

    // The form's open dialog, as its Execute shows it: labels, title and filter.
    QString reject, accept, lookIn, title, filter;
    // Reads the open dialog's reject and accept labels, look-in label, title and filters, then
    // cancels.
    dialogs.look = [&](QFileDialog& d, std::string&) {
      reject = d.labelText(QFileDialog::Reject);
      accept = d.labelText(QFileDialog::Accept);
      lookIn = d.labelText(QFileDialog::LookIn);
      title = d.windowTitle();
      filter = d.nameFilters().join(u";;");
      return false;
    };
    std::string chosen;
    EXPECT_FALSE(open.Execute(&form, "/tmp/", chosen));
    EXPECT_EQ(reject, q(c.cancel));
    // The accept button keeps its "&" hot-key mark, unlike the look-in label.
    EXPECT_EQ(accept, q(c.open));
    EXPECT_EQ(lookIn, q(c.lookIn)) << "without its hot-key mark";
    EXPECT_EQ(title, q(c.title));
    // The "Name|*.dat" filter reaches Qt as "Name (*.dat *.DAT)", with the pattern added again in
    // upper case.
    EXPECT_EQ(filter, q(c.filter));
    // A dialog of other code, through the program's dialogs.
    EXPECT_EQ(dialogs.Build(&form, TLocFileDialogKind::Save, "", "", "/tmp/")->labelText(QFileDialog::Reject), q(c.cancel));

    // Message boxes: buttons and standard titles, also a title given in the active language.
    TLocMessageBoxes boxes([&] { return &lang; });
    // A question box (last argument true) gets Yes and No buttons, and a title of the caller's own
    // is kept as given.
    auto question = boxes.Build(platform::MessageKind::Information, "Pakvue", "?", true);
    EXPECT_EQ(question->button(QMessageBox::Yes)->text(), q(c.yes));
    EXPECT_EQ(question->button(QMessageBox::No)->text(), q(c.no));
    EXPECT_EQ(question->windowTitle(), QStringLiteral("Pakvue"));
    auto warning = boxes.Build(platform::MessageKind::Warning, "", "?", false);
    // An empty title takes the translated standard title for a warning.
    EXPECT_EQ(warning->windowTitle(), q(c.warning));
    EXPECT_EQ(warning->button(QMessageBox::Ok)->text(), q(c.ok));
    // A title equal to the translated "Warning", or to "Avertissement", is replaced by the active
    // language's text like an empty one.
    EXPECT_EQ(boxes.Build(platform::MessageKind::Warning, lang.DialogText("Warning"), "?", false)->windowTitle(),
              q(c.warning));
    EXPECT_EQ(boxes.Build(platform::MessageKind::Warning, "Avertissement", "?", false)->windowTitle(), q(c.warning));

    // The folder browser and the picture dialog.
    TLocBrowseForFolder browser;
    // Bound per case, so each case's browser is built in that case's language.
    browser.SetLocLang(&lang);
    browser.SelectedDir = "/tmp";
    // Build gives the browser's window without showing it. Its FileName label, OK button and
    // new-folder action carry the component's texts.
    auto window = browser.Build(&form);
    EXPECT_EQ(window->labelText(QFileDialog::FileName), q(c.folder));
    EXPECT_EQ(window->labelText(QFileDialog::Accept), q(c.ok));
    // The new-folder action is found by its object name; a missing action fails the case before
    // its text is read.
    auto* action = window->findChild<QAction*>(QStringLiteral("qt_new_folder_action"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), q(c.newFolder));
    QFileDialog pictureWindow;
    pictureWindow.setOption(QFileDialog::DontUseNativeDialog);
    // Prepare adds the picture panel to a non-native dialog and translates the panel along with
    // the standard buttons.
    picture.Prepare(pictureWindow);
    EXPECT_EQ(pictureWindow.findChild<QLabel*>(QStringLiteral("PaintPanel"))->text(), q(c.none));
    EXPECT_EQ(pictureWindow.findChild<QToolButton*>(QStringLiteral("PreviewButton"))->toolTip(), q(c.preview));
    EXPECT_EQ(pictureWindow.labelText(QFileDialog::Reject), q(c.cancel));
  }
}

// Each test gets a temporary folder, a picture dialog filtered to JPG and PNG, and a Qt dialog.
// Open binds a component, prepares the dialog and finds the three added widgets by object name.
class PictureDialog : public ::testing::Test {
 protected:
  void Open(TLocCustomLang* lang) {
    picture.SetLocLang(lang);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    picture.Prepare(dialog);
    label = dialog.findChild<QLabel*>(QStringLiteral("PictureLabel"));
    paint = dialog.findChild<QLabel*>(QStringLiteral("PaintPanel"));
    preview = dialog.findChild<QToolButton*>(QStringLiteral("PreviewButton"));
    // A fatal assertion in a helper returns only from the helper, so the calling test goes on
    // after a failure here.
    ASSERT_TRUE(label && paint && preview);
  }
  // Gives a path inside the temporary folder; an empty name gives the folder itself.
  std::string File(const char* name) { return folder / name; }

  testing_support::TempFolder folder;
  TLocOpenPictureDialog picture{nullptr, "locOpenPictureDialog", "Images JPG, PNG|*.jpg;*.png"};
  QFileDialog dialog;
  QLabel *label = nullptr, *paint = nullptr;
  QToolButton* preview = nullptr;
};

TEST_F(PictureDialog, ShowsThePictureItsSizeAndAPreviewInTheComponentsLanguage) {
  auto lang = MarkedLang("B", 2);
  Open(lang.get());
  EXPECT_EQ(label->text(), Marked("B", "es", "Picture:"));
  EXPECT_EQ(paint->text(), Marked("B", "es", "(None)"));
  EXPECT_EQ(preview->toolTip(), Marked("B", "es", "Preview"));
  // Nothing is selected yet, so there is nothing to preview.
  EXPECT_FALSE(preview->isEnabled());
  EXPECT_EQ(dialog.labelText(QFileDialog::Accept), Marked("B", "es", "Open"));

  // A 30 x 20 picture is saved to disk, then announced through currentChanged as the selected
  // file.
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(File("led.png"))));
  emit dialog.currentChanged(QString::fromStdString(File("led.png")));
  // The label shows the picture's width by height in place of the translated "Picture:".
  EXPECT_EQ(label->text(), QStringLiteral("(30 x 20)"));
  EXPECT_TRUE(paint->text().isEmpty());
  EXPECT_FALSE(paint->pixmap().isNull());
  ASSERT_TRUE(preview->isEnabled());
  dialog.show();
  QTest::mouseClick(preview, Qt::LeftButton);
  // The preview window is a child of the dialog named PreviewForm, and its title is the translated
  // "Preview".
  auto* form = dialog.findChild<QDialog*>(QStringLiteral("PreviewForm"));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), Marked("B", "es", "Preview"));
  form->close();

  // A file that is not a picture, and a folder: back to the label and "(None)".
  testing_support::WriteFile(File("notes.txt"), "pas une image");
  // A text file and the folder itself: neither decodes as a picture.
  for (const char* name : {"notes.txt", ""}) {
    emit dialog.currentChanged(QString::fromStdString(File(name)));
    EXPECT_EQ(label->text(), Marked("B", "es", "Picture:")) << name;
    EXPECT_EQ(paint->text(), Marked("B", "es", "(None)")) << name;
    EXPECT_TRUE(paint->pixmap().isNull()) << name;
    EXPECT_FALSE(preview->isEnabled()) << name;
  }
}

TEST_F(PictureDialog, ItsLabelsTakeTheFontOfTheComponentsForm) {
  QWidget form;
  form.setObjectName(QStringLiteral("Form1"));
  // The font is set on the form that owns the component; the panel's labels take its family and
  // size.
  QFont font(QStringLiteral("Tahoma"), 13);
  form.setFont(font);
  TLocQtForm owner(&form);
  TLocLang lang(&owner);
  Open(&lang);
  EXPECT_EQ(label->font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(paint->font().pointSize(), 13);
}

TEST_F(PictureDialog, WithoutLocLangItsTextsAreQtsAndAHugePictureIsNotDecoded) {
  // With no component, the panel shows its built-in English texts and the buttons show Qt's.
  Open(nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("Picture:"));
  EXPECT_EQ(paint->text(), QStringLiteral("(None)"));
  EXPECT_EQ(preview->toolTip(), QStringLiteral("Preview"));
  EXPECT_EQ(dialog.labelText(QFileDialog::Accept), QtOwnLabel(QFileDialog::Accept));
  // A PNG whose header declares 100000 x 100000 pixels: refused before any pixel is read.
  const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 2, 0, 0, 0, 0x27, 0x30, 0x9c, 0x9f,
                                  0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e,
                                  0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
  testing_support::WriteFile(File("huge.png"), std::string(reinterpret_cast<const char*>(header), sizeof header));
  // Qt reads the declared size from the header alone, confirming that the file claims 100000 x
  // 100000.
  EXPECT_EQ(QImageReader(QString::fromStdString(File("huge.png"))).size(), QSize(100000, 100000));
  // The dialog turns the file down by its size: "(None)" stays, and Preview stays disabled.
  emit dialog.currentChanged(QString::fromStdString(File("huge.png")));
  EXPECT_EQ(paint->text(), QStringLiteral("(None)"));
  EXPECT_FALSE(preview->isEnabled());
}

TEST(FolderBrowser, FlagsCarryTheShellsValues) {
  const struct { TBIFlag flag; int value; } flags[] = {
      {TBIFlag::BrowseForComputer, 0x1000}, {TBIFlag::BrowseForPrinter, 0x2000}, {TBIFlag::BrowseIncludeFiles, 0x4000},
      {TBIFlag::BrowseIncludeURLs, 0x80},   {TBIFlag::DontGoBelowDomain, 0x2},  {TBIFlag::EditBox, 0x10},
      {TBIFlag::NewDialogStyle, 0x40},      {TBIFlag::ReturnFSAncestors, 0x8},  {TBIFlag::ReturnOnlyFSDirs, 0x1},
      {TBIFlag::Shareable, 0x8000},         {TBIFlag::StatusText, 0x4},         {TBIFlag::Validate, 0x20}};
  // BrowseFlagValue gives each flag the number listed beside it.
  for (const auto& f : flags) EXPECT_EQ(BrowseFlagValue(f.flag), f.value) << static_cast<int>(f.flag);
  TLocBrowseForFolder browser;
  EXPECT_EQ(browser.Flags, (TBIFlags{TBIFlag::ReturnFSAncestors, TBIFlag::ReturnOnlyFSDirs}));
  EXPECT_EQ(browser.RootFolder, TCSIDL::csDesktop);
  // The default flags add up to 0x8 + 0x1 = 0x9.
  EXPECT_EQ(browser.BrowseFlags(), 0x9);
  browser.Flags = {TBIFlag::EditBox, TBIFlag::NewDialogStyle, TBIFlag::ReturnFSAncestors, TBIFlag::ReturnOnlyFSDirs};
  // 0x10 + 0x40 + 0x8 + 0x1 = 0x59.
  EXPECT_EQ(browser.BrowseFlags(), 0x59);
  browser.CanCreateSpecialFolder = true;
  // CanCreateSpecialFolder adds 0x8000, the value the table gives Shareable, making 0x8059.
  EXPECT_EQ(browser.BrowseFlags(), 0x8059);
}

TEST(FolderBrowser, SpecialFoldersMapOntoThisSystem) {
  EXPECT_EQ(SpecialFolderPath(TCSIDL::csDesktop), "") << "the whole file system";
  EXPECT_EQ(SpecialFolderPath(TCSIDL::csDrives), "");
  EXPECT_EQ(SpecialFolderPath(TCSIDL::csPrinters), "") << "no such folder here";
  // The profile maps to the home folder; pictures and documents map to Qt's writable standard
  // locations.
  EXPECT_EQ(SpecialFolderPath(TCSIDL::csProfile), platform::FromQ(QDir::homePath()));
  EXPECT_EQ(SpecialFolderPath(TCSIDL::csMyPictures),
            platform::FromQ(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)));
  EXPECT_EQ(SpecialFolderPath(TCSIDL::csPersonal),
            platform::FromQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
}

TEST(FolderBrowser, OptionsShapeTheWindow) {
  TLocBrowseForFolder browser;
  browser.SelectedDir = "/tmp";
  // Default options: no edit box, not the new dialog style, files hidden, no status text.
  auto plain = browser.Build(nullptr);
  EXPECT_TRUE(plain->findChild<QWidget*>(QStringLiteral("fileNameEdit"))->isHidden()) << "no edit box";
  EXPECT_TRUE(plain->testOption(QFileDialog::ReadOnly)) << "old style: no new folder";
  EXPECT_TRUE(plain->testOption(QFileDialog::ShowDirsOnly));
  EXPECT_EQ(plain->fileMode(), QFileDialog::Directory);
  EXPECT_EQ(plain->findChild<QLabel*>(QStringLiteral("StatusText")), nullptr);
  EXPECT_EQ(plain->directory().absolutePath(), QStringLiteral("/tmp"));
  // With the default options none of SharedPlaces is in the sidebar; with the full options below,
  // each one is.
  for (const std::string& place : SharedPlaces())
    EXPECT_FALSE(plain->sidebarUrls().contains(QUrl::fromLocalFile(platform::ToQ(place)))) << place;
  // Destroys the first window before the second Build.
  plain.reset();

  browser.Flags = {TBIFlag::EditBox, TBIFlag::NewDialogStyle, TBIFlag::BrowseIncludeFiles, TBIFlag::StatusText};
  browser.CanCreateSpecialFolder = true;
  browser.DialogCaption = "Choisir";
  browser.Title = "Dossier des images";
  auto full = browser.Build(nullptr);
  EXPECT_FALSE(full->findChild<QWidget*>(QStringLiteral("fileNameEdit"))->isHidden());
  EXPECT_FALSE(full->testOption(QFileDialog::ReadOnly));
  EXPECT_FALSE(full->testOption(QFileDialog::ShowDirsOnly)) << "files listed too";
  EXPECT_EQ(full->windowTitle(), QStringLiteral("Choisir"));
  auto* status = full->findChild<QLabel*>(QStringLiteral("StatusText"));
  ASSERT_NE(status, nullptr);
  // The status label follows the current item: currentChanged writes its path there.
  emit full->currentChanged(QStringLiteral("/tmp"));
  EXPECT_EQ(status->text(), QStringLiteral("/tmp"));
  ASSERT_FALSE(SharedPlaces().empty()) << "/mnt or /media";
  for (const std::string& place : SharedPlaces())
    EXPECT_TRUE(full->sidebarUrls().contains(QUrl::fromLocalFile(platform::ToQ(place)))) << place;
}

// The title stands on its own row above the folder bar and the tree, whether or not a
// caption names the window; without a caption the title names the window too.
TEST(FolderBrowser, TheTitleStandsAboveTheTree) {
  // With no caption, the window takes the title; with a caption, the caption wins. An empty title
  // gets no row at all.
  const struct {
    const char* caption;
    const char* title;
    const char* windowTitle;
  } cases[] = {
      {"", "Dossier de destination des fichiers POV à générer:", "Dossier de destination des fichiers POV à générer:"},
      {"Choisir un dossier", "POV generated file path:", "Choisir un dossier"},
      {"Choisir un dossier", "", "Choisir un dossier"},
  };
  for (const auto& c : cases) {
    TLocBrowseForFolder browser;
    browser.Flags = {TBIFlag::EditBox, TBIFlag::NewDialogStyle, TBIFlag::StatusText};
    browser.DialogCaption = c.caption;
    browser.Title = c.title;
    browser.SelectedDir = "/tmp";
    auto window = browser.Build(nullptr);
    // Shown so that the layout runs and the positions and isVisible reflect it.
    window->show();
    EXPECT_EQ(window->windowTitle(), platform::ToQ(c.windowTitle)) << c.title;
    auto* title = window->findChild<QLabel*>(QStringLiteral("TitleText"));
    if (!*c.title) {
      EXPECT_EQ(title, nullptr) << "no title, no row for it";
      continue;
    }
    ASSERT_NE(title, nullptr) << c.title;
    EXPECT_EQ(title->text(), platform::ToQ(c.title));
    EXPECT_TRUE(title->isVisible());
    // Above the folder bar, which is above the tree; the status line stays under it all.
    auto* lookIn = window->findChild<QWidget*>(QStringLiteral("lookInCombo"));
    // The splitter holds the folder tree and list, so its top edge is where the tree starts.
    auto* tree = window->findChild<QWidget*>(QStringLiteral("splitter"));
    auto* status = window->findChild<QLabel*>(QStringLiteral("StatusText"));
    ASSERT_TRUE(lookIn && tree && status);
    // The y of a widget's top edge in window coordinates, so widgets with different parents can be
    // compared.
    const auto top = [&](QWidget* w) { return w->mapTo(window.get(), QPoint(0, 0)).y(); };
    // The title's bottom edge must not reach below the folder bar's top.
    EXPECT_LE(top(title) + title->height(), top(lookIn)) << c.title;
    EXPECT_LT(top(lookIn), top(tree));
    EXPECT_GE(top(status), top(tree) + tree->height());
  }
}

TEST(FolderBrowser, EventsReachTheComponent) {
  testing_support::TempFolder folder;
  std::filesystem::create_directory(folder / "images");
  TLocBrowseForFolder browser;
  browser.Flags = {TBIFlag::EditBox, TBIFlag::Validate};
  // Relative names typed later resolve against this folder.
  browser.SelectedDir = folder.path();
  int shows = 0;
  QFileDialog* shownWindow = nullptr;
  std::vector<std::string> selections, failures;
  browser.OnShow = [&](TLocBrowseForFolder* sender) {
    ++shows;
    shownWindow = sender->Window();
  };
  browser.OnSelectionChanged = [&](TLocBrowseForFolder*, const std::string& path) { selections.push_back(path); };
  browser.OnValidateFailed = [&](TLocBrowseForFolder*, const std::string& typed) { failures.push_back(typed); };
  auto window = browser.Build(nullptr);
  EXPECT_EQ(browser.Window(), window.get());
  window->show();
  window->hide();
  // Shown, hidden and shown again, yet OnShow ran once: only the first showing reports.
  window->show();
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(shownWindow, window.get());
  // currentChanged reaches OnSelectionChanged with the same path.
  emit window->currentChanged(QString::fromStdString((folder / "images")));
  EXPECT_EQ(selections, (std::vector<std::string>{(folder / "images")}));

  // A typed name that names no folder: reported, and the browser stays open.
  auto* edit = window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  edit->setText(QStringLiteral("pas_ici"));
  // Invoked by name, as the OK button would be. With Validate set, a name that matches no folder
  // goes to OnValidateFailed as typed, and the window stays open.
  QMetaObject::invokeMethod(window.get(), "accept");
  EXPECT_EQ(failures, (std::vector<std::string>{"pas_ici"}));
  EXPECT_TRUE(window->isVisible());
  // The refused accept leaves no Accepted result behind.
  EXPECT_NE(window->result(), QDialog::Accepted);
  browser.OnValidateFailed = nullptr;  // also without anyone told
  QMetaObject::invokeMethod(window.get(), "accept");
  EXPECT_TRUE(window->isVisible());
  // A folder that exists is chosen.
  edit->setText(QStringLiteral("images"));
  // "images" resolves against the current folder and is accepted, ending the dialog with Accepted.
  QMetaObject::invokeMethod(window.get(), "accept");
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_EQ(QDir(window->selectedFiles().value(0)).absolutePath(),
            QDir(QString::fromStdString((folder / "images"))).absolutePath());
  // Destroying the window clears the browser's reference to it.
  window.reset();
  EXPECT_EQ(browser.Window(), nullptr);
}

TEST(FolderBrowser, TheBrowserKeepsToItsRoot) {
  const QString home = QDir::homePath();
  // A home folder at "/" would leave no place outside the root to try.
  ASSERT_NE(home, QStringLiteral("/"));
  TLocBrowseForFolder browser;
  browser.Flags = {TBIFlag::EditBox, TBIFlag::Validate};
  browser.RootFolder = TCSIDL::csProfile;
  browser.SelectedDir = "/usr";  // outside the root: the browser opens on the root
  std::vector<std::string> failures;
  browser.OnValidateFailed = [&](TLocBrowseForFolder*, const std::string& typed) { failures.push_back(typed); };
  auto window = browser.Build(nullptr);
  EXPECT_EQ(window->directory().absolutePath(), QDir(home).absolutePath());
  // The sidebar holds the root alone.
  EXPECT_EQ(window->sidebarUrls(), QList<QUrl>{QUrl::fromLocalFile(home)});
  window->setDirectory(QStringLiteral("/"));
  // Entering "/" above the root sends the dialog back to the root.
  emit window->directoryEntered(QStringLiteral("/"));
  EXPECT_EQ(window->directory().absolutePath(), QDir(home).absolutePath()) << "back to the root";
  // An absolute path outside the root is typed; it must be refused as a choice.
  window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("/usr"));
  window->show();
  QMetaObject::invokeMethod(window.get(), "accept");
  EXPECT_EQ(failures, (std::vector<std::string>{"/usr"})) << "a folder outside the root is no choice";
  EXPECT_TRUE(window->isVisible());
}

TEST(FolderBrowser, ExecuteShowsItselfThroughTheProgramsDialogs) {
  // The main window's component is in language 2 (es); the browser's own is in language 1 (fr).
  auto mainWindow = MarkedLang("A"), own = MarkedLang("B", 1);
  InspectingDialogs dialogs([&] { return mainWindow.get(); });
  Installed installed(&dialogs);
  TLocBrowseForFolder browser;
  browser.Title = "Dossier de destination";
  browser.SelectedDir = "/tmp";
  bool windowWasTheBrowsers = false;
  QString folderLabel, newFolder;
  dialogs.look = [&](QFileDialog& d, std::string& chosen) {
    // The window handed to look must be the one Window() reports while Execute runs.
    windowWasTheBrowsers = browser.Window() == &d;
    folderLabel = d.labelText(QFileDialog::FileName);
    auto* action = d.findChild<QAction*>(QStringLiteral("qt_new_folder_action"));
    newFolder = action ? action->text() : QString();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Dossier de destination"));
    // look fills the out path and returns true, like a confirmed choice; Execute copies the path
    // into SelectedDir.
    chosen = "/tmp/x";
    return true;
  };
  browser.SetLocLang(own.get());
  ASSERT_TRUE(browser.Execute(nullptr));
  EXPECT_TRUE(windowWasTheBrowsers);
  EXPECT_EQ(folderLabel, Marked("B", "fr", "Folder:"));
  EXPECT_EQ(newFolder, Marked("B", "fr", "New Folder"));
  EXPECT_EQ(browser.SelectedDir, "/tmp/x");
  // Without locLang: Qt's own label, not the main window's.
  browser.SetLocLang(nullptr);
  // Without a component, Execute still runs, and the label must not fall back to the main window's
  // text.
  ASSERT_TRUE(browser.Execute(nullptr));
  EXPECT_NE(folderLabel, Marked("A", "es", "Folder:"));
  // Cancelled: false, and the folder as it was.
  dialogs.look = [](QFileDialog&, std::string&) { return false; };
  // Cancelled: Execute returns false and SelectedDir keeps the earlier choice.
  EXPECT_FALSE(browser.Execute(nullptr));
  EXPECT_EQ(browser.SelectedDir, "/tmp/x");
  // No browser remains marked as executing once Execute has returned.
  EXPECT_EQ(TLocBrowseForFolder::Executing(), nullptr);
}

}  // namespace
