/*
 * Opens the XCB connection at the first isOpen call, once even when several threads ask together,
 * and interns the atoms in the same step.
 */
#include "XcbLazyConnection.h"

#include "XcbReplies.h"

#include <utility>

namespace tessavane::desktop {

XcbLazyConnection::XcbLazyConnection(const char* displayName, std::vector<const char*> atomNames)
    : m_atomNames(std::move(atomNames)) {
    if (displayName)
        m_displayName = displayName;
}

XcbLazyConnection::~XcbLazyConnection() {
    // Null when nobody asked isOpen; a connection in error is still one to free.
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool XcbLazyConnection::isOpen() const {
    std::call_once(m_opening, [this] {
        m_connection = XcbReplies::connect(m_displayName ? m_displayName->c_str() : nullptr, m_root);
        if (!xcb_connection_has_error(m_connection))
            m_atoms = XcbReplies::internAtoms(m_connection, m_atomNames);
    });
    return !xcb_connection_has_error(m_connection) && m_root != 0;
}

} // namespace tessavane::desktop
