#pragma once

#include "core/config/ActionSetManager.h"
#include "core/engine/TriggerEngine.h"
#include "support/Builders.h"
#include "support/SimTest.h"

#include <QUrl>

namespace tessavane::test {

/// A running trigger engine on the simulated desktop (one 1440 × 900 display), with sets whose positions open
/// addresses that name the set and the position, so a test sees exactly what fired.
class EngineTest : public SimTest {
protected:
    using C = CornerPosition::Corner;
    static constexpr std::uint64_t none = 0;
    static constexpr std::uint64_t command = platform::ModifierFlag::command;
    static constexpr std::uint64_t option = platform::ModifierFlag::option;
    static constexpr std::uint64_t shift = platform::ModifierFlag::shift;
    static constexpr std::uint64_t capsLock = platform::ModifierFlag::capsLock;

    /// Points inside the default display's trigger rectangles, and one far from all of them.
    static constexpr QPointF topLeft{5, 895};
    static constexpr QPointF topRight{1435, 895};
    static constexpr QPointF bottomLeft{5, 5};
    static constexpr QPointF top{720, 895};
    static constexpr QPointF farAway{720, 450};

    /// A set that opens "https://fire.test/<set>/<position>" at each of the given positions.
    static ActionSet firingSet(const QString& id, std::initializer_list<C> positions,
                               ActivationTrigger trigger = ActivationTrigger::hover,
                               std::optional<ModifierKey> modifier = std::nullopt,
                               std::optional<QString> bundleID = std::nullopt) {
        ActionSet set = makeSet(id, std::move(bundleID));
        for (C p : positions)
            set.assignment(p) = {QStringLiteral("openWebsite"),
                                 QStringLiteral("https://fire.test/%1/%2").arg(id, toText(p))};
        set.activation.trigger = trigger;
        if (modifier) {
            set.activation.method = ActivationMethod::modifier;
            set.activation.modifierKey = modifier;
        }
        return set;
    }

    /// Writes the configuration, then starts the store and the engine as start-up does.
    void start(std::vector<ActionSet> sets) {
        writeFile(configPath(), ActionsConfig{std::move(sets)}.toJson());
        lifecycle().start();
        settle();
    }

    sim::SimEventMonitors& input() { return sim().eventMonitors(); }
    void settle() { sim().mainQueue().runUntilIdle(); }
    void moveTo(const QPointF& p) {
        input().movePointer(p);
        settle();
    }
    void clickAt(const QPointF& p) {
        input().warpPointer(p);
        input().click();
        settle();
    }
    void hold(std::uint64_t flags) {
        input().setModifierFlags(flags);
        settle();
    }

    /// What fired so far, as "<set>/<position>", in order; then forgets it.
    QStringList fired() {
        QStringList result;
        const auto& urls = sim().launcher().openedUrls();
        for (size_t i = m_seen; i < urls.size(); ++i)
            result << urls[i].path().mid(1);
        m_seen = urls.size();
        return result;
    }

    int monitors(platform::EventType type) {
        return input().monitorCount(type, true) + input().monitorCount(type, false);
    }
    /// The engine the lifecycle made at start.
    TriggerEngine& engine() { return *lifecycle().triggerEngine(); }
    ActionSetManager& store() { return ActionSetManager::shared(); }

    static platform::RunningApplication app(const QString& id, const std::optional<QString>& path = std::nullopt) {
        return {id, path ? path : QStringLiteral("/usr/share/applications/%1.desktop").arg(id), id, 42};
    }

private:
    size_t m_seen = 0;
};

} // namespace tessavane::test
