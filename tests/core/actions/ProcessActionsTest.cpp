/*
 * Checks the actions that do their work by running system programs: display sleep, volume, muting,
 * dark mode, Wi-Fi, keeping awake, copying a page address and creating a file. Tests script the
 * answer of each program in sim().processes(), trigger the action with fire(), and compare the
 * arguments, the toasts and any change to the pasteboard. requests() records what was asked for,
 * including launches that fail, while started() grows only with launches that succeed. Keeping
 * awake also depends on state shared between triggers, and creating a file waits for a folder
 * panel to be answered.
 */
#include "core/actions/KeepAwake.h"
#include "support/ActionTest.h"
#include "support/ScopedCommaLocale.h"

namespace tessavane {
namespace {

using platform::ProcessRequest;
using platform::ProcessResult;

class ProcessActionsTest : public test::ActionTest {
protected:
    // The index counts from the start of the test across all programs, so an action that makes an
    // additional request shifts the later ones.
    QStringList argumentsOf(size_t index) { return sim().processes().requests().at(index).arguments; }
    QString osascript = QStringLiteral("/usr/bin/osascript");
};

TEST_F(ProcessActionsTest, SleepDisplayAndVolumeStepsStartWithoutWaiting) {
    fire("sleepDisplay");
    fire("volumeDown");
    fire("volumeUp");
    const auto requests = sim().processes().requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].program, "/usr/bin/pmset");
    EXPECT_EQ(requests[0].arguments, QStringList{"displaysleepnow"});
    // In AppleScript two hyphens begin a comment, so the ending about the limit has no effect on
    // the volume. It is part of the argument all the same, and the comparison covers it.
    EXPECT_EQ(requests[1].arguments,
              (QStringList{"-e", "set volume output volume ((output volume of (get volume settings)) - 10) --0% min"}));
    EXPECT_EQ(
        requests[2].arguments,
        (QStringList{"-e", "set volume output volume ((output volume of (get volume settings)) + 10) --100% max"}));
    // No program was scripted, so all three launches failed, and still nothing is shown.
    EXPECT_TRUE(toasts().empty()) << "launch failures of these are not reported";
}

TEST_F(ProcessActionsTest, ApplicationWindowsAndDarkMode) {
    fire("applicationWindows");
    EXPECT_TRUE(sim().processes().requests().empty()) << "requested 1.0 s later";
    // The toast about the failed launch also comes only after this delay, as the request is not
    // made before.
    wait(1.0);
    ASSERT_EQ(sim().processes().requests().size(), 1u);
    EXPECT_EQ(argumentsOf(0)[1], "tell application \"System Events\"\n    key code 125 using control down -- Down "
                                 "Arrow\nend tell");
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Failed to show application windows")});
    fire("toggleTheme");
    EXPECT_EQ(argumentsOf(1)[1], "tell application \"System Events\"\n    tell appearance preferences\n        set "
                                 "dark mode to not dark mode\n    end tell\nend tell");
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Failed to toggle Dark Mode")});
    // The script starts but ends with status 1 and error text. Only a failure to start is
    // reported.
    sim().processes().script(osascript, 1, "", "boom");
    fire("toggleTheme");
    EXPECT_TRUE(toasts().empty()) << "what the script does is not examined";
}

TEST_F(ProcessActionsTest, WiFi) {
    QString state = "Off";
    QByteArray setError;
    // Acts as a small Wi-Fi device: reading returns the current state and setting changes it, so a
    // second toggle sees what the first one did. Both variables are captured by reference, which
    // lets the test change setError later without scripting again.
    sim().processes().script("/usr/sbin/networksetup", [&](const ProcessRequest& r) {
        if (r.arguments.front() == "-getairportpower")
            return ProcessResult{true, {}, 0, ("Wi-Fi Power (en0): " + state).toUtf8(), {}};
        state = r.arguments.at(2) == "on" ? "On" : "Off";
        return ProcessResult{true, {}, 0, {}, setError};
    });
    fire("toggleWifi");
    EXPECT_EQ(toasts(), (std::vector<Toast>{Toast{"Wi-Fi turned ON successfully", "checkmark.circle.fill"}}));
    fire("toggleWifi");
    EXPECT_EQ(toasts(), (std::vector<Toast>{Toast{"Wi-Fi turned OFF successfully", "checkmark.circle.fill"}}));
    const auto requests = sim().processes().requests();
    // Each toggle makes two requests, a reading and then a setting. Indexes 0 and 1 belong to the
    // first toggle, and 2 and 3 to the second.
    EXPECT_EQ(requests[0].arguments, (QStringList{"-getairportpower", "en0"}));
    EXPECT_EQ(requests[1].arguments, (QStringList{"-setairportpower", "en0", "on"}));
    EXPECT_EQ(requests[3].arguments, (QStringList{"-setairportpower", "en0", "off"}));

    // The setting still ends with status 0, so it is the text on the error output that marks the
    // failure.
    setError = "  You are not authorized\n";
    fire("toggleWifi");
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Failed to toggle Wi-Fi")});
    // The answer contains "On" but is not valid UTF-8, so it counts as unreadable and no state is
    // assumed.
    sim().processes().script("/usr/sbin/networksetup", 0, "\xff\xfe On");
    fire("toggleWifi");
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Could not read Wi-Fi status.")});
    sim().processes().failLaunch("/usr/sbin/networksetup", "missing");
    fire("toggleWifi");
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Failed to toggle Wi-Fi")});
}

