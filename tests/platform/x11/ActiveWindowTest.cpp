// The frontmost application follows _NET_ACTIVE_WINDOW. Xvfb runs no window manager, so the test plays
// that part: it makes windows and names the active one on the root window.
#include "platform/linux/LinuxRunningApplications.h"
#include "support/EventLoopWaits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessavane::desktop {
namespace {

using platform::RunningApplication;

// The record as the active window's application is described: identity and process, the other fields as made.
RunningApplication identifiedApplication(const QString& id, const QString& path, const QString& name, qint64 pid) {
    RunningApplication application;
    application.bundleIdentifier = id;
    application.bundlePath = path;
    application.localizedName = name;
    application.processIdentifier = pid;
    return application;
}

// What a test window tells about its application. An empty text or a pid of 0 leaves that property
// off the window, so a default value makes a window that says nothing about its owner. The
// instance is used only together with a class name.
struct WindowProperties {
    QByteArray instance;
    QByteArray className;
    // A long because Xlib reads 32-bit property data as an array of C longs, even where a long has
    // 64 bits; createWindow() passes this field's address directly.
    long pid = 0;
    QByteArray gtkApplicationId;
    QByteArray kdeDesktopFile;
};

// The window manager's part, on a connection of its own.
class FakeWindowManager {
public:
    // With no name given, Xlib takes the display from the DISPLAY variable. A failed connection
    // leaves a null pointer, so ok() must be checked before any other call.
    FakeWindowManager() : m_display(XOpenDisplay(nullptr)) {}
    ~FakeWindowManager() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    // A copy would close the same connection a second time.
    FakeWindowManager(const FakeWindowManager&) = delete;
    FakeWindowManager& operator=(const FakeWindowManager&) = delete;

    bool ok() const { return m_display != nullptr; }

    // The window is never mapped; only its properties matter here. It belongs to this connection
    // and goes away when that closes.
    Window createWindow(const WindowProperties& properties) {
        const Window window = XCreateSimpleWindow(m_display, XDefaultRootWindow(m_display), 0, 0, 100, 100, 0, 0, 0);
        if (!properties.className.isEmpty()) {
            // XClassHint wants writable char pointers and the properties are const, hence the
            // local copies. They stay alive until XSetClassHint() has returned.
            QByteArray instance = properties.instance;
            QByteArray className = properties.className;
            XClassHint hint{instance.data(), className.data()};
            XSetClassHint(m_display, window, &hint);
        }
        if (properties.pid > 0) {
            XChangeProperty(m_display, window, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&properties.pid), 1);
            // A process number counts together with this machine's name, as a client sets both.
            char host[256] = {};
            // The last byte stays zero, so strlen() below finds an end even if the name was cut
            // off.
            gethostname(host, sizeof host - 1);
            XChangeProperty(m_display, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(host), static_cast<int>(std::strlen(host)));
        }
        setText(window, "_GTK_APPLICATION_ID", properties.gtkApplicationId);
        setText(window, "_KDE_NET_WM_DESKTOP_FILE", properties.kdeDesktopFile);
        // Waits until the server has handled the requests. The code under test does not share this
        // connection, and without the wait it could look at the window before its properties are
        // set.
        XSync(m_display, False);
        return window;
    }

    // The number may still be used with activate() afterwards, to name a window that no longer
    // exists.
    void destroy(Window window) {
        XDestroyWindow(m_display, window);
        XSync(m_display, False);
    }

    void activate(Window window) {
        // Widened to a long for the same reason as the pid. Passing None stores 0 in the property
        // and does not remove it.
        const long value = static_cast<long>(window);
        XChangeProperty(m_display, XDefaultRootWindow(m_display), atom("_NET_ACTIVE_WINDOW"), XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
        XSync(m_display, False);
    }

private:
    // False makes the server create the atom if nobody has used the name yet.
    Atom atom(const char* name) { return XInternAtom(m_display, name, False); }
    void setText(Window window, const char* name, const QByteArray& text) {
        // Leaves the property absent, which is a different thing from present but empty.
        if (!text.isEmpty())
            XChangeProperty(m_display, window, atom(name), atom("UTF8_STRING"), 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.constData()), static_cast<int>(text.size()));
    }

