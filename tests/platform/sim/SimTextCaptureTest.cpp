/*
 * Checks the simulated screen capture, text recognition and pasteboard, each on a platform of its
 * own. Capture answers are posted to the main queue and arrive only when the test runs that queue.
 * Recognition and pasteboard calls answer directly, with images told apart by the name they were
 * made with.
 */
#include "platform/sim/SimImage.h"
#include "platform/sim/SimPlatform.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tessavane::sim {
namespace {

using platform::RegionCapture;

TEST(SimScreenCapture, ASelectionAnswersOnceOnTheMainQueueAndASecondOneMeanwhileIsUnavailable) {
    SimPlatform sim;
    std::vector<RegionCapture::Outcome> answers;
    const auto record = [&](const RegionCapture& capture) { answers.push_back(capture.outcome); };
    sim.screenCapture().captureRegion(record);
    // The first selection is still open, so this one is turned down at once. Its answer is queued
    // before the cancellation, which is why unavailable precedes cancelled below.
    sim.screenCapture().captureRegion(record);
    EXPECT_TRUE(sim.screenCapture().isSelecting());
    EXPECT_TRUE(sim.screenCapture().cancelSelection());
    // The first cancel closed the selection, so there is nothing left to cancel.
    EXPECT_FALSE(sim.screenCapture().cancelSelection());
    EXPECT_TRUE(answers.empty());
    sim.mainQueue().runUntilIdle();
    EXPECT_EQ(answers, (std::vector{RegionCapture::Outcome::unavailable, RegionCapture::Outcome::cancelled}));
    // The request that was turned down counts too.
    EXPECT_EQ(sim.screenCapture().selectionCount(), 2);
}

TEST(SimTextRecognition, AnswersByTheImagesNameAndRecordsWhatItRead) {
    SimPlatform sim;
    auto& recognition = sim.textRecognition();
    recognition.script(QStringLiteral("page"), {QStringLiteral("a"), QStringLiteral("b")});
    recognition.scriptFailure(QStringLiteral("bad"), QStringLiteral("broken"));
    EXPECT_EQ(recognition.recognizeLines(SimImage::make(QStringLiteral("page"))).value(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(recognition.recognizeLines(SimImage::make(QStringLiteral("bad"))).error(), QStringLiteral("broken"));
    // An image with no script is a success with no lines, not an error.
    EXPECT_TRUE(recognition.recognizeLines(SimImage::make(QStringLiteral("other"))).value().isEmpty());
    // Failed and unscripted readings are recorded too, in call order.
    EXPECT_EQ(recognition.recognized(),
              (QStringList{QStringLiteral("page"), QStringLiteral("bad"), QStringLiteral("other")}));
}

TEST(SimPasteboard, AnImageReplacesTheTextAndARefusedWriteChangesNothing) {
    SimPlatform sim;
    auto& pasteboard = sim.pasteboard();
    pasteboard.setString(QStringLiteral("text"));
    pasteboard.setImage(SimImage::make(QStringLiteral("shot")));
    EXPECT_EQ(pasteboard.string(), std::nullopt);
    EXPECT_EQ(SimImage::nameOf(pasteboard.image()), QStringLiteral("shot"));
    // One change for the text and one for the image.
    EXPECT_EQ(pasteboard.changeCount(), 2);

    pasteboard.refuseWrites(true);
    EXPECT_FALSE(pasteboard.writeString(QStringLiteral("refused")));
    EXPECT_EQ(pasteboard.changeCount(), 2);
    EXPECT_NE(pasteboard.image(), nullptr);
    // Clearing still works while writes are refused.
    pasteboard.clearContents();
    EXPECT_EQ(pasteboard.image(), nullptr);
}

} // namespace
} // namespace tessavane::sim
