// Loads, merges and imports are all or nothing: one that fails at any step, an exhausted
// memory included, leaves the component's lists, its string collections and its form as
// they were, and never leaves it loading.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <sstream>

#include "fake_form.h"
#include "localisation/loc_component_stream.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/loc_lists_change.h"
#include "localisation/ltb_file.h"
#include "localisation/translation_component.h"
#include "ltb_test_support.h"
#include "test_support.h"

void PrintTo(TLocStep step, std::ostream* out) { *out << LocStepName(step); }

namespace {

using testing_support::TempFolder;
const TLocStrings kThree = {"Francais", "Spanish", "Anglais"};

// A form in a known state, its texts applied in English.
struct Subject {
  FakeForm form{"TDlg102", "Dlg102"};
  std::unique_ptr<TLocLang> lang;
  Subject() {
    form.Add("BitBtn2");
    form.Add("Label1");
    lang = std::make_unique<TLocLang>(&form);
    lang->SetLangNames(kThree);
    lang->SetActiveLanguage(3);
    lang->Captions = {L("BitBtn2", {"Annuler", "Cancelar", "Cancel"}), L("Label1", {"Nom", "Nombre", "Name"})};
    lang->Strings = {L("Key1", {"un", "uno", "one"})};
    lang->ExtendedTranslations.Add() = {"Label1.Hint", "h1\x01h2\x01h3\x01", TTypeKind::tkLString};
    lang->UpdateStringCollections();
    lang->ApplyLanguage();
  }
  // The component as its users see it: every list, the languages, the extended items and
  // what the look-ups by name give.
  std::string Component() {
    const bool raise = lang->DoRaiseExceptions;
    lang->DoRaiseExceptions = false;  // a key not found reads as empty here
    std::ostringstream out;
    for (int t = 0; t < kStringsTypeCount; ++t)
      if (const TLocStrings* list = lang->ListOfType(StringsTypeAt(t)))
        for (const auto& line : *list) out << StringsTypeName(StringsTypeAt(t)) << ": " << line << "\n";
    for (const auto& name : lang->LangNames()) out << "language: " << name << "\n";
    out << "languages: " << lang->NumOfLanguages() << "\n";
    for (int i = 0; i < lang->ExtendedTranslations.Count(); ++i)
      out << "extended: " << lang->ExtendedTranslations.Items(i).Identifier() << " " << lang->ExtendedTranslations.Items(i).Values << "\n";
    out << "Key1: " << lang->GetString(lang->Strings, "Key1") << "\nKey2: " << lang->GetString(lang->Strings, "Key2") << "\n";
    out << "collection: " << lang->NameCollection().Count() << "\n";
    lang->DoRaiseExceptions = raise;
    return out.str();
  }
  std::string Form() {
    std::ostringstream out;
    auto object = [&](const std::string& name, FakeObject& o) {
      for (const auto& [property, text] : o.texts) out << name << "." << property << "=" << text << "\n";
      out << name << ".Font=" << o.fontName << "/" << o.charset << "\n";
    };
    object("TDlg102", form.self());
    object("BitBtn2", form["BitBtn2"]);
    object("Label1", form["Label1"]);
    return out.str();
  }
};

// The same texts in other words, as a text file and as an ".LTB" file.
struct Files {
  TempFolder dir;
  std::string text, textFile, ltb;
  Files() {
    text = "[OPTIONS]\r\nDELIMITER=~\r\n[Language names - for internal use only!]\r\nLanguage_1=Francais\r\n"
           "Language_2=Spanish\r\nLanguage_3=Anglais\r\n[Captions]\r\nTDlg102.BitBtn2=Fermer~Cerrar~Close~\r\n"
           "TDlg102.Label1=Titre~Titulo~Title~\r\n[Strings]\r\nTDlg102.Key1=nouveau~nuevo~new~\r\n"
           "TDlg102.Key2=deux~dos~two~\r\n[Options]\r\nDelimiter=~\r\n[Extended]\r\nTDlg102.Label1.Hint=i1~i2~i3~\r\n"
           "TDlg102.Label1.Hint_TypeKind=tkLString\r\n";
    textFile = dir / "texts.txt";
    testing_support::WriteFile(textFile, text);
    TLocDataOnlyForm data("TDlg102");
    TLocLang source(&data);
    source.SetLangNames(kThree);
    source.Captions = {L("BitBtn2", {"Fermer", "Cerrar", "Close"}), L("Label1", {"Titre", "Titulo", "Title"})};
    source.Strings = {L("Key1", {"nouveau", "nuevo", "new"}), L("Key2", {"deux", "dos", "two"})};
    source.ExtendedTranslations.Add() = {"TDlg102.Caption", "f\x01s\x01" "e\x01", TTypeKind::tkLString};
    ltb = dir / "texts.ltb";
    testing_support::WriteFile(ltb, ltbtest::LtbFile({{"TDlg102", WriteComponentStream(LangToStreamObject(source))}}));
  }
};

// The failure that a run reports: the exception it raised, or the reason it gives; empty
// when it succeeded.
std::string Raised(const std::function<void()>& run) {
  try {
    run();
    return {};
  } catch (const std::exception& e) {
    return std::string("raised ") + e.what();
  }
}

struct Entry {
  const char* name;
  std::set<TLocStep> steps;  // the steps it goes through
  std::function<std::string(TLocCustomLang&, const Files&)> run;
};

const Entry kEntries[] = {
    {"LoadFromLTB", {TLocStep::Lists, TLocStep::Tidy, TLocStep::Collections, TLocStep::Form},
     [](TLocCustomLang& l, const Files& f) { return Raised([&] { LoadFromLTB(l, f.ltb); }); }},
    {"LoadKindFromLTB of Strings", {TLocStep::Lists, TLocStep::Collections},
     [](TLocCustomLang& l, const Files& f) { return Raised([&] { LoadKindFromLTB(l, TStringsType::stStrings, f.ltb); }); }},
    {"LoadExtraFromFile", {TLocStep::Parse, TLocStep::Lists, TLocStep::Tidy, TLocStep::Collections, TLocStep::Form},
     [](TLocCustomLang& l, const Files& f) { return l.LoadExtraFromFile(f.textFile, true) ? std::string() : l.FileError(); }},
    {"LoadAllFromFile", {TLocStep::Parse, TLocStep::Lists, TLocStep::Tidy, TLocStep::Collections},
     [](TLocCustomLang& l, const Files& f) { return l.LoadAllFromFile(f.textFile, false), l.FileError(); }},
    {"LoadFromStream", {TLocStep::Parse, TLocStep::Lists, TLocStep::Tidy, TLocStep::Collections, TLocStep::Form},
     [](TLocCustomLang& l, const Files& f) { return l.LoadFromStream(f.text, true) ? std::string() : l.FileError(); }},
    {"LoadTypeFromFile of Captions", {TLocStep::Parse, TLocStep::Lists, TLocStep::Tidy, TLocStep::Form},
     [](TLocCustomLang& l, const Files& f) {
       return l.LoadTypeFromFile(TStringsType::stCaptions, f.textFile, true) >= 0 ? std::string() : l.FileError();
     }},
    {"LoadStringsFromFile", {TLocStep::Parse, TLocStep::Lists, TLocStep::Tidy, TLocStep::Collections, TLocStep::Form},
     [](TLocCustomLang& l, const Files& f) { return l.LoadStringsFromFile(f.textFile, true) >= 0 ? std::string() : l.FileError(); }},
    {"MergeTypeFromFile of Captions, text", {TLocStep::Parse, TLocStep::Lists, TLocStep::Tidy, TLocStep::Form},
     [](TLocCustomLang& l, const Files& f) {
       return l.MergeTypeFromFile(TStringsType::stCaptions, f.textFile) ? std::string() : l.MergeError();
     }},
    {"MergeTypeFromFile of Strings, LTB", {TLocStep::Lists, TLocStep::Tidy, TLocStep::Collections, TLocStep::Form},
     [](TLocCustomLang& l, const Files& f) {
       return l.MergeTypeFromFile(TStringsType::stStrings, f.ltb) ? std::string() : l.MergeError();
     }},
    {"MergeAllFromFile, text", {TLocStep::Parse, TLocStep::Lists, TLocStep::Tidy, TLocStep::Collections},
     [](TLocCustomLang& l, const Files& f) { return l.MergeAllFromFile(f.textFile) ? std::string() : l.MergeError(); }},
    {"MergeAllFromFileAndApply, LTB", {TLocStep::Lists, TLocStep::Tidy, TLocStep::Collections, TLocStep::Form},
     [](TLocCustomLang& l, const Files& f) { return l.MergeAllFromFileAndApply(f.ltb) ? std::string() : l.MergeError(); }},
    {"MergeTypeFromStream of Captions", {TLocStep::Parse, TLocStep::Lists, TLocStep::Tidy, TLocStep::Form},
     [](TLocCustomLang& l, const Files& f) {
       return l.MergeTypeFromStream(TStringsType::stCaptions, f.text) ? std::string() : l.MergeError();
     }},
    {"MergeAllFromStreamAndApply", {TLocStep::Parse, TLocStep::Lists, TLocStep::Tidy, TLocStep::Collections, TLocStep::Form},
     [](TLocCustomLang& l, const Files& f) { return l.MergeAllFromStreamAndApply(f.text) ? std::string() : l.MergeError(); }},
    {"ImportLanguage of Captions", {TLocStep::Parse, TLocStep::Lists, TLocStep::Tidy, TLocStep::Form},
     [](TLocCustomLang& l, const Files& f) {
       return l.ImportLanguage(TStringsType::stCaptions, f.textFile, "Anglais"), l.FileError();
     }},
    {"ImportLanguageAll", {TLocStep::Parse, TLocStep::Lists, TLocStep::Tidy, TLocStep::Collections, TLocStep::Form},
     [](TLocCustomLang& l, const Files& f) { return l.ImportLanguageAll(f.textFile, "Anglais"), l.FileError(); }},
    {"ImportExtendedLanguage", {TLocStep::Parse, TLocStep::Lists},
     [](TLocCustomLang& l, const Files& f) { return l.ImportExtendedLanguage(f.textFile, "Anglais"), l.FileError(); }},
    {"LoadExtendedFromFile", {TLocStep::Parse, TLocStep::Lists},
     [](TLocCustomLang& l, const Files& f) { return l.LoadExtendedFromFile(f.textFile, true), l.FileError(); }},
};

// Fails the n-th time a step comes, as an exhausted memory would; counts every step.
class FailingStep {
 public:
  FailingStep(TLocStep step, int occurrence) : step_(step), occurrence_(occurrence) {
    SetLocStepHook([this](TLocStep s) {
      ++seen[s];
      if (s == step_ && seen[s] == occurrence_) {
        fired = true;
        throw std::bad_alloc();
      }
    });
  }
  ~FailingStep() { SetLocStepHook(nullptr); }
  std::map<TLocStep, int> seen;
  bool fired = false;

