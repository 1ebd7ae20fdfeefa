#pragma once
// The main window on a small pack file whose copy on disk other programs change, for the tests
// of what a save, a reading again and their questions do with the file and the copies kept.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app_support.h"
#include "platform/qtext.h"
#include "platform/textfile.h"
#include "test_support.h"

namespace pack_sync {

using testing_support::ReadFile;
using testing_support::WriteFile;

inline std::string Line(const std::string& name, const std::string& macro) {
  std::string s = name + ":0:1:";
  for (int i = 3; i <= 30; ++i) s += "0:";
  return s + macro + "(:x:" + name + " comment";
}

inline const std::vector<std::string> kLines = {"// sample", Line("DIL14", "IC_DIL14"), "", Line("R0805", "RES_0805"),
                                         Line("SO8", "IC_SO8")};

inline const std::vector<std::string> kConflictButtons = {"Relire", "Ecraser", "Annuler"};
inline const std::vector<std::string> kLeaveButtons = {"Enregistrer", "Abandonner", "Annuler"};
inline const std::vector<std::string> kReloadButtons = {"Relire", "Ne pas relire"};

struct Window : RunningProgram {
  Window() : RunningProgram([](ProgramTree& t) { platform::WriteTextLines(t.root / "3D/cd3d_packperso.dat", kLines); }) {}
  std::string Pack() const { return tree.root / "3D/cd3d_packperso.dat"; }
  std::string Bak() const { return tree.root / "3D/cd3d_packperso.bak"; }
  // The n-th copy kept beside the pack file.
  std::string Copy(int n) const { return tree.root / ("3D/cd3d_packperso-copie-" + std::to_string(n) + ".dat"); }
  // Opens the pack file and puts `text` in the line box with line `index` selected.
  void Open(int index, const std::string& text) {
    Click("Button14");
    Select(index);
    w().Edit_pack->setText(platform::ToQ(text));
  }
  // The buttons of the last question asked, none when the last message was no question.
  std::vector<std::string> Asked() const {
    return messages.entries.empty() ? std::vector<std::string>{} : messages.entries.back().buttons;
  }
  size_t Questions() const {
    size_t n = 0;
    for (const auto& e : messages.entries) n += !e.buttons.empty();
    return n;
  }
  bool NoticeShown() { return w().LabNonSauve->isVisibleTo(&w()) && w().BtnSauver->isVisibleTo(&w()); }
  void ReadOnlyFolder(bool readOnly) {
    using std::filesystem::perms;
    std::filesystem::permissions(tree.root / "3D", readOnly ? perms::owner_read | perms::owner_exec : perms::owner_all);
  }
};

inline platform::Lines FileLines(const std::string& path) {
  platform::Lines lines;
  platform::SplitTextLines(ReadFile(path), lines);
  return lines;
}

// The files beside the pack file that hold what Pakvue keeps, in order.
inline std::vector<std::string> Copies(const Window& win) {
  std::vector<std::string> copies;
  for (int n = 1; std::filesystem::exists(win.Copy(n)); ++n) copies.push_back(ReadFile(win.Copy(n)));
  return copies;
}

// What lies in the pack file's folder: each name with its content, "link to " and its target
// for a symbolic link, "folder" for a folder.
inline std::map<std::string, std::string> Folder(const Window& win) {
  std::map<std::string, std::string> entries;
  for (const auto& e : std::filesystem::directory_iterator(win.tree.root / "3D")) {
    const std::string name = e.path().filename().string();
    if (e.is_symlink())
      entries[name] = "link to " + std::filesystem::read_symlink(e.path()).string();
    else if (e.is_directory())
      entries[name] = "folder";
    else
      entries[name] = ReadFile(e.path().string());
  }
  return entries;
}

}  // namespace pack_sync
