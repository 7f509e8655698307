/*
 * Runs the colour picker, the emoji viewer and the clipboard statistics against simulated system
 * services. A picked colour is formatted, copied, added to the history and, if the setting asks
 * for it, shown in a panel; a missing colour or a refused copy ends that chain early. Clipboard
 * text is read first, counted on the background queue and then shown in the shared text panel. The
 * last tests call the counting and duration functions directly, without an action.
 */
#include "core/actions/ToolActions.h"
#include "core/actions/KeyPosting.h"
#include "core/tools/color/ColorHistoryManager.h"
#include "core/tools/panels/FloatingPanel.h"
#include "support/ActionTest.h"

namespace tessavane {
namespace {

using platform::Color;
using platform::ColorSpace;

class ColorPickerActionTest : public test::ActionTest {
protected:
    // Reads the shared manager that the action writes to. The tests compare the whole list, so
    // they rely on starting with an empty history.
    QStringList history() { return tools::ColorHistoryManager::shared().history(); }
    const Color orange{1, 0.5, 0, 1, ColorSpace::deviceRGB};
};

TEST_F(ColorPickerActionTest, APickedColourIsCopiedAndKeptWithoutANotice) {
    fire(QStringLiteral("colorPicker"));
    EXPECT_EQ(sim().colorSampler().openRequests(), 1) << "the perform only opens the sampler";
    // The action continues only when the sampler answers, so the click has to come after fire, and
    // settle before the checks.
    sim().colorSampler().click(orange);
    settle();
    // The half green channel is cut off and not rounded up: 0.5 * 255 = 127.5 becomes 127, which
    // is 7F.
    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("#FF7F00"));
    EXPECT_EQ(history(), QStringList{"#FF7F00"});
    EXPECT_TRUE(surfaces().floatingPanels.empty()) << "\"showRecentColors\" is off";
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ColorPickerActionTest, TheCurrentFormatIsCopiedAndTheRecentColoursShowWhenAskedFor) {
    sim().userDefaults().set(QStringLiteral("colorFormat"), "HSLA");
    sim().userDefaults().set(QStringLiteral("showRecentColors"), true);
    fire(QStringLiteral("colorPicker"));
    sim().colorSampler().click(orange);
    settle();
    // Red is the largest channel and blue the smallest, so the hue is 60 * 0.5 = 30 degrees and
    // the lightness (1 + 0) / 2 = 50 %. The history keeps the text as formatted, not the colour
    // itself.
    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("hsla(30, 100%, 50%, 1.00)"));
    EXPECT_EQ(history(), QStringList{"hsla(30, 100%, 50%, 1.00)"});
    ASSERT_EQ(surfaces().floatingPanels.size(), 1u);
    EXPECT_TRUE(surfaces().floatingPanels[0]->visible);
    EXPECT_EQ(surfaces().floatingPanels[0]->content.size, QSizeF(450, 260));
}

TEST_F(ColorPickerActionTest, NoColourIsAFailureThatLeavesThePasteboardAlone) {
    sim().pasteboard().setString(QStringLiteral("before"));
    fire(QStringLiteral("colorPicker"));
    sim().colorSampler().cancel();
    settle();
    // A colour that cannot be expressed in Display P3 counts as none.
    sim().colorSampler().failConversionTo(ColorSpace::displayP3);
    fire(QStringLiteral("colorPicker"));
    sim().colorSampler().click(orange);
    settle();
    // One notice for the cancelled sampler and one for the failed conversion; both cases end the
    // same way.
    EXPECT_EQ(toasts(), (std::vector<Toast>{failure("Error: No color selected"), failure("Error: No color selected")}));
    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("before"));
    EXPECT_TRUE(history().isEmpty());
}

TEST_F(ColorPickerActionTest, ARefusedCopyLeavesTheHistoryAndThePanelUntouched) {
    // The panel is asked for, so its absence below is due to the refused copy and not to the
    // setting.
    sim().userDefaults().set(QStringLiteral("showRecentColors"), true);
    sim().pasteboard().setString(QStringLiteral("before"));
    sim().pasteboard().refuseWrites(true);
    fire(QStringLiteral("colorPicker"));
    sim().colorSampler().click(orange);
    settle();
    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("before"));
    EXPECT_TRUE(history().isEmpty());
    EXPECT_TRUE(surfaces().floatingPanels.empty());
}

TEST_F(ColorPickerActionTest, TheEmojiViewerIsCommandControlSpace) {
    fire(QStringLiteral("emojiViewer"));
    const std::vector<platform::KeyEvent> press{{49, true, 0x140000}, {49, false, 0x140000}};
    EXPECT_EQ(sim().keyEvents().performedFunctions(),
              (std::vector<sim::SimKeyEvents::PerformedFunction>{{platform::SystemFunction::characterViewer, press}}));
}

class ClipboardCountTest : public test::ActionTest {
protected:
    QString panelMessage() { return tools::FloatingPanel::shared().currentMessage(); }
};

