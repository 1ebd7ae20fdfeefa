// Reads 16 MB translation files of the worst shapes beside files of the same size in plain
// shape, in one run: a text file and an ".LTB", each loaded whole and merged into a live
// component. Worst shapes: "wide", 255 languages in another order than the component's with
// values dense with delimiters; "order", keys in reverse order, the string list in an order
// crafted against the collection's partition sort and (".LTB") an inherited owner whose data
// repeats every key. Each case runs in a child process of its own, so that its peak memory
// is its own; the best of three runs is reported with the ratio shape / plain.
//
// Then files made to cost the most per byte, each filling the 16 MiB cap: text files of one
// line "a=b" repeated, of section headers (one name repeated, or all different), of bare line
// feeds, of short keys, and of short keys that all belong to the form; ".LTB" files whose
// translation data is line feeds, or lines "a" and the delimiter byte, under "stStrings" or
// "stCaptions", or short entries of distinct keys. Beside them the files that cost the most
// and are still read: as many entries as the read limits allow, as long as fill the cap
// (strings of the form, extended items, an ".LTB"'s strings), one key repeated as often, and
// values of nothing but delimiters (a text file's in another language order, an inherited
// owner's entry repeated). Each is loaded and merged once in a child of its own; the table
// gives its time, its peak memory and what became of it (read, or refused with the reason).
//
// Last, files whose values go to the program's own forms, loaded and merged into the
// translation components of the running program (offscreen: the main window and the package
// list shown): one list of 16 million items for the main window's package combo box, for the
// package list's memo and as an extended item, one text of 16 MB for a label, a tab and a
// memo line, and, read and applied, every caption and hint of the main window at the longest
// text allowed, the two combo boxes and the memo at the most items allowed, and lines too
// long for a text given as the items of a label's caption. Each case's time runs from the
// load until both windows are drawn again; its peak memory is the whole program's.
//
// And the same lines on the main window and on the package list side by side: a language pass
// over 200,000 Captions and 200,000 Fonts lines that name no control, and text files within
// the read limits whose keys name none (499,990 Captions keys, 469,000 Fonts keys, 400,000
// lines ending in CR alone), each merged and applied. The ratio main window / package list of
// their CPU times shows whether a line costs more on a form of more widgets. Beside them, two
// files whose lines each cost a search of another list: an ".LTB" whose 250,000 Fonts lines
// name one control and 250,000 CharSets lines another, and a text file filling the cap with
// Collections lines that name a property the item does not have (each taken out of the list).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/main_window.h"
#include "app/package_list_dialog.h"
#include "app/translation_form.h"
#include "bench_tree.h"
#include "localisation/gui/loc_form.h"
#include "localisation/loc_collections.h"
#include "localisation/loc_component_stream.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/loc_read_limits.h"
#include "localisation/translation_component.h"
#include "localisation/ltb_file.h"
#include "platform/qtext.h"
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

// An ".LTB" that holds one component, for the form of that class.
std::string LtbOf(const TStreamObject& component, const std::string& formClass = "TDlg102") {
  std::string file = std::string("LTB file: TLocLang binary translated data") + '\0';
  Put16(file, 1);
  Put16(file, formClass.size());
  file += formClass;
  Put16(file, formClass.size());
  file += formClass;
  const size_t offset = file.size() + 4;
  for (int b = 0; b < 4; ++b) file += static_cast<char>((offset >> (8 * b)) & 0xFF);
  return file + WriteComponentStream(component);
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
  return LtbOf(LangToStreamObject(lang));
}

// ---------------------------------------------------------------- the hostile files

// Just under the reader's cap: these shapes cost the most when they fill it.
constexpr size_t kCapBytes = kMaxTranslationFileBytes - 64;

const std::string kTextHead =
    "[OPTIONS]\r\nDELIMITER=~\r\n[Language names - for internal use only!]\r\n"
    "Language_1=Francais\r\nLanguage_2=Spanish\r\nLanguage_3=Anglais\r\n";

std::string Hex(size_t v) {
  char b[24];
  std::snprintf(b, sizeof b, "%zx", v);
  return b;
}

// A text of `head` and then lines made by `line` (given their number) until the cap.
template <class Line>
std::string Filled(std::string text, Line line) {
  for (size_t i = 0;; ++i) {
    const std::string l = line(i);
    if (text.size() + l.size() > kCapBytes) return text;
    text += l;
  }
}

// An ".LTB" for TDlg102 whose component's translation data is `data` (three languages),
// read as an inherited owner's when `inherited`.
std::string LtbWithData(const std::string& data, bool inherited = false) {
  TLocDataOnlyForm form("TDlg102");
  TLocLang lang(&form);
  lang.SetLangNames({"Francais", "Spanish", "Anglais"});
  lang.IsInheritedOwner = inherited;
  TStreamObject object = LangToStreamObject(lang);
  for (auto& p : object.Properties)
    if (p.Name == "TranslationData") p.Value = StreamBinary(data);
  return LtbOf(object);
}

