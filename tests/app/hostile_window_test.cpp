// Hostile input through the main window: pack lines through the scene buttons, pictures that
// declare a huge size or whose chunks lie as the thumbnail, failing calls while the pack file
// is saved, and a pack file opened through a symbolic link.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <filesystem>
#include <set>

#include "app/main_window.h"
#include "app/pack_lines_model.h"
#include "app_support.h"
#include "engine/engine.h"
#include "failing_file_calls.h"
#include "hostile_pictures.h"
#include "imaging/picture_loader.h"
#include "largest_allocation.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/textfile.h"
#include "pov_text.h"
#include "process_memory.h"

using platform::ToQ;
using testing_support::ProcessStatusKb;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

// Every path under root, found recursively; sets taken before and after an action are differenced
// to find what it added. Iterating a missing root throws.
std::set<std::string> Tree(const std::string& root) {
  std::set<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(platform::FsPath(root)))
    files.insert(platform::FromFsPath(e.path()));
  return files;
}

// Field 0 is "DIL8", field 10 the socket macro "CD3D_SUPPORT_DIL8(", field 12 "Support tulipe",
// fields 13 to 30 hold 0, field 31 the macro "CD3D_DIL8(", and fields 32 and 33 the comments.
const char* const kDil8 =
    "DIL8:1:0:0:0:0:1:0:1:0:CD3D_SUPPORT_DIL8(:30:Support tulipe:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:"
    "CD3D_DIL8(:DIL8 auf Sockel:Circuit DIL8 sur support";

// Returns kDil8 with field n replaced; a failed replacement is recorded as a failure without
// stopping the test.
std::string WithField(int n, const std::string& text) {
  std::string line;
  EXPECT_TRUE(ReplaceLineField(kDil8, n, text, line));
  return line;
}

}  // namespace

