// The main window's numbers from its settings file, as a user may have edited or damaged it:
// what the window shows for each, and what closing writes back.
#include <gtest/gtest.h>

#include <QListView>
#include <QPushButton>
#include <QRadioButton>

#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "app/translation_form.h"
#include "app_support.h"
#include "platform/profile.h"
#include "platform/qtext.h"

using platform::FromQ;
using testing_support::WriteFile;

namespace {

// The language the window shows: the one whose button is checked (0 for none), after
// checking that the message record, the translation and the status agree with it.
int ShownLanguage(RunningProgram& win) {
  TChild& w = win.w();
  const int checked = w.RB_FR->isChecked() ? 1 : w.RB_ES->isChecked() ? 2 : w.RB_EN->isChecked() ? 3 : 0;
  EXPECT_EQ(TriMessage.Langue, checked);
  EXPECT_EQ(FTrad->ActiveLanguage(), checked);
  static const char* const kRead[] = {"", "Succès: Lecture: ", "Satisfactoriamente: Lectura: ", "Success: Read: "};
  win.Click("Button14");
  EXPECT_EQ(win.Status(), std::string(kRead[checked]) + w.PackFileName);
  return checked;
}

// The mode the window shows: 0 Circadel, 1 Eagle (RBWT or RBEA checked, the Circadel
// commands enabled in Circadel mode only), -1 when neither button is checked.
int ShownMode(RunningProgram& win) {
  TChild& w = win.w();
  const int checked = w.RBWT->isChecked() ? 0 : w.RBEA->isChecked() ? 1 : -1;
  EXPECT_EQ(w.EagleMode, checked == 1);
  for (QPushButton* b : {w.Button1, w.Button14, w.Button16}) EXPECT_EQ(b->isEnabled(), checked == 0);
  return checked;
}

}  // namespace

// Each value is written alone in "[Pakvue]"; a button, when named, is clicked before closing.
TEST(SettingsRead, NumbersOutOfTheirRangeReadAsTheWindowCanShowThem) {
  struct Case {
    const char* key;
    const char* value;
    const char* button;
    int shown;
    const char* written;
  } cases[] = {
      {"langage", "1", nullptr, 1, "1"},
      {"langage", "2", nullptr, 2, "2"},
      {"langage", "3", nullptr, 3, "3"},
      {"langage", "0", nullptr, 1, "1"},
      {"langage", "-1", nullptr, 1, "1"},
      {"langage", "4", nullptr, 1, "1"},
      {"langage", "9", nullptr, 1, "1"},
      {"langage", "4294967298", nullptr, 1, "1"},  // not 2, what 32 bits keep of it
      {"langage", "anglais", nullptr, 1, "1"},
      {"langage", "", nullptr, 1, "1"},
      {"tailleLB", "8", nullptr, 8, "8"},
      {"tailleLB", "1", nullptr, 1, "1"},
      {"tailleLB", "72", nullptr, 72, "72"},
      {"tailleLB", "0", nullptr, 1, "1"},
      {"tailleLB", "-5", nullptr, 1, "1"},
      {"tailleLB", "73", nullptr, 72, "72"},
      {"tailleLB", "999999", nullptr, 72, "72"},
      {"tailleLB", "4294967304", nullptr, 72, "72"},  // not 8
      {"tailleLB", "grand", nullptr, 8, "8"},  // no number: the usual size
      {"tailleLB", "", nullptr, 8, "8"},
      {"tailleLB", "72", "Button18", 72, "72"},  // "+" at the top
      {"tailleLB", "1", "Button19", 1, "1"},     // "-" at the bottom
      {"tailleLB", "999999", "Button19", 71, "71"},
      {"tailleLB", "71", "Button18", 72, "72"},
      {"Soft", "0", nullptr, 0, "0"},
      {"Soft", "1", nullptr, 1, "1"},
      {"Soft", "2", nullptr, 0, "0"},
      {"Soft", "-1", nullptr, 0, "0"},
      {"Soft", "257", nullptr, 0, "0"},  // not 1, what a byte keeps of it
      {"Soft", "eagle", nullptr, 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value + (c.button ? std::string(" then ") + c.button : ""));
    RunningProgram win([&](ProgramTree& tree) {
      WriteFile(tree.SettingsFile(), std::string("[Pakvue]\r\n") + c.key + "=" + c.value + "\r\n");
    });
    if (c.button) win.Click(c.button);
    const std::string key = c.key;
    const int shown = key == "langage"    ? ShownLanguage(win)
                      : key == "tailleLB" ? win.w().LB->font().pointSize()
                                          : ShownMode(win);
    EXPECT_EQ(shown, c.shown);
    win.w().close();
    EXPECT_EQ(platform::ProfileFile(win.tree.SettingsFile()).ReadString("Pakvue", c.key, "?"), c.written);
    EXPECT_TRUE(win.messages.entries.empty());
  }
}

// The line reselected at start from "OldLine": an index that no line has selects none,
// however large.
TEST(SettingsRead, ALastLineOutsideTheFileSelectsNone) {
  const struct {
    const char* value;
    int selected;
  } cases[] = {{"0", 0}, {"2", 2}, {"-1", -1}, {"-2", -1}, {"99", -1}, {"4294967298", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    RunningProgram win([&](ProgramTree& tree) {
      const std::string pack = tree.root / "3D/cd3d_pack.dat";
      WriteFile(tree.SettingsFile(), "[Pakvue]\r\nOldFile=" + pack + "\r\n[OldLine]\r\n" + pack + "=" + c.value + "\r\n");
    });
    ASSERT_GT(win.w().Lines()->Count(), 2);
    EXPECT_EQ(win.w().SelectedIndex(), c.selected);
  }
}
