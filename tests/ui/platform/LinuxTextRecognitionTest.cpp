#include "platform/linux/LinuxTextRecognition.h"
#include "platform/linux/plugins/PluginLibrary.h"
#include "support/EventLoopWaits.h"
#include "support/RenderedScreens.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <pthread.h>

namespace tessavane::desktop {
namespace {

// Black text on white, one entry per line (an empty one leaves a gap), as a screen would show it.
QImage renderedTextImage(const QStringList& lines, int pixelSize, int width) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    const int lineHeight = pixelSize * 3 / 2;
    QImage image(width, lineHeight * (static_cast<int>(lines.size()) + 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(pixelSize, lineHeight * (i + 1), lines[i]);
    return image;
}

QString readRecognizedText(LinuxTextRecognition& recognition, const QImage& image) {
    const auto lines = recognition.recognizeImage(image);
    EXPECT_TRUE(lines.ok()) << lines.error().toStdString();
    return lines ? lines.value().join(QLatin1Char('\n')) : QString();
}

TEST(LinuxTextRecognitionTest, ATwoParagraphPageReadsAsExactlyItsThreeLines) {
    LinuxTextRecognition recognition;
    const QStringList page = {QStringLiteral("Hot corners start actions when the pointer rests."),
                              QStringLiteral("Each display has four corners and four edges."), QString(),
                              QStringLiteral("Extracted text goes to the clipboard.")};
    EXPECT_EQ(readRecognizedText(recognition, renderedTextImage(page, 20, 640)),
              QStringList({page[0], page[1], page[3]}).join(QLatin1Char('\n')));

    // A blank region has no lines; the engine, made once, serves the next image as well.
    QImage blank(300, 80, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(readRecognizedText(recognition, blank), QString());
}

// Windows side by side, each showing its lines in 15-pixel monospace text, black with white windows 80 pixels apart.
QImage windowsSideBySide(const std::vector<QStringList>& windows) {
    constexpr int kWindowPixelSize = 15;
    constexpr int kWindowWidth = 420;
    constexpr int kWindowGap = 80;
    const int lineHeight = kWindowPixelSize * 5 / 4;
    const int windowHeight = lineHeight * (static_cast<int>(windows.front().size()) + 1);
    const int count = static_cast<int>(windows.size());
    QImage image(count * kWindowWidth + (count - 1) * kWindowGap, windowHeight + 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(kWindowPixelSize);
    QPainter painter(&image);
    painter.setFont(font);
    for (int window = 0; window < count; ++window) {
        const int x = window * (kWindowWidth + kWindowGap);
        painter.fillRect(x, 0, kWindowWidth, windowHeight, Qt::white);
        painter.setPen(Qt::black);
        const QStringList& lines = windows[static_cast<std::size_t>(window)];
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(x + 4, lineHeight * (i + 1), lines[i]);
    }
    return image;
}

const QStringList kLeftWindow = {QStringLiteral("Hot corners start an action when the pointer"),
                                 QStringLiteral("rests in a corner of the screen for a"),
                                 QStringLiteral("moment. Each display has four corners and"),
                                 QStringLiteral("four edge zones, each with one action."),
                                 QStringLiteral("The switcher shows running applications"),
                                 QStringLiteral("with their icons, and the user picks one"),
                                 QStringLiteral("with the mouse or the keyboard."),
                                 QStringLiteral("Clean RAM ends what lingers after an exit.")};
const QStringList kMiddleWindow = {QStringLiteral("The update check reads a small feed from the"),
                                   QStringLiteral("project's server and compares the version it"),
                                   QStringLiteral("names with the running one. When a newer"),
                                   QStringLiteral("version is out, an alert offers it."),
                                   QStringLiteral("Settings are kept in a small file in the"),
                                   QStringLiteral("configuration folder and are read again"),
                                   QStringLiteral("when another program changes them."),
                                   QStringLiteral("Colours picked are kept in a history.")};

// Two windows side by side: each window's lines come whole, the left window's first. Read as one block, each line
// joined the two windows' lines at its height.
TEST(LinuxTextRecognitionTest, WindowsSideBySideGiveEachWindowsLinesWholeFromLeftToRight) {
    LinuxTextRecognition recognition;
    EXPECT_EQ(readRecognizedText(recognition, windowsSideBySide({kLeftWindow, kMiddleWindow})),
              (kLeftWindow + kMiddleWindow).join(QLatin1Char('\n')));

    // Too little for a text region of its own: read as one block, as before.
    EXPECT_EQ(readRecognizedText(recognition, renderedTextImage({QStringLiteral("x")}, 14, 30)), QStringLiteral("x"));
}

// Three windows side by side: the middle one's lines are whole too, and the windows come from left to right.
TEST(LinuxTextRecognitionTest, ThreeWindowsSideBySideGiveEachWindowsLinesWholeFromLeftToRight) {
    const QStringList right = {QStringLiteral("Zones divide each screen into areas that"),
                               QStringLiteral("windows snap to when they are dragged with"),
                               QStringLiteral("a modifier held down. Sets of zones can be"),
                               QStringLiteral("saved and chosen again from the toolbar."),
                               QStringLiteral("The tour shows the main features at the"),
                               QStringLiteral("first start and can be opened again from"),
                               QStringLiteral("the help menu whenever the user wants."),
                               QStringLiteral("Shortcuts are replayed as recorded.")};
    LinuxTextRecognition recognition;
    EXPECT_EQ(readRecognizedText(recognition, windowsSideBySide({kLeftWindow, kMiddleWindow, right})),
              (kLeftWindow + kMiddleWindow + right).join(QLatin1Char('\n')));
}

// A screenshot of two terminals side by side (Xvfb, no window manager), where the engine's own order of regions gives
// the right one first: the left terminal's lines come first, each line whole. The cursor's box may read as a stray
// character; only the lines shown count.
TEST(LinuxTextRecognitionTest, TwoTerminalsSideBySideReadLeftThenRight) {
    const QStringList left = {QStringLiteral("Hot corners start an action when the pointer"),
                              QStringLiteral("rests in a corner of the screen for a"),
                              QStringLiteral("moment. Each display has four corners and"),
                              QStringLiteral("four edge zones, and each can hold one"),
                              QStringLiteral("action from the catalogue. The switcher"),
                              QStringLiteral("lists the running applications with their"),
                              QStringLiteral("icons and lets the user pick one with the"),
                              QStringLiteral("mouse or the keyboard. Clean RAM looks for"),
                              QStringLiteral("processes that linger after their"),
                              QStringLiteral("application has quit and ends them when"),
                              QStringLiteral("asked. Text extraction reads the words of a"),
                              QStringLiteral("region of the screen and puts them on the"),
                              QStringLiteral("clipboard for pasting elsewhere.")};
    const QStringList right = {QStringLiteral("The update check reads a small feed from the"),
                               QStringLiteral("project's server and compares the version it"),
                               QStringLiteral("names with the running one. When a newer"),
                               QStringLiteral("version is out, an alert offers to open its"),
                               QStringLiteral("release notes in the browser. Settings are"),
                               QStringLiteral("kept in a small file in the configuration"),
                               QStringLiteral("folder and are read again when another"),
                               QStringLiteral("program changes them. The action browser"),
                               QStringLiteral("shows every action with its description, and"),
                               QStringLiteral("favourites can be marked for quick access"),
                               QStringLiteral("from the picker. Colours picked from the"),
                               QStringLiteral("screen are kept in a history.")};
    const QImage picture(QStringLiteral(TESSAVANE_TWO_TERMINALS_PICTURE));
    ASSERT_FALSE(picture.isNull());
    LinuxTextRecognition recognition;
    const QStringList shown = left + right;
    QStringList read = readRecognizedText(recognition, picture).split(QLatin1Char('\n'));
    read.removeIf([&](const QString& line) { return !shown.contains(line); });
    EXPECT_EQ(read, shown);
}

// Rendered screens with known text, read as a capture hands them over (with their windows): no line of one window or
// row is joined to another's, and a table comes back at least 90 % row by row, in order. A table dragged over in a
// terminal, a dialog over a terminal's text, three terminals side by side, and a heading over two columns.
TEST(LinuxTextRecognitionTest, RenderedScreensComeBackRowByRowWithWindowsApart) {
    LinuxTextRecognition recognition;
    for (const tessavane::testing::RenderedScreen& screen : tessavane::testing::renderedScreens()) {
        if (!screen.name.startsWith(QLatin1String("ls -l")) && !screen.name.startsWith(QLatin1String("dialog")) &&
            !screen.name.startsWith(QLatin1String("3 terminals")) && !screen.name.startsWith(QLatin1String("heading")))
            continue;
        SCOPED_TRACE(screen.name.toStdString());
        const auto read = recognition.recognizeImage(screen.image, screen.windows);
        ASSERT_TRUE(read.ok()) << read.error().toStdString();
        const tessavane::testing::ReadingScore score = tessavane::testing::scoreReading(screen.lines, read.value());
        EXPECT_EQ(score.joined, 0) << read.value().join(QLatin1Char('\n')).toStdString();
        EXPECT_GE(score.whole * 10, score.lines * 9) << read.value().join(QLatin1Char('\n')).toStdString();
        EXPECT_GE(score.inOrder * 10, score.lines * 9);
    }
}

// How many threads of this process have the name; a thread takes the name of the thread that starts it.
int threadsNamed(const QByteArray& name) {
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            ++count;
    }
    return count;
}

// Recognitions run on whatever thread the background queue has at the time, and the queue lets an idle thread go: a
// recognition on a later thread, after the first one ended, runs on that thread alone, as the first does. A team of
// OpenMP threads spins while it waits, so on a busy machine a capture took minutes.
TEST(LinuxTextRecognitionTest, ARecognitionOnALaterThreadStartsNoThreadBeyondItsOwn) {
    QStringList page;
    for (int i = 0; i < 8; ++i)
        page << QStringLiteral("Line %1 of a page that the engine reads line by line.").arg(i + 1);
    const QImage image = renderedTextImage(page, 20, 700);
    LinuxTextRecognition recognition;
    // The most threads of the recognising thread's name seen while it ran, and the text it read.
    const auto readOnAThreadOfItsOwn = [&](const QByteArray& name) {
        std::atomic<bool> done{false};
        int atItsEnd = 0;
        QString text;
        std::thread reader([&] {
            pthread_setname_np(pthread_self(), name.constData());
            text = readRecognizedText(recognition, image);
            // A team's threads wait for the next region until the thread that started them ends.
            atItsEnd = threadsNamed(name);
            done = true;
        });
        int most = 0;
        while (!done) {
            most = std::max(most, threadsNamed(name));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        reader.join();
        return std::pair{std::max(most, atItsEnd), text};
    };
    const auto [firstThreads, firstText] = readOnAThreadOfItsOwn("recognition-1");
    EXPECT_EQ(firstText, page.join(QLatin1Char('\n')));
    EXPECT_EQ(firstThreads, 1);
    const auto [laterThreads, laterText] = readOnAThreadOfItsOwn("recognition-2");
    EXPECT_EQ(laterText, firstText);
    EXPECT_EQ(laterThreads, 1);
}

TEST(LinuxTextRecognitionTest, SmallTextIsReadExactly) {
    LinuxTextRecognition recognition;
    const QString line = QStringLiteral("Copy the invoice number 4711");
    EXPECT_EQ(readRecognizedText(recognition, renderedTextImage({line}, 11, 220)), line);
}

TEST(LinuxTextRecognitionTest, AnImageOfAnotherKindIsARecognitionError) {
    LinuxTextRecognition recognition;
    EXPECT_FALSE(recognition.recognizeLines(nullptr).ok());
}

// Tesseract is a plug-in loaded with the first recognition: without it, recognition fails with a notice that says
// why, as it does without the language data, and the program runs on.
TEST(LinuxTextRecognitionTest, WithoutItsLibraryRecognitionFailsWithANotice) {
    QTemporaryDir emptyFolder;
    ASSERT_TRUE(emptyFolder.isValid());
    PluginLibrary::useFolder(emptyFolder.path());
    LinuxTextRecognition recognition;
    const auto lines = recognition.recognizeImage(renderedTextImage({QStringLiteral("Invoice")}, 20, 200));
    PluginLibrary::useFolder(QStringLiteral(TESSAVANE_PLUGIN_BUILD_FOLDER));
    ASSERT_FALSE(lines.ok());
    EXPECT_TRUE(lines.error().startsWith(QStringLiteral("Text recognition is not available: its library could not "
                                                        "be loaded")))
        << lines.error().toStdString();
    EXPECT_TRUE(lines.error().contains(QStringLiteral("libtessavane-text-recognition.so")));
}

// Quitting stops the engine: a recognition under way, or one that starts afterwards, ends with an error instead of
// running on in a freed engine.
TEST(LinuxTextRecognitionTest, StopCutsALongRecognitionShort) {
    LinuxTextRecognition recognition;
    QStringList page;
    for (int i = 0; i < 300; ++i)
        page << QStringLiteral("Line %1 of a long page that takes the engine a good while to read.").arg(i);
    const QImage image = renderedTextImage(page, 20, 900);
    std::optional<platform::Result<QStringList>> result;
    std::thread reader([&] { result = recognition.recognizeImage(image); });
    recognition.stop();
    reader.join();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok());
    EXPECT_FALSE(recognition.recognizeImage(renderedTextImage({QStringLiteral("Later")}, 20, 200)).ok());
}

// The engine stops only between words: loading its data and finding the lines of a large image run on regardless.
// Quitting does not wait for that: the recognition keeps the engine, ends with an error, and frees it itself.
TEST(LinuxTextRecognitionTest, EndingItDuringARecognitionDoesNotWaitForTheEngine) {
    auto recognition = std::make_unique<LinuxTextRecognition>();
    QStringList page;
    for (int i = 0; i < 300; ++i)
        page << QStringLiteral("Line %1 of a long page whose lines take the engine a good while to find.").arg(i);
    const QImage image = renderedTextImage(page, 20, 900);
    std::optional<platform::Result<QStringList>> result;
    LinuxTextRecognition* running = recognition.get();
    std::thread reader([&] { result = running->recognizeImage(image); });
    ASSERT_TRUE(testing::waitUntil([&] { return recognition->isRecognizing(); }, 10000));
    QElapsedTimer ending;
    ending.start();
    recognition.reset();
    // The stop's own wait, with room for a loaded machine.
    EXPECT_LT(ending.elapsed(), LinuxTextRecognition::kStopWait.count() + 150);
    reader.join();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok());
}

} // namespace
} // namespace tessavane::desktop