// Translation data of `header` and lines made by `line`, as large as an ".LTB" may hold it.
template <class Line>
std::string LtbFilled(const std::string& header, Line line) {
  const size_t overhead = LtbWithData("").size() + 64;
  std::string data = header;
  for (size_t i = 0;; ++i) {
    const std::string l = line(i);
    if (data.size() + l.size() + overhead > kCapBytes) break;
    data += l;
  }
  return LtbWithData(data);
}

// `count` lines made by `line` (given their number and their length), each as long as fills
// `room` bytes.
template <class Line>
std::string Lines(size_t room, size_t count, Line line) {
  const size_t width = room / count;
  std::string text;
  text.reserve(room);
  for (size_t i = 0; i < count; ++i) text += line(i, width);
  return text;
}

// A line of `width` bytes: `start`, padding, `end`.
std::string Padded(const std::string& start, const std::string& end, size_t width) {
  return start + std::string(width > start.size() + end.size() ? width - start.size() - end.size() : 0, 'v') + end;
}

const std::string kNamesHead = kTextHead + "[Strings]\n";
// The key lines that a text file may hold besides those of its head.
size_t TextKeysAtCap() { return ReadLimits().entries - 4; }

std::string FormKeysAtCap() {
  return kNamesHead + Lines(kCapBytes - kNamesHead.size(), TextKeysAtCap(), [](size_t i, size_t width) {
           return Padded("TDlg102." + Hex(i) + "=", "~b~c~\n", width);
         });
}

std::string OneKeyAtCap() {
  return kNamesHead + Lines(0, TextKeysAtCap(), [](size_t, size_t) { return std::string("TDlg102.Msg=a~b~c~\n"); });
}

std::string ExtendedAtCap() {
  const std::string head = kTextHead + "[Extended]\n";
  return head + Lines(0, TextKeysAtCap(), [](size_t i, size_t) {
           const std::string key = "TDlg102.L" + Hex(i / 2) + ".H";
           return i % 2 ? key + "_TypeKind=tkLString\n" : key + "=a~b~c~\n";
         });
}

std::string LtbEntriesAtCap() {
  const std::string header = "stStrings\r\n";
  const size_t room = kCapBytes - LtbWithData("").size() - header.size() - 64;
  return LtbWithData(header + Lines(room, ReadLimits().entries, [](size_t i, size_t width) {
                       return Padded(Hex(i) + "\x01", "\x01" "b\x01" "c\x01\n", width);
                     }));
}

// One value of nothing but delimiters, in a file whose languages come in another order.
std::string DenseValue() {
  const std::string head = "[OPTIONS]\r\nDELIMITER=~\r\n[Language names - for internal use only!]\r\n"
                           "Language_1=Anglais\r\nLanguage_2=Francais\r\nLanguage_3=Spanish\r\n"
                           "[Captions]\r\nTDlg102.Label1=";
  return head + std::string(kCapBytes - head.size() - 2, '~') + "\r\n";
}

// Two entries of one key, each nothing but delimiters, merged as an inherited owner's.
std::string DenseInherited() {
  const size_t half = (kCapBytes - LtbWithData("", true).size() - 200) / 2;
  const std::string entry = "Label1" + std::string(half, '\x01') + "\r\n";
  return LtbWithData("stCaptions\r\n" + entry + entry, true);
}

struct Hostile {
  const char* file;   // "text" or "LTB"
  const char* shape;
  std::string (*make)();
};

const Hostile kHostile[] = {
    {"text", "lines a=b", [] { return Filled(kTextHead + "[Captions]\n", [](size_t) { return std::string("a=b\n"); }); }},
    {"text", "headers [a]", [] { return Filled(kTextHead, [](size_t) { return std::string("[a]\n"); }); }},
    {"text", "headers all new", [] { return Filled(kTextHead, [](size_t i) { return "[" + Hex(i) + "]\n"; }); }},
    {"text", "line feeds", [] { return Filled(kTextHead + "[Captions]\n", [](size_t) { return std::string("\n"); }); }},
    {"text", "short keys", [] { return Filled(kTextHead + "[Captions]\n", [](size_t i) { return Hex(i) + "\n"; }); }},
    {"text", "form keys", [] { return Filled(kTextHead + "[Strings]\n", [](size_t i) { return "TDlg102." + Hex(i) + "=a~\n"; }); }},
    {"text", "form keys at cap", FormKeysAtCap},
    {"text", "one key at cap", OneKeyAtCap},
    {"text", "extended at cap", ExtendedAtCap},
    {"text", "dense value", DenseValue},
    {"LTB", "LFs stStrings", [] { return LtbFilled("stStrings\r\n", [](size_t) { return std::string("\n"); }); }},
    {"LTB", "LFs stCaptions", [] { return LtbFilled("stCaptions\r\n", [](size_t) { return std::string("\n"); }); }},
    {"LTB", "a<d> stStrings", [] { return LtbFilled("stStrings\r\n", [](size_t) { return std::string("a\x01\n"); }); }},
    {"LTB", "a<d> stCaptions", [] { return LtbFilled("stCaptions\r\n", [](size_t) { return std::string("a\x01\n"); }); }},
    {"LTB", "short entries", [] { return LtbFilled("stStrings\r\n", [](size_t i) { return Hex(i) + "\x01" "a\x01\n"; }); }},
    {"LTB", "entries at cap", LtbEntriesAtCap},
    {"LTB", "dense inherited", DenseInherited},
};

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

