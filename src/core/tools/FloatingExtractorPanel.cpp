/*
 * Drives one panel window through showing, closing and releasing its content. The window lives as
 * long as this object, while its view tree is built by show and discarded after hide, with
 * m_hasContent recording which state holds.
 */
#include "FloatingExtractorPanel.h"

#include "core/common/Registry.h"
#include "platform/api/Platform.h"

namespace tessavane::tools {

FloatingExtractorPanel::FloatingExtractorPanel(platform::MainQueue& mainQueue, ExtractorPanelSurfaceFactory& surfaces)
    : m_mainQueue(mainQueue)
    , m_surface(surfaces.makeExtractorPanelSurface()) {
    m_surface->setOpacity(0);
    // The surface belongs to this panel, so it never calls the handler after the panel has gone.
    m_surface->setCloseHandler([this] { hide(); });
}

std::shared_ptr<FloatingExtractorPanel> FloatingExtractorPanel::shared() {
    return Registry::instance().shared<FloatingExtractorPanel>([] {
        return std::make_shared<FloatingExtractorPanel>(thePlatform().mainQueue(),
                                                        Registry::instance().service<ExtractorPanelSurfaceFactory>());
    });
}

void FloatingExtractorPanel::setupContent() {
    // Showing a panel that is already up must not build a second view tree.
    if (m_hasContent)
        return;
    m_surface->buildContent();
    m_hasContent = true;
}

void FloatingExtractorPanel::show() {
    setupContent();
    m_surface->orderFront();
    m_surface->animateOpacity(1, fadeInSeconds);
}

void FloatingExtractorPanel::hide() {
    m_surface->setOpacity(0);
    // The close handler runs before the panel goes off screen, so visibility is tested one turn
    // later. If show has run again by then, the panel is visible and keeps its content. The weak
    // pointer lets the panel be destroyed while the task waits.
    m_mainQueue.post([weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self || self->m_surface->isVisible())
            return;
        self->m_surface->discardContent();
        self->m_hasContent = false;
    });
}

} // namespace tessavane::tools