TEST(HostileWindow, SceneButtonsWriteNoFieldAsCodeAndNothingOutsideTheirFolder) {
  RunningProgram win;
  win.Click("Button1");
  const std::string out = win.tree.root / "Rendus/";
  platform::CreateFolders(out);
  // BtnPov2 writes into this folder and BtnPov1 into dir_inc, as the loop below picks.
  Dir_FsPOV = out;
  const std::string outside = win.tree.root / "outside/";
  platform::CreateFolders(outside);
  // Directive text that would create a file in `outside` if it were ever parsed as scene code; the
  // end of the test checks that the folder stays empty.
  const std::string fopen = "#fopen F \"" + outside + "x\" write #fclose F";

  // The reference: the plain line's scene.
  win.w().Edit_pack->setText(ToQ(kDil8));
  // The plain line's scene is the reference whose directives every accepted case must match; it is
  // deleted so that each case starts without it.
  win.Click("BtnPov1");
  const std::string reference = ReadFile(dir_inc + "CD3D_DIL8.pov");
  ASSERT_FALSE(reference.empty()) << win.Status();
  platform::DeleteFileAt(dir_inc + "CD3D_DIL8.pov");

  struct Case {
    const char* label;
    std::string line;
    bool written;
  };
  const std::string big(100 * 1024, 'A');
  // A case marked not written must give a red status and add no file. A written one may carry its
  // text into the scene, but only as data: the scene's directives must equal the reference's.
  const Case cases[] = {
      {"macro then directive", WithField(31, "CD3D_DIL8()" + fopen + " CD3D_DIL8("), false},
      {"macro include", WithField(31, "#include \"/etc/passwd\" CD3D_DIL8("), false},
      {"macro Parse_String", WithField(31, "Parse_String("), false},
      {"macro traversal", WithField(31, "../../../evil("), false},
      {"macro absolute", WithField(31, "/tmp/evil("), false},
      {"macro tab option", WithField(31, "CD3D_DIL8\t+GI/tmp/evil.ini("), false},
      {"macro 100 KB", WithField(31, big + "("), false},
      {"socket directive", WithField(10, "CD3D_SUPPORT_DIL8()} " + fopen + " object{X("), false},
      {"name line break", WithField(0, "DIL8\n" + fopen), false},
      {"name control", WithField(0, "DIL8\x1b[2J"), false},
      {"name directive", WithField(0, "DIL8 " + fopen), true},
      {"name quote", WithField(0, "DIL8\\\") " + fopen + " //"), true},
      {"socket comment", WithField(12, fopen), true},
      {"comments", WithField(32, "#include \"/etc/passwd\""), true},
  };
  for (const char* button : {"BtnPov1", "BtnPov2"}) {
    const std::string folder = std::string(button) == "BtnPov1" ? dir_inc : out;
    for (const Case& c : cases) {
      const auto before = Tree(win.tree.root.path());
      win.w().Edit_pack->setText(ToQ(c.line));
      win.Click(button);
      const std::string label = std::string(button) + " " + c.label;
      // The render runs for real: wait for POV-Ray to end before looking at the folders.
      QElapsedTimer timer;
      timer.start();
      while (win.w().RenderRunning() && timer.elapsed() < 60000) QTest::qWait(50);
      ASSERT_FALSE(win.w().RenderRunning()) << label;
      auto after = Tree(win.tree.root.path());
      std::vector<std::string> added;
      // set_difference needs sorted ranges, which std::set gives, so `added` holds the paths
      // present after the click but not before.
      std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
      if (!c.written) {
        EXPECT_EQ(win.Status().rfind("Echec: ", 0), 0u) << label << ": " << win.Status();
        // The streamed message is built only when the check fails, so front() is reached only when
        // `added` has an entry.
        EXPECT_TRUE(added.empty()) << label << ": " << added.front();
        continue;
      }
      const std::string scene = folder + "CD3D_DIL8.pov";
      // Drops ".pov", the last 4 characters: ".../CD3D_DIL8.pov" becomes ".../CD3D_DIL8", the base
      // of the picture and log.
      const std::string base = scene.substr(0, scene.size() - 4);
      ASSERT_TRUE(platform::FileExists(scene)) << label << ": " << win.Status();
      platform::Lines sceneLines, referenceLines;
      platform::SplitTextLines(ReadFile(scene), sceneLines);
      platform::SplitTextLines(reference, referenceLines);
      EXPECT_EQ(testing_support::PovDirectives(sceneLines), testing_support::PovDirectives(referenceLines)) << label;
      if (std::string(button) == "BtnPov1") {
        EXPECT_EQ(win.Status(), "Succès: Création du fichier: " + scene) << label;
        EXPECT_EQ(added, std::vector<std::string>{scene}) << label;
      } else {
        // POV-Ray wrote nothing but its picture and its log beside the scene.
        EXPECT_FALSE(HasControlCharacter(win.w().LastRenderCommand)) << label;
        for (const std::string& file : added)
          EXPECT_TRUE(file == scene || file == base + ".png" || file == base + ".log") << label << ": " << file;
        // The picture and log are removed so the next case starts from the same tree.
        platform::DeleteFileAt(base + ".png");
        platform::DeleteFileAt(base + ".log");
      }
      platform::DeleteFileAt(scene);
    }
  }
  // Named "Image.pov", a refused line writes its scene without the package.
  win.w().RBnom1->setChecked(true);
  for (const Case& c : cases) {
    if (c.written) continue;
    platform::DeleteFileAt(dir_inc + "Image.pov");
    const auto before = Tree(win.tree.root.path());
    win.w().Edit_pack->setText(ToQ(c.line));
    win.Click("BtnPov1");
    auto after = Tree(win.tree.root.path());
    // Lines such as the ones with a line break or an escape character are refused whole, so the
    // tree must not change at all.
    if (HasControlCharacter(c.line)) {
      // A line holding a control character is refused whole, before anything is written.
      EXPECT_EQ(win.Status().rfind("Echec: ", 0), 0u) << c.label;
      EXPECT_EQ(after, before) << c.label;
      continue;
    }
    EXPECT_EQ(win.Status(), "Echec: Fichier POV créé, mais sans boitier") << c.label;
    // Image.pov is the only file the refused line may add; it must hold no package text and no
    // #fopen or #macro directive.
    after.erase(dir_inc + "Image.pov");
    EXPECT_EQ(after, before) << c.label;
    platform::Lines scene;
    ASSERT_TRUE(platform::ReadTextLines(dir_inc + "Image.pov", scene)) << c.label;
    for (const std::string& l : scene) EXPECT_EQ(l.find("Pakvue_Package"), std::string::npos) << c.label;
    const auto directives = testing_support::PovDirectives(scene);
    EXPECT_EQ(directives.count("#fopen") + directives.count("#macro"), 0u) << c.label;
  }
  // RBNom2 is checked again so the scenes that follow are named after the macro once more.
  win.w().RBNom2->setChecked(true);
  EXPECT_TRUE(Tree(outside).empty());
}

