/*
 * These tests cover the number entry, the colour panel with its colour dialog, and the drawn tab
 * control. They drive each one with synthetic key and mouse events or direct calls, then check the
 * text, values, geometry, ini contents and grabbed pixels. Events go through
 * QApplication::sendEvent, so their effect can be seen on the next line without running the event
 * loop. The colour tests replace TMaColorDialog::Runner with a lambda that plays the dialog, and a
 * guard restores the ini name and the runner afterwards. Tab drawing is checked by counting
 * strongly red pixels in grabbed images.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "common/controls/color_panel.h"
#include "common/controls/drawn_page_control.h"
#include "common/controls/number_entry.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"
#include "test_support.h"

namespace {

void Type(QWidget* w, QChar c) {
  // The event carries key code 0 and only its text, so whatever the control does depends on the
  // character alone.
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
  QApplication::sendEvent(w, &press);
}

void Mouse(QWidget* w, QEvent::Type type) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  // A release reports no buttons held, while a press still holds the left one.
  QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Sets the colour ini file for a test and restores it and the dialog runner afterwards.
struct ColorIniGuard {
  explicit ColorIniGuard(const std::string& name) : saved(ColorIniFileName()) { SetColorIniFileName(name); }
  ~ColorIniGuard() {
    SetColorIniFileName(saved);
    // Clearing the runner keeps later tests from inheriting a scripted dialog.
    TMaColorDialog::Runner = nullptr;
  }
  std::string saved;
};

int RedPixels(const QImage& image, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Bright red with low green and blue counts antialiased red caption pixels but not black
      // text or grey frames.
      if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++n;
    }
  return n;
}

}  // namespace

TEST(SaisieNombre, WholeNumbersStepAndFallBackToTheBounds) {
  TSaisieNombre sn;
  sn.SetMin(2);
  sn.SetMax(100);
  sn.SetText("100");
  // The text is already at Max, so "+" leaves it at 100.
  sn.PlusButton()->click();
  EXPECT_EQ(sn.Text(), "100");
  EXPECT_EQ(sn.ValeurI(), 100);
  // Letters cannot be typed; a pasted word reads as Min and "+" then jumps to Max.
  sn.Edit()->selectAll();
  Type(sn.Edit(), u'a');
  EXPECT_EQ(sn.Text(), "100");
  sn.SetText("mot");
  EXPECT_FALSE(sn.IsValid());
  EXPECT_EQ(sn.ValeurI(), 2);
  sn.PlusButton()->click();
  EXPECT_EQ(sn.Text(), "100");
  // An unreadable text reads as Min, so "-" writes "2", and a second "-" at Min changes nothing.
  sn.SetText("x");
  sn.MinusButton()->click();
  EXPECT_EQ(sn.Text(), "2");
  sn.MinusButton()->click();
  EXPECT_EQ(sn.Text(), "2");  // below Min: nothing
  sn.SetText("1.5");
  EXPECT_FALSE(sn.IsValid());  // no separator in the whole-number mode
  // Both 101 and 1 lie outside [2, 100].
  sn.SetValeurI(101);
  sn.SetValeurI(1);
  EXPECT_EQ(sn.Text(), "1.5");  // out of range: ignored
  EXPECT_EQ(platform::FromQ(sn.Edit()->toolTip()), "De 2 à 100");
}

TEST(SaisieNombre, KeyboardFilterAndRealValues) {
  TSaisieNombre sn;
  sn.SetText("");
  Type(sn.Edit(), u'-');
  EXPECT_EQ(sn.Text(), "");  // dropped without Negatif
  Type(sn.Edit(), u'.');
  EXPECT_EQ(sn.Text(), "");  // no separator in the whole-number mode
  Type(sn.Edit(), u'7');
  EXPECT_EQ(sn.Text(), "7");
  sn.SetMode(TModeSN::mReal);
  sn.SetNegatif(true);
  sn.SetMin(-5);
  // The filter accepts each allowed character wherever it is typed, so "-" lands after the digits.
  for (QChar c : {u',', u'5', u'-'}) Type(sn.Edit(), c);
  EXPECT_EQ(sn.Text(), "7,5-");
  sn.SetText("1,5");
  EXPECT_FALSE(sn.IsValid());  // accepted by the keys, but "." is the separator
  // The invalid text falls back to Min, now -5.
  EXPECT_EQ(sn.ValeurR(), -5);
  sn.SetText("1.5");
  EXPECT_EQ(sn.ValeurR(), 1.5);
  struct Case { double value; const char* text; };
  // Values round to two decimals with trailing zeros dropped: 3.14159 gives "3.14" and 2.50 gives
  // "2.5". -0.001 rounds to "0", not "-0".
  for (const Case& c : {Case{3.14159, "3.14"}, Case{2.50, "2.5"}, Case{4.00, "4"}, Case{-0.001, "0"}}) {
    sn.SetValeurR(c.value);
    EXPECT_EQ(sn.Text(), c.text);
  }
  sn.SetGarderZero(true);
  sn.SetValeurR(4);
  EXPECT_EQ(sn.Text(), "4.00");
  // 11 leaves "4.00" in place.
  sn.SetValeurR(11);
  EXPECT_EQ(sn.Text(), "4.00");
  // Decimal steps reach the bound exactly.
  sn.SetGarderZero(false);
  sn.SetMin(0);
  sn.SetMax(1);
  sn.SetVInc(0.1);
  sn.SetText("0.7");
  // 0.7 plus three steps of 0.1 gives exactly 1, and the last two clicks stop at Max. So the text
  // is "1", with no float residue.
  for (int i = 0; i < 5; ++i) sn.PlusButton()->click();
  EXPECT_EQ(sn.Text(), "1");
  // A disabled control counts every text as valid.
  sn.SetText("50");
  // "50" is above Max 1, so it reads as Min 0.
  EXPECT_EQ(sn.ValeurR(), 0);
  sn.SetEnabled(false);
  EXPECT_FALSE(sn.Edit()->isEnabled());
  EXPECT_TRUE(sn.isEnabled());
  EXPECT_EQ(sn.ValeurR(), 50);
}

TEST(SaisieNombre, HoldingPlusRepeatsAfterSevenTicks) {
  TSaisieNombre sn;
  sn.SetText("0");
  Mouse(sn.PlusButton(), QEvent::MouseButtonPress);
  EXPECT_TRUE(sn.RepeatTimer()->isActive());
  // Timer1Timer is called directly instead of waiting for the timer. From "0", ten ticks step the
  // value four times.
  for (int i = 0; i < 10; ++i) sn.Timer1Timer();  // one second held
  EXPECT_EQ(sn.Text(), "4");
  Mouse(sn.PlusButton(), QEvent::MouseButtonRelease);
  EXPECT_FALSE(sn.RepeatTimer()->isActive());
  EXPECT_EQ(sn.Text(), "5");  // the release's own click
  sn.Timer1Timer();
  EXPECT_EQ(sn.Text(), "5");  // the count starts again
}

TEST(SaisieNombre, ChangeNotificationAndLayout) {
  TSaisieNombre sn;
  std::vector<QObject*> senders;
  QObject::connect(&sn, &TSaisieNombre::OnChange, [&](QObject* s) { senders.push_back(s); });
  sn.SetText("3");
  // With OnChangeActif off, the second change sends nothing, and the one recorded sender is the
  // inner edit, not the control.
  sn.OnChangeActif = false;
  sn.SetText("4");
  ASSERT_EQ(senders.size(), 1u);
  EXPECT_EQ(senders[0], sn.Edit());
  EXPECT_EQ(sn.Edit()->x(), 118);
  EXPECT_EQ(sn.height(), 35);
  EXPECT_EQ(sn.PlusButton()->x(), sn.Edit()->x() + 24);
  EXPECT_EQ(platform::FromQ(sn.CaptionLabel()->text()), "Texte de présentation:");
  // The caption ends at 113, which is 108 + 5. The edit sits at 118, 5 px further on.
  EXPECT_EQ(sn.CaptionLabel()->geometry().right() + 1, 108 + 5);
  sn.SetAfficherBt(false);
  // Hiding the buttons takes 12 px off the height, from 35 to 23.
  EXPECT_EQ(sn.height(), 23);
  sn.SetAfficherT1(false);
  EXPECT_EQ(sn.Edit()->x(), 0);
  // 46 is the edit's width; the next label follows it with the same 5 px gap.
  EXPECT_EQ(sn.UnitLabel()->x(), 46 + 5);
  sn.SetAfficherT2(false);
  EXPECT_EQ(sn.width(), 46);
}

TEST(ColorPanel, PickingCancellingAndCustomColours) {
  testing_support::TempFolder temp;
  const std::string ini = temp / "CouleurPerso.ini";
  ColorIniGuard guard(ini);
  TColorPanel panel;
  panel.SetColor(0x0000FF);
  int changes = 0;
  QObject::connect(&panel, &TColorPanel::OnChange, [&] { ++changes; });
  // Returning false plays a cancelled dialog. It first sets custom colour 2 so the test can see
  // that it is saved anyway.
  TMaColorDialog::Runner = [](TMaColorDialog& d) {
    EXPECT_EQ(d.Color(), 0x0000FF);
    QColorDialog::setCustomColor(2, QColor(0x11, 0x22, 0x33));
    return false;
  };
  Mouse(&panel, QEvent::MouseButtonRelease);
  EXPECT_EQ(panel.Color(), 0x0000FF);
  EXPECT_EQ(changes, 0);
  // Cancelled, the custom colours are saved all the same.
  platform::ProfileFile f(ini);
  // 0x11, 0x22, 0x33 is stored as "332211", in reverse byte order. An unset slot such as 15 is
  // written as FFFFFF.
  EXPECT_EQ(f.ReadString("ColorPerso", "nColor2", ""), "ColorC=332211");
  EXPECT_EQ(f.ReadString("ColorPerso", "nColor15", ""), "ColorP=FFFFFF");
  TMaColorDialog::Runner = [](TMaColorDialog& d) {
    EXPECT_EQ(QColorDialog::customColor(2), QColor(0x11, 0x22, 0x33));  // loaded back
    d.SetColor(0x00FF00);
    return true;
  };
  // Click() opens the dialog directly, without a mouse event.
  panel.Click();
  EXPECT_EQ(panel.Color(), 0x00FF00);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(0, 255, 0));
}

TEST(ColorPanel, CustomColourListKeepsItsOrder) {
  testing_support::TempFolder temp;
  const std::string ini = temp / "CouleurPerso.ini";
  // Only slot 3 is filled in the file.
  testing_support::WriteFile(ini, "[ColorPerso]\r\nnColor3=ColorD=00FF00\r\n");
  {
    ColorIniGuard guard(ini);
    TMaColorDialog d;
    // Loading keeps the filled entries only, in their order, without gaps.
    EXPECT_EQ(d.CustomColors, std::vector<std::string>{"ColorD=00FF00"});
  }
  platform::ProfileFile f(ini);
  // The dialog was destroyed at the end of the block, and its save wrote the one colour back as
  // slot 0.
  EXPECT_EQ(f.ReadString("ColorPerso", "nColor0", ""), "ColorD=00FF00");
  // Without a file name nothing is read or written.
  ColorIniGuard none("");
  TMaColorDialog d;
  EXPECT_TRUE(d.CustomColors.empty());
}

TEST(DrawnPageControl, StripsAccelerators) {
  struct Case { const char* caption; const char* text; int position; };
  for (const Case& c : {Case{"Logo", "Logo", 0}, Case{"&Logo", "Logo", 1}, Case{"Lo&go", "Logo", 3},
                        Case{"Logo&", "Logo", 0}, Case{"a&&b", "ab", 2}, Case{"", "", 0}}) {
    // Starting p at -1 shows that StripAccelerator always writes it. The position counts from 1,
    // so "Lo&go" marks the third character and gives 3, and 0 means no accelerator. A trailing "&"
    // marks nothing, and "a&&b" drops both ampersands with position 2.
    int p = -1;
    EXPECT_EQ(StripAccelerator(c.caption, p), c.text) << c.caption;
    EXPECT_EQ(p, c.position) << c.caption;
  }
}

TEST(DrawnPageControl, SelectedTabIsDrawnBoldAndRed) {
  TDrawnPageControl pages;
  pages.addTab(new QWidget, u"LED"_qs);
  pages.addTab(new QWidget, u"Cavalier"_qs);
  pages.resize(300, 150);
  pages.show();
  TDrawnTabBar* bar = pages.DrawnTabBar();
  EXPECT_TRUE(bar->TabFont(0).bold());
  EXPECT_FALSE(bar->TabFont(1).bold());
  QImage image = bar->grab().toImage();
  // More than 5 red pixels rather than any, to allow for antialiasing.
  EXPECT_GT(RedPixels(image, bar->tabRect(0)), 5);
  EXPECT_EQ(RedPixels(image, bar->tabRect(1)), 0);
  pages.setCurrentIndex(1);
  image = bar->grab().toImage();
  EXPECT_EQ(RedPixels(image, bar->tabRect(0)), 0);
  EXPECT_GT(RedPixels(image, bar->tabRect(1)), 5);
  // An unselected caption is drawn black.
  EXPECT_EQ(bar->TabTextColor(0), QColor(0, 0, 0));
}

TEST(DrawnPageControl, PaintsOnlyTheTabsInView) {
  // The search window's pages: "Placement" hidden. The bar must look exactly as a bar that
  // never had that tab, whichever tab is selected.
  const auto bar = [](bool withHidden, int current) {
    auto* pages = new TDrawnPageControl;
    pages->addTab(new QWidget, u"Dossier"_qs);
    pages->addTab(new QWidget, u"Recherche"_qs);
    if (withHidden) {
      pages->addTab(new QWidget, u"Placement"_qs);
      pages->setTabVisible(2, false);
    }
    pages->setCurrentIndex(current);
    pages->resize(400, 150);
    pages->show();
    return std::unique_ptr<TDrawnPageControl>(pages);
  };
  for (int current : {0, 1}) {
    const auto hidden = bar(true, current);
    const auto never = bar(false, current);
    // The sizes are compared first, so the image comparison below compares like with like.
    ASSERT_EQ(hidden->DrawnTabBar()->size(), never->DrawnTabBar()->size());
    EXPECT_EQ(hidden->DrawnTabBar()->grab().toImage(), never->DrawnTabBar()->grab().toImage()) << current;
  }
  // Tabs scrolled out of a narrow bar are not drawn at its edges either: nothing red (the
  // selected caption) outside the selected tab.
  TDrawnPageControl pages;
  for (const char* caption : {"Premier onglet", "Deuxième onglet", "Troisième onglet", "Quatrième onglet"})
    pages.addTab(new QWidget, QString::fromUtf8(caption));
  pages.setUsesScrollButtons(true);
  // 160 px is far too narrow for four long captions, so scroll buttons appear and some tabs lie
  // partly outside the bar.
  pages.resize(160, 120);
  pages.show();
  pages.setCurrentIndex(3);
  TDrawnTabBar* tabs = pages.DrawnTabBar();
  const QImage image = tabs->grab().toImage();
  // The selected tab's rectangle can extend past the bar, so only its visible part is counted.
  const QRect selected = tabs->tabRect(3).intersected(tabs->rect());
  EXPECT_GT(RedPixels(image, selected), 5);
  // Equal counts over the whole bar and over the selected part mean no red appears anywhere else.
  EXPECT_EQ(RedPixels(image, image.rect()), RedPixels(image, selected));
}
