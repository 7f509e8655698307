#pragma once

namespace tessavane::desktop {

class X11Connection;

/// Tells whether any request made on the connection while the trap lives failed, from the connection's own count of
/// protocol errors (which keeps Xlib's default handler, the one that ends the process, out of the way). For requests
/// that may meet a window that has just vanished.
class X11ErrorTrap {
public:
    /// Waits for the replies to earlier requests, so that their errors are not counted here.
    explicit X11ErrorTrap(X11Connection& connection);
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    /// Waits for the server to handle every request made so far; true when any of those since the trap was set failed.
    bool failed();

private:
    X11Connection& m_connection;
    unsigned long m_errorsBefore = 0;
};

} // namespace tessavane::desktop
