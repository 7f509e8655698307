// Reading the clipboard from owners that misbehave: one that never answers, one that offers far too much, and honest
// ones that hand a long text or an image over in pieces. The program's main thread keeps running meanwhile.
#include "core/actions/Performs.h"
#include "platform/linux/LinuxBackgroundQueue.h"
#include "platform/linux/LinuxCapturedImage.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxMainQueue.h"
#include "platform/linux/LinuxPasteboard.h"
#include "support/ActionTest.h"
#include "support/EventLoopWaits.h"

#include "FakeClipboardOwner.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTimer>

namespace tessavane {
namespace {

using desktop::LinuxPasteboard;
using desktop::testing::FakeClipboardOwner;
using platform::PasteboardText;

class ClipboardDesktopTest : public test::ActionTest {
protected:
    ClipboardDesktopTest() {
        m_pasteboard.setReadLimits({std::chrono::milliseconds(kBound), 8 * 1024 * 1024});
        m_pasteboard.setImageReadLimits({std::chrono::milliseconds(kBound), 1024 * 1024});
    }

    // The actions' context of the simulated desktop, with the real clipboard.
    actions::ActionContext linuxContext() {
        const actions::ActionContext c = context();
        return actions::ActionContext{c.mainQueue,     c.backgroundQueue, c.clock,
                                      c.console,       c.userDefaults,    c.preferenceDomains,
                                      c.files,         c.launcher,        c.runningApplications,
                                      c.keyEvents,     c.processes,       m_pasteboard,
                                      c.openPanels,    c.keepAwake,       c.screens,
                                      c.eventMonitors, c.windows,         c.accessibilityWindows,
                                      c.alerts,        c.maximizeFrames,  c.colorSampler,
                                      c.networkFetch,  c.toasts,          c.tools};
    }

    // Reads the clipboard (text, or an image with `Image`) while a timer ticks on the main thread; the read's answer
    // and the ticks seen.
    template <typename Answer = PasteboardText> std::pair<Answer, int> readWhileTicking(qint64& elapsed) {
        std::optional<Answer> answer;
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(20);
        QElapsedTimer clock;
        clock.start();
        if constexpr (std::is_same_v<Answer, PasteboardText>)
            m_pasteboard.readString([&](const PasteboardText& read) { answer = read; });
        else
            m_pasteboard.readImage(
                [&](const platform::ImageHandle& read) { answer = desktop::LinuxCapturedImage::imageOf(read); });
        EXPECT_TRUE(desktop::testing::waitUntil([&] { return answer.has_value(); }, 10000));
        elapsed = clock.elapsed();
        return {answer.value_or(Answer{}), ticks};
    }

    static constexpr int kBound = 400;
    desktop::LinuxClock m_clock;
    desktop::LinuxMainQueue m_mainQueue{m_clock};
    desktop::LinuxBackgroundQueue m_background{m_mainQueue};
    LinuxPasteboard m_pasteboard{m_mainQueue, m_background};
};

TEST_F(ClipboardDesktopTest, AnOwnerThatNeverAnswersEndsInTheNoticeWithinTheBoundWhileTheMainThreadRuns) {
    FakeClipboardOwner owner(true, "never sent");
    ASSERT_TRUE(owner.owns());
    qint64 elapsed = 0;
    const auto [read, ticks] = readWhileTicking(elapsed);
    EXPECT_EQ(read.outcome, PasteboardText::Outcome::timedOut);
    EXPECT_GE(elapsed, kBound - 50);
    EXPECT_LT(elapsed, kBound + 1000);
    // A blocked main thread would see the timer once at most, after the read.
    EXPECT_GE(ticks, 3) << "the main thread's timer kept firing";

    // The action says so; the statistics panel never shows.
    actions::clipboardCount(linuxContext(), std::nullopt);
    EXPECT_TRUE(desktop::testing::waitUntil(
        [&] {
            settle();
            return !surfaces().toastsShown.empty();
        },
        10000));
    EXPECT_EQ(toasts(), std::vector{failure("Error: Could not read the clipboard")});
    EXPECT_TRUE(surfaces().floatingPanels.empty());
}

TEST_F(ClipboardDesktopTest, ThirtyMegabytesAreRefusedAtOnceAndALongTextInPiecesArrivesWhole) {
    {
        FakeClipboardOwner owner(false, QByteArray(30 * 1024 * 1024, 'a'));
        ASSERT_TRUE(owner.owns());
        qint64 elapsed = 0;
        EXPECT_EQ(readWhileTicking(elapsed).first.outcome, PasteboardText::Outcome::tooLarge);
        EXPECT_LT(elapsed, kBound);
    }
    QByteArray text;
    for (int i = 0; text.size() < 300 * 1024; ++i)
        text += QByteArray::number(i) + " Grüße, ½ ✓\n";
    FakeClipboardOwner owner(false, text);
    ASSERT_TRUE(owner.owns());
    qint64 elapsed = 0;
    const PasteboardText read = readWhileTicking(elapsed).first;
    EXPECT_EQ(read.outcome, PasteboardText::Outcome::text);
    EXPECT_TRUE(read.text == QString::fromUtf8(text)) << read.text.size();

    // The program's own text is read without a transfer.
    m_pasteboard.setString(QStringLiteral("own"));
    EXPECT_EQ(readWhileTicking(elapsed).first.text, QStringLiteral("own"));
}

TEST_F(ClipboardDesktopTest, AnImageIsOpenedFromTheOwnersFormAndSilentOrOversizedOwnersGiveNoneWithinTheBound) {
    using Image = QImage;
    QImage picture(420, 260, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.setPixel(7, 9, qRgb(250, 20, 30));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    qint64 elapsed = 0;
    {
        // An owner that offers its picture as BMP only (about 330 KB, so in pieces): that form is asked for.
        FakeClipboardOwner owner(false, bmp, "image/bmp");
        ASSERT_TRUE(owner.owns());
        const QImage read = readWhileTicking<Image>(elapsed).first;
        EXPECT_EQ(read.size(), picture.size());
        EXPECT_EQ(read.pixel(7, 9), picture.pixel(7, 9));
    }
    {
        // Over the bound (1 MB here): refused as soon as the size is announced.
        FakeClipboardOwner owner(false, QByteArray(2 * 1024 * 1024, 'x'), "image/png");
        ASSERT_TRUE(owner.owns());
        EXPECT_TRUE(readWhileTicking<Image>(elapsed).first.isNull());
        EXPECT_LT(elapsed, kBound);
    }
    {
        // Text only: no image, at once.
        FakeClipboardOwner owner(false, "words");
        ASSERT_TRUE(owner.owns());
        EXPECT_TRUE(readWhileTicking<Image>(elapsed).first.isNull());
        EXPECT_LT(elapsed, kBound);
    }
    FakeClipboardOwner owner(true, "never sent", "image/png");
    ASSERT_TRUE(owner.owns());
    const auto [read, ticks] = readWhileTicking<Image>(elapsed);
    EXPECT_TRUE(read.isNull());
    EXPECT_GE(elapsed, kBound - 50);
    EXPECT_LT(elapsed, kBound + 1000);
    EXPECT_GE(ticks, 3) << "the main thread's timer kept firing";
}

} // namespace
} // namespace tessavane
