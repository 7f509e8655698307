#pragma once

#include "core/config/ActionsConfig.h"
#include "platform/api/PreferenceDomains.h"

#include <QString>

#include <optional>

namespace tessavane::test {

/// A set with every position empty, global unless an application is given.
inline ActionSet makeSet(const QString& id, std::optional<QString> bundleID = std::nullopt) {
    ActionSet set;
    set.id = id;
    set.name = id;
    set.targetBundleID = std::move(bundleID);
    return set;
}

/// The compact JSON of one assignment-complete set, with the given activation object.
inline QByteArray setJson(const QString& id, const QString& activation = R"({"method":"none","trigger":"hover"})") {
    const QString a = R"({"actionID":"doNothing"})";
    return QStringLiteral(R"({"id":"%1","name":"%1","corners":{"topLeft":%2,"topRight":%2,"bottomLeft":%2,)"
                          R"("bottomRight":%2},"zones":{"top":%2,"left":%2,"right":%2,"bottom":%2},"activation":%3})")
        .arg(id, a, activation)
        .toUtf8();
}

/// GNOME's hot corner as the Linux desktop reports it.
inline platform::DesktopHotCorner gnomeHotCorner() {
    return {platform::DesktopHotCorner::Corner::topLeft, QStringLiteral("GNOME"), QStringLiteral("Activities Overview"),
            QStringLiteral("Settings \u203a Multitasking \u203a Hot Corner")};
}

} // namespace tessavane::test
