/*
 * Checks the action browser through its real widgets, with the full action catalogue and simulated
 * user defaults behind it. A star click goes from the card to the stored favourites and back to
 * the star's icon, while typed text goes from the search field to the view, which hides cards and
 * section titles. The fixture builds a fresh view for each test, and its helpers read back what
 * the cards show and what was stored.
 */
#include "ui/views/ActionBrowserView.h"
#include "core/actions/CornerAction.h"
#include "support/SimTest.h"
#include "ui/views/ActionCard.h"
#include "ui/views/ActionSearchField.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace tessavane::ui {
namespace {

using platform::PropertyValue;

class ActionBrowserViewTest : public test::SimTest {
protected:
    ActionBrowserView view{sim().userDefaults(), CornerAction::catalogue()};

    // Gives null for an unknown id, and the tests dereference the result directly, so they must
    // use ids from the catalogue.
    ActionCard* card(const QString& id) {
        for (ActionCard* card : view.cards())
            if (card->action().id == id)
                return card;
        return nullptr;
    }
    // Visibility is taken relative to the view, so the list is right even in a test that never
    // shows the view. The ids keep the order of cards().
    QStringList shownCards() {
        QStringList ids;
        for (ActionCard* card : view.cards())
            if (card->isVisibleTo(&view))
                ids << card->action().id;
        return ids;
    }
    // Reads the raw stored value, so tests check the saved form itself and not the view's reading
    // of it.
    std::optional<PropertyValue> stored() { return sim().userDefaults().value("favoriteActionIDs"); }
    static QImage starImage(ActionCard* card) {
        return card->starButton()->icon().pixmap(card->starButton()->iconSize()).toImage();
    }
};

TEST_F(ActionBrowserViewTest, EveryEntryIsA220By130CardInTheHighlightColour) {
    ASSERT_EQ(view.cards().size(), CornerAction::catalogue().size());
    view.resize(900, 600);
    view.show();
    for (ActionCard* card : view.cards())
        EXPECT_EQ(card->size(), QSize(220, 130)) << card->action().id.toStdString();

    ActionCard* lock = card("lockScreen");
    // Two colours in turn prove that a card follows palette changes made on the view after it was
    // built.
    for (const QColor accent : {QColor(200, 40, 40), QColor(20, 120, 60)}) {
        QPalette palette = view.palette();
        palette.setColor(QPalette::Highlight, accent);
        view.setPalette(palette);
        // Below the texts, the card is bare.
        EXPECT_EQ(lock->grab().toImage().pixelColor(110, 124), accent);
    }
}

TEST_F(ActionBrowserViewTest, AStarClickStoresTheFavouriteAndRedrawsOnlyThatStar) {
    view.show();
    ActionCard* lock = card("lockScreen");
    // Kept from before the first click, so the drawn pixels can be compared as well as the
    // symbol's name.
    const QImage empty = starImage(lock);
    EXPECT_EQ(lock->shownStar(), "star");

    QTest::mouseClick(lock->starButton(), Qt::LeftButton);
    EXPECT_EQ(lock->shownStar(), "star.fill");
    EXPECT_NE(starImage(lock), empty);
    EXPECT_EQ(card("toggleWifi")->shownStar(), "star");
    EXPECT_EQ(stored(), PropertyValue(PropertyValue::Dictionary{{"lockScreen", "lockScreen"}}));

    // The card itself does nothing when clicked.
    QTest::mouseClick(lock, Qt::LeftButton, {}, QPoint(110, 110));
    EXPECT_EQ(lock->shownStar(), "star.fill");

    QTest::mouseClick(lock->starButton(), Qt::LeftButton);
    EXPECT_EQ(lock->shownStar(), "star");
    EXPECT_EQ(starImage(lock), empty);
    // Removing the last favourite leaves an empty dictionary under the key, not a missing value.
    EXPECT_EQ(stored(), PropertyValue(PropertyValue::Dictionary{}));

    // A favourite stored elsewhere shows the next time the screen is shown.
    sim().userDefaults().set("favoriteActionIDs", PropertyValue::Dictionary{{"toggleWifi", "toggleWifi"}});
    // The view is already visible, so it has to be hidden first for show() to count as a new
    // showing and pick up the stored change.
    view.hide();
    view.show();
    EXPECT_EQ(card("toggleWifi")->shownStar(), "star.fill");
}

TEST_F(ActionBrowserViewTest, TypingInTheSearchFieldFiltersTheRowsAtOnce) {
    // The test owns the field, which is destroyed at the end of the test body, before the
    // fixture's view.
    std::unique_ptr<ActionSearchField> field(view.makeSearchField());
    EXPECT_EQ(field->lineEdit()->placeholderText(), "Search Actions");
    EXPECT_EQ(field->lineEdit()->width(), 130);
    EXPECT_EQ(view.shownSectionTitles().size(), 7);
    EXPECT_EQ(shownCards().size(), 77);

    field->show();
    // Capitals still find toggleWifi, so matching ignores case. The checks follow the keys without
    // waiting, so filtering cannot be put off to a timer.
    QTest::keyClicks(field->lineEdit(), "WIFI");
    EXPECT_EQ(view.searchText(), "WIFI");
    EXPECT_EQ(view.shownSectionTitles(), QStringList{"System Actions"});
    EXPECT_EQ(shownCards(), QStringList{"toggleWifi"});

    // The keys are added to the text already there, making "WIFIzzzz". A section left with no
    // matching card loses its title too.
    QTest::keyClicks(field->lineEdit(), "zzzz");
    EXPECT_TRUE(view.shownSectionTitles().isEmpty());
    EXPECT_TRUE(shownCards().isEmpty());

    field->lineEdit()->clear();
    EXPECT_EQ(view.shownSectionTitles().size(), 7) << "rows come back as the text is cleared";
    EXPECT_EQ(shownCards().size(), 77);
}

} // namespace
} // namespace tessavane::ui
