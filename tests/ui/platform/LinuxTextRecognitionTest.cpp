#include "platform/linux/LinuxTextRecognition.h"
#include "platform/linux/plugins/PluginLibrary.h"
#include "support/EventLoopWaits.h"

#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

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
