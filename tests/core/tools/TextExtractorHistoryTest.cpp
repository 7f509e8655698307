/*
 * Checks the list of recently extracted texts and the floating panel that shows it. The history
 * tests write through the manager and read the user defaults directly, so they cover the stored
 * form as well as what the manager returns. The panel tests follow one window through showing,
 * closing and showing again, where the content is dropped only on a later turn of the main queue.
 */
#include "core/tools/textcapture/FloatingExtractorPanel.h"
#include "core/tools/textcapture/TextExtractorManager.h"
#include "support/FakeFeedbackSurfaces.h"
#include "support/SimTest.h"

#include <gtest/gtest.h>

namespace tessavane::test {
namespace {

using tools::FloatingExtractorPanel;
using tools::TextExtractorManager;

// Repeated here as a literal, so renaming the key, which would lose the texts users have already
// stored, fails these tests.
const QString kExtractionHistoryKey = QStringLiteral("RecentTextExtractions");

class TextExtractorHistoryTest : public SimTest {
protected:
    TextExtractorManager manager{sim().userDefaults()};

    // Reads the stored value without the manager. A missing value or one that isn't an array gives
    // an empty list, and an entry that isn't a text shows up as a marker instead of vanishing.
    QStringList stored() {
        QStringList texts;
        const auto value = sim().userDefaults().value(kExtractionHistoryKey);
        if (value && value->array())
            for (const auto& entry : *value->array())
                texts.append(entry.text().value_or(QStringLiteral("<not a text>")));
        return texts;
    }
};

TEST_F(TextExtractorHistoryTest, AddingPutsTheTextFirstOnceAndKeepsTwenty) {
    manager.add(QStringLiteral("a"));
    manager.add(QStringLiteral("b"));
    manager.add(QStringLiteral("a"));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Unchanged: neither trimmed nor refused when blank.
    manager.add(QStringLiteral(" two\nlines "));
    manager.add(QString());
    EXPECT_EQ(stored(),
              (QStringList{QString(), QStringLiteral(" two\nlines "), QStringLiteral("a"), QStringLiteral("b")}));

    // Adds "0" to "24". The newest stands first, so the twenty kept run from "24" down to "5", and
    // the four earlier texts drop out with "0" to "4".
    for (int i = 0; i < 25; ++i)
        manager.add(QString::number(i));
    EXPECT_EQ(stored().size(), 20);
    EXPECT_EQ(stored().front(), QStringLiteral("24"));
    EXPECT_EQ(stored().back(), QStringLiteral("5"));
    EXPECT_EQ(manager.recentTexts(), stored());
}

TEST_F(TextExtractorHistoryTest, AStoredValueOfAnotherKindReadsEmptyAndIsReplaced) {
    // The second value starts with a valid text, yet one entry of another kind makes the whole
    // array read as empty; "a" isn't rescued.
    for (const platform::PropertyValue& odd :
         {platform::PropertyValue(QStringLiteral("text")),
          platform::PropertyValue(platform::PropertyValue::Array{QStringLiteral("a"), qint64(3)})}) {
        sim().userDefaults().set(kExtractionHistoryKey, odd);
        EXPECT_TRUE(manager.recentTexts().isEmpty());
        manager.add(QStringLiteral("new"));
        EXPECT_EQ(stored(), QStringList{QStringLiteral("new")});
    }
}

TEST_F(TextExtractorHistoryTest, ObserversHearBeforeTheChangeIsStored) {
    manager.add(QStringLiteral("old"));
    QStringList seen;
    // The observer reads the history during the notification, when it must still hold just the old
    // text.
    const auto subscription = manager.observeWillChange([&] { seen = manager.recentTexts(); });
    manager.add(QStringLiteral("new"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("old")});
}

TEST_F(TextExtractorHistoryTest, CopyingARowChangesOnlyThePasteboard) {
    manager.add(QStringLiteral("b"));
    manager.add(QStringLiteral("a"));
    TextExtractorManager::copyToPasteboard(sim().pasteboard(), QStringLiteral("b"));
    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("b"));
    // Copying "b" doesn't count as using it again: it stays second and isn't moved to the front.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

class ExtractorPanelTest : public SimTest {
protected:
    std::shared_ptr<FloatingExtractorPanel> panel = std::make_shared<FloatingExtractorPanel>(
        sim().mainQueue(), surfaces(), std::make_shared<tools::TextExtractorManager>(sim().userDefaults()),
        sim().pasteboard());
    // Looks the window up on each call, and at(0) throws if the panel hasn't been shown yet.
    FakeFloatingPanelSurface& window() { return *surfaces().floatingPanels.at(0); }
};

TEST_F(ExtractorPanelTest, ShownWithOneContentThatAClosingDropsInA450By260ResizablePanel) {
    EXPECT_TRUE(surfaces().floatingPanels.empty()) << "made at the first show";
    panel->show();
    // A second show brings the existing window forward again without rebuilding its content, hence
    // two orderings but one build.
    panel->show();
    ASSERT_EQ(surfaces().floatingPanels.size(), 1u);
    EXPECT_EQ(window().content.size, QSizeF(450, 260));
    EXPECT_TRUE(window().content.resizable);
    EXPECT_TRUE(std::holds_alternative<FloatingExtractedTextContent>(window().content.view));
    EXPECT_EQ(window().builds, 1);
    EXPECT_EQ(window().orderedFront, 2);

    // Closing hides the window at once through its opacity, while the content lives on until the
    // queue runs.
    window().userCloses();
    EXPECT_EQ(window().opacity, 0);
    EXPECT_TRUE(panel->hasContent()); // until the next turn of the main queue
    sim().mainQueue().runUntilIdle();
    EXPECT_FALSE(panel->hasContent());
    EXPECT_EQ(window().discards, 1);

    // Reopening builds new content in the same window: the build count rises to 2 and no second
    // window is made.
    panel->show();
    EXPECT_EQ(window().builds, 2);
    EXPECT_EQ(surfaces().floatingPanels.size(), 1u);
}

} // namespace
} // namespace tessavane::test
