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
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>

#include "localisation/gui/translated_dialogs.h"
#include "localisation/gui/loc_qt_properties.h"
#include "platform/gui/file_dialogs.h"
#include "platform/qtext.h"
#include "test_support.h"

namespace {

std::string L3(const std::string& key, const char* fr, const char* es, const char* en) {
  return key + '\x01' + fr + '\x01' + es + '\x01' + en + '\x01';
}

// A three-language component in `language` whose dialog texts carry `mark` ("A" or "B"), so
// that a label shows which component translated it.
std::unique_ptr<TLocLang> MarkedLang(const std::string& mark, int language = 2) {
  auto lang = std::make_unique<TLocLang>(nullptr);
  lang->SetLangNames({"Francais", "Spanish", "Anglais"});
  for (const char* key : {"Look in:", "File name:", "Files of type:", "Open", "Save", "Save in:", "Save as type:",
                          "Cancel", "Folder:", "OK", "Picture:", "(None)", "Preview", "New Folder"})
    lang->DlgsCaptions.push_back(L3(key, (mark + " fr " + key).c_str(), (mark + " es " + key).c_str(),
                                    (mark + " en " + key).c_str()));
  lang->SetActiveLanguage(language);
  return lang;
}

QString Marked(const std::string& mark, const char* language, const char* key) {
  return platform::ToQ(mark + " " + language + " " + key);
}

// The program's file dialogs, but each dialog is built and looked at instead of run.
class InspectingDialogs : public TLocFileDialogs {
 public:
  using TLocFileDialogs::TLocFileDialogs;
  InspectingDialogs() : TLocFileDialogs(nullptr) {}
  std::function<bool(QFileDialog&, std::string&)> look = [](QFileDialog&, std::string&) { return false; };
  bool ChooseFolder(QWidget* owner, const std::string& title, const std::string& initial, std::string& chosen) override {
    return look(*Build(owner, TLocFileDialogKind::Folder, title, "", initial), chosen);
  }
  bool OpenFile(QWidget* owner, const std::string& title, const std::string& filter, const std::string& initial,
                std::string& chosen) override {
    return look(*Build(owner, TLocFileDialogKind::Open, title, filter, initial), chosen);
  }
  bool SaveFile(QWidget* owner, const std::string& title, const std::string& filter, const std::string&,
                const std::string& initial, std::string& chosen) override {
    return look(*Build(owner, TLocFileDialogKind::Save, title, filter, initial), chosen);
  }
};

// Installs dialogs for the length of a test.
struct Installed {
  explicit Installed(platform::FileDialogs* d) : previous(platform::SetDialogs(d)) {}
  ~Installed() { platform::SetDialogs(previous); }
  platform::FileDialogs* previous;
};

QString QtOwnLabel(QFileDialog::DialogLabel label, bool save = false) {
  QFileDialog reference;
  reference.setOption(QFileDialog::DontUseNativeDialog);
  if (save) reference.setAcceptMode(QFileDialog::AcceptSave);
  return reference.labelText(label);
}

TEST(LocDialogs, EachDialogTakesTheComponentItsLocLangNames) {
  auto mainWindow = MarkedLang("A"), own = MarkedLang("B", 3);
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
  EXPECT_FALSE(open.Execute(nullptr, "/tmp/", chosen));
  EXPECT_EQ(lookIn, Marked("B", "en", "Look in:")) << "its own component, in that component's language";
  EXPECT_EQ(accept, Marked("B", "en", "Open"));
  // Without locLang: Qt's own texts, not the main window's.
  EXPECT_FALSE(save.Execute(nullptr, "/tmp/", chosen));
  EXPECT_EQ(accept, QtOwnLabel(QFileDialog::Accept, true));
  EXPECT_EQ(lookIn, QtOwnLabel(QFileDialog::LookIn, true));
  // A dialog shown by other code takes the source's component.
  EXPECT_FALSE(dialogs.OpenFile(nullptr, "", "", "/tmp/", chosen));
  EXPECT_EQ(accept, Marked("A", "es", "Open"));
  EXPECT_EQ(TLocOpenDialog::Executing(), nullptr);
}

TEST(LocDialogs, LocLangBecomesNoneWhenItsComponentGoes) {
  auto lang = MarkedLang("A");
  TLocOpenDialog open(nullptr, "locOpenDialog", "");
  TLocBrowseForFolder browser;
  EXPECT_FALSE(lang->NeedAllDlgs());
  open.SetLocLang(lang.get());
  browser.SetLocLang(lang.get());
  EXPECT_TRUE(lang->NeedAllDlgs()) << "setting locLang turns NeedAllDlgs on";
  {
    TLocSaveDialog gone(nullptr, "locSaveDialog", "");
    gone.SetLocLang(lang.get());  // a dialog that goes first unregisters itself
  }
  auto other = MarkedLang("B");
  open.SetLocLang(other.get());
  open.SetLocLang(lang.get());  // replaced twice: only the last reference is kept
  lang.reset();
  EXPECT_EQ(open.LocLang(), nullptr);
  EXPECT_EQ(browser.LocLang(), nullptr);
  other.reset();  // the first reference was dropped: nothing points at it any more
  EXPECT_EQ(open.LocLang(), nullptr);
  // The dialogs still work, with Qt's own texts.
  QFileDialog d;
  d.setOption(QFileDialog::DontUseNativeDialog);
  open.Prepare(d);
  EXPECT_EQ(d.labelText(QFileDialog::Accept), QtOwnLabel(QFileDialog::Accept));
}

class PictureDialog : public ::testing::Test {
 protected:
  void Open(TLocCustomLang* lang) {
    picture.SetLocLang(lang);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    picture.Prepare(dialog);
    label = dialog.findChild<QLabel*>(QStringLiteral("PictureLabel"));
    paint = dialog.findChild<QLabel*>(QStringLiteral("PaintPanel"));
    preview = dialog.findChild<QToolButton*>(QStringLiteral("PreviewButton"));
    ASSERT_TRUE(label && paint && preview);
  }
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
  EXPECT_FALSE(preview->isEnabled());
  EXPECT_EQ(dialog.labelText(QFileDialog::Accept), Marked("B", "es", "Open"));

  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(File("led.png"))));
  emit dialog.currentChanged(QString::fromStdString(File("led.png")));
  EXPECT_EQ(label->text(), QStringLiteral("(30 x 20)"));
  EXPECT_TRUE(paint->text().isEmpty());
  EXPECT_FALSE(paint->pixmap().isNull());
  ASSERT_TRUE(preview->isEnabled());
  dialog.show();
  QTest::mouseClick(preview, Qt::LeftButton);
  auto* form = dialog.findChild<QDialog*>(QStringLiteral("PreviewForm"));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), Marked("B", "es", "Preview"));
  form->close();

  // A file that is not a picture, and a folder: back to the label and "(None)".
  testing_support::WriteFile(File("notes.txt"), "pas une image");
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
  QFont font(QStringLiteral("Tahoma"), 13);
  form.setFont(font);
  TLocQtForm owner(&form);
  TLocLang lang(&owner);
  Open(&lang);
  EXPECT_EQ(label->font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(paint->font().pointSize(), 13);
}