    Display* m_display;
};

class ActiveWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running, so no test uses a null
        // display.
        ASSERT_TRUE(m_windowManager.ok());
        // Only the test's own entries: no system folder takes part.
        qputenv("XDG_DATA_DIRS", m_emptyDataDirs.path().toLocal8Bit());
    }

    // XDG_DATA_HOME must already be set here, because without it the path would be /applications
    // at the file system's root.
    static QString applications() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications"); }

    // The id may contain a slash: tools/sleeper is written to a subfolder, which mkpath() creates
    // first. The keys must end in a newline. A failed assertion leaves only this function, not the
    // test that called it.
    static void writeEntry(const QString& id, const QByteArray& keys) {
        const QString path = applications() + QLatin1Char('/') + id + QStringLiteral(".desktop");
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // Truncating lets a later test rewrite an entry, as happens with org.example.Main, which
        // the two tests give different StartupWMClass values.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Desktop Entry]\nType=Application\n" + keys);
    }

    // Fits only entries directly in the applications folder, where the id and the file name agree.
    // The sleeper's id is tools-sleeper but its path has a slash, so that case spells out both.
    static RunningApplication entryApplication(const QString& id, const QString& name, qint64 pid) {
        return identifiedApplication(id, applications() + QLatin1Char('/') + id + QStringLiteral(".desktop"), name,
                                     pid);
    }

    QTemporaryDir m_emptyDataDirs;
    FakeWindowManager m_windowManager;
};

