#pragma once
// File names among translated texts: a relative name that stands for the file a property
// already names is not written over it.
#include <string>

namespace loc {
// True when `value` holds "..", ".\" or "./" and, made absolute from the working folder and
// normalised ("\" read as "/"), equals `current` exactly.
bool NamesSameFile(const std::string& value, const std::string& current);
}  // namespace loc
