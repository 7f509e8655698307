#pragma once

#include "core/config/ActionSet.h"
#include "platform/api/ObserverList.h"
#include "platform/api/Subscription.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tessavane {

class ActionSetManager;

/// The sheet that lists every action set, changes each set's activation and deletes any set but "global". It keeps
/// no state: its rows are rebuilt from the store at every publication, and each change starts from the copy of the
/// set its row was built from, then saves the whole configuration. Names, applications, assignments and the
/// selected set are never touched. Main thread only.
class ActionSetEditor {
public:
    explicit ActionSetEditor(ActionSetManager& store);
    ActionSetEditor(const ActionSetEditor&) = delete;
    ActionSetEditor& operator=(const ActionSetEditor&) = delete;

    /// One group of the sheet: the row copy and what its line and pickers show.
    struct Row {
        ActionSet set;
        /// Every set but the one whose id is exactly "global".
        bool showsDeleteButton = false;
        /// The method picker's choice; none for a keyboard-shortcut method, which the picker does not offer.
        std::optional<ActivationMethod> shownMethod;
        /// Only while the method is "modifier".
        bool showsModifierPicker = false;
        /// The set's key, Command when it has none.
        ModifierKey shownModifierKey = ModifierKey::command;
    };
    /// One row per set, in store order.
    std::vector<Row> rows() const;
    static Row rowFor(const ActionSet& set);

    /// The method becomes `method`; the key stays (Command when there was none) for "modifier" and goes otherwise.
    void setMethod(ActivationMethod method, const ActionSet& rowCopy);
    void setModifierKey(ModifierKey key, const ActionSet& rowCopy);
    void setTrigger(ActivationTrigger trigger, const ActionSet& rowCopy);
    /// Removes every set with the id unless the id is "global", then saves, whether or not a set went.
    void deleteSet(const QString& id);

    /// Called at every publication of the sets, after which the rows must be rebuilt.
    platform::Subscription onChange(std::function<void()> observer) { return m_changed.add(std::move(observer)); }

    static const QString& sectionTitle();

private:
    /// Replaces the activation of the first set with the row copy's id and saves; nothing when no set has it.
    void replaceActivation(const ActionSet& rowCopy, const SetActivation& activation);

    ActionSetManager& m_store;
    platform::ObserverList<> m_changed;
    // Last, so the observation ends before the members it uses go.
    platform::Subscription m_subscription;
};

} // namespace tessavane