TEST(HostileWindow, HugePictureAsThumbnailGivesTheRedStatusWithItsSize) {
  RunningProgram win;
  const std::string pictures = win.tree.root / "Vignettes/";
  platform::CreateFolders(pictures);
  dir_vignette = pictures;
  win.Click("Button1");
  int dil8 = -1, so8 = -1;
  // dil8 ends as the last line starting "DIL8:"; so8 is the first data line that does not start
  // with it.
  for (int i = 0; i < win.w().Lines()->Count(); ++i) {
    if (win.w().Lines()->Line(i).rfind("DIL8:", 0) == 0) dil8 = i;
    else if (so8 < 0 && IsDataLine(win.w().Lines()->Line(i))) so8 = i;  // another line
  }
  ASSERT_GE(dil8, 0);
  ASSERT_GE(so8, 0);
  std::string so8Macro;
  ASSERT_TRUE(GetLineField(win.w().Lines()->Line(so8), 31, so8Macro));
  // Drops the "(" that ends the macro, so the picture's name is the macro followed by ".png".
  so8Macro.pop_back();
  WriteFile(pictures + "CD3D_DIL8.jpg", testing_support::PictureDeclaring("jpg", 40960, 65368));
  WriteFile(pictures + so8Macro + ".png", testing_support::PictureDeclaring("png", 23170, 23170));
  // The peaks are reset and then read as a baseline, so the checks below measure only what
  // selecting the two lines costs.
  testing_support::ResetResidentPeak();
  const long long peak = ProcessStatusKb("VmPeak"), resident = ProcessStatusKb("VmHWM");
  win.Select(dil8);
  // The status names the file, its format, the declared size and the kMaxPicturePixels limit.
  EXPECT_EQ(win.Status(), "Echec: " + pictures + "CD3D_DIL8.jpg: JPEG: image trop grande: 40960 x 65368 pixels (" +
                              std::to_string(kMaxPicturePixels) + " pixels au plus)");
  EXPECT_TRUE(win.w().Image3D->pixmap().isNull());
  win.Select(so8);
  EXPECT_EQ(win.Status().rfind("Echec: " + pictures + so8Macro + ".png: PNG: image trop grande: 23170 x 23170", 0), 0u)
      << win.Status();
  // The limits are in kB: 64 * 1024 = 65536 kB of address space and 32 * 1024 = 32768 kB resident.
  EXPECT_LT(ProcessStatusKb("VmPeak") - peak, 64 * 1024) << "kB of address space taken";
  EXPECT_LT(ProcessStatusKb("VmHWM") - resident, 32 * 1024) << "kB of memory taken";
}

TEST(HostileWindow, HostileThumbnailsAreRefusedWithTheirReasonOrShownWithLittleMemory) {
  const std::vector<testing_support::HostilePicture> files = testing_support::HostilePngFiles();
  RunningProgram win;
  const std::string pictures = win.tree.root / "Vignettes/";
  platform::CreateFolders(pictures);
  dir_vignette = pictures;
  const std::string thumbnail = pictures + "CD3D_HOSTILE.png";
  win.w().Edit_Image->setText(ToQ("CD3D_HOSTILE("));
  for (const auto& file : files) {
    WriteFile(thumbnail, file.bytes);
    // Code 2 with an empty text leaves the status empty, so a picture that is shown must leave it
    // "" (checked below).
    win.w().ShowStatus(2, "");
    const size_t largest = testing_support::LargestAllocationOf([&] { win.w().ShowModelImage(); });
    // The bound is the larger of the file size and width * height * 4 bytes, plus 4u << 20 =
    // 4194304 bytes; a 16 x 12 picture gives 768 + 4194304 unless its file is larger.
    EXPECT_LE(largest, std::max(file.bytes.size(), static_cast<size_t>(file.width) * file.height * 4) + (4u << 20))
        << file.label;
    // Even a refused picture leaves its path recorded and the image widget visible.
    EXPECT_EQ(win.w().ImageBaseName, thumbnail) << file.label;
    EXPECT_TRUE(win.w().Image3D->isVisibleTo(win.w().Image3D->parentWidget())) << file.label;
    if (file.width > 0) {
      EXPECT_EQ(win.w().Image3D->pixmap().size(), QSize(file.width, file.height)) << file.label;
      EXPECT_EQ(win.Status(), "") << file.label;
    } else {
      EXPECT_TRUE(win.w().Image3D->pixmap().isNull()) << file.label;
      EXPECT_EQ(win.Status().rfind("Echec: " + thumbnail + ": ", 0), 0u) << file.label << ": " << win.Status();
      EXPECT_NE(win.Status().find(file.refusal), std::string::npos) << file.label << ": " << win.Status();
    }
  }
}

