#pragma once

#include "FakeSwitcherPanel.h"
#include "SimTest.h"

#include "core/tools/switcher/AppSwitcherManager.h"

namespace tessavane::test {

/// A simulated desktop with the switcher's recording panels, and a few applications to list.
class SwitcherTest : public SimTest {
protected:
    SwitcherTest()
        : SimTest([](sim::SimPlatform& platform) {
            return std::make_unique<FakeSwitcherPanelFactory>(platform.mainQueue(), platform.screens());
        })
        , panels(dynamic_cast<FakeSwitcherPanelFactory&>(switcherPanels())) {}
    ~SwitcherTest() override {
        // The panels go before the factory they report to.
        if (auto existing = Registry::instance().existing<tools::AppSwitcherManager>())
            existing->tearDownPanel();
        sim().mainQueue().runUntilIdle();
    }

    tools::AppSwitcherManager& manager() { return *tools::AppSwitcherManager::shared(); }
    tools::AppQuitter& quitter() { return manager().quitter(); }
    tools::ResidualCleaner& cleaner() { return manager().cleaner(); }
    FakeSwitcherPanel* panel() { return dynamic_cast<FakeSwitcherPanel*>(manager().panel()); }

    /// A regular application whose process is in the table (with `memory` as its footprint) and that shows one
    /// 400 × 300 window, numbered 100 times its pid; it joins the running applications.
    platform::RunningApplication addApp(qint64 pid, const QString& name, const std::optional<QString>& bundle = {},
                                        std::optional<quint64> memory = std::nullopt) {
        platform::RunningApplication application;
        application.processIdentifier = pid;
        application.localizedName = name;
        application.bundleIdentifier = bundle ? bundle : QStringLiteral("com.example.") + name;
        auto process = sim::SimProcessTable::makeProcess(pid, name);
        if (memory)
            process.footprint = platform::ProcessFootprint{*memory, 0, 0};
        sim().processTable().add(process);
        platform::WindowInfo window;
        window.number = pid * 100;
        window.ownerPid = pid;
        window.ownerName = name;
        window.title = name;
        window.onScreen = true;
        window.bounds = QRectF(100, 100, 400, 300);
        sim().windows().addWindow(window);
        m_apps.push_back(application);
        sim().runningApplications().setRunningApplications(m_apps);
        return application;
    }

    /// Runs background work and the main queue until both are idle.
    void settle() {
        do
            sim().mainQueue().runUntilIdle();
        while (sim().backgroundQueue().drain() > 0);
        sim().mainQueue().runUntilIdle();
    }

    /// The process ids of the listed applications, in order.
    std::vector<qint64> listedPids() {
        std::vector<qint64> pids;
        for (const auto& application : manager().runningApps.get())
            pids.push_back(application.processIdentifier);
        return pids;
    }

    /// The recording panels the lifecycle was handed.
    FakeSwitcherPanelFactory& panels;

private:
    std::vector<platform::RunningApplication> m_apps;
};

} // namespace tessavane::test
