// The region selection, text extraction and screenshots on a real X server: the pointer and keys come through XTest,
// as the user's would.
#include "core/tools/textcapture/TextExtractionCoordinator.h"
#include "core/tools/textcapture/TextExtractorManager.h"
#include "platform/linux/LinuxKeyEvents.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/EventLoopWaits.h"
#include "support/RecordingConsole.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "FakeClipboardOwner.h"
#include "ScreenState.h"

// Xlib's macros clash with other headers, so they come last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tessavane::desktop {
namespace {

using testing::waitUntil;

const QString kCapturedLine = QStringLiteral("Corners wake the quiet desk");

// Drives the pointer and keys of the test's server on a connection of its own.
class FakeInput {
public:
    FakeInput() : m_display(XOpenDisplay(nullptr)) {}
    ~FakeInput() {
        if (m_display)
            XCloseDisplay(m_display);
    }

    // Whether the screen shows the colour all over the area (a window's content, once it is drawn).
    bool screenShows(QRect area, QColor color) { return test::screenShows(m_display, area, color); }

    // Whether another client holds the keyboard and the pointer (the selection's overlay, once it is up).
    bool inputIsGrabbed() {
        const Window root = XDefaultRootWindow(m_display);
        const int keyboard = XGrabKeyboard(m_display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (keyboard == GrabSuccess)
            XUngrabKeyboard(m_display, CurrentTime);
        const int pointer = XGrabPointer(m_display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                                         None, CurrentTime);
        if (pointer == GrabSuccess)
            XUngrabPointer(m_display, CurrentTime);
        XSync(m_display, False);
        return keyboard == AlreadyGrabbed && pointer == AlreadyGrabbed;
    }

    void drag(QPoint from, QPoint to) {
        XTestFakeMotionEvent(m_display, -1, from.x(), from.y(), 0);
        XTestFakeButtonEvent(m_display, 1, True, 0);
        for (int step = 1; step <= 8; ++step) {
            const QPoint at = from + (to - from) * step / 8;
            XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), 10);
        }
        XTestFakeButtonEvent(m_display, 1, False, 10);
        XSync(m_display, False);
    }

    void pressEscape() {
        const KeyCode escape = XKeysymToKeycode(m_display, XK_Escape);
        XTestFakeKeyEvent(m_display, escape, True, 0);
        XTestFakeKeyEvent(m_display, escape, False, 10);
        XSync(m_display, False);
    }

private:
    Display* m_display;
};

class TextCaptureDesktopTest : public ::testing::Test {
protected:
    TextCaptureDesktopTest() {
        m_line.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        m_line.setText(kCapturedLine);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(36);
        m_line.setFont(font);
        m_line.setStyleSheet(QStringLiteral("background: white; color: black; padding: 12px;"));
        m_line.adjustSize();
        m_line.move(40, 40);
        m_line.show();
        // Its white padding on screen: the line is drawn.
        EXPECT_TRUE(
            waitUntil([&] { return m_input.screenShows(QRect(m_line.pos() + QPoint(2, 2), QSize(3, 3)), Qt::white); }));
    }

    // The line's box on the screen, inside its white padding (the bare root window around it is patterned).
    QRect lineBox() const { return m_line.frameGeometry().adjusted(3, 3, -3, -3); }

    FakeInput m_input;
    QLabel m_line;
};

class TextExtractionDesktopTest : public TextCaptureDesktopTest {
protected:
    TextExtractionDesktopTest()
        : m_history(std::make_shared<tools::TextExtractorManager>(m_platform.userDefaults()))
        , m_coordinator(std::make_shared<tools::TextExtractionCoordinator>(
              tools::TextExtractionCoordinator::Services{m_platform.mainQueue(),
                                                         m_platform.backgroundQueue(),
                                                         m_platform.pasteboard(),
                                                         m_platform.alerts(),
                                                         m_platform.launcher(),
                                                         m_platform.runningApplications(),
                                                         m_platform.userDefaults(),
                                                         m_platform.screenCapture(),
                                                         m_platform.textRecognition(),
                                                         m_history,
                                                         {}})) {
        // The history is kept in the user defaults: another case's extractions are not this one's.
        m_platform.userDefaults().remove(QStringLiteral("RecentTextExtractions"));
    }

