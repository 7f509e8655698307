// The configuration decoder on arbitrary bytes: it must never crash, and whatever it accepts must encode to a
// document that decodes to the same configuration.
#include "core/config/ActionsConfig.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto decoded = tessavane::ActionsConfig::fromJson(bytes);
    if (!decoded)
        return 0;
    const auto again = tessavane::ActionsConfig::fromJson(decoded.value().toJson());
    if (!again || !(again.value() == decoded.value()))
        std::abort();
    return 0;
}
