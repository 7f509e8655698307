/*
 * Translates shortcuts between their stored JSON, the `RecordedShortcut` value and display text.
 * Reading and writing share `defaultsKey` and the same two JSON names, which must stay in step or
 * stored shortcuts are no longer found. The registry holds no state: each call works on the
 * defaults it is given.
 */
#include "ShortcutRegistry.h"

#include "platform/api/KeyCodes.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tessavane {

QString ShortcutRegistry::defaultsKey(const QString& name) {
    return QStringLiteral("TessavaneShortcuts_") + name;
}

std::optional<RecordedShortcut> ShortcutRegistry::shortcut(platform::UserDefaults& userDefaults, const QString& name) {
    const auto stored = userDefaults.value(defaultsKey(name));
    if (!stored)
        return std::nullopt;
    // `setShortcut` writes text, but a value held as bytes is read too and takes precedence.
    const QByteArray json = stored->bytes() ? *stored->bytes() : stored->text().value_or(QString()).toUtf8();
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    const QJsonValue key = object.value(QStringLiteral("carbonKeyCode"));
    const QJsonValue modifiers = object.value(QStringLiteral("carbonModifiers"));
    // Broken JSON, or JSON that is no object, gives an empty object above, so it ends here as no
    // shortcut, like a missing number.
    if (!key.isDouble() || !modifiers.isDouble())
        return std::nullopt;
    return RecordedShortcut{key.toInt(), modifiers.toInt()};
}

void ShortcutRegistry::setShortcut(platform::UserDefaults& userDefaults, const QString& name,
                                   const std::optional<RecordedShortcut>& shortcut) {
    auto& defaults = userDefaults;
    // An empty optional clears the entry, so a later `shortcut` call finds nothing.
    if (!shortcut) {
        defaults.remove(defaultsKey(name));
        return;
    }
    const QJsonObject object{{QStringLiteral("carbonKeyCode"), shortcut->carbonKeyCode},
                             {QStringLiteral("carbonModifiers"), shortcut->carbonModifiers}};
    defaults.set(defaultsKey(name), QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

QString ShortcutRegistry::displayText(const RecordedShortcut& shortcut) {
    QString text;
    // The bits are tested in display order, not by value: 2304 is 2048 + 256 and gives "⌥⌘".
    const int m = shortcut.carbonModifiers;
    if (m & RecordedShortcut::control)
        text += QStringLiteral("⌃");
    if (m & RecordedShortcut::option)
        text += QStringLiteral("⌥");
    if (m & RecordedShortcut::shift)
        text += QStringLiteral("⇧");
    if (m & RecordedShortcut::command)
        text += QStringLiteral("⌘");
    return text + platform::KeyCodes::displayText(shortcut.carbonKeyCode);
}

} // namespace tessavane
