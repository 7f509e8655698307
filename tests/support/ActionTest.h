#pragma once

#include "SimTest.h"
#include "core/actions/CornerAction.h"

namespace tessavane::test {

/// Fires catalogue entries on the simulated desktop, with toasts on, and lets all their work finish.
class ActionTest : public SimTest {
protected:
    using Toast = std::pair<QString, QString>;

    ActionTest() { sim().userDefaults().set("showToastNotifications", true); }

    /// Runs the entry's perform with the input, then every queued step that is due, background work included.
    void fire(const QString& id, const ActionInput& input = std::nullopt) {
        const CornerAction* action = CornerAction::find(id);
        ASSERT_NE(action, nullptr) << id.toStdString();
        action->perform(context(), input);
        settle();
    }

    /// What the actions work with on the simulated desktop.
    actions::ActionContext context() { return actions::ActionContext::shared(); }

    /// Lets background work and due main-queue work run until nothing is left.
    void settle() {
        while (sim().backgroundQueue().drain() + sim().mainQueue().runUntilIdle() > 0) {
        }
    }

    /// Moves the virtual clock on, running whatever comes due (background work included).
    void wait(double seconds) {
        sim().mainQueue().advance(seconds);
        settle();
    }

    /// The toasts shown since the last call, as (message, symbol).
    std::vector<Toast> toasts() {
        auto& shown = surfaces().toastsShown;
        std::vector<Toast> result(shown.begin() + static_cast<long>(m_seenToasts), shown.end());
        m_seenToasts = shown.size();
        return result;
    }

    static Toast failure(const QString& message) { return {message, QStringLiteral("x.circle.fill")}; }

private:
    size_t m_seenToasts = 0;
};

} // namespace tessavane::test
