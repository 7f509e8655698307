/*
 * Makes a panel window on demand and keeps its view tree apart from it: the window stays once
 * made, while the view tree is built by a show and dropped some time after a hide. `m_hasContent`
 * records whether the tree exists, and building, renewing and discarding go by it.
 */
#include "FloatingToolPanel.h"

#include "core/feedback/FeedbackSurfaceFactory.h"

namespace tessavane {

FloatingToolPanel::FloatingToolPanel(platform::MainQueue& mainQueue, FeedbackSurfaceFactory& surfaces,
                                     FloatingPanelContent content)
    : m_mainQueue(mainQueue)
    , m_surfaces(surfaces)
    , m_content(std::move(content))
    , m_self(std::make_shared<FloatingToolPanel*>(this)) {}

FloatingToolPanel::~FloatingToolPanel() = default;

FloatingPanelSurface& FloatingToolPanel::window() {
    if (!m_surface) {
        m_surface = m_surfaces.makeFloatingPanel(m_content);
        // A weak handle, so a close that arrives after this object has gone does nothing.
        m_surface->setCloseHandler([weak = std::weak_ptr<FloatingToolPanel*>(m_self)] {
            if (auto self = weak.lock())
                (*self)->hide();
        });
    }
    return *m_surface;
}

void FloatingToolPanel::setupContent(bool renew) {
    FloatingPanelSurface& surface = window();
    if (!m_hasContent) {
        surface.buildContent();
        m_hasContent = true;
    } else if (renew) {
        surface.replaceContent();
    }
}

void FloatingToolPanel::show(bool renew) {
    setupContent(renew);
    FloatingPanelSurface& surface = window();
    surface.orderFront();
    surface.animateOpacity(1.0, kFadeInSeconds, [] {});
}

void FloatingToolPanel::hide() {
    if (!m_surface)
        return;
    m_surface->setOpacity(0.0);
    // Posted rather than done here, so a `show` later in the same turn still finds its view tree,
    // and the visibility check below then keeps it.
    m_mainQueue.post([weak = std::weak_ptr<FloatingToolPanel*>(m_self)] {
        auto self = weak.lock();
        if (!self)
            return;
        FloatingToolPanel& panel = **self;
        if (panel.m_surface && !panel.m_surface->isVisible() && panel.m_hasContent) {
            panel.m_surface->discardContent();
            panel.m_hasContent = false;
        }
    });
}

void FloatingToolPanel::renewContent() {
    if (m_hasContent && m_surface)
        m_surface->replaceContent();
}

} // namespace tessavane