// Loads (a text file with a translation pass when `apply`) or merges a file: the reason it is
// refused for, without its path (which says nothing here); empty when it is read.
std::string Refusal(TLocLang& lang, bool ltb, bool load, bool apply, const std::string& file) {
  std::string refused;
  if (load && ltb) {
    try {
      LoadFromLTB(lang, file);
    } catch (const std::exception& e) {
      refused = e.what();
    }
  } else if (load) {
    if (apply) lang.LoadExtraFromFile(file, true);
    else lang.LoadAllFromFile(file, true);
    refused = lang.FileError();
  } else if (!lang.MergeAllFromFileAndApply(file)) {
    refused = lang.MergeError();
  }
  if (const size_t at = refused.find(file); at != std::string::npos) refused.erase(at, file.size() + 2);
  return refused;
}

// Loads or merges a hostile file: what became of it, read (with the lines of the lists) or
// refused (with the reason).
std::string RunHostile(bool ltb, bool load, const std::string& file) {
  TLocDataOnlyForm form("TDlg102");
  TLocLang lang(&form);
  lang.HandleResourceStrings = true;
  lang.SetLangNames({"Francais", "Spanish", "Anglais"});
  if (const std::string refused = Refusal(lang, ltb, load, false, file); !refused.empty()) return "refused: " + refused;
  size_t lines = 0;
  for (int t = 0; t < kStringsTypeCount; ++t)
    if (const TLocStrings* list = lang.ListOfType(StringsTypeAt(t))) lines += list->size();
  std::string outcome = "read: " + std::to_string(lines) + " lines in the lists";
  if (lang.ExtendedTranslations.Count()) outcome += ", " + std::to_string(lang.ExtendedTranslations.Count()) + " extended items";
  return outcome;
}

struct Measure {
  double ms = 0;
  double cpuMs = 0;
  double mb = 0;
  std::string outcome;
};

// Set by a case that builds something before what it measures: the wall and CPU times of the
// measured part.
double gMeasuredMs = -1;
double gMeasuredCpuMs = -1;

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs a function in a child process: its wall time, its peak resident memory and the text
// it returns (a function returning nothing gives none).
template <class F>
Measure InChild(F&& f) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(1);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = CpuMs();
    std::string outcome;
    if constexpr (std::is_void_v<decltype(f())>) f();
    else outcome = f();
    const double whole = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const double times[2] = {gMeasuredMs >= 0 ? gMeasuredMs : whole, gMeasuredCpuMs >= 0 ? gMeasuredCpuMs : CpuMs() - cpu0};
    outcome.resize(std::min<size_t>(outcome.size(), 400));
    if (write(fds[1], times, sizeof times) != sizeof times) std::_Exit(2);
    if (write(fds[1], outcome.data(), outcome.size()) != static_cast<ssize_t>(outcome.size())) std::_Exit(2);
    std::_Exit(0);
  }
  close(fds[1]);
  Measure m;
  double times[2] = {-1, -1};
  if (read(fds[0], times, sizeof times) == sizeof times) m.ms = times[0], m.cpuMs = times[1];
  else m.ms = m.cpuMs = -1;
  char buffer[512];
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) m.outcome.append(buffer, static_cast<size_t>(got));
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

// ---------------------------------------------------------------- files for the program's forms

// The running program, offscreen: the main window and the package list, both shown, in French.
struct Program {
  int argc = 1;
  char name[8] = "Pakvue";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
  TChild child;
  TFTrad translation;
  std::unique_ptr<TDlg102> packages;
  Program() {
    FTrad = &translation;
    FTrad->SwitchLanguage();
    packages = std::make_unique<TDlg102>(&child);
    child.resize(1280, 800);
    child.show();
    packages->show();
    child.CBBBoitier->addItems({QStringLiteral("DIL8"), QStringLiteral("SO8")});
    app.processEvents();
  }
  ~Program() { FTrad = nullptr; }
  QWidget* Form(const std::string& className) {
    return className == "TDlg102" ? static_cast<QWidget*>(packages.get()) : &child;
  }
};

void MakeProgram() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  MakeBenchTree("pakvue-translation-bench");
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});  // offscreen chatter
}

