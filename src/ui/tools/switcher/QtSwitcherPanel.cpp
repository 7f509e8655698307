/*
 * Joins the switcher's manager to the window that shows it. Clicks, hovering and keys go from the
 * window's callbacks to the manager through withSwitcher; values the manager and its cleaner
 * publish come back as a stale mark and one queued redraw, which gathers a complete content
 * snapshot for the card. Icons are left out of the snapshot and fetched when a tile asks. The
 * window can outlive the panel by going back to a shared spare slot, so queued work and icon
 * sources hold a weak reference to m_alive and do nothing once the panel is gone.
 */
#include "QtSwitcherPanel.h"

#include "ui/tools/cleaner/ResidualPanelView.h"

#include "core/tools/cleaner/ResidualPanelModel.h"
#include "core/tools/switcher/AppSwitcherViewModel.h"
#include "platform/api/Coordinates.h"

#include <QEasingCurve>
#include <QTimer>
#include <QVariantAnimation>

namespace tessavane::ui {
namespace {

// There is no default case, so a compiler can point out a curve added later; the return after the
// switch covers values outside the enumerators.
QEasingCurve switcherEasing(tools::AnimationCurve curve) {
    switch (curve) {
    case tools::AnimationCurve::linear:
        return QEasingCurve::Linear;
    case tools::AnimationCurve::easeIn:
        return QEasingCurve::InQuad;
    case tools::AnimationCurve::easeOut:
        return QEasingCurve::OutQuad;
    case tools::AnimationCurve::easeInOut:
        return QEasingCurve::InOutQuad;
    }
    return QEasingCurve::Linear;
}

} // namespace

QtSwitcherPanel::QtSwitcherPanel(std::weak_ptr<tools::AppSwitcherManager> switcher, platform::Screens& screens,
                                 platform::KeyEvents& keyEvents, tools::MemoryProvider memory,
                                 ApplicationIconImage iconImage, std::weak_ptr<SpareSwitcherWindow> spare)
    : m_switcher(std::move(switcher))
    , m_screens(screens)
    , m_memory(memory)
    , m_iconImage(std::move(iconImage))
    , m_spare(std::move(spare)) {
    // Moving the window out empties the slot, so two panels never share one window. The slot may
    // be empty already, in which case a new window is made.
    if (const auto kept = m_spare.lock())
        m_window = std::move(*kept);
    if (!m_window)
        m_window = std::make_unique<SwitcherPanelWindow>(keyEvents);
    // The callbacks below capture this panel, so they are set on a window taken from the slot just
    // as on a new one.
    SwitcherCardView& card = m_window->card();
    card.setOnSelect([this](const platform::RunningApplication& app) {
        withSwitcher([&app](tools::AppSwitcherManager& manager) { manager.switchToApp(app); });
    });
    card.setOnClose([this](const platform::RunningApplication& app) {
        withSwitcher([&app](tools::AppSwitcherManager& manager) { manager.closeApp(app); });
    });
    // The comparison keeps a hover over the tile already selected from setting the selection
    // again.
    card.setOnHoverIndex([this](int index) {
        withSwitcher([index](tools::AppSwitcherManager& manager) {
            if (manager.selectedIndex.get() != index)
                manager.selectedIndex.set(index);
        });
    });
    card.setOnCloseAll([this] { withSwitcher([](tools::AppSwitcherManager& manager) { manager.closeAllApps(); }); });
    // This asks only for a scan; processes are ended from the residual panel's own buttons, wired
    // next.
    card.setOnCleanRam([this] { withSwitcher([](tools::AppSwitcherManager& manager) { manager.cleaner().scan(); }); });
    card.residualPanel().setOnTerminate([this](const tools::ResidualProcess& process) {
        withSwitcher([&process](tools::AppSwitcherManager& manager) { manager.cleaner().terminate(process); });
    });
    card.residualPanel().setOnCleanAll(
        [this] { withSwitcher([](tools::AppSwitcherManager& manager) { manager.cleaner().terminateAll(); }); });
    card.residualPanel().setOnDismiss(
        [this] { withSwitcher([](tools::AppSwitcherManager& manager) { manager.cleaner().dismiss(); }); });
    m_window->setOnKey([this](tools::AppSwitcherKeyAction action) {
        withSwitcher([action](tools::AppSwitcherManager& manager) {
            switch (action) {
            case tools::AppSwitcherKeyAction::hide:
                manager.hidePanel();
                break;
            case tools::AppSwitcherKeyAction::selectPrevious:
                manager.selectPrevious();
                break;
            case tools::AppSwitcherKeyAction::selectNext:
                manager.selectNext();
                break;
            case tools::AppSwitcherKeyAction::activateSelected:
                manager.activateSelectedApp();
                break;
            }
        });
    });

    // Every published change redraws the card once, on the next turn.
    withSwitcher([this](tools::AppSwitcherManager& manager) {
        const Delivery later{true, false};
        // The published value is ignored, whatever its type, because redraw reads everything
        // afresh from the manager. One generic callback therefore serves all the subscriptions.
        const auto changed = [this](const auto&) { scheduleRedraw(); };
        tools::ResidualCleaner& cleaner = manager.cleaner();
        m_subscriptions.push_back(manager.spaceGroups.subscribe(changed, later));
        m_subscriptions.push_back(manager.runningApps.subscribe(changed, later));
        m_subscriptions.push_back(manager.selectedIndex.subscribe(changed, later));
        m_subscriptions.push_back(manager.appMemoryMap.subscribe(changed, later));
        m_subscriptions.push_back(manager.systemMemory.subscribe(changed, later));
        m_subscriptions.push_back(cleaner.isScanning.subscribe(changed, later));
        m_subscriptions.push_back(cleaner.showResidualList.subscribe(changed, later));
        m_subscriptions.push_back(cleaner.residualProcesses.subscribe(changed, later));
        m_subscriptions.push_back(cleaner.lastCleanedCount.subscribe(changed, later));
        m_subscriptions.push_back(cleaner.lastCleanedMemory.subscribe(changed, later));
    });
    // Drawn at once and not queued, so the card has its content before the first orderFront.
    redraw();
}

QtSwitcherPanel::~QtSwitcherPanel() {
    *m_alive = false;
    // Dropped before the pending frame completion runs and before the window is handed on.
    m_subscriptions.clear();
    // Runs a completion still waiting, so its caller is not left without an answer. It uses
    // m_window, so it has to come before the window is moved away.
    finishFrameAnimation();
    // The slot holds one window. If another panel has already filled it, or its owner is gone,
    // this window is destroyed with the panel.
    if (const auto kept = m_spare.lock(); kept && !*kept) {
        m_window->recycle();
        *kept = std::move(m_window);
    }
}

// Two flags do the work: m_stale says the card is out of date, m_redrawScheduled that a timer is
// already queued. A selection change and three memory updates in one turn make four calls here,
// but one timer and at most one redraw.
void QtSwitcherPanel::scheduleRedraw() {
    m_stale = true;
    if (m_redrawScheduled)
        return;
    m_redrawScheduled = true;
    // The timer is tied to the window, which may live on in the spare slot after the panel, hence
    // the check on m_alive.
    QTimer::singleShot(0, m_window.get(), [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired())
            return;
        // Cleared even when nothing is drawn, so that the next change can queue a timer again.
        m_redrawScheduled = false;
        // Coming to the front may have drawn the change already; a hidden panel draws when it comes to the front
        // (the lists emptied as it goes would otherwise cost its window the tiles the next opening may keep).
        if (m_stale && m_visible)
            redraw();
    });
}

