// Reads 16 MB translation files of the worst shapes beside files of the same size in plain
// shape, in one run: a text file and an ".LTB", each loaded whole and merged into a live
// component. Worst shapes: "wide", 255 languages in another order than the component's with
// values dense with delimiters; "order", keys in reverse order, the string list in an order
// crafted against the collection's partition sort and (".LTB") an inherited owner whose data
// repeats every key. Each case runs in a child process of its own, so that its peak memory
// is its own; the best of three runs is reported with the ratio shape / plain.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "localisation/loc_collections.h"
#include "localisation/loc_component_stream.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/translation_component.h"
#include "localisation/ltb_file.h"
#include "platform/textfile.h"

namespace {

constexpr size_t kTargetBytes = 16000000;  // under the reader's cap of 16 MiB
constexpr int kWorstLanguages = 255;
const char D = '\x01';

std::string Num(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%07d", v);
  return b;
}

TLocStrings Ascending(int count) {
  TLocStrings names;
  for (int i = 1; i <= count; ++i) names.push_back("Lang" + Num(i).substr(4));
  return names;
}

// The order of n keys that the collection's partition sort finds hardest (McIlroy's
// adversary run against it): position i receives key number order[i].
std::vector<int> KillerOrder(int n) {
  TLocStringsCollection c;
  for (int i = 0; i < n; ++i) c.Add().Name = Num(i);
  std::vector<int> value(n, n);
  int solid = 0, candidate = -1;
  c.Sort([&](const TLocStringsCollectionItem& a, const TLocStringsCollectionItem& b) {
    const int x = std::atoi(a.Name.c_str()), y = std::atoi(b.Name.c_str());
    if (value[x] == n && value[y] == n) value[x == candidate ? x : y] = solid++;
    if (value[x] == n) candidate = x;
    else if (value[y] == n) candidate = y;
    return value[x] - value[y];
  });
  for (int& v : value)
    if (v == n) v = solid++;
  return value;
}

// One entry's values: `count` of them, each short (dense delimiters) or a phrase.
std::string Values(int count, int i, bool dense, char delim) {
  std::string v;
  for (int l = 1; l <= count; ++l) {
    if (dense) v += (l % 2 ? "v" : "");
    else v += (l == 1 ? "Texte numero " : l == 2 ? "Texto numero " : "Text number ") + std::to_string(i);
    v += delim;
  }
  return v;
}

// ---------------------------------------------------------------- the files

// plain: three languages in the component's order, keys in order.
// wide: 255 languages in the reverse of the component's order, values dense with delimiters.
// order: three languages in another order, keys in reverse order, the string list in the
//   order crafted against the sort, and (".LTB") an inherited owner that repeats every key.
enum Shape { kPlain, kWide, kOrder };
const char* const kShapeNames[] = {"plain", "wide", "order"};

TLocStrings ComponentNames(Shape shape) {
  return shape == kWide ? Ascending(kWorstLanguages) : TLocStrings{"Francais", "Spanish", "Anglais"};
}

TLocStrings FileNames(Shape shape) {
  TLocStrings names = ComponentNames(shape);
  if (shape == kWide) std::reverse(names.begin(), names.end());
  if (shape == kOrder) names = {"Anglais", "Francais", "Spanish"};
  return names;
}

std::vector<int> KeyOrder(Shape shape, int n, bool strings) {
  if (shape == kOrder && strings) return KillerOrder(n);
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = shape == kOrder ? n - i : i;
  return order;
}

std::string TextFile(Shape shape) {
  const TLocStrings fileNames = FileNames(shape);
  std::string head = "[OPTIONS]\r\nDELIMITER=~\r\n[Language names - for internal use only!]\r\n";
  for (size_t i = 0; i < fileNames.size(); ++i) head += "Language_" + std::to_string(i + 1) + "=" + fileNames[i] + "\r\n";
  const int count = static_cast<int>(fileNames.size());
  const bool dense = shape == kWide;
  // As many keys as fill half the file with each of the two sections.
  int lines = 0;
  for (size_t bytes = 0; bytes < (kTargetBytes - head.size()) / 2 - 400; ++lines)
    bytes += 23 + Values(count, lines, dense, '~').size();
  auto section = [&](const char* name, const char* prefix, const std::vector<int>& order) {
    std::string s = std::string("[") + name + "]\r\n";
    for (int k : order) s += std::string("TDlg102.") + prefix + Num(k) + "=" + Values(count, k, dense, '~') + "\r\n";
    return s;
  };
  std::string text = head + section("Captions", "Label", KeyOrder(shape, lines, false)) +
                     section("Strings", "Msg", KeyOrder(shape, lines, true));
  while (text.size() + 8 < kTargetBytes) text += "; " + std::string(std::min<size_t>(kTargetBytes - text.size() - 6, 200), '-') + "\r\n";
  return text;
}

void Put16(std::string& s, size_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

std::string LtbFile(Shape shape) {
  TLocDataOnlyForm form("TDlg102");
  TLocLang lang(&form);
  const TLocStrings fileNames = FileNames(shape);
  lang.SetLangNames(fileNames);
  const bool repeated = shape == kOrder;
  lang.IsInheritedOwner = repeated;  // the reader merges every repeated key
  const int count = static_cast<int>(fileNames.size());
  const bool dense = shape == kWide;
  // As many keys as fill half the data with each of the two lists (the repeated captions
  // stand twice).
  int lines = 0;
  const size_t half = (kTargetBytes - 2000) / 2 / (repeated ? 2 : 1);
  for (size_t bytes = 0; bytes < half; ++lines) bytes += 14 + Values(count, lines, dense, D).size();
  const std::vector<int> order = KeyOrder(shape, lines, false);
  for (int repeat = 0; repeat < (repeated ? 2 : 1); ++repeat)
    for (int k : order) lang.Captions.push_back("Label" + Num(k) + D + Values(count, k + repeat, dense, D));
  for (int k : KeyOrder(shape, lines * (repeated ? 2 : 1), true))
    lang.Strings.push_back("Msg" + Num(k) + D + Values(count, k, dense, D));
  const std::string data = WriteComponentStream(LangToStreamObject(lang));
  std::string file = std::string("LTB file: TLocLang binary translated data") + '\0';
  const std::string nameText = "TDlg102";
  Put16(file, 1);
  Put16(file, nameText.size());
  file += nameText;
  Put16(file, 7);
  file += "TDlg102";
  const size_t offset = file.size() + 4;
  for (int b = 0; b < 4; ++b) file += static_cast<char>((offset >> (8 * b)) & 0xFF);
  return file + data;
}

// ---------------------------------------------------------------- the cases

// Loads or merges a file into a component on a form that owns every component the file
// names, the component holding the languages of the shape in its own order.
void RunCase(bool ltb, bool load, Shape shape, const std::string& file) {
  TLocDataOnlyForm form("TDlg102");
  TLocLang lang(&form);
  lang.HandleResourceStrings = true;  // both string collections are built
  lang.SetLangNames(ComponentNames(shape));
  if (load) {
    if (ltb) LoadFromLTB(lang, file);
    else lang.LoadAllFromFile(file, true);
  } else if (!lang.MergeAllFromFileAndApply(file)) {
    std::fprintf(stderr, "merge failed: %s\n", lang.MergeError().c_str());
    std::_Exit(3);
  }
  if (lang.Captions.empty() || lang.Strings.empty()) std::_Exit(4);  // nothing read: not a measure
}

struct Measure {
  double ms = 0;
  double mb = 0;
};

// Runs a function in a child process: its wall time and its peak resident memory.
template <class F>
Measure InChild(F&& f) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(1);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (write(fds[1], &ms, sizeof ms) != sizeof ms) std::_Exit(2);
    std::_Exit(0);
  }
  close(fds[1]);
  Measure m;
  if (read(fds[0], &m.ms, sizeof m.ms) != sizeof m.ms) m.ms = -1;
  close(fds[0]);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "a case failed (status %d)\n", status);
    std::exit(1);
  }
  m.mb = usage.ru_maxrss / 1024.0;
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const bool only = argc == 5 && std::string(argv[1]) == "--only";
  const std::string dir = (std::filesystem::temp_directory_path() /
                           ("translation_file_bench_" + (only ? std::string("only") : std::to_string(getpid())))).string();
  std::filesystem::create_directories(dir);
  std::string paths[2][3];  // [text, LTB][shape]
  for (int shape = 0; shape < 3; ++shape) {
    paths[0][shape] = dir + "/" + kShapeNames[shape] + ".txt";
    paths[1][shape] = dir + "/" + kShapeNames[shape] + ".LTB";
  }
  // The files are made by a child, so that this process stays small for the measures.
  if (!only || !std::filesystem::exists(paths[1][2])) InChild([&] {
    for (int shape = 0; shape < 3; ++shape)
      if (!platform::SafeReplaceFile(paths[0][shape], TextFile(Shape(shape))) ||
          !platform::SafeReplaceFile(paths[1][shape], LtbFile(Shape(shape))))
        std::_Exit(5);
  });
  for (const auto& row : paths)
    for (const auto& p : row) std::printf("%-44s %10ju bytes\n", p.c_str(), static_cast<uintmax_t>(std::filesystem::file_size(p)));
  // "--only <text|LTB> <load|merge> <plain|wide|order>": that case alone, in this process
  // (for a profiler).
  if (only) {  // the files stay for the next run
    const bool ltb = std::string(argv[2]) == "LTB", load = std::string(argv[3]) == "load";
    int shape = 0;
    while (shape < 2 && kShapeNames[shape] != std::string(argv[4])) ++shape;
    RunCase(ltb, load, Shape(shape), paths[ltb][shape]);
    return 0;
  }
  const Measure idle = InChild([] {});
  std::printf("an idle child: %.1f MB\n\n", idle.mb);

  std::printf("%-6s %-6s %-6s %10s %10s %8s\n", "file", "op", "shape", "ms", "peak MB", "ratio");
  bool within = true;
  double worstRatio = 0;
  for (int ltb = 0; ltb < 2; ++ltb)
    for (int load = 1; load >= 0; --load) {
      double plainMs = 0;
      for (int shape = 0; shape < 3; ++shape) {
        Measure best{1e18, 0};
        for (int run = 0; run < 3; ++run) {
          const Measure m = InChild([&] { RunCase(ltb, load, Shape(shape), paths[ltb][shape]); });
          best.ms = std::min(best.ms, m.ms);
          best.mb = std::max(best.mb, m.mb);
        }
        if (shape == kPlain) plainMs = best.ms;
        const double ratio = best.ms / plainMs;
        worstRatio = std::max(worstRatio, ratio);
        std::printf("%-6s %-6s %-6s %10.1f %10.1f %8.2f\n", ltb ? "LTB" : "text", load ? "load" : "merge",
                    kShapeNames[shape], best.ms, best.mb, ratio);
        within = within && best.ms <= 2000 && best.mb <= 256 && ratio <= 2.0;
      }
    }
  std::filesystem::remove_all(dir);
  std::printf("\nhighest ratio shape / plain: %.2f\n", worstRatio);
  std::printf("%s: every ratio at most 2.0, every case within 2 s and 256 MB\n", within ? "MET" : "NOT MET");
  return within ? 0 : 1;
}