// The head of a text file and its lines "section", "form.key=value~value~value~".
std::string FormText(const std::vector<std::pair<std::string, std::string>>& lines) {
  std::string text = kTextHead, section;
  for (const auto& [key, value] : lines) {
    if (key.front() == '[') {
      text += key + "\r\n";
      continue;
    }
    text += key + "=" + value + "\r\n";
  }
  return text;
}

// A value of one language, the others empty.
std::string French(const std::string& value) { return value + "~~~"; }

// `count` items of `width` bytes each, as a comma text.
std::string Items(size_t count, size_t width) {
  std::string v;
  v.reserve(count * (width + 3));
  const std::string item = "\"" + std::string(width, 'w') + "\"";
  for (size_t i = 0; i < count; ++i) v += (i ? "," : "") + item;
  return v;
}

const std::string kCommas(kCapBytes - 1000, ',');

std::string TextsAtLimit() {
  // Every caption and hint that the main window's data names, and a hint for every other
  // named control, each as long as a text may be.
  MakeProgram();
  Program p;
  const std::string text = std::string(ReadLimits().textBytes, 'x');
  std::vector<std::pair<std::string, std::string>> captions{{"[Captions]", ""}}, hints{{"[Hints]", ""}};
  TLocLang* lang = FormLang(&p.child);
  for (const auto& line : lang->Captions) captions.emplace_back("TChild." + line.substr(0, line.find(lang->LangDelim())), French(text));
  for (QWidget* w : p.child.findChildren<QWidget*>())
    if (LocQtIsComponent(w)) hints.emplace_back("TChild." + platform::FromQ(w->objectName()), French(text));
  captions.insert(captions.end(), hints.begin(), hints.end());
  captions.emplace_back("[Collections]", "");
  for (const char* tab : {"Tabs-0+", "Tabs-1+"}) {
    captions.emplace_back(std::string("TChild.DrawnPageControl1.") + tab + ".Caption", French(text));
    captions.emplace_back(std::string("TChild.DrawnPageControl1.") + tab + ".Hint", French(text));
  }
  return FormText(captions);
}

struct FormShape {
  const char* file;   // "text" or "LTB"
  const char* form;   // the form class whose component loads the file
  const char* shape;
  std::string (*make)();
  void (*before)(Program&) = nullptr;  // what the program holds before the load, when not as it starts
};

// The combo boxes full of other items (a long search history, the packages of a line).
void FullCombos(Program& p) {
  QStringList items;
  for (size_t i = 0; i < ReadLimits().listItems; ++i) items << QStringLiteral("DIL%1").arg(i);
  p.child.CBBBoitier->addItems(items);
  p.child.CBBCherche->addItems(items);
}

std::string CombosAtLimit() {
  const size_t width = (kCapBytes - 1000) / 2 / ReadLimits().listItems - 3;
  return FormText({{"[Multilines]", ""}, {"TChild.CBBBoitier.Items", French(Items(ReadLimits().listItems, width))},
                   {"TChild.CBBCherche.Items", French(Items(ReadLimits().listItems, width))}});
}

// An ".LTB" for TChild whose MultiLines list holds one entry, `key` with `value` in French.
std::string LtbOfMultiLines(const std::string& key, const std::string& value) {
  TLocDataOnlyForm form("TChild");
  TLocLang lang(&form);
  lang.SetLangNames({"Francais", "Spanish", "Anglais"});
  lang.MultiLines = {key + D + value + D + D + D};
  return LtbOf(LangToStreamObject(lang), "TChild");
}

