// The about box: its credits with this machine's system block, the clicks, the speed, the
// web buttons, the test error, its three languages; and the main window's about and help
// buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/translation_form.h"
#include "app/main_window.h"
#include "app/about_box.h"
#include "app/about_box_texts.h"
#include "app_support.h"
#include "translation_support.h"
#include "common/files_and_programs.h"
#include "common/controls/drawn_page_control.h"
#include "common/controls/scrolling_text_panel.h"
#include "common/help_viewer.h"
#include "common/help_router.h"
#include "common/text_and_numbers.h"
#include "localisation/gui/loc_form.h"
#include "platform/qtext.h"

using testing_support::RecordingLauncher;
using testing_support::RecordingMessages;

namespace {

// The product version is set before each creation, so every box is filled from the same value. The
// box has no parent, which leaves it without a language dispatcher, as the test at the end checks.
// The caller owns the box.
std::unique_ptr<TDlgInfo> NewInfo() {
  SetProductVersion(10);
  return std::unique_ptr<TDlgInfo>(TDlgInfo::CreateInfo(nullptr, VersionLogiciel, "Pakvue"));
}

// Returns the position of the first exact match, or -1. It is signed so callers can test > 0 or >=
// 0. In {"a","b"}, "b" gives 1 and "c" gives -1.
long IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  auto it = std::find(lines.begin(), lines.end(), line);
  return it == lines.end() ? -1 : static_cast<long>(it - lines.begin());
}

}  // namespace

// Checks the box exactly as CreateInfo leaves it, before any click: size, title, five pages, SP
// already active at interval 20, and both counters at their starting values.
TEST(AboutBox, FormAndCreditsAsTheProgramFillsThem) {
  auto info = NewInfo();
  EXPECT_EQ(info->size(), QSize(638, 471));
  EXPECT_EQ(info->windowTitle(), QStringLiteral("Information"));
  EXPECT_EQ(info->Label1->text(), QStringLiteral("Pakvue"));
  EXPECT_EQ(info->Label13->text(), QStringLiteral("Version 2.2"));
  EXPECT_EQ(info->DrawnPageControl1->count(), 5);
  EXPECT_TRUE(info->SP->Active()) << "the credits scroll from the creation on";
  EXPECT_TRUE(info->SP->Cycled);
  EXPECT_EQ(info->SP->Interval(), 20u);
  EXPECT_EQ(info->SP->height(), 258);
  EXPECT_TRUE(info->SP->font().bold());
  EXPECT_EQ(info->ClickCount, 0);
  EXPECT_EQ(info->SpeedFlag, 1);

  // The first six lines are compared word for word. The eight lines after the SOCIETE heading are
  // checked only by their byte lengths, so their text never appears in the test.
  const auto& lines = info->SP->Lines();
  ASSERT_GE(lines.size(), 40u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
            (std::vector<std::string>{" -+-+-+- LOGICIEL -+-+-+- ", "Pakvue", "Version 2.2", "Build: 0", "",
                                      " -+-+-+- SOCIETE -+-+-+- "}));
  // size() counts the bytes of each std::string. lines[6] must hold 25 bytes and lines[13] 26.
  const size_t lengths[] = {25, 11, 15, 10, 20, 20, 36, 26};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(lines[6 + i].size(), lengths[i]) << lines[6 + i];
  EXPECT_EQ(lines[14], "");
  EXPECT_EQ(lines[15], " -+-+-+- AUTEUR -+-+-+- ");
  const long contributors = IndexOf(lines, " -+-+-+- Collaborateurs -+-+-+- ");
  // ASSERT, not EXPECT: a -1 would turn into a huge size_t index on the next line.
  ASSERT_GT(contributors, 0);
  EXPECT_EQ(lines[static_cast<size_t>(contributors) + 1], "") << "none for this program's product code";
  EXPECT_EQ(lines.back(), "Le schmilblick avance...");
  EXPECT_GE(IndexOf(lines, "Nombre de lignes de code"), 0);
  EXPECT_GE(IndexOf(lines, " -+-+-+- Logiciels utilisés -+-+-+- "), 0);
}

