/*
 * Holds one definition per setting and turns what the user defaults hold into a value of the right
 * kind. readSetting passes a stored value to accepted, which picks a check or conversion by the
 * definition's reading, and falls back to the default when nothing is stored or the value is
 * refused. The definitions sit in one constant array indexed by the numeric value of Setting, so
 * definitionOf needs no search as long as rows and enumerators keep the same order.
 */
#include "SettingsTable.h"

#include "ColorFormat.h"
#include "OverlayColor.h"
#include "SoundEffect.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstddef>

namespace tessavane::settings {

namespace {

using platform::PropertyValue;
using Kind = PropertyValue::Kind;

// Enumeration rows carry this function for their own E, so accepted can check a text without
// knowing the enum type.
template <typename E> bool namesCaseOf(const QString& text) {
    return fromText<E>(text).has_value();
}

// The default is kept as the case's text because an enumeration is stored as Kind::Text; for
// SoundEffect::purr that is "Purr".
template <typename E> SettingDefinition enumeration(Setting setting, const char* key, E defaultCase) {
    return {setting,        QString::fromUtf8(key), Kind::Text, toText(defaultCase), Reading::enumerationText,
            &namesCaseOf<E>};
}

// Sets no case check, so it suits the readings other than enumerationText: accepted refuses every
// text for an enumeration row without a check.
SettingDefinition row(Setting setting, const char* key, Kind kind, PropertyValue defaultValue, Reading reading) {
    return {setting, QString::fromUtf8(key), kind, std::move(defaultValue), reading};
}

// Built once, on first use; never changed afterwards, so any thread may read it.
const std::array<SettingDefinition, 25>& table() {
    using enum Setting;
    using enum Reading;
    // Row order must follow the enumerators of Setting, because definitionOf uses the enumerator's
    // value as the index. A new setting needs its row at the matching place and a larger array
    // size. Values are stored under the key strings exactly as spelled here, the capital in
    // "RecentColors" included, so changing a key leaves earlier stored values unread.
    static const std::array<SettingDefinition, 25> rows{{
        row(autoUpdate, "autoUpdate", Kind::Boolean, false, booleanOrNumber),
        row(showInDock, "showInDock", Kind::Boolean, false, booleanOrNumber),
        row(showMenuBarExtra, "showMenuBarExtra", Kind::Boolean, true, booleanOrNumber),
        row(hasConfiguredInitialSettingsDefaults, "hasConfiguredInitialSettingsDefaults", Kind::Boolean, false,
            generalBoolean),
        row(hasShownTour, "hasShownTour", Kind::Boolean, false, generalBoolean),
        row(cornerTriggerSensitivity, "cornerTriggerSensitivity", Kind::Real, 7.0, number),
        row(zoneTriggerSensitivity, "zoneTriggerSensitivity", Kind::Real, 7.0, number),
        row(delayTimer, "delayTimer", Kind::Real, 0.0, number),
        row(ignoredAppPaths, "ignoredAppPaths", Kind::Bytes, QByteArray(), bytes),
        row(playSoundEffect, "playSoundEffect", Kind::Boolean, false, generalBoolean),
        enumeration(selectedSoundEffect, "selectedSoundEffect", SoundEffect::purr),
        row(showVisualFeedback, "showVisualFeedback", Kind::Boolean, false, generalBoolean),
        row(visualDismissTimer, "visualDismissTimer", Kind::Real, 3.0, number),
        enumeration(visualOverlayColor, "visualOverlayColor", OverlayColor::red),
        row(showToastNotifications, "showToastNotifications", Kind::Boolean, false, booleanOrNumber),
        row(dismissOnClick, "dismissOnClick", Kind::Boolean, true, booleanOrNumber),
        row(autoDismissTimer, "autoDismissTimer", Kind::Real, 3.0, number),
        row(showRecentText, "showRecentText", Kind::Boolean, false, booleanOrNumber),
        row(showRecentColors, "showRecentColors", Kind::Boolean, false, booleanOrNumber),
        enumeration(colorFormat, "colorFormat", ColorFormat::hex),
        row(recentColors, "RecentColors", Kind::Array, PropertyValue::Array{}, textList),
        row(recentTextExtractions, "RecentTextExtractions", Kind::Array, PropertyValue::Array{}, textList),
        row(favoriteActionIDs, "favoriteActionIDs", Kind::Dictionary, PropertyValue::Dictionary{}, textDictionary),
        row(selectedActionSet, "selectedActionSet", Kind::Text, "global", text),
        row(lastChosenPath, "lastChosenPath", Kind::Text, "", text),
    }};
    return rows;
}

bool isNumber(const PropertyValue& value) {
    return value.kind() == Kind::Integer || value.kind() == Kind::Real;
}

bool isText(const PropertyValue& value) {
    return value.kind() == Kind::Text;
}

// The value as the reading takes it; absent when the reading does not accept it.
std::optional<PropertyValue> accepted(const SettingDefinition& definition, const PropertyValue& value) {
    switch (definition.reading) {
    case Reading::number:
        // An integer is read as a double, so a stored 5 for delayTimer gives 5.0, while the text
        // "5" or a boolean is refused and gives the default 0.0.
        if (isNumber(value))
            return value.doubleReading();
        return std::nullopt;
    case Reading::booleanOrNumber:
        // Numbers pass here but text does not, whereas generalBoolean leaves the choice to
        // boolReading.
        if (value.kind() == Kind::Boolean || isNumber(value))
            return value.boolReading();
        return std::nullopt;
    case Reading::generalBoolean:
        return value.boolReading();
    case Reading::text:
        if (isText(value))
            return value;
        return std::nullopt;
    case Reading::enumerationText:
        // A text that names no case is refused, so the result can be turned back into the enum.
        if (isText(value) && definition.namesCase && definition.namesCase(*value.text()))
            return value;
        return std::nullopt;
    case Reading::bytes:
        if (value.kind() == Kind::Bytes)
            return value;
        return std::nullopt;
    case Reading::textList:
        // One element that is not text refuses the whole list instead of being dropped; an empty
        // list passes.
        if (const auto* array = value.array(); array && std::all_of(array->begin(), array->end(), isText))
            return value;
        return std::nullopt;
    case Reading::textDictionary:
        if (const auto* dictionary = value.dictionary();
            dictionary &&
            std::all_of(dictionary->begin(), dictionary->end(), [](const auto& entry) { return isText(entry.second); }))
            return value;
        return std::nullopt;
    }
    // Reached only when reading holds a value outside the cases above.
    return std::nullopt;
}

} // namespace

std::span<const SettingDefinition> settingsTable() {
    return table();
}

const SettingDefinition& definitionOf(Setting setting) {
    const auto index = static_cast<std::size_t>(setting);
    // Checked only in builds with assertions; the lookup below has no bounds check of its own, so
    // the row order has to be right.
    Q_ASSERT(index < table().size() && table()[index].setting == setting);
    return table()[index];
}

PropertyValue readSetting(const SettingDefinition& definition, const std::optional<PropertyValue>& stored) {
    if (stored)
        if (auto value = accepted(definition, *stored))
            return *value;
    return definition.defaultValue;
}

} // namespace tessavane::settings
