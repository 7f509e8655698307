#include "CNumbers.h"

#include <cstdio>
#include <cstdlib>

#include <locale.h>

namespace tessavane::platform::CNumbers {

namespace {

locale_t cNumbersLocale() {
    // Made once and kept for the life of the process.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return cLocale;
}

} // namespace

double strtod(const char* text, char** end) {
    const locale_t cLocale = cNumbersLocale();
    if (!cLocale) {
        if (end)
            *end = const_cast<char*>(text);
        return 0.0;
    }
    return strtod_l(text, end, cLocale);
}

int formatDouble(char* buffer, std::size_t size, const char* format, double value) {
    const locale_t cLocale = cNumbersLocale();
    // The thread's own locale, for this call only.
    const locale_t previous = cLocale ? uselocale(cLocale) : nullptr;
    const int written = std::snprintf(buffer, size, format, value);
    if (previous)
        uselocale(previous);
    return written;
}

} // namespace tessavane::platform::CNumbers