 private:
  TLocStep step_;
  int occurrence_;
};

// Each entry point, failed at each step it goes through (and at its last write to the form,
// after others have been made), leaves everything as it was; the same call then succeeds,
// tidies, rebuilds the collections and translates the form.
TEST(AllOrNothing, AFailureAtAnyStepOfAnyEntryPointChangesNothing) {
  const Files files;
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.name);
    // A run that nothing fails: the steps it goes through and where it ends.
    std::map<TLocStep, int> counts;
    std::string loaded, translated;
    {
      Subject probe;
      const std::string before = probe.Component();
      FailingStep none(TLocStep::Parse, 0);
      EXPECT_EQ(entry.run(*probe.lang, files), "");
      counts = none.seen;
      loaded = probe.Component();
      translated = probe.Form();
      EXPECT_NE(loaded, before);
    }
    std::set<TLocStep> steps;
    for (const auto& [step, n] : counts) steps.insert(step);
    ASSERT_EQ(steps, entry.steps) << "the steps that the table gives";
    std::vector<std::pair<TLocStep, int>> failures;
    for (const auto& [step, n] : counts) {
      failures.emplace_back(step, 1);
      if (n > 1) failures.emplace_back(step, n);
    }
    for (const auto& [step, occurrence] : failures) {
      SCOPED_TRACE(std::string("failing at ") + LocStepName(step) + " #" + std::to_string(occurrence));
      Subject s;
      const std::string component = s.Component(), form = s.Form();
      std::string failure;
      {
        FailingStep fail(step, occurrence);
        failure = entry.run(*s.lang, files);
        EXPECT_TRUE(fail.fired);
      }
      EXPECT_NE(failure, "");
      EXPECT_TRUE(failure.find("memory") != std::string::npos || failure.find("bad_alloc") != std::string::npos) << failure;
      EXPECT_EQ(s.Component(), component);
      EXPECT_EQ(s.Form(), form);
      EXPECT_FALSE(s.lang->LoadingLists());
      // Nothing is left behind that would keep a later run from doing its whole work: it
      // ends where a run that nothing failed ends.
      EXPECT_EQ(entry.run(*s.lang, files), "");
      EXPECT_EQ(s.Component(), loaded);
      EXPECT_EQ(s.Form(), translated);
    }
  }
}