// Builds the card's content from scratch out of the manager's current values. When the manager is
// gone it returns early and the card keeps what it last showed.
void QtSwitcherPanel::redraw() {
    m_stale = false;
    const auto manager = m_switcher.lock();
    if (!manager)
        return;
    const tools::AppQuitter& quitter = manager->quitter();
    const tools::ResidualCleaner& cleaner = manager->cleaner();
    const std::vector<platform::RunningApplication>& apps = manager->runningApps.get();
    SwitcherCardContent content;
    content.selectedIndex = manager->selectedIndex.get();
    content.title = tools::appSwitcherTitle(apps, content.selectedIndex);
    const QHash<qint64, int> indexes = tools::appSwitcherIndexMap(apps);
    const std::map<qint64, quint64>& memory = manager->appMemoryMap.get();
    // Read once for the panel: asking for it lists the program's windows, and every change of selection or memory
    // figure draws again.
    if (!apps.empty() && !m_ownBundleIdentifierRead) {
        m_ownBundleIdentifier = quitter.ownBundleIdentifier();
        // A flag of its own, because the identifier is optional: an empty one could mean either
        // not yet read or read and absent.
        m_ownBundleIdentifierRead = true;
    }
    const std::optional<QString> own = apps.empty() ? std::nullopt : m_ownBundleIdentifier;
    if (!apps.empty()) {
        for (const tools::AppSwitcherSpaceGroup& group : manager->spaceGroups.get()) {
            SwitcherCardGroup shown{group.spaceName, group.isCurrent, {}};
            for (const platform::RunningApplication& app : group.apps) {
                const int index = indexes.value(app.processIdentifier, 0);
                const auto figure = memory.find(app.processIdentifier);
                // A process without a memory figure gets an empty optional, which the tile can
                // tell apart from a figure of 0.
                const tools::AppSwitcherItem item{app, index == content.selectedIndex,
                                                  figure == memory.end() ? std::nullopt
                                                                         : std::optional<quint64>(figure->second),
                                                  quitter.isClosable(app, own)};
                // Only the tiles that show ask for their icons: most of a long list lies out of view.
                SwitcherTile::IconSource source;
                // The source copies the application, since it may be called after this loop and
                // the manager's list have moved on. Without an image function it stays empty.
                if (m_iconImage)
                    source = [this, alive = std::weak_ptr<bool>(m_alive), app]() -> QPixmap {
                        return alive.expired() ? QPixmap() : iconOf(app);
                    };
                shown.tiles.push_back({item, QPixmap(), index, std::move(source)});
            }
            content.groups.push_back(std::move(shown));
        }
    }
    content.contentWidth = manager->panelWidth();
    content.hasClosableApps = !apps.empty() && quitter.hasClosableApps(apps, own);
    content.systemMemory = manager->systemMemory.get();
    if (content.systemMemory)
        content.pressureLevel = m_memory.pressureLevel(*content.systemMemory);
    content.isScanning = cleaner.isScanning.get();
    content.showResidualList = cleaner.showResidualList.get();
    content.residual = tools::residualPanelContent(cleaner.residualProcesses.get(), cleaner.lastCleanedCount.get(),
                                                   cleaner.lastCleanedMemory.get(), content.isScanning);
    m_window->card().setContent(content);
}

