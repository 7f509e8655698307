// The switcher's card in each of its states, drawn by the switcher's own panel from the shared switcher running on
// the simulated desktop: applications with windows on three desktops, their memory, and windowless applications
// whose processes the cleaner finds and ends.
#include "render_switcher.h"

#include "core/common/Registry.h"
#include "core/tools/switcher/AppSwitcherManager.h"
#include "ui/tools/switcher/QtSwitcherPanel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

using tessavane::platform::RunningApplication;
using tessavane::tools::AppSwitcherManager;
using tessavane::ui::QtSwitcherPanel;

constexpr quint64 kSwitcherPictureMegabyte = 1024 * 1024;

// A stand-in application icon: a rounded square in the application's colour with its initial.
QPixmap switcherPictureIcon(const QString& name, const QColor& colour) {
    QPixmap pixmap(136, 136);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 136);
    fill.setColorAt(0, colour.lighter(125));
    fill.setColorAt(1, colour.darker(115));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(8, 8, 120, 120), 28, 28);
    painter.fillPath(shape, fill);
    QFont font = painter.font();
    font.setPixelSize(64);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(8, 8, 120, 120), Qt::AlignCenter, name.left(1));
    return pixmap;
}

// One application of the simulated desktop.
struct SwitcherPictureApp {
    qint64 pid;
    const char* name;
    QColor colour;
    quint64 megabytes;
    // The desktop its window lies on; 0: it has no window.
    quint64 desktop;
};

// A process that runs under an application without being one.
struct SwitcherPictureHelper {
    qint64 pid;
    const char* name;
    qint64 parent;
    quint64 megabytes;
};

class SwitcherPictures {
public:
    SwitcherPictures(tessavane::sim::SimPlatform& platform, const QDir& folder)
        : m_platform(platform)
        , m_folder(folder)
        , m_panels(platform.screens(), platform.keyEvents(),
                   tessavane::tools::MemoryProvider(platform.memoryStatistics(), platform.processTable()),
                   [this](const tessavane::platform::ApplicationIconRef& icon) {
                       const auto found = m_iconImages.find(icon.get());
                       return found == m_iconImages.end() ? QPixmap() : found->second;
                   }) {}

    bool render();

private:
    void addApps(const std::vector<SwitcherPictureApp>& apps);
    void addHelpers(const std::vector<SwitcherPictureHelper>& helpers);
    void settle();
    void show();
    bool save(const QString& name);

    tessavane::sim::SimPlatform& m_platform;
    QDir m_folder;
    // The pictures inside the icons the switcher's icon cache drew, by the icon the panel is handed.
    std::map<const tessavane::platform::ApplicationIcon*, QPixmap> m_iconImages;
    std::map<qint64, QPixmap> m_standIns;
    std::vector<RunningApplication> m_running;
    tessavane::ui::QtSwitcherPanels m_panels;
    std::shared_ptr<AppSwitcherManager> m_manager;
};

void SwitcherPictures::addApps(const std::vector<SwitcherPictureApp>& apps) {
    for (const SwitcherPictureApp& app : apps) {
        const QString name = QString::fromUtf8(app.name);
        RunningApplication running{QStringLiteral("org.example.") + name, {}, name, app.pid};
        auto process = tessavane::sim::SimProcessTable::makeProcess(app.pid, name);
        process.footprint = tessavane::platform::ProcessFootprint{app.megabytes * kSwitcherPictureMegabyte, 0, 0};
        m_platform.processTable().add(process);
        if (app.desktop > 0) {
            tessavane::platform::WindowInfo window;
            window.number = app.pid * 100;
            window.ownerPid = app.pid;
            window.ownerName = name;
            window.title = name;
            window.onScreen = app.desktop == 1;
            window.bounds = QRectF(120, 90, 800, 560);
            m_platform.windows().addWindow(window);
            m_platform.desktops().placeWindow(window.number, {app.desktop});
        }
        m_standIns[app.pid] = switcherPictureIcon(name, app.colour);
        m_running.push_back(running);
    }
    m_platform.runningApplications().setRunningApplications(m_running);
}

void SwitcherPictures::addHelpers(const std::vector<SwitcherPictureHelper>& helpers) {
    for (const SwitcherPictureHelper& helper : helpers) {
        auto process =
            tessavane::sim::SimProcessTable::makeProcess(helper.pid, QString::fromUtf8(helper.name), helper.parent);
        process.footprint = tessavane::platform::ProcessFootprint{helper.megabytes * kSwitcherPictureMegabyte, 0, 0};
        m_platform.processTable().add(process);
    }
}

