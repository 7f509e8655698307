#pragma once

#include "platform/api/ObserverList.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace tessavane::platform {
class Pasteboard;
class UserDefaults;
} // namespace tessavane::platform

namespace tessavane::tools {

/// The texts extractions put on the pasteboard, newest first, kept in the user defaults (never in memory): at most
/// `maximumCount`, no two equal.
class TextExtractorManager {
public:
    static constexpr int maximumCount = 20;

    explicit TextExtractorManager(platform::UserDefaults& defaults);
    static std::shared_ptr<TextExtractorManager> shared();

    /// Puts the text, unchanged, at the front of the history, removing an equal entry and the entries beyond the
    /// maximum. Observers are told before the history is stored.
    void add(const QString& text);
    /// The stored history's first entries (none when nothing or something other than texts is stored).
    QStringList recentTexts() const;
    /// Called before each change of the history, on the thread that changes it (the main thread).
    platform::Subscription observeWillChange(std::function<void()> observer);

    /// Replaces the pasteboard's contents with the text; the outcome is not reported. The history does not change.
    static void copyToPasteboard(platform::Pasteboard& pasteboard, const QString& text);

private:
    platform::UserDefaults& m_defaults;
    platform::ObserverList<> m_willChange;
};

} // namespace tessavane::tools