// The expected block is computed on this machine with the same calls, so the test holds on any
// machine.
TEST(AboutBox, TheSystemBlockShowsThisMachine) {
  auto info = NewInfo();
  const auto& lines = info->SP->Lines();
  const long at = IndexOf(lines, " -+-+-+- SYSTEME -+-+-+- ");
  ASSERT_GT(at, 0);
  TWindowsVersion os;
  GetOSVersionInfo(os);
  const std::vector<std::string> expected = {"Version de Windows: ", GetWindowsVersionString(), "(" + os.Nom + ")",
                                             "Processeur:", ProcessorName(), ""};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + at + 1, lines.begin() + at + 7), expected);
  // Without these two checks, two empty strings would make the comparison above pass.
  EXPECT_FALSE(GetWindowsVersionString().empty());
  EXPECT_FALSE(os.Nom.empty());
  EXPECT_EQ(info->LabWin1->text(), platform::ToQ(os.Nom));
  EXPECT_EQ(info->LabIni2->text(), platform::ToQ(SuiteIniName(0)));
  EXPECT_EQ(info->LabBase->text(), platform::ToQ(ExeParentFolder()));
}

// The click sequence is Panel1, Label1, Panel1. The lines grow only after the second Panel1 click,
// so the Label1 click counts toward the three.
TEST(AboutBox, ThreeClicksOnTheTopPanelAppendTheAuthorOnce) {
  auto info = NewInfo();
  // The box must be shown for QTest mouse clicks to reach its widgets.
  info->show();
  const size_t before = info->SP->Lines().size();
  QTest::mouseClick(info->Panel1, Qt::LeftButton);
  QTest::mouseClick(info->Label1, Qt::LeftButton);
  EXPECT_EQ(info->SP->Lines().size(), before);
  QTest::mouseClick(info->Panel1, Qt::LeftButton);
  // Four lines are added but only three are compared. The ASSERT keeps the indexing below in
  // range.
  ASSERT_EQ(info->SP->Lines().size(), before + 4);
  EXPECT_EQ(info->SP->Lines()[before], "L'auteur de ce logiciel");
  EXPECT_EQ(info->SP->Lines()[before + 1], "est:");
  EXPECT_EQ(info->SP->Lines()[before + 2], SuiteAuthorText());
  EXPECT_EQ(info->SP->Position(), 0) << "the scroll starts again with the whole list";
  // A fourth click leaves the count at before + 4: the author is appended only once.
  QTest::mouseClick(info->Panel1, Qt::LeftButton);
  EXPECT_EQ(info->SP->Lines().size(), before + 4);
}

// A press alone, with no release, switches SP between interval 20 with SpeedFlag 1 and interval
// 100 with SpeedFlag 0. A second press restores the first state.
TEST(AboutBox, PressingTheCreditsTogglesTheSpeed) {
  auto info = NewInfo();
  info->show();
  QTest::mousePress(info->SP, Qt::LeftButton);
  EXPECT_EQ(info->SpeedFlag, 0);
  EXPECT_EQ(info->SP->Interval(), 100u);
  QTest::mousePress(info->SP, Qt::LeftButton);
  EXPECT_EQ(info->SpeedFlag, 1);
  EXPECT_EQ(info->SP->Interval(), 20u);
}

// The handlers are called directly, not through Qt's event code, so the exception reaches the
// test. The addresses arrive in click order: publisher, second publisher, author.
TEST(AboutBox, WebButtonsOpenTheBrowserAndAMissingOneIsAnError) {
  auto info = NewInfo();
  RecordingLauncher launcher;
  info->BitBtn3Click();
  info->BtnSociete1Click();
  info->BitBtn2Click();
  EXPECT_EQ(launcher.urls, (std::vector<std::string>{kPublisherSite, kSecondPublisherSite, kAuthorSite}));
  // With succeed false, the launch fails and the handler throws runtime_error with the French
  // message. The FAIL line runs only if nothing is thrown.
  launcher.succeed = false;
  try {
    info->BitBtn3Click();
    FAIL() << "no browser must be an error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Navigateur Internet non trouvé");
  }
}

