/*
 * Checks the life of the two shared floating panels, one showing a text message and one showing
 * the colour history. The panels act on a fake surface that records builds, replacements, fades
 * and ordering to the front, while the simulated main queue moves time and runs deferred work. A
 * window is made on first show and kept after closing; the text panel's view tree is dropped on a
 * later turn of the queue and built again on the next show.
 */
#include "core/tools/color/FloatingPickerPanel.h"
#include "core/tools/panels/FloatingPanel.h"
#include "support/SimTest.h"

namespace tessavane {
namespace {

using test::FakeFloatingPanelSurface;

class FloatingPanelsTest : public test::SimTest {
protected:
    // at() throws if the panel has not been made yet, so a test that looks too early fails with an
    // exception and not with undefined behaviour.
    FakeFloatingPanelSurface& window(size_t index = 0) { return *surfaces().floatingPanels.at(index); }
    // Moves time well past the fade delay of 0.25, so the fade has ended when this returns.
    void settle() { sim().mainQueue().advance(1.0); }
};

TEST_F(FloatingPanelsTest, TheTextPanelIsMadeOnFirstShowAndFadesInWithItsMessage) {
    auto& panel = tools::FloatingPanel::shared();
    panel.setMessage(QStringLiteral("first"));
    EXPECT_TRUE(surfaces().floatingPanels.empty()) << "nothing is made before it is shown";
    panel.show();
    ASSERT_EQ(surfaces().floatingPanels.size(), 1u);
    EXPECT_EQ(window().content.size, QSizeF(375, 230));
    EXPECT_FALSE(window().content.resizable);
    EXPECT_EQ(window().builds, 1);
    EXPECT_EQ(window().drawnMessage, QStringLiteral("first"));
    EXPECT_TRUE(window().visible);
    EXPECT_EQ(window().fade.targets, std::vector<double>{1.0});
    // The fade begins at opacity 0; starting from 1 would show the panel at full strength before
    // it faded in.
    EXPECT_EQ(window().fadeStarts, std::vector<double>{0.0});
    EXPECT_EQ(sim().mainQueue().timerRecords().back().delay, 0.25);
    settle();
    EXPECT_EQ(window().opacity, 1.0);
}

TEST_F(FloatingPanelsTest, ANewMessageReplacesTheTextOfTheOpenPanelInPlace) {
    auto& panel = tools::FloatingPanel::shared();
    panel.setMessage(QStringLiteral("first"));
    panel.show();
    settle();
    panel.setMessage(QStringLiteral("second"));
    EXPECT_EQ(window().drawnMessage, QStringLiteral("second"));
    EXPECT_EQ(window().builds, 1);
    EXPECT_EQ(window().orderedFront, 1) << "not closed, not moved";
    panel.show();
    EXPECT_EQ(window().builds, 1);
    EXPECT_EQ(window().orderedFront, 2);
    // Showing an open panel again orders it to the front and asks for another fade to 1, without a
    // rebuild.
    EXPECT_EQ(window().fade.targets, (std::vector<double>{1.0, 1.0}));
}

TEST_F(FloatingPanelsTest, ClosingDropsTheViewTreeButKeepsTheMessageAndTheNextShowRebuildsFromTransparent) {
    auto& panel = tools::FloatingPanel::shared();
    panel.setMessage(QStringLiteral("kept"));
    panel.show();
    settle();
    window().userCloses();
    EXPECT_EQ(window().opacity, 0.0) << "at once";
    // Closing hides the panel immediately but leaves the view tree to a queued step, which gives a
    // show in the same turn the chance to keep it.
    EXPECT_TRUE(window().hasContent) << "until the next turn";
    sim().mainQueue().runUntilIdle();
    EXPECT_FALSE(window().hasContent);
    EXPECT_EQ(panel.currentMessage(), QStringLiteral("kept"));
    panel.setMessage(QStringLiteral("while closed"));
    // While closed, a new message is just stored; the next show draws it as part of the rebuild.
    EXPECT_EQ(window().replacements, 0) << "no view tree to renew";
    panel.show();
    EXPECT_EQ(window().builds, 2);
    EXPECT_EQ(window().drawnMessage, QStringLiteral("while closed"));
    EXPECT_EQ(window().fadeStarts.back(), 0.0);
    EXPECT_EQ(surfaces().floatingPanels.size(), 1u) << "the same window";
}

TEST_F(FloatingPanelsTest, APanelShownAgainBeforeTheNextTurnKeepsItsViewTree) {
    auto& panel = tools::FloatingPanel::shared();
    panel.show();
    window().userCloses();
    // The discard queued by the close is still waiting here. When it runs it has to respect that
    // the panel is open again, or the visible window would lose its content.
    panel.show();
    sim().mainQueue().runUntilIdle();
    EXPECT_TRUE(window().hasContent);
    EXPECT_EQ(window().discards, 0);
}

TEST_F(FloatingPanelsTest, TheColourPanelIsResizableFromItsSizeAndBuildsOnlyOnce) {
    auto& panel = tools::FloatingPickerPanel::shared();
    panel.show();
    panel.show();
    ASSERT_EQ(surfaces().floatingPanels.size(), 1u);
    EXPECT_EQ(window().content.size, QSizeF(450, 260));
    EXPECT_TRUE(window().content.resizable);
    EXPECT_EQ(window().builds, 1);
    EXPECT_EQ(window().replacements, 0) << "the list follows the history by itself";
    // Asserted before std::get below, which throws when the variant holds another type.
    ASSERT_TRUE(std::holds_alternative<FloatingColorHistoryContent>(window().content.view));
    // Compares addresses: the view has to use the panel's own model, not a copy, to follow the
    // history.
    EXPECT_EQ(std::get<FloatingColorHistoryContent>(window().content.view).model, &panel.model());
}

} // namespace
} // namespace tessavane
