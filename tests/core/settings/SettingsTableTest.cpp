/*
 * Checks the settings table, the reader and the writer against one another. The table gives a
 * setting its key, kind, reading and default; the reader converts a stored value as the reading
 * prescribes and falls back to the default when the value does not fit; the writer stores under
 * the same key. accessorCases() pairs an accessor with each row and feeds both the reader and the
 * writer tests, so a new setting needs an entry there as well as in the table. A second list holds
 * values that a reading takes or refuses, and is run against the settings that use that reading.
 */
#include "core/settings/SettingsTable.h"
#include "core/settings/SettingsReader.h"
#include "core/settings/SettingsWriter.h"
#include "platform/api/UserDefaults.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace tessavane {
namespace {

using platform::PropertyValue;
using settings::Reading;
using settings::Setting;
using settings::SettingsReader;
using Kind = PropertyValue::Kind;

// Says, independently of the table, which kind of default belongs to a reading; the two Boolean
// readings share one kind. The switch has no default label, which lets a compiler warn when a
// reading is added without a kind, and the last return only serves a value outside the
// enumeration.
Kind kindOf(Reading reading) {
    switch (reading) {
    case Reading::number:
        return Kind::Real;
    case Reading::booleanOrNumber:
    case Reading::generalBoolean:
        return Kind::Boolean;
    case Reading::text:
    case Reading::enumerationText:
        return Kind::Text;
    case Reading::bytes:
        return Kind::Bytes;
    case Reading::textList:
        return Kind::Array;
    case Reading::textDictionary:
        return Kind::Dictionary;
    }
    return Kind::Boolean;
}

TEST(SettingsTable, OneRowPerSettingWithADefaultOfItsKind) {
    QSet<QString> keys;
    const auto table = settings::settingsTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& row = table[i];
        SCOPED_TRACE(row.key.toStdString());
        // A row's position must equal the numeric value of its setting. Comparing addresses on the
        // next line shows that definitionOf() returns this very row and not a copy.
        EXPECT_EQ(static_cast<std::size_t>(row.setting), i);
        EXPECT_EQ(&settings::definitionOf(row.setting), &row);
        EXPECT_FALSE(keys.contains(row.key)) << "each key once";
        keys.insert(row.key);
        EXPECT_EQ(row.kind, kindOf(row.reading));
        EXPECT_EQ(row.defaultValue.kind(), row.kind);
        // Only enumeration settings carry a function that tells whether a text names a case.
        EXPECT_EQ(row.namesCase != nullptr, row.reading == Reading::enumerationText);
        if (row.namesCase) {
            // The reader falls back to the default when a stored text names no case, so the
            // default has to name one itself.
            EXPECT_TRUE(row.namesCase(*row.defaultValue.text())) << "the default names a case";
        }
    }
    // The loop sees only rows that exist and would not notice a setting without one. Naming the
    // last setting ties the table's end to the enumeration, so appending a setting means changing
    // this line too.
    EXPECT_EQ(&table.back(), &settings::definitionOf(Setting::lastChosenPath)) << "the last setting has a row";
}

// One accessor per setting: its key, what it reads with nothing stored, and a stored value it reads back.
struct AccessorCase {
    const char* key;
    // Wraps the accessor's typed result in a PropertyValue, so that settings of different types
    // fit into one list and are compared the same way. Enumerations are turned into their texts.
    std::function<PropertyValue(const SettingsReader&)> read;
    PropertyValue whenAbsent;
    PropertyValue stored;
    // Kept apart from the stored value because a reading may convert it: a stored 3 is read as
    // 3.0.
    PropertyValue whenStored;
};

// Puts a typed list back into its stored form, so that the result of an accessor can be compared
// with a PropertyValue array.
PropertyValue textArray(const QStringList& list) {
    PropertyValue::Array array;
    for (const QString& text : list)
        array.emplace_back(text);
    return array;
}

// Does the same for a map of texts; its keys are unique, so no entry is lost on the way.
PropertyValue textMap(const std::map<QString, QString>& map) {
    PropertyValue::Dictionary dictionary;
    for (const auto& [key, value] : map)
        dictionary.emplace(key, value);
    return dictionary;
}

