/*
 * Checks how synthetic key presses, media keys and staged application launches reach the simulated
 * platform, and what the date countdown answers. The key and staging tests call the functions in
 * actions directly with context(), while the countdown is triggered through fire(). Results are
 * read back from the recorders in sim() and from toasts(), which hands over what was shown since
 * it was last read. Time is simulated, so delayed work comes due through wait() and work queued
 * for a later turn runs in settle().
 */
#include "core/actions/KeyPosting.h"
#include "core/actions/Staging.h"
#include "support/ActionTest.h"

namespace tessavane {
namespace {

using platform::EventSourceState;
using platform::KeyEvent;
using platform::SystemFunction;
using PerformedFunction = sim::SimKeyEvents::PerformedFunction;

class KeyPostingTest : public test::ActionTest {};

TEST_F(KeyPostingTest, FlagsAreSetOutrightFromAFreshHidSource) {
    sim().keyEvents().setHeld(EventSourceState::hidSystem, actions::Mask::shift);
    EXPECT_TRUE(actions::postKeyPress(context(), SystemFunction::fillWindow, 3,
                                      actions::Mask::function | actions::Mask::control));
    // Key 3 goes down, then up, and both events carry 0x840000: the function and control bits
    // together. The shift held on the source adds nothing, because the flags replace the source's
    // state instead of joining it.
    const std::vector<KeyEvent> press{{3, true, 0x840000}, {3, false, 0x840000}};
    EXPECT_EQ(sim().keyEvents().posted(), press);
    EXPECT_EQ(sim().keyEvents().performedFunctions(),
              (std::vector<PerformedFunction>{{SystemFunction::fillWindow, press}}));
    ASSERT_EQ(sim().keyEvents().sourcesMade().size(), 2u);
    for (auto source : sim().keyEvents().sourcesMade())
        EXPECT_EQ(source, EventSourceState::hidSystem);
}

TEST_F(KeyPostingTest, NothingIsPostedWhenEitherHalfCannotBeMade) {
    // For key 4 only the key-up fails. Posting the key-down before trying the key-up would leave
    // the key pressed, so both halves must exist before either is posted.
    sim().keyEvents().failToCreate(4, false);
    EXPECT_FALSE(actions::postKeyPress(context(), SystemFunction::hideApplication, 4, actions::Mask::command));
    EXPECT_FALSE(actions::postKeyPressPair(context(), SystemFunction::revealDesktop, 4, actions::Mask::function));
    // The opposite half fails here: key 5 has no key-down, and a lone key-up must not go out
    // either.
    sim().keyEvents().failToCreate(5, true);
    EXPECT_FALSE(
        actions::postKeyPress(context(), SystemFunction::goToFolder, 5, actions::Mask::command | actions::Mask::shift));
    EXPECT_TRUE(sim().keyEvents().posted().empty());
    EXPECT_EQ(sim().keyEvents().performedFunctions().size(), 3u) << "each was asked for";
}

TEST_F(KeyPostingTest, MediaKeysAreSystemDefinedEvents) {
    actions::postMediaKey(context(), 0x100A00, 0x100B00);
    using SD = sim::SimKeyEvents::SystemDefined;
    // The last value is the first word without its upper bits: 0x100A00 gives 0xA00 and 0x100B00
    // gives 0xB00.
    EXPECT_EQ(sim().keyEvents().systemDefined(), (std::vector<SD>{{8, 0x100A00, -1, 0xA00}, {8, 0x100B00, -1, 0xB00}}));
}

TEST_F(KeyPostingTest, StagingWaitsItsFixedDelaysAndActivatesTheFirstInstance) {
    // Both instances share one identifier, so only the process identifier can tell which of them
    // was activated.
    sim().runningApplications().setRunningApplications({{QStringLiteral("org.notes"), std::nullopt, "Notes A", 1},
                                                        {QStringLiteral("org.notes"), std::nullopt, "Notes B", 2}});
    // Notes runs but does not open from its path; the editor opens but has not come up when its keys are due.
    const actions::StagedApplication notes{"Notes", "/apps/notes.desktop", "org.notes"};
    const actions::StagedApplication editor{"Editor", "/apps/editor.desktop", "org.editor"};
    sim().launcher().installApplication(editor.path);
    int notesKeys = 0;
    int editorKeys = 0;
    int mainSteps = 0;
    actions::openApplicationThenPress(context(), notes, 2.5, [&] { ++notesKeys; });
    actions::openApplicationThenPress(context(), editor, 1.0, [&] { ++editorKeys; });
    actions::runOnMain(context(), [&] { ++mainSteps; });
    // Both open requests are made within the caller's turn and in call order. The one for Notes is
    // recorded although it fails.
    EXPECT_EQ(sim().launcher().openedApplications(), (QStringList{notes.path, editor.path}));
    EXPECT_EQ(mainSteps, 0) << "never during the caller's own turn";
    settle();
    EXPECT_EQ(mainSteps, 1);
    // The keys follow 0.3 s after the staging delay. For the editor that is 1.0 + 0.3 = 1.30 s, so
    // nothing may have happened at 1.29 s.
    wait(1.29);
    EXPECT_EQ(editorKeys, 0);
    wait(0.01);
    EXPECT_EQ(editorKeys, 1) << "an application that opened gets its keys although it was not found running";
    // This brings the clock to 2.49 s, just short of the delay for Notes. The list is still empty,
    // which also shows that the editor, not found running, was not activated. Activation comes at
    // 2.50 s and the keys at 2.80 s.
    wait(1.19);
    EXPECT_TRUE(sim().runningApplications().activations().empty());
    wait(0.01);
    ASSERT_EQ(sim().runningApplications().activations().size(), 1u);
    EXPECT_EQ(sim().runningApplications().activations()[0], std::pair(QStringLiteral("org.notes"), true));
    EXPECT_EQ(sim().runningApplications().activatedApplications().at(0).processIdentifier, 1) << "the first instance";
    wait(0.3);
    EXPECT_EQ(notesKeys, 1);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(KeyPostingTest, AnApplicationThatNeitherOpensNorRunsGetsNoKeys) {
    const actions::StagedApplication notes{"Notes", "/apps/notes.desktop", "org.notes"};
    int keys = 0;
    actions::openApplicationThenPress(context(), notes, 2.5, [&] { ++keys; });
    // Longer than the 2.5 + 0.3 s a successful staging takes, so keys that were merely late would
    // be counted too.
    wait(3.0);
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Notes is not available")});
    EXPECT_EQ(keys, 0);

    // Running when asked to open, gone when its keys are due.
    sim().runningApplications().setRunningApplications({{QStringLiteral("org.notes"), std::nullopt, "Notes", 1}});
    actions::openApplicationThenPress(context(), notes, 2.5, [&] { ++keys; });
    // Emptied after the open request but before the delay ends, so the check for a running
    // application has to be made when the delay is over, not when opening was asked for.
    sim().runningApplications().setRunningApplications({});
    wait(3.0);
    EXPECT_EQ(toasts(), std::vector<Toast>{failure("Notes is not available")});
    EXPECT_EQ(keys, 0);
    EXPECT_TRUE(sim().runningApplications().activations().empty());
}

class CountdownTest : public test::ActionTest {
protected:
    void at(const QString& isoLocalTime, const QByteArray& zone) {
        sim().clock().setTimeZone(QTimeZone(zone));
        // The string carries its own UTC offset. Converting to the zone keeps the instant and
        // changes only the calendar in which days and months are counted.
        sim().clock().setNow(QDateTime::fromString(isoLocalTime, Qt::ISODate).toTimeZone(QTimeZone(zone)));
    }
};

TEST_F(CountdownTest, Table) {
    const auto success = [](const QString& m, const char* icon) { return Toast{m, QString::fromUtf8(icon)}; };
    struct Case {
        const char* now;
        const char* input;
        Toast toast;
        const char* zone = "Europe/Berlin";
    };
    // The target is the start of the given day, and only whole units count. From 16 December 12:00
    // to 21 December 00:00 is 4.5 days, shown as 4. One month from that noon would end on 16
    // January at 12:00, after the target, so 30 days are shown instead. From 31 January 10:00 a
    // month ends on 28 February, and the 14 hours left make no day. Less than a day ahead counts
    // as now, while a day already begun is past.
    const Case cases[] = {
        {"2026-12-16T21:30:00+01:00", "2026-12-17", success("The date is now!", "party.popper")},
        {"2026-12-16T09:00:00+01:00", "2026-12-16", failure("Error: Date is in the past")},
        {"2026-12-16T09:00:00+01:00", "2025-01-01", failure("Error: Date is in the past")},
        {"2026-12-16T00:00:00+01:00", "2027-01-17", success("Time left: 1 month, 1 day", "stopwatch")},
        {"2026-12-16T00:00:00+01:00", "2027-02-16", success("Time left: 2 months", "stopwatch")},
        {"2026-12-16T00:00:00+01:00", "2028-02-19", success("Time left: 14 months, 3 days", "stopwatch")},
        {"2026-12-16T00:00:00+01:00", "2026-12-21", success("Time left: 5 days", "stopwatch")},
        {"2026-12-16T12:00:00+01:00", "2026-12-21", success("Time left: 4 days", "stopwatch")},
        {"2026-12-16T12:00:00+01:00", "2027-01-16", success("Time left: 30 days", "stopwatch")},
        {"2027-01-31T10:00:00+01:00", "2027-03-01", success("Time left: 1 month", "stopwatch")},
        {"2026-12-16T00:00:00+01:00", "9999-12-31", success("Time left: 95676 months, 15 days", "stopwatch")},
        // Santiago's clocks skip from 2024-09-07 24:00 to 2024-09-08 01:00: the day begins at 01:00.
        {"2024-09-07T20:00:00-04:00", "2024-09-08", success("The date is now!", "party.popper"), "America/Santiago"},
        {"2024-09-01T12:00:00-04:00", "2024-09-08", success("Time left: 6 days", "stopwatch"), "America/Santiago"},
        {"2024-09-08T00:30:00-04:00", "2024-09-08", failure("Error: Date is in the past"), "America/Santiago"},
        {"2026-12-16T09:00:00+01:00", "tomorrow", failure("Error: Use the yyyy-MM-dd format")},
        {"2026-12-16T09:00:00+01:00", "2026-13-01", failure("Error: Use the yyyy-MM-dd format")},
        {"2026-12-16T09:00:00+01:00", "31.12.2026", failure("Error: Use the yyyy-MM-dd format")},
    };
    for (const Case& c : cases) {
        at(QString::fromUtf8(c.now), c.zone);
        fire("dateCountdown", QString::fromUtf8(c.input));
        EXPECT_EQ(toasts(), std::vector<Toast>{c.toast}) << c.now << " " << c.input;
    }
}

} // namespace
} // namespace tessavane
