/*
 * Defines the selectable sounds and the text that stands for each of them. The enum is what code
 * handles, while the EnumTexts table supplies the texts that the settings store and check.
 */
#pragma once

#include "core/common/TextEnum.h"

namespace tessavane::settings {

/// The sound played when a position fires, by system sound name; stored under "selectedSoundEffect".
enum class SoundEffect {
    // A new case also needs a pair in the table below, and the table's size raised.
    basso,
    blow,
    bottle,
    frog,
    funk,
    glass,
    hero,
    morse,
    ping,
    pop,
    purr,
    sosumi,
    submarine,
    tink
};

} // namespace tessavane::settings

// Specialised outside the settings namespace because a specialisation must stand in a scope that
// encloses the template's own.
template <> struct tessavane::EnumTexts<tessavane::settings::SoundEffect> {
    using E = tessavane::settings::SoundEffect;
    // These texts are the stored values: if "Purr" were respelled, a stored "Purr" would no longer
    // name a case and the setting would read its default.
    static constexpr std::array<std::pair<E, std::string_view>, 14> table{{{E::basso, "Basso"},
                                                                           {E::blow, "Blow"},
                                                                           {E::bottle, "Bottle"},
                                                                           {E::frog, "Frog"},
                                                                           {E::funk, "Funk"},
                                                                           {E::glass, "Glass"},
                                                                           {E::hero, "Hero"},
                                                                           {E::morse, "Morse"},
                                                                           {E::ping, "Ping"},
                                                                           {E::pop, "Pop"},
                                                                           {E::purr, "Purr"},
                                                                           {E::sosumi, "Sosumi"},
                                                                           {E::submarine, "Submarine"},
                                                                           {E::tink, "Tink"}}};
};
