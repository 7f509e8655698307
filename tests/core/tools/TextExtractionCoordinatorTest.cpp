/*
 * Drives the extraction of text from a screen region from its trigger to the pasteboard, the
 * history, the panel or an alert, using simulated capture, recognition and pasteboard. A test
 * triggers the action, ends the selection in some way and then runs the queues, because results
 * arrive on later turns. One run is allowed at a time, and it lasts through the selection, the
 * recognition, a slow pasteboard read and an open alert. Triggers during that time are dropped
 * rather than queued. The relaunch tests check which coordinator a late selection or a queued
 * start reaches.
 */
#include "core/tools/textcapture/TextExtractionCoordinator.h"
#include "core/common/Registry.h"
#include "core/tools/textcapture/TextExtractorManager.h"
#include "platform/sim/SimImage.h"
#include "support/ActionTest.h"
#include "support/FakeFeedbackSurfaces.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessavane::test {
namespace {

using platform::RegionCapture;
using sim::SimImage;
using tools::TextExtractionCoordinator;

// The texts are written out in full here, so a change to the wording a user sees has to be made in
// the tests as well.
const QString kExtractionPermissionTitle = QStringLiteral("Screen Recording Permission Required");
const QString kExtractionPermissionText = QStringLiteral(
    "Tessavane needs Screen Recording permission to extract text from your screen. Please enable it in your "
    "desktop's settings, then quit and reopen Tessavane if prompted.");
const QString kExtractionFailedTitle = QStringLiteral("Text Extraction Failed");

// Its helpers look up the shared coordinator and history on every call, so after a relaunch they
// read the new objects instead of the old ones.
class TextExtractionTest : public ActionTest {
protected:
    void trigger() { fire(QStringLiteral("extractText")); }
    bool running() { return TextExtractionCoordinator::shared()->isRunning(); }
    sim::SimScreenCapture& capture() { return sim().screenCapture(); }

    /// A selection of a region whose text reads as `lines`.
    void selectRegionReading(const QStringList& lines) {
        // The script is keyed by the image's name and must be in place before the selection ends,
        // since settling runs the recognition. The assertion that follows leaves only this helper
        // on failure, not the calling test.
        sim().textRecognition().script(QStringLiteral("region"), lines);
        ASSERT_TRUE(capture().selectImage(SimImage::make(QStringLiteral("region"))));
        settle();
    }

    QStringList history() { return tools::TextExtractorManager::shared()->recentTexts(); }
    const std::vector<platform::Alert>& alerts() { return sim().alerts().shown(); }
    /// The recent-extractions panel's windows made so far.
    std::vector<FakeFloatingPanelSurface*> panels() {
        std::vector<FakeFloatingPanelSurface*> made;
        // Other features may have made floating panels too, so the content type picks out the ones
        // meant here.
        for (FakeFloatingPanelSurface* panel : surfaces().floatingPanels)
            if (std::holds_alternative<FloatingExtractedTextContent>(panel->content.view))
                made.push_back(panel);
        return made;
    }
};

// Lines are joined with a line break and their outer spaces kept, giving "  Hello\nworld  ".
TEST_F(TextExtractionTest, RecognisedLinesReachThePasteboardUntrimmedAndTheHistoryOnce) {
    trigger();
    EXPECT_TRUE(running());
    EXPECT_EQ(capture().selectionCount(), 1);
    selectRegionReading({QStringLiteral("  Hello"), QStringLiteral("world  ")});

    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("  Hello\nworld  "));
    EXPECT_EQ(history(), QStringList{QStringLiteral("  Hello\nworld  ")});
    EXPECT_TRUE(alerts().empty());
    EXPECT_FALSE(running());
    // "showRecentText" is off: the panel is never made.
    EXPECT_TRUE(panels().empty());

    // The same text again is copied again and still stands once in the history.
    sim().pasteboard().setString(QStringLiteral("other"));
    // The pasteboard now holds another text, so finding the old one again proves a second write
    // and not a leftover.
    trigger();
    selectRegionReading({QStringLiteral("  Hello"), QStringLiteral("world  ")});
    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("  Hello\nworld  "));
    EXPECT_EQ(history().size(), 1);
}

