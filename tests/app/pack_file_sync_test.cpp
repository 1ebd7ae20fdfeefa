// The pack file on disk and the list in the main window: a change made outside Pakvue is
// never overwritten without the user's word, a change that could not be saved is never
// dropped without it, and the list buttons say why they cannot act.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "app/line_editor.h"
#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "app_support.h"
#include "localisation/gui/loc_form.h"
#include "localisation/gui/translated_dialogs.h"
#include "modal_answer.h"
#include "pack_sync_support.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

using platform::FromQ;
using platform::ToQ;
using testing_support::ReadFile;
using testing_support::WriteFile;
using namespace pack_sync;

namespace {

// The status once the file is read again over a change: the list kept in copy `n`, the line
// worked on left in the edit box.
std::string ReadAgainStatus(const Window& win, int n = 1) {
  return "Succès: Lecture: " + win.Pack() + " - votre liste non enregistrée est gardée dans " + win.Copy(n) +
         " - la ligne modifiée reste dans la zone d'édition";
}

}  // namespace

// A change made in Pakvue after the file was changed outside it: the user is asked, and each
// answer does what it says; nothing outside is lost without that answer.
TEST(PackFileSync, AnOutsideChangeIsNeverOverwrittenWithoutAsking) {
  enum Answer { kReload, kOverwrite, kCancel, kNoQuestion };
  struct Case {
    const char* name;
    std::function<void(const std::string& pack)> outside;
    Answer answer;
    int selected;  // the line selected once the answer is carried out
    std::vector<std::string> buttons = kConflictButtons;
  };
  const std::string added = Line("ADDED", "OUTSIDE");
  const Case cases[] = {
      {"line appended, reload", [&](const std::string& p) { WriteFile(p, ReadFile(p) + added + "\r\n"); }, kReload, 3},
      // The selected line is found again by its text where the editor moved it.
      {"line put on top, reload", [&](const std::string& p) { WriteFile(p, added + "\r\n" + ReadFile(p)); }, kReload, 4},
      {"line appended, overwrite", [&](const std::string& p) { WriteFile(p, ReadFile(p) + added + "\r\n"); }, kOverwrite, 3},
      {"line appended, cancel", [&](const std::string& p) { WriteFile(p, ReadFile(p) + added + "\r\n"); }, kCancel, 3},
      // A version that cannot be read cannot be kept in the ".bak": it is not offered for overwriting.
      {"file grown beyond any pack file", [](const std::string& p) { std::filesystem::resize_file(p, 65 * 1024 * 1024); },
       kCancel, 3, {"Relire", "Annuler"}},
      // A file that is gone replaces nothing: it is written again at once.
      {"file deleted", [](const std::string& p) { std::filesystem::remove(p); }, kNoQuestion, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window win;
    win.Open(3, "CHANGED:line");
    c.outside(win.Pack());
    const std::string outside = platform::FileExists(win.Pack()) ? ReadFile(win.Pack()) : "";
    win.messages.choices = {c.answer};
    win.Click("BtnL1");

    if (c.answer == kNoQuestion) {
      EXPECT_EQ(win.Questions(), 0u);
    } else {
      ASSERT_EQ(win.Questions(), 1u);
      EXPECT_EQ(win.Asked(), c.buttons);
      EXPECT_EQ(win.messages.entries.back().text.rfind(win.Pack() + "\r\rCe fichier a changé sur le disque", 0), 0u)
          << win.messages.entries.back().text;
    }
    EXPECT_EQ(win.w().SelectedIndex(), c.selected);
    switch (c.answer) {
      case kReload:
        EXPECT_EQ(ReadFile(win.Pack()), outside);
        EXPECT_EQ(win.w().Lines()->Lines(), FileLines(win.Pack()));
        {
          platform::Lines changed = kLines;  // the list as it was, kept before the reading
          changed[3] = "CHANGED:line";
          EXPECT_EQ(Copies(win), std::vector<std::string>{platform::JoinTextLines(changed)});
          EXPECT_FALSE(std::filesystem::exists(win.Bak()));
        }
        EXPECT_EQ(win.w().Lines()->Line(c.selected), kLines[3]);
        EXPECT_EQ(FromQ(win.w().Edit_pack->text()), "CHANGED:line");  // the line worked on stays
        EXPECT_EQ(win.Status(), ReadAgainStatus(win));
        EXPECT_FALSE(win.w().HasUnsavedChanges());
        // "Modifier" again now saves over the file as reloaded, without a question.
        win.Click("BtnL1");
        EXPECT_EQ(win.Questions(), 1u);
        EXPECT_EQ(FileLines(win.Pack())[static_cast<size_t>(c.selected)], "CHANGED:line");
        EXPECT_NE(ReadFile(win.Pack()).find(added), std::string::npos);
        break;
      case kOverwrite: {
        platform::Lines expected = kLines;
        expected[3] = "CHANGED:line";
        EXPECT_EQ(FileLines(win.Pack()), expected);
        EXPECT_EQ(Copies(win), std::vector<std::string>{outside});  // the outside version is kept
        EXPECT_EQ(ReadFile(win.Bak()), ReadFile(win.Pack()));
        EXPECT_EQ(win.Status(), "Succès: Ecriture: " + win.Pack() +
                                    " - la version modifiée hors de Pakvue est gardée dans " + win.Copy(1));
        EXPECT_FALSE(win.w().HasUnsavedChanges());
        break;
      }
      case kCancel:
        EXPECT_EQ(ReadFile(win.Pack()), outside);
        EXPECT_FALSE(std::filesystem::exists(win.Bak()));
        EXPECT_TRUE(Copies(win).empty());
        EXPECT_EQ(win.w().Lines()->Line(3), "CHANGED:line");  // kept, pending
        EXPECT_TRUE(win.w().HasUnsavedChanges());
        EXPECT_TRUE(win.NoticeShown());
        EXPECT_EQ(win.Status(),
                  "Echec: " + win.Pack() + ": fichier modifié hors de Pakvue, enregistrement annulé");
        break;
      case kNoQuestion: {
        platform::Lines expected = kLines;
        expected[3] = "CHANGED:line";
        EXPECT_EQ(FileLines(win.Pack()), expected);
        EXPECT_EQ(win.Status(), "Succès: Ecriture: " + win.Pack());
        break;
      }
    }
  }
}

// The line editor's OK meets an outside change as "Modifier" does: each answer does what the
// question says, and after "Relire" the edited line waits in the edit box, as a line changed
// there would, ready for "Modifier".
TEST(PackFileSync, TheLineEditorsOkMeetsAnOutsideChangeAsModifierDoes) {
  enum Answer { kReload, kOverwrite, kCancel };
  const std::string added = Line("ADDED", "OUTSIDE");
  for (const Answer answer : {kReload, kOverwrite, kCancel}) {
    SCOPED_TRACE(answer);
    Window win;
    win.Open(3, kLines[3]);
    WriteFile(win.Pack(), ReadFile(win.Pack()) + added + "\r\n");
    const std::string outside = ReadFile(win.Pack());
    win.messages.choices = {answer};
    std::string edited;
    AnswerModal<TDlg101>([&](TDlg101& d) {
      QTest::keyClicks(d.Edit33, " edited");
      d.BitBtnOK->click();
      edited = d.Line;
    });
    win.w().LBDblClick();
    ASSERT_EQ(edited, kLines[3] + " edited");
    ASSERT_EQ(win.Questions(), 1u);
    EXPECT_EQ(win.Asked(), kConflictButtons);
    EXPECT_NE(win.messages.entries.back().text.find("\rRelire: votre liste telle qu'elle est (modifications non "
                                                    "enregistrées comprises) est gardée dans un nouveau fichier, " +
                                                    win.Copy(1) + ", que Pakvue ne remplace jamais, puis le fichier "
                                                    "est relu; la zone d'édition garde son texte.\r"),
              std::string::npos)
        << win.messages.entries.back().text;
    EXPECT_EQ(win.w().SelectedIndex(), 3);
    EXPECT_FALSE(win.w().DialogOpen);
    switch (answer) {
      case kReload:
        EXPECT_EQ(ReadFile(win.Pack()), outside);
        EXPECT_EQ(win.w().Lines()->Lines(), FileLines(win.Pack()));
        EXPECT_EQ(win.w().Lines()->Line(3), kLines[3]);
        EXPECT_EQ(FromQ(win.w().Edit_pack->text()), edited);
        ASSERT_EQ(Copies(win).size(), 1u);
        EXPECT_EQ(FileLines(win.Copy(1))[3], edited);
        EXPECT_EQ(win.Status(), ReadAgainStatus(win));
        EXPECT_FALSE(win.w().HasUnsavedChanges());
        // "Modifier" now stores it over the file as reloaded, without a question.
        win.Click("BtnL1");
        EXPECT_EQ(win.Questions(), 1u);
        EXPECT_EQ(FileLines(win.Pack())[3], edited);
        EXPECT_NE(ReadFile(win.Pack()).find(added), std::string::npos);
        break;
      case kOverwrite:
        EXPECT_EQ(FileLines(win.Pack())[3], edited);
        EXPECT_EQ(FileLines(win.Pack()).size(), kLines.size());
        EXPECT_EQ(Copies(win), std::vector<std::string>{outside});
        EXPECT_EQ(FromQ(win.w().Edit_pack->text()), edited);
        EXPECT_FALSE(win.w().HasUnsavedChanges());
        break;
      case kCancel:
        EXPECT_EQ(ReadFile(win.Pack()), outside);
        EXPECT_EQ(win.w().Lines()->Line(3), edited);  // pending
        EXPECT_EQ(FromQ(win.w().Edit_pack->text()), edited);
        EXPECT_TRUE(win.w().HasUnsavedChanges());
        EXPECT_TRUE(win.NoticeShown());
        break;
    }
  }
}

// The answers of the question say what they do in each language, and the status after
// "Relire" says where the list is kept.
TEST(PackFileSync, TheReloadAnswerSaysWhereTheListIsKeptInEachLanguage) {
  const struct {
    const char* radio;
    std::string reload, until, cancel, kept, keptUntil;
  } rows[] = {
      {"RB_FR",
       "Relire: votre liste telle qu'elle est (modifications non enregistrées comprises) est gardée dans un nouveau "
       "fichier, ",
       ", que Pakvue ne remplace jamais, puis le fichier est relu; la zone d'édition garde son texte.",
       "Annuler: rien n'est écrit, votre liste reste telle quelle, non enregistrée.",
       " - votre liste non enregistrée est gardée dans ", " - "},
      {"RB_ES", "Releer: su lista tal como está (modificaciones no guardadas incluidas) queda en un archivo nuevo, ",
       ", que Pakvue nunca reemplaza, luego se vuelve a leer el archivo; la zona de edición conserva su texto.",
       "Cancelar: nada se escribe, su lista queda tal cual, sin guardar.", " - su lista no guardada queda en ", " - "},
      {"RB_EN", "Reload: your list as it stands (unsaved changes included) is kept in a new file, ",
       ", which Pakvue never replaces, then the file is read again; the edit box keeps its text.",
       "Cancel: nothing is written, your list stays as it is, unsaved.", " - your unsaved list is kept in ", " - "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.radio);
    Window win;
    win.Click(row.radio);
    win.Open(3, "CHANGED:line");
    WriteFile(win.Pack(), ReadFile(win.Pack()) + "OUTSIDE:line\r\n");
    win.messages.choices = {0};
    win.Click("BtnL1");
    ASSERT_EQ(win.Questions(), 1u);
    const std::string question = win.messages.entries.back().text;
    EXPECT_NE(question.find("\r" + row.reload + win.Copy(1) + row.until + "\r"), std::string::npos) << question;
    EXPECT_TRUE(question.size() > row.cancel.size() &&
                question.substr(question.size() - row.cancel.size()) == row.cancel)
        << question;
    EXPECT_EQ(FromQ(win.w().Edit_pack->text()), "CHANGED:line");
    EXPECT_NE(win.Status().find(": " + win.Pack() + row.kept + win.Copy(1) + row.keptUntil), std::string::npos)
        << win.Status();
  }
}

// Back in the window after "Editer", a file changed meanwhile is offered for reloading, once
// per version; declined, the next save still asks.
TEST(PackFileSync, RegainingTheFocusAfterTheEditorOffersToReload) {
  Window win;
  testing_support::RecordingLauncher programs;
  win.Open(3, kLines[3]);
  win.Click(win.w().SBEdit);
  ASSERT_EQ(programs.documents, std::vector<std::string>{win.Pack()});
  LeaveAndComeBack(win.w());
  EXPECT_EQ(win.Questions(), 0u);  // the file did not change: nothing to offer

  const std::string first = Line("FIRST", "OUTSIDE");
  WriteFile(win.Pack(), ReadFile(win.Pack()) + first + "\r\n");
  win.messages.choices = {0};
  LeaveAndComeBack(win.w());
  ASSERT_EQ(win.Questions(), 1u);
  EXPECT_EQ(win.Asked(), kReloadButtons);
  EXPECT_EQ(win.w().Lines()->Lines(), FileLines(win.Pack()));
  EXPECT_EQ(win.w().SelectedIndex(), 3);
  EXPECT_EQ(win.Status(), "Succès: Lecture: " + win.Pack());

  // Declined: the list stays, the same version is not offered again, and a change made in
  // Pakvue asks before it would overwrite it.
  WriteFile(win.Pack(), ReadFile(win.Pack()) + Line("SECOND", "OUTSIDE") + "\r\n");
  const std::string outside = ReadFile(win.Pack());
  win.messages.choices = {1};
  LeaveAndComeBack(win.w());
  EXPECT_EQ(win.Questions(), 2u);
  EXPECT_EQ(win.Asked(), kReloadButtons);
  EXPECT_EQ(win.w().Lines()->Count(), static_cast<int>(kLines.size()) + 1);
  LeaveAndComeBack(win.w());
  EXPECT_EQ(win.Questions(), 2u);
  win.w().Edit_pack->setText(QStringLiteral("CHANGED:line"));
  win.Click("BtnL1");  // answered "Annuler"
  EXPECT_EQ(win.Questions(), 3u);
  EXPECT_EQ(win.Asked(), kConflictButtons);
  EXPECT_EQ(ReadFile(win.Pack()), outside);
  // With pending changes the offer says what each answer does with them: "Relire" keeps the
  // list in a copy of its own first (see ReadingAgainKeepsTheUnsavedListInACopy).
  WriteFile(win.Pack(), outside + Line("THIRD", "OUTSIDE") + "\r\n");
  LeaveAndComeBack(win.w());
  EXPECT_EQ(win.Questions(), 4u);
  EXPECT_NE(win.messages.entries.back().text.find(
                " Le relire ?\r\rRelire: votre liste telle qu'elle est (modifications non enregistrées comprises) est "
                "gardée dans un nouveau fichier, " + win.Copy(1) + ", que Pakvue ne remplace jamais, puis le fichier "
                "est relu; la zone d'édition garde son texte.\rNe pas relire: rien n'est lu ni écrit, votre liste reste "
                "telle quelle, non enregistrée."),
            std::string::npos)
      << win.messages.entries.back().text;
  EXPECT_TRUE(win.w().HasUnsavedChanges());
  EXPECT_FALSE(std::filesystem::exists(win.Bak()));
  EXPECT_TRUE(Copies(win).empty());
}

// A save that fails leaves the change pending and says so until it is resolved; every way of
// dropping the list asks first, and each answer does what it says.
TEST(PackFileSync, AChangeThatCouldNotBeSavedIsNeverDroppedSilently) {
  Window win;
  const std::string original = ReadFile(win.Pack());
  const std::string other = win.tree.root / "3D/cd3d_pack.dat";
  // Opens the pack file and fails to save a change to line 4 in a read-only folder.
  auto makePending = [&] {
    if (win.w().Soft != 0) win.Click("RBWT");
    win.Open(4, "PENDING:line");
    win.ReadOnlyFolder(true);
    win.Click("BtnL1");
    ASSERT_TRUE(win.w().HasUnsavedChanges());
  };
  makePending();
  EXPECT_EQ(win.Status().rfind("Echec: Ecriture: " + win.Bak() + ": ", 0), 0u) << win.Status();
  EXPECT_EQ(ReadFile(win.Pack()), original);
  EXPECT_FALSE(std::filesystem::exists(win.Bak()));
  // The notice stays whatever the status says next.
  win.Select(1);
  EXPECT_EQ(win.Status(), "Double clicquer pour éditer");
  EXPECT_TRUE(win.NoticeShown());
  EXPECT_EQ(FromQ(win.w().LabNonSauve->text()), "Modifications non enregistrées");
  EXPECT_EQ(win.w().LabNonSauve->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_EQ(win.w().Lines()->Line(4), "PENDING:line");

  struct Way {
    const char* name;
    std::function<void()> go;
    std::function<bool()> went;  // the list was dropped or the window closed
    bool rereads = false;        // the list then holds the pack file as the disk does
  };
  const Way ways[] = {
      {"Lire cd3d_pack.dat", [&] { win.Click("Button1"); }, [&] { return win.w().PackFileName == other; }},
      {"Lire 3dusrpac.dat", [&] { win.Click("Button20"); },
       [&] { return win.w().PackFileName == win.tree.root / "3D/3dusrpac.dat"; }},
      {"Lire ce fichier Pack",
       [&] {
         win.w().EditFilePack->setText(QStringLiteral("cd3d_pack.dat"));
         win.Click("Button9");
       },
       [&] { return win.w().PackFileName == other; }},
      {"...",
       [&] {
         win.dialogs.answers = {other};
         win.Click("Button17");
       },
       [&] { return win.w().PackFileName == other; }},
      {"the same file again", [&] { win.Click("Button14"); },
       [&] { return win.Status() == "Succès: Lecture: " + win.Pack(); }, true},
      {"Eagle mode", [&] { win.Click("RBEA"); }, [&] { return win.w().Soft == 1; }, true},
      {"closing", [&] { win.w().close(); }, [&] { return !win.w().isVisible(); }},
  };
  enum Answer { kSave, kDiscard, kCancel };
  struct Reply {
    const char* name;
    Answer answer;
    bool writable;  // the folder is writable again when the question comes
    bool goes;
    bool saved;
  };
  const Reply replies[] = {
      {"cancel", kCancel, true, false, false},
      {"save again, still failing", kSave, false, false, false},
      {"discard", kDiscard, false, true, false},
      {"save again", kSave, true, true, true},
  };
  for (const Way& way : ways) {
    for (const Reply& reply : replies) {
      SCOPED_TRACE(std::string(way.name) + ", " + reply.name);
      if (!win.w().HasUnsavedChanges()) makePending();
      win.ReadOnlyFolder(!reply.writable);
      const size_t asked = win.Questions();
      win.messages.choices = {reply.answer};
      way.go();
      win.ReadOnlyFolder(false);
      ASSERT_EQ(win.Questions(), asked + 1);
      EXPECT_EQ(win.Asked(), kLeaveButtons);
      EXPECT_NE(win.messages.entries.back().text.find("Vos modifications de ce fichier ne sont pas enregistrées"),
                std::string::npos);
      EXPECT_EQ(way.went(), reply.goes);
      EXPECT_EQ(win.w().HasUnsavedChanges(), !reply.goes);
      EXPECT_EQ(win.NoticeShown(), !reply.goes);
      EXPECT_EQ(FileLines(win.Pack())[4], reply.saved ? "PENDING:line" : kLines[4]);
      if (!reply.goes) {
        EXPECT_EQ(win.w().Lines()->Line(4), "PENDING:line");
      }
      if (way.name == std::string("Eagle mode")) {
        EXPECT_EQ(win.w().RBEA->isChecked(), reply.goes);  // a cancelled switch puts the mode back
      }
      if (reply.goes && way.rereads) {
        EXPECT_EQ(win.w().Lines()->Lines(), FileLines(win.Pack()));  // a discarded change is read back
      }
      if (!win.w().isVisible()) win.w().show();
      WriteFile(win.Pack(), original);
      platform::DeleteFileAt(win.Bak());
    }
  }

  // "Enregistrer" beside the notice saves the pending change once the folder takes it.
  makePending();
  win.Click("BtnSauver");
  EXPECT_TRUE(win.w().HasUnsavedChanges());
  win.ReadOnlyFolder(false);
  win.Click("BtnSauver");
  EXPECT_FALSE(win.w().HasUnsavedChanges());
  EXPECT_FALSE(win.NoticeShown());
  EXPECT_EQ(FileLines(win.Pack())[4], "PENDING:line");
  EXPECT_EQ(win.Status(), "Succès: Ecriture: " + win.Pack());
}

// A leave whose "Enregistrer" meets a file changed outside Pakvue goes on only when that save
// wrote the file. After "Relire" the window stays on the file read again, the line waiting in
// the edit box; after "Annuler" or a failed write the line stays pending in the list.
TEST(PackFileSync, ALeaveGoesOnOnlyWhenItsSaveWroteTheFile) {
  const std::string inserted = Line("INSERTED", "IC_NEW");
  const std::string outsideLine = Line("OUTSIDE", "IC_OUT");
  struct Leave {
    const char* name;
    std::function<void(Window&)> go;
    std::function<bool(Window&)> went;  // the other file opened, the mode switched, the window closed
  };
  const Leave leaves[] = {
      {"Lire cd3d_pack.dat", [](Window& w) { w.Click("Button1"); },
       [](Window& w) { return w.w().PackFileName == w.tree.root / "3D/cd3d_pack.dat"; }},
      {"Eagle mode", [](Window& w) { w.Click("RBEA"); }, [](Window& w) { return w.w().Soft == 1; }},
      {"closing", [](Window& w) { w.w().close(); }, [](Window& w) { return !w.w().isVisible(); }},
  };
  enum Answer { kReload, kOverwrite, kCancel };
  const struct Reply {
    const char* name;
    Answer answer;
    bool writable;  // the folder takes the write
  } replies[] = {
      {"Relire", kReload, true},
      {"Ecraser", kOverwrite, true},
      {"Annuler", kCancel, true},
      {"Ecraser, the write fails", kOverwrite, false},
  };
  for (const Leave& leave : leaves) {
    for (const Reply& reply : replies) {
      SCOPED_TRACE(std::string(leave.name) + ", " + reply.name);
      Window win;
      const std::string other = win.tree.root / "3D/cd3d_pack.dat";
      const std::string otherBefore = ReadFile(other);
      win.Open(3, inserted);
      WriteFile(win.Pack(), ReadFile(win.Pack()) + outsideLine + "\r\n");
      const std::string outside = ReadFile(win.Pack());
      win.Click("BtnL2");  // answered "Annuler": the inserted line waits in the list
      ASSERT_TRUE(win.w().HasUnsavedChanges());
      ASSERT_EQ(win.w().Lines()->Line(3), inserted);
      ASSERT_TRUE(win.NoticeShown());

      win.messages.choices = {0, reply.answer};  // "Enregistrer", then the answer to the outside change
      win.ReadOnlyFolder(!reply.writable);
      leave.go(win);
      win.ReadOnlyFolder(false);
      ASSERT_EQ(win.Questions(), 3u);
      EXPECT_EQ(win.messages.entries[win.messages.entries.size() - 2].buttons, kLeaveButtons);
      EXPECT_EQ(win.Asked(), kConflictButtons);

      const bool goes = reply.answer == kOverwrite && reply.writable;
      EXPECT_EQ(leave.went(win), goes);
      EXPECT_EQ(ReadFile(other), otherBefore);
      if (goes) {
        platform::Lines saved = kLines;
        saved.insert(saved.begin() + 3, inserted);
        EXPECT_EQ(FileLines(win.Pack()), saved);
        EXPECT_EQ(Copies(win), std::vector<std::string>{outside});  // the outside version is kept
        EXPECT_FALSE(win.w().HasUnsavedChanges());
        if (leave.name == std::string("Lire cd3d_pack.dat")) {
          EXPECT_EQ(win.w().Lines()->Lines(), FileLines(other));
        }
        if (leave.name == std::string("Eagle mode")) {
          EXPECT_EQ(win.w().Lines()->Lines(), saved);
        }
        continue;
      }
      // Stayed on the file, in its mode, the window open; the file as the outside left it.
      EXPECT_EQ(win.w().PackFileName, win.Pack());
      EXPECT_TRUE(win.w().RBWT->isChecked());
      EXPECT_EQ(win.w().Soft, 0);
      EXPECT_TRUE(win.w().isVisible());
      EXPECT_EQ(ReadFile(win.Pack()), outside);
      if (reply.answer == kReload) {
        platform::Lines pending = kLines;  // the list as it was, kept before the reading
        pending.insert(pending.begin() + 3, inserted);
        EXPECT_EQ(Copies(win), std::vector<std::string>{platform::JoinTextLines(pending)});
        EXPECT_EQ(win.w().Lines()->Lines(), FileLines(win.Pack()));
        EXPECT_EQ(FromQ(win.w().Edit_pack->text()), inserted);
        EXPECT_FALSE(win.w().HasUnsavedChanges());
        EXPECT_FALSE(win.NoticeShown());
        EXPECT_EQ(win.Status(), ReadAgainStatus(win));
        // "Insérer" again puts it into the file as read again, outside line and all.
        const int at = win.w().SelectedIndex();
        EXPECT_EQ(at, 3);
        if (at >= 0) {
          win.Click("BtnL2");
          EXPECT_EQ(win.Questions(), 3u);
          platform::Lines saved = kLines;
          saved.push_back(outsideLine);
          saved.insert(saved.begin() + at, inserted);
          EXPECT_EQ(FileLines(win.Pack()), saved);
        }
      } else {
        EXPECT_FALSE(std::filesystem::exists(win.Bak()));
        EXPECT_TRUE(Copies(win).empty());
        EXPECT_EQ(win.w().Lines()->Line(3), inserted);  // still pending
        EXPECT_EQ(FromQ(win.w().Edit_pack->text()), inserted);
        EXPECT_TRUE(win.w().HasUnsavedChanges());
        EXPECT_TRUE(win.NoticeShown());
      }
    }
  }
}

namespace {

// The ways the file is read again over lines that are pending: a leave whose "Enregistrer"
// meets the outside change, the red "Enregistrer" beside the notice, and the offer made when
// the window comes back to the front; each answered "Relire".
struct ReloadWay {
  const char* name;
  std::function<void(Window&)> go;
  std::vector<int> choices;
  std::vector<std::string> asked;  // the buttons of the question answered "Relire"
};

std::vector<ReloadWay> ReloadWays() {
  return {
      {"Lire cd3d_pack.dat", [](Window& w) { w.Click("Button1"); }, {0, 0}, kConflictButtons},
      {"Eagle mode", [](Window& w) { w.Click("RBEA"); }, {0, 0}, kConflictButtons},
      {"closing", [](Window& w) { w.w().close(); }, {0, 0}, kConflictButtons},
      {"Enregistrer beside the notice", [](Window& w) { w.Click("BtnSauver"); }, {0}, kConflictButtons},
      {"back in the window", [](Window& w) { LeaveAndComeBack(w.w()); }, {0}, kReloadButtons},
  };
}

const char* const kKeptWords =
    "Relire: votre liste telle qu'elle est (modifications non enregistrées comprises) est gardée dans un nouveau "
    "fichier, ";
const char* const kKeptUntil = ", que Pakvue ne remplace jamais, puis le fichier est relu; la zone d'édition garde son texte.";

// Opens the pack file, changes it outside Pakvue, then inserts `inserted` at line 3 one by
// one, each save answered "Annuler": the lines wait in the list.
void MakePending(Window& win, const std::vector<std::string>& inserted) {
  win.Open(3, inserted.front());
  WriteFile(win.Pack(), ReadFile(win.Pack()) + Line("OUTSIDE", "IC_OUT") + "\r\n");
  for (const std::string& line : inserted) {
    win.w().Edit_pack->setText(ToQ(line));
    win.Click("BtnL2");
  }
  ASSERT_TRUE(win.w().HasUnsavedChanges());
}

}  // namespace

// Reading the file again never drops what is not in it: the list as the user has it is first
// written to a copy of its own, the edit box keeps its text, and the question and the status
// say so, the outside version no longer a pack file included.
TEST(PackFileSync, ReadingAgainKeepsTheUnsavedListInACopy) {
  const std::string first = Line("FIRST", "IC_NEW");
  const std::string second = Line("SECOND", "IC_NEW");
  const struct Pending {
    const char* name;
    std::vector<std::string> inserted;
    int select;         // the line selected once they wait (-1: the one the insertions left)
    bool notAPackFile;  // the outside version then gets a NUL byte
    bool lineNote;      // the status says the changed line stays in the edit box
  } pendings[] = {
      {"the pending line selected", {first}, -1, false, true},
      {"another line selected", {first}, 1, false, false},
      {"two pending lines", {first, second}, -1, false, true},
      {"the outside version not a pack file", {first}, -1, true, true},
  };
  for (const ReloadWay& way : ReloadWays()) {
    for (const Pending& pending : pendings) {
      SCOPED_TRACE(std::string(way.name) + ", " + pending.name);
      Window win;
      MakePending(win, pending.inserted);
      if (pending.select >= 0) win.Select(pending.select);
      const platform::Lines list = win.w().Lines()->Lines();
      for (const std::string& line : pending.inserted)
        ASSERT_NE(std::find(list.begin(), list.end(), line), list.end());
      const std::string edit = FromQ(win.w().Edit_pack->text());
      WriteFile(win.Pack(), ReadFile(win.Pack()) +
                                (pending.notAPackFile ? std::string(1, '\0') : Line("AGAIN", "IC_OUT") + "\r\n"));
      const std::string outside = ReadFile(win.Pack());
      const size_t asked = win.Questions();

      win.messages.choices = {way.choices.begin(), way.choices.end()};
      way.go(win);

      ASSERT_EQ(win.Questions(), asked + way.choices.size());
      EXPECT_EQ(win.Asked(), way.asked);
      const std::string question = win.messages.entries.back().text;
      EXPECT_NE(question.find(kKeptWords + win.Copy(1) + kKeptUntil), std::string::npos) << question;
      EXPECT_EQ(question.find("dernière modification"), std::string::npos) << question;
      EXPECT_EQ(question.find("seraient perdues"), std::string::npos) << question;
      // Stayed on the file, in its mode, the window open.
      EXPECT_EQ(win.w().PackFileName, win.Pack());
      EXPECT_EQ(win.w().Soft, 0);
      EXPECT_TRUE(win.w().isVisible());
      // The file as the outside left it, the list as the user had it in a copy.
      EXPECT_EQ(ReadFile(win.Pack()), outside);
      EXPECT_EQ(Copies(win), std::vector<std::string>{platform::JoinTextLines(list)});
      EXPECT_FALSE(std::filesystem::exists(win.Bak()));
      const std::string nul = win.Pack() + ": ce n'est pas un fichier pack (il contient des octets nuls)";
      if (pending.notAPackFile) {
        EXPECT_EQ(win.w().Lines()->Lines(), platform::Lines{nul});
      } else {
        EXPECT_EQ(win.w().Lines()->Lines(), FileLines(win.Pack()));
      }
      EXPECT_EQ(FromQ(win.w().Edit_pack->text()), edit);
      EXPECT_FALSE(win.w().HasUnsavedChanges());
      EXPECT_FALSE(win.NoticeShown());
      EXPECT_EQ(win.Status(), (pending.notAPackFile ? "Echec: " + nul : "Succès: Lecture: " + win.Pack()) +
                                  " - votre liste non enregistrée est gardée dans " + win.Copy(1) +
                                  (pending.lineNote ? " - la ligne modifiée reste dans la zone d'édition" : ""));
    }
  }
}

// When the copy cannot be written, nothing is read again: the lines stay pending, the red
// notice stays, and the status says why.
TEST(PackFileSync, WithoutTheCopyNothingIsReadAgain) {
  const std::string first = Line("FIRST", "IC_NEW");
  for (const ReloadWay& way : ReloadWays()) {
    SCOPED_TRACE(way.name);
    Window win;
    MakePending(win, {first});
    const platform::Lines list = win.w().Lines()->Lines();
    const std::string edit = FromQ(win.w().Edit_pack->text());
    WriteFile(win.Pack(), ReadFile(win.Pack()) + Line("AGAIN", "IC_OUT") + "\r\n");
    const std::string outside = ReadFile(win.Pack());

    win.messages.choices = {way.choices.begin(), way.choices.end()};
    win.ReadOnlyFolder(true);
    way.go(win);
    win.ReadOnlyFolder(false);

    EXPECT_EQ(win.Asked(), way.asked);
    EXPECT_EQ(win.w().PackFileName, win.Pack());
    EXPECT_EQ(win.w().Soft, 0);
    EXPECT_TRUE(win.w().isVisible());
    EXPECT_EQ(ReadFile(win.Pack()), outside);
    EXPECT_FALSE(std::filesystem::exists(win.Bak()));
    EXPECT_TRUE(Copies(win).empty());
    EXPECT_EQ(win.w().Lines()->Lines(), list);
    EXPECT_EQ(FromQ(win.w().Edit_pack->text()), edit);
    EXPECT_TRUE(win.w().HasUnsavedChanges());
    EXPECT_TRUE(win.NoticeShown());
    const std::string status = win.Status();
    const std::string tail = " - le fichier n'est pas relu, votre liste reste telle quelle, non enregistrée";
    EXPECT_EQ(status.rfind("Echec: Ecriture: " + win.Copy(1) + ": ", 0), 0u) << status;
    EXPECT_TRUE(status.size() > tail.size() && status.substr(status.size() - tail.size()) == tail) << status;
    EXPECT_EQ(FromQ(win.w().LabNonSauve->toolTip()), win.Pack() + ": " + status.substr(std::string("Echec: ").size()));
  }
}

// A pack file named ".bak" is its own ".bak" copy: it is written once, and what the answers
// keep goes to copies of their own, never into the file itself.
TEST(PackFileSync, APackFileNamedBakKeepsItsCopiesApart) {
  enum Answer { kReload, kOverwrite, kNoQuestion };
  for (const Answer answer : {kReload, kOverwrite, kNoQuestion}) {
    SCOPED_TRACE(answer);
    Window win;
    const std::string pack = win.tree.root / "3D/mine.bak";
    const std::string copy = win.tree.root / "3D/mine-copie-1.dat";
    platform::WriteTextLines(pack, kLines);
    win.dialogs.answers = {pack};
    win.Click("Button17");
    ASSERT_EQ(win.w().BackupFileName(), pack);
    win.Select(3);
    win.w().Edit_pack->setText(QStringLiteral("CHANGED:line"));
    if (answer != kNoQuestion) WriteFile(pack, ReadFile(pack) + "OUTSIDE:line\r\n");
    const std::string before = ReadFile(pack);
    platform::Lines list = kLines;
    list[3] = "CHANGED:line";
    win.messages.choices = {answer};
    win.Click("BtnL1");
    EXPECT_EQ(win.Questions(), answer == kNoQuestion ? 0u : 1u);
    EXPECT_FALSE(win.w().HasUnsavedChanges());
    switch (answer) {
      case kReload:
        EXPECT_EQ(win.Asked(), kConflictButtons);
        EXPECT_EQ(ReadFile(pack), before);
        EXPECT_EQ(ReadFile(copy), platform::JoinTextLines(list));
        EXPECT_EQ(win.w().Lines()->Lines(), FileLines(pack));
        break;
      case kOverwrite:
        EXPECT_EQ(ReadFile(pack), platform::JoinTextLines(list));
        EXPECT_EQ(ReadFile(copy), before);
        EXPECT_EQ(win.Status(), "Succès: Ecriture: " + pack + " - la version modifiée hors de Pakvue est gardée dans " +
                                    copy);
        break;
      case kNoQuestion:
        EXPECT_EQ(ReadFile(pack), platform::JoinTextLines(list));
        EXPECT_FALSE(std::filesystem::exists(copy));
        EXPECT_EQ(win.Status(), "Succès: Ecriture: " + pack);
        break;
    }
  }
}

// The questions, the notice and its button speak the active language.
TEST(PackFileSync, TheQuestionsSpeakTheActiveLanguage) {
  struct Case {
    const char* radio;
    std::vector<std::string> conflict, leave, reload;
    const char* notice;
    const char* save;
  };
  const Case cases[] = {
      {"RB_ES", {"Releer", "Sobrescribir", "Cancelar"}, {"Guardar", "Descartar", "Cancelar"}, {"Releer", "No releer"},
       "Modificaciones no guardadas", "Guardar"},
      {"RB_EN", {"Reload", "Overwrite", "Cancel"}, {"Save", "Discard", "Cancel"}, {"Reload", "Do not reload"},
       "Changes not saved", "Save"},
      {"RB_FR", kConflictButtons, kLeaveButtons, kReloadButtons, "Modifications non enregistrées", "Enregistrer"},
  };
  Window win;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    win.Click(c.radio);
    win.Open(3, "CHANGED:line");
    WriteFile(win.Pack(), ReadFile(win.Pack()) + "OUTSIDE:line\r\n");
    win.Click("BtnL1");  // cancelled: pending
    EXPECT_EQ(win.Asked(), c.conflict);
    EXPECT_EQ(FromQ(win.w().LabNonSauve->text()), c.notice);
    EXPECT_EQ(FromQ(win.w().BtnSauver->text()), c.save);
    WriteFile(win.Pack(), ReadFile(win.Pack()) + "AGAIN:line\r\n");
    LeaveAndComeBack(win.w());
    EXPECT_EQ(win.Asked(), c.reload);
    win.messages.choices = {1};
    win.Click("Button14");  // discarded
    EXPECT_EQ(win.Asked(), c.leave);
    platform::WriteTextLines(win.Pack(), kLines);
    win.Click("Button14");
  }
}

// The question box of the running program: the answers in order, the first the default,
// Escape the last.
TEST(PackFileSync, TheQuestionBoxAnswersInOrderAndEscapeCancels) {
  Window win;
  TLocMessageBoxes boxes([&] { return FormLang(&win.w()); });
  struct Case {
    const char* name;
    std::function<void(QMessageBox&)> answer;
    int chosen;
  };
  auto click = [](int i) {
    return [i](QMessageBox& box) {
      for (QAbstractButton* b : box.buttons())
        if (b->property("choice").toInt() == i) b->click();
    };
  };
  const Case cases[] = {
      {"first", click(0), 0},
      {"second", click(1), 1},
      {"third", click(2), 2},
      {"Return: the default", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, 0},
      {"Escape: the cancel", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnswerModal<QMessageBox>([&](QMessageBox& box) {
      std::vector<std::string> texts;
      for (QAbstractButton* b : box.buttons()) texts.push_back(FromQ(b->text()));
      std::sort(texts.begin(), texts.end());
      EXPECT_EQ(texts, (std::vector<std::string>{"Annuler", "Ecraser", "Relire"}));
      EXPECT_EQ(box.windowTitle(), QStringLiteral("Pakvue"));
      c.answer(box);
    });
    EXPECT_EQ(boxes.Choose(platform::MessageKind::Warning, "Pakvue", "?", kConflictButtons), c.chosen);
  }
}

// A list button that cannot act because no file is open says so in red, in each language:
// at start, and after a file that could not be read.
TEST(PackFileSync, ListButtonsSayWhenNoFileIsOpen) {
  struct Language {
    const char* radio;
    std::string none, nulBytes;
  };
  const Language languages[] = {
      {"RB_FR", "Echec: Aucun fichier pack ouvert", ": ce n'est pas un fichier pack (il contient des octets nuls)"},
      {"RB_ES", "Fallado: Ningún archivo pack abierto", ": no es un archivo paquete (contiene bytes nulos)"},
      {"RB_EN", "Failed: No pack file open", ": not a pack file (it holds NUL bytes)"},
  };
  const std::string cwdBak = std::filesystem::current_path().string() + "/.bak";
  ASSERT_FALSE(std::filesystem::exists(cwdBak));
  const std::string nul("A:1:\n\0\0", 7);
  for (const Language& l : languages) {
    SCOPED_TRACE(l.radio);
    Window win;
    const std::string binary = win.tree.root / "3D/binary.dat";
    WriteFile(binary, nul);
    win.Click(l.radio);
    for (const bool opened : {false, true}) {
      if (opened) {
        win.dialogs.answers = {binary};
        win.Click("Button17");
      }
      win.w().Edit_pack->setText(QStringLiteral("NEW:line"));
      for (const char* button : {"BtnL1", "BtnL2", "BtnL3"}) {
        win.w().ClearStatus();
        win.Click(button);
        EXPECT_EQ(win.Status(), l.none + (opened ? ": " + binary + l.nulBytes : "")) << button;
      }
      // The move buttons cannot be pressed without a line.
      EXPECT_FALSE(win.w().BitBtn3->isEnabled());
      EXPECT_FALSE(win.w().BitBtn4->isEnabled());
    }
    EXPECT_EQ(ReadFile(binary), nul);
    EXPECT_FALSE(std::filesystem::exists(win.tree.root / "3D/binary.bak"));
  }
  EXPECT_FALSE(std::filesystem::exists(cwdBak));
}

// At start the last file reopens at its last selected line, in view, however the view
// settles; a later shrink of the view keeps it in view too.
TEST(PackFileSync, TheRestoredLineIsInView) {
  std::vector<std::string> many;
  for (int i = 0; i < 300; ++i) many.push_back(Line("P" + std::to_string(i), std::string(i % 7 ? 20 : 300, 'M')));
  for (const int line : {0, 9, 40, 150, 299}) {
    SCOPED_TRACE(line);
    RunningProgram win([&](ProgramTree& t) {
      const std::string pack = t.root / "3D/big.dat";
      platform::WriteTextLines(pack, many);
      const platform::ProfileFile ini(t.SettingsFile());
      ini.WriteString("Pakvue", "OldFile", pack);
      ini.WriteInteger("OldLine", pack, line);
    });
    QListView& list = *win.w().LB;
    auto inView = [&] {
      return QTest::qWaitFor([&] {
        const QRect row = list.visualRect(win.w().Lines()->index(line));
        return row.top() >= 0 && row.bottom() < list.viewport()->height();
      }, 2000);
    };
    ASSERT_EQ(win.w().SelectedIndex(), line);
    EXPECT_TRUE(inView());
    // The line at the bottom of a tall view, then the view made shorter.
    win.w().resize(1000, 900);
    QTest::qWait(20);
    list.scrollTo(win.w().Lines()->index(line), QAbstractItemView::PositionAtBottom);
    const int tall = list.viewport()->height();
    win.w().resize(1000, 500);
    ASSERT_LT(list.viewport()->height(), tall - 40);
    EXPECT_TRUE(inView());
  }
}
