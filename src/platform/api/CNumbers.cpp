#include "CNumbers.h"

#include <cstdlib>

#include <locale.h>

namespace tessavane::platform::CNumbers {

double strtod(const char* text, char** end) {
    // Made once and kept for the life of the process.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    if (!cLocale) {
        if (end)
            *end = const_cast<char*>(text);
        return 0.0;
    }
    return strtod_l(text, end, cLocale);
}

} // namespace tessavane::platform::CNumbers
