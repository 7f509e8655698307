/*
 * Feeds key events to a ShortcutRecorderModel and checks what it answers, displays and writes to
 * the simulated user defaults. Recording begins with startRecording(); handleKey() then ends it
 * with recorded or cancelled, or keeps it open with refused. The stored value is read straight
 * from the defaults, so the entry's name and its JSON text are pinned as well as the model's own
 * view.
 */
#include "core/views/ShortcutRecorderModel.h"
#include "platform/api/KeyCodes.h"
#include "support/SimTest.h"

namespace tessavane {
namespace {

namespace Key = platform::KeyCode;
using R = ShortcutRecorderModel::KeyResult;
constexpr int control = RecordedShortcut::control;
constexpr int option = RecordedShortcut::option;
constexpr int shift = RecordedShortcut::shift;
constexpr int command = RecordedShortcut::command;

class ShortcutRecorderModelTest : public test::SimTest {
protected:
    ShortcutRecorderModel recorder{sim().userDefaults(), QStringLiteral("myKey")};
    // Adds the prefix, so tests pass the bare name the model was given. An empty optional means no
    // entry exists, which tells a removed shortcut from one stored as empty.
    std::optional<platform::PropertyValue> stored(const char* name) {
        return sim().userDefaults().value(QStringLiteral("TessavaneShortcuts_") + QString::fromUtf8(name));
    }
};

TEST_F(ShortcutRecorderModelTest, TheFirstChordIsStoredAtOnceAndShown) {
    EXPECT_EQ(recorder.handleKey(Key::t, control | option), R::ignored) << "not recording";
    recorder.startRecording();
    // A modifier pressed alone is ignored, not refused, and recording stays on until T completes
    // the chord.
    EXPECT_EQ(recorder.handleKey(Key::control, control), R::ignored);
    EXPECT_EQ(recorder.handleKey(Key::option, control | option), R::ignored);
    EXPECT_EQ(recorder.handleKey(Key::t, control | option), R::recorded);
    EXPECT_FALSE(recorder.isRecording());
    // Control and Option are combined into the single number 6144, and T is stored as 17.
    EXPECT_EQ(stored("myKey"), platform::PropertyValue(R"({"carbonKeyCode":17,"carbonModifiers":6144})"));
    EXPECT_EQ(recorder.displayText(), QStringLiteral("⌃⌥T"));
    // Only one chord: the next key does nothing.
    EXPECT_EQ(recorder.handleKey(Key::k, command), R::ignored);

    recorder.clear();
    EXPECT_FALSE(stored("myKey"));
    EXPECT_EQ(recorder.displayText(), QString());
}

TEST_F(ShortcutRecorderModelTest, RefusedKeysKeepRecordingAndEscapeCancels) {
    recorder.startRecording();
    struct Row {
        std::optional<int> key;
        int modifiers;
        R result;
    };
    const Row rows[] = {
        {std::nullopt, control, R::refused}, // a key outside the table
        {Key::a, 0, R::refused},
        {Key::a, shift, R::refused},
        {Key::digit5, shift, R::refused},
        {Key::slash, 0, R::refused},
        {Key::space, shift, R::refused},
        {Key::grave, 0, R::refused},
        {Key::escape, 0, R::cancelled},
    };
    for (const Row& row : rows) {
        recorder.startRecording();
        EXPECT_EQ(recorder.handleKey(row.key, row.modifiers), row.result) << row.key.value_or(-1);
        // Only a refused key leaves recording on. Plain Escape ends it, and the check after the
        // loop shows that cancelling stored nothing.
        EXPECT_EQ(recorder.isRecording(), row.result == R::refused);
    }
    EXPECT_FALSE(stored("myKey"));

    // Keys that type nothing need no modifier; characters take any of Command, Control or Option.
    for (const Row& row :
         {Row{Key::f5, 0, R::recorded}, Row{Key::returnKey, 0, R::recorded}, Row{Key::escape, command, R::recorded},
          Row{Key::a, command | shift, R::recorded}, Row{Key::period, option, R::recorded}}) {
        // An accepted chord ends recording, so each row has to start it again; the new chord then
        // replaces the previous one.
        recorder.startRecording();
        EXPECT_EQ(recorder.handleKey(row.key, row.modifiers), row.result) << *row.key;
        EXPECT_EQ(recorder.shortcut(), (RecordedShortcut{*row.key, row.modifiers}));
    }
}

TEST_F(ShortcutRecorderModelTest, ANewNameShowsItsOwnShortcutAndTheOldOneStays) {
    ShortcutRecorderModel temporary(sim().userDefaults(), QStringLiteral("tempHotkey"));
    temporary.startRecording();
    temporary.handleKey(Key::k, option | command);
    // Renaming loads what is stored under the new name, here nothing, so the text becomes empty.
    // The chord is not carried over: it stays under tempHotkey.
    temporary.setName(QStringLiteral("myKey"));
    EXPECT_EQ(temporary.displayText(), QString());
    EXPECT_TRUE(stored("tempHotkey"));
    EXPECT_FALSE(stored("myKey"));
}

} // namespace
} // namespace tessavane
