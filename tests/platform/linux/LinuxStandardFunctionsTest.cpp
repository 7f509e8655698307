// The actions whose functions the Linux desktop performs through its own standards, fired through the real process
// layer and key poster against services the test starts for itself: logind and NetworkManager (python3-dbusmock on
// a private bus), a private PulseAudio with a null output, GSettings' memory back-end and a settings portal. The
// toasts go to the simulated desktop's windows, so that each action's notice is read as it is shown.
#include "PrivateServices.h"

#include "core/actions/KeepAwake.h"
#include "core/actions/Performs.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxKeyEvents.h"
#include "platform/linux/LinuxMainQueue.h"
#include "platform/linux/LinuxProcesses.h"
#include "support/ActionTest.h"
#include "support/RecordingConsole.h"

#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QDBusVariant>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

using testing::MockService;
using testing::PrivateBus;
using testing::PrivateSoundServer;
using testing::waitUntil;
using Operation = void (*)(const actions::ActionContext&, const ActionInput&);

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
// The "c1" at the end has to agree with the XDG_SESSION_ID the constructor sets and with the
// session id the lock test adds to the mock logind. If one changes, the Lock call is looked for on
// the wrong object.
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/c1");
const QString kNetworkManager = QStringLiteral("org.freedesktop.NetworkManager");

