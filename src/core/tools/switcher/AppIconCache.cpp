#include "AppIconCache.h"

#include <cmath>

namespace tessavane::tools {

QString AppIconCache::prefix(const platform::RunningApplication& application) {
    return application.bundleIdentifier.value_or(QString::number(application.processIdentifier)) + QLatin1Char('_');
}

QString AppIconCache::key(const platform::RunningApplication& application, double points) {
    return prefix(application) + QString::number(qint64(points));
}

platform::ApplicationIconRef AppIconCache::icon(const platform::RunningApplication& application, double points) {
    if (!std::isfinite(points) || points <= 0)
        return nullptr;
    const QString iconKey = key(application, points);
    if (const auto it = m_cache.constFind(iconKey); it != m_cache.constEnd())
        return *it;
    auto drawn = m_runningApplications.applicationIcon(application, int(points * 2));
    if (drawn)
        m_cache.insert(iconKey, drawn);
    return drawn;
}

void AppIconCache::removeIcons(const platform::RunningApplication& application) {
    const QString start = prefix(application);
    m_cache.removeIf([&start](const auto& entry) { return entry.key().startsWith(start); });
}

void AppIconCache::prune(const std::vector<platform::RunningApplication>& keep) {
    QStringList prefixes;
    for (const auto& application : keep)
        prefixes.append(prefix(application));
    m_cache.removeIf([&prefixes](const auto& entry) {
        for (const QString& start : prefixes)
            if (entry.key().startsWith(start))
                return false;
        return true;
    });
}

} // namespace tessavane::tools
