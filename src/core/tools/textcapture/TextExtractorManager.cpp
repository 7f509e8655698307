/*
 * Reads and writes the history through the settings on each call, so objects on the same defaults
 * share one list.
 */
#include "TextExtractorManager.h"

#include "core/settings/SettingsReader.h"
#include "core/settings/SettingsWriter.h"
#include "platform/api/Pasteboard.h"

namespace tessavane::tools {

TextExtractorManager::TextExtractorManager(platform::UserDefaults& defaults) : m_defaults(defaults) {}

void TextExtractorManager::add(const QString& text) {
    const QStringList stored = settings::SettingsReader(m_defaults).recentTextExtractions();
    platform::PropertyValue::Array updated{text};
    for (const QString& entry : stored) {
        // The new text already counts as one: of 20 other stored entries 19 are kept and the
        // oldest drops out. An equal entry is skipped and takes no place.
        if (static_cast<int>(updated.size()) == maximumCount)
            break;
        if (entry != text)
            updated.emplace_back(entry);
    }
    m_willChange.notify();
    settings::SettingsWriter(m_defaults).write(settings::Setting::recentTextExtractions, updated);
}

QStringList TextExtractorManager::recentTexts() const {
    // Cut again on reading, since the stored list may be longer than the maximum.
    return settings::SettingsReader(m_defaults).recentTextExtractions().mid(0, maximumCount);
}

platform::Subscription TextExtractorManager::observeWillChange(std::function<void()> observer) {
    return m_willChange.add(std::move(observer));
}

void TextExtractorManager::copyToPasteboard(platform::Pasteboard& pasteboard, const QString& text) {
    pasteboard.clearContents();
    pasteboard.setString(text);
}

} // namespace tessavane::tools