TEST_F(PictureDialog, WithoutLocLangItsTextsAreQtsAndAHugePictureIsNotDecoded) {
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
  EXPECT_EQ(QImageReader(QString::fromStdString(File("huge.png"))).size(), QSize(100000, 100000));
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
  for (const auto& f : flags) EXPECT_EQ(BrowseFlagValue(f.flag), f.value) << static_cast<int>(f.flag);
  TLocBrowseForFolder browser;
  EXPECT_EQ(browser.Flags, (TBIFlags{TBIFlag::ReturnFSAncestors, TBIFlag::ReturnOnlyFSDirs}));
  EXPECT_EQ(browser.RootFolder, TCSIDL::csDesktop);
  EXPECT_EQ(browser.BrowseFlags(), 0x9);
  browser.Flags = {TBIFlag::EditBox, TBIFlag::NewDialogStyle, TBIFlag::ReturnFSAncestors, TBIFlag::ReturnOnlyFSDirs};
  EXPECT_EQ(browser.BrowseFlags(), 0x59);
  browser.CanCreateSpecialFolder = true;
  EXPECT_EQ(browser.BrowseFlags(), 0x8059);
}

TEST(FolderBrowser, SpecialFoldersMapOntoThisSystem) {
  EXPECT_EQ(SpecialFolderPath(TCSIDL::csDesktop), "") << "the whole file system";
  EXPECT_EQ(SpecialFolderPath(TCSIDL::csDrives), "");
  EXPECT_EQ(SpecialFolderPath(TCSIDL::csPrinters), "") << "no such folder here";
  EXPECT_EQ(SpecialFolderPath(TCSIDL::csProfile), platform::FromQ(QDir::homePath()));
  EXPECT_EQ(SpecialFolderPath(TCSIDL::csMyPictures),
            platform::FromQ(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)));
  EXPECT_EQ(SpecialFolderPath(TCSIDL::csPersonal),
            platform::FromQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
}

TEST(FolderBrowser, OptionsShapeTheWindow) {
  TLocBrowseForFolder browser;
  browser.SelectedDir = "/tmp";
  auto plain = browser.Build(nullptr);
  EXPECT_TRUE(plain->findChild<QWidget*>(QStringLiteral("fileNameEdit"))->isHidden()) << "no edit box";
  EXPECT_TRUE(plain->testOption(QFileDialog::ReadOnly)) << "old style: no new folder";
  EXPECT_TRUE(plain->testOption(QFileDialog::ShowDirsOnly));
  EXPECT_EQ(plain->fileMode(), QFileDialog::Directory);
  EXPECT_EQ(plain->findChild<QLabel*>(QStringLiteral("StatusText")), nullptr);
  EXPECT_EQ(plain->directory().absolutePath(), QStringLiteral("/tmp"));
  for (const std::string& place : SharedPlaces())
    EXPECT_FALSE(plain->sidebarUrls().contains(QUrl::fromLocalFile(platform::ToQ(place)))) << place;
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
  emit full->currentChanged(QStringLiteral("/tmp"));
  EXPECT_EQ(status->text(), QStringLiteral("/tmp"));
  ASSERT_FALSE(SharedPlaces().empty()) << "/mnt or /media";
  for (const std::string& place : SharedPlaces())
    EXPECT_TRUE(full->sidebarUrls().contains(QUrl::fromLocalFile(platform::ToQ(place)))) << place;
}

