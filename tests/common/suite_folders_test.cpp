/*
 * Checks how the suite's folders and ini names are chosen and how version data is shown. SuiteTree
 * makes a temporary bin folder hold the executable and points the data and user folders at the
 * test's XDG folders. A commun.ini written beside the executable then steers CommonFolder, and
 * SuiteIniName and the colour ini name are built on the folder it gives. DefaultFolders fills
 * folder options, and ReadSuiteFolders writes the suite ini when it is missing and reads it back
 * when it exists. The version checks set a product code and compare the labels built from it; the
 * browser check goes through a recording launcher.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/files_and_programs.h"
#include "common/version_info.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "test_support.h"

using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {
// A program tree <tmp>/bin/Pakvue with its data folders in the test's XDG folders.
struct SuiteTree {
  TempFolder root;
  // Both folders end with a slash because CommonFolder results are compared to them as plain
  // strings.
  std::string data = std::string(std::getenv("XDG_DATA_HOME")) + "/Ovrel-CAO/CAO/";
  std::string user = std::string(std::getenv("XDG_CONFIG_HOME")) + "/Ovrel-CAO/CAO/";
  SuiteTree() {
    platform::CreateFolders(root / "bin");
    // Once this path is set, root/bin is the program folder that commun.ini and the dir_user=2
    // case refer to.
    platform::SetExecutablePathForTests(root / "bin/Pakvue");
  }
  // The suite ini is deleted so that the next test finds none and ReadSuiteFolders writes it
  // again, rather than reading one left over.
  ~SuiteTree() {
    platform::SetExecutablePathForTests("");
    platform::DeleteFileAt(data + "aacaocdpq.ini");
  }
  // Each call overwrites commun.ini, so every case in the table below stands alone.
  void Commun(const std::string& text) { WriteFile(root / "bin/commun.ini", text); }
};
}  // namespace

TEST(SuiteFolders, CommonFolderFollowsCommunIni) {
  SuiteTree t;
  // With no commun.ini at all, kind 0 is the data folder, and the call creates it.
  EXPECT_EQ(CommonFolder(0), t.data);
  EXPECT_TRUE(platform::DirectoryExists(t.data));
  EXPECT_EQ(SuiteIniName(0), t.data + "aacaocdpq.ini");
  EXPECT_EQ(SuiteIniName(2), t.data + "Pakvue_option.ini");
  EXPECT_EQ(SuiteIniName(4), t.data + "Pakvue_dlg.ini");
  EXPECT_EQ(SuiteColorIniFileName(), t.data + "CouleurPerso.ini");

  ::setenv("PAKVUE_TEST_DIR", "/srv/cao", 1);
  // kind0 and kind2 are the folders that CommonFolder(0) and CommonFolder(2) must give for that
  // commun.ini; both $VAR and %VAR% are expanded, and a trailing slash is added, so "/srv/cao"
  // comes back as "/srv/cao/".
  struct Case { const char* commun; std::string kind0, kind2; };
  const Case cases[] = {
      // Only "dir_autre_ini": kind 0 keeps the suite folder (an empty key no longer gives "/").
      {"[CAO]\r\ndir_autre_ini=$PAKVUE_TEST_DIR/autre\r\n", t.data, "/srv/cao/autre/"},
      {"[CAO]\r\ndir_commun_ini=%PAKVUE_TEST_DIR%\r\n", "/srv/cao/", t.data},
      // A "USER" section without "dir_user" means 0: the all-users folder wins.
      {"[CAO]\r\ndir_autre_ini=/x\r\n[USER]\r\nother=1\r\n", t.data, t.data},
      {"[USER]\r\ndir_user=1\r\n", t.user, t.user},
      {"[USER]\r\ndir_user=2\r\n", t.root / "bin/", t.root / "bin/"},
      {"[USER]\r\ndir_user=7\r\n", t.data, t.data},
      {"[CAO]\r\n", t.data, t.data},  // a section without keys does not count
  };
  // The cases show that dir_autre_ini changes only kind 2 and dir_commun_ini only kind 0; dir_user
  // 1 picks the user folder, 2 the program folder, and an unknown value such as 7 falls back to
  // the data folder.
  for (const auto& c : cases) {
    t.Commun(c.commun);
    EXPECT_EQ(CommonFolder(0), c.kind0) << c.commun;
    EXPECT_EQ(CommonFolder(2), c.kind2) << c.commun;
  }
  // Only the dir_user=1 case points at the user folder, so its existence here shows that choosing
  // it creates it.
  EXPECT_TRUE(platform::DirectoryExists(t.user));
}

TEST(SuiteFolders, DefaultsAreWrittenOnceAndReadBack) {
  SuiteTree t;
  SetProductVersion(10);
  TOptionDossier o;
  o.Field[kFilmo] = "kept";
  // A field that already holds a value, such as kFilmo, is left as it is; only empty fields get
  // defaults.
  DefaultFolders(o, 10);
  EXPECT_EQ(o.Field[kExecutable], t.root / "bin/");
  EXPECT_EQ(o.Field[kFilmo], "kept");
  DefaultFolders(o, 2);
  // The footprint and 3D thumbnail defaults lie beside bin, in its parent folder, while the ray
  // tracer field holds a bare program name.
  EXPECT_EQ(o.Field[kEmpreinte1], t.root / "empreinte/");
  EXPECT_EQ(o.Field[kCd3DPvexe], "povray");
  EXPECT_EQ(o.Field[kCd3DVi], t.root / "3D_Vignette/");
  EXPECT_EQ(o.Field[kPqModele], "");

  OptionDossier = {};
  // OptionDossier is cleared and no suite ini exists yet, so this call writes the defaults to it;
  // the lines below read that file back.
  ReadSuiteFolders(2);
  const platform::ProfileFile ini(SuiteIniName(0));
  EXPECT_EQ(ini.ReadString("Dossier_CAO", "empreinte1", ""), t.root / "empreinte/");
  EXPECT_EQ(ini.ReadString("CD3D", "cd3D_pa", ""), t.root / "3D/");
  EXPECT_EQ(ini.ReadString("Copyright", "auteur", "").size(), 13u);
  EXPECT_EQ(ini.ReadString("Copyright", "societé", ""), "Corvant");
  // The version key holds the fields of the version, each followed by the 0xB7 byte, the same text
  // that VersionFieldText gives.
  EXPECT_EQ(ini.ReadString("Version", "version", ""), "2\xB7" "2\xB7");
  EXPECT_FALSE(FootprintFolderExists());
  // FootprintFolderExists looks at the disk, so it turns true only once the folder is created.
  platform::CreateFolders(t.root / "empreinte");
  EXPECT_TRUE(FootprintFolderExists());

  // An existing suite ini is read as it is: missing keys stay empty.
  WriteFile(SuiteIniName(0), "[Dossier_CAO]\r\nempreinte1=$HOME/fp/\r\n");
  // $HOME is expanded on reading, and kFilmo stays empty because the file lacks it, although
  // defaults were written before.
  ReadSuiteFolders(2);
  EXPECT_EQ(OptionDossier.Field[kEmpreinte1], std::string(std::getenv("HOME")) + "/fp/");
  EXPECT_EQ(OptionDossier.Field[kFilmo], "");
}

TEST(Version, LabelsAndProducts) {
  struct Case { int code; const char* label; };
  const Case cases[] = {{10, "Version 2.2"}, {4, "Version 1.1"}, {6, "Version 7.3"},
                        {3, "Version 2.0"},  {12, "Version 1.11"}, {138, "Version 2.2"}};
  for (const auto& c : cases) {
    SetProductVersion(c.code);
    EXPECT_EQ(VersionLabel(VersionLogiciel), c.label) << c.code;
  }
  SetProductVersion(10);
  // An unknown code leaves the numbers set by the previous call, so the label stays at the one for
  // code 10.
  SetProductVersion(99);  // unknown code: numbers unchanged
  EXPECT_EQ(VersionLabel(VersionLogiciel), "Version 2.2");
  VersionLogiciel.Crochet = "beta";
  // A non-empty Crochet is appended to the label in square brackets.
  EXPECT_EQ(VersionLabel(VersionLogiciel), "Version 2.2 [beta]");
  SetProductVersion(10);
  EXPECT_EQ(VersionLogiciel.DateBuild, "23 juillet 2010");
  EXPECT_EQ(VersionFieldText(VersionLogiciel), "2\xB7" "2\xB7");
  EXPECT_EQ(ExeFileVersionBuild(), 0);
  TWindowsVersion w;
  GetOSVersionInfo(w);
  EXPECT_EQ(w.Code, 11);
  EXPECT_FALSE(w.Nom.empty());
  EXPECT_FALSE(ProcessorName().empty());
}

// Any URL is handed to the launcher unchanged; when the launcher reports failure, OpenInBrowser
// throws std::runtime_error.
TEST(Version, BrowserLaunchGoesThroughTheDesktop) {
  testing_support::RecordingLauncher launcher;
  OpenInBrowser("https://example.org/page.htm");
  EXPECT_EQ(launcher.urls, std::vector<std::string>{"https://example.org/page.htm"});
  launcher.succeed = false;
  EXPECT_THROW(OpenInBrowser("x"), std::runtime_error);
}