// Called from a tile's icon source. Finds the application's icon, then turns it into a picture
// once and reuses that for as long as the same icon object comes back.
QPixmap QtSwitcherPanel::iconOf(const platform::RunningApplication& application) {
    const auto manager = m_switcher.lock();
    if (!manager)
        return {};
    // The first icon asked for in a turn opens the batch and a zero timer drops it, so all the
    // icons requested in between fall under the same one.
    if (!m_iconBatch) {
        m_iconBatch.emplace(manager->icons());
        QTimer::singleShot(0, m_window.get(), [this, alive = std::weak_ptr<bool>(m_alive)] {
            if (!alive.expired())
                m_iconBatch.reset();
        });
    }
    // Icons are drawn at twice their 68-point size.
    platform::ApplicationIconRef icon = manager->icons().icon(application, 68);
    // The key is the icon's address, and the entry holds the icon beside its picture so that the
    // address stays its own. A null icon skips the lookup.
    if (const auto known = m_iconPictures.constFind(icon.get()); icon && known != m_iconPictures.constEnd())
        return known->second;
    QPixmap picture = m_iconImage(icon);
    // A null picture is not stored, so the next request tries again.
    if (picture.isNull())
        return picture;
    // At a ratio of 2, a picture 136 pixels wide takes up 68 points.
    picture.setDevicePixelRatio(2.0);
    m_iconPictures.insert(icon.get(), {icon, picture});
    return picture;
}

// Ends a running animation first, which also runs its completion. m_frame keeps the caller's
// coordinates; only the window gets the flipped ones.
void QtSwitcherPanel::setFrame(const QRectF& frame) {
    finishFrameAnimation();
    m_frame = frame;
    m_window->setGeometry(m_screens.flipped(frame).toRect());
}

