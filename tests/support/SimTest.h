#pragma once

#include "FakeFeedbackSurfaces.h"
#include "FakeTourWindows.h"
#include "core/app/AppLifecycle.h"
#include "core/common/Registry.h"
#include "core/tools/switcher/SwitcherPanel.h"
#include "platform/sim/SimPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tessavane::test {

/// A fresh simulated desktop for every test, installed in an empty registry and torn down with it.
class SimTest : public ::testing::Test {
protected:
    /// Makes the switcher's panel factory for the simulated desktop.
    using SwitcherPanelsMaker = std::function<std::unique_ptr<tools::SwitcherPanelFactory>(sim::SimPlatform&)>;

    /// The switcher's panels never appear (`NoSwitcherPanels`).
    SimTest();
    /// The switcher's panels come from the factory `makeSwitcherPanels` makes.
    explicit SimTest(const SwitcherPanelsMaker& makeSwitcherPanels);
    ~SimTest() override;

    sim::SimPlatform& sim() { return *m_sim; }
    /// The fake toast and overlay windows that the core drives.
    FakeFeedbackSurfaceFactory& surfaces() { return *m_surfaces; }
    /// The fake onboarding tour windows that the delegate makes.
    FakeTourWindows& tourWindows() { return m_tourWindows; }
    /// The factory of the switcher's panels handed to the lifecycle.
    tools::SwitcherPanelFactory& switcherPanels() { return *m_switcherPanels; }
    /// The program's start and stop sequences on the simulated desktop.
    AppLifecycle& lifecycle() { return *m_lifecycle; }
    /// Starts the program's shared instances afresh on the same simulated desktop, as a new launch would.
    void restart();
    /// Where the program's configuration file lives on the simulated desktop.
    QString configPath() const;
    /// Writes a file (creating its folder) outside the program, as the user would.
    void writeFile(const QString& path, const QByteArray& bytes);
    QByteArray readFile(const QString& path) const;

private:
    std::unique_ptr<sim::SimPlatform> m_sim;
    std::unique_ptr<FakeFeedbackSurfaceFactory> m_surfaces;
    FakeTourWindows m_tourWindows;
    std::unique_ptr<tools::SwitcherPanelFactory> m_switcherPanels;
    // Last, so that it stops the program before the desktop and the windows go.
    std::unique_ptr<AppLifecycle> m_lifecycle;
};

} // namespace tessavane::test
