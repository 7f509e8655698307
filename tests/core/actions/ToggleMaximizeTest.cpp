#include "WindowActionTest.h"

#include "core/actions/KeyPosting.h"
#include "core/actions/ToggleMaximize.h"

namespace tessavane {
namespace {

using platform::SystemFunction;
using platform::WindowElement;
using PerformedFunction = sim::SimKeyEvents::PerformedFunction;

constexpr std::uint64_t kTiling = actions::Mask::function | actions::Mask::control;

class ToggleMaximizeTest : public test::WindowActionTest {
protected:
    static constexpr qint64 kEditor = 101;
    // The display's visible area in the windows' coordinates: below the 25-point menu bar.
    const QRectF visible{0, 25, 1440, 875};

    /// The editor in front with one window; with accessibility, that window is its focused one.
    WindowElement showEditorWindow(qint64 number, const QRectF& bounds, bool withAccessibility = true) {
        run({application(kEditor, "Editor")});
        show({window(number, kEditor, bounds)});
        if (!withAccessibility)
            return {};
        enableAccessibility();
        const WindowElement element = accessibility().addWindow(kEditor, number);
        accessibility().setFocusedWindow(kEditor, element);
        return element;
    }

    /// The window functions asked for since the last call.
    std::vector<SystemFunction> functions() {
        std::vector<SystemFunction> result;
        for (const PerformedFunction& performed : sim().keyEvents().performedFunctions())
            result.push_back(performed.function);
        sim().keyEvents().clear();
        return result;
    }

    /// The accessibility requests since the last call.
    QStringList requests() {
        const QStringList result = accessibility().requests();
        accessibility().clearRequests();
        return result;
    }

