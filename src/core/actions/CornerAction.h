#pragma once

#include "core/actions/Performs.h"
#include "core/common/TextEnum.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessavane {

/// The group of a catalogue entry; stored by its text.
enum class ActionCategory {
    system,
    app,
    file,
    template_,
    tool,
    capture,
    media,
    window
};

/// What the user supplies when assigning an entry.
enum class ActionInputType {
    none,
    text,
    url,
    application,
    folder,
    file,
    hotkey,
    appleScript
};

/// One entry of the fixed action catalogue.
struct CornerAction {
    using Perform = void (*)(const actions::ActionContext& context, const ActionInput& input);

    QString id;
    QString title;
    QString description;
    /// The symbol shown with the entry.
    QString iconName;
    ActionCategory category;
    ActionInputType inputType;
    std::optional<QString> inputPrompt;
    /// The entry's work.
    Perform operation;

    /// Runs the entry's work with the input on the context. Every entry of the catalogue has its work.
    void perform(const actions::ActionContext& context, const ActionInput& input) const;

    /// The 77 entries, in their fixed order.
    static const std::vector<CornerAction>& catalogue();
    /// The first entry whose id equals the text exactly; none otherwise.
    static const CornerAction* find(const QString& id);
};

template <> struct EnumTexts<ActionCategory> {
    static constexpr std::array<std::pair<ActionCategory, std::string_view>, 8> table{
        {{ActionCategory::system, "system"},
         {ActionCategory::app, "app"},
         {ActionCategory::file, "file"},
         {ActionCategory::template_, "template"},
         {ActionCategory::tool, "tool"},
         {ActionCategory::capture, "capture"},
         {ActionCategory::media, "media"},
         {ActionCategory::window, "window"}}};
};

} // namespace tessavane
