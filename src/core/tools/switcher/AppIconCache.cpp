/*
 * Draws application icons on demand and keeps both outcomes, the drawn icon and the failure, under
 * a text key, so that neither is tried again while remembered. The key starts with a prefix for
 * the application, and dropping one application or pruning to a list works by matching that
 * prefix. Window notes use the prefix alone as their key; a changed note drops the application's
 * icons, so the next request draws them again.
 */
#include "AppIconCache.h"

#include <algorithm>
#include <cmath>

namespace tessavane::tools {

QString AppIconCache::prefix(const platform::RunningApplication& application) {
    return application.bundleIdentifier.value_or(QString::number(application.processIdentifier)) + QLatin1Char('_');
}

// Fractions are cut off: 64 points for org.example.App gives "org.example.App_64", and process 412
// without a bundle identifier gives "412_64".
QString AppIconCache::key(const platform::RunningApplication& application, double points) {
    return prefix(application) + QString::number(qint64(points));
}

platform::ApplicationIconRef AppIconCache::icon(const platform::RunningApplication& application, double points) {
    // Tested before the key is made, as converting a NaN or infinite size to an integer is
    // undefined.
    if (!std::isfinite(points) || points <= 0)
        return nullptr;
    const QString iconKey = key(application, points);
    if (const auto it = m_cache.constFind(iconKey); it != m_cache.constEnd())
        return *it;
    if (m_missing.contains(iconKey))
        return nullptr;
    auto drawn = m_runningApplications.applicationIcon(application, int(points * 2));
    if (drawn)
        m_cache.insert(iconKey, drawn);
    else
        m_missing.insert(iconKey);
    return drawn;
}

void AppIconCache::removeIcons(const platform::RunningApplication& application) {
    const QString start = prefix(application);
    m_cache.removeIf([&start](const auto& entry) { return entry.key().startsWith(start); });
    m_missing.removeIf([&start](const QString& key) { return key.startsWith(start); });
    m_windows.remove(start);
}

void AppIconCache::prune(const std::vector<platform::RunningApplication>& keep) {
    QStringList prefixes;
    for (const auto& application : keep)
        prefixes.append(prefix(application));
    const auto dropped = [&prefixes](const QString& key) {
        for (const QString& start : prefixes)
            if (key.startsWith(start))
                return false;
        return true;
    };
    m_cache.removeIf([&dropped](const auto& entry) { return dropped(entry.key()); });
    m_missing.removeIf(dropped);
    m_windows.removeIf([&prefixes](const auto& entry) { return !prefixes.contains(entry.key()); });
}

void AppIconCache::noteWindows(const std::vector<platform::RunningApplication>& applications,
                               const QHash<qint64, std::vector<qint64>>& windowsByProcess) {
    // Several processes of one application share its icons, and so its windows.
    QHash<QString, std::vector<qint64>> noted;
    QHash<QString, const platform::RunningApplication*> owners;
    for (const auto& application : applications) {
        const QString start = prefix(application);
        // The entry is made even when the process shows no window, so an application that lost its
        // last window compares as changed.
        std::vector<qint64>& windows = noted[start];
        const auto shown = windowsByProcess.constFind(application.processIdentifier);
        if (shown != windowsByProcess.constEnd())
            windows.insert(windows.end(), shown->begin(), shown->end());
        owners.insert(start, &application);
    }
    for (auto it = noted.begin(); it != noted.end(); ++it) {
        // Sorted so that a mere change of order does not count: {5, 3} and {9} from two processes
        // become {3, 5, 9}.
        std::sort(it->begin(), it->end());
        const auto last = m_windows.constFind(it.key());
        if (last != m_windows.constEnd() && *last != *it)
            removeIcons(*owners.value(it.key()));
        // Written after the removal, which also erases the old note.
        m_windows.insert(it.key(), *it);
    }
}

} // namespace tessavane::tools
