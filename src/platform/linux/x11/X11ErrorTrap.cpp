#include "X11ErrorTrap.h"

#include "X11Connection.h"

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xlib.h>

namespace tessavane::desktop {

X11ErrorTrap::X11ErrorTrap(X11Connection& connection) : m_connection(connection) {
    if (m_connection.isOpen())
        XSync(m_connection.display(), False);
    m_errorsBefore = m_connection.errorCount();
}

bool X11ErrorTrap::failed() {
    if (m_connection.isOpen())
        XSync(m_connection.display(), False);
    return m_connection.errorCount() != m_errorsBefore;
}

} // namespace tessavane::desktop