// Runs the switcher's work on the simulated desktop, then the panel's redraws and the card's scroll to the selected
// tile.
void SwitcherPictures::settle() {
    do
        m_platform.mainQueue().runUntilIdle();
    while (m_platform.backgroundQueue().drain() > 0);
    m_platform.mainQueue().runUntilIdle();
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Shows the switcher afresh, as a trigger would, with the icons its cache draws.
void SwitcherPictures::show() {
    if (m_manager->isVisible.get()) {
        m_manager->hidePanel();
        m_manager->tearDownPanel();
    }
    // The icons torn down with the panel are gone; their addresses may come again.
    m_iconImages.clear();
    m_manager->showPanel();
    settle();
    for (const RunningApplication& app : m_manager->runningApps.get())
        if (const auto icon = m_manager->icons().icon(app, 68); icon && m_standIns.contains(app.processIdentifier))
            m_iconImages[icon.get()] = m_standIns[app.processIdentifier];
    if (auto* panel = dynamic_cast<QtSwitcherPanel*>(m_manager->panel()))
        panel->redraw();
    settle();
}

// The panel's card over a backdrop, as a compositor shows it.
bool SwitcherPictures::save(const QString& name) {
    settle();
    auto* panel = dynamic_cast<QtSwitcherPanel*>(m_manager->panel());
    if (!panel) {
        std::fprintf(stderr, "render_switcher: no panel for %s\n", qPrintable(name));
        return false;
    }
    QWidget& card = panel->window().card();
    const QSize size = card.size() + QSize(80, 80);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient backdrop(0, 0, size.width(), size.height());
    backdrop.setColorAt(0, QColor(64, 98, 150));
    backdrop.setColorAt(1, QColor(150, 92, 120));
    painter.fillRect(image.rect(), backdrop);
    painter.end();
    card.render(&image, QPoint(40, 40), QRegion(), QWidget::DrawChildren);
    return image.save(m_folder.filePath(name));
}

bool SwitcherPictures::render() {
    auto& registry = tessavane::Registry::instance();
    if (registry.existing<AppSwitcherManager>()) {
        std::fprintf(stderr, "render_switcher: the switcher was made before its panels were provided\n");
        return false;
    }
    registry.provide<tessavane::tools::SwitcherPanelFactory>(&m_panels);
    m_manager = AppSwitcherManager::shared();
    // The pictures after these find the desktop's screens and applications as they were.
    const auto screens = m_platform.screens().screens();
    const auto running = m_platform.runningApplications().allRunningApplications();
    m_platform.screens().setScreens({{QStringLiteral("main"), QRectF(0, 0, 1440, 900), QRectF(0, 25, 1440, 875)}});
    m_platform.desktops().setDesktopCount(3);
    m_platform.runningApplications().setRunningApplications({});
    m_platform.runningApplications().bringToFront(std::nullopt, false);

    // Nothing runs.
    show();
    bool ok = save(QStringLiteral("switcher-empty.png"));

    // Windows on three desktops; the selection moved one tile on from the front application.
    addApps({{501, "Mail", QColor(40, 120, 230), 412, 1},
             {502, "Notes", QColor(240, 190, 40), 96, 1},
             {503, "Terminal", QColor(60, 60, 66), 38, 1},
             {504, "Browser", QColor(230, 90, 50), 1820, 2},
             {505, "Music", QColor(240, 60, 90), 230, 2},
             {506, "Editor", QColor(60, 160, 110), 705, 3}});
    m_platform.runningApplications().bringToFront(m_running.front(), false);
    show();
    m_manager->selectNext();
    ok &= save(QStringLiteral("switcher.png"));

    // Every application shows a window: the cleaner finds nothing.
    m_manager->cleaner().scan();
    ok &= save(QStringLiteral("switcher-no-residue.png"));
    m_manager->cleaner().dismiss();

    // Two applications closed their last window and left their helpers running.
    addApps({{610, "Chat", QColor(90, 70, 200), 180, 0}, {620, "Containers", QColor(30, 140, 200), 288, 0}});
    addHelpers({{611, "Chat Helper (Renderer)", 610, 312}});
    m_manager->cleaner().scan();
    ok &= save(QStringLiteral("switcher-residual.png"));

    // Ended, their memory comes back to the machine, which the fresh reading after the clean-up shows.
    quint64 freed = 0;
    for (const auto& process : m_manager->cleaner().residualProcesses.get())
        freed += process.memoryBytes.value_or(0);
    if (auto counts = m_platform.memoryStatistics().pageCounts(); counts && counts->pageSize > 0) {
        const quint64 pages = std::min(freed / counts->pageSize, counts->internal);
        counts->internal -= pages;
        counts->free += pages;
        m_platform.memoryStatistics().setPageCounts(counts);
    }
    m_manager->cleaner().terminateAll();
    ok &= save(QStringLiteral("switcher-cleaned.png"));

    // More applications than a smaller screen has room for: the groups scroll, the selected tile centred.
    m_platform.screens().setScreens({{QStringLiteral("small"), QRectF(0, 0, 1000, 700), QRectF(0, 25, 1000, 675)}});
    addApps({{507, "Calendar", QColor(200, 60, 60), 88, 1},
             {508, "Photos", QColor(120, 80, 200), 340, 1},
             {509, "Maps", QColor(40, 170, 120), 150, 2}});
    show();
    for (int step = 0; step < 4; ++step)
        m_manager->selectNext();
    ok &= save(QStringLiteral("switcher-scrolling.png"));

    m_manager->hidePanel();
    m_manager->tearDownPanel();
    settle();
    m_platform.screens().setScreens(screens);
    m_platform.runningApplications().setRunningApplications(running);
    // Nothing of the desktop's drawing outlives the application object.
    m_iconImages.clear();
    m_standIns.clear();
    m_manager.reset();
    return ok;
}

} // namespace

bool renderSwitcher(tessavane::sim::SimPlatform& platform, const QDir& folder) {
    // The shared switcher keeps its panel factory until the program stops: the factory outlives this call.
    static SwitcherPictures pictures(platform, folder);
    return pictures.render();
}
