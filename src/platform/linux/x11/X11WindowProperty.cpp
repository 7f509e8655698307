#include "X11WindowProperty.h"

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xlib.h>

namespace tessavane::desktop {

std::optional<X11WindowProperty> X11WindowProperty::read(Display* display, unsigned long window, unsigned long name,
                                                         long length, unsigned long requestedType) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, name, 0, length, False, requestedType, &type, &format, &count, &remaining,
                           &data) != Success)
        return std::nullopt;
    std::optional<X11WindowProperty> property;
    // A property of another type than the one asked for comes back without data.
    if (type != None && data && (requestedType == AnyPropertyType || type == requestedType)) {
        property.emplace();
        property->type = type;
        property->format = format;
        if (format == 8) {
            property->bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        } else if (format == 32) {
            // Xlib hands 32-bit items out as longs.
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            property->numbers.assign(items, items + count);
        }
    }
    if (data)
        XFree(data);
    return property;
}

} // namespace tessavane::desktop
