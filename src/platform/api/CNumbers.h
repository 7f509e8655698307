#pragma once

#include <cstddef>

namespace tessavane::platform {

/// Numbers read from text the way the C library reads them in the C locale, whatever locale the process has
/// installed (the application object installs the user's, which may write the decimal point as a comma).
namespace CNumbers {

/// strtod in the C locale: the number at the start of the text (after leading blanks); `end` gets where it stops.
double strtod(const char* text, char** end);

/// snprintf of one double in the C locale: the decimal point is always ".". Returns what snprintf returns.
int formatDouble(char* buffer, std::size_t size, const char* format, double value);

} // namespace CNumbers

} // namespace tessavane::platform
