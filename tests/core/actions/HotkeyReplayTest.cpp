/*
 * Checks how a recorded shortcut is stored, shown as text and replayed as key events. Replay does
 * not post the recorded key code directly: the shortcut becomes display text, the text is split
 * into modifiers and a key, and the key's name is looked up again. Several expected results differ
 * from what was recorded for that reason.
 */
#include "core/actions/HotkeyReplay.h"
#include "core/actions/ShortcutRegistry.h"
#include "support/ActionTest.h"

namespace tessavane {
namespace {

using platform::KeyEvent;

class HotkeyReplayTest : public test::ActionTest {
protected:
    void record(const QString& name, int key, int modifiers) {
        ShortcutRegistry::setShortcut(sim().userDefaults(), name, RecordedShortcut{key, modifiers});
    }
};

TEST_F(HotkeyReplayTest, StoredShortcutRoundTripsAndReplays) {
    record("grab", 40, RecordedShortcut::option | RecordedShortcut::command);
    const auto stored = sim().userDefaults().textValue("TessavaneShortcuts_grab");
    ASSERT_TRUE(stored);
    // The stored number is the sum of the Carbon masks: 2048 for option plus 256 for command gives
    // 2304.
    EXPECT_EQ(*stored, R"({"carbonKeyCode":40,"carbonModifiers":2304})");
    EXPECT_EQ(ShortcutRegistry::displayText(*ShortcutRegistry::shortcut(sim().userDefaults(), "grab")), "⌥⌘K");

    fire("simulateHotkey", QStringLiteral("grab"));
    // Modifiers go down in display order and come up in reverse, around the key itself. Only the
    // key's two events carry flags, 0x80000 for option plus 0x100000 for command.
    EXPECT_EQ(sim().keyEvents().posted(), (std::vector<KeyEvent>{{58, true, 0},
                                                                 {55, true, 0},
                                                                 {40, true, 0x180000},
                                                                 {40, false, 0x180000},
                                                                 {55, false, 0},
                                                                 {58, false, 0}}));
    EXPECT_TRUE(toasts().empty());
}

// Records a key, replays it and compares only the key codes. Key 47, for example, is shown as a
// full stop, and that glyph is looked up as 65. When the lookup fails, the modifiers are still
// pressed and released, as 59 is for control with return.
TEST_F(HotkeyReplayTest, KeyNamesAndTheirQuirks) {
    struct Case {
        int recordedKey;
        int modifiers;
        std::vector<int> keysPosted; // in order, downs and ups
    };
    const Case cases[] = {
        {96, 0, {96, 96}},                                  // F5
        {47, RecordedShortcut::command, {55, 65, 65, 55}},  // ⌘. is the keypad decimal key
        {36, RecordedShortcut::control, {59, 59}},          // ⌃↩: no table has the return glyph
        {123, RecordedShortcut::shift, {56, 123, 123, 56}}, // ⇧←
        {49, RecordedShortcut::control | RecordedShortcut::shift, {59, 56, 49, 49, 56, 59}}, // Space
    };
    for (const Case& c : cases) {
        // Each case starts with an empty record, so its codes do not include those of the case
        // before.
        sim().keyEvents().clear();
        record("case", c.recordedKey, c.modifiers);
        fire("simulateHotkey", QStringLiteral("case"));
        std::vector<int> codes;
        for (const auto& e : sim().keyEvents().posted())
            codes.push_back(e.keyCode);
        EXPECT_EQ(codes, c.keysPosted) << c.recordedKey;
    }
    EXPECT_TRUE(sim().console().lines().contains("Key ↩ not found."));
    EXPECT_TRUE(sim().console().lines().contains("Key not found."));
}

TEST_F(HotkeyReplayTest, ParsingAndLookupRules) {
    const auto parsed = actions::parseShortcutText(QStringLiteral("⌃⌥⇧⌘🌐K"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->first, (QStringList{"control", "option", "shift", "command"}));
    // The key part comes back in lower case, the modifiers as names in the order they were
    // written.
    EXPECT_EQ(parsed->second, "🌐k") << "the globe is no modifier glyph";
    // Modifiers without a key are no shortcut.
    EXPECT_FALSE(actions::parseShortcutText(QStringLiteral("⌘⌥")));
    // Names are matched without regard to case, and delete (117) and backspace (51) are different
    // keys.
    const std::pair<const char*, int> keys[] = {{"(", 33},      {")", 30},       {"+", 69},
                                                {"*", 67},      {"delete", 117}, {"backspace", 51},
                                                {"PERIOD", 47}, {"?", 44},       {"<", 43}};
    for (auto [name, code] : keys)
        EXPECT_EQ(actions::keypress::keyCode(name), code) << name;
    EXPECT_FALSE(actions::keypress::keyCode("hyper"));

    // The unknown modifier is logged and skipped; shift and the key are still pressed.
    actions::keypress::press(context(), {"Hyper", "shift"}, "?");
    EXPECT_TRUE(sim().console().lines().contains("hyper key is not supported."));
    std::vector<KeyEvent> expected{{56, true, 0}, {44, true, 0x20000}, {44, false, 0x20000}, {56, false, 0}};
    EXPECT_EQ(sim().keyEvents().posted(), expected) << "a shifted symbol presses its key with the recorded modifiers";
}

TEST_F(HotkeyReplayTest, Notices) {
    fire("simulateHotkey", QString());
    fire("simulateHotkey", QStringLiteral("never recorded"));
    // A stored value that cannot be read gives the same notice as a name that was never recorded.
    sim().userDefaults().set("TessavaneShortcuts_broken", "not json");
    fire("simulateHotkey", QStringLiteral("broken"));
    record("keyless", 999, RecordedShortcut::command); // a key code with no text: the display text is "⌘" alone
    fire("simulateHotkey", QStringLiteral("keyless"));
    EXPECT_EQ(toasts(), (std::vector<Toast>{failure("No hotkey name provided"), failure("No shortcut set"),
                                            failure("No shortcut set"), failure("Failed to parse shortcut")}));
    EXPECT_TRUE(sim().keyEvents().posted().empty()) << "not even the modifier";
}

} // namespace
} // namespace tessavane