    static QMessageBox* shownAlert() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                return box;
        return nullptr;
    }
    static bool alertShown() { return shownAlert() != nullptr; }

    LinuxPlatform m_platform;
    std::shared_ptr<tools::TextExtractorManager> m_history;
    std::shared_ptr<tools::TextExtractionCoordinator> m_coordinator;
};

TEST_F(TextExtractionDesktopTest, DraggingOverALineCopiesItsText) {
    m_platform.pasteboard().setString(QStringLiteral("before"));
    m_coordinator->startTextCapture();
    ASSERT_TRUE(waitUntil([&] { return m_input.inputIsGrabbed(); }));
    m_input.drag(lineBox().topLeft(), lineBox().bottomRight());
    ASSERT_TRUE(waitUntil([&] { return !m_coordinator->isRunning(); }, 15000));
    EXPECT_EQ(m_platform.pasteboard().string(), kCapturedLine);
    EXPECT_EQ(m_history->recentTexts(), QStringList{kCapturedLine});
    EXPECT_FALSE(alertShown());
}

TEST_F(TextExtractionDesktopTest, EscapeCancelsSilently) {
    m_platform.pasteboard().setString(QStringLiteral("before"));
    m_coordinator->startTextCapture();
    ASSERT_TRUE(waitUntil([&] { return m_input.inputIsGrabbed(); }));
    m_input.pressEscape();
    ASSERT_TRUE(waitUntil([&] { return !m_coordinator->isRunning(); }));
    testing::runEventLoopFor(100);
    EXPECT_EQ(m_platform.pasteboard().string(), QStringLiteral("before"));
    EXPECT_TRUE(m_history->recentTexts().isEmpty());
    EXPECT_FALSE(alertShown());
    EXPECT_FALSE(m_input.inputIsGrabbed());
}

TEST_F(TextExtractionDesktopTest, EscapeAfterASilentProgramTookTheClipboardEndsWithinTheReadsBound) {
    m_platform.pasteboard().setString(QStringLiteral("before"));
    m_coordinator->startTextCapture();
    ASSERT_TRUE(waitUntil([&] { return m_input.inputIsGrabbed(); }));
    // Another program takes the clipboard during the selection and never answers a request.
    const qint64 noted = m_platform.pasteboard().changeCount();
    testing::FakeClipboardOwner owner(true, "never sent", "image/png");
    ASSERT_TRUE(owner.owns());
    ASSERT_TRUE(waitUntil([&] { return m_platform.pasteboard().changeCount() != noted; }));

    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    QElapsedTimer clock;
    clock.start();
    m_input.pressEscape();
    ASSERT_TRUE(waitUntil([&] { return !m_coordinator->isRunning(); }, 10000));
    const qint64 elapsed = clock.elapsed();
    // The image read gives up at its bound; the event loop ran all along.
    EXPECT_LT(elapsed, LinuxPasteboard::kImageReadLimits.time.count() + 1000);
    EXPECT_GE(ticks, elapsed / 50 / 2) << elapsed << " ms";
    EXPECT_FALSE(alertShown());
    EXPECT_TRUE(m_history->recentTexts().isEmpty());
}

