/*
 * Drives the text and colour panels through real Qt windows on a simulated desktop, checking
 * placement, focus, closing, copying and dragging. A panel gets its window from the fixture's
 * surfaces, and the tests reach that window, then the content view inside it, by casting. The
 * panel must be shown before its window is looked up. Message and history live outside the views,
 * so content can be released on closing and built again at the next show.
 */
#include "core/tools/color/ColorHistoryManager.h"
#include "core/tools/color/FloatingPickerPanel.h"
#include "core/tools/panels/FloatingPanel.h"
#include "support/SimTest.h"
#include "ui/shell/QtFeedbackSurfaces.h"
#include "ui/tools/color/ColorPickerView.h"
#include "ui/tools/panels/FloatingMessageView.h"
#include "ui/tools/panels/FloatingToolWindow.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace tessavane::ui {
namespace {

class FloatingToolWindowsTest : public test::SimTest {
protected:
    // Shared by the panels each test creates as locals. Being a fixture member, it outlives them.
    QtFeedbackSurfaces qtSurfaces{sim().screens()};

    // Call it after show(). The reference may be kept across a close and a second show, since the
    // window itself stays and only its content is released.
    static FloatingToolWindow& windowOf(FloatingToolPanel& panel) {
        auto* window = dynamic_cast<FloatingToolWindow*>(panel.surface());
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Expects a window that is already showing, because the close control must be visible. A
    // failed ASSERT returns from this helper only, and the calling test carries on.
    static void expectFloatsWithoutFocus(FloatingToolWindow& window) {
        // No title bar from the window manager, and so no minimise or maximise; a close control of its own.
        const Qt::WindowFlags flags = window.windowFlags();
        for (auto flag : {Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus, Qt::FramelessWindowHint})
            EXPECT_TRUE(flags.testFlag(flag)) << flag;
        for (auto flag : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
            EXPECT_FALSE(flags.testFlag(flag)) << flag;
        ASSERT_NE(window.closeButton(), nullptr);
        EXPECT_TRUE(window.closeButton()->isVisible());
        EXPECT_EQ(window.closeButton()->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
        // This asks about the whole application, so focus held by a widget in another window would
        // fail it too.
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
        EXPECT_NE(QApplication::activeWindow(), &window);
    }
};

TEST_F(FloatingToolWindowsTest, TheTextPanelIsAFixedFloatingWindowThatReplacesItsMessageInPlace) {
    // The main screen is the desktop's second display, not Qt's primary one.
    sim().screens().setScreens(
        {{QStringLiteral("Built-in Display"), QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)},
         {QStringLiteral("Side Display"), QRectF(1440, -180, 1920, 1080), QRectF(1440, -180, 1920, 1050)}});
    // Index 1 is the side display. Screen rectangles here count upwards from the bottom of the
    // first screen, Qt's downwards from its top: the usable area spans -180 to 870, so its top
    // edge in Qt's terms is 900 - 870 = 30.
    sim().screens().setMainScreenIndex(1);
    tools::FloatingPanel panel(sim().mainQueue(), qtSurfaces);
    panel.setMessage(QStringLiteral("\nWords: 5"));
    panel.show();
    FloatingToolWindow& window = windowOf(panel.panel());
    EXPECT_TRUE(window.isVisible());
    // Centred on the main screen's area without the panels: top-left (1440, 30), 1920 × 1050.
    const QRect mainArea(1440, 30, 1920, 1050);
    EXPECT_TRUE(mainArea.contains(window.geometry())) << window.geometry().x() << "," << window.geometry().y();
    // Exact equality is impossible: 1920 - 375 leaves 1545, an odd number, so the ideal left edge
    // falls on a half pixel at 2212.5. The tolerance of 2 absorbs that and the integer rounding of
    // both centres.
    EXPECT_LE((window.geometry().center() - mainArea.center()).manhattanLength(), 2);
    EXPECT_EQ(window.minimumSize(), QSize(375, 230));
    // Equal minimum and maximum sizes are what make this window fixed.
    EXPECT_EQ(window.maximumSize(), QSize(375, 230));
    expectFloatsWithoutFocus(window);
    auto* view = dynamic_cast<FloatingMessageView*>(window.contentView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->scrollArea()->size(), QSize(300, 200));
    EXPECT_EQ(view->messageLabel()->text(), QStringLiteral("\nWords: 5"));
    EXPECT_TRUE(view->messageLabel()->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));

    const QPoint place = window.pos();
    QWidget* tree = window.viewTree();
    QString longMessage;
    for (int i = 0; i < 60; ++i)
        longMessage += QStringLiteral("line %1\n").arg(i);
    panel.setMessage(longMessage);
    // Fetched again instead of reusing the earlier view, since setting a message may put a new one
    // in its place. Only the tree around it has to remain the same object.
    auto* replaced = dynamic_cast<FloatingMessageView*>(window.contentView());
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->messageLabel()->text(), longMessage);
    EXPECT_EQ(window.viewTree(), tree) << "the view tree stays";
    EXPECT_EQ(window.pos(), place);
    EXPECT_TRUE(window.isVisible());
    // The scroll range is settled by layout, so events must run before it is read. Sixty lines
    // would fit into a height of 200 only at about 3 pixels each.
    QApplication::processEvents();
    EXPECT_GT(replaced->scrollArea()->verticalScrollBar()->maximum(), 0) << "a long message scrolls";
}

TEST_F(FloatingToolWindowsTest, CloseThenShowRebuildsTheContentAndFadesFromTransparent) {
    tools::FloatingPanel panel(sim().mainQueue(), qtSurfaces);
    panel.setMessage(QStringLiteral("first"));
    panel.show();
    FloatingToolWindow& window = windowOf(panel.panel());
    // Waiting for the fade to finish matters: from a fully opaque window, the low values read
    // below can only come from a reset, not from a fade that had barely begun.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.windowOpacity() > 0.99; }, 2000));
    QTest::mouseClick(window.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowOpacity(), 0.0);
    sim().mainQueue().runUntilIdle();
    EXPECT_EQ(window.viewTree(), nullptr) << "released on the next turn";
    // The message belongs to the panel, so it survives the release of the view tree.
    EXPECT_EQ(panel.currentMessage(), QStringLiteral("first"));

    panel.setMessage(QStringLiteral("second"));
    panel.show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_LT(window.windowOpacity(), 0.05) << "the fade starts from transparent";
    auto* view = dynamic_cast<FloatingMessageView*>(window.contentView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->messageLabel()->text(), QStringLiteral("second"));
    expectFloatsWithoutFocus(window);
}

TEST_F(FloatingToolWindowsTest, TheColourPanelListsTheHistoryAndCopiesWithoutReordering) {
    // This history is shared, not made for the test, so the one-row check below relies on it
    // starting empty.
    auto& history = tools::ColorHistoryManager::shared();
    history.addColor(platform::Color{1, 0, 0, 1, platform::ColorSpace::displayP3});
    tools::FloatingPickerPanel panel(sim().mainQueue(), qtSurfaces, history, sim().pasteboard());
    panel.show();
    FloatingToolWindow& window = windowOf(panel.panel());
    EXPECT_EQ(window.minimumSize(), QSize(450, 260));
    EXPECT_GT(window.maximumSize().width(), 450) << "resizable";
    expectFloatsWithoutFocus(window);
    auto* view = dynamic_cast<ColorPickerView*>(window.contentView());
    ASSERT_NE(view, nullptr);
    // Components 1, 0, 0 become FF, 00, 00. The opacity of 1 does not show in the text.
    EXPECT_EQ(view->rowTexts(), QStringList{"#FF0000"});

    history.addColor(platform::Color{0, 0, 1, 1, platform::ColorSpace::displayP3});
    // No events are run between adding the colour and this check, so the same view has to update
    // during addColor().
    EXPECT_EQ(view->rowTexts(), (QStringList{"#0000FF", "#FF0000"})) << "the open list follows the history";
    const QList<QWidget*> buttons = view->copyButtons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[1]->focusPolicy(), Qt::NoFocus);
    // The second row holds the older colour. Copying the first would not reveal whether a copy
    // moves its colour to the top.
    QTest::mouseClick(static_cast<QToolButton*>(buttons[1]), Qt::LeftButton);
    EXPECT_EQ(sim().pasteboard().string(), QStringLiteral("#FF0000"));
    EXPECT_EQ(history.history(), (QStringList{"#0000FF", "#FF0000"}));
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST_F(FloatingToolWindowsTest, ThePanelMovesByItsBackground) {
    tools::FloatingPanel panel(sim().mainQueue(), qtSurfaces);
    panel.show();
    FloatingToolWindow& window = windowOf(panel.panel());
    const QPoint before = window.pos();
    // A point of the backdrop, outside the centred text area and beside the close control.
    const QPoint grip(30, 10);
    QTest::mousePress(&window, Qt::LeftButton, {}, grip);
    // Built by hand as a drag: no button changes during a move, while the left one is reported as
    // held. The pointer goes from (30, 10) to (70, 35), and its global position is worked out
    // before the window moves.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(40, 25)),
                     window.mapToGlobal(QPointF(grip + QPoint(40, 25))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    // The window has moved by now, so this local point lies a further (40, 25) away on the screen.
    // The check below therefore also shows that releasing adds no movement.
    QTest::mouseRelease(&window, Qt::LeftButton, {}, grip + QPoint(40, 25));
    EXPECT_EQ(window.pos(), before + QPoint(40, 25));
    EXPECT_TRUE(window.placedByUser());
}

} // namespace
} // namespace tessavane::ui
