// `_NET_WM_ICON` values on arbitrary bytes, as any client may set them on its windows: the first byte picks the size
// asked for, the rest are the value's 32-bit items (little-endian, as the X server hands them over). No crash, no
// undefined behaviour, no reading past the value; the picture is null or a square of the size asked for.
#include "platform/linux/LinuxApplicationIcon.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // 0 (nothing drawn) up to 127 pixels: the sizes of the switcher's tiles and a few beyond.
    const int pixelSize = data[0] & 0x7F;
    std::vector<unsigned long> values;
    values.reserve((size - 1) / 4);
    for (std::size_t at = 1; at + 4 <= size; at += 4)
        values.push_back(static_cast<unsigned long>(data[at]) | static_cast<unsigned long>(data[at + 1]) << 8 |
                         static_cast<unsigned long>(data[at + 2]) << 16 |
                         static_cast<unsigned long>(data[at + 3]) << 24);
    const QImage image = tessavane::desktop::LinuxApplicationIcon::fromNetWmIcon(values, pixelSize);
    if (!image.isNull() && (image.width() != pixelSize || image.height() != pixelSize))
        std::abort();
    return 0;
}
