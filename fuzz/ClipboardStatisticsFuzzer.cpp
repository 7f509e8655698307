// The clipboard statistics on arbitrary text, read both as UTF-8 and as raw UTF-16 (unpaired surrogates included):
// they must never crash, and the counts must stay within the text.
#include "core/actions/ToolActions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void check(const QString& text) {
    const tessavane::actions::TextStatistics counts = tessavane::actions::countTextStatistics(text);
    const qint64 size = text.size();
    if (counts.characters > size || counts.charactersWithoutWhiteSpace > counts.characters ||
        counts.words > counts.characters || counts.sentences > counts.characters ||
        counts.paragraphs > counts.characters || (size > 0) != (counts.characters > 0))
        std::abort();
    if (!tessavane::actions::clipboardStatisticsText(text).startsWith(QLatin1String("Words: ")))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    check(QString::fromUtf8(bytes, static_cast<qsizetype>(size)));
    // Copied, since the bytes need not be aligned for UTF-16.
    std::vector<char16_t> units(size / sizeof(char16_t));
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    check(QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())));
    return 0;
}