// The web buttons of the real main window's about box, with a stand-in desktop opener on the
// PATH: each hands its address to the opener; when the opener finds no browser (xdg-open's
// status 3), the application shows "Navigateur Internet non trouvé" and the box goes on.
TEST(AboutBox, AWebButtonWhoseOpenerFindsNoBrowserSaysSo) {
  // Each pass writes an xdg-open script that appends its first argument to the file seen, then
  // exits with 0 or with 3. PATH holds only the script's folder, so this is the opener the program
  // finds.
  for (const bool browser : {true, false}) {
    SCOPED_TRACE(browser ? "a browser" : "no browser");
    RunningProgram program;
    testing_support::TempFolder bin;
    const std::string seen = bin / "addresses";
    testing_support::WriteFile(bin / "xdg-open", "#!/bin/sh\necho \"$1\" >> '" + seen + "'\n" +
                                                     (browser ? std::string("exit 0")
                                                              : "echo 'xdg-open: no method available for opening' >&2; exit 3") +
                                                     "\n");
    // owner_all makes the script executable for the shell to run it.
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string savedPath = std::getenv("PATH");
    ::setenv("PATH", bin.path().c_str(), 1);
    std::vector<size_t> shownAfter;  // messages shown after each click
    bool stillOpen = false;
    // Click("Button7") opens the box modally and returns only once it is accepted. This zero-delay
    // timer runs inside the box's event loop and drives the box from there.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<TDlgInfo*>(QApplication::activeModalWidget());
      if (!box) return;
      // Each button's page is made current first, so the button is visible and takes the click.
      // shownAfter holds the running message count: {0,0,0} with a browser, {1,2,3} without, one
      // error per click.
      for (const auto& [page, button] : {std::pair{0, box->BitBtn3}, {1, box->BtnSociete1}, {2, box->BitBtn2}}) {
        box->DrawnPageControl1->setCurrentIndex(page);
        EXPECT_TRUE(button->isVisible()) << page;
        EXPECT_NO_THROW(QTest::mouseClick(button, Qt::LeftButton));
        shownAfter.push_back(program.messages.entries.size());
      }
      // Read before accept, so it shows that no failed launch closed the box.
      stillOpen = box->isVisible();
      box->accept();
    });
    EXPECT_NO_THROW(program.Click("Button7"));
    ::setenv("PATH", savedPath.c_str(), 1);
    EXPECT_TRUE(stillOpen) << "the box goes on";
    // The script records the address before exiting, so both passes see all three addresses in
    // click order.
    EXPECT_EQ(testing_support::ReadFile(seen),
              std::string(kPublisherSite) + "\n" + kSecondPublisherSite + "\n" + kAuthorSite + "\n");
    EXPECT_EQ(shownAfter, browser ? (std::vector<size_t>{0, 0, 0}) : (std::vector<size_t>{1, 2, 3}));
    // With a browser there are no entries, and this loop checks nothing.
    for (const auto& shown : program.messages.entries) {
      EXPECT_EQ(shown.kind, platform::MessageKind::Error);
      EXPECT_EQ(shown.text, "Navigateur Internet non trouvé");
    }
  }
}

// The test error, from the real main window's about box: asked for, then raised and shown by
// the application's error handling, without leaving the click (Qt's event code does not let
// exceptions pass); the box goes on.
TEST(AboutBox, TheTestErrorIsAskedForThenShownByTheApplication) {
  // The lines of the question are broken by \r, and the text is compared exactly as shown.
  const std::string question =
      "Cela va générer une erreur logicielle, pour test.\rIl est FORTEMENT conseillé de fermer tous les "
      "fichiers ouverts.\r\rPoursuivre  ?";
  // messages.answer is the reply to the question. No: only the question is shown. Yes: the
  // question, then the error.
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    RunningProgram program;
    program.messages.answer = yes;
    bool clicked = false, stillOpen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<TDlgInfo*>(QApplication::activeModalWidget());
      if (!box) return;
      // Page 4 holds Button1, so it must be current for the click to reach the button.
      box->DrawnPageControl1->setCurrentIndex(4);
      EXPECT_NO_THROW(QTest::mouseClick(box->Button1, Qt::LeftButton));
      clicked = true;
      stillOpen = box->isVisible();
      box->accept();
    });
    EXPECT_NO_THROW(program.Click("Button7"));
    // If the timer found no modal box, nothing was clicked and the checks below would mean
    // nothing.
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(stillOpen) << "the box goes on";
    const auto& shown = program.messages.entries;
    ASSERT_EQ(shown.size(), yes ? 2u : 1u);
    EXPECT_EQ(shown[0].text, question);
    if (yes) {
      EXPECT_EQ(shown[1].kind, platform::MessageKind::Error);
      EXPECT_EQ(shown[1].text, "Erreur logicielle de test, générée à la demande.");
    }
  }
}

