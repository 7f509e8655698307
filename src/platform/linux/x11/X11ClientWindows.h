#pragma once

#include <QtGlobal>

#include <vector>

// Xlib's own types, kept out of headers.
typedef struct _XDisplay Display;

namespace tessavane::desktop {

/// The window manager's client windows as the root window lists them, and what kind of window each is. Xlib calls on
/// the caller's connection; a window that has gone reads as having no properties.
class X11ClientWindows {
public:
    /// The kind of window by `_NET_WM_WINDOW_TYPE`: the first type the list knows counts; an untyped window is a
    /// normal window, or a dialog when it is transient for another (WM_TRANSIENT_FOR), as EWMH says.
    enum class Kind {
        normal,
        dialog,
        utility,
        other
    };

    /// The clients as `_NET_CLIENT_LIST` lists them, oldest first.
    static std::vector<unsigned long> listed(Display* display, unsigned long root);

    /// The clients, the most recently stacked first: `_NET_CLIENT_LIST_STACKING` reversed, then any client of
    /// `_NET_CLIENT_LIST` missing from it, the later listed first.
    static std::vector<unsigned long> topFirst(Display* display, unsigned long root);

    static Kind kindOf(Display* display, unsigned long window);
    /// The type names `kindOf` knows, in the order in which a window's first known type is looked for.
    static std::vector<const char*> typeNames();
    /// The kind of a window whose `_NET_WM_WINDOW_TYPE` holds `types`, given the atoms of `typeNames` in their order,
    /// and whether it is transient for another window.
    static Kind kindOfTypes(const std::vector<unsigned long>& types, const std::vector<unsigned long>& typeAtoms,
                            bool transient);

    /// `_NET_WM_PID`, else the process the X server names (`x11client::serverPids`); 0 when neither says, or when
    /// the window's `WM_CLIENT_MACHINE` is not this machine.
    static qint64 pidOf(Display* display, unsigned long window);
};

} // namespace tessavane::desktop
