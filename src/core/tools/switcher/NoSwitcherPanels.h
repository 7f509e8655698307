#pragma once

#include "SwitcherPanel.h"

namespace tessavane::tools {

/// A panel factory for runs without views: its panels keep what they are asked and never appear, and their
/// animations end at once.
class NoSwitcherPanels final : public SwitcherPanelFactory {
public:
    std::unique_ptr<SwitcherPanel> makeSwitcherPanel(std::weak_ptr<AppSwitcherManager> switcher) override;
    void setArrowCursor() override {}
};

} // namespace tessavane::tools
