// The package list dialog, the image window and the 3D option dialog, opened from the main
// window, keep one size that the user cannot change, and show their texts whole in it, in
// every language.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

#include "app/image_window.h"
#include "app/line_editor.h"
#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "app/package_list_dialog.h"
#include "app_support.h"
#include "common/controls/drawn_page_control.h"
#include "engine/gui/component_3d_options_dialog.h"
#include "engine/trilingual_messages.h"
#include "modal_answer.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/textfile.h"
#include "shown_controls.h"

using platform::FromQ;

namespace {

const char* const kLanguages[] = {"RB_FR", "RB_ES", "RB_EN"};

std::string PackLine(const std::string& macro) {
  std::string s = "DIL8;SO8:";
  for (int i = 1; i <= 30; ++i) s += "0:";
  return s + macro + ":DE:FR";
}

// The bounds the dialog gives Qt and the window system are one size, which it has, and a
// resize, larger or smaller, leaves it as it is.
void ExpectOneSize(QDialog& d) {
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  EXPECT_EQ(d.size(), d.minimumSize());
  ASSERT_NE(d.windowHandle(), nullptr);
  EXPECT_EQ(d.windowHandle()->minimumSize(), d.windowHandle()->maximumSize());
  const QSize before = d.size();
  for (const QSize attempt : {before + QSize(300, 200), before - QSize(100, 80), QSize(139, 140)}) {
    d.resize(attempt);
    QTest::qWait(5);
    EXPECT_EQ(d.size(), before) << attempt.width() << " x " << attempt.height();
  }
}

// A text the label shows whole: its lines fit the label, and the label the dialog.
void ExpectWhole(QDialog& d, QLabel* label) {
  const std::string text = FromQ(label->text());
  if (label->wordWrap())
    EXPECT_LE(label->heightForWidth(label->width()), label->height()) << text;
  else
    EXPECT_GE(label->width(), label->minimumSizeHint().width()) << text;
  EXPECT_TRUE(d.rect().contains(label->geometry())) << text;
}

void ExpectWhole(QPushButton* button) {
  EXPECT_GE(button->width(), button->sizeHint().width()) << FromQ(button->text());
}

}  // namespace

// The package list dialog ("Choisir..." in Eagle mode): one size in each language; a larger
// font of its heading makes it grow to show the heading whole, still at one size.
TEST(FixedSizeDialogs, ThePackageListKeepsOneSize) {
  RunningProgram win;
  win.Click("RBEA");
  win.Click("Button2");  // a pack file opened: the button is enabled
  ASSERT_TRUE(win.w().BtnV3->isEnabled());
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    win.Click(language);
    QSize usual;
    bool shown = false;
    AnswerModal<TDlg102>([&](TDlg102& d) {
      shown = true;
      QTest::qWait(10);
      ExpectOneSize(d);
      usual = d.size();
      for (QLabel* l : {d.Label1}) ExpectWhole(d, l);
      for (QPushButton* b : {d.BitBtn1, d.BitBtn2}) ExpectWhole(b);
      // A translation may give the heading a font of its own.
      QFont large = d.Label1->font();
      large.setPointSize(40);
      d.Label1->setFont(large);
      QTest::qWait(10);
      ExpectOneSize(d);
      EXPECT_GT(d.width(), usual.width());
      ExpectWhole(d, d.Label1);
      d.BitBtn2->click();
    });
    win.Click("BtnV3");
    EXPECT_TRUE(shown);
    EXPECT_EQ(usual, QSize(320, 360));
  }
}