TEST(AboutBox, DoubleClickHidesThePicture) {
  auto info = NewInfo();
  info->show();
  // Image1 is on page 3. It is checked visible first, so the hidden state afterwards comes from
  // the double click, not from a page that was not shown.
  info->DrawnPageControl1->setCurrentIndex(3);
  ASSERT_TRUE(info->Image1->isVisible());
  QTest::mouseDClick(info->Image1, Qt::LeftButton);
  EXPECT_FALSE(info->Image1->isVisible());
}

// The text a control of the box shows for an entry of its data.
QString ShownText(TDlgInfo& info, const TDlgInfoText& t) {
  // The control name is matched against the form, then a page when the property is "Tab", then a
  // QPushButton, a QGroupBox and a QLabel, in that order: the first control found under the name
  // gives the text. With no match, a marker text is returned so the comparison fails readably and
  // the loop at the end can spot it.
  const QString name = QString::fromLatin1(t.control);
  if (name == info.objectName()) return info.windowTitle();
  if (std::string(t.property) == "Tab") {
    for (int i = 0; i < info.DrawnPageControl1->count(); ++i)
      if (info.DrawnPageControl1->widget(i)->objectName() == name) return info.DrawnPageControl1->tabText(i);
    return QStringLiteral("<no page>");
  }
  if (auto* b = info.findChild<QPushButton*>(name)) return b->text();
  if (auto* g = info.findChild<QGroupBox*>(name)) return g->title();
  if (auto* l = info.findChild<QLabel*>(name)) return l->text();
  return QStringLiteral("<no control>");
}

// Language 1 takes the French text, 2 the Spanish, any other value the English. The ASSERT keeps
// an empty table from passing unchecked, and it returns only from this helper.
void ExpectBoxLanguage(TDlgInfo& info, int language, const char* what) {
  ASSERT_FALSE(DlgInfoTexts().empty());
  for (const TDlgInfoText& t : DlgInfoTexts()) {
    const char* expected = language == 1 ? t.french : language == 2 ? t.spanish : t.english;
    EXPECT_EQ(platform::FromQ(ShownText(info, t)), expected) << what << ": " << t.control << " in language " << language;
  }
}