TEST_F(ClipboardCountTest, TheStatisticsOfThePasteboardTextShowInTheTextPanel) {
    sim().pasteboard().setString(QStringLiteral("Hello world. How are you? "));
    fire(QStringLiteral("clipboardCount"));
    // The text has 26 characters, 5 of them spaces, the one at the end included, which leaves 21.
    EXPECT_EQ(panelMessage(), QStringLiteral("\nWords: 5\nSentences: 3\nParagraphs: 1\n\nCharacters (no spaces): 21\n"
                                             "Characters (including spaces): 26\n\nEstimated Reading Time: 3s\n"
                                             "Estimated Speaking Time: 5s"));
    ASSERT_EQ(surfaces().floatingPanels.size(), 1u);
    EXPECT_TRUE(surfaces().floatingPanels[0]->visible);
    // Compares what was drawn with what the panel holds, so a message that is set but never drawn
    // fails.
    EXPECT_EQ(surfaces().floatingPanels[0]->drawnMessage, panelMessage());
}

TEST_F(ClipboardCountTest, NoTextOrAnEmptyTextShowsNothing) {
    fire(QStringLiteral("clipboardCount"));
    sim().pasteboard().setString(QString());
    fire(QStringLiteral("clipboardCount"));
    EXPECT_TRUE(surfaces().floatingPanels.empty());
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ClipboardCountTest, AReadThatFailsIsANoticeAndTheCountingRunsOffTheMainThread) {
    using Outcome = platform::PasteboardText::Outcome;
    sim().pasteboard().setString(QStringLiteral("text"));
    for (const auto& [outcome, notice] : {std::pair{Outcome::timedOut, "Error: Could not read the clipboard"},
                                          std::pair{Outcome::tooLarge, "Error: Clipboard text is too large"}}) {
        // Each failed read gives exactly one notice, with its own wording, and opens no panel.
        sim().pasteboard().failReads(outcome);
        fire(QStringLiteral("clipboardCount"));
        EXPECT_EQ(toasts(), std::vector{failure(QString::fromLatin1(notice))});
        EXPECT_TRUE(surfaces().floatingPanels.empty());
    }

    // The read answers on a later turn; the counting waits on the background queue, not the main thread.
    sim().pasteboard().failReads(std::nullopt);
    // Called directly and not through fire, which would already have run the queues; this way each
    // stage can be seen. Nothing is queued at first, the main queue then delivers the read and
    // queues the count, and settle finishes it.
    actions::clipboardCount(context(), std::nullopt);
    EXPECT_EQ(sim().backgroundQueue().pendingCount(), 0);
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(sim().backgroundQueue().pendingCount(), 1);
    EXPECT_TRUE(surfaces().floatingPanels.empty());
    settle();
    EXPECT_TRUE(panelMessage().startsWith(QStringLiteral("\nWords: 1\n")));
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ClipboardCountTest, CountsFollowGraphemesLettersAndLineFeeds) {
    struct Case {
        QString text;
        // Two more values follow these five: the reading time and the speaking time.
        const char* expected; // words, sentences, paragraphs, without spaces, all
    };
    QString hundred;
    for (int i = 0; i < 100; ++i)
        hundred += QStringLiteral("word ");
    // A line break of "\r\n" is one character, so "one\r\ntwo\r\n" has 6 + 2 = 8 and stays one
    // paragraph. Lines holding only blanks are not paragraphs, which leaves 3 in the fourth case.
    // Apostrophes and hyphens split words, so "don't stop-me 42x" has 5. The last text is 15 bytes
    // long but counts as 5 characters.
    const Case cases[] = {
        {QStringLiteral("..."), "0 0 1 3 3 1s 1s"},
        {hundred, "100 1 1 400 500 1m 7s 1m 32s"},
        {QStringLiteral("one\r\ntwo\r\n"), "2 1 1 6 8 1s 2s"},
        {QStringLiteral("one\ntwo\n \t\nthree"), "3 1 3 11 16 2s 3s"},
        {QStringLiteral("don't stop-me 42x"), "5 1 1 15 17 3s 5s"},
        {QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD ok\xC3\xA9\xCC\x81"), "1 1 1 4 5 1s 1s"},
    };
    for (const Case& c : cases) {
        const QString text = actions::clipboardStatisticsText(c.text);
        // Skipping empty parts drops the leading line break and the blank lines between groups, so
        // every remaining line holds one value after its colon.
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList values;
        for (const QString& line : lines)
            values << line.section(QStringLiteral(": "), 1);
        EXPECT_EQ(values.join(QLatin1Char(' ')), QString::fromLatin1(c.expected)) << c.text.toStdString();
    }
}

TEST(FormatDurationTest, RoundsToWholeSecondsAndNeverGoesBelowOne) {
    // The input is in minutes. Halves round up: 0.375 is 22.5 seconds and gives 23. Anything
    // shorter than a second becomes 1s, and minutes are not turned into hours, so 125 stays 125m
    // 0s.
    const std::pair<double, const char*> cases[] = {
        {0, "1s"},          {1 / 60.0, "1s"},   {1.4 / 60, "1s"}, {0.125, "8s"},        {0.375, "23s"},
        {0.75, "45s"},      {59.4 / 60, "59s"}, {1.0, "1m 0s"},   {67 / 60.0, "1m 7s"}, {100 / 65.0, "1m 32s"},
        {125.0, "125m 0s"},
    };
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(actions::formatDuration(minutes), QString::fromLatin1(text)) << minutes;
}

} // namespace
} // namespace tessavane