// One build, one ordering to the front and one fade starting at opacity 0 show that the panel is
// made and presented exactly once.
TEST_F(TextExtractionTest, WithRecentTextOnTheHistoryPanelFadesIn) {
    sim().userDefaults().set(QStringLiteral("showRecentText"), true);
    trigger();
    selectRegionReading({QStringLiteral("Invoice 42")});

    ASSERT_EQ(panels().size(), 1u);
    const auto& panel = *panels().front();
    EXPECT_EQ(panel.builds, 1);
    EXPECT_EQ(panel.orderedFront, 1);
    EXPECT_EQ(panel.fadeStarts, std::vector<double>{0.0});
    EXPECT_FALSE(running());
}

// Every way an extraction can fail, from the selection's end to what the user sees.
TEST_F(TextExtractionTest, EachFailureEndsInItsAlertAndLeavesTheCoordinatorIdle) {
    // Each case supplies only the end of the selection and the alert it must lead to; the loop
    // does the trigger and the common checks.
    struct Case {
        const char* name;
        std::function<void()> finish;
        QString title;
        QString text;
    };
    // Returns a function to be run later, so it copies the lines. Permission is changed inside
    // that function, after the trigger, because a trigger without permission shows its alert and
    // never starts a selection.
    const auto selectReading = [this](const QStringList& lines, bool allowedAfterwards = true) {
        return [this, lines, allowedAfterwards] {
            capture().setCaptureAllowed(allowedAfterwards);
            selectRegionReading(lines);
        };
    };
    const std::vector<Case> cases = {
        {"selection cannot start",
         [this] {
             capture().finishSelection(
                 {RegionCapture::Outcome::unavailable, {}, QStringLiteral("No X11 display to capture.")});
         },
         kExtractionFailedTitle, QStringLiteral("No X11 display to capture.")},
        {"capture failed with a message",
         [this] {
             // The message is trimmed before it is shown, so the padding and the line break don't
             // reach the alert.
             capture().finishSelection({RegionCapture::Outcome::failed, {}, QStringLiteral("  grab refused \n")});
         },
         kExtractionFailedTitle, QStringLiteral("grab refused")},
        {"capture failed and permission withdrawn",
         [this] {
             // The same failure with permission gone: the permission alert replaces the capture's
             // own message.
             capture().setCaptureAllowed(false);
             capture().finishSelection({RegionCapture::Outcome::failed, {}, QStringLiteral("grab refused")});
         },
         kExtractionPermissionTitle, kExtractionPermissionText},
        {"recognition throws",
         [this] {
             // Recognition fails for this image name only, so the other cases are unaffected. Its
             // error text becomes the alert's text.
             sim().textRecognition().scriptFailure(QStringLiteral("broken"), QStringLiteral("Engine missing."));
             capture().selectImage(SimImage::make(QStringLiteral("broken")));
         },
         kExtractionFailedTitle, QStringLiteral("Engine missing.")},
        {"blank text", selectReading({QStringLiteral(" \t"), QString()}), QStringLiteral("No Text Found"),
         QStringLiteral("No recognizable text was found in the selected area.")},
        {"no text and permission withdrawn", selectReading({}, false), kExtractionPermissionTitle,
         kExtractionPermissionText},
        {"pasteboard refuses the text",
         [this] {
             // The setting is on so that the empty panel list at the end means something: a text
             // that couldn't be copied opens no panel. The refusal stays in force afterwards, so
             // this case has to remain the last one.
             sim().userDefaults().set(QStringLiteral("showRecentText"), true);
             sim().pasteboard().refuseWrites(true);
             selectRegionReading({QStringLiteral("Total")});
         },
         kExtractionFailedTitle,
         QStringLiteral("Text was recognized, but Tessavane could not copy it to the clipboard.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Alerts pile up over the cases, so each round counts from here.
        const size_t before = alerts().size();
        // Undoes the withdrawal of an earlier case, without which the selection wouldn't start.
        capture().setCaptureAllowed(true);
        trigger();
        ASSERT_TRUE(capture().isSelecting());
        c.finish();
        settle();
        ASSERT_EQ(alerts().size(), before + 1);
        EXPECT_EQ(alerts().back().message, c.title);
        EXPECT_EQ(alerts().back().informativeText, c.text);
        EXPECT_EQ(alerts().back().style, platform::Alert::Style::warning);
        // The run lasts until the alert is answered: a trigger meanwhile is dropped.
        EXPECT_TRUE(running());
        // Neither a new selection nor a second alert may come of this trigger.
        trigger();
        EXPECT_FALSE(capture().isSelecting());
        EXPECT_EQ(alerts().size(), before + 1);
        // Button 1 is Cancel on the permission alert, which keeps the settings link from being
        // opened. The other alerts are answered with their first button.
        sim().alerts().answer(c.title == kExtractionPermissionTitle ? 1 : 0);
        settle();
        EXPECT_FALSE(running());
    }
    // A text that never reached the pasteboard isn't recorded either, as the refused case shows.
    EXPECT_TRUE(history().isEmpty());
    EXPECT_TRUE(panels().empty());
    EXPECT_TRUE(sim().launcher().openedUrls().empty());
    // The application is brought forward once per failure, so seven cases make seven activations.
    EXPECT_EQ(sim().runningApplications().thisApplicationActivations(), static_cast<int>(cases.size()));
}

TEST_F(TextExtractionTest, WithoutPermissionTheAlertOffersSettingsAndNoSelectionStarts) {
    capture().setCaptureAllowed(false);
    trigger();
    EXPECT_EQ(capture().selectionCount(), 0);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].message, kExtractionPermissionTitle);
    EXPECT_EQ(alerts()[0].informativeText, kExtractionPermissionText);
    EXPECT_EQ(alerts()[0].buttons, (QStringList{QStringLiteral("Open Settings"), QStringLiteral("Cancel")}));
    EXPECT_EQ(alerts()[0].cancelButton, 1);
    // The open alert counts as a running extraction, so triggering again doesn't stack a second
    // one.
    trigger();
    EXPECT_EQ(alerts().size(), 1u);

    ASSERT_TRUE(sim().alerts().choose(QStringLiteral("Open Settings")));
    settle();
    // Exactly one access request in the whole sequence, so the dropped trigger made none of its
    // own.
    EXPECT_EQ(capture().accessRequestCount(), 1);
    EXPECT_EQ(sim().launcher().openedUrls(),
              std::vector<QUrl>{QUrl(
                  QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture"))});
    EXPECT_FALSE(running());
}

TEST_F(TextExtractionTest, CancellingIsSilentAndTheNextTriggerWorksAtOnce) {
    trigger();
    // A text copied meanwhile (no image, nothing said) is still a cancelled selection.
    sim().pasteboard().setString(QStringLiteral("copied elsewhere"));
    // The pasteboard has changed since the trigger, but without an image there is nothing to
    // recognise. Its text must survive untouched.
    capture().cancelSelection();
    settle();
    EXPECT_TRUE(alerts().empty());
    EXPECT_FALSE(running());
    EXPECT_TRUE(sim().textRecognition().recognized().isEmpty());
    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("copied elsewhere"));

    // Nothing of the cancelled run is left to block this one, and the selection count rises to 2.
    trigger();
    EXPECT_TRUE(capture().isSelecting());
    EXPECT_EQ(capture().selectionCount(), 2);
}

TEST_F(TextExtractionTest, AnImageArrivingOnThePasteboardInsteadIsRecognisedAndReplaced) {
    trigger();
    sim().textRecognition().script(QStringLiteral("clip"), {QStringLiteral("from the clipboard")});
    // Set after the trigger and before the cancel, which is what makes the image count as the
    // result of this selection.
    sim().pasteboard().setImage(SimImage::make(QStringLiteral("clip")));
    capture().cancelSelection();
    settle();
    EXPECT_EQ(sim().textRecognition().recognized(), QStringList{QStringLiteral("clip")});
    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("from the clipboard"));
    // Writing the recognised text replaces the pasteboard's contents, so the image is gone.
    EXPECT_EQ(sim().pasteboard().image(), nullptr);
    EXPECT_FALSE(running());

    // An image that was there before the selection is not taken.
    sim().pasteboard().setImage(SimImage::make(QStringLiteral("clip")));
    trigger();
    capture().cancelSelection();
    settle();
    // Still the single recognition from the first half. The second run began with the image
    // already there, so cancelling it recognises nothing.
    EXPECT_EQ(sim().textRecognition().recognized().size(), 1);
}

TEST_F(TextExtractionTest, ASlowClipboardImageKeepsTheRunUntilItAnswersAndAnUnreadOneEndsAsNoImage) {
    // An owner that takes two seconds: the run waits for it on the main queue's later turns, dropping triggers.
    sim().pasteboard().setReadDelay(2);
    trigger();
    sim().textRecognition().script(QStringLiteral("clip"), {QStringLiteral("late")});
    sim().pasteboard().setImage(SimImage::make(QStringLiteral("clip")));
    capture().cancelSelection();
    // The read takes 2 seconds. At 1.9 the run is still open and drops the trigger; the remaining
    // 0.1 completes it.
    wait(1.9);
    EXPECT_TRUE(running());
    trigger();
    EXPECT_EQ(capture().selectionCount(), 1);
    wait(0.1);
    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("late"));
    EXPECT_FALSE(running());

    // An owner that never hands the image over: nothing to read, so a plain cancel stays silent and a failed
    // selection still says why.
    sim().pasteboard().failReads(platform::PasteboardText::Outcome::timedOut);
    // The silent cancel comes first because alerts add up: the expected total is 0 after it and 1
    // after the failed selection.
    for (const QString& message : {QString(), QStringLiteral("no grab")}) {
        trigger();
        sim().pasteboard().setImage(SimImage::make(QStringLiteral("clip")));
        if (message.isEmpty())
            capture().cancelSelection();
        else
            capture().finishSelection({RegionCapture::Outcome::failed, {}, message});
        // Covers the read delay set earlier in the test, so that the read has ended by the time
        // the results are checked.
        wait(2);
        EXPECT_EQ(sim().textRecognition().recognized().size(), 1);
        EXPECT_EQ(alerts().size(), message.isEmpty() ? 0u : 1u);
        if (!message.isEmpty()) {
            EXPECT_EQ(alerts().back().message, kExtractionFailedTitle);
            // The run ends only once its alert is answered, so the idle check below depends on
            // this.
            sim().alerts().answer(0);
        }
        EXPECT_FALSE(running());
    }
}

