// What the answers to an outside change keep: the file as it is when the user answers, in a
// copy of its own that no link leads elsewhere and that nothing replaces afterwards.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "app/kept_copy.h"
#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "failing_file_calls.h"
#include "pack_sync_support.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/textfile.h"

using platform::FromQ;
using platform::ToQ;
using namespace pack_sync;

namespace {

enum Answer : int { kReload = 0, kOverwrite = 1, kCancel = 2 };

const std::string kOutsideA = Line("OUTSIDE_A", "IC_A");
const std::string kOutsideB = Line("OUTSIDE_B", "IC_B");

// The pack file's lines with `line` appended, as an outside editor writes them.
std::string With(const std::string& line) { return platform::JoinTextLines(kLines) + line + "\r\n"; }

std::string ListWithChange() {
  platform::Lines list = kLines;
  list[3] = "CHANGED:line";
  return platform::JoinTextLines(list);
}

bool IsLink(const std::string& path) { return std::filesystem::is_symlink(path); }

}  // namespace

// A question about an outside version stays open while another program writes the file again:
// each answer acts on the file as it is when it is given, and what it keeps is that version.
TEST(KeptCopies, AnAnswerActsOnTheFileAsItIsWhenGiven) {
  const std::string tooLarge = "(too large)";
  const std::string saved = ListWithChange();
  struct Sequence {
    const char* name;
    std::vector<int> choices;  // the answers, in the order the questions come
    size_t changeAt;           // the question during which the file changes
    std::string meanwhile;     // what it becomes then ("" deleted)
    std::string pack;          // the pack file afterwards
    std::vector<std::string> copies;  // the copies kept
    bool pending;
    bool closing = false;  // "Modifier" cancelled, then the window closed: "Enregistrer"
  };
  const Sequence sequences[] = {
      {"Ecraser, asked again, Ecraser", {kOverwrite, kOverwrite}, 0, With(kOutsideB), saved, {With(kOutsideB)}, false},
      {"Ecraser, asked again, Annuler", {kOverwrite, kCancel}, 0, With(kOutsideB), With(kOutsideB), {}, true},
      {"Relire", {kReload}, 0, With(kOutsideB), With(kOutsideB), {saved}, false},
      {"Annuler", {kCancel}, 0, With(kOutsideB), With(kOutsideB), {}, true},
      {"Ecraser, the file deleted meanwhile", {kOverwrite}, 0, "", saved, {}, false},
      {"Ecraser, the file grown beyond a pack file, asked again", {kOverwrite, kCancel}, 0, tooLarge, tooLarge, {}, true},
      {"closing, Enregistrer, Ecraser, asked again, Ecraser", {kCancel, 0, kOverwrite, kOverwrite}, 2, With(kOutsideB),
       saved, {With(kOutsideB)}, false, true},
      {"closing, Enregistrer, Ecraser, asked again, Annuler", {kCancel, 0, kOverwrite, kCancel}, 2, With(kOutsideB),
       With(kOutsideB), {}, true, true},
  };
  for (const Sequence& seq : sequences) {
    SCOPED_TRACE(seq.name);
    Window win;
    win.Open(3, "CHANGED:line");
    WriteFile(win.Pack(), With(kOutsideA));
    std::map<std::string, std::string> before = Folder(win);
    const platform::Lines list = [&] {
      platform::Lines l;
      platform::SplitTextLines(saved, l);
      return l;
    }();
    win.messages.choices = {seq.choices.begin(), seq.choices.end()};
    win.messages.whileAsking.resize(seq.changeAt);
    win.messages.whileAsking.push_back([&] {
      if (seq.meanwhile.empty())
        std::filesystem::remove(win.Pack());
      else if (seq.meanwhile == tooLarge)
        std::filesystem::resize_file(win.Pack(), 65 * 1024 * 1024);
      else
        WriteFile(win.Pack(), seq.meanwhile);
    });
    win.Click("BtnL1");
    if (seq.closing) win.w().close();

    ASSERT_EQ(win.Questions(), seq.choices.size());
    const auto& last = win.messages.entries.back();
    if (seq.choices.size() > seq.changeAt + 1) {
      // Asked again about the version written meanwhile, saying so.
      EXPECT_NE(last.text.find("Il a encore changé pendant que la question précédente était ouverte: rien n'a été "
                               "écrit, et cette question porte sur la version qu'il a maintenant."),
                std::string::npos)
          << last.text;
      const std::vector<std::string> unreadable = {"Relire", "Annuler"};
      EXPECT_EQ(last.buttons, seq.pack == tooLarge ? unreadable : kConflictButtons);
    }
    // The pack file, every file beside it, the list, the edit box and the status.
    std::map<std::string, std::string> after = Folder(win);
    if (seq.pack == tooLarge)
      EXPECT_EQ(std::filesystem::file_size(win.Pack()), 65u * 1024 * 1024);
    else
      EXPECT_EQ(after["cd3d_packperso.dat"], seq.pack);
    after.erase("cd3d_packperso.dat");
    before.erase("cd3d_packperso.dat");
    EXPECT_EQ(Copies(win), seq.copies);
    for (size_t n = 1; n <= seq.copies.size(); ++n)
      after.erase(std::filesystem::path(win.Copy(static_cast<int>(n))).filename().string());
    if (seq.pack == saved) {
      EXPECT_EQ(after["cd3d_packperso.bak"], saved);
      after.erase("cd3d_packperso.bak");
    }
    EXPECT_EQ(after, before);  // nothing else beside it changed
    EXPECT_EQ(win.w().HasUnsavedChanges(), seq.pending);
    EXPECT_EQ(win.w().isVisible(), !seq.closing || seq.pending);
    EXPECT_EQ(FromQ(win.w().Edit_pack->text()), "CHANGED:line");
    if (seq.pending) {
      EXPECT_EQ(win.w().Lines()->Lines(), list);
      EXPECT_EQ(win.Status(), "Echec: " + win.Pack() + ": fichier modifié hors de Pakvue, enregistrement annulé");
    } else if (seq.choices.back() == kReload) {
      EXPECT_EQ(win.w().Lines()->Lines(), FileLines(win.Pack()));
      EXPECT_EQ(win.Status(), "Succès: Lecture: " + win.Pack() + " - votre liste non enregistrée est gardée dans " +
                                  win.Copy(1) + " - la ligne modifiée reste dans la zone d'édition");
    } else {
      EXPECT_EQ(win.w().Lines()->Lines(), list);
      EXPECT_EQ(win.Status(), "Succès: Ecriture: " + win.Pack() +
                                  (seq.copies.empty() ? std::string()  // nothing was there to keep
                                                      : " - la version modifiée hors de Pakvue est gardée dans " +
                                                            win.Copy(1)));
    }
  }
}