TEST_F(ActiveWindowTest, identifiesTheActiveWindowsApplication) {
    // A child process that certainly runs /usr/bin/sleep (or wherever PATH has it).
    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    // The process number is known only once the child has started.
    ASSERT_TRUE(sleeper.waitForStarted());
    const long sleeperPid = static_cast<long>(sleeper.processId());
    const long ownPid = static_cast<long>(::getpid());

    writeEntry(QStringLiteral("org.example.Gtk"), "Name=Gtk App\n");
    writeEntry(QStringLiteral("org.example.Kde"), "Name=Kde App\n");
    // Lower case on purpose: the window's class is TessaMain, so the match has to ignore case.
    writeEntry(QStringLiteral("org.example.Main"), "Name=Main App\nStartupWMClass=tessamain\n");
    // The child runs with 30 and the entry says 10, so only the program can match, not the whole
    // command.
    writeEntry(QStringLiteral("tools/sleeper"), "Name=Sleeper\nExec=sleep 10\n");

    LinuxRunningApplications runningApplications;
    // No active window has been named yet, which gives no application at all.
    EXPECT_EQ(runningApplications.frontmostApplication(), std::nullopt);

    const QString ownExecutable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    // The cases go from the strongest hint to the weakest. An id without an entry, such as
    // org.example.Unknown, falls through to the next hint. Without a matching entry, the class
    // name serves as id and name, and the executable as path. A window that tells nothing still
    // gives a record, an empty one, unlike the missing value when no window is active.
    const struct {
        const char* name;
        WindowProperties window;
        std::optional<RunningApplication> expected;
    } cases[] = {
        {"gtk id before the class",
         {"tessa-main", "TessaMain", ownPid, "org.example.Gtk", "org.example.Kde"},
         entryApplication("org.example.Gtk", "Gtk App", ownPid)},
        {"kde file before the class",
         {"tessa-main", "TessaMain", ownPid, "org.example.Unknown", "org.example.Kde"},
         entryApplication("org.example.Kde", "Kde App", ownPid)},
        {"class against StartupWMClass",
         {"main", "TessaMain", ownPid, {}, {}},
         entryApplication("org.example.Main", "Main App", ownPid)},
        {"class against the id",
         {"x", "ORG.EXAMPLE.KDE", 0, {}, {}},
         entryApplication("org.example.Kde", "Kde App", 0)},
        {"program against Exec",
         {"other", "Other", sleeperPid, {}, {}},
         identifiedApplication(QStringLiteral("tools-sleeper"),
                               applications() + QStringLiteral("/tools/sleeper.desktop"), QStringLiteral("Sleeper"),
                               sleeperPid)},
        {"no entry",
         {"tessa-nothing", "TessaNothing", ownPid, {}, {}},
         identifiedApplication(QStringLiteral("TessaNothing"), ownExecutable, QStringLiteral("TessaNothing"), ownPid)},
        {"nothing known", {}, RunningApplication{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No event loop is run between the two calls, so the answer has to reflect the new active
        // window without waiting for a notification.
        m_windowManager.activate(m_windowManager.createWindow(c.window));
        EXPECT_EQ(runningApplications.frontmostApplication(), c.expected);
    }

    // The server does not check the window number stored in the property, so the root can name a
    // destroyed window. Its pid is still running, yet no application may be reported.
    const Window gone = m_windowManager.createWindow({"main", "TessaMain", ownPid, {}, {}});
    m_windowManager.destroy(gone);
    m_windowManager.activate(gone);
    EXPECT_EQ(runningApplications.frontmostApplication(), std::nullopt);
    m_windowManager.activate(None);
    EXPECT_EQ(runningApplications.frontmostApplication(), std::nullopt);
    // Ends the 30-second child early and waits for it, so that QProcess is not destroyed with its
    // process still running.
    sleeper.kill();
    sleeper.waitForFinished();
}

TEST_F(ActiveWindowTest, announcesEachChangeOfApplicationOnce) {
    writeEntry(QStringLiteral("org.example.Main"), "Name=Main App\nStartupWMClass=TessaMain\n");
    LinuxRunningApplications runningApplications;
    // Declared before the subscription and so destroyed after it, since the callback writes to it
    // by reference.
    std::vector<std::optional<RunningApplication>> announced;
    auto subscription = runningApplications.onApplicationActivated(
        [&](const std::optional<RunningApplication>& application) { announced.push_back(application); });

    const long pid = static_cast<long>(::getpid());
    // Two windows with the same class and pid resolve to one application; the third differs only
    // in its class and instance.
    const Window main1 = m_windowManager.createWindow({"main", "TessaMain", pid, {}, {}});
    const Window main2 = m_windowManager.createWindow({"main", "TessaMain", pid, {}, {}});
    const Window other = m_windowManager.createWindow({"other", "TessaOther", pid, {}, {}});
    const auto mainApp = entryApplication("org.example.Main", "Main App", pid);
    const RunningApplication otherApp =
        identifiedApplication(QStringLiteral("TessaOther"), QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                              QStringLiteral("TessaOther"), pid);

    m_windowManager.activate(main1);
    ASSERT_TRUE(testing::waitUntil([&] { return announced.size() == 1; }));
    // Another window of the same application is no change; the next one shows it was not announced.
    m_windowManager.activate(main2);
    // No wait comes before this, so if main2 had been announced, the second element would be
    // mainApp again and the comparison at the end would fail.
    m_windowManager.activate(other);
    ASSERT_TRUE(testing::waitUntil([&] { return announced.size() == 2; }));
    // Having no active window any more is a change too, announced as an empty optional.
    m_windowManager.activate(None);
    ASSERT_TRUE(testing::waitUntil([&] { return announced.size() == 3; }));
    // The wait above ends as soon as there are three announcements; this gives a surplus one time
    // to arrive before the list is compared.
    testing::runEventLoopFor(200);

    EXPECT_EQ(announced, (std::vector<std::optional<RunningApplication>>{mainApp, otherApp, std::nullopt}));
}

} // namespace
} // namespace tessavane::desktop