TEST_F(TextExtractionTest, TriggersWhileSelectingOrRecognisingAreDropped) {
    trigger();
    trigger();
    EXPECT_EQ(capture().selectionCount(), 1);
    sim().textRecognition().script(QStringLiteral("region"), {QStringLiteral("x")});
    capture().selectImage(SimImage::make(QStringLiteral("region")));
    sim().mainQueue().runUntilIdle(); // the selection's answer; recognition waits in the background
    // Confirms that the test has stopped between the two stages: the selection is over and the
    // recognition is queued but hasn't run. Without this, the next trigger might test the wrong
    // moment.
    ASSERT_EQ(sim().backgroundQueue().pendingCount(), 1);
    trigger();
    EXPECT_EQ(capture().selectionCount(), 1);
    settle();
    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("x"));
    EXPECT_EQ(sim().textRecognition().recognized().size(), 1);
}

// The selection belongs to the coordinator from before the relaunch. Its late answer must neither
// start a recognition nor mark the new coordinator as running.
TEST_F(TextExtractionTest, ASelectionEndingAfterARelaunchDoesNothing) {
    trigger();
    restart();
    capture().selectImage(SimImage::make(QStringLiteral("region")));
    settle();
    EXPECT_TRUE(sim().textRecognition().recognized().isEmpty());
    EXPECT_FALSE(TextExtractionCoordinator::shared()->isRunning());
}

TEST_F(TextExtractionTest, AStartQueuedBeforeARelaunchReachesTheFreshCoordinator) {
    // Nothing runs the queues between this call and the relaunch, so the start is still waiting
    // when the coordinator is replaced. It has to find the shared coordinator when it runs, not
    // when it was queued.
    CornerAction::find(QStringLiteral("extractText"))->perform(context(), std::nullopt);
    restart();
    settle();
    EXPECT_EQ(capture().selectionCount(), 1);
    EXPECT_TRUE(running());
}

// Trimming only decides whether there is any text: " a \n" comes back with its spaces, while
// whitespace alone gives no value.
TEST(TextExtractionCoordinatorTexts, TrimmedNonEmptyKeepsTheTextWhole) {
    EXPECT_EQ(TextExtractionCoordinator::trimmedNonEmpty(QStringLiteral(" a \n")), QStringLiteral(" a \n"));
    EXPECT_EQ(TextExtractionCoordinator::trimmedNonEmpty(QStringLiteral(" \n\t\r")), std::nullopt);
    EXPECT_EQ(TextExtractionCoordinator::trimmedNonEmpty(QString()), std::nullopt);
}

} // namespace
} // namespace tessavane::test
