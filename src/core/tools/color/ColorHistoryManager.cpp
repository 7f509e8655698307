/*
 * Keeps the recent colours as a list of texts in the user defaults, with no copy in memory: adding
 * and reading both go back to the stored array. Adding formats the colour, rebuilds the list
 * around the new text, stores it and then notifies.
 */
#include "ColorHistoryManager.h"

#include "ColorFormats.h"

namespace tessavane::tools {

QStringList storedTextList(const platform::UserDefaults& userDefaults, const QString& key) {
    const auto stored = userDefaults.arrayValue(key);
    if (!stored)
        return {};
    QStringList texts;
    for (const auto& element : *stored) {
        const auto text = element.text();
        // One element of another kind discards the texts gathered so far, so the next added colour
        // starts a new list.
        if (!text)
            return {};
        texts.append(*text);
    }
    return texts;
}

ColorHistoryManager::ColorHistoryManager(platform::UserDefaults& userDefaults, const platform::ColorSampler& spaces)
    : m_userDefaults(userDefaults)
    , m_spaces(spaces) {}

void ColorHistoryManager::addColor(const platform::Color& color) {
    const QString text = formatColor(color, currentColorFormat(m_userDefaults), m_spaces);
    // Adding B to A, B, C gives B, A, C.
    QStringList list{text};
    for (const QString& entry : storedTextList(m_userDefaults, key()))
        if (entry != text)
            list.append(entry);
    if (list.size() > kLimit)
        list = list.mid(0, kLimit);
    platform::PropertyValue::Array stored;
    for (const QString& entry : list)
        stored.emplace_back(entry);
    m_userDefaults.set(key(), stored);
    // Views read the stored list when told, so they are told after it is stored.
    m_observers.notify();
}

QStringList ColorHistoryManager::history() const {
    return storedTextList(m_userDefaults, key());
}

} // namespace tessavane::tools