// Back in the window, the offer to read the file again while it changes again: "Relire" reads
// the version there when it is given (the list kept first when changes are pending), and a
// declined offer makes the next version offered again.
TEST(KeptCopies, TheOfferReadsTheFileAsItIsWhenAnswered) {
  for (const bool pending : {false, true}) {
    for (const int answer : {0, 1}) {
      SCOPED_TRACE(std::string(pending ? "pending, " : "") + (answer == 0 ? "Relire" : "Ne pas relire"));
      Window win;
      win.Open(3, "CHANGED:line");
      WriteFile(win.Pack(), With(kOutsideA));
      if (pending) win.Click("BtnL1");  // answered "Annuler": the change waits
      ASSERT_EQ(win.w().HasUnsavedChanges(), pending);
      const platform::Lines list = win.w().Lines()->Lines();
      WriteFile(win.Pack(), With(kOutsideB) + "\r\n");
      const std::string third = With(kOutsideB) + "\r\n" + Line("OUTSIDE_C", "IC_C") + "\r\n";
      const size_t asked = win.Questions();
      win.messages.choices = {answer};
      win.messages.whileAsking = {[&] { WriteFile(win.Pack(), third); }};
      LeaveAndComeBack(win.w());
      ASSERT_EQ(win.Questions(), asked + 1);
      EXPECT_EQ(ReadFile(win.Pack()), third);
      if (answer == 0) {
        EXPECT_EQ(win.w().Lines()->Lines(), FileLines(win.Pack()));
        EXPECT_EQ(Copies(win), pending ? std::vector<std::string>{platform::JoinTextLines(list)}
                                       : std::vector<std::string>{});
        EXPECT_FALSE(win.w().HasUnsavedChanges());
      } else {
        EXPECT_EQ(win.w().Lines()->Lines(), list);
        EXPECT_TRUE(Copies(win).empty());
        // The version written while the offer was open was not the one offered: it is offered.
        win.messages.choices = {1};
        LeaveAndComeBack(win.w());
        EXPECT_EQ(win.Questions(), asked + 2);
        EXPECT_EQ(win.Asked(), kReloadButtons);
      }
      EXPECT_FALSE(std::filesystem::exists(win.Bak()));
    }
  }
}

