#pragma once

#include "platform/api/Color.h"
#include "platform/api/ColorSampler.h"
#include "platform/api/ObserverList.h"
#include "platform/api/UserDefaults.h"

#include <QString>
#include <QStringList>

namespace tessavane::tools {

/// The recent colours: texts in the user defaults under "RecentColors", newest first, at most 20, no two equal. Each
/// keeps the format that was current when it was added. Main thread only.
class ColorHistoryManager {
public:
    static constexpr int kLimit = 20;

    ColorHistoryManager(platform::UserDefaults& userDefaults, const platform::ColorSampler& spaces);
    /// The process-wide history, wired from the registry.
    static ColorHistoryManager& shared();

    static QString key() { return QStringLiteral("RecentColors"); }

    /// Formats the colour in the current format and puts the text first, dropping an equal entry and any beyond the
    /// limit; observers are told once the new list is stored.
    void addColor(const platform::Color& color);
    /// The stored history; empty when the value is missing or is not an array of texts.
    QStringList history() const;
    /// Called after every change `addColor` makes.
    platform::Subscription onChange(std::function<void()> observer) { return m_observers.add(std::move(observer)); }

private:
    platform::UserDefaults& m_userDefaults;
    const platform::ColorSampler& m_spaces;
    platform::ObserverList<> m_observers;
};

/// The texts of a stored array, or nothing when the value is missing or any element is not a text.
QStringList storedTextList(const platform::UserDefaults& userDefaults, const QString& key);

} // namespace tessavane::tools
