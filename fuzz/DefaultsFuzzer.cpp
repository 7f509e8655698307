// The defaults file format and the readings of its values on arbitrary bytes: no crash, no undefined behaviour, and
// what it accepts survives an encode and decode unchanged, the entries it cannot decode included.
#include "platform/linux/DefaultsJsonFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using tessavane::platform::PropertyValue;

void readAll(const PropertyValue& value) {
    static_cast<void>(value.boolReading());
    static_cast<void>(value.doubleReading());
    static_cast<void>(value.integerReading());
    static_cast<void>(value.textReading());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessavane::desktop::DefaultsJsonFormat;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto decoded = DefaultsJsonFormat::decode(bytes);
    if (!decoded)
        return 0;
    for (const auto& [key, value] : decoded.value())
        readAll(value);
    // Compared in encoded form: a stored NaN equals nothing, itself included.
    const QByteArray encoded = DefaultsJsonFormat::encode(decoded.value());
    const auto again = DefaultsJsonFormat::decode(encoded);
    if (!again || DefaultsJsonFormat::encode(again.value()) != encoded)
        std::abort();
    // With the entries it could not take in whole written back as they were, the document reads the same again.
    const auto document = DefaultsJsonFormat::decodeDocument(bytes);
    if (!document)
        std::abort();
    const QByteArray whole = DefaultsJsonFormat::encode(document.value().values, document.value().kept);
    const auto reread = DefaultsJsonFormat::decodeDocument(whole);
    if (!reread || DefaultsJsonFormat::encode(reread.value().values, reread.value().kept) != whole)
        std::abort();
    return 0;
}