// The ".bak" and the kept copies are files of their own: a link under their name is replaced
// or passed by, never written through; the pack file itself is still written through its link.
TEST(KeptCopies, ACopyIsNeverWrittenThroughALink) {
  enum Link { kToPack, kToOther, kDangling, kHardToPack };
  struct Row {
    const char* name;
    Link link;
  };
  const Row rows[] = {{"symbolic link to the pack file", kToPack},
                      {"symbolic link to another file", kToOther},
                      {"dangling symbolic link", kDangling},
                      {"hard link to the pack file", kHardToPack}};
  for (const Row& row : rows) {
    for (const int answer : {-1, int{kReload}, int{kOverwrite}}) {  // -1: a save with no outside change
      SCOPED_TRACE(std::string(row.name) + ", answer " + std::to_string(answer));
      Window win;
      const std::string other = win.tree.root / "3D/other.txt";
      const std::string missing = win.tree.root / "3D/missing.txt";
      WriteFile(other, "someone else's file\n");
      switch (row.link) {
        case kToPack: ASSERT_EQ(::symlink("cd3d_packperso.dat", win.Bak().c_str()), 0); break;
        case kToOther: ASSERT_EQ(::symlink("other.txt", win.Bak().c_str()), 0); break;
        case kDangling: ASSERT_EQ(::symlink("missing.txt", win.Bak().c_str()), 0); break;
        case kHardToPack: ASSERT_EQ(::link(win.Pack().c_str(), win.Bak().c_str()), 0); break;
      }
      win.Open(3, "CHANGED:line");
      const std::string outside = With(kOutsideA);
      if (answer >= 0) {
        // Rewritten in place, as an editor that keeps the file's links does.
        std::FILE* f = std::fopen(win.Pack().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(outside.data(), 1, outside.size(), f);
        std::fclose(f);
      }
      win.messages.choices = {answer < 0 ? kCancel : answer};
      win.Click("BtnL1");
      EXPECT_EQ(win.Questions(), answer < 0 ? 0u : 1u);
      EXPECT_EQ(ReadFile(other), "someone else's file\n");
      EXPECT_FALSE(std::filesystem::exists(missing));
      if (answer == kReload) {
        EXPECT_EQ(ReadFile(win.Pack()), outside);
        EXPECT_EQ(Copies(win), std::vector<std::string>{ListWithChange()});
        EXPECT_EQ(win.Status(), "Succès: Lecture: " + win.Pack() + " - votre liste non enregistrée est gardée dans " +
                                    win.Copy(1) + " - la ligne modifiée reste dans la zone d'édition");
        continue;
      }
      EXPECT_EQ(ReadFile(win.Pack()), ListWithChange());
      EXPECT_FALSE(IsLink(win.Bak()));  // the ".bak" took the link's place
      EXPECT_EQ(ReadFile(win.Bak()), ListWithChange());
      EXPECT_EQ(Copies(win), answer == kOverwrite ? std::vector<std::string>{outside} : std::vector<std::string>{});
      EXPECT_EQ(win.Status(), "Succès: Ecriture: " + win.Pack() +
                                  (answer == kOverwrite
                                       ? " - la version modifiée hors de Pakvue est gardée dans " + win.Copy(1)
                                       : std::string()));
    }
  }

  // A link under a copy's name is passed by: the copy takes the next name.
  {
    Window win;
    ASSERT_EQ(::symlink("cd3d_packperso.dat", win.Copy(1).c_str()), 0);
    win.Open(3, "CHANGED:line");
    WriteFile(win.Pack(), With(kOutsideA));
    win.messages.choices = {kOverwrite};
    win.Click("BtnL1");
    EXPECT_TRUE(IsLink(win.Copy(1)));
    EXPECT_EQ(ReadFile(win.Copy(2)), With(kOutsideA));
    EXPECT_EQ(ReadFile(win.Pack()), ListWithChange());
    EXPECT_EQ(win.Status(), "Succès: Ecriture: " + win.Pack() +
                                " - la version modifiée hors de Pakvue est gardée dans " + win.Copy(2));
  }
  // The pack file reached through a link of the user's is written where the link leads.
  Window linked;
  const std::string real = linked.tree.root / "real.dat";
  WriteFile(real, platform::JoinTextLines(kLines));
  std::filesystem::remove(linked.Pack());
  ASSERT_EQ(::symlink(real.c_str(), linked.Pack().c_str()), 0);
  linked.Open(3, "CHANGED:line");
  linked.Click("BtnL1");
  EXPECT_TRUE(IsLink(linked.Pack()));
  EXPECT_EQ(ReadFile(real), ListWithChange());
}

// A list kept by "Relire" stays until the user deletes it: no save, no other reading again, no
// overwrite and no other pack file of the same name replaces it.
TEST(KeptCopies, AKeptListIsNeverReplaced) {
  const std::string first = Line("FIRST", "IC_1");
  const std::string second = Line("SECOND", "IC_2");
  // Two lines typed while the file changed outside: the first answered "Annuler", the second
  // "Relire": the copy holds both, the edit box the second.
  auto keepTwo = [&](Window& win) {
    win.Open(3, first);
    WriteFile(win.Pack(), With(kOutsideA));
    win.messages.choices = {kCancel, kReload};
    platform::Lines asked;  // the list when "Relire" is answered
    win.messages.whileAsking = {{}, [&] { asked = win.w().Lines()->Lines(); }};
    win.Click("BtnL2");
    win.w().Edit_pack->setText(ToQ(second));
    win.Click("BtnL2");
    EXPECT_EQ(std::count(asked.begin(), asked.end(), first), 1);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), second), 1);
    EXPECT_EQ(Copies(win), std::vector<std::string>{platform::JoinTextLines(asked)});
    EXPECT_EQ(FromQ(win.w().Edit_pack->text()), second);
    return platform::JoinTextLines(asked);
  };
  struct Then {
    const char* name;
    std::function<void(Window&)> go;
    size_t copies;  // the copies there afterwards; the first is always the list kept
  };
  const Then thens[] = {
      {"Modifier, as the help invites", [](Window& w) { w.Click("BtnL1"); }, 1},
      {"a second Relire, a line typed before",
       [&](Window& w) {
         w.w().Edit_pack->setText(QStringLiteral("THIRD:line"));
         WriteFile(w.Pack(), ReadFile(w.Pack()) + kOutsideB + "\r\n");
         w.messages.choices = {kReload};
         w.Click("BtnL1");
       },
       2},
      {"Ecraser",
       [&](Window& w) {
         WriteFile(w.Pack(), ReadFile(w.Pack()) + kOutsideB + "\r\n");
         w.messages.choices = {kOverwrite};
         w.Click("BtnL1");
       },
       2},
      {"another pack file of the same name changed",
       [&](Window& w) {
         const std::string txt = w.tree.root / "3D/cd3d_packperso.txt";
         platform::WriteTextLines(txt, kLines);
         w.dialogs.answers = {txt};
         w.Click("Button17");
         w.Select(1);
         w.Click("BtnL1");
         WriteFile(txt, ReadFile(txt) + kOutsideB + "\r\n");
         w.messages.choices = {kReload};
         w.Click("BtnL1");
         // Its own copy is named after it.
         EXPECT_TRUE(std::filesystem::exists(w.tree.root / "3D/cd3d_packperso-copie-1.txt"));
       },
       1},
  };
  for (const Then& then : thens) {
    SCOPED_TRACE(then.name);
    Window win;
    const std::string kept = keepTwo(win);
    then.go(win);
    const std::vector<std::string> copies = Copies(win);
    ASSERT_EQ(copies.size(), then.copies);
    EXPECT_EQ(copies[0], kept);
    EXPECT_FALSE(win.w().HasUnsavedChanges());
    EXPECT_EQ(win.Status().rfind("Succès: ", 0), 0u) << win.Status();
  }
}

