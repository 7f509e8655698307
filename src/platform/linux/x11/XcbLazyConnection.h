#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// XCB's own type, kept out of headers.
struct xcb_connection_t;

namespace tessavane::desktop {

/// An XCB connection to the display, opened at the first question rather than at the program's start (which asks
/// none), with the atoms its owner names interned once. XCB connections may be used from any thread.
class XcbLazyConnection {
public:
    /// The display named by $DISPLAY, or the given name; the atoms in the order `atom` numbers them.
    XcbLazyConnection(const char* displayName, std::vector<const char*> atomNames);
    ~XcbLazyConnection();
    XcbLazyConnection(const XcbLazyConnection&) = delete;
    XcbLazyConnection& operator=(const XcbLazyConnection&) = delete;

    /// Opens the connection when first asked; false without a display.
    bool isOpen() const;
    /// Only after `isOpen` said true.
    xcb_connection_t* connection() const { return m_connection; }
    std::uint32_t root() const { return m_root; }
    std::uint32_t atom(std::size_t index) const { return m_atoms[index]; }

private:
    std::optional<std::string> m_displayName;
    std::vector<const char*> m_atomNames;
    mutable std::once_flag m_opening;
    mutable xcb_connection_t* m_connection = nullptr;
    mutable std::uint32_t m_root = 0;
    mutable std::vector<std::uint32_t> m_atoms;
};

} // namespace tessavane::desktop
