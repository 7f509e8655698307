// The recent-extractions panel on the shared floating-panel window, offscreen.
#include "core/tools/textcapture/FloatingExtractorPanel.h"
#include "core/tools/textcapture/TextExtractorManager.h"
#include "support/SimTest.h"
#include "ui/shell/QtFeedbackSurfaces.h"
#include "ui/tools/panels/FloatingToolWindow.h"
#include "ui/tools/textcapture/TextExtractorView.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QSizeGrip>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace tessavane::test {
namespace {

using ui::FloatingToolWindow;

// Fixture that puts the panel on real Qt windows while the desktop behind them stays simulated.
// The base class is built first, so sim() already works in the member initialisers below.
class ExtractorPanelWindowTest : public SimTest {
protected:
    // Keep the declaration order: panel is constructed from windows and history, so both must come
    // before it, and destruction in reverse order lets the fixture's panel reference go first.
    std::shared_ptr<tools::TextExtractorManager> history =
        std::make_shared<tools::TextExtractorManager>(sim().userDefaults());
    ui::QtFeedbackSurfaces windows{sim().screens()};
    std::shared_ptr<tools::FloatingExtractorPanel> panel =
        std::make_shared<tools::FloatingExtractorPanel>(sim().mainQueue(), windows, history, sim().pasteboard());

    // The window, made at the first show.
    FloatingToolWindow& window() { return *dynamic_cast<FloatingToolWindow*>(panel->panel().surface()); }
    // Looks the view up afresh on each call, so it follows content that a later show has rebuilt.
    // It gives null when the window has no content or content of another type, hence the tests'
    // null checks.
    ui::TextExtractorView* list() { return dynamic_cast<ui::TextExtractorView*>(window().contentView()); }
};

TEST_F(ExtractorPanelWindowTest, AResizableUtilityWindowThatNeverTakesTheFocus) {
    history->add(QStringLiteral("text"));
    panel->show();
    EXPECT_EQ(window().size(), QSize(450, 260));
    // The minimum equals the opening size, so the user can enlarge the window but never shrink it
    // below 450 × 260.
    EXPECT_EQ(window().minimumSize(), QSize(450, 260));
    EXPECT_LT(window().windowOpacity(), 0.5) << "fading in";
    const Qt::WindowFlags flags = window().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint)) << "its own close control and size grip";
    ASSERT_NE(window().closeButton(), nullptr);
    EXPECT_NE(window().findChild<QSizeGrip*>(), nullptr);
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    // Qt's offscreen platform activates every window it shows, so what keeps the focus with the user's window on
    // X11 is checked as the window system is asked for it.
    EXPECT_TRUE(window().testAttribute(Qt::WA_ShowWithoutActivating));
    // The native handle exists only once the window has been created, which show() has done by
    // now. Stopping here on null protects the dereference in the next check.
    ASSERT_NE(window().windowHandle(), nullptr);
    EXPECT_TRUE(window().windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    // A click on a child that accepts focus could take it inside the window, so the window flags
    // alone are not enough: each button and scroll area has to refuse it too.
    for (QWidget* child : window().findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QAbstractScrollArea*>(child)) {
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->metaObject()->className();
        }
    }
}

TEST_F(ExtractorPanelWindowTest, TheListFollowsTheHistoryAndItsButtonsCopy) {
    history->add(QStringLiteral("older"));
    history->add(QStringLiteral("newer"));
    panel->show();
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->shownTexts(), (QStringList{QStringLiteral("newer"), QStringLiteral("older")}));

    history->add(QStringLiteral("newest"));
    // Qt's pending events run first, so the list need not change inside add() itself.
    QApplication::processEvents();
    EXPECT_EQ(list()->shownTexts().front(), QStringLiteral("newest"));

    const auto buttons = list()->findChildren<QToolButton*>();
    // Three rows with one button each. A button left over from the earlier two-row list would
    // raise the count.
    ASSERT_EQ(buttons.size(), 3);
    QTest::mouseClick(buttons.back(), Qt::LeftButton);
    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("older"));
    // Copying "older" must not move it to the top, so "newest" still leads the history.
    EXPECT_EQ(history->recentTexts().front(), QStringLiteral("newest"));
}

TEST_F(ExtractorPanelWindowTest, ClosingDropsTheContentAndTheNextShowRebuildsItFadingFromZero) {
    history->add(QStringLiteral("first"));
    panel->show();
    // A QPointer turns null when its widget is destroyed, which tells real destruction apart from
    // mere hiding.
    const QPointer<QWidget> firstList = list();
    const QPoint place = window().pos();
    window().close(); // the close control: the window goes, the panel lives on
    EXPECT_FALSE(window().isVisible());
    // The content need not be gone when close() returns. Both the simulated main queue and Qt's
    // own events are run before the check.
    sim().mainQueue().runUntilIdle();
    QApplication::processEvents();
    EXPECT_TRUE(firstList.isNull());

    history->add(QStringLiteral("second"));
    panel->show();
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->shownTexts().front(), QStringLiteral("second"));
    EXPECT_LT(window().windowOpacity(), 0.5);
    // The position outlives the content: reopening puts the window back where it was.
    EXPECT_EQ(window().pos(), place);
}

} // namespace
} // namespace tessavane::test