// An import of all kinds that raises (a language the file lacks) leaves the component as it
// was and not loading: the merge after it tidies, rebuilds the collections and translates.
TEST(AllOrNothing, ARaisedImportLeavesNothingLoading) {
  const Files files;
  Subject s;
  s.lang->DoRaiseExceptions = true;
  const std::string component = s.Component(), form = s.Form();
  EXPECT_THROW(s.lang->ImportLanguageAll(files.textFile, "Klingon"), std::runtime_error);
  EXPECT_FALSE(s.lang->LoadingLists());
  EXPECT_EQ(s.Component(), component);
  EXPECT_EQ(s.Form(), form);
  ASSERT_TRUE(s.lang->MergeAllFromFileAndApply(files.textFile)) << s.lang->MergeError();
  EXPECT_EQ(s.form["BitBtn2"].texts["Caption"], "Close");
  EXPECT_EQ(s.lang->GetString(s.lang->Strings, "Key2"), "two");
}

// The process's memory capped at a series of sizes (in a child process each), an ".LTB" file
// of 200,000 texts is loaded: at every size the component ends either wholly loaded or wholly
// as it was, and some sizes fail after the lists were taken, while the string collections are
// rebuilt or the form written.
TEST(AllOrNothing, UnderAMemoryLimitAnLtbLoadsWhollyOrNotAtAll) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer maps terabytes of shadow memory and its allocator cannot fail softly under
  // a cap on the address space: the child hangs instead of raising. The normal build runs it.
  GTEST_SKIP() << "a cap on the address space does not work under AddressSanitizer";
