/*
 * Builds the 3D option dialog from a TOption3D record, finds its controls by object name, and
 * checks their texts, which page opens and which values it loads. The record's values are shown
 * only when SectionFound is set; otherwise the controls keep their initial values. OK writes only
 * the keys of the record's kind, under its Section, into the settings file named by IniFile, and
 * updates the record. Closing without OK leaves both untouched. The last test installs the dialog
 * in the engine, answers each modal showing from a timer, and restores the dialog that was
 * installed before.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/controls/color_panel.h"
#include "common/controls/drawn_page_control.h"
#include "common/controls/number_entry.h"
#include "engine/gui/component_3d_options_dialog.h"
#include "engine/engine.h"
#include "option_answers.h"
#include "platform/profile.h"
#include "platform/qtext.h"
#include "test_support.h"

namespace {

template <class T>
T* Child(QWidget& dialog, const char* name) {
  // A missing name records a failure naming the child, but the test goes on and the null pointer
  // is still returned.
  T* w = dialog.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Every record starts with the same section name; found sets SectionFound, which decides whether
// the dialog loads the record's values.
TOption3D Record(uint8_t kind, const std::string& ini, bool found) {
  TOption3D o;
  o.Kind = kind;
  o.Section = "U1 / 74HC00";
  o.IniFile = ini;
  o.SectionFound = found;
  return o;
}

}  // namespace

TEST(Option3DDialog, ControlsCarryTheirNamesAndDesignTexts) {
  TOption3D o = Record(kOptionLed, "", false);
  TDlg3DOption d(o);
  EXPECT_EQ(platform::FromQ(d.windowTitle()), "Option du modèle 3D");
  auto* pages = Child<TDrawnPageControl>(d, "PageCtl");
  ASSERT_EQ(pages->count(), 5);
  const char* tabs[] = {"LED", "Cavalier", "Support", "Logo", "Quartz"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(platform::FromQ(pages->tabText(i)), tabs[i]);
    EXPECT_EQ(pages->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
  }
  EXPECT_EQ(platform::FromQ(Child<QCheckBox>(d, "CBCavalier")->text()), "Cavalier sur barette");
  EXPECT_EQ(platform::FromQ(Child<QCheckBox>(d, "CBSupport")->text()), "Circuit intégré sur support");
  EXPECT_EQ(platform::FromQ(Child<QCheckBox>(d, "CBLogo")->text()), "Utiliser un logo");
  EXPECT_EQ(platform::FromQ(Child<QLabel>(d, "Label2")->text()), "( 1 : 100% transparent )");
  EXPECT_EQ(platform::FromQ(Child<QLabel>(d, "Label8")->text()), "Quartz");
  auto* quartz = Child<TSaisieNombre>(d, "SNQUartz");
  EXPECT_EQ(quartz->Texte1(), "Hauteur du quartz");
  EXPECT_EQ(quartz->Texte2(), "mm");
  EXPECT_EQ(quartz->Min(), 1);
  EXPECT_EQ(quartz->Max(), 30);
  EXPECT_EQ(Child<TSaisieNombre>(d, "SNLed2")->Texte1(), "Réhausser de");
  auto* box = Child<QComboBox>(d, "CBoxLogo");
  ASSERT_EQ(box->count(), 4);
  EXPECT_EQ(box->currentText(), u"PHILIPS"_qs);
  EXPECT_TRUE(Child<QPushButton>(d, "BitBtnOK")->isDefault());
}

TEST(Option3DDialog, OpensOnTheKindAndLoadsOnlyAStoredSection) {
  TOption3D o = Record(kOptionQuartz, "", false);
  o.QuartzHeight = 22;
  {
    TDlg3DOption d(o);
    d.show();
    // The opened page's index equals the kind, so the quartz kind opens the fifth page, index 4.
    EXPECT_EQ(Child<TDrawnPageControl>(d, "PageCtl")->currentIndex(), 4);
    EXPECT_EQ(Child<TSaisieNombre>(d, "SNQUartz")->ValeurR(), 10);  // no section: initial value
    EXPECT_EQ(platform::FromQ(Child<QLabel>(d, "LabTitre")->text()), "U1 / 74HC00");
  }
  o.SectionFound = true;
  TDlg3DOption d(o);
  d.show();
  EXPECT_EQ(Child<TSaisieNombre>(d, "SNQUartz")->ValeurR(), 22);
  // With a section found, the tab of the opened kind is drawn red and the other tabs black.
  EXPECT_EQ(d.PageCtl->DrawnTabBar()->TabTextColor(4), QColor(255, 0, 0));
  EXPECT_EQ(d.PageCtl->DrawnTabBar()->TabTextColor(0), QColor(0, 0, 0));

  // The LED page: stored colour and numbers only with a section.
  for (bool found : {false, true}) {
    TOption3D led = Record(kOptionLed, "", found);
    led.Color = 0x00FF00;
    led.Transparency = 0.2;
    led.RaiseHeight = 3;
    TDlg3DOption l(led);
    l.show();
    EXPECT_EQ(Child<TDrawnPageControl>(l, "PageCtl")->currentIndex(), 0);
    // Without a section the LED page shows its initial values: colour 255, transparency 0.5, raise
    // height 5.
    EXPECT_EQ(Child<TColorPanel>(l, "CPLed")->Color(), found ? 0x00FF00 : 255);
    EXPECT_EQ(Child<TSaisieNombre>(l, "SNLed1")->ValeurR(), found ? 0.2 : 0.5);
    EXPECT_EQ(Child<TSaisieNombre>(l, "SNLed2")->ValeurR(), found ? 3 : 5);
  }
}

TEST(Option3DDialog, OkWritesOnlyTheKeysOfItsKind) {
  testing_support::TempFolder temp;
  const std::string ini = temp / "Pakvue_option.ini";
  TOption3D o = Record(kOptionLed, ini, false);
  {
    TDlg3DOption d(o);
    d.show();
    Child<TColorPanel>(d, "CPLed")->SetColor(0x00FF00);
    Child<TSaisieNombre>(d, "SNLed1")->SetText("0.3");
    Child<QPushButton>(d, "BitBtnOK")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  platform::ProfileFile f(ini);
  // Only the three LED keys are written, in this order, and no key of another kind.
  EXPECT_EQ(f.ReadSectionKeys("U1 / 74HC00"), (std::vector<std::string>{"color", "tr", "rh"}));
  // The colour is stored as a decimal number: 0x00FF00 is 65280.
  EXPECT_EQ(f.ReadString("U1 / 74HC00", "color", ""), "65280");
  EXPECT_EQ(f.ReadString("U1 / 74HC00", "tr", ""), "0.3");
  EXPECT_EQ(o.Color, 0x00FF00);

  // Logo: the box enables the list; the chosen name is stored beside "lo".
  TOption3D l = Record(kOptionLogo, ini, false);
  l.Section = "LOGO";
  {
    TDlg3DOption d(l);
    d.show();
    auto* list = Child<QComboBox>(d, "CBoxLogo");
    // The logo list stays disabled until the logo box is ticked.
    EXPECT_FALSE(list->isEnabled());
    Child<QCheckBox>(d, "CBLogo")->click();
    EXPECT_TRUE(list->isEnabled());
    list->setCurrentIndex(list->findText(u"ST"_qs));
    Child<QPushButton>(d, "BitBtnOK")->click();
  }
  // Both the flag "lo" and the chosen name "logo" are written, so a later load can preselect "ST".
  EXPECT_EQ(f.ReadSectionKeys("LOGO"), (std::vector<std::string>{"lo", "logo"}));
  EXPECT_EQ(l.Logo.LogoName, "ST");
  l.SectionFound = true;
  l.Logo = {true, "ST"};
  TDlg3DOption again(l);
  again.show();
  EXPECT_TRUE(Child<QCheckBox>(again, "CBLogo")->isChecked());
  EXPECT_EQ(Child<QComboBox>(again, "CBoxLogo")->currentText(), u"ST"_qs);

  // Closed without OK: nothing stored, the record unchanged.
  TOption3D j = Record(kOptionJumper, ini, false);
  j.Section = "JUMP";
  {
    TDlg3DOption d(j);
    d.show();
    Child<QCheckBox>(d, "CBCavalier")->setChecked(true);
    // Rejected before any OK, so neither the file nor the record may change.
    d.reject();
  }
  EXPECT_FALSE(j.Jumper);
  EXPECT_FALSE(f.SectionExists("JUMP"));
}

TEST(Option3DDialog, TheEngineShowsTheInstalledDialogModally) {
  OptionRecordGuard guard;
  testing_support::TempFolder temp;
  const std::string ini = temp / "opt.ini";
  Option3DDialog* previous = CurrentOption3DDialog();
  InstallOption3DDialog();
  Option3D.Mode = 0;
  int shown = 0;
  // Answers each modal dialog: ticks the socket box the first time, then just presses OK.
  std::function<void()> answer = [&] {
    // Until the engine's modal dialog is up there is no active modal widget, so the answer retries
    // every 10 ms.
    auto* d = qobject_cast<TDlg3DOption*>(QApplication::activeModalWidget());
    if (!d) {
      QTimer::singleShot(10, answer);
      return;
    }
    ++shown;
    EXPECT_EQ(d->PageCtl->currentIndex(), kOptionSocket);
    // The second ask finds the section written by the first OK, so the box must already be ticked.
    if (shown == 1) d->CBSupport->setChecked(true);
    else EXPECT_TRUE(d->CBSupport->isChecked());  // the stored answer is shown again
    d->BitBtnOK->click();
  };
  for (int i = 0; i < 2; ++i) {
    QTimer::singleShot(0, answer);
    // Blocks in the dialog's modal loop, which runs the queued timer that presses OK.
    AskOption3D(kOptionSocket, "IC1 / DIL8", ini);
    EXPECT_TRUE(Option3D.Socket);
  }
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(platform::ProfileFile(ini).ReadString("IC1 / DIL8", "su", ""), "1");
  // Puts back the dialog that was installed before, so later tests run with their own dialog.
  SetOption3DDialog(previous);
}
