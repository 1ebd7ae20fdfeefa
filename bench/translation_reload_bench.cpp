// What a load, merge or import costs when the component already holds the texts of a 16 MB
// translation file (a reload: the component keeps what it held until the new texts are
// whole): each operation runs in a child process of its own after a first load of the same
// file, and reports its wall time and how far it raised the child's peak resident memory
// above what the first load left. Best of three runs.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "localisation/loc_component_stream.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/ltb_file.h"
#include "localisation/translation_component.h"
#include "platform/textfile.h"

namespace {

constexpr size_t kTargetBytes = 16000000;  // under the reader's cap of 16 MiB
const TLocStrings kNames = {"Francais", "Spanish", "Anglais"};

// Captions and Strings, half the file each, every key with its three values.
TLocStrings Lines(const char* prefix, char delim, size_t bytes) {
  TLocStrings lines;
  for (size_t n = 0, i = 0; n < bytes; ++i) {
    const std::string k = std::to_string(i);
    lines.push_back(prefix + k + delim + "Texte " + k + delim + "Texto " + k + delim + "Text " + k + delim);
    n += lines.back().size() + 10;
  }
  return lines;
}

std::string TextFile() {
  std::string text = "[OPTIONS]\r\nDELIMITER=~\r\n[Language names - for internal use only!]\r\n"
                     "Language_1=Francais\r\nLanguage_2=Spanish\r\nLanguage_3=Anglais\r\n";
  for (const char* section : {"Captions", "Strings"}) {
    text += std::string("[") + section + "]\r\n";
    for (const auto& line : Lines(section[0] == 'C' ? "Label" : "Msg", '~', kTargetBytes / 2 - 200))
      text += "TDlg102." + line.substr(0, line.find('~')) + "=" + line.substr(line.find('~') + 1) + "\r\n";
  }
  return text;
}

std::string LtbFile() {
  TLocDataOnlyForm form("TDlg102");
  TLocLang lang(&form);
  lang.SetLangNames(kNames);
  lang.Captions = Lines("Label", '\x01', kTargetBytes / 2 - 2000);
  lang.Strings = Lines("Msg", '\x01', kTargetBytes / 2 - 2000);
  const std::string data = WriteComponentStream(LangToStreamObject(lang));
  std::string file = std::string("LTB file: TLocLang binary translated data") + '\0';
  auto put16 = [&](size_t v) { file += static_cast<char>(v & 0xFF), file += static_cast<char>((v >> 8) & 0xFF); };
  put16(1);
  put16(7);
  file += "TDlg102";
  put16(7);
  file += "TDlg102";
  const size_t offset = file.size() + 4;
  for (int b = 0; b < 4; ++b) file += static_cast<char>((offset >> (8 * b)) & 0xFF);
  return file + data;
}

double PeakMb() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

struct Measure {
  double ms = 1e18, mb = 0;
};

// In a child: a component loaded from `first`, then `op` timed, with the rise of the peak
// resident memory that it caused (the peak is reset before it).
Measure InChild(const std::function<void(TLocLang&)>& first, const std::function<void(TLocLang&)>& op) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(1);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    TLocDataOnlyForm form("TDlg102");
    TLocLang lang(&form);
    lang.HandleResourceStrings = true;  // both string collections are built
    lang.SetLangNames(kNames);
    first(lang);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const double before = PeakMb();
    const auto t0 = std::chrono::steady_clock::now();
    op(lang);
    Measure m;
    m.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    m.mb = PeakMb() - before;
    if (lang.Strings.empty()) std::_Exit(4);  // nothing read: not a measure
    if (write(fds[1], &m, sizeof m) != sizeof m) std::_Exit(2);
    std::_Exit(0);
  }
  close(fds[1]);
  Measure m;
  if (read(fds[0], &m, sizeof m) != sizeof m) m.ms = -1;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "a case failed (status %d)\n", status);
    std::exit(1);
  }
  return m;
}

}  // namespace

int main() {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("translation_reload_bench_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  const std::string text = dir + "/texts.txt", ltb = dir + "/texts.LTB";
  if (!platform::SafeReplaceFile(text, TextFile()) || !platform::SafeReplaceFile(ltb, LtbFile())) return 5;
  std::printf("%s %ju bytes, %s %ju bytes\n\n", text.c_str(), static_cast<uintmax_t>(std::filesystem::file_size(text)),
              ltb.c_str(), static_cast<uintmax_t>(std::filesystem::file_size(ltb)));
  const auto loadText = [&](TLocLang& l) { l.LoadExtraFromFile(text, true); };
  const auto loadLtb = [&](TLocLang& l) { LoadFromLTB(l, ltb); };
  struct Case {
    const char* name;
    std::function<void(TLocLang&)> first, op;
  } cases[] = {
      {"LoadExtraFromFile, empty component", [](TLocLang&) {}, loadText},
      {"LoadExtraFromFile, reload", loadText, loadText},
      {"MergeAllFromFileAndApply, text", loadText, [&](TLocLang& l) { l.MergeAllFromFileAndApply(text); }},
      {"ImportLanguageAll", loadText, [&](TLocLang& l) { l.ImportLanguageAll(text, "Anglais"); }},
      {"LoadFromLTB, empty component", [](TLocLang&) {}, loadLtb},
      {"LoadFromLTB, reload", loadLtb, loadLtb},
      {"MergeAllFromFileAndApply, LTB", loadLtb, [&](TLocLang& l) { l.MergeAllFromFileAndApply(ltb); }},
  };
  std::printf("%-38s %10s %14s\n", "operation", "ms", "peak rise MB");
  for (const auto& c : cases) {
    Measure best;
    for (int run = 0; run < 3; ++run) {
      const Measure m = InChild(c.first, c.op);
      best.ms = std::min(best.ms, m.ms);
      best.mb = std::max(best.mb, m.mb);
    }
    std::printf("%-38s %10.1f %14.1f\n", c.name, best.ms, best.mb);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
