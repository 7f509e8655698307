#pragma once

#include "core/common/TextEnum.h"
#include "core/config/ActionSet.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace tessavane {

class ActionSetManager;

/// The sheet that creates an action set: global or bound to one application, with its name and activation. Every
/// new set starts with its eight positions empty; creating appends it to the store, saves and closes. The state is
/// made once with the sheet and lives until it closes. Main thread only.
class ActionSetCreator {
public:
    /// The kind of set to create.
    enum class ActionSetType {
        global,
        application
    };

    /// How an application is chosen and identified; given by whoever builds the sheet.
    struct Applications {
        /// Lets the user pick an installed application; its path (a desktop entry), or none when cancelled.
        std::function<std::optional<QString>()> chooseApplication;
        /// The application identifier of the application at a path; none when it has none.
        std::function<std::optional<QString>(const QString& path)> bundleIdentifierOf;
    };

    /// Starts from the initial state with a new upper-case UUID as the new set's id.
    ActionSetCreator(ActionSetManager& store, Applications applications);

    ActionSetType actionSetType() const { return m_actionSetType; }
    void setActionSetType(ActionSetType type) { m_actionSetType = type; }
    /// The application row shows only for an application set.
    bool showsApplicationRow() const { return m_actionSetType == ActionSetType::application; }

    /// The name shown for the chosen application; "Choose Application" before any choice.
    const QString& selectedAppName() const { return m_selectedAppName; }
    const std::optional<QString>& selectedBundleID() const { return m_selectedBundleID; }
    /// Asks for an application. A cancelled choice changes nothing; otherwise the name becomes the file's name
    /// without its extension and the identifier that of the application there, or none; an earlier choice is
    /// replaced either way.
    void chooseApplication();

    const QString& actionSetName() const { return m_actionSetName; }
    void setActionSetName(const QString& name) { m_actionSetName = name; }
    const QString& actionSetID() const { return m_actionSetID; }

    ActivationMethod activationMethod() const { return m_activationMethod; }
    void setActivationMethod(ActivationMethod method) { m_activationMethod = method; }
    /// The modifier picker shows only while the method is "modifier"; the key is kept while it is hidden.
    bool showsModifierPicker() const { return m_activationMethod == ActivationMethod::modifier; }
    ModifierKey modifierKey() const { return m_modifierKey; }
    void setModifierKey(ModifierKey key) { m_modifierKey = key; }
    ActivationTrigger activationTrigger() const { return m_activationTrigger; }
    void setActivationTrigger(ActivationTrigger trigger) { m_activationTrigger = trigger; }

    /// "Create Set" is enabled while the name holds more than white space and line breaks.
    bool canCreate() const;
    /// The set "Create Set" would add.
    ActionSet newSet() const;
    /// Appends the new set to the store as one change of its list and saves. Refused (nothing added, nothing saved)
    /// for an application set without an application identifier and for a blank name. True when the sheet closes.
    bool createSet();

    static const QString& chooseApplicationText();

private:
    ActionSetManager& m_store;
    Applications m_applications;
    ActionSetType m_actionSetType = ActionSetType::global;
    QString m_selectedAppName;
    std::optional<QString> m_selectedBundleID;
    QString m_actionSetName;
    QString m_actionSetID;
    ActivationMethod m_activationMethod = ActivationMethod::none;
    ActivationTrigger m_activationTrigger = ActivationTrigger::hover;
    ModifierKey m_modifierKey = ModifierKey::command;
};

template <> struct EnumTexts<ActionSetCreator::ActionSetType> {
    using T = ActionSetCreator::ActionSetType;
    static constexpr std::array<std::pair<T, std::string_view>, 2> table{
        {{T::global, "Global"}, {T::application, "Application"}}};
};

} // namespace tessavane
