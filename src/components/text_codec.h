#pragma once

#include <string>
#include <string_view>

class QString;

namespace components {

/// The program keeps its texts as Windows-1251 bytes; widgets show QStrings.
/// These two functions are the only crossing between the two.
QString fromWin1251(std::string_view bytes);

/// A character that has no Windows-1251 byte becomes "?".
std::string toWin1251(const QString &text);

} // namespace components
