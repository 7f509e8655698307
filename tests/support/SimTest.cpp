/*
 * Builds the simulated desktop first, then the fake factories that depend on it, and hands them
 * all to the lifecycle, which drives the program in a test. A restart relaunches only the
 * lifecycle, so the desktop's state carries over.
 */
#include "SimTest.h"

#include "TestFiles.h"
#include "core/tools/switcher/NoSwitcherPanels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessavane::test {

SimTest::SimTest() : SimTest([](sim::SimPlatform&) { return std::make_unique<tools::NoSwitcherPanels>(); }) {}

SimTest::SimTest(const SwitcherPanelsMaker& makeSwitcherPanels)
    : m_sim(std::make_unique<sim::SimPlatform>())
    , m_surfaces(std::make_unique<FakeFeedbackSurfaceFactory>(m_sim->mainQueue()))
    , m_switcherPanels(makeSwitcherPanels(*m_sim))
    , m_lifecycle(std::make_unique<AppLifecycle>(*m_sim, *m_surfaces, m_tourWindows.factory(), *m_switcherPanels)) {}

// Left to the members' own order, the desktop would go last, after the factories; resetting it
// here keeps those alive meanwhile.
SimTest::~SimTest() {
    m_lifecycle.reset();
    // Work still queued may hold fake windows, which report to the factory when they go.
    m_sim.reset();
}

void SimTest::restart() {
    m_lifecycle->relaunch();
}

QString SimTest::configPath() const {
    return m_sim->files().applicationSupportFolder() + QStringLiteral("/Tessavane/config.json");
}

void SimTest::writeFile(const QString& path, const QByteArray& bytes) {
    // Qualified, because the bare name would find this member and recurse.
    test::writeFile(path, bytes);
}

QByteArray SimTest::readFile(const QString& path) const {
    return test::readFile(path);
}

} // namespace tessavane::test