TEST(AboutBox, TextsFollowTheDispatcherInItsThreeLanguages) {
  RunningProgram program;
  TChild& child = program.w();
  // With the main window as parent, the box is tied to the translation form's dispatcher, as the
  // next checks require.
  std::unique_ptr<TDlgInfo> open(TDlgInfo::CreateInfo(&child, VersionLogiciel, "Pakvue"));
  ASSERT_NE(FormLang(open.get()), nullptr);
  EXPECT_EQ(FormLang(open.get())->LangDispatcher(), &FTrad->locLD);
  EXPECT_EQ(FormLang(open.get())->NumOfLanguages(), 3);
  ExpectBoxLanguage(*open, 1, "open box");
  EXPECT_EQ(open->Button1->text(), platform::ToQ("Générer"));
  // ES, EN, FR, ES: each switch starts from a different language, and the last one returns to a
  // language already shown.
  struct Step { QRadioButton* button; int language; } steps[] = {
      {child.RB_ES, 2}, {child.RB_EN, 3}, {child.RB_FR, 1}, {child.RB_ES, 2}};
  for (const auto& step : steps) {
    QTest::mouseClick(step.button, Qt::LeftButton);
    ExpectBoxLanguage(*open, step.language, "open box");
    // A box created now opens in the active language.
    std::unique_ptr<TDlgInfo> fresh(TDlgInfo::CreateInfo(&child, VersionLogiciel, "Pakvue"));
    ExpectBoxLanguage(*fresh, step.language, "new box");
  }
  // A Spanish user sees the box in Spanish.
  EXPECT_EQ(open->Button1->text(), QStringLiteral("Generar"));
  EXPECT_EQ(open->windowTitle(), platform::ToQ("Información"));
  EXPECT_EQ(open->DrawnPageControl1->tabText(4), QStringLiteral("Avanzado"));
  // Every text of the data reaches a control of the form, and each language has its own.
  for (const TDlgInfoText& t : DlgInfoTexts()) {
    EXPECT_NE(ShownText(*open, t), QStringLiteral("<no control>")) << t.control;
    EXPECT_NE(ShownText(*open, t), QStringLiteral("<no page>")) << t.control;
    // Each pointer is dereferenced to check the first character: every text is non-empty.
    EXPECT_TRUE(*t.french && *t.spanish && *t.english) << t.control;
  }
}

TEST(AboutBox, TheMainWindowOpensItInTheActiveLanguage) {
  RunningProgram program;
  QTest::mouseClick(program.w().RB_ES, Qt::LeftButton);
  QString title, button;
  // Both texts are captured while the box is open, because Click returns only once it has been
  // accepted.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<TDlgInfo*>(QApplication::activeModalWidget())) {
      title = box->windowTitle();
      button = box->Button1->text();
      box->accept();
    }
  });
  program.Click("Button7");
  EXPECT_EQ(title, platform::ToQ("Información"));
  EXPECT_EQ(button, QStringLiteral("Generar"));
}

// After each language switch, every page is made current and must report no clipped text.
TEST(AboutBox, NoTextIsCutInAnyLanguage) {
  RunningProgram program;
  TChild& child = program.w();
  std::unique_ptr<TDlgInfo> info(TDlgInfo::CreateInfo(&child, VersionLogiciel, "Pakvue"));
  info->show();
  for (QRadioButton* button : {child.RB_ES, child.RB_EN, child.RB_FR}) {
    QTest::mouseClick(button, Qt::LeftButton);
    for (int page = 0; page < info->DrawnPageControl1->count(); ++page) {
      info->DrawnPageControl1->setCurrentIndex(page);
      for (int i = 0; i < 10; ++i) {  // the new texts' sizes travel up and down the layouts
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTest::qWait(2);
      }
      for (const auto& text : ClippedTexts(info.get()))
        ADD_FAILURE() << platform::FromQ(button->text()) << ", page " << page << ": \"" << text << "\" is cut";
    }
  }
}

// NewInfo gives no parent and so no dispatcher. The box then shows language 1, the French.
TEST(AboutBox, WithoutADispatcherItShowsItsFirstLanguage) {
  auto info = NewInfo();
  EXPECT_EQ(FormLang(info.get())->LangDispatcher(), nullptr);
  ExpectBoxLanguage(*info, 1, "box without dispatcher");
}

TEST(AboutBox, PublisherTextsAreKeptScrambled) {
  // Both sets hold eight lines. Each line must come back unchanged through ScrambleText and
  // UnscrambleText, and must differ once scrambled.
  for (int set : {0, 1}) {
    const auto lines = PublisherLines(set);
    ASSERT_EQ(lines.size(), 8u);
    for (const std::string& line : lines) {
      EXPECT_EQ(UnscrambleText(ScrambleText(line)), line);
      EXPECT_NE(ScrambleText(line), line);
    }
  }
  // Not one publisher line stands in clear in the program.
  QFile self(QStringLiteral("/proc/self/exe"));
  ASSERT_TRUE(self.open(QIODevice::ReadOnly));
  const QByteArray program = self.readAll();
  for (const std::string& line : PublisherLines(0))
    EXPECT_FALSE(program.contains(QByteArray::fromStdString(line))) << line;
}