// The unsaved notice's reason and the leave question are worded when shown, in the window's
// language; the mode switch names what each answer does with the mode; a version that cannot
// be read is said to be so.
TEST(KeptCopies, TheQuestionsSayWhatTheyDoInTheWindowsLanguage) {
  {
    Window win;
    win.Open(3, "CHANGED:line");
    WriteFile(win.Pack(), With(kOutsideA));
    win.Click("BtnL1");  // cancelled in French
    ASSERT_TRUE(win.w().HasUnsavedChanges());
    const struct {
      const char* radio;
      std::string reason, save, discard, cancel;
    } rows[] = {
        {"RB_ES", "(archivo modificado fuera de Pakvue, guardado cancelado)",
         "Guardar: intentar guardarlo de nuevo, luego pasar al modo Eagle.",
         "Descartar: perder estas modificaciones (se vuelve a leer el archivo), luego pasar al modo Eagle.",
         "Cancelar: quedarse en el modo Circadel, con las modificaciones aún pendientes."},
        {"RB_EN", "(file changed outside Pakvue, save cancelled)", "Save: try to save it again, then switch to the Eagle mode.",
         "Discard: lose these changes (the file is read again), then switch to the Eagle mode.",
         "Cancel: stay in the Circadel mode, the changes still pending."},
        {"RB_FR", "(fichier modifié hors de Pakvue, enregistrement annulé)",
         "Enregistrer: essayer à nouveau de l'enregistrer, puis passer en mode Eagle.",
         "Abandonner: perdre ces modifications (le fichier est relu), puis passer en mode Eagle.",
         "Annuler: rester en mode Circadel, les modifications toujours en attente."},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.radio);
      win.Click(row.radio);
      EXPECT_EQ(FromQ(win.w().LabNonSauve->toolTip()), win.Pack() + ": " + row.reason.substr(1, row.reason.size() - 2));
      win.messages.choices = {kCancel};
      win.Click("RBEA");
      const std::string text = win.messages.entries.back().text;
      EXPECT_NE(text.find(row.reason + ".\r\r" + row.save + "\r" + row.discard + "\r" + row.cancel), std::string::npos)
          << text;
      EXPECT_TRUE(win.w().RBWT->isChecked());
      EXPECT_TRUE(win.w().HasUnsavedChanges());
    }
  }
  // A version that cannot be read: the question says so, and why "Ecraser" is not offered.
  struct Unreadable {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string says;
  };
  std::vector<Unreadable> unreadables = {
      {"too large", [](const std::string& p) { std::filesystem::resize_file(p, 65 * 1024 * 1024); },
       "Il ne peut pas être lu: trop grand pour un fichier pack (plus de 64 Mo)."},
  };
  // Read permission stops only a user who is not root.
  if (::geteuid() != 0)
    unreadables.push_back({"no read permission", [](const std::string& p) { ::chmod(p.c_str(), 0200); },
                           "Il ne peut pas être lu ("});
  for (const Unreadable& u : unreadables) {
    SCOPED_TRACE(u.name);
    Window win;
    win.Open(3, "CHANGED:line");
    u.make(win.Pack());
    win.Click("BtnL1");
    ASSERT_EQ(win.Asked(), (std::vector<std::string>{"Relire", "Annuler"}));
    const std::string text = win.messages.entries.back().text;
    EXPECT_NE(text.find("(modifié hors de Pakvue). " + u.says), std::string::npos) << text;
    EXPECT_NE(text.find("\rEcraser n'est pas proposé: cette version ne pourrait pas être gardée.\r"), std::string::npos)
        << text;
    ::chmod(win.Pack().c_str(), 0644);
  }
}