TEST(HostileWindow, EveryFailingCallOfASaveLeavesOldOrNewAndARedStatus) {
  RunningProgram win;
  const std::string pack = win.tree.root / "3D/cd3d_packperso.dat";
  const std::string bak = win.tree.root / "3D/cd3d_packperso.bak";
  const std::string old = ReadFile(pack);
  int calls = 0;
  for (const int err : {ENOSPC, EIO}) {
    // n picks which file call fails, with err as its error; the rounds go on until a save in which
    // no call failed (the break below).
    for (int n = 1;; ++n) {
      // Each round starts from the old file with no ".bak", so every round can be compared with
      // the same `before`.
      WriteFile(pack, old);
      platform::DeleteFileAt(bak);
      win.Click("Button14");
      win.Select(3);
      std::string edited;
      ASSERT_TRUE(ReplaceLineField(win.w().Lines()->Line(3), 33, "edited " + std::to_string(n), edited));
      win.w().Edit_pack->setText(ToQ(edited));
      const auto before = Tree(win.tree.root / "3D/");
      bool failed;
      {
        // Scoped to the block, so only the click runs under it; failed() and calls() are read
        // before it ends.
        FailingFileCalls failing(n, err);
        win.Click("BtnL1");
        failed = failing.failed();
        calls = failing.calls();
      }
      const std::string now = ReadFile(pack);
      const bool isNew = now.find("edited " + std::to_string(n)) != std::string::npos;
      // Whatever call fails, the pack file holds either the whole old text or the whole new one.
      EXPECT_TRUE(now == old || isNew) << "call " << n;
      if (failed) {
        EXPECT_EQ(win.Status().rfind("Echec: ", 0), 0u) << "call " << n << ": " << win.Status();
      } else {
        EXPECT_TRUE(isNew);
        EXPECT_EQ(win.Status(), "Succès: Ecriture: " + pack);
      }
      auto after = Tree(win.tree.root / "3D/");
      // A save may create the ".bak", so it is left out; any other new file in 3D is a temporary
      // file that stayed.
      after.erase(bak);
      EXPECT_EQ(after, before) << "call " << n << ": a temporary file stayed";
      if (!failed) break;
    }
  }
  // `calls` comes from the last round, the one where no call failed.
  EXPECT_GE(calls, 12);  // the ".bak" and the pack file, each replaced whole
}

TEST(HostileWindow, SavingThroughASymbolicLinkReplacesTheFileItPointsTo) {
  RunningProgram win([](ProgramTree& t) {
    platform::CreateFolders(t.root / "shared/");
    std::filesystem::rename(platform::FsPath(t.root / "3D/cd3d_packperso.dat"),
                            platform::FsPath(t.root / "shared/perso.dat"));
    // The relative target is resolved from 3D/, so the link points to shared/perso.dat.
    std::filesystem::create_symlink("../shared/perso.dat", platform::FsPath(t.root / "3D/cd3d_packperso.dat"));
  });
  win.Click("Button14");
  win.Select(3);
  std::string edited;
  ASSERT_TRUE(ReplaceLineField(win.w().Lines()->Line(3), 33, "through the link", edited));
  win.w().Edit_pack->setText(ToQ(edited));
  win.Click("BtnL1");
  EXPECT_EQ(win.Status(), "Succès: Ecriture: " + win.tree.root / "3D/cd3d_packperso.dat");
  // The save replaces the file the link points to and leaves the link itself in place.
  EXPECT_TRUE(std::filesystem::is_symlink(platform::FsPath(win.tree.root / "3D/cd3d_packperso.dat")));
  const std::string saved = ReadFile(win.tree.root / "shared/perso.dat");
  EXPECT_NE(saved.find("through the link"), std::string::npos);
  // The ".bak" lies beside the name the user opened.
  EXPECT_EQ(ReadFile(win.tree.root / "3D/cd3d_packperso.bak"), saved);
  EXPECT_FALSE(platform::PathExists(win.tree.root / "shared/perso.bak"));
}

TEST(HostileWindow, ThumbnailsAreLookedUpInTheThumbnailFolderOnly) {
  RunningProgram win;
  const std::string pictures = win.tree.root / "Vignettes/";
  platform::CreateFolders(pictures);
  platform::CreateFolders(win.tree.root / "elsewhere/");
  dir_vignette = pictures;
  WriteFile(win.tree.root / "elsewhere/secret.png", testing_support::RealPicture("png", 16, 12));
  WriteFile(pictures + "MINE.png", testing_support::RealPicture("png", 16, 12));
  // A relative path climbing out of the thumbnail folder and an absolute path: both must leave no
  // picture name and the image hidden.
  for (const std::string& macro : {std::string("../elsewhere/secret("), win.tree.root / "elsewhere/secret("}) {
    win.w().Edit_Image->setText(ToQ(macro));
    win.w().ShowModelImage();
    EXPECT_TRUE(win.w().ImageBaseName.empty()) << macro << ": " << win.w().ImageBaseName;
    EXPECT_TRUE(win.w().Image3D->isHidden());
  }
  // A plain macro name finds its picture in dir_vignette.
  win.w().Edit_Image->setText(ToQ("MINE("));
  win.w().ShowModelImage();
  EXPECT_EQ(win.w().ImageBaseName, pictures + "MINE.png");
}