TEST_F(ProcessActionsTest, KeepAwakeOnOffAndEndingByItself) {
    fire("toggleAwake");
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Failed to Toggle Caffeinate")});
    sim().processes().script("/usr/bin/caffeinate", 0);
    fire("toggleAwake");
    EXPECT_EQ(toasts(), (std::vector<Toast>{Toast{"Caffeinate Turned On", "powerplug.fill"}}));
    auto started = sim().processes().started();
    ASSERT_EQ(started.size(), 1u);
    // With -w, caffeinate ends when the process with the given identifier does, so it does not
    // outlive that process.
    EXPECT_EQ(started[0].request.arguments, (QStringList{"-w", "4242"}));
    fire("toggleAwake");
    EXPECT_EQ(toasts(), (std::vector<Toast>{Toast{"Caffeinate Turned Off", "powerplug.fill"}}));
    EXPECT_TRUE(*sim().processes().started()[0].terminated);
    // The shared object must let go of the process when it is turned off, since the next toggle
    // decides by it whether to start or to stop.
    EXPECT_FALSE(actions::KeepAwake::shared().caffeinateProcess);

    fire("toggleAwake");
    sim().processes().endAll("/usr/bin/caffeinate"); // killed from outside
    // The process has ended without a toggle. This trigger must notice that and start a new one,
    // not report that it was turned off.
    fire("toggleAwake");
    EXPECT_EQ(toasts(), (std::vector<Toast>{{"Caffeinate Turned On", "powerplug.fill"},
                                            {"Caffeinate Turned On", "powerplug.fill"}}));
    // One start before the turning off and two after it. The failed launch at the beginning is not
    // counted.
    EXPECT_EQ(sim().processes().started().size(), 3u);
}

TEST_F(ProcessActionsTest, ToggleMute) {
    struct Case {
        QByteArray reading;
        const char* command;
    };
    // The reading is compared without regard to case or a final line break. Anything but true,
    // even an empty answer, counts as not muted, so the toggle mutes.
    const Case cases[] = {{"true\n", "set volume without output muted"},
                          {"TRUE", "set volume without output muted"},
                          {"false\n", "set volume with output muted"},
                          {"", "set volume with output muted"}};
    for (const Case& c : cases) {
        sim().processes().script(osascript, 0, c.reading);
        fire("toggleMute");
        const auto requests = sim().processes().requests();
        // The reading comes first and the command last, so the two are found by counting from the
        // end, whatever earlier cases have added.
        EXPECT_EQ(requests[requests.size() - 2].arguments.at(1), "output muted of (get volume settings)");
        EXPECT_EQ(requests.back().arguments.at(1), c.command) << c.reading.toStdString();
    }
    sim().processes().failLaunch(osascript, "gone");
    fire("toggleMute");
    // The toasts are read here for the first time, so a single one also shows that the toggles
    // above were silent.
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Error: Failed to toggle mute")});
}