// The image window ("Voir..." beside the thumbnail, and the line editor's "Voir" of the
// macro): a client area of 792 x 560 whatever it shows, a picture larger than it or long
// folder and file names, which wrap within its width, in each language.
TEST(FixedSizeDialogs, TheImageWindowKeepsItsClientArea) {
  RunningProgram win([](ProgramTree& t) {
    platform::WriteTextLines(t.root / "3D/cd3d_packperso.dat", {PackLine("ABSENT("), PackLine("LARGE(")});
  });
  TChild& w = win.w();
  const std::string folder = win.tree.root / "Vignettes/un dossier de vignettes au nom bien long/"
                                             "et encore un sous-dossier au nom aussi long que le premier/";
  platform::CreateFolders(folder);
  QImage large(1600, 1200, QImage::Format_RGB32);
  large.fill(Qt::darkGreen);
  ASSERT_TRUE(large.save(platform::ToQ(folder + "LARGE.png")));
  win.Click("Button14");
  dir_vignette = folder;

  struct Seen {
    bool shown = false;
    bool picture = false;
  };
  auto inspect = [](Seen& seen) {
    AnswerModal<TDlg100>([&seen](TDlg100& d) {
      seen.shown = true;
      QTest::qWait(10);
      EXPECT_EQ(d.size(), QSize(792, 560));
      ExpectOneSize(d);
      EXPECT_GT(d.Label1->text().size(), 150);
      for (QLabel* l : {d.Label1, d.Label2}) ExpectWhole(d, l);
      ExpectWhole(d.BitBtn1);
      // The picture keeps most of the window.
      auto* area = d.findChild<QScrollArea*>();
      ASSERT_NE(area, nullptr);
      EXPECT_GT(area->height(), 400);
      seen.picture = !d.Image->pixmap().isNull();
      d.accept();
    });
  };
  for (const char* language : kLanguages) {
    for (const int line : {0, 1}) {
      SCOPED_TRACE(std::string(language) + ", line " + std::to_string(line));
      win.Click(language);
      win.Select(line);
      Seen fromWindow;
      inspect(fromWindow);
      win.Click("Button24");
      EXPECT_TRUE(fromWindow.shown);
      EXPECT_EQ(fromWindow.picture, line == 1);
      Seen fromEditor;
      AnswerModal<TDlg101>([&](TDlg101& d) {
        inspect(fromEditor);
        d.B31_1->click();
        d.reject();
      });
      w.LBDblClick();
      EXPECT_TRUE(fromEditor.shown);
      EXPECT_EQ(fromEditor.picture, line == 1);
    }
  }
}

// The 3D option dialog (a LED's scene written from the main window): one size, the same in
// each language, that holds every page's texts whole; a larger font of its title (a longer
// component name alike) makes it grow to show the title whole, still at one size.
TEST(FixedSizeDialogs, TheOptionDialogKeepsOneSizeInEveryLanguage) {
  RunningProgram win;
  TChild& w = win.w();
  InstallOption3DDialog(&w);
  win.Click("RBWT");
  win.Click("Button1");
  int led = -1;
  for (int i = 0; i < w.Lines()->Count() && led < 0; ++i)
    if (w.Lines()->Line(i).rfind("LED5MM:", 0) == 0) led = i;
  ASSERT_GE(led, 0);
  win.Select(led);
  std::vector<QSize> sizes;
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    win.Click(language);
    bool shown = false;
    AnswerModal<TDlg3DOption>([&](TDlg3DOption& d) {
      shown = true;
      QTest::qWait(10);
      ExpectOneSize(d);
      sizes.push_back(d.size());
      EXPECT_EQ(d.PageCtl->currentIndex(), 0);
      for (int page = d.PageCtl->count() - 1; page >= 0; --page) {
        SCOPED_TRACE("page " + FromQ(d.PageCtl->tabText(page)));
        d.PageCtl->setCurrentIndex(page);
        QTest::qWait(5);
        EXPECT_EQ(d.size(), sizes.back());
        EXPECT_EQ(CutTexts(&d), std::vector<std::string>{});
        EXPECT_EQ(OverlappingControls(&d), std::vector<std::string>{});
      }
      QFont large = d.LabTitre->font();
      large.setPointSize(40);
      d.LabTitre->setFont(large);
      QTest::qWait(10);
      ExpectOneSize(d);
      EXPECT_GT(d.width(), sizes.back().width());
      EXPECT_EQ(CutTexts(&d), std::vector<std::string>{});
      d.reject();
    });
    win.Click("BtnPov1");
    EXPECT_TRUE(shown);
  }
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[1], sizes[0]);
  EXPECT_EQ(sizes[2], sizes[0]);
  SetOption3DDialog(nullptr);
}
