// F1 in a window asks the application for the help file's page of that window, by its
// context id, and the help hook opens it in the viewer.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <memory>

#include "app/image_window.h"
#include "app/line_editor.h"
#include "app/package_list_dialog.h"
#include "app/component_search_window.h"
#include "app/main_window.h"
#include "app/about_box.h"
#include "common/help_router.h"
#include "engine/gui/component_3d_options_dialog.h"
#include "engine/component_3d_options.h"
#include "app_support.h"

namespace {

// Records the help requests the application receives.
struct HelpRequests {
  std::vector<std::pair<int, int>> seen;
  HelpRequests() {
    ApplicationOnHelp = [this](uint16_t command, int32_t data, bool& callHelp) {
      seen.emplace_back(command, data);
      callHelp = false;
      return true;
    };
  }
  ~HelpRequests() { ApplicationOnHelp = nullptr; }
};

}  // namespace

TEST(HelpKeys, F1AsksForTheDialogsPage) {
  TOption3D option{};
  struct Case {
    std::unique_ptr<QWidget> dialog;
    int context;
  } cases[4];
  cases[0] = {std::make_unique<TDlg100>(), 100};
  cases[1] = {std::make_unique<TDlg102>(), 102};
  cases[2] = {std::make_unique<TDlg3DOption>(option), 200};
  cases[3] = {std::make_unique<TDlgInfo>(), 300};
  for (auto& c : cases) {
    HelpRequests requests;
    c.dialog->show();
    c.dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.dialog.get())) << c.context;
    QTest::keyClick(c.dialog.get(), Qt::Key_F1);
    ASSERT_EQ(requests.seen.size(), 1u) << c.context;
    EXPECT_EQ(requests.seen[0], std::make_pair(1, c.context));
    c.dialog->hide();
  }
}

TEST(HelpKeys, F1AsksForThePageOfTheWindowThatHasTheFocus) {
  RunningProgram program;
  TDlg101 editor;
  struct Case {
    QWidget* window;
    QWidget* focus;  // a control of the window, as the user leaves the focus there
    int context;
  } cases[] = {
      {program.child.get(), program.w().LB, 10},
      {&editor, editor.Edit00, 101},
      {program.search.get(), program.search->EditC, 135},
  };
  for (auto& c : cases) {
    HelpRequests requests;
    c.window->show();
    c.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.window)) << c.context;
    c.focus->setFocus();
    QTest::keyClick(c.focus, Qt::Key_F1);
    ASSERT_EQ(requests.seen.size(), 1u) << c.context;
    EXPECT_EQ(requests.seen[0], std::make_pair(1, c.context));
    c.window->hide();
  }
}