const FormShape kFormShapes[] = {
    {"text", "TChild", "combo items", [] { return FormText({{"[Multilines]", ""}, {"TChild.CBBBoitier.Items", French(kCommas)}}); }},
    {"LTB", "TChild", "combo items", [] { return LtbOfMultiLines("CBBBoitier.Items", std::string(kCapBytes - 1000, ',')); }},
    {"text", "TDlg102", "memo lines", [] { return FormText({{"[Multilines]", ""}, {"TDlg102.Memo.Lines", French(kCommas)}}); }},
    {"text", "TChild", "extended items", [] {
       return FormText({{"[Extended]", ""}, {"TChild.CBBBoitier.Items", French(kCommas)}, {"TChild.CBBBoitier.Items_TypeKind", "tkClass"}});
     }},
    {"text", "TChild", "one label", [] { return FormText({{"[Captions]", ""}, {"TChild.Label1", French(std::string(kCapBytes - 1000, 'x'))}}); }},
    {"text", "TChild", "one tab", [] {
       return FormText({{"[Collections]", ""}, {"TChild.DrawnPageControl1.Pages-1+.Caption", French(std::string(kCapBytes - 1000, 'x'))}});
     }},
    {"text", "TDlg102", "one memo line", [] { return FormText({{"[Multilines]", ""}, {"TDlg102.Memo.Lines", French(Items(1, kCapBytes - 1000))}}); }},
    {"text", "TChild", "texts at limit", TextsAtLimit},
    {"text", "TChild", "combos at limit", CombosAtLimit},
    {"text", "TChild", "combos replaced", CombosAtLimit, FullCombos},
    {"text", "TChild", "item captions", [] {
       std::vector<std::pair<std::string, std::string>> lines{{"[Collections]", ""}};
       for (const char* combo : {"CBBBoitier", "CBBCherche"})
         for (size_t i = 0; i < ReadLimits().listItems; ++i)
           lines.emplace_back(std::string("TChild.") + combo + ".Items-" + std::to_string(i) + "+.Caption", French("SO" + std::to_string(i)));
       return FormText(lines);
     }, FullCombos},
    {"text", "TChild", "one item's keys", [] {
       // As many keys as a file may hold, each naming the first item ("Items[0a]" reads as item 0),
       // with two values in turn.
       return Filled(kTextHead + "[Collections]\r\n", [](size_t i) {
         std::string letters;
         for (size_t k = i; k; k /= 26) letters += static_cast<char>('a' + k % 26);
         return "TChild.CBBBoitier.Items-0" + letters + "+.Caption=" + French(i % 2 ? "SO8" : "DIL8") + "\r\n";
       });
     }, FullCombos},
    {"LTB", "TChild", "one label's entries", [] {
       TLocDataOnlyForm form("TChild");
       TLocLang lang(&form);
       lang.SetLangNames({"Francais", "Spanish", "Anglais"});
       for (size_t i = 0; i < ReadLimits().entries - 100; ++i) lang.Captions.push_back(std::string("Label1") + D + (i % 2 ? "a" : "b") + D + D + D);
       return LtbOf(LangToStreamObject(lang), "TChild");
     }},
    {"text", "TChild", "combos emptied", [] {
       return FormText({{"[Multilines]", ""}, {"TChild.CBBBoitier.Items", French("a")}, {"TChild.CBBCherche.Items", French("a")}});
     }, FullCombos},
    {"text", "TDlg102", "memo at limit", [] {
       const size_t width = (kCapBytes - 1000) / ReadLimits().listItems - 3;
       return FormText({{"[Multilines]", ""}, {"TDlg102.Memo.Lines", French(Items(ReadLimits().listItems, width))}});
     }},
    {"text", "TChild", "lines as a text", [] {
       // Items in a list's limits for a label's caption, as an extended item that says it holds a list.
       const size_t width = (kCapBytes - 1000) / ReadLimits().listItems - 3;
       return FormText({{"[Extended]", ""}, {"TChild.Label1.Caption", French(Items(ReadLimits().listItems, width))},
                        {"TChild.Label1.Caption_TypeKind", "tkClass"}});
     }},
};

// Loads or merges a file into a form's component in the running program, and lets both
// windows be drawn: what became of it. The time runs from the load to the drawing's end.
std::string RunFormShape(const FormShape& shape, bool load, const std::string& file) {
  MakeProgram();
  Program p;
  TLocLang& lang = *FormLang(p.Form(shape.form));
  if (shape.before) shape.before(p);
  p.app.processEvents();
  const bool ltb = std::string(shape.file) == "LTB";
  const auto t0 = std::chrono::steady_clock::now();
  const std::string refused = Refusal(lang, ltb, load, true, file);
  p.app.processEvents();
  p.child.grab();
  p.packages->grab();
  gMeasuredMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (!refused.empty()) return "refused: " + refused;
  return "applied: the combo boxes hold " + std::to_string(p.child.CBBBoitier->count()) + " and " +
         std::to_string(p.child.CBBCherche->count()) + " items, the memo " +
         std::to_string(p.packages->Memo->blockCount()) + " lines, Label1 " +
         std::to_string(p.child.findChild<QLabel*>(QStringLiteral("Label1"))->text().size()) + " characters";
}

// ---------------------------------------------------------------- lines on forms of two sizes

// The same lines on the main window (hundreds of named widgets) and on the package list (a
// handful), side by side: a language pass over lists whose lines name no control, and text
// files of key lines that name none, each merged and applied. What a line costs follows the
// lines, not the form that they are applied to.
constexpr size_t kPassLines = 200000;  // Captions, and as many Fonts
const char* const kLineForms[] = {"TChild", "TDlg102"};

// A text file for the form of that class: its head, then `count` key lines
// "<form>.<prefix><n>=<value>" in one section, every line ended by `end`.
std::string KeyLines(const std::string& formClass, const char* section, const char* prefix, size_t count,
                     const std::string& value, const std::string& end) {
  std::string text;
  for (const char* head : {"[OPTIONS]", "DELIMITER=~", "[Language names - for internal use only!]",
                           "Language_1=Francais", "Language_2=Spanish", "Language_3=Anglais"})
    text += head + end;
  text += std::string("[") + section + "]" + end;
  const std::string key = formClass + "." + prefix;
  text.reserve(text.size() + count * (key.size() + 6 + value.size() + end.size()));
  for (size_t i = 0; i < count; ++i) text += key + Hex(i) + "=" + value + end;
  if (text.size() > kCapBytes) std::_Exit(6);  // not a file that the reader takes: not a measure
  return text;
}

