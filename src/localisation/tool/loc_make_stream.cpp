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

#include "localisation/loc_data_only_form.h"
#include "localisation/loc_strings.h"
#include "localisation/translation_component.h"
#include "platform/textfile.h"

namespace {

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
  TLocDataOnlyForm form(formClass), check(formClass);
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
