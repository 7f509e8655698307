#pragma once

namespace tessavane::desktop {

/// Whether a compositing manager draws the desktop's windows, so that translucent pixels show what lies behind them.
class X11Compositor {
public:
    /// On X11: whether the screen's _NET_WM_CM_Sn selection has an owner. Elsewhere (offscreen, Wayland): true,
    /// translucency needs no help there.
    static bool isActive();
};

} // namespace tessavane::desktop
