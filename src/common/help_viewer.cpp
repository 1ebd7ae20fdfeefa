#include "common/help_viewer.h"

#include <QStandardPaths>
#include <chm_lib.h>

#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "platform/cp1252.h"
#include "platform/launcher.h"
#include "platform/numbers.h"
#include "platform/qtext.h"

namespace {

bool gBound = false;
std::string gViewer;
std::vector<long long> gStarted;

// An internal file of the help file, refused past a size no help map reaches.
bool ReadObject(chmFile* file, const char* name, std::vector<unsigned char>& bytes) {
  constexpr LONGUINT64 kLargest = 16u << 20;
  chmUnitInfo info;
  if (chm_resolve_object(file, name, &info) != CHM_RESOLVE_SUCCESS || info.length > kLargest) return false;
  bytes.resize(static_cast<size_t>(info.length));
  if (bytes.empty()) return true;
  return chm_retrieve_object(file, &info, bytes.data(), 0, static_cast<LONGINT64>(info.length)) ==
         static_cast<LONGINT64>(info.length);
}

uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

std::string PageName(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return LowerAscii(slash == std::string::npos ? path : path.substr(slash + 1));
}

bool StartViewer(const std::vector<std::string>& arguments) {
  long long id = 0;
  if (!platform::Programs().StartProgramWithId(gViewer, arguments, {}, id)) return false;
  gStarted.push_back(id);
  return true;
}

// A help file named so that the viewer cannot read it as an option.
std::string FileArgument(const std::string& file) {
  return !file.empty() && file[0] == '-' ? "./" + file : file;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(platform::Cp1252ToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EndsWithChm(const std::string& text) {
  return text.size() >= 4 && LowerAscii(text.substr(text.size() - 4)) == ".chm";
}

}  // namespace

void SplitHelpAddress(const std::string& address, std::string& file, std::string& page) {
  // Where the help file may end: the end, or a "::" (a page follows) or a ">" (a window
  // follows). A folder may hold either, so the file is the longest such prefix that names a
  // help file on disk; when none does, the longest that ends in ".chm"; else the first.
  std::vector<size_t> ends;
  for (size_t at = 0; at < address.size(); ++at)
    if (address[at] == '>' || address.compare(at, 2, "::") == 0) ends.push_back(at);
  ends.push_back(address.size());
  size_t chosen = std::string::npos;
  for (auto it = ends.rbegin(); it != ends.rend() && chosen == std::string::npos; ++it)
    if (*it > 0 && IsRegularFile(address.substr(0, *it))) chosen = *it;
  for (auto it = ends.rbegin(); it != ends.rend() && chosen == std::string::npos; ++it)
    if (EndsWithChm(address.substr(0, *it))) chosen = *it;
  if (chosen == std::string::npos) chosen = ends.front();
  file = address.substr(0, chosen);
  page.clear();
  if (address.compare(chosen, 2, "::") == 0) {
    page = address.substr(chosen + 2);
    if (auto window = page.rfind('>'); window != std::string::npos) page.erase(window);
  }
}

bool BindHtmlHelp() {
  if (gBound) return true;
  const QString found = QStandardPaths::findExecutable(QString::fromLatin1(kHelpViewerName));
  if (found.isEmpty()) return false;
  gViewer = platform::FromQ(found);
  gBound = true;
  return true;
}

void UnbindHtmlHelp() {
  gBound = false;
  gViewer.clear();
}

bool HtmlHelpBound() { return gBound; }

const std::string& HtmlHelpViewer() { return gViewer; }

size_t OpenHelpViewers() { return gStarted.size(); }

std::map<std::string, uint32_t> ReadHelpContextMap(const std::string& chmPath) {
  std::map<std::string, uint32_t> map;
  chmFile* file = chm_open(platform::Cp1252ToUtf8(chmPath).c_str());
  if (!file) return map;
  std::vector<unsigned char> ivb, strings;
  // #IVB: its byte count, then pairs of (context id, offset of the page's name in #STRINGS).
  if (ReadObject(file, "/#IVB", ivb) && ReadObject(file, "/#STRINGS", strings) && ivb.size() >= 4) {
    const size_t count = std::min<size_t>(Le32(ivb.data()), ivb.size() - 4) / 8;
    for (size_t i = 0; i < count; ++i) {
      const uint32_t id = Le32(&ivb[4 + 8 * i]);
      const uint32_t offset = Le32(&ivb[8 + 8 * i]);
      if (offset >= strings.size()) continue;
      const auto* begin = reinterpret_cast<const char*>(&strings[offset]);
      const size_t length = strnlen(begin, strings.size() - offset);
      map.emplace(PageName(std::string(begin, length)), id);
    }
  }
  chm_close(file);
  return map;
}

bool HelpContextOfPage(const std::string& chmPath, const std::string& page, uint32_t& id) {
  const auto map = ReadHelpContextMap(chmPath);
  auto it = map.find(PageName(page));
  if (it == map.end()) return false;
  id = it->second;
  return true;
}

bool HtmlHelp(const std::string& address, int command, long data) {
  if (command == HH_CLOSE_ALL) {
    for (long long id : gStarted)
      if (id) platform::Programs().EndProgram(id);
    gStarted.clear();
    return true;
  }
  if (!gBound) return false;
  std::string file, page;
  SplitHelpAddress(address, file, page);
  if (file.empty()) return false;
  if (command == HH_HELP_CONTEXT)
    return StartViewer({"-c", platform::IntToText(static_cast<long long>(data)), FileArgument(file)});
  if (command != HH_DISPLAY_TOPIC) return false;
  uint32_t id = 0;
  if (!page.empty() && HelpContextOfPage(file, page, id))
    return StartViewer({"-c", platform::IntToText(static_cast<long long>(id)), FileArgument(file)});
  // No page, or a page the map does not know: the file's first page.
  return StartViewer({FileArgument(file)});
}
