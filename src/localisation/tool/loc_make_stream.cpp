// loc_make_stream: turns a form's translation text file (the ini-style export of the
// translation component, Windows-1252) into the form's "TranslationData" stream.
//
//   loc_make_stream <form class> <text file> <stream file>
//
// The text is read through the component's own import, every entry must hold a value for
// every language, and the stream written must read back to the same lists; otherwise the
// tool names the fault and writes nothing.
#include <cstdio>
#include <string>

#include "localisation/loc_strings.h"
#include "localisation/locComp.h"
#include "platform/textfile.h"

namespace {

// A form that owns every component it is asked for and shows nothing: the lists are read
// as the file holds them.
class DataOnlyForm : public TLocOwner {
 public:
  explicit DataOnlyForm(std::string className) : className_(std::move(className)) {}
  std::string ClassName() const override { return className_; }
  std::string Name() const override { return {}; }
  TLocHandle Self() override { return this; }
  TLocHandle FindComponent(const std::string& name) override { return name.empty() ? nullptr : this; }
  std::vector<TLocHandle> Components() override { return {}; }
  std::string ComponentName(TLocHandle) override { return {}; }
  std::string ComponentClass(TLocHandle) override { return {}; }
  TLocPropKind PropertyKind(TLocHandle, const std::string&) override { return TLocPropKind::None; }
  std::vector<std::string> PropertyNames(TLocHandle, TLocPropKind) override { return {}; }
  std::string GetText(TLocHandle, const std::string&) override { return {}; }
  bool SetText(TLocHandle, const std::string&, const std::string&) override { return false; }
  TLocStrings GetLines(TLocHandle, const std::string&) override { return {}; }
  bool SetLines(TLocHandle, const std::string&, const TLocStrings&) override { return false; }
  TLocHandle ObjectProperty(TLocHandle, const std::string&) override { return nullptr; }
  int CollectionCount(TLocHandle, const std::string&) override { return 0; }
  TLocHandle CollectionItem(TLocHandle, const std::string&, int) override { return nullptr; }
  bool HasFont(TLocHandle) override { return false; }
  bool ParentFont(TLocHandle) override { return true; }
  std::string FontName(TLocHandle) override { return {}; }
  int FontCharset(TLocHandle) override { return 1; }
  void SetFontName(TLocHandle, const std::string&) override {}
  void SetFontCharset(TLocHandle, int) override {}

 private:
  std::string className_;
};

int Fail(const std::string& text) {
  std::fprintf(stderr, "loc_make_stream: %s\n", text.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: loc_make_stream <form class> <text file> <stream file>");
  const std::string formClass = argv[1], input = argv[2], output = argv[3];
  std::string text, error;
  if (!platform::ReadFileBytes(input, text, &error)) return Fail(input + ": " + error);
  DataOnlyForm form(formClass), check(formClass);
  TLocLang lang(&form);
  lang.LoadFromStream(text, true);
  if (lang.Captions.empty()) return Fail(input + ": no caption of " + formClass);
  for (int t = 0; t < kStringsTypeCount; ++t) {
    const TLocStrings* list = lang.ListOfType(StringsTypeAt(t));
    if (!list) continue;
    for (const auto& line : *list)
      for (int n = 1; n <= lang.NumOfLanguages(); ++n)
        if (loc::Field(line, lang.LangDelim(), n).empty())
          return Fail(input + ": " + loc::KeyOf(line, lang.LangDelim()) + ": no text for " + lang.LangNames()[n - 1]);
  }
  const std::string stream = lang.WriteTranslationData();
  TLocLang back(&check);
  back.ReadTranslationData(stream);
  for (int t = 0; t < kStringsTypeCount; ++t)
    if (const TLocStrings* list = lang.ListOfType(StringsTypeAt(t)); list && *list != *back.ListOfType(StringsTypeAt(t)))
      return Fail(input + ": " + StringsTypeName(StringsTypeAt(t)) + " does not read back");
  if (!platform::SafeReplaceFile(output, stream, &error)) return Fail(output + ": " + error);
  return 0;
}