void QtSwitcherPanel::animateFrame(const QRectF& frame, double seconds, tools::AnimationCurve curve,
                                   std::function<void()> completion) {
    // Must come before m_frame changes, as it moves the window to the old target. A new animation
    // that interrupts another therefore starts from the old one's end frame, not from where the
    // window was on the way.
    finishFrameAnimation();
    const QRect from = m_window->geometry();
    m_frame = frame;
    const QRect to = m_screens.flipped(frame).toRect();
    m_frameCompletion = std::move(completion);
    // With no duration, or while hidden, the window jumps to the target and the completion runs
    // before this method returns.
    if (seconds <= 0 || !m_visible) {
        m_window->setGeometry(to);
        finishFrameAnimation();
        return;
    }
    auto* animation = new QVariantAnimation(m_window.get());
    animation->setStartValue(from);
    animation->setEndValue(to);
    // Seconds to whole milliseconds: 0.25 becomes 250.
    animation->setDuration(static_cast<int>(seconds * 1000));
    animation->setEasingCurve(switcherEasing(curve));
    QObject::connect(animation, &QVariantAnimation::valueChanged, m_window.get(),
                     [window = m_window.get()](const QVariant& value) { window->setGeometry(value.toRect()); });
    // Stopping an animation halfway does not emit finished, so one that was replaced cannot end
    // its successor through this connection.
    QObject::connect(animation, &QVariantAnimation::finished, m_window.get(), [this] { finishFrameAnimation(); });
    m_frameAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void QtSwitcherPanel::finishFrameAnimation() {
    if (m_frameAnimation) {
        QVariantAnimation* animation = m_frameAnimation;
        // Cleared before stop, so that a nested call finds no animation to stop a second time.
        m_frameAnimation = nullptr;
        animation->stop();
        // Lands exactly on the target, whatever step the animation had reached.
        m_window->setGeometry(m_screens.flipped(m_frame).toRect());
    }
    // Each completion runs once: at the end, or when a newer frame replaces the animation.
    if (auto completion = std::exchange(m_frameCompletion, {}))
        completion();
}

double QtSwitcherPanel::alpha() const {
    return m_window->windowOpacity();
}

void QtSwitcherPanel::setAlpha(double alpha) {
    m_window->fade(alpha, 0, {});
    m_window->setWindowOpacity(alpha);
}

// The curve is ignored; the window's fade takes only the target, the duration and the completion.
void QtSwitcherPanel::animateAlpha(double target, double seconds, tools::AnimationCurve,
                                   std::function<void()> completion) {
    m_window->fade(target, seconds, std::move(completion));
}

void QtSwitcherPanel::setAcceptsMouseMovedEvents(bool accepts) {
    m_window->setMouseTracking(accepts);
}

void QtSwitcherPanel::animateNextChanges(double, tools::AnimationCurve) {
    // The widgets take the next state as it comes; the panel's own frame animation carries the change in size.
}

// Changes that came while the panel was hidden left only the stale mark, since the queued redraw
// skips a hidden panel. They are drawn here, before the window shows; a redraw still queued then
// finds nothing stale.
void QtSwitcherPanel::orderFront() {
    m_visible = true;
    // A panel made for this opening shows what it was made with; one shown again draws what changed meanwhile.
    if (m_stale)
        redraw();
    m_window->orderFront();
}

void QtSwitcherPanel::orderOut() {
    // From here on changes only mark the card stale, until the next orderFront.
    m_visible = false;
    m_window->orderOut();
}

// Goes by the centre of m_frame, which during an animation is already the target, so the answer is
// the screen the panel is heading for. The first match in the list wins; a hidden panel, or a
// centre on no screen, gives no value.
std::optional<platform::ScreenInfo> QtSwitcherPanel::screen() const {
    if (!m_visible)
        return std::nullopt;
    const QPointF centre = m_frame.center();
    for (const platform::ScreenInfo& screen : m_screens.screens())
        if (platform::rectContainsWithEdges(screen.frame, centre))
            return screen;
    return std::nullopt;
}

} // namespace tessavane::ui
