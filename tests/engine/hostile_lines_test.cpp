// Hostile pack lines through the engine's scene road (decode, field check, file name, scene
// text, write), as the main window takes it: no field becomes POV-Ray code, no file is
// written outside the chosen folder, and a real POV-Ray run of every scene that is written
// creates nothing but its picture and its log.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

#include "engine/engine.h"
#include "option_answers.h"
#include "platform/paths.h"
#include "platform/qtext.h"
#include "platform/textfile.h"
#include "pov_text.h"
#include "test_support.h"

namespace {

const char* const kPovray = "/usr/bin/povray";

// A Circadel line (name, socket and macro all reach the scene) and an Eagle3D one.
const char* const kCircadelLine =
    "DIL8:1:0:0:0:0:1:0:1:0:CD3D_SUPPORT_DIL8(:30:Support tulipe:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:"
    "CD3D_DIL8(:DIL8 auf Sockel:Circuit DIL8 sur support";
const char* const kEagleLine =
    "DIL08;DIP08:1:0:0:0:0:1:0:0:0:PKV_SOCKEL_DIL8(:30:socket:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:"
    "PKV_DIL8(:DIL8 Sockel:DIL8 on socket";

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  size_t start = 0;
  for (int i = 0; i < 33; ++i) {
    const size_t colon = line.find(':', start);
    f.push_back(line.substr(start, colon - start));
    start = colon + 1;
  }
  f.push_back(line.substr(start));
  return f;
}

std::string Join(const std::vector<std::string>& f) {
  std::string line;
  for (size_t i = 0; i < f.size(); ++i) line += (i ? ":" : "") + f[i];
  return line;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(platform::FsPath(folder)))
    names.push_back(platform::FromFsPath(e.path()));
  std::sort(names.begin(), names.end());
  return names;
}

struct Written {
  std::string label, folder, scene;
};

}  // namespace

