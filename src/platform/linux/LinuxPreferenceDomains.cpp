/*
 * Answers which screen corners the running desktop already claims, picking the source by the names
 * in XDG_CURRENT_DESKTOP. Under GNOME's shell the first query schedules a delayed task on the main
 * queue and returns an empty list. That task opens the switch, subscribes to it, lowers the
 * pending flag and notifies the observers, after which a query gives the real state. KDE is
 * answered at once from its configuration file. The mutex guards the scheduling and the one-time
 * opening of the switch, while the atomic pending flag is read outside it.
 */
#include "LinuxPreferenceDomains.h"

#include "platform/linux/plugins/DesktopSettingsPlugin.h"
#include "platform/linux/plugins/PluginLibrary.h"
#include "platform/linux/xdg/KWinScreenEdges.h"
#include "platform/linux/xdg/XdgDirectories.h"
#include "platform/support/LocalFiles.h"

namespace tessavane::desktop {

namespace {

bool runsDesktop(const QString& name) {
    return LinuxPreferenceDomains::currentDesktops().contains(name, Qt::CaseInsensitive);
}

// GNOME's shell, which keeps the hot corner: desktops that borrow GNOME's settings under their own shell name
// themselves beside it.
bool runsGnomeShell() {
    // Whole list entries are compared, ignoring case: "ubuntu:GNOME" passes, while "Budgie:GNOME"
    // fails at the second test.
    return runsDesktop(QStringLiteral("GNOME")) && !runsDesktop(QStringLiteral("Budgie")) &&
           !runsDesktop(QStringLiteral("GNOME-Flashback"));
}

platform::DesktopHotCorner gnomeHotCorner() {
    return {platform::DesktopHotCorner::Corner::topLeft, QStringLiteral("GNOME"), QStringLiteral("Activities Overview"),
            QStringLiteral("Settings \u203a Multitasking \u203a Hot Corner")};
}

} // namespace

LinuxPreferenceDomains::LinuxPreferenceDomains(platform::MainQueue& mainQueue, double gnomeReadingDelaySeconds)
    : m_mainQueue(mainQueue)
    , m_gnomeReadingDelaySeconds(gnomeReadingDelaySeconds) {}

LinuxPreferenceDomains::~LinuxPreferenceDomains() {
    // The delayed task captures this object, so it is cancelled before the members it uses are
    // destroyed.
    m_gnomeReading.cancel();
}

void LinuxPreferenceDomains::synchronize(const QString& domain) {
    (void)domain;
}

std::optional<platform::PropertyValue> LinuxPreferenceDomains::copyValue(const QString& domain,
                                                                         const QString& key) const {
    (void)domain;
    (void)key;
    return std::nullopt;
}

// An unset variable gives an empty list, which matches no desktop and so leads to no hot corners.
QStringList LinuxPreferenceDomains::currentDesktops() {
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
}

HotCornerSwitch* LinuxPreferenceDomains::gnomeSwitch() const {
    std::lock_guard lock(m_mutex);
    if (!m_gnomeSwitchOpened && runsGnomeShell()) {
        // Set before the attempt, so a plug-in without the function is tried once and null stays
        // the answer from then on.
        m_gnomeSwitchOpened = true;
        // GIO comes with the plug-in: a desktop other than GNOME never loads it for this.
        static PluginLibrary plugin(QString::fromLatin1(kDesktopSettingsPlugin));
        if (const auto open = plugin.function<OpenHotCornerSwitch>(kOpenHotCornerSwitch))
            m_gnomeSwitch.reset(open());
    }
    return m_gnomeSwitch.get();
}

std::vector<platform::DesktopHotCorner> LinuxPreferenceDomains::desktopHotCorners() const {
    if (runsGnomeShell()) {
        // The lock must end with this block: gnomeSwitch takes the same non-recursive mutex
        // further down.
        std::lock_guard lock(m_mutex);
        if (!m_gnomeReadingScheduled) {
            m_gnomeReadingScheduled = true;
            // Raised before the task is posted, so that this call and later ones return early
            // instead of loading the plug-in here.
            m_gnomeReadingPending = true;
            // The plug-in brings GIO and GSettings' backend: they load after the start, not during it.
            m_gnomeReading = m_mainQueue.postAfter(m_gnomeReadingDelaySeconds, m_gnomeReadingDelaySeconds / 2,
                                                   [this] { readGnomeSwitch(); });
        }
    }
    if (m_gnomeReadingPending)
        return {};
    // A null switch is not an answer: control goes on to the KDE test and, failing that, to the
    // empty list.
    if (const HotCornerSwitch* gnome = gnomeSwitch())
        return gnome->isOn() ? std::vector{gnomeHotCorner()} : std::vector<platform::DesktopHotCorner>{};
    if (runsDesktop(QStringLiteral("KDE"))) {
        const auto kwinrc = platform::LocalFiles::readAll(XdgDirectories::configHome() + QStringLiteral("/kwinrc"));
        return kwinrc ? kwinCornerEdges(kwinrc.value()) : std::vector<platform::DesktopHotCorner>{};
    }
    return {};
}

void LinuxPreferenceDomains::readGnomeSwitch() const {
    if (HotCornerSwitch* gnome = gnomeSwitch()) {
        // GSettings may announce from another thread's turn of GLib's loop; observers hear it on the main thread.
        gnome->onChange([this, alive = std::weak_ptr<const bool>(m_alive)] {
            m_mainQueue.runOnMainThread([this, alive] {
                if (!alive.expired())
                    m_observers.notify();
            });
        });
    }
    // Lowered before notifying, since an observer that calls desktopHotCorners from its callback
    // would otherwise still get the empty list.
    m_gnomeReadingPending = false;
    m_observers.notify();
}

platform::Subscription LinuxPreferenceDomains::onDesktopHotCornersChange(std::function<void()> changed) {
    return m_observers.add(std::move(changed));
}

} // namespace tessavane::desktop