#endif
  TempFolder dir;
  constexpr int kTexts = 200000;
  const std::string ltb = dir / "big.ltb";
  {
    TLocDataOnlyForm data("TDlg102");
    TLocLang source(&data);
    source.SetLangNames(kThree);
    source.Captions = {L("BitBtn2", {"Fermer", "Cerrar", "Close"})};
    // Short texts, held within their strings: the collections built from them take more
    // memory than the lists read, as with a file of millions of tiny texts.
    for (int i = 0; i < kTexts; ++i) source.Strings.push_back(L("K" + std::to_string(i + 1), {"a", "b", "c"}));
    testing_support::WriteFile(ltb, ltbtest::LtbFile({{"TDlg102", WriteComponentStream(LangToStreamObject(source))}}));
  }
  enum Outcome { kLoaded = 10, kKept = 11, kMixed = 12 };
  auto vmBytes = [] {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  };
  std::map<int, int> outcomes;            // outcome -> count
  std::set<TLocStep> failedAfter;          // the last step reached by the loads that failed
  for (rlim_t budget = 1 << 20; budget <= (rlim_t{1} << 31); budget += budget / 16) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      Subject s;
      s.lang->HandleResourceStrings = true;  // both collections are built: the larger share
      const std::string component = s.Component(), form = s.Form();
      int last = -1;
      SetLocStepHook([&last](TLocStep step) { last = static_cast<int>(step); });
      const rlimit limit{vmBytes() + budget, RLIM_INFINITY};
      ::setrlimit(RLIMIT_AS, &limit);
      bool raised = false;
      try {
        LoadFromLTB(*s.lang, ltb);
      } catch (const std::exception&) {  // std::bad_alloc, or a reader's fault that names it
        raised = true;
      }
      const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
      ::setrlimit(RLIMIT_AS, &none);
      SetLocStepHook(nullptr);
      int outcome = kMixed;
      if (raised && s.Component() == component && s.Form() == form && !s.lang->LoadingLists()) outcome = kKept;
      const bool whole = s.lang->Strings.size() == kTexts && s.lang->GetString(s.lang->Strings, "K1") == "c" &&
                         s.lang->GetString(s.lang->Strings, "K200000") == "c" &&
                         s.form["BitBtn2"].texts["Caption"] == "Close" && !s.lang->LoadingLists();
      if (!raised && whole) outcome = kLoaded;
      const char report = static_cast<char>(last);
      (void)!::write(pipeEnds[1], &report, 1);
      ::_exit(outcome);
    }
    ::close(pipeEnds[1]);
    char last = -1;
    (void)!::read(pipeEnds[0], &last, 1);
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "budget " << budget;
    const int outcome = WEXITSTATUS(status);
    EXPECT_NE(outcome, kMixed) << "budget " << budget << ", last step " << int(last);
    ++outcomes[outcome];
    if (outcome == kKept && last >= 0) failedAfter.insert(static_cast<TLocStep>(last));
    if (outcome == kLoaded) break;
  }
  EXPECT_GT(outcomes[kKept], 0);
  EXPECT_EQ(outcomes[kLoaded], 1);
  EXPECT_TRUE(!failedAfter.empty() && *failedAfter.rbegin() >= TLocStep::Lists) << "no load failed after taking the lists";
}

}  // namespace
