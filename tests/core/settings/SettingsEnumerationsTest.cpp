/*
 * Pins the texts and the order of the enumerations used in settings and configuration, and checks
 * that parsing accepts those texts alone. texts() walks the cases through toText(), so comparing
 * it with a written-out list catches a case that was renamed, added, removed or moved.
 * expectExactParsing() goes the other way through fromText() and works for an enumeration that
 * offers allCases, toText and fromText.
 */
#include "core/config/CornerPosition.h"
#include "core/config/SetActivation.h"
#include "core/settings/ColorFormat.h"
#include "core/settings/OverlayColor.h"
#include "core/settings/SoundEffect.h"
#include "platform/api/SoundNames.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tessavane {
namespace {

template <typename E> QStringList texts() {
    QStringList result;
    for (E e : allCases<E>())
        result << toText(e);
    return result;
}

template <typename E> void expectExactParsing() {
    for (E e : allCases<E>()) {
        const QString text = toText(e);
        EXPECT_EQ(fromText<E>(text), e) << text.toStdString();
        // Near misses differ from the real text only in letter case or by one space at either end.
        for (const QString& near : {text.toLower(), text.toUpper(), text + ' ', ' ' + text}) {
            // A text such as "hover" equals its own lower-case form, which must parse, so that
            // variant is left out.
            if (near != text) {
                EXPECT_FALSE(fromText<E>(near)) << near.toStdString();
            }
        }
    }
    // A null string gives no case, not the first one.
    EXPECT_FALSE(fromText<E>(QString()));
}

TEST(Enumerations, SettingsTextsInTheirOrder) {
    EXPECT_EQ(texts<settings::OverlayColor>(),
              (QStringList{"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink", "White"}));
    EXPECT_EQ(texts<settings::SoundEffect>(),
              (QStringList{"Basso", "Blow", "Bottle", "Frog", "Funk", "Glass", "Hero", "Morse", "Ping", "Pop", "Purr",
                           "Sosumi", "Submarine", "Tink"}));
    // Every choice of the sound setting is a sound the players have.
    EXPECT_EQ(texts<settings::SoundEffect>(), platform::soundNames());
    EXPECT_EQ(texts<settings::ColorFormat>(), (QStringList{"Hex", "RGB", "RGBA", "HSL", "HSLA"}));
    EXPECT_EQ(fromText<settings::OverlayColor>("Red"), settings::OverlayColor::red);
    EXPECT_EQ(fromText<settings::SoundEffect>("Purr"), settings::SoundEffect::purr);
    EXPECT_EQ(fromText<settings::ColorFormat>("Hex"), settings::ColorFormat::hex);
    EXPECT_FALSE(fromText<settings::OverlayColor>("Magenta"));
}

TEST(Enumerations, ConfigurationTextsInTheirOrder) {
    EXPECT_EQ(texts<ActivationMethod>(), (QStringList{"none", "modifier", "keyboardShortcut"}));
    EXPECT_EQ(texts<ActivationTrigger>(), (QStringList{"hover", "click"}));
    EXPECT_EQ(texts<ModifierKey>(), (QStringList{"Command", "Option", "Control", "Shift", "CapsLock"}));
    EXPECT_EQ(texts<CornerPosition::Corner>(),
              (QStringList{"topLeft", "topRight", "bottomLeft", "bottomRight", "top", "left", "right", "bottom"}));
    // Joined together, the masks of the cases must equal the shared mask exactly, so a new
    // modifier key has to be added in both places.
    std::uint64_t all = 0;
    for (ModifierKey k : allCases<ModifierKey>())
        all |= modifierMask(k);
    EXPECT_EQ(all, kModifierKeysMask);
    // The two masks are a single bit each, 20 and 16, and look alike when written in hexadecimal.
    EXPECT_EQ(modifierMask(ModifierKey::command), 0x100000u);
    EXPECT_EQ(modifierMask(ModifierKey::capsLock), 0x10000u);
}

TEST(Enumerations, ParsingIsExact) {
    expectExactParsing<settings::OverlayColor>();
    expectExactParsing<settings::SoundEffect>();
    expectExactParsing<settings::ColorFormat>();
    expectExactParsing<ActivationMethod>();
    expectExactParsing<ActivationTrigger>();
    expectExactParsing<ModifierKey>();
    expectExactParsing<CornerPosition::Corner>();
}

} // namespace
} // namespace tessavane
