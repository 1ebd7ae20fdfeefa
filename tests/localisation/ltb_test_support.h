#pragma once
// ".LTB" files for the tests, laid out byte by byte: the signature and its zero byte, the
// number of entries, the name text, the entries (name length, form class name, offset) and
// then each form's component data.
#include <cstdint>
#include <string>
#include <vector>

#include "localisation/loc_component_stream.h"
#include "localisation/loc_data_only_form.h"
#include "localisation/translation_component.h"
#include "platform/textfile.h"

namespace ltbtest {

struct Form {
  std::string className;
  std::string data;  // the component's binary stream
};

inline void Put16(std::string& s, size_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

inline void Put32(std::string& s, size_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, (v >> 16) & 0xFFFF);
}

struct Layout {
  std::string bytes;
  size_t namesAt = 0, entriesAt = 0, dataAt = 0;  // where each part starts
};

inline Layout LtbLayout(const std::vector<Form>& forms, const std::string& names = "Francais\r\nSpanish\r\nAnglais") {
  Layout l;
  l.bytes = std::string("LTB file: TLocLang binary translated data") + '\0';
  Put16(l.bytes, forms.size());
  Put16(l.bytes, names.size());
  l.namesAt = l.bytes.size();
  l.bytes += names;
  l.entriesAt = l.bytes.size();
  size_t entries = 0;
  for (const auto& f : forms) entries += 2 + f.className.size() + 4;
  l.dataAt = l.bytes.size() + entries;
  std::string data;
  for (const auto& f : forms) {
    Put16(l.bytes, f.className.size());
    l.bytes += f.className;
    Put32(l.bytes, l.dataAt + data.size());
    data += f.data;
  }
  l.bytes += data;
  return l;
}

inline std::string LtbFile(const std::vector<Form>& forms, const std::string& names = "Francais\r\nSpanish\r\nAnglais") {
  return LtbLayout(forms, names).bytes;
}

// The component data of a form's translation component, filled from the form's translation
// text file (the program's own, under src/app/translations).
inline std::string FormComponentData(const std::string& formClass, const std::string& textFile) {
  std::string text;
  platform::ReadFileBytes(textFile, text);
  TLocDataOnlyForm form(formClass);
  TLocLang lang(&form);
  lang.LoadFromStream(text, true);
  lang.SetLanguage(lang.LangNames().at(0));
  return WriteComponentStream(LangToStreamObject(lang));
}

}  // namespace ltbtest