// Another program puts a picture on the clipboard during the selection that no selection could be (5 600 × 5 600
// pixels, larger than the screens together): Escape brings the failure alert that says so, and nothing is recognised.
// The owner hands over only the picture's start, its header with the size: decoding it would give no picture, and
// the run would end silently.
TEST_F(TextExtractionDesktopTest, APictureLargerThanTheScreensOnTheClipboardIsRefusedUnreadWithTheFailureAlert) {
    QImage huge(5600, 5600, QImage::Format_Mono);
    huge.fill(1);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(huge.save(&buffer, "PNG"));
    png.truncate(png.indexOf("IDAT") + 4);

    m_platform.pasteboard().setString(QStringLiteral("before"));
    m_coordinator->startTextCapture();
    ASSERT_TRUE(waitUntil([&] { return m_input.inputIsGrabbed(); }));
    const qint64 noted = m_platform.pasteboard().changeCount();
    testing::FakeClipboardOwner owner(false, png, "image/png");
    ASSERT_TRUE(owner.owns());
    ASSERT_TRUE(waitUntil([&] { return m_platform.pasteboard().changeCount() != noted; }));
    m_input.pressEscape();

    QMessageBox* alert = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (alert = shownAlert()) != nullptr; }, 10000));
    EXPECT_EQ(alert->text(), QStringLiteral("Text Extraction Failed"));
    const QSize screen = QApplication::primaryScreen()->size();
    EXPECT_EQ(
        alert->informativeText(),
        QStringLiteral("The picture on the clipboard is 5600 × 5600 pixels, larger than the screens show together "
                       "(%1 × %2), so it was not read.")
            .arg(screen.width())
            .arg(screen.height()));
    alert->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !m_coordinator->isRunning(); }));
    EXPECT_TRUE(m_history->recentTexts().isEmpty());
}

class ScreenshotDesktopTest : public TextCaptureDesktopTest {
protected:
    ScreenshotDesktopTest() {
        // The pictures folder as the user's XDG settings name it.
        QFile dirs(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs"));
        QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME"));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_PICTURES_DIR=\"" + pictures().toUtf8() + "\"\n");
    }

    QString pictures() const { return m_folder.filePath(QStringLiteral("Shots")); }
    QStringList saved() const { return QDir(pictures()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name); }
    bool perform(platform::SystemFunction function) { return m_keys.performSystemFunction(function, {}); }

    QTemporaryDir m_folder;
    desktop::testing::RecordingConsole m_console;
    LinuxKeyEvents m_keys{m_console};
};

// "Screenshot 2026-12-17 at 05.59.01.png"
bool isScreenshotName(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("^Screenshot \\d{4}-\\d{2}-\\d{2} at \\d{2}\\.\\d{2}\\.\\d{2}\\.png$"));
    return pattern.match(name).hasMatch();
}

TEST_F(ScreenshotDesktopTest, TheWholeScreenIsSavedAsAPicture) {
    ASSERT_TRUE(perform(platform::SystemFunction::captureScreen));
    ASSERT_EQ(saved().size(), 1);
    EXPECT_TRUE(isScreenshotName(saved().front())) << saved().front().toStdString();
    const QImage image(QDir(pictures()).filePath(saved().front()));
    const QSize screen = QApplication::primaryScreen()->size();
    EXPECT_EQ(image.size(), screen);
}

TEST_F(ScreenshotDesktopTest, TheSelectedAreaIsSavedAndEscapeSavesNothing) {
    ASSERT_TRUE(perform(platform::SystemFunction::captureArea));
    ASSERT_TRUE(waitUntil([&] { return m_input.inputIsGrabbed(); }));
    m_input.pressEscape();
    ASSERT_TRUE(waitUntil([&] { return !m_input.inputIsGrabbed(); }));
    testing::runEventLoopFor(100);
    EXPECT_TRUE(saved().isEmpty());

    ASSERT_TRUE(perform(platform::SystemFunction::captureArea));
    ASSERT_TRUE(waitUntil([&] { return m_input.inputIsGrabbed(); }));
    m_input.drag(QPoint(10, 20), QPoint(110, 70));
    ASSERT_TRUE(waitUntil([&] { return saved().size() == 1; }));
    EXPECT_TRUE(isScreenshotName(saved().front()));
    const QImage image(QDir(pictures()).filePath(saved().front()));
    EXPECT_EQ(image.size(), QSize(100, 50));
}

} // namespace
} // namespace tessavane::desktop
