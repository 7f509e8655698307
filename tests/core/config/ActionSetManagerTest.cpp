/*
 * Drives the shared ActionSetManager through loading, seeding, changing and saving a configuration
 * file that really exists in a test folder. The first store() call makes the manager and loads the
 * file, so a test writes the file and arranges failures before it. After restart(), the next
 * store() loads again. Outcomes are checked in three places that can disagree when something
 * fails: the sets in memory, the bytes on disk and the console lines.
 */
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "support/Builders.h"
#include "support/FileSizeLimit.h"
#include "support/SimTest.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace tessavane {
namespace {

using sim::SimFileSystem;
using test::makeSet;
using C = CornerPosition::Corner;

// Reads the defaults from the Qt resource built into the program. ASSERT_TRUE cannot be used in a
// function that returns a value, so a failed open is only recorded here and the result is then
// empty.
QByteArray defaultConfigBytes() {
    QFile file(QStringLiteral(":/resources/default-config.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The helpers work on configPath() and the folder around it, so no test spells out a path of its
// own.
class ActionSetManagerTest : public test::SimTest {
protected:
    // Looked up again on each call, so a test that calls restart() does not hold on to a reference
    // from before it.
    ActionSetManager& store() { return ActionSetManager::shared(); }
    // Only writes the file. Call it before the first store(), or follow it with restart(), for the
    // sets to be loaded.
    void useSets(std::vector<ActionSet> sets) { writeFile(configPath(), ActionsConfig{std::move(sets)}.toJson()); }
    // QDir::System makes the listing include named pipes, which QDir::Files alone leaves out.
    // Sorting by name lets a test match backups to the order in which they were made.
    QStringList backups() const {
        return QDir(QFileInfo(configPath()).path())
            .entryList({"config.json.broken-*"}, QDir::Files | QDir::System, QDir::Name);
    }
    /// Every name in the configuration folder, hidden ones too.
    QStringList configFolderEntries() const {
        // The dot entries are filtered out so that counts and list comparisons see real entries
        // only.
        return QDir(QFileInfo(configPath()).path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Writing the setting is not enough: the corners are read again only on a refresh, so the
    // helper asks for one.
    void takeCorner(const char* key, int code) {
        sim().preferenceDomains().setValue("com.apple.dock", key, code);
        SystemHotCornersManager::shared().refresh();
    }
};

TEST_F(ActionSetManagerTest, FirstStartSeedsAByteIdenticalCopyAndDoesNothingAnywhere) {
    // Checked before the first store(), so that the folder and file found afterwards must come
    // from the load itself.
    ASSERT_FALSE(QDir(sim().files().applicationSupportFolder()).exists());
    const auto& sets = store().actionSets.get();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].id, "global");
    EXPECT_EQ(sets[0].name, "Global");
    EXPECT_FALSE(sets[0].targetBundleID);
    EXPECT_EQ(sets[0].activation, (SetActivation{ActivationMethod::none, ActivationTrigger::hover, {}, {}}));
    for (auto position : CornerPosition::allPositions)
        EXPECT_EQ(sets[0].assignment(position), ActionAssignment{});
    // Compares bytes, not parsed sets: defaults that were decoded and written out again could be
    // equal in content yet differ in spacing or key order.
    EXPECT_EQ(readFile(configPath()), defaultConfigBytes());
    EXPECT_TRUE(sim().console().lines().isEmpty());
}

TEST_F(ActionSetManagerTest, LoadsAnExistingFile) {
    useSets({makeSet("global"), makeSet("xcode", "com.apple.dt.Xcode")});
    ASSERT_EQ(store().actionSets.get().size(), 2u);
    EXPECT_EQ(store().actionSets.get()[1].targetBundleID, "com.apple.dt.Xcode");
}

TEST_F(ActionSetManagerTest, BrokenFilesAreKeptAsideNeverOverwrittenAndTheDefaultsSeeded) {
    for (const QByteArray& broken : {QByteArray("{}"), QByteArray(), QByteArray("{\"actionSets\":[3]}")}) {
        // Each round needs a new manager, as the one before has already loaded its sets, and an
        // empty console, so that exactly one line belongs to this round.
        restart();
        sim().console().clear();
        writeFile(configPath(), broken);
        store();
        const QStringList lines = sim().console().lines();
        ASSERT_EQ(lines.size(), 1) << broken.toStdString();
        EXPECT_TRUE(lines[0].startsWith("Failed to load config ")) << lines[0].toStdString();
        EXPECT_EQ(readFile(configPath()), defaultConfigBytes());
        EXPECT_EQ(store().actionSets.get().at(0).id, "global");
    }
    // Three failures within the same second: three distinct backups, each holding what the user had.
    const QStringList kept = backups();
    ASSERT_EQ(kept.size(), 3);
    const QString folder = QFileInfo(configPath()).path() + '/';
    EXPECT_EQ(readFile(folder + kept[0]), "{}");
    EXPECT_EQ(readFile(folder + kept[1]), "");
    EXPECT_EQ(readFile(folder + kept[2]), "{\"actionSets\":[3]}");
    // The console was last cleared at the start of the third round, so its first line must name
    // the third backup.
    EXPECT_TRUE(sim().console().lines().at(0).contains(folder + kept[2]));
}

TEST_F(ActionSetManagerTest, UnreadableFileIsReportedWithThePlatformError) {
    writeFile(configPath(), "whatever");
    // The file itself is intact; only reading it fails. It is still treated like a broken one and
    // moved aside, with the platform's text in the message.
    sim().files().failOperation(SimFileSystem::Operation::Read, "Permission denied");
    store();
    EXPECT_TRUE(sim().console().lines().at(0).startsWith("Failed to load config Permission denied"));
    EXPECT_EQ(backups().size(), 1);
}

TEST_F(ActionSetManagerTest, NamedPipeIsUnreadableNeverWaitedOnAndKeptAside) {
    // mkfifo does not create parent folders, and nothing has made this one yet.
    QDir().mkpath(QFileInfo(configPath()).path());
    ASSERT_EQ(mkfifo(QFile::encodeName(configPath()).constData(), 0600), 0);
    // Opening a named pipe for reading waits for a writer; should it wait, end the test instead of hanging it.
    alarm(20);
    store();
    // Cancels the pending alarm, which would otherwise end the process during some later test.
    alarm(0);
    ASSERT_EQ(sim().console().lines().size(), 1);
    EXPECT_TRUE(sim().console().lines()[0].startsWith("Failed to load config "))
        << sim().console().lines()[0].toStdString();
    EXPECT_EQ(store().actionSets.get().at(0).id, "global");
    EXPECT_EQ(readFile(configPath()), defaultConfigBytes());
    ASSERT_EQ(backups().size(), 1);
    // The backup is still not a regular file: the pipe itself was moved, and its content was never
    // copied into a new file.
    EXPECT_FALSE(QFileInfo(QFileInfo(configPath()).path() + '/' + backups()[0]).isFile());
}

TEST_F(ActionSetManagerTest, FileLargerThanMemoryIsUnreadableAndKeptAside) {
    // Sparse: 100 GB on paper, nothing on the disk. Reading it whole would end the program before any message.
    test::writeSparseFile(configPath(), qint64(100) << 30);
    store();
    ASSERT_EQ(sim().console().lines().size(), 1);
    EXPECT_TRUE(sim().console().lines()[0].startsWith("Failed to load config " + configPath() + ": "))
        << sim().console().lines()[0].toStdString();
    EXPECT_EQ(store().actionSets.get().at(0).id, "global");
    EXPECT_EQ(readFile(configPath()), defaultConfigBytes());
    ASSERT_EQ(backups().size(), 1);
    // The shift gives 107374182400 bytes, too many for a 32-bit int, hence the qint64. An
    // unchanged size shows that the whole file was kept aside.
    EXPECT_EQ(QFileInfo(QFileInfo(configPath()).path() + '/' + backups()[0]).size(), qint64(100) << 30);
}

TEST_F(ActionSetManagerTest, BrokenFileThatCannotBeKeptAsideIsLeftInPlace) {
    writeFile(configPath(), "{}");
    sim().files().failOperation(SimFileSystem::Operation::Move, "Read-only file system");
    store();
    // When the file cannot be moved away, seeding would destroy the only copy of what the user
    // had, so the defaults stay in memory and the disk is left alone.
    EXPECT_EQ(readFile(configPath()), "{}");
    EXPECT_EQ(store().actionSets.get().at(0).id, "global");
    EXPECT_TRUE(sim().console().lines().at(0).startsWith("Failed to load config "));
}

TEST_F(ActionSetManagerTest, UnwritableDiskKeepsTheDefaultsInMemoryAndGoesOn) {
    for (auto op : {SimFileSystem::Operation::CreateFolder, SimFileSystem::Operation::Write}) {
        restart();
        sim().console().clear();
        sim().files().failOperation(op, "No space left on device");
        EXPECT_EQ(store().actionSets.get().at(0).id, "global");
        // Comparing the whole list also proves that there is one message and no load failure: a
        // missing file is an ordinary first start.
        EXPECT_EQ(sim().console().lines(), QStringList{"Failed to save config: No space left on device"});
        // Without this the folder failure would still be active in the second round, and the write
        // failure would never be reached.
        sim().files().clearFailure(op);
    }
}

TEST_F(ActionSetManagerTest, MissingOrUndecodableDefaultResourceIsFatal) {
    // std::nullopt makes the resource missing. In the simulation a fatal stop is thrown as an
    // exception, so the test can catch it and go on.
    sim().files().overrideResource("default-config.json", std::nullopt);
    try {
        store();
        FAIL() << "no fatal stop";
    } catch (const sim::SimFatalStop& stop) {
        EXPECT_EQ(stop.message(), "Could not find default-config.json");
    }
    restart();
    sim().files().overrideResource("default-config.json", QByteArray("{}"));
    try {
        store();
        FAIL() << "no fatal stop";
    } catch (const sim::SimFatalStop& stop) {
        // Defaults that exist but cannot be decoded stop with an empty message, unlike missing
        // ones, which are named.
        EXPECT_EQ(stop.message(), "");
    }
}

TEST_F(ActionSetManagerTest, ApplicableSetsPreferTheApplicationsOwnIgnoringLetterCase) {
    useSets({makeSet("g1"), makeSet("safari1", "com.apple.Safari"), makeSet("g2"),
             makeSet("safari2", "COM.APPLE.SAFARI"), makeSet("mail", "com.apple.mail")});
    // Calls store() inside the lambda, so it asks the new manager after the restart() further
    // down.
    auto ids = [&](const std::optional<QString>& bundle) {
        QStringList result;
        for (const auto& s : store().applicableActionSets(bundle))
            result << s.id;
        return result;
    };
    // Sets of the application replace the general ones; they are not added to them. Both matches
    // are returned, in file order, although the letter case differs in all three spellings.
    EXPECT_EQ(ids(QStringLiteral("com.apple.safari")), (QStringList{"safari1", "safari2"}));
    EXPECT_EQ(ids(QStringLiteral("com.apple.Terminal")), (QStringList{"g1", "g2"}));
    EXPECT_EQ(ids(std::nullopt), (QStringList{"g1", "g2"}));
    useSets({makeSet("mail", "com.apple.mail")});
    restart();
    // The only set belongs to another application and there is no general set to fall back on, so
    // the answer is empty.
    EXPECT_TRUE(ids(QStringLiteral("org.other")).isEmpty());
}

TEST_F(ActionSetManagerTest, AssignActionChangesOnePositionOnceAndSaves) {
    useSets({makeSet("global"), makeSet("second")});
    int notifications = 0;
    // skipCurrent leaves out the call with the present value at subscription, so the counter holds
    // changes only.
    auto subscription = store().actionSets.subscribe([&](const auto&) { ++notifications; }, {.skipCurrent = true});
    store().assignAction("openWebsite", QStringLiteral("https://example.org"), C::right, "second");
    EXPECT_EQ(notifications, 1);
    const auto onDisk = ActionsConfig::fromJson(readFile(configPath()));
    ASSERT_TRUE(onDisk);
    // The whole list is written, not just the changed set, so the file must equal memory in full.
    EXPECT_EQ(onDisk.value().actionSets, store().actionSets.get());
    EXPECT_EQ(onDisk.value().actionSets[1].zones.right,
              (ActionAssignment{"openWebsite", QStringLiteral("https://example.org")}));
    EXPECT_EQ(onDisk.value().actionSets[0], makeSet("global"));

    store().assignAction("lockScreen", std::nullopt, C::topLeft, "global");
    // Checked as text because an absent input must leave no key behind, which comparing parsed
    // sets would not show.
    EXPECT_TRUE(readFile(configPath()).contains(R"("topLeft":{"actionID":"lockScreen"})"));
}

TEST_F(ActionSetManagerTest, AssignActionRefusalsChangeAndWriteNothing) {
    useSets({makeSet("global")});
    store();
    takeCorner("wvous-tl-corner", 13);
    // Taken after the load, so any later difference could only come from the refused assignments
    // below.
    const QByteArray before = readFile(configPath());
    int notifications = 0;
    auto subscription = store().actionSets.subscribe([&](const auto&) { ++notifications; }, {.skipCurrent = true});

    store().assignAction("lockScreen", std::nullopt, C::topLeft, "global");  // taken by the system
    // Set ids are compared with letter case, unlike bundle IDs: "Global" does not find "global".
    store().assignAction("lockScreen", std::nullopt, C::topRight, "Global"); // no set has that id
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(readFile(configPath()), before);

    // With these three and the top left, all four corners are now taken, so the zone between two
    // taken corners is put to the test.
    for (const char* key : {"wvous-tr-corner", "wvous-bl-corner", "wvous-br-corner"})
        takeCorner(key, 5);
    store().assignAction("lockScreen", std::nullopt, C::top, "global"); // zones are never taken
    EXPECT_EQ(store().actionSets.get()[0].zones.top.actionID, "lockScreen");
}

TEST_F(ActionSetManagerTest, FailedSaveKeepsTheChangeInMemoryAndSaysSo) {
    useSets({makeSet("global")});
    store();
    // Removing the folder makes the save fail, as a save after the start does not create it again.
    QDir(QFileInfo(configPath()).path()).removeRecursively();
    store().assignAction("lockScreen", std::nullopt, C::bottom, "global");
    EXPECT_EQ(store().actionSets.get()[0].zones.bottom.actionID, "lockScreen");
    ASSERT_EQ(sim().console().lines().size(), 1);
    EXPECT_TRUE(sim().console().lines()[0].startsWith("Failed to save config: "));
    EXPECT_FALSE(QFile::exists(configPath()));
}

TEST_F(ActionSetManagerTest, SaveOnAFullDiskSaysSoAndKeepsTheFile) {
    useSets({makeSet("global")});
    store();
    const QByteArray before = readFile(configPath());
    {
        // Even an empty list, {"actionSets":[]}, takes 17 bytes, so no configuration fits into 16.
        // The inner block confines the limit to the save, away from the checks that follow.
        test::FileSizeLimit limit(16);
        store().assignAction("lockScreen", std::nullopt, C::bottom, "global");
    }
    EXPECT_EQ(store().actionSets.get()[0].zones.bottom.actionID, "lockScreen");
    ASSERT_EQ(sim().console().lines().size(), 1);
    EXPECT_TRUE(sim().console().lines()[0].startsWith("Failed to save config: " + configPath() + ": "))
        << sim().console().lines()[0].toStdString();
    EXPECT_EQ(readFile(configPath()), before);
    // A failed save must also clear up after itself: this listing would show a partly written
    // file, hidden or not.
    EXPECT_EQ(configFolderEntries(), QStringList{"config.json"});
}

TEST_F(ActionSetManagerTest, LeftoversOfAnInterruptedSaveAreRemovedAtTheNextStart) {
    useSets({makeSet("global")});
    store();
    const QByteArray before = readFile(configPath());
    // A save cut short before its rename, in a process of its own that writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The fast style forks, so the child starts with the manager already loaded and the same
    // folder. Its change in memory never reaches the parent; only what it wrote to disk does.
    EXPECT_EXIT(
        {
            test::endProcessOnceAFileGrowsBeyond(16);
            store().assignAction("lockScreen", std::nullopt, C::bottom, "global");
        },
        ::testing::ExitedWithCode(test::kEndedWhileWriting), "");
    // The configuration and the unfinished file beside it. Were there only one entry, the cleanup
    // below would prove nothing.
    ASSERT_EQ(configFolderEntries().size(), 2);

    restart();
    store();
    EXPECT_EQ(configFolderEntries(), QStringList{"config.json"});
    // The leftover is deleted, not adopted: the change from the interrupted save is gone and the
    // earlier content stands.
    EXPECT_EQ(readFile(configPath()), before);
}

TEST_F(ActionSetManagerTest, RevealShowsTheFileOnlyWhenItExists) {
    store().revealConfigInFinder();
    // No file was written beforehand: the first store() seeded it, which is why there is something
    // to reveal.
    ASSERT_EQ(sim().launcher().revealedFiles().size(), 1u);
    EXPECT_EQ(sim().launcher().revealedFiles()[0], QStringList{configPath()});
    QFile::remove(configPath());
    store().revealConfigInFinder();
    // Still one entry, the one from before the removal, so the second call revealed nothing.
    EXPECT_EQ(sim().launcher().revealedFiles().size(), 1u);
}

} // namespace
} // namespace tessavane