// The title stands on its own row above the folder bar and the tree, whether or not a
// caption names the window; without a caption the title names the window too.
TEST(FolderBrowser, TheTitleStandsAboveTheTree) {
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
    auto* tree = window->findChild<QWidget*>(QStringLiteral("splitter"));
    auto* status = window->findChild<QLabel*>(QStringLiteral("StatusText"));
    ASSERT_TRUE(lookIn && tree && status);
    const auto top = [&](QWidget* w) { return w->mapTo(window.get(), QPoint(0, 0)).y(); };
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
  window->show();
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(shownWindow, window.get());
  emit window->currentChanged(QString::fromStdString((folder / "images")));
  EXPECT_EQ(selections, (std::vector<std::string>{(folder / "images")}));

  // A typed name that names no folder: reported, and the browser stays open.
  auto* edit = window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  edit->setText(QStringLiteral("pas_ici"));
  QMetaObject::invokeMethod(window.get(), "accept");
  EXPECT_EQ(failures, (std::vector<std::string>{"pas_ici"}));
  EXPECT_TRUE(window->isVisible());
  EXPECT_NE(window->result(), QDialog::Accepted);
  browser.OnValidateFailed = nullptr;  // also without anyone told
  QMetaObject::invokeMethod(window.get(), "accept");
  EXPECT_TRUE(window->isVisible());
  // A folder that exists is chosen.
  edit->setText(QStringLiteral("images"));
  QMetaObject::invokeMethod(window.get(), "accept");
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_EQ(QDir(window->selectedFiles().value(0)).absolutePath(),
            QDir(QString::fromStdString((folder / "images"))).absolutePath());
  window.reset();
  EXPECT_EQ(browser.Window(), nullptr);
}

TEST(FolderBrowser, TheBrowserKeepsToItsRoot) {
  const QString home = QDir::homePath();
  ASSERT_NE(home, QStringLiteral("/"));
  TLocBrowseForFolder browser;
  browser.Flags = {TBIFlag::EditBox, TBIFlag::Validate};
  browser.RootFolder = TCSIDL::csProfile;
  browser.SelectedDir = "/usr";  // outside the root: the browser opens on the root
  std::vector<std::string> failures;
  browser.OnValidateFailed = [&](TLocBrowseForFolder*, const std::string& typed) { failures.push_back(typed); };
  auto window = browser.Build(nullptr);
  EXPECT_EQ(window->directory().absolutePath(), QDir(home).absolutePath());
  EXPECT_EQ(window->sidebarUrls(), QList<QUrl>{QUrl::fromLocalFile(home)});
  window->setDirectory(QStringLiteral("/"));
  emit window->directoryEntered(QStringLiteral("/"));
  EXPECT_EQ(window->directory().absolutePath(), QDir(home).absolutePath()) << "back to the root";
  window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("/usr"));
  window->show();
  QMetaObject::invokeMethod(window.get(), "accept");
  EXPECT_EQ(failures, (std::vector<std::string>{"/usr"})) << "a folder outside the root is no choice";
  EXPECT_TRUE(window->isVisible());
}

TEST(FolderBrowser, ExecuteShowsItselfThroughTheProgramsDialogs) {
  auto mainWindow = MarkedLang("A"), own = MarkedLang("B", 1);
  InspectingDialogs dialogs([&] { return mainWindow.get(); });
  Installed installed(&dialogs);
  TLocBrowseForFolder browser;
  browser.Title = "Dossier de destination";
  browser.SelectedDir = "/tmp";
  bool windowWasTheBrowsers = false;
  QString folderLabel, newFolder;
  dialogs.look = [&](QFileDialog& d, std::string& chosen) {
    windowWasTheBrowsers = browser.Window() == &d;
    folderLabel = d.labelText(QFileDialog::FileName);
    auto* action = d.findChild<QAction*>(QStringLiteral("qt_new_folder_action"));
    newFolder = action ? action->text() : QString();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Dossier de destination"));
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
  ASSERT_TRUE(browser.Execute(nullptr));
  EXPECT_NE(folderLabel, Marked("A", "es", "Folder:"));
  // Cancelled: false, and the folder as it was.
  dialogs.look = [](QFileDialog&, std::string&) { return false; };
  EXPECT_FALSE(browser.Execute(nullptr));
  EXPECT_EQ(browser.SelectedDir, "/tmp/x");
  EXPECT_EQ(TLocBrowseForFolder::Executing(), nullptr);
}

}  // namespace
