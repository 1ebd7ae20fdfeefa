// The LTB reader over mutated copies of a good file: flipped bytes, overwritten counts,
// lengths and offsets, cut and grown files. Every copy either reads or fails with the
// reader's own error, and a failure leaves the component as it was. Built also with
// AddressSanitizer (ctest -L asan), which catches any read outside the file.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "fake_form.h"
#include "localisation/ltb_file.h"
#include "ltb_test_support.h"
#include "test_support.h"

namespace {

std::string Seed() {
  auto data = [](const char* form) {
    return ltbtest::FormComponentData(form, testing_support::SourcePath(std::string("src/app/translations/") + form + ".ini"));
  };
  return ltbtest::LtbFile({{"TChild", data("TChild")}, {"TDlg102", data("TDlg102")}});
}

std::string Mutate(const std::string& seed, std::mt19937& rng) {
  std::string s = seed;
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % (n ? n : 1)); };
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits && !s.empty(); ++e) {
    switch (rng() % 6) {
      case 0: s[pick(s.size())] = static_cast<char>(rng()); break;              // any byte
      case 1: s[pick(s.size())] ^= static_cast<char>(1u << (rng() % 8)); break;  // one bit
      case 2: {                                                                 // a count, length or offset
        const size_t at = pick(s.size());
        const char big[] = {'\xFF', '\xFF', '\xFF', '\x7F'};
        for (size_t i = 0; i < 4 && at + i < s.size(); ++i) s[at + i] = rng() % 2 ? big[i] : static_cast<char>(rng());
        break;
      }
      case 3: s.resize(pick(s.size())); break;                                     // cut
      case 4: s.insert(pick(s.size()), std::string(1 + pick(8), static_cast<char>(rng()))); break;
      case 5: s.erase(pick(s.size()), 1 + pick(16)); break;
    }
  }
  return s;
}

TEST(LtbFuzz, MutatedFilesReadOrFailCleanly) {
  const std::string seed = Seed();
  std::mt19937 rng(20261212);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  int runs = 0, read = 0;
  FakeForm form("TDlg102", "Dlg102");
  form.Add("BitBtn2");
  TLocLang lang(&form);
  const TLocStrings captions = {L("TDlg102", {"avant"}), L("BitBtn2", {"Fermer"})};
  TLTBFileManager manager;
  // At least 600 runs whatever the machine's load; more while the time budget lasts.
  while (runs < 50000 && (runs < 600 || std::chrono::steady_clock::now() < deadline)) {
    ++runs;
    lang.SetLangNames({"Langue"});
    lang.Captions = captions;
    const std::string file = Mutate(seed, rng);
    try {
      read += manager.ReadLTBStream(lang, "TDlg102", file);
    } catch (const EStreamError&) {
      ASSERT_EQ(lang.Captions, captions);
      ASSERT_EQ(lang.LangNames(), (TLocStrings{"Langue"}));
    }
    ASSERT_FALSE(lang.ReadingTranslations);
  }
  EXPECT_GT(runs, 500);
  EXPECT_GT(read, 0);  // some mutations leave the form's component readable
}

}  // namespace