// Built on the first call and shared by the tests after that. In each entry the value read when
// something is stored differs from the default, so an accessor that ignored the store would be
// caught.
const std::vector<AccessorCase>& accessorCases() {
    using R = const SettingsReader&;
    // The two trigger sensitivities have the same default, 7.0, and are given different stored
    // values, 3 and 8.5, so swapping their keys shows up.
    static const std::vector<AccessorCase> cases{
        {"autoUpdate", [](R r) { return PropertyValue(r.autoUpdate()); }, false, true, true},
        {"showInDock", [](R r) { return PropertyValue(r.showInDock()); }, false, true, true},
        {"showMenuBarExtra", [](R r) { return PropertyValue(r.showMenuBarExtra()); }, true, false, false},
        {"hasConfiguredInitialSettingsDefaults",
         [](R r) { return PropertyValue(r.hasConfiguredInitialSettingsDefaults()); }, false, true, true},
        {"hasShownTour", [](R r) { return PropertyValue(r.hasShownTour()); }, false, true, true},
        {"cornerTriggerSensitivity", [](R r) { return PropertyValue(r.cornerTriggerSensitivity()); }, 7.0, 3, 3.0},
        {"zoneTriggerSensitivity", [](R r) { return PropertyValue(r.zoneTriggerSensitivity()); }, 7.0, 8.5, 8.5},
        {"delayTimer", [](R r) { return PropertyValue(r.delayTimer()); }, 0.0, 1.5, 1.5},
        {"ignoredAppPaths", [](R r) { return PropertyValue(r.ignoredAppPaths()); }, QByteArray(),
         QByteArray(R"(["/a"])"), QByteArray(R"(["/a"])")},
        {"playSoundEffect", [](R r) { return PropertyValue(r.playSoundEffect()); }, false, true, true},
        {"selectedSoundEffect", [](R r) { return PropertyValue(toText(r.selectedSoundEffect())); }, "Purr", "Glass",
         "Glass"},
        {"showVisualFeedback", [](R r) { return PropertyValue(r.showVisualFeedback()); }, false, true, true},
        {"visualDismissTimer", [](R r) { return PropertyValue(r.visualDismissTimer()); }, 3.0, 0.5, 0.5},
        {"visualOverlayColor", [](R r) { return PropertyValue(toText(r.visualOverlayColor())); }, "Red", "Purple",
         "Purple"},
        {"showToastNotifications", [](R r) { return PropertyValue(r.showToastNotifications()); }, false, true, true},
        {"dismissOnClick", [](R r) { return PropertyValue(r.dismissOnClick()); }, true, false, false},
        {"autoDismissTimer", [](R r) { return PropertyValue(r.autoDismissTimer()); }, 3.0, 0, 0.0},
        {"showRecentText", [](R r) { return PropertyValue(r.showRecentText()); }, false, true, true},
        {"showRecentColors", [](R r) { return PropertyValue(r.showRecentColors()); }, false, true, true},
        {"colorFormat", [](R r) { return PropertyValue(toText(r.colorFormat())); }, "Hex", "HSLA", "HSLA"},
        {"RecentColors", [](R r) { return textArray(r.recentColors()); }, PropertyValue::Array{},
         PropertyValue::Array{"#FF0000", "#00FF00"}, PropertyValue::Array{"#FF0000", "#00FF00"}},
        {"RecentTextExtractions", [](R r) { return textArray(r.recentTextExtractions()); }, PropertyValue::Array{},
         PropertyValue::Array{"newest"}, PropertyValue::Array{"newest"}},
        {"favoriteActionIDs", [](R r) { return textMap(r.favoriteActionIDs()); }, PropertyValue::Dictionary{},
         PropertyValue::Dictionary{{"globe", "openWebsite"}}, PropertyValue::Dictionary{{"globe", "openWebsite"}}},
        {"selectedActionSet", [](R r) { return PropertyValue(r.selectedActionSet()); }, "global", "work", "work"},
        {"lastChosenPath", [](R r) { return PropertyValue(r.lastChosenPath()); }, "", "/home/a/b.txt", "/home/a/b.txt"},
    };
    return cases;
}

