// The program's standard dialogs: each takes the translation component its locLang names,
// and the folder buttons go through the translation form's folder browser.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/line_editor.h"
#include "app/translation_form.h"
#include "app/main_window.h"
#include "app_support.h"
#include "engine/engine.h"
#include "localisation/gui/translated_dialogs.h"
#include "localisation/gui/loc_form.h"

namespace {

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
  EXPECT_EQ(browser.Flags, (TBIFlags{TBIFlag::EditBox, TBIFlag::NewDialogStyle, TBIFlag::ReturnFSAncestors,
                                     TBIFlag::ReturnOnlyFSDirs}));
  EXPECT_EQ(browser.RootFolder, TCSIDL::csDesktop);
  EXPECT_FALSE(browser.CanCreateSpecialFolder);
}

TEST(ProgramDialogs, FolderButtonsUseTheTranslationFormsBrowser) {
  RunningProgram p;
  TChild& child = p.w();
  const std::string before = dir_pv;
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

}  // namespace
