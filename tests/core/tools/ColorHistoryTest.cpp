/*
 * Checks the stored list of recent colours through the shared history manager, on the simulated
 * user defaults and pasteboard that the fixture supplies. Tests add colours through the manager or
 * write the RecentColors key directly, then read the key back as text, so the stored form is
 * checked along with the order. The last test lays a picker model over the same history and checks
 * its rows, swatches and copying.
 */
#include "core/tools/color/ColorHistoryManager.h"
#include "core/tools/color/ColorPickerModel.h"
#include "support/SimTest.h"

namespace tessavane {
namespace {

using platform::Color;
using platform::ColorSpace;
using platform::PropertyValue;

// Gives a distinct grey for each k from 0 to 255, and k can be read back from the stored text: 20
// is hex 14, so historyGrey(20) is stored as #141414.
Color historyGrey(int k) {
    return Color{k / 255.0, k / 255.0, k / 255.0, 1.0, ColorSpace::displayP3};
}

class ColorHistoryTest : public test::SimTest {
protected:
    tools::ColorHistoryManager& history() { return tools::ColorHistoryManager::shared(); }
    QStringList stored() { return tools::storedTextList(sim().userDefaults(), QStringLiteral("RecentColors")); }
};

TEST_F(ColorHistoryTest, ANewColourGoesFirstAndAnEqualTextMovesThere) {
    int told = 0;
    auto subscription = history().onChange([&] {
        ++told;
        EXPECT_FALSE(stored().isEmpty()) << "observers read the new list";
    });
    history().addColor(Color{1, 0, 0, 1, ColorSpace::displayP3});
    history().addColor(Color{0, 1, 0, 1, ColorSpace::displayP3});
    history().addColor(Color{1, 0, 0, 1, ColorSpace::displayP3});
    EXPECT_EQ(stored(), (QStringList{"#FF0000", "#00FF00"}));
    // Moving an existing entry to the front notifies too: three adds leave two entries but make
    // three calls.
    EXPECT_EQ(told, 3);
    // The same colour in another format is another text, so another entry; older entries keep their format.
    sim().userDefaults().set(QStringLiteral("colorFormat"), "RGB");
    history().addColor(Color{1, 0, 0, 1, ColorSpace::displayP3});
    EXPECT_EQ(stored(), (QStringList{"rgb(255, 0, 0)", "#FF0000", "#00FF00"}));
}

TEST_F(ColorHistoryTest, KeepsTheTwentyNewest) {
    // Adds k = 0 to 20, one more than the limit, so k = 20 ends up first and k = 1 last.
    for (int k = 0; k < 21; ++k)
        history().addColor(historyGrey(k));
    const QStringList list = stored();
    ASSERT_EQ(list.size(), 20);
    EXPECT_EQ(list.first(), QStringLiteral("#141414"));
    EXPECT_EQ(list.last(), QStringLiteral("#010101")) << "the oldest, #000000, is gone";
}

TEST_F(ColorHistoryTest, AStoredValueThatIsNotATextArrayReadsAsEmptyAndIsReplaced) {
    // One element that is not text makes the whole array unreadable; the valid #FFFFFF beside it
    // is not rescued, and the next add starts a new list.
    sim().userDefaults().set(QStringLiteral("RecentColors"), PropertyValue::Array{"#FFFFFF", qint64(7)});
    EXPECT_TRUE(history().history().isEmpty());
    history().addColor(historyGrey(0));
    EXPECT_EQ(stored(), QStringList{"#000000"});
    // A bare text is not taken as a list of one entry.
    sim().userDefaults().set(QStringLiteral("RecentColors"), "#FFFFFF");
    EXPECT_TRUE(history().history().isEmpty());
}

TEST_F(ColorHistoryTest, TheListShowsTwentyRowsWithTheirSwatchesAndCopyingKeepsTheOrder) {
    PropertyValue::Array entries{"#FF0000", "not a colour", "rgba(0, 0, 255, 0.50)"};
    // With the three entries above this stores 25, more than the manager itself would keep, so the
    // limit of 20 rows is tested on reading.
    for (int k = 0; k < 22; ++k)
        entries.emplace_back(QStringLiteral("rgb(%1, 0, 0)").arg(k));
    sim().userDefaults().set(QStringLiteral("RecentColors"), entries);
    tools::ColorPickerModel model(history(), sim().pasteboard());
    const auto rows = model.rows();
    ASSERT_EQ(rows.size(), 20u);
    // A swatch is parsed back from the text and comes out in calibratedRGB, not in the displayP3
    // of the colours added in the other tests.
    EXPECT_EQ(rows[0].swatch, (Color{1, 0, 0, 1, ColorSpace::calibratedRGB}));
    EXPECT_EQ(rows[1].text, QStringLiteral("not a colour"));
    // Text that cannot be parsed keeps its row and gets a clear swatch.
    EXPECT_EQ(rows[1].swatch, Color::clear());
    EXPECT_DOUBLE_EQ(rows[2].swatch.alpha, 0.5);

    const QStringList before = history().history();
    // The copied entry is second in the list, so a move to the front would show in the comparison
    // below.
    model.copy(QStringLiteral("not a colour"));
    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("not a colour"));
    EXPECT_EQ(history().history(), before);
}

} // namespace
} // namespace tessavane