TEST(SettingsReader, EveryAccessorReadsItsOwnKey) {
    // Stops the test when a setting has no accessor case, since the loops below would pass over it
    // in silence.
    ASSERT_EQ(accessorCases().size(), settings::settingsTable().size());
    platform::UserDefaults defaults;
    // The reader is made before anything is stored and used again afterwards, so it has to look a
    // value up when asked and not when constructed.
    const SettingsReader reader(defaults);
    for (const auto& c : accessorCases())
        EXPECT_EQ(c.read(reader), c.whenAbsent) << c.key << " with nothing stored";
    // All stored at once: an accessor that read another setting's key would see that setting's value.
    for (const auto& c : accessorCases())
        defaults.set(QString::fromUtf8(c.key), c.stored);
    for (const auto& c : accessorCases())
        EXPECT_EQ(c.read(reader), c.whenStored) << c.key;

    platform::UserDefaults registered;
    // Registered values win over the table's own defaults: showMenuBarExtra is on there but
    // registered as off, and the whole number 2 is read as 2.0.
    registered.registerDefaults({{"showMenuBarExtra", false}, {"delayTimer", 2}});
    EXPECT_FALSE(SettingsReader(registered).showMenuBarExtra()) << "a registered default reads like a stored value";
    EXPECT_EQ(SettingsReader(registered).delayTimer(), 2.0);
}

// What one reading makes of a stored value; no expectation means the setting's default.
struct ReadingCase {
    Reading reading;
    PropertyValue stored;
    std::optional<PropertyValue> expected;
};

TEST(SettingsReader, EachReadingTakesItsKindsAndLeavesTheRestToTheDefault) {
    using R = Reading;
    // A value of the wrong kind is refused, not converted: neither "5" nor true is a number,
    // though 2 does count as a Boolean that is on. The general Boolean reading is wider and takes
    // texts, so "yes" and " 7" are on and "no" is off, and it reads bytes as off instead of using
    // the default. A list or dictionary with one entry that is not a text is refused whole: "a"
    // with 1 gives the default, not a list holding just "a".
    const std::vector<ReadingCase> cases{
        {R::number, 8, 8.0},
        {R::number, 2.5, 2.5},
        {R::number, -1, -1.0},
        {R::number, true, {}},
        {R::number, "5", {}},
        {R::number, QByteArray("5"), {}},

        {R::booleanOrNumber, true, true},
        {R::booleanOrNumber, false, false},
        {R::booleanOrNumber, 2, true},
        {R::booleanOrNumber, 0, false},
        {R::booleanOrNumber, 0.0, false},
        {R::booleanOrNumber, "YES", {}},
        {R::booleanOrNumber, "0", {}},
        {R::booleanOrNumber, PropertyValue::Array{true}, {}},

        {R::generalBoolean, true, true},
        {R::generalBoolean, 0, false},
        {R::generalBoolean, 0.5, true},
        {R::generalBoolean, "yes", true},
        {R::generalBoolean, " 7", true},
        {R::generalBoolean, "no", false},
        {R::generalBoolean, QByteArray("1"), false},

        {R::text, "work", "work"},
        {R::text, "", ""},
        {R::text, 3, {}},
        {R::text, QByteArray("work"), {}},

        {R::enumerationText, "Magenta", {}},
        {R::enumerationText, "", {}},
        {R::enumerationText, 1, {}},
        {R::enumerationText, PropertyValue::Array{"Red"}, {}},

        {R::bytes, QByteArray("[]"), QByteArray("[]")},
        {R::bytes, QByteArray(), QByteArray()},
        {R::bytes, "[]", {}},
        {R::bytes, PropertyValue::Array{"/a"}, {}},

        {R::textList, PropertyValue::Array{"a", "b"}, PropertyValue::Array{"a", "b"}},
        {R::textList, PropertyValue::Array{}, PropertyValue::Array{}},
        {R::textList, PropertyValue::Array{"a", 1}, {}},
        {R::textList, "a", {}},

        {R::textDictionary, PropertyValue::Dictionary{{"a", "b"}}, PropertyValue::Dictionary{{"a", "b"}}},
        {R::textDictionary, PropertyValue::Dictionary{}, PropertyValue::Dictionary{}},
        {R::textDictionary, PropertyValue::Dictionary{{"a", "a"}, {"b", true}}, {}},
        {R::textDictionary, PropertyValue::Array{"a"}, {}},
    };
    // Runs the cases of a reading for each setting that uses it, since settings with the same
    // reading still have their own key and default.
    for (const auto& row : settings::settingsTable()) {
        int tried = 0;
        for (const auto& c : cases) {
            if (c.reading != row.reading)
                continue;
            ++tried;
            // A new store for each case keeps the previous value from being read by mistake.
            platform::UserDefaults defaults;
            defaults.set(row.key, c.stored);
            // A refused value gives this row's own default: a text stored as a number reads as 7.0
            // for cornerTriggerSensitivity but as 0.0 for delayTimer.
            EXPECT_EQ(SettingsReader(defaults).read(row.setting), c.expected.value_or(row.defaultValue))
                << row.key.toStdString() << " case " << tried;
            EXPECT_EQ(defaults.value(row.key), c.stored) << "reading never rewrites " << row.key.toStdString();
        }
        // Without this, a reading that has no cases in the list would pass untested.
        EXPECT_GT(tried, 0) << row.key.toStdString();
        EXPECT_EQ(SettingsReader(platform::UserDefaults()).read(row.setting), row.defaultValue)
            << row.key.toStdString() << " absent";
    }
}

