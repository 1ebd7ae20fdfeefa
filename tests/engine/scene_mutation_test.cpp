// Mutated pack lines through the scene text: a line that passes the field check adds to its
// scene only the package's own macro, with no control character and no string longer than
// POV-Ray reads (this test also runs under AddressSanitizer).
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "mutations.h"
#include "platform/textfile.h"
#include "pov_text.h"
#include "test_support.h"

TEST(SceneMutation, LinesThatPassTheCheckAddOnlyThePackageMacro) {
  const TOption3D savedOption = Option3D;
  Option3D.Mode = 2;  // no dialog: stored options or defaults
  testing_support::TempFolder temp;
  platform::Lines seeds;
  for (const char* f : {"data/3D/cd3d_pack.dat", "data/3D/3dpack.dat"}) {
    platform::Lines lines;
    ASSERT_TRUE(platform::ReadTextLines(testing_support::SourcePath(f), lines));
    for (const auto& l : lines)
      if (IsDataLine(l)) seeds.push_back(l);
  }
  const StringList intro = {"#version 3.7;", "#include \"tools.inc\"", "#declare HDRIenvironment = no;"};
  TSceneFileSettings settings;
  settings.IncludeFolder = "/inc/";
  settings.OutputFolder = "/out/";
  settings.IniFile = temp / "options.ini";
  const TOptionVue3D options = DefaultViewOptions();
  const StringList bare = SceneFileLines(intro, nullptr, options, settings);
  testing_support::Mutator mutate(4242);
  testing_support::TimeBudget budget(3.0);
  int runs = 0, passed = 0;
  for (; runs < 20000 && (runs < 1000 || budget.Left()); ++runs) {
    const std::string line = mutate(seeds[mutate.Next(seeds.size())]);
    TLAssign a;
    settings.Soft = static_cast<int>(runs & 1);
    if (!DecodePackLine(line, runs, a) || !CheckSceneFields(a, runs, settings.Soft)) continue;
    ++passed;
    const StringList scene = SceneFileLines(intro, &a, options, settings);
    ASSERT_GE(scene.size(), bare.size());
    // A part without a macro (field 8 in Eagle mode) adds nothing.
    const std::multiset<std::string> added = ScenePackageWanted(a, settings.Soft)
                                                 ? std::multiset<std::string>{"#end", "#macro"}
                                                 : std::multiset<std::string>{};
    EXPECT_EQ(testing_support::PovDirectives(scene, bare.size()), added) << line.substr(0, 200);
    for (size_t i = bare.size(); i < scene.size(); ++i)
      ASSERT_FALSE(HasControlCharacter(scene[i])) << line.substr(0, 200);
    // Every string fits what POV-Ray reads between quotes.
    EXPECT_LE(testing_support::LongestPovString(scene, bare.size()), kMaxPovString) << line.substr(0, 200);
    std::string path;
    if (SceneFileName("/out/", a, false, path)) { EXPECT_EQ(path.find('/', 5), std::string::npos) << path; }
  }
  Option3D = savedOption;
  EXPECT_GT(passed, 20) << "of " << runs;
}
