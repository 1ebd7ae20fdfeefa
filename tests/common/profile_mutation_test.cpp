// Mutated ini files through the profile reader and writer: nothing crashes or reads out of
// bounds (this test also runs under AddressSanitizer), and a written key reads back.
#include <gtest/gtest.h>

#include "mutations.h"
#include "platform/profile.h"
#include "test_support.h"

TEST(ProfileMutation, MutatedFilesReadAndTakeAWrittenKey) {
  testing_support::TempFolder dir;
  const std::string path = dir / "x_option.ini";
  const std::string seed =
      "; settings\r\n[Pakvue]\r\nLangage=2\r\ndir_inc=/home/u/3D/\r\nquoted=\"a b\"\r\n\r\n"
      "[Historique]\r\nH0=DIL8\r\nH1= spaced \r\n[OldLine]\r\n/home/u/3D/cd3d_pack.dat=12\r\n"
      "[DIL8 / 10K]\r\ncolor=255\r\ntr=0.5\r\n";
  // A fixed seed, so every run makes the same mutations.
  testing_support::Mutator mutate(77);
  testing_support::TimeBudget budget(3.0);
  int runs = 0;
  // At least 60 runs, then more while the 3-second budget lasts, never more than 3000.
  for (; runs < 3000 && (runs < 60 || budget.Left()); ++runs) {
    testing_support::WriteFile(path, mutate(seed));
    platform::ProfileFile ini(path);
    // Each section and key found is read and the results are dropped; these reads only have to
    // finish without a crash.
    for (const std::string& section : ini.ReadSectionNames()) {
      for (const std::string& key : ini.ReadSectionKeys(section)) {
        ini.ReadString(section, key, "");
        ini.ReadInteger(section, key, 0);
      }
      ini.SectionExists(section);
    }
    // Odd runs write "Langage", even runs one of H0..H6; every third run (runs % 3 == 0) uses
    // Historique, the others Pakvue.
    const std::string key = runs % 2 ? "Langage" : "H" + std::to_string(runs % 7);
    const std::string section = runs % 3 ? "Pakvue" : "Historique";
    ASSERT_TRUE(ini.WriteString(section, key, "v" + std::to_string(runs)));
    EXPECT_EQ(ini.ReadString(section, key, ""), "v" + std::to_string(runs));
    // Deletes and erases run on the mutated file too; the next run writes a fresh mutation over
    // it.
    if (runs % 5 == 0) ini.DeleteKey(section, key);
    if (runs % 11 == 0) ini.EraseSection("OldLine");
  }
}