TEST(SettingsReader, TheTwoBooleanReadingsDifferOnText) {
    platform::UserDefaults defaults;
    defaults.set("showToastNotifications", "yes");
    defaults.set("playSoundEffect", "yes");
    // This setting is on by default, so reading "no" as on can only come from the fallback.
    // playSoundEffect is off by default, so there "yes" must really have been interpreted.
    defaults.set("dismissOnClick", "no");
    const SettingsReader reader(defaults);
    EXPECT_FALSE(reader.showToastNotifications()) << "a text is no Boolean for a bound setting";
    EXPECT_TRUE(reader.dismissOnClick()) << "a text reads as the default, which is on";
    EXPECT_TRUE(reader.playSoundEffect()) << "the general reading takes a text beginning with y";
}

TEST(SettingsReader, EnumerationTextsMustMatchExactly) {
    platform::UserDefaults defaults;
    const SettingsReader reader(defaults);
    // The reader is kept while the stored text changes, so each pass also shows that no earlier
    // result is reused.
    for (const char* text : {"glass", "GLASS", "Glass ", " Glass"}) {
        defaults.set("selectedSoundEffect", text);
        EXPECT_EQ(reader.selectedSoundEffect(), settings::SoundEffect::purr) << text;
    }
    defaults.set("visualOverlayColor", "purple");
    EXPECT_EQ(reader.visualOverlayColor(), settings::OverlayColor::red);
    // Here the refused text and the fallback lead to the same case, hex. The RGBA step after it
    // shows that an exact text does get through.
    defaults.set("colorFormat", "hex");
    EXPECT_EQ(reader.colorFormat(), settings::ColorFormat::hex);
    defaults.set("colorFormat", "RGBA");
    EXPECT_EQ(reader.colorFormat(), settings::ColorFormat::rgba);
}

TEST(SettingsWriter, WritesUnderEachRowsKeyWhatItsReadingTakesBack) {
    platform::UserDefaults defaults;
    const settings::SettingsWriter writer(defaults);
    for (const auto& c : accessorCases()) {
        // Each key in accessorCases() must belong to a row, because the row found is used
        // directly. The two calls can supply the two ends of one search because the table is
        // handed out as a view of the same rows.
        const auto& row = *std::find_if(settings::settingsTable().begin(), settings::settingsTable().end(),
                                        [&](const auto& r) { return r.key == QString::fromUtf8(c.key); });
        // Writes the value in the form the reading returns, so it must come back unchanged both
        // from the store and through the accessor.
        writer.write(row.setting, c.whenStored);
        EXPECT_EQ(defaults.value(row.key), c.whenStored) << c.key;
        EXPECT_EQ(c.read(SettingsReader(defaults)), c.whenStored) << c.key;
    }
    // An enumeration is stored as the text of its case, which is the form the reader parses.
    writer.setEnumeration(Setting::selectedSoundEffect, settings::SoundEffect::submarine);
    EXPECT_EQ(defaults.value("selectedSoundEffect"), PropertyValue("Submarine"));
}

} // namespace
} // namespace tessavane