// The bus is a member but is not started here: a test starts it when it wants services to be
// there, so the same class also serves the cases with no bus at all. Actions run against the
// simulated desktop except for the console, the key poster and the process layer, which
// linuxContext() swaps in.
class LinuxStandardFunctionsTest : public test::ActionTest {
protected:
    // Saves the old values before anything is changed. An unset variable is kept as nullopt, apart
    // from one that is set but empty, because the two have to be put back differently.
    LinuxStandardFunctionsTest() {
        for (const char* name : kChanged)
            m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv("XDG_SESSION_ID", "c1");
    }
    // The variables the tests change go back as they were, for the tests that come after.
    ~LinuxStandardFunctionsTest() override {
        // The destructor body runs before the members are destroyed, so the environment is already
        // restored while the process layer and the bus are shut down.
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

    // The context of the simulated desktop, with the real process layer and key poster and a console to read.
    actions::ActionContext linuxContext() {
        // The initialisers go by position, so their order must follow the fields of ActionContext.
        // The fourth, tenth and eleventh are this class's own console, key poster and process
        // layer; the others are passed on from the simulated desktop.
        const actions::ActionContext c = context();
        return actions::ActionContext{c.mainQueue,     c.backgroundQueue, c.clock,
                                      m_console,       c.userDefaults,    c.preferenceDomains,
                                      c.files,         c.launcher,        c.runningApplications,
                                      m_keys,          m_processes,       c.pasteboard,
                                      c.openPanels,    c.keepAwake,       c.screens,
                                      c.eventMonitors, c.windows,         c.accessibilityWindows,
                                      c.alerts,        c.maximizeFrames,  c.colorSampler,
                                      c.networkFetch,  c.toasts,          c.tools};
    }

    // Performs the action and lets its work run until the condition holds (then a moment more, for anything that
    // should not come) on both the real event loop and the simulated queues.
    bool perform(Operation operation, const ActionInput& input, const std::function<bool()>& until) {
        // The temporary context ends with this statement, while work the operation has started may
        // still be running in the wait below.
        operation(linuxContext(), input);
        const bool reached = waitUntil(
            [&] {
                // The simulated queues are run before each look at the condition, so that a result
                // which has arrived through the real event loop has also reached the simulated
                // side.
                settle();
                return until();
            },
            10000);
        // The result was fixed before this extra time, so a condition that comes true only now
        // still counts as not reached. The second settle() brings anything late into view before
        // the caller reads the notices.
        testing::runEventLoopFor(50);
        settle();
        return reached;
    }
    // Performs the action until it has shown a notice.
    std::vector<Toast> performUntilNotice(Operation operation, const ActionInput& input = std::nullopt) {
        // Waits for the total to pass the one noted by the previous call, so older notices do not
        // end the wait. A notice shown during a plain perform() is not counted in m_noticesSeen
        // and would end the next wait at once. The result of perform() is dropped: after a timeout
        // the caller's comparison of the notices is what fails.
        perform(operation, input, [&] { return surfaces().toastsShown.size() > m_noticesSeen; });
        m_noticesSeen = surfaces().toastsShown.size();
        return toasts();
    }
    static Toast success(const QString& message, const QString& symbol = QStringLiteral("checkmark.circle.fill")) {
        return {message, symbol};
    }

    // Matches a whole console line, not a part of one.
    bool consoleSays(const QString& line) const { return m_console.lines().contains(line); }

    // The constructor saves what is listed here and the destructor restores it, so a test that
    // sets another variable must add its name. The names are string literals, which keeps the
    // pointers stored in m_saved valid.
    static constexpr const char* kChanged[] = {"XDG_SESSION_ID", "PULSE_SERVER"};
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
    PrivateBus m_bus;
    testing::RecordingConsole m_console;
    LinuxClock m_clock;
    // Members are built from top to bottom and destroyed in reverse: the clock must come before
    // the queue, and the queue and the console before the process layer, since each is handed to
    // the one that follows.
    LinuxMainQueue m_queue{m_clock};
    LinuxProcesses m_processes{m_queue, m_console};
    LinuxKeyEvents m_keys{m_console};
    size_t m_noticesSeen = 0;
};

// Counts the inhibitors the logind on the private bus lists with exactly this "what" text and mode
// "block". The text is compared as a whole, so "sleep:idle" would not count as "idle:sleep", and a
// "delay" inhibitor is passed over.
int inhibitorCount(const QString& what) {
    const QDBusMessage reply = PrivateBus::call(kLogind, kLogindPath, QStringLiteral("org.freedesktop.login1.Manager"),
                                                QStringLiteral("ListInhibitors"));
    // An array of structures has no ready-made Qt type here, so it arrives as a QDBusArgument that
    // has to be taken apart by hand.
    const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
    int count = 0;
    list.beginArray();
    while (!list.atEnd()) {
        QString inhibited, who, why, mode;
        uint user = 0, process = 0;
        list.beginStructure();
        // The order and types must follow logind's structure of four strings and two unsigned
        // integers. All six are read, although two are used, because the fields come one after
        // another.
        list >> inhibited >> who >> why >> mode >> user >> process;
        list.endStructure();
        if (inhibited == what && mode == QStringLiteral("block"))
            ++count;
    }
    list.endArray();
    return count;
}

TEST_F(LinuxStandardFunctionsTest, lockSleepAndKeepAwakeAreLogindsLockSuspendAndInhibitor) {
    ASSERT_TRUE(m_bus.start());
    const MockService logind = MockService::fromTemplate(kLogind, QStringLiteral("logind"));
    ASSERT_TRUE(logind.ready());
    // The session has to exist before the lock screen action runs, as its object is where the Lock
    // call is recorded. The user id is written 1000u so that it travels as an unsigned D-Bus
    // integer.
    ASSERT_EQ(logind
                  .mock(kLogindPath, QStringLiteral("AddSession"),
                        {QStringLiteral("c1"), QStringLiteral("seat0"), 1000u, QStringLiteral("user"), true})
                  .type(),
              QDBusMessage::ReplyMessage);

    // The lock screen: this session's Lock, and no notice.
    EXPECT_TRUE(perform(actions::lockScreen, std::nullopt,
                        [&] { return logind.callsOf(kSessionPath, QStringLiteral("Lock")).size() == 1; }));
    EXPECT_EQ(toasts(), std::vector<Toast>{});

    // The tool's "sleepnow": a suspend that asks nobody.
    auto started = m_processes.start(platform::namedToolRun({platform::ToolRequestName::sleepSystem}));
    ASSERT_TRUE(started.ok()) << started.error().toStdString();
    // Read straight after start() with no wait, so this also requires the suspend to have been
    // sent by the time start() returns.
    const auto suspends = logind.callsOf(kLogindPath, QStringLiteral("Suspend"));
    ASSERT_EQ(suspends.size(), 1u);
    EXPECT_EQ(suspends.front(), QVariantList{false});

    // Keep awake: an idle and sleep inhibitor while it is on, released when it is turned off.
    EXPECT_EQ(performUntilNotice(actions::toggleAwake),
              std::vector<Toast>{success(QStringLiteral("Caffeinate Turned On"), QStringLiteral("powerplug.fill"))});
    EXPECT_EQ(inhibitorCount(QStringLiteral("idle:sleep")), 1);
    EXPECT_EQ(performUntilNotice(actions::toggleAwake),
              std::vector<Toast>{success(QStringLiteral("Caffeinate Turned Off"), QStringLiteral("powerplug.fill"))});
    // Turning off is waited for, unlike the count above: logind drops an inhibitor once its file
    // descriptor is closed, which it notices in its own time.
    EXPECT_TRUE(waitUntil([] { return inhibitorCount(QStringLiteral("idle:sleep")) == 0; }));
    // KeepAwake::shared() outlives this test, so a process left in it would make the next toggle,
    // here or in another test, turn keep awake off instead of on.
    EXPECT_FALSE(actions::KeepAwake::shared().caffeinateProcess);
    EXPECT_EQ(m_console.lines(), QStringList{});

    // A refusal (polkit's, say) is a failure like a missing tool's, and the console says why.
    ASSERT_EQ(logind
                  .mock(kLogindPath, QStringLiteral("AddMethod"),
                        {QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"),
                         QStringLiteral("ssss"), QStringLiteral("h"),
                         QStringLiteral("raise dbus.exceptions.DBusException('Access denied', "
                                        "name='org.freedesktop.DBus.Error.AccessDenied')")})
                  .type(),
              QDBusMessage::ReplyMessage);
    // The toggle before this one left keep awake off, so this one tries to turn it on and meets
    // the Inhibit that now raises an error.
    EXPECT_EQ(performUntilNotice(actions::toggleAwake),
              std::vector<Toast>{failure(QStringLiteral("Failed to Toggle Caffeinate"))});
    // The list was empty before the refusal, so this is the whole console: one line, ending in the
    // message of the mocked error.
    EXPECT_EQ(m_console.lines(), QStringList{QStringLiteral("logind refused keep awake: Access denied")});
}

TEST_F(LinuxStandardFunctionsTest, wifiPowerIsNetworkManagersWirelessSwitch) {
    ASSERT_TRUE(m_bus.start());
    const MockService networkManager = MockService::fromTemplate(kNetworkManager, QStringLiteral("networkmanager"));
    ASSERT_TRUE(networkManager.ready());
    const auto wirelessEnabled = [] {
        const QDBusMessage reply = PrivateBus::call(
            QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("/org/freedesktop/NetworkManager"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
            {QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("WirelessEnabled")});
        // Properties.Get answers with a variant, which Qt wraps in a QDBusVariant; the inner value
        // is taken out so that it compares with a plain boolean.
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    };
    // The toggles below depend on this start: from on, the first must report OFF and the second
    // ON.
    ASSERT_EQ(wirelessEnabled(), QVariant(true));

    EXPECT_EQ(performUntilNotice(actions::toggleWifi),
              std::vector<Toast>{success(QStringLiteral("Wi-Fi turned OFF successfully"))});
    EXPECT_EQ(wirelessEnabled(), QVariant(false));
    EXPECT_EQ(performUntilNotice(actions::toggleWifi),
              std::vector<Toast>{success(QStringLiteral("Wi-Fi turned ON successfully"))});
    EXPECT_EQ(wirelessEnabled(), QVariant(true));

    // A refusal (polkit's, say) is the tool's error output: the action reports its failure.
    ASSERT_EQ(networkManager
                  .mock(QStringLiteral("/org/freedesktop/NetworkManager"), QStringLiteral("AddMethod"),
                        {QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                         QStringLiteral("ssv"), QString(),
                         QStringLiteral("raise dbus.exceptions.DBusException('Not authorized', "
                                        "name='org.freedesktop.NetworkManager.PermissionDenied')")})
                  .type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(performUntilNotice(actions::toggleWifi),
              std::vector<Toast>{failure(QStringLiteral("Failed to toggle Wi-Fi"))});
    // Only Set was replaced, so Get still answers, and the switch stays as the last successful
    // toggle left it.
    EXPECT_EQ(wirelessEnabled(), QVariant(true));
    // Unlike logind's refusal of keep awake, this one leaves no console line; the notice is its
    // one sign.
    EXPECT_EQ(m_console.lines(), QStringList{});
}

// Without the service, each action takes its failure path, and the console names what is missing.
TEST_F(LinuxStandardFunctionsTest, absentServicesFailAsAMissingToolDoes) {
    // No bus at all.
    EXPECT_EQ(performUntilNotice(actions::toggleWifi),
              std::vector<Toast>{failure(QStringLiteral("Failed to toggle Wi-Fi"))});
    EXPECT_TRUE(consoleSays(QStringLiteral("There is no system bus for Wi-Fi power.")));

    // A bus without logind or NetworkManager.
    ASSERT_TRUE(m_bus.start());
    // The bus was started between two actions of the same test, so the process layer has to find
    // it although its earlier attempt found none.
    EXPECT_EQ(performUntilNotice(actions::toggleAwake),
              std::vector<Toast>{failure(QStringLiteral("Failed to Toggle Caffeinate"))});
    EXPECT_FALSE(actions::KeepAwake::shared().caffeinateProcess);
    EXPECT_EQ(performUntilNotice(actions::toggleWifi),
              std::vector<Toast>{failure(QStringLiteral("Failed to toggle Wi-Fi"))});
    // Locking shows no notice even when it fails, so the wait is on the console: one line from the
    // run without a bus and one from each of the three actions since make four.
    EXPECT_TRUE(perform(actions::lockScreen, std::nullopt, [&] { return m_console.lines().size() >= 4; }));
    EXPECT_EQ(toasts(), std::vector<Toast>{});
    // The first line, about the missing bus, was checked above. The rest must come in the order in
    // which the actions ran.
    EXPECT_EQ(m_console.lines().mid(1),
              (QStringList{QStringLiteral("logind (org.freedesktop.login1) is not running, needed for keep awake."),
                           QStringLiteral("NetworkManager (org.freedesktop.NetworkManager) is not running, needed for "
                                          "Wi-Fi power."),
                           QStringLiteral("logind (org.freedesktop.login1) is not running, needed for lock screen.")}));
}

TEST_F(LinuxStandardFunctionsTest, volumeActionsChangeTheDefaultOutput) {
    const PrivateSoundServer server;
    ASSERT_TRUE(server.ready());
    // Takes the first percentage pactl prints, that of the first channel: "front-left: 32768 /
    // 50% / -18.06 dB" gives 50. Text without a percentage gives -1, which equals no volume
    // expected below.
    const auto volume = [&] {
        const QString text = server.pactl({QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")});
        const auto percent = QRegularExpression(QStringLiteral("/\\s*(\\d+)%")).match(text);
        return percent.hasMatch() ? percent.captured(1).toInt() : -1;
    };
    const auto muted = [&] {
        return server.pactl({QStringLiteral("get-sink-mute"), QStringLiteral("@DEFAULT_SINK@")}).trimmed();
    };

    // The fraction is cut off, not rounded: 50.9 becomes 50, where rounding would give 51. The
    // next two steps go up and down by ten from there.
    EXPECT_TRUE(perform(actions::setVolume, QStringLiteral("50.9"), [&] { return volume() == 50; }));
    EXPECT_TRUE(perform(actions::volumeUp, std::nullopt, [&] { return volume() == 60; }));
    EXPECT_TRUE(perform(actions::volumeDown, std::nullopt, [&] { return volume() == 50; }));
    // The steps that follow start at the ends of the range, where ten more would be 110 and ten
    // less would be -10.
    EXPECT_TRUE(perform(actions::setVolume, QStringLiteral("100"), [&] { return volume() == 100; }));
    EXPECT_TRUE(perform(actions::volumeUp, std::nullopt, [&] { return volume() == 100; })) << "at most 100";
    EXPECT_TRUE(perform(actions::setVolume, QStringLiteral("0"), [&] { return volume() == 0; }));
    EXPECT_TRUE(perform(actions::volumeDown, std::nullopt, [&] { return volume() == 0; })) << "at least 0";

    EXPECT_TRUE(perform(actions::toggleMute, std::nullopt, [&] { return muted() == QStringLiteral("Mute: yes"); }));
    EXPECT_TRUE(perform(actions::toggleMute, std::nullopt, [&] { return muted() == QStringLiteral("Mute: no"); }));
    EXPECT_EQ(toasts(), std::vector<Toast>{});
    EXPECT_EQ(m_console.lines(), QStringList{});
}

TEST_F(LinuxStandardFunctionsTest, volumeActionsWithoutASoundServerFailAsAMissingToolDoes) {
    // The folder exists but nothing creates a socket named "native" in it, so connecting fails
    // without reaching a sound server of the machine running the tests.
    const QTemporaryDir nowhere;
    qputenv("PULSE_SERVER", (QStringLiteral("unix:") + nowhere.filePath(QStringLiteral("native"))).toUtf8());

    EXPECT_EQ(performUntilNotice(actions::setVolume, QStringLiteral("50")),
              std::vector<Toast>{failure(QStringLiteral("Failed to set volume"))});
    EXPECT_EQ(performUntilNotice(actions::toggleMute),
              std::vector<Toast>{failure(QStringLiteral("Error: Failed to toggle mute"))});
    // Volume up reports nothing, as a missing tool does.
    EXPECT_TRUE(perform(actions::volumeUp, std::nullopt, [&] { return m_console.lines().size() >= 3; }));
    EXPECT_EQ(toasts(), std::vector<Toast>{});
    // One line for each of the three failed actions, the silent volume up included.
    ASSERT_EQ(m_console.lines().size(), 3);
    // Just the start is compared, because the reason that follows the colon is not fixed by this
    // test.
    EXPECT_TRUE(m_console.lines().front().startsWith(
        QStringLiteral("There is no sound server (PulseAudio or PipeWire) for volume: ")))
        << m_console.lines().front().toStdString();
}

TEST_F(LinuxStandardFunctionsTest, darkModeTurnsTheColourSchemeOverAndReadsThePortalFirst) {
    // GSettings ends the program if the schema is not installed, so org.gnome.desktop.interface is
    // needed to run this test.
    GSettings* settings = g_settings_new("org.gnome.desktop.interface");
    const auto scheme = [&] {
        // The caller owns the returned string, so it is copied into a QString and then freed.
        gchar* value = g_settings_get_string(settings, "color-scheme");
        const QString text = QString::fromUtf8(value);
        g_free(value);
        return text;
    };
    // The first toggle is expected to go to dark, which holds only from this start. With no bus
    // started yet, no portal answers and the setting alone decides.
    ASSERT_EQ(scheme(), QStringLiteral("default"));

    EXPECT_TRUE(perform(actions::toggleTheme, std::nullopt, [&] { return scheme() == QStringLiteral("prefer-dark"); }));
    EXPECT_TRUE(perform(actions::toggleTheme, std::nullopt, [&] { return scheme() == QStringLiteral("default"); }));
    EXPECT_EQ(toasts(), std::vector<Toast>{});

    // A portal that says dark is preferred is believed over the setting, which still says light.
    ASSERT_TRUE(m_bus.start());
    const MockService portal(QStringLiteral("org.freedesktop.portal.Desktop"),
                             {QStringLiteral("org.freedesktop.portal.Desktop"),
                              QStringLiteral("/org/freedesktop/portal/desktop"),
                              QStringLiteral("org.freedesktop.portal.Settings")});
    ASSERT_TRUE(portal.ready());
    // ReadOne answers 1, the portal's value for a preference for dark, whichever key it is asked
    // for.
    ASSERT_EQ(portal
                  .mock(QStringLiteral("/org/freedesktop/portal/desktop"), QStringLiteral("AddMethod"),
                        {QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("ReadOne"),
                         QStringLiteral("ss"), QStringLiteral("v"), QStringLiteral("ret = dbus.UInt32(1)")})
                  .type(),
              QDBusMessage::ReplyMessage);
    g_settings_set_string(settings, "color-scheme", "default");
    EXPECT_TRUE(perform(actions::toggleTheme, std::nullopt, [&] {
        // Waits for the portal to be asked, not for the scheme: the expected scheme is the one
        // already set, so waiting for it would prove nothing.
        return portal.callsOf(QStringLiteral("/org/freedesktop/portal/desktop"), QStringLiteral("ReadOne")).size() == 1;
    }));
    // Taking the portal's dark as the present state, the toggle goes to light and writes
    // "default". Had it gone by the setting, it would have written "prefer-dark".
    EXPECT_EQ(scheme(), QStringLiteral("default"));
    EXPECT_EQ(m_console.lines(), QStringList{});
    g_object_unref(settings);
}

} // namespace
} // namespace tessavane::desktop
