// The program's standard dialogs: each takes the translation component its locLang names,
// and the folder buttons go through the translation form's folder browser.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/line_editor.h"
#include "app/translation_form.h"
#include "app/main_window.h"
#include "app_support.h"
#include "engine/engine.h"
#include "localisation/gui/translated_dialogs.h"
#include "localisation/gui/loc_form.h"
#include "platform/qtext.h"

namespace {

// Open and save dialogs take the child form's language, while the picture dialogs and the
// translation form's folder browser have no LocLang.
TEST(ProgramDialogs, EachTakesTheComponentItsLocLangNames) {
  RunningProgram p;
  TChild& child = p.w();
  EXPECT_EQ(child.locOpenDialog->LocLang(), FormLang(&child));
  EXPECT_EQ(child.locSaveDialog->LocLang(), FormLang(&child));
  EXPECT_EQ(child.locSaveDialog->DefaultExt, "txt");
  EXPECT_EQ(child.locOpenPictureDialog->LocLang(), nullptr) << "Qt's own texts";
  TDlg101 editor(&child);
  EXPECT_EQ(editor.locOpenPictureDialog->LocLang(), nullptr);
  const TLocBrowseForFolder& browser = FTrad->locBrowseForFolder;
  EXPECT_EQ(browser.LocLang(), nullptr);
  // The flags are compared as one whole set, so an extra or missing flag fails here.
  EXPECT_EQ(browser.Flags, (TBIFlags{TBIFlag::EditBox, TBIFlag::NewDialogStyle, TBIFlag::ReturnFSAncestors,
                                     TBIFlag::ReturnOnlyFSDirs}));
  EXPECT_EQ(browser.RootFolder, TCSIDL::csDesktop);
  EXPECT_FALSE(browser.CanCreateSpecialFolder);
}

TEST(ProgramDialogs, FolderButtonsUseTheTranslationFormsBrowser) {
  RunningProgram p;
  TChild& child = p.w();
  // dir_pv is kept from before the click because the browser must open on its part up to and
  // including the last '/'; "/t/pov/povray" would give "/t/pov/".
  const std::string before = dir_pv;
  // The scripted answer has no trailing slash: dir_pv gains one, but the browser's SelectedDir
  // keeps the answer as given.
  p.dialogs.answers = {p.tree.root / "pov"};
  QTest::mouseClick(child.Button4, Qt::LeftButton);
  EXPECT_EQ(dir_pv, p.tree.root / "pov/");
  EXPECT_EQ(FTrad->locBrowseForFolder.SelectedDir, p.tree.root / "pov");
  ASSERT_FALSE(p.dialogs.initials.empty());
  EXPECT_EQ(p.dialogs.initials.back(), before.substr(0, before.rfind('/') + 1));
  // Cancelled: the folder and the browser's selection stay.
  p.dialogs.answers = {""};
  QTest::mouseClick(child.Button4, Qt::LeftButton);
  EXPECT_EQ(dir_pv, p.tree.root / "pov/");
  EXPECT_EQ(FTrad->locBrowseForFolder.SelectedDir, p.tree.root / "pov/") << "the folder it was opened on";
}

// The all-lines command's prompt stands above the tree of the translation form's browser.
TEST(ProgramDialogs, TheBrowserShowsItsPromptAboveTheTree) {
  RunningProgram p;
  TChild& child = p.w();
  // The program's dialogs, but the browser is built and looked at instead of run.
  struct Looking : TLocFileDialogs {
    Looking() : TLocFileDialogs(nullptr) {}
    bool ChooseFolder(QWidget* owner, const std::string& title, const std::string& initial,
                      std::string&) override {
      auto window = Build(owner, TLocFileDialogKind::Folder, title, "", initial);
      auto* label = window->findChild<QLabel*>(QStringLiteral("TitleText"));
      shown = label ? label->text() : QString();
      caption = window->windowTitle();
      return false;
    }
    QString shown, caption;
  } looking;
  // SetDialogs returns the dialogs it replaces, and the last line restores them so the scripted
  // answers stay in place.
  platform::FileDialogs* const scripted = platform::SetDialogs(&looking);
  const std::string prompt = "Dossier de destination des fichiers POV à générer:";
  FTrad->locBrowseForFolder.DialogCaption = "Pakvue";
  EXPECT_EQ(SelectFolderPrompt(&child, p.tree.root / "3D/", prompt), p.tree.root / "3D/");
  EXPECT_EQ(looking.shown, platform::ToQ(prompt));
  EXPECT_EQ(looking.caption, QStringLiteral("Pakvue"));
  // With an empty DialogCaption the window title falls back to the prompt text.
  FTrad->locBrowseForFolder.DialogCaption.clear();
  SelectFolderPrompt(&child, p.tree.root / "3D/", prompt);
  EXPECT_EQ(looking.shown, platform::ToQ(prompt));
  EXPECT_EQ(looking.caption, platform::ToQ(prompt));
  platform::SetDialogs(scripted);
}

}  // namespace
