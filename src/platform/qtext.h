#pragma once
// Conversion between the program's Windows-1252 text and Qt strings, used only at the
// widget and Qt-API boundary.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString ToQ(std::string_view cp1252);
std::string FromQ(const QString& text);

}  // namespace platform
