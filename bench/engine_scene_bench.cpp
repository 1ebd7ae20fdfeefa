// Writes the scene file of every line of the Eagle3D pack file as the all-lines command does
// (introduction scene read for each line, options answered without a dialog), and beside it
// the same bytes through plain file writes; prints both times and their ratio.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/text_and_numbers.h"
#include "engine/engine.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string source = std::string(PAKVUE_SOURCE_DIR) + "/tests/data/eagle3d/3dpack.dat";
  std::string include = argc > 1 ? argv[1] : "";
  if (include.empty()) {
    // The program tree's scene folder (build/tree/3D beside build/out).
    std::filesystem::path p = std::filesystem::path(platform::ExecutableFolder()) / ".." / "tree" / "3D";
    include = std::filesystem::weakly_canonical(p).string() + "/";
  }
  platform::Lines pack;
  if (!platform::ReadTextLines(source, pack) ||
      !platform::FileExists(include + kIntroductionScene)) {
    std::fprintf(stderr, "missing %s or %s%s\n", source.c_str(), include.c_str(), kIntroductionScene);
    return 1;
  }
  const std::string root = std::filesystem::temp_directory_path().string() + "/pakvue-bench-" +
                           std::to_string(::getpid()) + "/";
  const std::string engineDir = root + "engine/", plainDir = root + "plain/";
  platform::CreateFolders(engineDir);
  platform::CreateFolders(plainDir);

  dir_inc = include;
  Option3D.Mode = 2;  // no dialog: the defaults
  TSceneFileSettings settings;
  settings.Soft = 1;
  settings.IncludeFolder = include;
  settings.OutputFolder = engineDir;
  settings.VersionLabel = "Version 2.2";
  settings.AuthorText = "Pakvue - https://pakvue.example.org";
  const TOptionVue3D options = DefaultViewOptions();

  // The scene files and their bytes, built once so the plain writes have the same content.
  std::vector<std::pair<std::string, std::string>> files;
  auto engineRound = [&](bool keep) {
    int written = 0;
    for (size_t i = 0; i < pack.size(); ++i) {
      StringList intro;
      if (!LoadTextFile(intro, include + kIntroductionScene)) return -1;
      TLAssign a;
      std::string path;
      if (!IsDataLine(pack[i]) || !DecodePackLine(pack[i], static_cast<int>(i), a) ||
          !CheckSceneFields(a, static_cast<int>(i), settings.Soft) || !SceneFileName(engineDir, a, false, path))
        continue;
      StringList scene = SceneFileLines(intro, &a, options, settings);
      const std::string name = platform::FileNameOf(path);
      if (!WriteSceneFile(path, scene)) return -1;
      if (keep) files.emplace_back(name, platform::JoinTextLines(scene));
      ++written;
    }
    return written;
  };
  auto plainRound = [&] {
    for (const auto& [name, bytes] : files) {
      std::FILE* f = std::fopen((plainDir + name).c_str(), "wb");
      if (!f) return false;
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    return true;
  };

  const int count = engineRound(true);
  if (count <= 0 || !plainRound()) {
    std::fprintf(stderr, "writing failed\n");
    return 1;
  }
  // Rounds alternate; the best of each stands.
  double bestEngine = 1e9, bestPlain = 1e9;
  for (int round = 0; round < 5; ++round) {
    auto t = Clock::now();
    engineRound(false);
    bestEngine = std::min(bestEngine, Seconds(t));
    t = Clock::now();
    plainRound();
    bestPlain = std::min(bestPlain, Seconds(t));
  }
  // Same bytes on both sides (two lines with one macro write one file: the last one wins).
  int same = 0;
  for (const auto& [name, bytes] : files) {
    std::string a, b;
    platform::ReadFileBytes(engineDir + name, a);
    platform::ReadFileBytes(plainDir + name, b);
    same += a == b;
  }
  std::printf("lines %zu, scene files written %d, compared %zu, identical %d\n", pack.size(),
              count, files.size(), same);
  std::printf("engine (read intro, decode, build, write): %.3f s\n", bestEngine);
  std::printf("plain writes of the same bytes:            %.3f s\n", bestPlain);
  std::printf("ratio: %.2f\n", bestEngine / bestPlain);
  std::filesystem::remove_all(root);
  return 0;
}
