#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace tessavane::desktop {

/// Reading XCB replies: owned replies, and window properties as lists of 32-bit numbers; and the set-up those
/// connections share. For the connections that send their requests together and read the replies afterwards.
class XcbReplies {
public:
    /// Frees an XCB reply when it goes.
    struct Free {
        void operator()(void* reply) const { std::free(reply); }
    };
    template <typename Reply> using Owned = std::unique_ptr<Reply, Free>;

    /// Connects to the display (the default one for null) and finds its screen's root window. The connection has an
    /// error when the display cannot be opened; the root then stays as it was.
    static xcb_connection_t* connect(const char* displayName, xcb_window_t& root) {
        int screenNumber = 0;
        xcb_connection_t* connection = xcb_connect(displayName, &screenNumber);
        if (xcb_connection_has_error(connection))
            return connection;
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int skipped = 0; skipped < screenNumber && screen.rem > 0; ++skipped)
            xcb_screen_next(&screen);
        if (screen.rem > 0)
            root = screen.data->root;
        return connection;
    }

    /// The atoms of the names, all asked for before the first answer is read; none for a name the server does not
    /// answer.
    template <typename Names>
    static std::vector<std::uint32_t> internAtoms(xcb_connection_t* connection, const Names& names) {
        std::vector<xcb_intern_atom_cookie_t> cookies;
        cookies.reserve(std::size(names));
        for (const char* name : names)
            cookies.push_back(xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
        std::vector<std::uint32_t> atoms;
        for (const xcb_intern_atom_cookie_t cookie : cookies) {
            Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
            atoms.push_back(reply ? reply->atom : static_cast<std::uint32_t>(XCB_ATOM_NONE));
        }
        return atoms;
    }

    /// The reply to a property request, or none when the property is not set (or the window is gone).
    static Owned<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_get_property_cookie_t cookie) {
        xcb_generic_error_t* error = nullptr;
        Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, &error));
        std::free(error);
        if (reply && reply->type == XCB_NONE)
            reply.reset();
        return reply;
    }

    /// The items of a 32-bit property; empty for any other.
    static std::vector<std::uint32_t> numbers(const Owned<xcb_get_property_reply_t>& reply) {
        if (!reply || reply->format != 32)
            return {};
        const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return {items, items + xcb_get_property_value_length(reply.get()) / 4};
    }

    /// The items of an 8-bit property, as they are; empty for any other.
    static QByteArray bytes(const Owned<xcb_get_property_reply_t>& reply) {
        if (!reply || reply->format != 8)
            return {};
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }
};

} // namespace tessavane::desktop