// An ".LTB" for the form of that class: its Fonts list names one of its controls in every
// line, its CharSets list another in every line, as many lines as the entries allow.
std::string FontsBesideCharsets(const std::string& formClass) {
  TLocDataOnlyForm form(formClass);
  TLocLang lang(&form);
  lang.SetLangNames({"Francais", "Spanish", "Anglais"});
  const std::string other = formClass == "TChild" ? "CBBBoitier" : "Memo";
  const size_t half = (ReadLimits().entries - 100) / 2;
  for (size_t i = 0; i < half; ++i) {
    lang.Fonts.push_back(std::string("Label1") + D + (i % 2 ? "Arial" : "Courier New") + D + D + D);
    lang.CharSets.push_back(other + D + "ANSI_CHARSET" + D + D + D);
  }
  return LtbOf(LangToStreamObject(lang), formClass);
}

// A text file for the form of that class whose Collections keys all name one item (as "[0a]",
// "[0b]"... read as item 0) and a property that it does not have, filling the cap: lines that
// the pass takes out.
std::string MissingItemProperties(const std::string& formClass) {
  const std::string head = kTextHead + "[Collections]\r\n";
  const std::string item = formClass == "TChild" ? "CBBBoitier.Items-0" : "Memo.Items-0";
  return Filled(head, [&](size_t i) {
    std::string letters;
    for (size_t k = i; k; k /= 26) letters += static_cast<char>('a' + k % 26);
    return formClass + "." + item + letters + "+.Colour=a~b~c~\r\n";
  });
}

struct LineShape {
  const char* shape;
  std::string (*make)(const std::string& formClass);  // nullptr: a pass over lists filled in memory
  bool ltb = false;
};

const LineShape kLineShapes[] = {
    {"pass 200k Captions+200k Fonts", nullptr},
    {"499990 Captions keys", [](const std::string& c) { return KeyLines(c, "Captions", "NoControl", 499990, "a~b~c~", "\r\n"); }},
    {"469000 Fonts keys", [](const std::string& c) { return KeyLines(c, "Fonts", "F", 469000, "Arial~Arial~Arial~", "\r\n"); }},
    {"400000 lines ending CR", [](const std::string& c) { return KeyLines(c, "Captions", "NoControl", 400000, "a~b~c~", "\r"); }},
    {"LTB Fonts beside CharSets", FontsBesideCharsets, true},
    {"Collections of no property", MissingItemProperties},
};

// One case on the form of that class in the running program: the pass alone, or the merge of
// the file and its pass until both windows are drawn again; what is left in the lists.
std::string RunLineShape(const LineShape& shape, const std::string& formClass, const std::string& file) {
  MakeProgram();
  Program p;
  TLocLang& lang = *FormLang(p.Form(formClass));
  const size_t captions = lang.Captions.size(), fonts = lang.Fonts.size();
  if (!shape.make)
    for (size_t i = 0; i < kPassLines; ++i) {
      lang.Captions.push_back("NoControl" + Hex(i) + D + "a" + D + "b" + D + "c" + D);
      lang.Fonts.push_back("NoFont" + Hex(i) + D + "Arial" + D + "Arial" + D + "Arial" + D);
    }
  p.app.processEvents();
  const auto t0 = std::chrono::steady_clock::now();
  const double cpu0 = CpuMs();
  std::string refused;
  if (shape.make) {
    refused = Refusal(lang, shape.ltb, false, true, file);
    p.app.processEvents();
    p.child.grab();
    p.packages->grab();
  } else {
    lang.ApplyLanguage();
  }
  gMeasuredCpuMs = CpuMs() - cpu0;
  gMeasuredMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (!refused.empty()) return "refused: " + refused;
  return "Captions " + std::to_string(captions) + "->" + std::to_string(lang.Captions.size()) + ", Fonts " +
         std::to_string(fonts) + "->" + std::to_string(lang.Fonts.size());
}

}  // namespace

