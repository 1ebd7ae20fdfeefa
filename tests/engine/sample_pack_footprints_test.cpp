// The Circadel sample pack lines name their packages like the sample footprint library, so
// that a pack line leads to its footprint file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "test_support.h"

namespace {

// The names of the sample footprints: every .cps file under data/empreinte, without extension.
std::set<std::string> FootprintNames() {
  std::set<std::string> names;
  const auto root = platform::FsPath(testing_support::SourcePath("data/empreinte"));
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().extension() == ".cps")
      names.insert(platform::FromFsPath(e.path().stem()));
  return names;
}

// The letters and digits of a name, in capitals: "led_5mm" and "LED5MM" give the same key.
std::string Key(const std::string& name) {
  std::string key;
  for (unsigned char c : name)
    if (std::isalnum(c)) key += static_cast<char>(std::toupper(c));
  return key;
}

// The parts of a name between separators, in capitals: "QUARTZ_HC49_N" -> QUARTZ, HC49, N.
std::set<std::string> Words(const std::string& name) {
  std::set<std::string> words;
  std::string word;
  for (unsigned char c : name + " ") {
    if (std::isalnum(c)) {
      word += static_cast<char>(std::toupper(c));
    } else if (!word.empty()) {
      words.insert(word);
      word.clear();
    }
  }
  return words;
}

// The footprint a package name points at, spelt right or not ("" when none).
std::string FootprintMeant(const std::string& name, const std::set<std::string>& footprints) {
  for (const auto& f : footprints)
    if (Key(name) == Key(f) || Words(name).count(Key(f))) return f;
  return {};
}

// One pack line: its number, package names (field 0, ";"-separated) and macro (field 31).
struct PackEntry {
  size_t number;
  std::vector<std::string> names;
  std::string macro;
};

std::vector<PackEntry> ReadPack(const std::string& file) {
  platform::Lines lines;
  EXPECT_TRUE(platform::ReadTextLines(testing_support::SourcePath("data/3D/" + file), lines)) << file;
  std::vector<PackEntry> entries;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!IsDataLine(lines[i])) continue;
    PackEntry e{i + 1, {}, {}};
    std::string field0;
    EXPECT_TRUE(GetLineField(lines[i], 0, field0)) << file << ":" << e.number;
    GetLineField(lines[i], 31, e.macro);  // the short faulty line has none
    for (size_t start = 0; start <= field0.size();) {
      const size_t end = std::min(field0.find(';', start), field0.size());
      e.names.push_back(field0.substr(start, end - start));
      start = end + 1;
    }
    entries.push_back(e);
  }
  return entries;
}

}  // namespace

TEST(SamplePackFootprints, CircadelPackagesBearTheirFootprintNames) {
  const std::set<std::string> footprints = FootprintNames();
  ASSERT_GE(footprints.size(), 12u);
  for (const char* file : {"cd3d_pack.dat", "cd3d_packperso.dat"}) {
    SCOPED_TRACE(file);
    const auto entries = ReadPack(file);
    ASSERT_GE(entries.size(), 15u);
    std::set<std::string> matched;
    std::map<std::string, std::string> footprintOfMacro;
    for (const auto& e : entries)
      for (const auto& name : e.names)
        if (footprints.count(name)) footprintOfMacro[e.macro] = name;
    for (const auto& e : entries) {
      for (const auto& name : e.names) {
        // A name that points at a footprint is that footprint's exact name: it has a .cps file.
        const std::string meant = FootprintMeant(name, footprints);
        if (!meant.empty()) {
          EXPECT_EQ(name, meant) << "line " << e.number;
          matched.insert(meant);
        }
      }
      // A model that one line ties to a footprint is tied to it on every line that uses it.
      const auto it = footprintOfMacro.find(e.macro);
      if (it != footprintOfMacro.end()) {
        EXPECT_EQ(e.names, std::vector<std::string>{it->second}) << "line " << e.number << " " << e.macro;
      }
    }
    if (std::string(file) == "cd3d_pack.dat") { EXPECT_GE(matched.size(), 8u); }
  }
}
