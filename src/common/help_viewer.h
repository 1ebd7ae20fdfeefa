#pragma once
// The CHM viewer that stands for the HTML Help control: "xchm", found on the PATH when the
// help is bound at start-up. It shows a page of a help file, a page by its context id, or
// closes every viewer the program started. A page is opened by the context id that the help
// file's own map gives it, never by a name put on the viewer's command line.
#include <cstdint>
#include <map>
#include <string>

// The HTML Help commands the program uses.
constexpr int HH_DISPLAY_TOPIC = 0;
constexpr int HH_HELP_CONTEXT = 15;
constexpr int HH_CLOSE_ALL = 18;

// The viewer's program name, looked up on the PATH.
constexpr const char* kHelpViewerName = "xchm";

// Finds the viewer; a second call does nothing until UnbindHtmlHelp. True when bound.
bool BindHtmlHelp();
void UnbindHtmlHelp();
bool HtmlHelpBound();
// The viewer's full path ("" when unbound).
const std::string& HtmlHelpViewer();

// HH_DISPLAY_TOPIC: `address` is "<help file>[::/<page>][><window>]": the page opens by its
// context id, an empty or unknown page opens the file's first page. HH_HELP_CONTEXT: the
// help file's page of context id `data`. HH_CLOSE_ALL: ends every viewer started.
// True when a viewer was started (for HH_CLOSE_ALL: always).
bool HtmlHelp(const std::string& address, int command, long data);

// Splits "<help file>[::<page>][><window>]" into the help file and the page ("" when none).
// The help file's own folder may hold "::" or ">": the file is the longest candidate prefix
// that names a file on disk (else the longest ending in ".chm").
void SplitHelpAddress(const std::string& address, std::string& file, std::string& page);

// The help file's map of pages (file name without folder, in lower case) to context ids;
// empty when the file cannot be read or has no map.
std::map<std::string, uint32_t> ReadHelpContextMap(const std::string& chmFile);
// The context id of a page ("Dlg_LignePack.htm", compared without case) in the help file.
bool HelpContextOfPage(const std::string& chmFile, const std::string& page, uint32_t& id);
// How many viewers the program started and has not ended.
size_t OpenHelpViewers();
