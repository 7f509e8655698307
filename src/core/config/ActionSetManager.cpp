/*
 * Keeps the action sets in memory in step with one JSON file. Loading takes the user's file when
 * it decodes; an unreadable one is moved aside before the bundled defaults replace it, and it
 * stays in place when that move fails. Each edit changes the published list first, which notifies
 * subscribers, and then rewrites the whole file. Lookups read the same list and prefer an
 * application's own sets to the global ones.
 */
#include "ActionSetManager.h"

#include "ActionsConfig.h"
#include "SystemHotCornersManager.h"

#include <algorithm>

namespace tessavane {

namespace {
const QString kDefaultConfigResource = QStringLiteral("default-config.json");
} // namespace

ActionSetManager::ActionSetManager(platform::MainQueue& mainQueue, platform::FileSystem& files,
                                   platform::Console& console, platform::Clock& clock, platform::Launcher& launcher,
                                   SystemHotCornersManager& hotCorners)
    : actionSets(mainQueue)
    , m_files(files)
    , m_console(console)
    , m_clock(clock)
    , m_launcher(launcher)
    , m_hotCorners(hotCorners) {
    // Runs in the body because loading uses the services bound in the initialiser list.
    // Subscribers can attach only after this first load, so they see its outcome as the current
    // value.
    loadConfig();
}

QString ActionSetManager::configFolder() const {
    return m_files.applicationSupportFolder() + QStringLiteral("/Tessavane");
}

QString ActionSetManager::configURL() const {
    return configFolder() + QStringLiteral("/config.json");
}

void ActionSetManager::loadConfig() {
    auto& files = m_files;
    const QString path = configURL();
    // A save cut short (a crash, a kill, a power cut) leaves its temporary file behind.
    files.removeLeftoverTemporaries(path);
    if (!files.exists(path)) {
        loadDefaultConfig();
        return;
    }
    const auto bytes = files.readAll(path);
    // The empty failure is only a placeholder for an unread file: the message below then takes the
    // read error instead.
    const auto config = bytes ? ActionsConfig::fromJson(bytes.value()) : platform::Result<ActionsConfig>::failure({});
    if (config) {
        actionSets.set(config.value().actionSets);
        return;
    }
    const QString error = bytes ? config.error() : bytes.error();
    // The user's file is kept aside before the defaults are written over it.
    const auto backup = keepBrokenConfig();
    if (!backup) {
        m_console.line(QStringLiteral("Failed to load config %1; it could not be kept aside (%2), so it "
                                      "was left in place and the default sets are used for now")
                           .arg(error, backup.error()));
        // Only memory is filled here. loadDefaultConfig would write the defaults over the very
        // file that could not be moved.
        adoptDefaultConfig();
        return;
    }
    m_console.line(
        QStringLiteral("Failed to load config %1; the unreadable file was kept as %2").arg(error, backup.value()));
    loadDefaultConfig();
}

// The name carries the clock's time to the second, for example config.json.broken-20240309-140507.
// If that exists, the suffixes -2, -3 and so on are tried until one is free, so an earlier backup
// is not overwritten.
platform::Result<QString> ActionSetManager::keepBrokenConfig() {
    const QString base =
        configURL() + QStringLiteral(".broken-") + m_clock.now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = base;
    for (int n = 2; m_files.exists(candidate); ++n)
        candidate = base + QStringLiteral("-%1").arg(n);
    const auto moved = m_files.moveItem(configURL(), candidate);
    if (!moved)
        return platform::Result<QString>::failure(moved.error());
    return candidate;
}

QByteArray ActionSetManager::adoptDefaultConfig() {
    const auto bytes = m_files.resource(kDefaultConfigResource);
    // Neither call to fatal may return, as the lines after each one use the value that was just
    // found missing.
    if (!bytes)
        m_console.fatal(QStringLiteral("Could not find default-config.json"));
    const auto config = ActionsConfig::fromJson(*bytes);
    if (!config)
        m_console.fatal(QString());
    actionSets.set(config.value().actionSets);
    // Handing back the raw bytes lets the caller write an exact copy of the resource instead of a
    // re-encoded one.
    return *bytes;
}

void ActionSetManager::loadDefaultConfig() {
    const QByteArray bytes = adoptDefaultConfig();
    // A read-only or full disk must not stop the program at every start: the defaults stay in memory.
    auto written = ensureConfigDirectory();
    // The write is attempted only once the folder exists; a failure of either step ends up in the
    // same message.
    if (written)
        written = m_files.writeAtomically(configURL(), bytes);
    if (!written)
        m_console.line(QStringLiteral("Failed to save config: ") + written.error());
}

platform::Result<void> ActionSetManager::ensureConfigDirectory() {
    return m_files.createFolders(configFolder());
}

// Reads the published list at the moment of the call, so it must follow the change it is meant to
// store. The sets in memory stay as they are when writing fails.
void ActionSetManager::saveConfig() {
    const QByteArray bytes = ActionsConfig{actionSets.get()}.toJson();
    const auto written = m_files.writeAtomically(configURL(), bytes);
    if (!written)
        m_console.line(QStringLiteral("Failed to save config: ") + written.error());
}

void ActionSetManager::revealConfigInFinder() {
    const QString path = configURL();
    if (m_files.exists(path))
        m_launcher.revealInFileManager({path});
}

void ActionSetManager::assignAction(const QString& actionID, const std::optional<QString>& input,
                                    CornerPosition::Corner position, const QString& setID) {
    if (m_hotCorners.isOccupied(position))
        return;
    const auto& sets = actionSets.get();
    const auto found = std::find_if(sets.begin(), sets.end(), [&](const ActionSet& s) { return s.id == setID; });
    if (found == sets.end())
        return;
    // An index is carried over because the search ran on the const list, while modify hands out
    // the mutable one.
    const auto index = static_cast<size_t>(found - sets.begin());
    actionSets.modify([&](std::vector<ActionSet>& all) {
        // Replaces the whole assignment, so passing no input also drops the one stored before.
        all[index].assignment(position) = ActionAssignment{actionID, input};
    });
    saveConfig();
}

// With a global set G, a set M for "com.example.mail" and a global set H, asking for
// "COM.Example.Mail" gives M alone. Any other application, or none, gives G and H. The result is
// empty when no global set exists either.
std::vector<const ActionSet*>
ActionSetManager::applicableActionSetPointers(const std::optional<QString>& bundleID) const {
    std::vector<const ActionSet*> result;
    if (bundleID) {
        for (const ActionSet& s : actionSets.get())
            if (s.targetBundleID && s.targetBundleID->compare(*bundleID, Qt::CaseInsensitive) == 0)
                result.push_back(&s);
        if (!result.empty())
            return result;
    }
    for (const ActionSet& s : actionSets.get())
        if (!s.targetBundleID)
            result.push_back(&s);
    return result;
}

// Copies the sets, so the result stays usable after the list changes, unlike the pointers.
std::vector<ActionSet> ActionSetManager::applicableActionSets(const std::optional<QString>& bundleID) const {
    std::vector<ActionSet> result;
    for (const ActionSet* set : applicableActionSetPointers(bundleID))
        result.push_back(*set);
    return result;
}

} // namespace tessavane
