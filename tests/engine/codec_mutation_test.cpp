// Mutated pack lines through the codec and the field access: nothing crashes or reads out of
// bounds (this test also runs under AddressSanitizer), and what decodes behaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "mutations.h"
#include "platform/textfile.h"
#include "test_support.h"

TEST(CodecMutation, MutatedLinesDecodeOrFailCleanly) {
  platform::Lines seeds;
  ASSERT_TRUE(platform::ReadTextLines(testing_support::SourcePath("tests/data/eagle3d/3dpack.dat"), seeds));
  seeds.resize(std::min<size_t>(seeds.size(), 400));
  seeds.push_back(kPackTemplateLine);
  testing_support::Mutator mutate(20261212);
  testing_support::TimeBudget budget(3.0);
  int runs = 0;
  for (; runs < 20000 && (runs < 300 || budget.Left()); ++runs) {
    const std::string line = mutate(seeds[mutate.Next(seeds.size())]);
    TLAssign a;
    const TLAssign untouched = a;
    if (DecodePackLine(line, runs, a)) {
      std::string encoded;
      if (EncodePackLine(a, encoded)) {
        TLAssign again;
        EXPECT_TRUE(DecodePackLine(encoded, runs, again)) << encoded.substr(0, 200);
        EXPECT_EQ(again.PovMacro, a.PovMacro);
        EXPECT_EQ(again.PackageName, a.PackageName);
      }
      CheckSceneFields(a, runs, static_cast<int>(runs & 1));
    } else {
      EXPECT_EQ(a, untouched);
      EXPECT_FALSE(LastMessage.empty());
    }
    // Each field read back in place; put back as it was, a complete line is unchanged.
    const bool complete = std::count(line.begin(), line.end(), ':') >= 33;
    for (int n = -1; n <= 35; ++n) {
      std::string field = "unchanged", rebuilt;
      const bool got = GetLineField(line, n, field);
      if (n < 0 || n > 33) { EXPECT_FALSE(got); }
      if (got && ReplaceLineField(line, n, field, rebuilt) && complete) { EXPECT_EQ(rebuilt, line) << n; }
      if (!got) { EXPECT_EQ(field, "unchanged"); }
    }
    IsCommentLine(line);
    IsDataLine(line);
  }
}
