#include "core/tools/FloatingExtractorPanel.h"
#include "core/tools/TextExtractorManager.h"
#include "support/FakeExtractorPanel.h"
#include "support/SimTest.h"

#include <gtest/gtest.h>

namespace tessavane::test {
namespace {

using tools::FloatingExtractorPanel;
using tools::TextExtractorManager;

const QString kExtractionHistoryKey = QStringLiteral("RecentTextExtractions");

class TextExtractorHistoryTest : public SimTest {
protected:
    TextExtractorManager manager{sim().userDefaults()};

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

    for (int i = 0; i < 25; ++i)
        manager.add(QString::number(i));
    EXPECT_EQ(stored().size(), 20);
    EXPECT_EQ(stored().front(), QStringLiteral("24"));
    EXPECT_EQ(stored().back(), QStringLiteral("5"));
    EXPECT_EQ(manager.recentTexts(), stored());
}

TEST_F(TextExtractorHistoryTest, AStoredValueOfAnotherKindReadsEmptyAndIsReplaced) {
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
    const auto subscription = manager.observeWillChange([&] { seen = manager.recentTexts(); });
    manager.add(QStringLiteral("new"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("old")});
}

TEST_F(TextExtractorHistoryTest, CopyingARowChangesOnlyThePasteboard) {
    manager.add(QStringLiteral("b"));
    manager.add(QStringLiteral("a"));
    TextExtractorManager::copyToPasteboard(sim().pasteboard(), QStringLiteral("b"));
    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("b"));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

class ExtractorPanelTest : public SimTest {
protected:
    FakeExtractorPanels factory;
    std::shared_ptr<FloatingExtractorPanel> panel =
        std::make_shared<FloatingExtractorPanel>(sim().mainQueue(), factory);
    FakeExtractorPanelState& window() { return *factory.panels.at(0); }
};

TEST_F(ExtractorPanelTest, MadeTransparentAndShownWithOneContentThatAClosingDrops) {
    ASSERT_EQ(factory.panels.size(), 1u);
    EXPECT_EQ(window().opacity, 0);
    EXPECT_EQ(window().builds, 0);

    panel->show();
    panel->show();
    EXPECT_EQ(window().builds, 1);
    EXPECT_EQ(window().ordersFront, 2);
    EXPECT_EQ(window().fades, (std::vector<std::pair<double, double>>{{1.0, 0.25}, {1.0, 0.25}}));

    window().close();
    EXPECT_EQ(window().opacity, 0);
    EXPECT_TRUE(panel->hasContent()); // until the next turn of the main queue
    sim().mainQueue().runUntilIdle();
    EXPECT_FALSE(panel->hasContent());
    EXPECT_EQ(window().discards, 1);

    panel->show();
    EXPECT_EQ(window().builds, 2);
    EXPECT_EQ(factory.panels.size(), 1u);
}

TEST_F(ExtractorPanelTest, AHideWhileStillOnScreenKeepsTheContent) {
    panel->show();
    panel->hide();
    sim().mainQueue().runUntilIdle();
    EXPECT_TRUE(panel->hasContent());
    EXPECT_EQ(window().discards, 0);

    // A panel gone before its deferred step leaves that step nothing to do.
    window().visible = false;
    panel->hide();
    panel.reset();
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(window().discards, 0);
}

} // namespace
} // namespace tessavane::test