TEST(HostileLines, NoFieldBecomesCodeAndNothingIsWrittenOutsideTheFolder) {
  OptionRecordGuard guard;
  AnsweringOptionDialog dialog;
  dialog.answer.Socket = true;  // the socket macro reaches the scene too
  testing_support::TempFolder temp;
  const std::string include = testing_support::SourcePath("data/3D/");
  const std::string outside = temp / "outside/";
  platform::CreateFolders(outside);
  const std::string saveDirInc = dir_inc;
  dir_inc = include;
  platform::Lines intro;
  ASSERT_TRUE(platform::ReadTextLines(include + kIntroductionScene, intro));

  // What a line may try: write or read files, leave its comment line, break POV-Ray's
  // argument or file name, or exhaust a parser.
  const std::string fopen = "#fopen F \"" + outside + "x\" write #write(F,\"owned\") #fclose F";
  const std::string fopenChr = "#fopen F concat(\"" + outside + "\",chr(121)) write #fclose F";
  const std::string include_ = "#include \"/etc/passwd\"";
  const std::string big(100 * 1024, 'A');
  struct Case {
    const char* label;
    int soft;
    int field;
    std::string text;
    bool written;
  };
  const std::vector<Case> cases = {
      {"macro then directive", 0, 31, "CD3D_DIL8()" + fopen + " CD3D_DIL8(", false},
      {"macro, path built with chr()", 0, 31, "CD3D_DIL8()" + fopenChr + " CD3D_DIL8(", false},
      {"macro include", 0, 31, include_ + " CD3D_DIL8(", false},
      {"macro Parse_String", 0, 31, "Parse_String(", false},
      {"macro traversal", 0, 31, "../../evil(", false},
      {"macro absolute", 0, 31, "/tmp/evil(", false},
      {"macro tab", 0, 31, "CD3D_DIL8\t+GI/etc/passwd(", false},
      {"macro NUL", 0, 31, std::string("CD3D_DIL8\0x(", 12), false},
      {"macro escape", 0, 31, "CD3D\x1b[2J(", false},
      {"macro 100 KB", 0, 31, big + "(", false},
      {"macro longest identifier", 0, 31, std::string(kMaxPovIdentifier, 'M') + "(", false},  // path too long
      {"socket directive", 0, 10, "CD3D_SUPPORT_DIL8()} " + fopen + " object{CD3D_SUPPORT_DIL8(", false},
      {"socket line break", 0, 10, "CD3D_SUPPORT_DIL8(\n" + fopen, false},
      {"socket 100 KB", 0, 10, big + "(", false},
      {"name line break", 0, 0, "DIL8\n" + fopen, false},
      {"name carriage return", 0, 0, "DIL8\r" + include_, false},
      {"name tab", 0, 0, "DIL8\tX", false},
      {"name NUL", 0, 0, std::string("DIL8\0", 5) + fopen, false},
      {"name directive", 0, 0, "DIL8 " + fopen, true},  // a comment and a string only
      {"name quote", 0, 0, "DIL8\\\") " + fopen + " //", true},
      {"name traversal", 0, 0, "../../../tmp/x", true},
      {"name 100 KB", 0, 0, big, false},  // handed to the macro (field 1): longer than POV-Ray reads
      {"socket comment", 0, 12, fopen, true},
      {"comment DE", 0, 32, include_ + " " + fopen, true},
      {"comment EN", 0, 33, fopen + ":" + include_, true},
      {"comment 100 KB", 0, 33, big, true},
      {"eagle macro directive", 1, 31, "PKV_DIL8()" + fopen + " PKV_DIL8(", false},
      {"eagle name directive", 1, 0, "DIL08;" + fopen, true},
      // Field 8 set: a part without a macro; the text goes into field 31.
      {"eagle no macro", 1, 8, "NOMACRO", true},
      {"eagle no macro, directive", 1, 8, "NOMACRO " + fopen, false},
  };

  std::vector<Written> written;
  int index = 0;
  for (const Case& c : cases) {
    ++index;
    auto fields = Fields(c.soft ? kEagleLine : kCircadelLine);
    fields[c.field] = c.text;
    if (c.field == 8) {
      fields[8] = "1";
      fields[31] = c.text;
    }
    const std::string line = Join(fields);
    const std::string folder = temp / ("case" + std::to_string(index) + "/");
    platform::CreateFolders(folder);
    TSceneFileSettings settings;
    settings.Soft = c.soft;
    settings.IncludeFolder = include;
    settings.OutputFolder = folder;
    settings.VersionLabel = "Version 2.2";
    settings.AuthorText = "Pakvue";
    settings.IniFile = temp / "options.ini";
    const TOptionVue3D options = DefaultViewOptions();

    // The window's road: decode, check, name, build, write.
    TLAssign a;
    std::string path, error;
    const bool ok = DecodePackLine(line, index, a) && CheckSceneFields(a, index, c.soft) &&
                    SceneFileName(folder, a, false, path);
    StringList scene;
    if (ok) {
      Option3D.Mode = 0;
      scene = SceneFileLines(intro, &a, options, settings);
      ASSERT_TRUE(WriteSceneFile(path, scene, &error)) << c.label << ": " << error;
    }
    EXPECT_EQ(ok, c.written) << c.label << ": " << LastMessage.substr(0, 200);
    if (!ok) {
      EXPECT_TRUE(FolderEntries(folder).empty()) << c.label;
      continue;
    }
    // The scene of the same line without the hostile text: the same directives, the same lines.
    TLAssign plain;
    ASSERT_TRUE(DecodePackLine(c.soft ? kEagleLine : kCircadelLine, index, plain));
    plain.HasMacro = a.HasMacro;
    Option3D.Mode = 0;
    const StringList reference = SceneFileLines(intro, &plain, options, settings);
    EXPECT_EQ(testing_support::PovDirectives(scene), testing_support::PovDirectives(reference)) << c.label;
    EXPECT_EQ(scene.size(), reference.size()) << c.label;
    for (size_t i = intro.size(); i < scene.size(); ++i)
      EXPECT_FALSE(HasControlCharacter(scene[i])) << c.label << " line " << i;
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{path}) << c.label;
    written.push_back({c.label, folder, path});
  }
  dir_inc = saveDirInc;
  EXPECT_TRUE(FolderEntries(outside).empty());

  // Every scene written goes through a real POV-Ray, as the window starts it (its folder as
  // the working folder, the log beside the picture).
  ASSERT_TRUE(platform::FileExists(kPovray)) << "povray is not installed";
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < written.size();) {
        const Written& job = written[i];
        const std::string base = platform::FileNameOf(job.scene).substr(0, platform::FileNameOf(job.scene).size() - 4);
        QProcess process;
        process.setWorkingDirectory(platform::ToQ(job.folder));
        process.start(QString::fromLatin1(kPovray),
                      {platform::ToQ("+I\"" + job.scene + "\""), platform::ToQ("+L\"" + include + "\""),
                       platform::ToQ("+GA" + base + ".log"), u"-D"_qs, u"+W32"_qs, u"+H24"_qs});
        process.waitForStarted(10000);
        process.waitForFinished(60000);
      }
    });
  for (auto& t : workers) t.join();
  int pictures = 0;
  for (const Written& job : written) {
    const std::string base = job.scene.substr(0, job.scene.size() - 4);
    for (const std::string& entry : FolderEntries(job.folder))
      EXPECT_TRUE(entry == job.scene || entry == base + ".png" || entry == base + ".log")
          << job.label << ": POV-Ray wrote " << entry;
    EXPECT_TRUE(platform::FileExists(base + ".log")) << job.label;
    pictures += platform::FileExists(base + ".png");
  }
  EXPECT_TRUE(FolderEntries(outside).empty()) << "a line wrote outside its folder";
  // Directives in comments and strings are only text: those scenes render.
  EXPECT_GE(pictures, 6) << "of " << written.size();
}

// The longest scene path that the engine lets through is one that POV-Ray renders.
TEST(HostileLines, TheLongestScenePathRenders) {
  ASSERT_TRUE(platform::FileExists(kPovray)) << "povray is not installed";
  testing_support::TempFolder temp;
  const std::string folder = temp.path();
  TLAssign a;
  a.PovMacro = std::string(kMaxScenePathBytes - folder.size() - 4, 'L') + "(";
  std::string path;
  ASSERT_TRUE(SceneFileName(folder, a, false, path)) << LastMessage;
  ASSERT_EQ(path.size(), kMaxScenePathBytes);
  a.PovMacro.insert(0, "L");
  std::string longer;
  EXPECT_FALSE(SceneFileName(folder, a, false, longer));
  ASSERT_TRUE(WriteSceneFile(path, {"#version 3.7;", "global_settings{assumed_gamma 1}",
                                    "camera{location <0,2,-4> look_at 0}", "light_source{<5,5,-5> rgb 1}",
                                    "sphere{0,1 pigment{rgb 1}}"}));
  QProcess process;
  process.setWorkingDirectory(platform::ToQ(folder));
  process.start(QString::fromLatin1(kPovray), {platform::ToQ("+I\"" + path + "\""), u"-D"_qs, u"+W16"_qs, u"+H12"_qs});
  ASSERT_TRUE(process.waitForStarted(10000));
  process.waitForFinished(60000);
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().right(500).toStdString();
  EXPECT_TRUE(platform::FileExists(path.substr(0, path.size() - 4) + ".png"));
}
