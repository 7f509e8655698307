// The built program on a private X server, as the user meets it as a whole: one copy per user (a later start brings
// the hidden main window back and ends; a lock left by a killed copy is taken over; a copy short of descriptors still
// answers), a close that only hides the window, and the tray icon following "showMenuBarExtra" as the defaults file is
// edited.
#include "support/EventLoopWaits.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "WindowTree.h"
#include "X11WindowRequests.h"

namespace tessavane {
namespace {

using desktop::testing::waitUntil;

// Windows come and go while the test looks at them; a request that meets a vanished one is simply answered empty.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

/// The test's own look at the X server: the program's windows, found by their class and process.
class ProgramWindows {
public:
    ProgramWindows() : m_display(XOpenDisplay(nullptr)), m_previousHandler(XSetErrorHandler(ignoreXError)) {}
    ~ProgramWindows() {
        if (m_display)
            XCloseDisplay(m_display);
        XSetErrorHandler(m_previousHandler);
    }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    bool ok() const { return m_display != nullptr; }
    Display* display() const { return m_display; }

    /// The main window of the process: its top-level window of at least the main window's minimum width. None
    /// while it has none.
    Window mainWindowOf(qint64 pid) {
        XSync(m_display, False);
        for (const auto& [window, parent] : test::windowTree(m_display)) {
            if (parent != XDefaultRootWindow(m_display) || !isProgramWindow(window) ||
                test::windowPid(m_display, window) != pid)
                continue;
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(m_display, window, &attributes) && !attributes.override_redirect &&
                attributes.width >= 915)
                return window;
        }
        return None;
    }

    bool isViewable(Window window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
    }

    QString title(Window window) { return test::netWmName(m_display, window); }

    /// Whether a window of the program sits, shown, inside another client's window: its icon docked in the tray.
    bool trayHoldsIcon() { return dockedIcon() != None; }

    /// The program's window docked in the tray, shown; none while there is none.
    Window dockedIcon() {
        return test::dockedWindow(m_display, [this](Window window) { return isProgramWindow(window); });
    }

    /// What the screen shows where the window is.
    QImage onScreen(Window window) {
        XWindowAttributes attributes{};
        Window child = None;
        int x = 0;
        int y = 0;
        if (!XGetWindowAttributes(m_display, window, &attributes) ||
            !XTranslateCoordinates(m_display, window, XDefaultRootWindow(m_display), 0, 0, &x, &y, &child))
            return {};
        XImage* shot =
            XGetImage(m_display, XDefaultRootWindow(m_display), x, y, static_cast<unsigned int>(attributes.width),
                      static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
        if (!shot)
            return {};
        QImage image(attributes.width, attributes.height, QImage::Format_RGB32);
        for (int row = 0; row < attributes.height; ++row)
            for (int column = 0; column < attributes.width; ++column)
                image.setPixel(column, row, static_cast<QRgb>(XGetPixel(shot, column, row)) | 0xFF000000U);
        XDestroyImage(shot);
        return image;
    }

    /// The tray's manager window: the owner of the tray selection.
    Window trayManager() { return XGetSelectionOwner(m_display, XInternAtom(m_display, "_NET_SYSTEM_TRAY_S0", False)); }

    bool trayHostRuns() {
        return XGetSelectionOwner(m_display, XInternAtom(m_display, "_NET_SYSTEM_TRAY_S0", False)) != None;
    }

    /// What a window manager sends when the user closes the window.
    void sendDeleteWindow(Window window) { test::sendDeleteWindow(m_display, window); }

    /// Gives the window the keyboard focus and types Ctrl and the key.
    void pressControlWith(Window window, KeySym key) {
        XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
        const KeyCode control = XKeysymToKeycode(m_display, XK_Control_L);
        const KeyCode code = XKeysymToKeycode(m_display, key);
        XTestFakeKeyEvent(m_display, control, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XTestFakeKeyEvent(m_display, control, False, CurrentTime);
        XFlush(m_display);
    }

private:
    bool isProgramWindow(Window window) {
        XClassHint hint{};
        if (!XGetClassHint(m_display, window, &hint))
            return false;
        const bool ours =
            QByteArray(hint.res_name).toLower() == "tessavane" || QByteArray(hint.res_class).toLower() == "tessavane";
        XFree(hint.res_name);
        XFree(hint.res_class);
        return ours;
    }

    Display* m_display;
    XErrorHandler m_previousHandler;
};

/// Starts the built program with the test's XDG folders (set by its X server) and a home folder beside them; with a
/// descriptor limit, as `ulimit -n` sets it.
std::unique_ptr<QProcess> startProgram(rlim_t descriptorLimit = 0) {
    auto program = std::make_unique<QProcess>();
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QFileInfo(qEnvironmentVariable("XDG_DATA_HOME")).absolutePath());
    // Without a session bus the tray icon docks through the X tray protocol, in the test's tray host. The runtime
    // folder is the test's own, so no user bus is found there either.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    // The test's X server runs no GNOME, whose hot corner the program would read (with GIO) at its start.
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    program->setProcessEnvironment(environment);
    if (descriptorLimit > 0)
        program->setChildProcessModifier([descriptorLimit] {
            const rlimit limit{descriptorLimit, descriptorLimit};
            setrlimit(RLIMIT_NOFILE, &limit);
        });
    program->start(QStringLiteral(TESSAVANE_EXECUTABLE), {});
    return program;
}

/// The processes of a binary on this test's X server, found in /proc by their binary and display.
int processesOnThisDisplay(const QString& binary) {
    const QString executable = QFileInfo(binary).canonicalFilePath();
    const QByteArray display = "DISPLAY=" + qgetenv("DISPLAY");
    int count = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        entry.toLongLong(&numeric);
        if (!numeric || QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).canonicalFilePath() != executable)
            continue;
        QFile variables(QStringLiteral("/proc/%1/environ").arg(entry));
        if (variables.open(QIODevice::ReadOnly) && variables.readAll().split('\0').contains(display))
            ++count;
    }
    return count;
}

