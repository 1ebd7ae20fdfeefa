#pragma once
// What Eagle3D's POV-Ray library offers to the table bench: every macro it defines with its
// number of parameters and the file that holds it, and whether Eagle3D's folder lists
// (folders.inc and the folder.inc files) include that file.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// One macro definition of the library.
struct Eagle3DMacro {
  std::string file;  // relative to the library folder
  int parameters = 0;
  bool included = false;  // its file is read through Eagle3D's folder lists
};

// The library's macros and the files its folder lists include. `seenAs` is the folder through
// which POV-Ray reads the library (its messages name files under it).
class Eagle3DLibrary {
 public:
  Eagle3DLibrary(const std::filesystem::path& folder, const std::string& seenAs)
      : folder_(folder), seenAs_(seenAs) {
    static const std::regex macro(R"(#macro\s+([A-Za-z_][A-Za-z0-9_]*)\s*\(([^)]*)\))");
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
      if (!e.is_regular_file() || e.path().extension() != ".inc") continue;
      const std::string text = WithoutComments(Read(e.path()));
      const std::string file = std::filesystem::relative(e.path(), folder).generic_string();
      for (std::sregex_iterator it(text.begin(), text.end(), macro), end; it != end; ++it)
        macros_.emplace((*it)[1].str(), Eagle3DMacro{file, ParameterCount((*it)[2].str()), false});
    }
    Include("folders.inc");
    for (auto& [name, m] : macros_) m.included = included_.count(m.file) != 0;
  }

  const Eagle3DMacro* Find(const std::string& name) const {
    auto it = macros_.find(name);
    return it == macros_.end() ? nullptr : &it->second;
  }
  // True when POV-Ray's `path` is one of the library's own files.
  bool Holds(const std::string& path) const {
    return path.rfind(seenAs_, 0) == 0 && std::filesystem::is_regular_file(folder_ / path.substr(seenAs_.size()));
  }

  // The number of arguments of a call "NAME(...)" that starts at `open` (the "(") in `text`;
  // a comma at the end adds none, as POV-Ray reads it.
  static int ArgumentCount(const std::string& text, size_t open) {
    int depth = 0, commas = 0;
    bool inString = false, content = false, lastComma = false;
    for (size_t i = open; i < text.size(); ++i) {
      const char c = text[i];
      if (inString) {
        if (c == '\\') ++i;
        else if (c == '"') inString = false;
        continue;
      }
      if (c == '"') inString = true;
      if (c == '(' || c == '{' || c == '<' || c == '[') ++depth;
      if (c == ')' || c == '}' || c == '>' || c == ']') {
        if (--depth == 0) return content ? commas + 1 - (lastComma ? 1 : 0) : 0;
      }
      if (depth == 1 && c == ',') {
        ++commas;
        lastComma = true;
      } else if (depth >= 1 && i != open && c != ' ') {
        content = true;
        lastComma = false;
      }
    }
    return -1;
  }

 private:
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The text with its "//" and "/* */" comments blanked (strings kept), so that a macro
  // left in a comment does not count as defined.
  static std::string WithoutComments(std::string text) {
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
      if (inString) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '"') inString = false;
      } else if (text[i] == '"') {
        inString = true;
      } else if (text.compare(i, 2, "//") == 0) {
        for (; i < text.size() && text[i] != '\n'; ++i) text[i] = ' ';
      } else if (text.compare(i, 2, "/*") == 0) {
        const size_t end = text.find("*/", i + 2);
        const size_t stop = end == std::string::npos ? text.size() : end + 2;
        for (; i < stop; ++i)
          if (text[i] != '\n') text[i] = ' ';
        --i;
      }
    }
    return text;
  }
  static int ParameterCount(const std::string& list) {
    if (list.find_first_not_of(" \t") == std::string::npos) return 0;
    int n = 1;
    for (char c : list) n += c == ',';
    return n;
  }
  // Follows the include lines of a folder list, comments left out.
  void Include(const std::string& file) {
    if (!included_.insert(file).second) return;
    static const std::regex include(R"re(^\s*#include\s+"([^"]+)")re");
    std::istringstream lines(WithoutComments(Read(folder_ / file)));
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (std::regex_search(line, m, include) && std::filesystem::exists(folder_ / m[1].str()))
        Include(m[1].str());
    }
  }

  std::filesystem::path folder_;
  std::string seenAs_;
  std::map<std::string, Eagle3DMacro> macros_;
  std::set<std::string> included_;
};