    static QStringList frameRequests(qint64 number, const QRectF& frame) {
        const QString position = QStringLiteral("setPosition %1 %2,%3").arg(number).arg(frame.x()).arg(frame.y());
        return {position, QStringLiteral("setSize %1 %2x%3").arg(number).arg(frame.width()).arg(frame.height()),
                position};
    }
};

TEST_F(ToggleMaximizeTest, AWindowThatFillsTheVisibleAreaIsRestoredAnyOtherMaximised) {
    const struct {
        const char* name;
        QRectF bounds;
        SystemFunction expected;
    } cases[] = {
        {"exactly the visible area", visible, SystemFunction::restoreWindow},
        {"44 narrower and shorter, 28 lower and to the right", QRectF(28, 53, 1396, 831),
         SystemFunction::restoreWindow},
        {"45 narrower", QRectF(0, 25, 1395, 875), SystemFunction::fillWindow},
        {"45 shorter", QRectF(0, 25, 1440, 830), SystemFunction::fillWindow},
        {"29 lower", QRectF(0, 54, 1440, 875), SystemFunction::fillWindow},
        {"29 to the left", QRectF(-29, 25, 1440, 875), SystemFunction::fillWindow},
    };
    qint64 number = 10;
    for (const auto& c : cases) {
        functions();
        requests();
        // A window of its own each time, so that nothing remembered of another case counts.
        showEditorWindow(++number, c.bounds);
        fire("toggleMaximizeWindow");
        EXPECT_EQ(functions(), std::vector<SystemFunction>{c.expected}) << c.name;
        EXPECT_EQ(requests().mid(0, 2),
                  (QStringList{QStringLiteral("raise %1").arg(number), QStringLiteral("setMain %1 true").arg(number)}))
            << c.name;
        wait(0.3);
    }
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ToggleMaximizeTest, TheShortcutsPostedAreFillAndRestore) {
    showEditorWindow(7, QRectF(100, 100, 800, 600));
    fire("toggleMaximizeWindow");
    EXPECT_EQ(
        sim().keyEvents().performedFunctions(),
        (std::vector<PerformedFunction>{{SystemFunction::fillWindow, {{3, true, kTiling}, {3, false, kTiling}}}}));
    sim().keyEvents().clear();
    sim().windows().setBounds(7, visible);
    wait(0.3);
    fire("toggleMaximizeWindow");
    EXPECT_EQ(
        sim().keyEvents().performedFunctions(),
        (std::vector<PerformedFunction>{{SystemFunction::restoreWindow, {{15, true, kTiling}, {15, false, kTiling}}}}));
}

TEST_F(ToggleMaximizeTest, AMaximisedWindowIsRecognisedByTheFrameRecordedAfterTheMaximise) {
    const QRectF before(100, 100, 800, 600);
    // What the fill shortcut makes of the window here: not within 44 points of the visible area.
    const QRectF filled(0, 25, 1380, 820);
    showEditorWindow(7, before);

    fire("toggleMaximizeWindow");
    EXPECT_EQ(functions(), std::vector<SystemFunction>{SystemFunction::fillWindow});
    EXPECT_EQ(frames().preMaximizeFrames, (std::map<quint32, QRectF>{{7, before}}));
    sim().windows().setBounds(7, filled);
    wait(0.3);
    EXPECT_EQ(frames().maximizedFrames, (std::map<quint32, QRectF>{{7, filled}}));

    // Untouched since: restored, and the restore shortcut did its work, so nothing is corrected.
    requests();
    fire("toggleMaximizeWindow");
    EXPECT_EQ(functions(), std::vector<SystemFunction>{SystemFunction::restoreWindow});
    EXPECT_TRUE(frames().maximizedFrames.empty());
    sim().windows().setBounds(7, before);
    wait(0.3);
    EXPECT_EQ(requests(), (QStringList{"raise 7", "setMain 7 true"}));

    // Moved by the user more than 8 points after a maximise: maximised again.
    fire("toggleMaximizeWindow");
    sim().windows().setBounds(7, filled);
    wait(0.3);
    sim().windows().setBounds(7, filled.translated(9, 0));
    functions();
    fire("toggleMaximizeWindow");
    EXPECT_EQ(functions(), std::vector<SystemFunction>{SystemFunction::fillWindow});
}

TEST_F(ToggleMaximizeTest, AMaximiseThatHardlyChangedTheSizeIsNotTakenForAMaximisedWindow) {
    const QRectF before(100, 100, 800, 600);
    showEditorWindow(7, before);
    fire("toggleMaximizeWindow");
    // The fill changed the size by 12 points: enough to be recorded as it is, too little to count as a maximise.
    const QRectF hardlyFilled(100, 100, 812, 612);
    sim().windows().setBounds(7, hardlyFilled);
    wait(0.3);
    EXPECT_EQ(frames().maximizedFrames.at(7), hardlyFilled);
    functions();
    fire("toggleMaximizeWindow");
    EXPECT_EQ(functions(), std::vector<SystemFunction>{SystemFunction::fillWindow});

    // 13 points is a maximise.
    showEditorWindow(8, before);
    fire("toggleMaximizeWindow");
    sim().windows().setBounds(8, QRectF(100, 100, 813, 600));
    wait(0.3);
    functions();
    fire("toggleMaximizeWindow");
    EXPECT_EQ(functions(), std::vector<SystemFunction>{SystemFunction::restoreWindow});
}

TEST_F(ToggleMaximizeTest, AnIgnoredFillIsDoneThroughAccessibility) {
    const QRectF before(100, 100, 800, 600);
    showEditorWindow(7, before);
    fire("toggleMaximizeWindow");
    requests();
    wait(0.29);
    EXPECT_TRUE(requests().isEmpty());
    wait(0.01);
    EXPECT_EQ(requests(), frameRequests(7, visible));
    EXPECT_EQ(boundsOf(7), visible);
    EXPECT_EQ(frames().maximizedFrames, (std::map<quint32, QRectF>{{7, visible}}));

    // An application that refuses to be moved: what it kept is recorded.
    showEditorWindow(8, before);
    accessibility().ignoreFrameRequests(8);
    fire("toggleMaximizeWindow");
    wait(0.3);
    EXPECT_EQ(frames().maximizedFrames.at(8), before);
}

TEST_F(ToggleMaximizeTest, AnIgnoredRestoreReturnsToTheEarlierFrameOrACentredOne) {
    // Maximised by the program earlier (through accessibility, the fill being ignored): back to the frame it had.
    const QRectF before(100, 100, 800, 600);
    showEditorWindow(7, before);
    fire("toggleMaximizeWindow");
    wait(0.3);
    ASSERT_EQ(boundsOf(7), visible);
    requests();
    fire("toggleMaximizeWindow");
    EXPECT_EQ(functions().back(), SystemFunction::restoreWindow);
    wait(0.3);
    EXPECT_EQ(requests().mid(2), frameRequests(7, before));
    EXPECT_EQ(boundsOf(7), before);

    // Never maximised by the program: 72 % by 75 % of the visible area, centred, on whole points.
    showEditorWindow(9, visible);
    requests();
    fire("toggleMaximizeWindow");
    EXPECT_EQ(functions(), std::vector<SystemFunction>{SystemFunction::restoreWindow});
    wait(0.3);
    EXPECT_EQ(requests().mid(2), frameRequests(9, QRectF(202, 135, 1037, 656)));
    EXPECT_EQ(boundsOf(9), QRectF(202, 135, 1037, 656));

    // Without an element there is nothing to correct with.
    showEditorWindow(11, visible, false);
    accessibility().setTrusted(false);
    requests();
    fire("toggleMaximizeWindow");
    EXPECT_EQ(functions(), std::vector<SystemFunction>{SystemFunction::restoreWindow});
    wait(0.3);
    EXPECT_EQ(boundsOf(11), visible);
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(ToggleMaximizeTest, BothTablesAreEmptiedOnceMoreThan32WindowsAreRemembered) {
    const QRectF before(100, 100, 800, 600);
    const QRectF filled(0, 25, 1380, 820);
    for (const size_t remembered : {32u, 33u}) {
        frames().preMaximizeFrames.clear();
        frames().maximizedFrames.clear();
        for (quint32 other = 100; frames().preMaximizeFrames.size() < remembered - 1; ++other)
            frames().preMaximizeFrames[other] = before;
        frames().preMaximizeFrames[7] = before;
        frames().maximizedFrames[7] = filled;
        showEditorWindow(7, filled);
        requests();

        fire("toggleMaximizeWindow");
        // The decision is taken first: the window is recognised as maximised.
        EXPECT_EQ(functions(), std::vector<SystemFunction>{SystemFunction::restoreWindow}) << remembered;
        wait(0.3);
        if (remembered == 32) {
            EXPECT_EQ(frames().preMaximizeFrames.size(), 32u);
            EXPECT_EQ(requests().mid(2), frameRequests(7, before));
        } else {
            EXPECT_TRUE(frames().preMaximizeFrames.empty());
            EXPECT_TRUE(frames().maximizedFrames.empty());
            EXPECT_EQ(requests().mid(2), frameRequests(7, QRectF(202, 135, 1037, 656)));
        }
    }
}

TEST_F(ToggleMaximizeTest, AGuessedWindowIsBroughtForwardFirst) {
    // Without accessibility the file manager's window is no guess of focus: it is taken as a fallback.
    auto finder = application(102, "Finder", QStringLiteral("com.apple.finder"));
    run({finder});
    show({window(7, 102, QRectF(100, 100, 800, 600))});
    fire("toggleMaximizeWindow");
    EXPECT_EQ(sim().runningApplications().activations(),
              (std::vector<std::pair<QString, bool>>{{"com.apple.finder", false}}));
    ASSERT_EQ(sim().runningApplications().appleScriptsRun().size(), 1);
    EXPECT_EQ(sim().runningApplications().appleScriptsRun().front().size(), 142);
    EXPECT_TRUE(sim().runningApplications().appleScriptsRun().front().startsWith(
        "tell application \"Finder\"\n    activate\n"));
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_TRUE(functions().empty());
    wait(0.09);
    EXPECT_TRUE(functions().empty());
    wait(0.01);
    EXPECT_EQ(functions(), std::vector<SystemFunction>{SystemFunction::fillWindow});

    // With accessibility, an application without a focused window: its front window is raised and focused.
    showEditorWindow(8, QRectF(100, 100, 800, 600));
    accessibility().setFocusedWindow(kEditor, std::nullopt);
    fire("toggleMaximizeWindow");
    EXPECT_EQ(requests(), (QStringList{"raise 8", "setMain 8 true", "setFocused 8 true", "setFrontmost 101 true"}));
    EXPECT_EQ(sim().runningApplications().activations().back(),
              (std::pair<QString, bool>{"org.example.Editor", false}));
    EXPECT_EQ(sim().runningApplications().appleScriptsRun().size(), 1)
        << "only for the file manager without an element";
    wait(0.1);
    EXPECT_EQ(functions(), std::vector<SystemFunction>{SystemFunction::fillWindow});
}

TEST_F(ToggleMaximizeTest, NothingHappensWithoutAWindowAndNothingIsCheckedOnceItIsGone) {
    run({application(kEditor, "Editor")});
    show({});
    fire("toggleMaximizeWindow");
    wait(1);
    EXPECT_TRUE(functions().empty());

    showEditorWindow(7, QRectF(100, 100, 800, 600));
    fire("toggleMaximizeWindow");
    sim().windows().vanish(7);
    requests();
    wait(0.3);
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_TRUE(frames().maximizedFrames.empty());

    showEditorWindow(8, visible);
    fire("toggleMaximizeWindow");
    sim().windows().vanish(8);
    requests();
    wait(0.3);
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_TRUE(toasts().empty());
}

} // namespace
} // namespace tessavane
