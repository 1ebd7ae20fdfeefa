#pragma once
// File names among translated texts: a relative name that stands for the file a property
// already names is not written over it; and whether a translation file is there at all.
#include <string>

namespace loc {
// True when `value` holds "..", ".\" or "./" and, made absolute from the working folder and
// normalised ("\" read as "/"), equals `current` exactly.
bool NamesSameFile(const std::string& value, const std::string& current);
// True when nothing is found at the name, links followed (a link that leads nowhere is
// missing). A folder, a device or a pipe is there: reading it is refused with its reason.
bool FileMissing(const std::string& fileName);
}  // namespace loc