// The names of the copies: beside the pack file, numbered, never a ".bak" name; a copy is never
// written over anything, a name taken while it is written included.
TEST(KeptCopies, NamesAndWrites) {
  const struct {
    std::string pack, first;
  } names[] = {
      {"/d/cd3d_pack.dat", "/d/cd3d_pack-copie-1.dat"}, {"/d/x.txt", "/d/x-copie-1.txt"},
      {"/d/mine.bak", "/d/mine-copie-1.dat"},           {"/d/MINE.BAK", "/d/MINE-copie-1.dat"},
      {"/d/noext", "/d/noext-copie-1"},                 {"/d.v2/noext", "/d.v2/noext-copie-1"},
  };
  for (const auto& n : names) EXPECT_EQ(KeptCopyName(n.pack, 1), n.first) << n.pack;
  EXPECT_EQ(KeptCopyName("/d/x.dat", 12), "/d/x-copie-12.dat");

  testing_support::TempFolder dir;
  const std::string pack = dir / "p.dat";
  WriteFile(pack, "pack\n");
  ::chmod(pack.c_str(), 0600);
  // Taken names: a file, a dangling link, a folder; the copy goes to the first free one.
  WriteFile(dir / "p-copie-1.dat", "older copy\n");
  ASSERT_EQ(::symlink("nowhere", (dir / "p-copie-2.dat").c_str()), 0);
  std::filesystem::create_directory(dir / "p-copie-3.dat");
  EXPECT_EQ(NextKeptCopyName(pack), dir / "p-copie-4.dat");
  std::string kept, error;
  ASSERT_TRUE(KeepCopy(pack, "kept\n", kept, error)) << error;
  EXPECT_EQ(kept, dir / "p-copie-4.dat");
  EXPECT_EQ(ReadFile(kept), "kept\n");
  EXPECT_EQ(ReadFile(dir / "p-copie-1.dat"), "older copy\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
  struct stat st {};
  ::stat(kept.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // as private as the pack file

  // Another program takes the name between the look and the write: the next name serves.
  struct TakesTheName : platform::FileCalls {
    platform::FileCalls* previous = platform::SetFileCalls(this);
    ~TakesTheName() override { platform::SetFileCalls(previous); }
    int Link(const char* from, const char* to) override {
      if (!taken) WriteFile(to, "the other program's\n");
      taken = true;
      return platform::FileCalls::Link(from, to);
    }
    bool taken = false;
  };
  {
    TakesTheName other;
    ASSERT_TRUE(KeepCopy(pack, "kept again\n", kept, error)) << error;
  }
  EXPECT_EQ(ReadFile(dir / "p-copie-5.dat"), "the other program's\n");
  EXPECT_EQ(kept, dir / "p-copie-6.dat");
  EXPECT_EQ(ReadFile(kept), "kept again\n");

  // Every failing call is reported, naming the copy tried: nothing is under its name, or the
  // whole copy; no temporary file stays.
  for (int call = 1;; ++call) {
    SCOPED_TRACE(call);
    bool ok, failed;
    {
      FailingFileCalls failing(call, ENOSPC);
      ok = KeepCopy(pack, "never\n", kept, error);
      failed = failing.failed();
    }
    EXPECT_EQ(kept, dir / "p-copie-7.dat");
    if (!failed) {
      EXPECT_TRUE(ok);
      break;
    }
    if (!ok) {
      EXPECT_EQ(error, std::strerror(ENOSPC));
    }
    if (platform::PathExists(kept)) {
      EXPECT_EQ(ReadFile(kept), "never\n");
    }
    std::filesystem::remove(kept);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
  }
}

// A copy is as private as the pack file, and its owner can always read it back: a new ".bak"
// and every kept copy take the pack file's permissions, with read and write for the owner.
TEST(KeptCopies, CopiesAreAsPrivateAsThePackFileAndReadableByTheirOwner) {
  auto modeOf = [](const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
  };
  const struct {
    mode_t pack, copy;
  } modes[] = {{0600, 0600}, {0640, 0640}, {0644, 0644}, {0444, 0644}, {0200, 0600}, {0660, 0660}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.pack);
    Window win;
    win.Open(3, "CHANGED:line");
    WriteFile(win.Pack(), With(kOutsideA));
    ::chmod(win.Pack().c_str(), m.pack);
    EXPECT_EQ(CopyMode(win.Pack()), static_cast<int>(m.copy));
    // Overwritten where this user may read and write it (a file it cannot read cannot be
    // kept, so is not offered for overwriting), else read again.
    const bool overwrite = ::access(win.Pack().c_str(), R_OK | W_OK) == 0;
    win.messages.choices = {overwrite ? kOverwrite : kReload};
    win.Click("BtnL1");
    ASSERT_TRUE(std::filesystem::exists(win.Copy(1))) << win.Status();
    EXPECT_EQ(modeOf(win.Copy(1)), m.copy);
    EXPECT_EQ(ReadFile(win.Copy(1)), overwrite ? With(kOutsideA) : ListWithChange());
    if (overwrite) {
      EXPECT_EQ(modeOf(win.Bak()), m.copy);  // made new beside the pack file
      EXPECT_EQ(modeOf(win.Pack()), m.pack);  // the pack file keeps its own
    }
    ::chmod(win.Pack().c_str(), 0644);
  }
  EXPECT_EQ(CopyMode("/nowhere/pack.dat"), -1);
}