TEST_F(ProcessActionsTest, SetVolumeInputs) {
    sim().processes().script(osascript, 0);
    struct Case {
        std::optional<QString> input;
        std::optional<int> level;
    };
    // Fractions are cut off, so 50.9 gives 50, and 5e1 is read as 50. The range is checked before
    // cutting: 100.5 is refused, although it would become 100. Surrounding spaces, nan and an
    // absent input are refused as well.
    const Case cases[] = {
        {"50", 50},   {"50.9", 50}, {"0", 0},    {"100", 100}, {"5e1", 50}, {"100.5", {}},      {"-1", {}},
        {"loud", {}}, {"", {}},     {" 50", {}}, {"50 ", {}},  {"nan", {}}, {std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const auto before = sim().processes().started().size();
        fire("setVolume", c.input);
        if (c.level) {
            EXPECT_TRUE(toasts().empty());
            ASSERT_EQ(sim().processes().started().size(), before + 1);
            EXPECT_EQ(sim().processes().started().back().request.arguments.at(1),
                      QStringLiteral("set volume output volume %1").arg(*c.level));
        } else {
            EXPECT_EQ(toasts(), std::vector<Toast>{failure("Invalid volume")})
                << c.input.value_or("<absent>").toStdString();
            // An invalid input must be stopped before the launch, not merely reported.
            EXPECT_EQ(sim().processes().started().size(), before);
        }
    }
    // The input is valid this time, so the message differs from the one for a bad value.
    sim().processes().failLaunch(osascript, "gone");
    fire("setVolume", QStringLiteral("30"));
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Failed to set volume")});
}

TEST_F(ProcessActionsTest, SetVolumeReadsTheDecimalPointWhateverTheUsersLocale) {
    test::ScopedCommaLocale commaLocale;
    // The locale may not be available on the machine. Skipping leaves the test here, because
    // running on under a locale with a decimal point would prove nothing.
    if (!commaLocale.active())
        GTEST_SKIP() << commaLocale.problem();
    sim().processes().script(osascript, 0);
    const struct {
        const char* input;
        std::optional<int> level;
    } cases[] = {{"50.9", 50}, {"7.5e1", 75}, {"0x1p5", 32}, {"50,9", {}}};
    // A reader that followed the locale would stop at the point and make 7 of 7.5e1, where 75 is
    // expected, and it would accept 50,9. Hexadecimal notation is read too: 0x1p5 is 1 times 2 to
    // the power of 5, or 32.
    for (const auto& c : cases) {
        const auto before = sim().processes().started().size();
        fire("setVolume", QString::fromUtf8(c.input));
        if (c.level) {
            EXPECT_TRUE(toasts().empty()) << c.input;
            ASSERT_EQ(sim().processes().started().size(), before + 1) << c.input;
            EXPECT_EQ(sim().processes().started().back().request.arguments.at(1),
                      QStringLiteral("set volume output volume %1").arg(*c.level));
        } else {
            EXPECT_EQ(toasts(), std::vector<Toast>{failure("Invalid volume")}) << c.input;
        }
    }
}

TEST_F(ProcessActionsTest, CopySafariPage) {
    sim().processes().script(osascript, 0, "https://example.org/page\n");
    fire("copyPage");
    EXPECT_EQ(sim().pasteboard().string(), "https://example.org/page");
    // Fixes the length of the script in UTF-8 bytes without repeating its text.
    EXPECT_EQ(argumentsOf(0).at(1).toUtf8().size(), 143);
    // A lone line break is empty once trimmed. Writing it would wipe out the address copied
    // before.
    sim().processes().script(osascript, 0, "\n");
    fire("copyPage");
    EXPECT_EQ(sim().pasteboard().changeCount(), 2) << "an empty answer leaves the pasteboard alone";
    sim().processes().failLaunch(osascript, "gone");
    fire("copyPage");
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Failed to fetch URL")});
}

TEST_F(ProcessActionsTest, CreateFileInAChosenFolder) {
    fire("createFile");
    EXPECT_EQ(sim().openPanels().prompts(), QStringList{"Select Folder"});
    // No folder means that the panel was cancelled. The action goes on only after the answer, so
    // settle() has to run before the toast can be read.
    sim().openPanels().answer(std::nullopt);
    settle();
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Error: No folder selected.")});

    sim().processes().script("/usr/bin/touch", 0);
    fire("createFile");
    sim().openPanels().answer(QStringLiteral("/home/me/notes"));
    settle();
    const auto request = sim().processes().requests().back();
    EXPECT_EQ(request.program, "/usr/bin/touch");
    // The name is relative, so the working directory checked next is what puts the file into the
    // chosen folder.
    EXPECT_EQ(request.arguments, QStringList{"file.txt"});
    EXPECT_EQ(request.workingDirectory, "/home/me/notes");
    EXPECT_TRUE(toasts().empty());

    sim().processes().script("/usr/bin/touch", 1, {}, "touch: cannot touch 'file.txt': Permission denied");
    fire("createFile");
    sim().openPanels().answer(QStringLiteral("/"));
    settle();
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Error creating file")});

    // A program that cannot be started gives a different message from one that ran and failed, as
    // touch did just above.
    sim().processes().failLaunch("/usr/bin/touch", "No such file or directory");
    fire("createFile");
    sim().openPanels().answer(QStringLiteral("/home/me/notes"));
    settle();
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Failed to create new file")});
}

} // namespace
} // namespace tessavane
