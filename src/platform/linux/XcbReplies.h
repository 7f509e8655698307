#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace tessavane::desktop {

/// Reading XCB replies: owned replies, and window properties as lists of 32-bit numbers. For the connections that
/// send their requests together and read the replies afterwards.
class XcbReplies {
public:
    /// Frees an XCB reply when it goes.
    struct Free {
        void operator()(void* reply) const { std::free(reply); }
    };
    template <typename Reply> using Owned = std::unique_ptr<Reply, Free>;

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
};

} // namespace tessavane::desktop
