#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

// Xlib's own types, kept out of headers.
typedef struct _XDisplay Display;

namespace tessavane::desktop {

/// A window property as read from the X server.
struct X11WindowProperty {
    /// The property's type (an atom).
    unsigned long type = 0;
    /// 8, 16 or 32.
    int format = 0;
    /// The items of an 8-bit property.
    QByteArray bytes;
    /// The items of a 32-bit property.
    std::vector<unsigned long> numbers;

    /// Reads at most `length` 32-bit units of the property, of the requested type (any type when 0). None when the
    /// property is not set, has another type, or cannot be read.
    static std::optional<X11WindowProperty> read(Display* display, unsigned long window, unsigned long name,
                                                 long length, unsigned long requestedType = 0);
};

} // namespace tessavane::desktop