/// The copies of the built program on this test's X server.
int programsOnThisDisplay() {
    return processesOnThisDisplay(QStringLiteral(TESSAVANE_EXECUTABLE));
}

/// How many descriptors the process has open.
int descriptorsOf(qint64 pid) {
    return static_cast<int>(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                                .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)
                                .size());
}

struct DescriptorCloser {
    void operator()(const int* fd) const {
        if (*fd >= 0)
            ::close(*fd);
        delete fd;
    }
};
using UniqueDescriptor = std::unique_ptr<int, DescriptorCloser>;

/// A connection to a Unix socket that says nothing; -1 when it could not connect.
UniqueDescriptor connectTo(const QString& socketPath) {
    UniqueDescriptor fd(new int(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::copy(path.begin(), path.end(), address.sun_path);
    if (*fd >= 0 && ::connect(*fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(*fd);
        *fd = -1;
    }
    return fd;
}

void stop(QProcess& program) {
    if (program.state() == QProcess::NotRunning)
        return;
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(5000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

/// The file names of the shared objects the process has mapped, without their version after ".so".
QStringList sharedObjectsOf(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString name = QFileInfo(QString::fromLocal8Bit(line.mid(line.indexOf('/')))).fileName();
        if (line.contains('/') && name.contains(QStringLiteral(".so")))
            names.append(name.left(name.indexOf(QStringLiteral(".so")) + 3));
    }
    names.removeDuplicates();
    return names;
}

TEST(ProgramShellTest, OneCopyPerUserClosingHidesTheWindowAndALaterStartBringsItBack) {
    ProgramWindows windows;
    ASSERT_TRUE(windows.ok());
    auto first = startProgram();
    ASSERT_TRUE(first->waitForStarted());
    Window window = None;
    ASSERT_TRUE(waitUntil(
        [&] {
            window = windows.mainWindowOf(first->processId());
            return window != None && windows.isViewable(window);
        },
        8000));
    EXPECT_EQ(windows.title(window), QStringLiteral("Zones"));
    // Made and shown, the main window has read no image file, so Qt's image plug-ins are not loaded.
    for (const char* plugin : {"libqgif.so", "libqico.so", "libqjpeg.so", "libqsvg.so"})
        EXPECT_FALSE(sharedObjectsOf(first->processId()).contains(QLatin1String(plugin))) << plugin;

    // On another screen, then closed as a window manager would: hidden, and the program runs on.
    windows.pressControlWith(window, XK_2);
    ASSERT_TRUE(waitUntil([&] { return windows.title(window) == QStringLiteral("Corners"); }));
    // Ctrl+2 also brings the window forward, on the program's next turn; a close that arrives before that turn is
    // undone by it, so the close is repeated until it holds.
    // (One loop, not a wait within a wait: the outer wait's poll would send closes from inside the inner one.)
    bool closed = false;
    for (const QDeadlineTimer deadline(3000); !closed && !deadline.hasExpired();) {
        windows.sendDeleteWindow(window);
        closed = waitUntil([&] { return !windows.isViewable(window); }, 250);
    }
    ASSERT_TRUE(closed);
    EXPECT_EQ(first->state(), QProcess::Running);

    // A later start hands over and ends; the same window comes back, on Zones.
    auto second = startProgram();
    ASSERT_TRUE(second->waitForFinished(5000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    ASSERT_TRUE(waitUntil([&] { return windows.isViewable(window); }));
    EXPECT_EQ(windows.mainWindowOf(first->processId()), window);
    EXPECT_TRUE(waitUntil([&] { return windows.title(window) == QStringLiteral("Zones"); }));
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(programsOnThisDisplay(), 1);

    // Killed, the copy leaves its lock and socket behind; the next start takes them over and answers later ones.
    // It runs with few descriptors, as under a low `ulimit -n`.
    kill(static_cast<pid_t>(first->processId()), SIGKILL);
    ASSERT_TRUE(first->waitForFinished(5000));
    constexpr rlim_t kDescriptorLimit = 128;
    auto third = startProgram(kDescriptorLimit);
    ASSERT_TRUE(third->waitForStarted());
    ASSERT_TRUE(waitUntil(
        [&] {
            const Window own = windows.mainWindowOf(third->processId());
            return own != None && windows.isViewable(own);
        },
        8000));
    EXPECT_EQ(third->state(), QProcess::Running);
    auto fourth = startProgram();
    ASSERT_TRUE(fourth->waitForFinished(5000));
    EXPECT_EQ(fourth->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(fourth->exitCode(), 0);
    EXPECT_EQ(third->state(), QProcess::Running);
    EXPECT_EQ(programsOnThisDisplay(), 1);

    // More idle connections than it may open descriptors: it keeps only a few of them, and a later start is heard.
    const int before = descriptorsOf(third->processId());
    std::vector<UniqueDescriptor> idle;
    for (rlim_t index = 0; index < kDescriptorLimit + 72; ++index)
        idle.push_back(connectTo(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/tessavane.socket")));
    ASSERT_TRUE(std::all_of(idle.begin(), idle.end(), [](const UniqueDescriptor& fd) { return *fd >= 0; }));
    auto fifth = startProgram();
    ASSERT_TRUE(fifth->waitForFinished(5000));
    EXPECT_EQ(fifth->exitCode(), 0);
    EXPECT_LE(descriptorsOf(third->processId()), before + 10);
    idle.clear();
    EXPECT_EQ(third->state(), QProcess::Running);
    stop(*third);
    // Four starts in a session without a bus (none named, none at the runtime folder's "bus"): none started one,
    // which would have outlived them.
    for (const char* bus : {"/usr/bin/dbus-daemon", "/usr/bin/dbus-launch"})
        EXPECT_EQ(processesOnThisDisplay(QString::fromLatin1(bus)), 0) << bus;
}

// Text recognition (with what it brings: leptonica's image formats, curl, libarchive), the sound server and its codecs,
// sound playback, network fetching (and the single-instance socket, which needs none of Qt's network library) and the
// desktop's settings.
const QStringList kLoadedWhenFirstUsed = {QStringLiteral("libtesseract.so"),
                                          QStringLiteral("liblept.so"),
                                          QStringLiteral("libcurl.so"),
                                          QStringLiteral("libarchive.so"),
                                          QStringLiteral("libpulse.so"),
                                          QStringLiteral("libsndfile.so"),
                                          QStringLiteral("libQt6Multimedia.so"),
                                          QStringLiteral("libQt6Network.so"),
                                          QStringLiteral("libgio-2.0.so"),
                                          QStringLiteral("libtessavane-text-recognition.so"),
                                          QStringLiteral("libtessavane-sound-server.so"),
                                          QStringLiteral("libtessavane-sound-playback.so"),
                                          QStringLiteral("libtessavane-network-fetch.so"),
                                          QStringLiteral("libtessavane-desktop-settings.so")};

/// Sets "showMenuBarExtra" in the defaults file as another program would: in place, or by replacing the file.
void editShowMenuBarExtra(const QString& path, bool show, bool replace) {
    QFile current(path);
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    QJsonObject values = QJsonDocument::fromJson(current.readAll()).object();
    current.close();
    values[QStringLiteral("showMenuBarExtra")] = QJsonObject{{QStringLiteral("bool"), show}};
    const QByteArray bytes = QJsonDocument(values).toJson();
    if (replace) {
        QSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        ASSERT_TRUE(file.commit());
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
}

TEST(ProgramShellTest, TheTrayIconFollowsTheSettingInTheDefaultsFile) {
    if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty())
        GTEST_SKIP() << "no tray host: trayer is not installed (scripts/setup installs it)";
    ProgramWindows windows;
    ASSERT_TRUE(windows.ok());
    QProcess trayHost;
    trayHost.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    trayHost.start(QStringLiteral("trayer"), {});
    ASSERT_TRUE(trayHost.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return windows.trayHostRuns(); })) << "trayer took no tray";

    auto program = startProgram();
    ASSERT_TRUE(program->waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return windows.trayHoldsIcon(); }, 8000)) << "the first run shows the icon";
    // The heavy libraries load with their first use, not with the start.
    const QStringList mapped = sharedObjectsOf(program->processId());
    EXPECT_TRUE(mapped.contains(QStringLiteral("libQt6Widgets.so")));
    for (const QString& library : kLoadedWhenFirstUsed)
        EXPECT_FALSE(mapped.contains(library)) << library.toStdString();
    // The first run stores its settings; the edits below go over them.
    const QString defaults = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tessavane/defaults.json");
    ASSERT_TRUE(waitUntil([&] {
        QFile file(defaults);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("hasConfiguredInitialSettingsDefaults");
    }));

    editShowMenuBarExtra(defaults, false, false);
    EXPECT_TRUE(waitUntil([&] { return !windows.trayHoldsIcon(); })) << "hidden after an edit in place";
    editShowMenuBarExtra(defaults, true, true);
    EXPECT_TRUE(waitUntil([&] { return windows.trayHoldsIcon(); })) << "shown after the file was replaced";

    stop(*program);
    trayHost.terminate();
    trayHost.waitForFinished(5000);
}

/// A colour's relative luminance, as contrast between colours is measured for legibility.
double luminance(QColor color) {
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

/// The pixels of the picture that stand out from its most common colour, the panel, by a contrast of at least 3:1.
int pixelsStandingOut(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    if (counts.empty())
        return 0;
    const QRgb panel =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const double panelLuminance = luminance(QColor(panel));
    int standing = 0;
    for (const auto& [rgb, count] : counts) {
        const double own = luminance(QColor(rgb));
        if ((std::max(own, panelLuminance) + 0.05) / (std::min(own, panelLuminance) + 0.05) >= 3.0)
            standing += count;
    }
    return standing;
}

/// A tray host whose panel is one flat colour.
std::unique_ptr<QProcess> startTrayHost(const char* tint) {
    auto host = std::make_unique<QProcess>();
    host->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host->start(QStringLiteral("trayer"),
                {QStringLiteral("--tint"), QString::fromLatin1(tint), QStringLiteral("--transparent"),
                 QStringLiteral("true"), QStringLiteral("--alpha"), QStringLiteral("0")});
    return host;
}

// The panel behind the tray is the desktop's: the icon must read on a dark one and a light one alike, and takes the
// tray's own foreground colour when the tray names one.
TEST(ProgramShellTest, TheTrayIconReadsOnDarkAndLightPanels) {
    if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty())
        GTEST_SKIP() << "no tray host: trayer is not installed (scripts/setup installs it)";
    ProgramWindows windows;
    ASSERT_TRUE(windows.ok());
    auto program = startProgram();
    ASSERT_TRUE(program->waitForStarted());
    // At least a symbol's outline: about a tenth of a 24-pixel square.
    constexpr int kLegible = 60;
    for (const char* tint : {"0x1c1c1e", "0xf2f2f2"}) {
        SCOPED_TRACE(tint);
        auto host = startTrayHost(tint);
        ASSERT_TRUE(waitUntil([&] { return windows.trayHostRuns(); })) << "trayer took no tray";
        ASSERT_TRUE(waitUntil([&] { return windows.trayHoldsIcon(); }, 8000));
        int standing = 0;
        EXPECT_TRUE(waitUntil([&] {
            standing = pixelsStandingOut(windows.onScreen(windows.dockedIcon()));
            return standing >= kLegible;
        })) << standing
            << " pixels stand out";
        if (QByteArray(tint) == "0xf2f2f2") {
            // Foreground, error, warning and success, 16 bits a channel.
            const unsigned long colors[12] = {0xC000, 0x2000, 0x2000, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            XChangeProperty(windows.display(), windows.trayManager(),
                            XInternAtom(windows.display(), "_NET_SYSTEM_TRAY_COLORS", False), XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(colors), 12);
            XFlush(windows.display());
            EXPECT_TRUE(waitUntil([&] {
                const QImage shot = windows.onScreen(windows.dockedIcon());
                for (int y = 0; y < shot.height(); ++y)
                    for (int x = 0; x < shot.width(); ++x)
                        if (const QColor pixel(shot.pixel(x, y));
                            pixel.red() > 150 && pixel.green() < 80 && pixel.blue() < 80)
                            return true;
                return false;
            })) << "drawn in the tray's foreground colour";
        }
        host->terminate();
        host->waitForFinished(5000);
        ASSERT_TRUE(waitUntil([&] { return !windows.trayHostRuns(); }));
    }
    stop(*program);
}

} // namespace
} // namespace tessavane