// "--only <text|LTB> <load|merge> <shape>": that case alone, in this process (for a
// profiler); the shape is "plain", "wide", "order" or the name of a hostile shape or of a
// shape for the program's forms. The files
// stay for the next run. "--hostile": the table of hostile shapes alone; "--forms": the table
// of the files for the program's forms alone; "--lines": the table of lines on the two forms
// alone; "--line <number> <TChild|TDlg102>": one of its cases (0 the pass) in this process.
int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--line") {
    const LineShape& shape = kLineShapes[std::min<size_t>(std::strtoul(argv[2], nullptr, 10), std::size(kLineShapes) - 1)];
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("translation_file_bench_line_" + std::to_string(getpid()) + (shape.ltb ? ".LTB" : ".txt"))).string();
    if (shape.make && !platform::SafeReplaceFile(file, shape.make(argv[3]))) return 5;
    const std::string outcome = RunLineShape(shape, argv[3], file);
    std::printf("%s on %s: %.1f ms, %.1f ms of CPU: %s\n", shape.shape, argv[3], gMeasuredMs, gMeasuredCpuMs, outcome.c_str());
    std::filesystem::remove(file);
    return 0;
  }
  const bool only = argc == 5 && std::string(argv[1]) == "--only";
  const std::string table = argc == 2 ? argv[1] : "";
  const bool hostileOnly = table == "--hostile", formsOnly = table == "--forms", linesOnly = table == "--lines";
  const bool every = !only && table.empty();
  const std::string dir = (std::filesystem::temp_directory_path() /
                           ("translation_file_bench_" + (only ? std::string("only") : std::to_string(getpid())))).string();
  std::filesystem::create_directories(dir);
  std::string paths[2][3];  // [text, LTB][shape]
  for (int shape = 0; shape < 3; ++shape) {
    paths[0][shape] = dir + "/" + kShapeNames[shape] + ".txt";
    paths[1][shape] = dir + "/" + kShapeNames[shape] + ".LTB";
  }
  // A shape's file: its name made of the shape's letters and digits.
  auto pathOf = [&dir](const char* prefix, std::string name, const std::string& file) {
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return dir + "/" + prefix + name + (file == "LTB" ? ".LTB" : ".txt");
  };
  std::vector<std::string> hostilePaths, formPaths;
  for (const auto& h : kHostile) hostilePaths.push_back(pathOf("hostile_", h.shape, h.file));
  for (const auto& f : kFormShapes) formPaths.push_back(pathOf("form_", f.shape, f.file));
  std::string linePaths[std::size(kLineShapes)][2];  // [shape][form]
  for (size_t i = 0; i < std::size(kLineShapes); ++i)
    for (int f = 0; f < 2; ++f)
      linePaths[i][f] = pathOf("lines_", std::string(kLineShapes[i].shape) + "_" + kLineForms[f], kLineShapes[i].ltb ? "LTB" : "text");
  // The files are made by children, so that this process stays small for the measures.
  if (every || formsOnly)
    for (size_t i = 0; i < formPaths.size(); ++i)
      InChild([&] {
        if (!platform::SafeReplaceFile(formPaths[i], kFormShapes[i].make())) std::_Exit(5);
      });
  if (every || linesOnly)
    for (size_t i = 0; i < std::size(kLineShapes); ++i)
      for (int f = 0; f < 2; ++f)
        if (kLineShapes[i].make)
          InChild([&] {
            if (!platform::SafeReplaceFile(linePaths[i][f], kLineShapes[i].make(kLineForms[f]))) std::_Exit(5);
          });
  if (every || hostileOnly || (only && !std::filesystem::exists(hostilePaths.back()))) InChild([&] {
    for (int shape = 0; shape < 3; ++shape)
      if (!platform::SafeReplaceFile(paths[0][shape], TextFile(Shape(shape))) ||
          !platform::SafeReplaceFile(paths[1][shape], LtbFile(Shape(shape))))
        std::_Exit(5);
    for (size_t i = 0; i < hostilePaths.size(); ++i)
      if (!platform::SafeReplaceFile(hostilePaths[i], kHostile[i].make())) std::_Exit(5);
  });
  if (only) {
    const bool ltb = std::string(argv[2]) == "LTB", load = std::string(argv[3]) == "load";
    for (size_t i = 0; i < hostilePaths.size(); ++i)
      if (kHostile[i].shape == std::string(argv[4]) && (std::string(kHostile[i].file) == "LTB") == ltb) {
        std::printf("%s\n", RunHostile(ltb, load, hostilePaths[i]).c_str());
        return 0;
      }
    for (size_t i = 0; i < formPaths.size(); ++i)
      if (kFormShapes[i].shape == std::string(argv[4]) && (std::string(kFormShapes[i].file) == "LTB") == ltb) {
        if (!std::filesystem::exists(formPaths[i]) && !platform::SafeReplaceFile(formPaths[i], kFormShapes[i].make())) return 5;
        const std::string outcome = RunFormShape(kFormShapes[i], load, formPaths[i]);
        std::printf("%.1f ms: %s\n", gMeasuredMs, outcome.c_str());
        return 0;
      }
    int shape = 0;
    while (shape < 2 && kShapeNames[shape] != std::string(argv[4])) ++shape;
    RunCase(ltb, load, Shape(shape), paths[ltb][shape]);
    return 0;
  }
  const Measure idle = InChild([] {});
  std::printf("an idle child: %.1f MB\n\n", idle.mb);

  bool within = true;
  double worstRatio = 0;
  if (every) {
    for (const auto& row : paths)
      for (const auto& p : row) std::printf("%-44s %10ju bytes\n", p.c_str(), static_cast<uintmax_t>(std::filesystem::file_size(p)));
    std::printf("\n%-6s %-6s %-6s %10s %10s %8s\n", "file", "op", "shape", "ms", "peak MB", "ratio");
    for (int ltb = 0; ltb < 2; ++ltb)
      for (int load = 1; load >= 0; --load) {
        double plainMs = 0;
        for (int shape = 0; shape < 3; ++shape) {
          Measure best;
          best.ms = 1e18;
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
  }

  if (every || hostileOnly) std::printf("\nhostile files, each loaded and merged once:\n");
  if (every || hostileOnly) std::printf("%-5s %-16s %9s %-6s %9s %9s  %s\n", "file", "shape", "MB", "op", "ms", "peak MB", "outcome");
  for (size_t i = 0; i < hostilePaths.size() && (every || hostileOnly); ++i) {
    const bool ltb = std::string(kHostile[i].file) == "LTB";
    const double size = static_cast<double>(std::filesystem::file_size(hostilePaths[i])) / (1 << 20);
    for (int load = 1; load >= 0; --load) {
      const Measure m = InChild([&] { return RunHostile(ltb, load, hostilePaths[i]); });
      std::printf("%-5s %-16s %9.2f %-6s %9.1f %9.1f  %s\n", kHostile[i].file, kHostile[i].shape, size,
                  load ? "load" : "merge", m.ms, m.mb, m.outcome.c_str());
      std::fflush(stdout);
      within = within && m.ms <= 2000 && m.mb <= 256;
    }
  }
  if (every || formsOnly) {
    const Measure program = InChild([] {
      MakeProgram();
      Program p;
      gMeasuredMs = 0;
    });
    std::printf("\nfiles for the program's forms, each loaded and merged once (the program alone: %.1f MB):\n", program.mb);
    std::printf("%-5s %-8s %-20s %6s %-6s %8s %8s  %s\n", "file", "form", "shape", "MB", "op", "ms", "peak MB", "outcome");
    for (size_t i = 0; i < formPaths.size(); ++i) {
      const double size = static_cast<double>(std::filesystem::file_size(formPaths[i])) / (1 << 20);
      for (int load = 1; load >= 0; --load) {
        const Measure m = InChild([&] { return RunFormShape(kFormShapes[i], load, formPaths[i]); });
        std::printf("%-5s %-8s %-20s %6.2f %-6s %8.1f %8.1f  %s\n", kFormShapes[i].file, kFormShapes[i].form,
                    kFormShapes[i].shape, size, load ? "load" : "merge", m.ms, m.mb, m.outcome.c_str());
        std::fflush(stdout);
        within = within && m.ms <= 2000 && m.mb <= 256;
      }
    }
  }
  bool linesWithin = true;
  if (every || linesOnly) {
    std::printf("\nlines naming no control, on the main window (%s) and the package list (%s), best of three:\n"
                "a pass alone (CPU), or a text file merged and applied until both windows are drawn\n",
                kLineForms[0], kLineForms[1]);
    std::printf("%-30s %8s %8s %8s | %8s %8s %8s | %6s  %s\n", "shape", "ms", "CPU ms", "peak MB", "ms", "CPU ms",
                "peak MB", "ratio", "lists on each form");
    for (size_t i = 0; i < std::size(kLineShapes); ++i) {
      Measure best[2];
      for (int run = 0; run < 3; ++run)
        for (int f = 0; f < 2; ++f) {
          const Measure m = InChild([&] { return RunLineShape(kLineShapes[i], kLineForms[f], linePaths[i][f]); });
          if (run == 0 || m.cpuMs < best[f].cpuMs) best[f].ms = m.ms, best[f].cpuMs = m.cpuMs;
          best[f].mb = std::max(best[f].mb, m.mb);
          best[f].outcome = m.outcome;
        }
      const double ratio = best[0].cpuMs / best[1].cpuMs;
      std::printf("%-30s %8.1f %8.1f %8.1f | %8.1f %8.1f %8.1f | %6.2f  %s / %s\n", kLineShapes[i].shape, best[0].ms,
                  best[0].cpuMs, best[0].mb, best[1].ms, best[1].cpuMs, best[1].mb, ratio, best[0].outcome.c_str(),
                  best[1].outcome.c_str());
      std::fflush(stdout);
      linesWithin = linesWithin && ratio <= 1.5 && best[0].ms <= 2000 && best[0].mb <= 256;
    }
    std::printf("%s: the main window within 1.5x of the package list (CPU), within 2 s and 256 MB\n",
                linesWithin ? "MET" : "NOT MET");
  }
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / "pakvue-translation-bench");
  std::filesystem::remove_all(dir);
  within = within && linesWithin;
  if (every) std::printf("\nhighest ratio shape / plain: %.2f\n", worstRatio);
  std::printf("%s: every ratio at most %s, every case within 2 s and 256 MB\n", within ? "MET" : "NOT MET",
              linesOnly ? "1.5" : "2.0 (1.5 between the forms)");
  return within ? 0 : 1;
}
