#pragma once

#include "core/tools/ExtractorPanelSurface.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tessavane::test {

/// What core asked of the recent-extractions panel's window.
struct FakeExtractorPanelState {
    int builds = 0;
    int discards = 0;
    int ordersFront = 0;
    bool hasContent = false;
    bool visible = false;
    double opacity = -1;
    /// Every fade, as (target, seconds).
    std::vector<std::pair<double, double>> fades;
    std::function<void()> closeHandler;

    /// The user closes the panel: the handler runs while it is on screen, then it goes.
    void close() {
        if (closeHandler)
            closeHandler();
        visible = false;
    }
};

class FakeExtractorPanelSurface final : public tools::ExtractorPanelSurface {
public:
    explicit FakeExtractorPanelSurface(std::shared_ptr<FakeExtractorPanelState> state) : m_state(std::move(state)) {}

    void buildContent() override {
        ++m_state->builds;
        m_state->hasContent = true;
    }
    void discardContent() override {
        ++m_state->discards;
        m_state->hasContent = false;
    }
    bool isVisible() const override { return m_state->visible; }
    void setOpacity(double opacity) override { m_state->opacity = opacity; }
    void animateOpacity(double target, double seconds) override {
        m_state->fades.emplace_back(target, seconds);
        m_state->opacity = target;
    }
    void orderFront() override {
        ++m_state->ordersFront;
        m_state->visible = true;
    }
    void setCloseHandler(std::function<void()> handler) override { m_state->closeHandler = std::move(handler); }

private:
    std::shared_ptr<FakeExtractorPanelState> m_state;
};

/// Makes fake panel windows; `panels` holds the state of each, in the order they were made.
class FakeExtractorPanels final : public tools::ExtractorPanelSurfaceFactory {
public:
    std::unique_ptr<tools::ExtractorPanelSurface> makeExtractorPanelSurface() override {
        panels.push_back(std::make_shared<FakeExtractorPanelState>());
        return std::make_unique<FakeExtractorPanelSurface>(panels.back());
    }

    std::vector<std::shared_ptr<FakeExtractorPanelState>> panels;
};

} // namespace tessavane::test