TEST(AboutBox, TheMainWindowShowsTheAboutBoxAndItsHelpButtonTheFirstPage) {
  RunningProgram program;
  auto* button7 = program.Find<QPushButton>("Button7");
  auto* help = program.Find<QPushButton>("BitBtn2");
  ASSERT_TRUE(button7 && help);
  EXPECT_TRUE(button7->isEnabled());
  EXPECT_TRUE(help->isEnabled());
  bool shown = false;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<TDlgInfo*>(QApplication::activeModalWidget())) {
      shown = box->Label1->text() == QStringLiteral("Pakvue") && box->SP->Active();
      box->accept();
    }
  });
  program.Click(button7);
  EXPECT_TRUE(shown);

  // The help button, with the built help file in the tree and a viewer stand-in on the PATH.
  std::filesystem::copy_file(std::string(PAKVUE_TREE_DIR) + "/Aide/Pakvue.chm", program.tree.root / "Aide/Pakvue.chm",
                             std::filesystem::copy_options::overwrite_existing);
  testing_support::TempFolder bin;
  testing_support::WriteFile(bin / "xchm", "#!/bin/sh\n");
  std::filesystem::permissions(bin / "xchm", std::filesystem::perms::owner_all);
  const std::string savedPath = std::getenv("PATH");
  ::setenv("PATH", bin.path().c_str(), 1);
  // Called both before and after the click, so the help state is looked up again with this PATH
  // and the next test does not inherit it.
  UnbindHtmlHelp();
  RefreshHtmlHelpState();
  RecordingLauncher launcher;
  program.Click(help);
  ::setenv("PATH", savedPath.c_str(), 1);
  UnbindHtmlHelp();
  RefreshHtmlHelpState();
  for (const auto& m : program.messages.entries) ADD_FAILURE() << "unexpected message: " << m.text;
  ASSERT_EQ(launcher.starts.size(), 1u);
  // The help file's path is the only argument of the one program started, and no message may
  // appear.
  EXPECT_EQ(launcher.starts[0].arguments, (std::vector<std::string>{program.tree.root / "Aide/Pakvue.chm"}));
  FinishHelpHook();
}

// Without the help viewer, the help button says so in the system's words and names, in the
// main window's language, the program to install.
TEST(AboutBox, HelpWithoutItsViewerNamesTheProgramToInstallInTheWindowsLanguage) {
  RunningProgram program;
  std::filesystem::copy_file(std::string(PAKVUE_TREE_DIR) + "/Aide/Pakvue.chm", program.tree.root / "Aide/Pakvue.chm",
                             std::filesystem::copy_options::overwrite_existing);
  testing_support::TempFolder emptyBin;
  const std::string savedPath = std::getenv("PATH");
  ::setenv("PATH", emptyBin.path().c_str(), 1);
  UnbindHtmlHelp();
  RefreshHtmlHelpState();
  const struct {
    QRadioButton* language;
    const char* install;
  } cases[] = {
      {program.w().RB_ES, "Para ver la ayuda, instale el visor xchm (paquete Debian xchm)."},
      {program.w().RB_EN, "To show the help, install the viewer xchm (Debian package xchm)."},
      {program.w().RB_FR, "Pour afficher l'aide, installez le visualiseur xchm (paquet Debian xchm)."},
  };
  RecordingLauncher launcher;
  for (const auto& c : cases) {
    QTest::mouseClick(c.language, Qt::LeftButton);
    // Cleared before each click, so exactly one warning per language is expected. Its first line
    // stays in English in all three languages; only the second line follows the main window's
    // language.
    program.messages.entries.clear();
    program.Click("BitBtn2");
    ASSERT_EQ(program.messages.entries.size(), 1u) << c.install;
    EXPECT_EQ(program.messages.entries[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(program.messages.entries[0].text,
              std::string("MS Html Help is not installed on this PC.\n") + c.install);
  }
  // Across all three languages, nothing is started.
  EXPECT_TRUE(launcher.starts.empty());
  ::setenv("PATH", savedPath.c_str(), 1);
  UnbindHtmlHelp();
  RefreshHtmlHelpState();
  FinishHelpHook();
}
