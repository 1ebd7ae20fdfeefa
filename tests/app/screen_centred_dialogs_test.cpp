// The dialogs that open centred on the screen: the package list, the image window, the about
// box and the 3D option dialog each open with their frame centred on the available area of
// the screen, wherever the window that opens them stands (Qt would centre them over it).
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <string>

#include "app/about_box.h"
#include "app/image_window.h"
#include "app/line_editor.h"
#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "app/package_list_dialog.h"
#include "app_support.h"
#include "engine/gui/component_3d_options_dialog.h"
#include "modal_answer.h"
#include "platform/textfile.h"

namespace {

std::string PackLine(const std::string& macro) {
  std::string s = "DIL8;SO8:";
  for (int i = 1; i <= 30; ++i) s += "0:";
  return s + macro + ":DE:FR";
}

}  // namespace

// Each dialog, opened as the user opens it, beside a main window standing near a corner of
// the screen and beside one across its middle; the image window from the main window and from
// the line editor.
TEST(ScreenCentredDialogs, EachOpensCentredOnTheScreen) {
  RunningProgram win([](ProgramTree& t) {
    platform::WriteTextLines(t.root / "3D/cd3d_packperso.dat", {PackLine("ABSENT(")});
  });
  TChild& w = win.w();
  InstallOption3DDialog(&w);
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QPoint middle = screen->availableGeometry().center();
  bool shown = false;
  // Answers the dialog of class D once it is shown: its frame's centre is the screen's.
  auto centred = [&]<class D>(D*) {
    AnswerModal<D>([&](D& d) {
      shown = true;
      QTest::qWait(10);
      const QPoint centre = d.frameGeometry().center();
      EXPECT_LE(std::abs(centre.x() - middle.x()), 2) << centre.x() << " for " << middle.x();
      EXPECT_LE(std::abs(centre.y() - middle.y()), 2) << centre.y() << " for " << middle.y();
      d.reject();
    });
  };
  enum class Open { PackageList, ImageFromWindow, ImageFromEditor, AboutBox, Options3D };
  const struct Case {
    const char* what;
    Open open;
    const char* mode;  // the pack file kind, and the button that opens one of it
    const char* file;
  } cases[] = {
      {"the package list", Open::PackageList, "RBEA", "Button2"},
      {"the image window from the main window", Open::ImageFromWindow, "RBWT", "Button14"},
      {"the image window from the line editor", Open::ImageFromEditor, "RBWT", "Button14"},
      {"the about box", Open::AboutBox, "RBWT", "Button14"},
      {"the 3D option dialog of a LED", Open::Options3D, "RBWT", "Button1"},
  };
  const QRect placements[] = {QRect(10, 40, 500, 400), QRect(middle.x() - 40, middle.y() - 30, 520, 420)};
  for (const QRect& placement : placements) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", the main window at " + std::to_string(placement.x()) + "," +
                   std::to_string(placement.y()));
      win.Click(c.mode);
      win.Click(c.file);
      win.Select(0);
      w.move(placement.topLeft());
      w.resize(placement.size());
      QTest::qWait(10);
      ASSERT_GT((w.frameGeometry().center() - middle).manhattanLength(), 30);  // off the middle
      shown = false;
      switch (c.open) {
        case Open::PackageList:
          centred(static_cast<TDlg102*>(nullptr));
          win.Click("BtnV3");
          break;
        case Open::ImageFromWindow:
          centred(static_cast<TDlg100*>(nullptr));
          win.Click("Button24");
          break;
        case Open::ImageFromEditor:
          AnswerModal<TDlg101>([&](TDlg101& editor) {
            centred(static_cast<TDlg100*>(nullptr));
            editor.B31_1->click();
            editor.reject();
          });
          w.LBDblClick();
          break;
        case Open::AboutBox:
          centred(static_cast<TDlgInfo*>(nullptr));
          win.Click("Button7");
          break;
        case Open::Options3D:
          for (int i = 0; i < w.Lines()->Count(); ++i)
            if (w.Lines()->Line(i).rfind("LED5MM:", 0) == 0) win.Select(i);
          centred(static_cast<TDlg3DOption*>(nullptr));
          win.Click("BtnPov1");
          break;
      }
      EXPECT_TRUE(shown);
    }
  }
  SetOption3DDialog(nullptr);
}
