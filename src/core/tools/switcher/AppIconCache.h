#pragma once

#include "platform/api/ApplicationIcon.h"
#include "platform/api/RunningApplication.h"
#include "platform/api/RunningApplications.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

namespace tessavane::tools {

/// The switcher's application icons, drawn once per application and point size at twice that size in pixels.
/// Main thread only.
class AppIconCache {
public:
    explicit AppIconCache(platform::RunningApplications& runningApplications)
        : m_runningApplications(runningApplications) {}

    static std::shared_ptr<AppIconCache> shared();

    /// The icons asked for while one lives are looked up together: what they share is read once.
    class Batch : public platform::RunningApplications::ReadingBatch {
    public:
        explicit Batch(AppIconCache& cache) : ReadingBatch(cache.m_runningApplications) {}
    };

    /// The key of an icon: the bundle identifier (else the decimal process id), "_" and the whole points.
    static QString key(const platform::RunningApplication& application, double points);

    /// The application's icon at the size in points; null when the size is not a finite positive number or no image
    /// could be drawn. That no image could be drawn is remembered as well (apart from the icons), until the
    /// application's icons are dropped.
    platform::ApplicationIconRef icon(const platform::RunningApplication& application, double points);
    /// Forgets every size of the application's icon.
    void removeIcons(const platform::RunningApplication& application);
    /// Keeps only the icons of these applications.
    void prune(const std::vector<platform::RunningApplication>& keep);
    /// Notes the windows each application shows (by process); an application whose windows changed since the last
    /// note has its icons dropped, as they may come from those windows.
    void noteWindows(const std::vector<platform::RunningApplication>& applications,
                     const QHash<qint64, std::vector<qint64>>& windowsByProcess);
    void clear() {
        m_cache.clear();
        m_missing.clear();
        m_windows.clear();
    }
    int size() const { return int(m_cache.size()); }
    bool contains(const QString& key) const { return m_cache.contains(key); }

private:
    static QString prefix(const platform::RunningApplication& application);

    platform::RunningApplications& m_runningApplications;
    QHash<QString, platform::ApplicationIconRef> m_cache;
    // The keys of icons that could not be drawn.
    QSet<QString> m_missing;
    // The windows last noted, by key prefix.
    QHash<QString, std::vector<qint64>> m_windows;
};

} // namespace tessavane::tools
