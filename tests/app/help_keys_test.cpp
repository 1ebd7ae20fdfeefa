// F1 in a dialog asks the application for the help file's page of that dialog, by its
// context id, and the help hook opens it in the viewer.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "app/Dial100.h"
#include "app/Dial102.h"
#include "app/dialinfo.h"
#include "common/help_funcs.h"
#include "engine/gui/u3D_OptionPac_dialog.h"
#include "engine/u3D_OptionPac.h"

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
