/*
 * Checks a defaults store that keeps typed values in memory and saves them as JSON in the XDG
 * config folder, including what it does when the file is damaged, out of reach or edited by
 * others. Every test builds a store on a path, changes it or its file, then compares three things:
 * the values it returns, the bytes on disk and the lines it sent to the console. What was really
 * saved is seen by reading the file or by opening a second store on the same path. Saves are
 * checked straight after the change, without running the event loop, so they have to be finished
 * when set() or remove() returns. Edits from outside arrive through the event loop, so those tests
 * wait for them.
 */
#include "platform/linux/LinuxUserDefaults.h"
#include "support/EventLoopWaits.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingConsole.h"
#include "support/ScopedPermissionChecks.h"
#include "support/ScopedXdgEnvironment.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

#include <sys/stat.h>
#include <unistd.h>

namespace tessavane::desktop {
namespace {

using platform::PropertyValue;
using testing::RecordingConsole;
using testing::runEventLoopFor;
using testing::waitUntil;

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike here. Tests that must tell them apart also check that the file exists or compare it with
// text that is not empty.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using test::writeFile;

// GoogleTest builds a new fixture for every test, so each starts with its own folders and an empty
// console. Stores are locals of the test bodies and are therefore destroyed before the console
// they report to.
class LinuxUserDefaultsTest : public ::testing::Test {
protected:
    QString folder() const { return m_environment.configHome() + QStringLiteral("/Tessavane"); }
    QString path() const { return folder() + QStringLiteral("/defaults.json"); }

    testing::ScopedXdgEnvironment m_environment;
    // Stores opened in the same test share this console, so line counts add up over all of them. A
    // count that stays the same after a second store is opened also shows that this store read the
    // file without complaint.
    RecordingConsole m_console;
};

TEST_F(LinuxUserDefaultsTest, fileLivesInTheXdgConfigFolder) {
    EXPECT_EQ(LinuxUserDefaults::defaultFilePath(), path());
    // The XDG rules have relative paths ignored, so this value has to give the same result as an
    // unset variable: .config in the home folder.
    m_environment.set("XDG_CONFIG_HOME", QStringLiteral("relative/config"));
    EXPECT_EQ(LinuxUserDefaults::defaultFilePath(),
              m_environment.home() + QStringLiteral("/.config/Tessavane/defaults.json"));
    m_environment.unset("XDG_CONFIG_HOME");
    EXPECT_EQ(LinuxUserDefaults::defaultFilePath(),
              m_environment.home() + QStringLiteral("/.config/Tessavane/defaults.json"));
}

TEST_F(LinuxUserDefaultsTest, everyKindSurvivesTheFile) {
    const qint64 huge = (qint64(1) << 53) + 1; // a double would read it as 2^53
    // Values that plain JSON would lose or blur. 7 and 7.0 are the same JSON number, the qint64
    // limits need more digits than a double holds, and bytes have no JSON type. The explicit
    // length of 11 keeps the leading zero byte, where a C string would end, and takes in the
    // literal's closing zero as well.
    const PropertyValue::Dictionary values{
        {QStringLiteral("flag"), true},
        {QStringLiteral("seven"), 7},
        {QStringLiteral("sevenPointZero"), 7.0},
        {QStringLiteral("tenth"), 0.1},
        {QStringLiteral("huge"), huge},
        {QStringLiteral("smallest"), std::numeric_limits<qint64>::min()},
        {QStringLiteral("largest"), std::numeric_limits<qint64>::max()},
        {QStringLiteral("text"), QStringLiteral("Grüße, 猫 🐈 \"quoted\"\n")},
        {QStringLiteral("emptyText"), QString()},
        {QStringLiteral("bytes"), QByteArray("\x00\xff\x10 binary", 11)},
        {QStringLiteral("nested"),
         PropertyValue::Array{1, 1.5, "one", PropertyValue::Array{false},
                              PropertyValue::Dictionary{{QStringLiteral("inner"), QByteArray("x")}}}},
        {QStringLiteral("dictionary"),
         PropertyValue::Dictionary{{QStringLiteral("ключ"), PropertyValue::Dictionary{{QStringLiteral("deep"), 2.0}}},
                                   {QStringLiteral("empty"), PropertyValue::Array{}}}},
    };
    {
        // The inner block destroys this store before the next one opens the file, so what is read
        // back can only come from disk.
        LinuxUserDefaults defaults(m_console, path());
        for (const auto& [key, value] : values)
            defaults.set(key, value);
    }

    LinuxUserDefaults reread(m_console, path());
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key.toStdString());
        const auto read = reread.value(key);
        ASSERT_TRUE(read.has_value());
        // The kind is compared on its own, so the test does not depend on how == treats an integer
        // and a double of equal size.
        EXPECT_EQ(read->kind(), value.kind());
        EXPECT_TRUE(*read == value);
    }
    EXPECT_TRUE(m_console.lines().isEmpty());

    // People and tools read the file: the kind is the wrapper's key, and huge integers are exact decimal texts.
    const QByteArray bytes = readFile(path());
    // The line break and four spaces pin the indented layout, with the key at the top level of the
    // file.
    EXPECT_TRUE(bytes.contains("\n    \"flag\": {")) << bytes.constData();
    const QJsonObject file = QJsonDocument::fromJson(bytes).object();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(file.value(QStringLiteral("seven")).toObject(), (QJsonObject{{QStringLiteral("integer"), 7}}));
    EXPECT_EQ(file.value(QStringLiteral("sevenPointZero")).toObject(), (QJsonObject{{QStringLiteral("double"), 7.0}}));
    // 2^53 is 9007199254740992, so a reader that turns numbers into doubles would lose the final
    // 3. Small integers such as 7 above stay plain numbers.
    EXPECT_EQ(file.value(QStringLiteral("huge")).toObject(),
              (QJsonObject{{QStringLiteral("integer"), QStringLiteral("9007199254740993")}}));
    EXPECT_TRUE(bytes.contains("猫")) << "non-ASCII text is written as UTF-8, not escaped";
}

TEST_F(LinuxUserDefaultsTest, onlyStoredValuesReachTheFile) {
    {
        LinuxUserDefaults defaults(m_console, path());
        // "stored" is registered as 2 and then set to 3, while "registered" is left alone. Only
        // the first may appear in the file, with the value that was set.
        defaults.registerDefaults({{QStringLiteral("registered"), 1}, {QStringLiteral("stored"), 2}});
        EXPECT_FALSE(QFile::exists(path())) << "registering defaults writes nothing";
        defaults.set(QStringLiteral("stored"), 3);
        defaults.set(QStringLiteral("removed"), 4);
        defaults.remove(QStringLiteral("removed"));
    }
    const QJsonObject file = QJsonDocument::fromJson(readFile(path())).object();
    EXPECT_EQ(file.keys(), QStringList{QStringLiteral("stored")});

    LinuxUserDefaults reread(m_console, path());
    // Registered values belong to the store object they were given to. This second store had none
    // registered, so the key has no value at all.
    EXPECT_FALSE(reread.value(QStringLiteral("registered")).has_value());
    EXPECT_EQ(reread.integerValue(QStringLiteral("stored")), 3);
}

TEST_F(LinuxUserDefaultsTest, missingFileIsAnEmptyStoreAndStaysMissing) {
    LinuxUserDefaults defaults(m_console, path());
    EXPECT_FALSE(defaults.value(QStringLiteral("anything")).has_value());
    // Gives work put off to the event loop a chance to run, so that a folder created late would be
    // noticed too.
    runEventLoopFor(150);
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_TRUE(m_console.lines().isEmpty());
    EXPECT_FALSE(defaults.foundUnreadableStorage());
}

TEST_F(LinuxUserDefaultsTest, unusableFileIsReportedAndKeptAsideAtTheNextChange) {
    // What is put at the path of the defaults file. Only the two file items use the content of
    // their case.
    enum class Item {
        file,
        unreadableFile,
        namedPipe,
        folder,
        sparseFile
    };
    struct Case {
        const char* name;
        Item item;
        QByteArray content;
    };
    // The file without read permission holds well-formed JSON, so the permission alone makes it
    // unusable. The malformed ones differ in where parsing stops, and the array parses but is not
    // an object with keys.
    const Case cases[] = {
        {"malformed JSON", Item::file, "{ \"flag\": {\"bool\": tru"},
        {"cut short", Item::file, "{\n    \"hasShownTour\": {\n        \"bool\": true\n    },\n    \"hasCon"},
        {"not an object", Item::file, "[{\"bool\": true}]"},
        {"empty file", Item::file, ""},
        {"no read permission", Item::unreadableFile, R"({"flag": {"bool": true}})"},
        {"named pipe", Item::namedPipe, {}},
        {"folder", Item::folder, {}},
        {"larger than 64 MB", Item::sparseFile, {}},
    };
    for (const auto& [name, item, content] : cases) {
        SCOPED_TRACE(name);
        if (item == Item::unreadableFile && getuid() == 0)
            continue; // file permissions do not bind the superuser
        // Each case gets its own folder and console, because the checks below count backups and
        // lines from zero.
        testing::ScopedXdgEnvironment environment;
        RecordingConsole console;
        const QString file = environment.configHome() + QStringLiteral("/Tessavane/defaults.json");
        QDir().mkpath(QFileInfo(file).path());
        switch (item) {
        case Item::file:
            writeFile(file, content);
            break;
        case Item::unreadableFile:
            writeFile(file, content);
            ASSERT_TRUE(QFile::setPermissions(file, {}));
            break;
        case Item::namedPipe:
            ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
            break;
        case Item::folder:
            // The folder inside makes this one non-empty, so rmdir could not clear it away. It has
            // to be moved aside whole before a file can take its name.
            ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/inside")));
            break;
        case Item::sparseFile:
            // 100 shifted left by 30 is 107374182400 bytes, far above the 64 MB in the case's
            // name, and being sparse the file does not take up that space on disk. The cast comes
            // first because the result does not fit a 32-bit int.
            test::writeSparseFile(file, qint64(100) << 30);
            break;
        }

        // Opening a named pipe for reading waits for a writer; should it wait, end the test instead of hanging it.
        alarm(20);
        LinuxUserDefaults defaults(console, file);
        // Cancels the pending alarm. Otherwise its signal would end the test program during some
        // later step that has nothing to do with the pipe.
        alarm(0);
        ASSERT_EQ(console.lines().size(), 1);
        EXPECT_TRUE(console.lines().front().startsWith(QStringLiteral("Failed to read defaults: ")));
        EXPECT_FALSE(defaults.value(QStringLiteral("flag")).has_value());
        EXPECT_TRUE(defaults.foundUnreadableStorage()) << "not the same as no file at all";
        // Time for a late reaction to the unusable file. Neither a second report nor a change to
        // the file may come of it, as the next checks show.
        runEventLoopFor(150);
        // Only ordinary readable files are compared. Opening the pipe would block, and the sparse
        // file would be loaded into memory at its full length.
        if (item == Item::file) {
            EXPECT_EQ(readFile(file), content) << "the file is left for the user to repair";
        }
        EXPECT_EQ(console.lines().size(), 1);

        // The next change keeps the user's file aside before it writes its own, and says where.
        defaults.set(QStringLiteral("flag"), false);
        // QDir::System is needed for the named pipe, which Qt leaves out of a listing that asks
        // for AllEntries alone.
        const QStringList backups =
            QDir(QFileInfo(file).path())
                .entryList({QStringLiteral("defaults.json.broken-*")}, QDir::AllEntries | QDir::System);
        ASSERT_EQ(backups.size(), 1);
        const QString backup = QFileInfo(file).path() + '/' + backups.front();
        if (item == Item::file) {
            EXPECT_EQ(readFile(backup), content);
        }
        ASSERT_EQ(console.lines().size(), 2);
        EXPECT_TRUE(console.lines()[1].contains(backup)) << console.lines()[1].toStdString();
        // The flag describes what the constructor met, so a later successful save does not clear
        // it. The store opened below meets a good file and reports false.
        EXPECT_TRUE(defaults.foundUnreadableStorage()) << "what the store found at start";

        // With a good file now in place, this second change must overwrite it without making
        // another backup or another console line.
        defaults.set(QStringLiteral("flag"), true);
        LinuxUserDefaults reread(console, file);
        EXPECT_EQ(reread.value(QStringLiteral("flag")), PropertyValue(true));
        EXPECT_FALSE(reread.foundUnreadableStorage());
        EXPECT_EQ(console.lines().size(), 2) << "kept aside once";
    }
}

TEST_F(LinuxUserDefaultsTest, entriesThisVersionCannotDecodeAreWrittenBackAsTheyWere) {
    // As a newer version may write them: a kind unknown here, values that do not fit their kind, and containers
    // holding such an item. Each stays as it is until a value is stored under its key.
    const QJsonObject unknownHere{
        {QStringLiteral("lastSeen"), QJsonObject{{QStringLiteral("date"), QStringLiteral("2026-12-17T17:00:00Z")}}},
        {QStringLiteral("volume"), QJsonObject{{QStringLiteral("integer"), QStringLiteral("loud")}}},
        {QStringLiteral("flag"), QJsonObject{{QStringLiteral("bool"), 1}}},
        {QStringLiteral("bare"), true},
        {QStringLiteral("twoKinds"), QJsonObject{{QStringLiteral("bool"), true}, {QStringLiteral("text"), "t"}}},
        {QStringLiteral("colors"),
         QJsonObject{{QStringLiteral("array"),
                      QJsonArray{QJsonObject{{QStringLiteral("text"), QStringLiteral("#ff0000")}},
                                 QJsonObject{{QStringLiteral("color"), QStringLiteral("p3 1 0 0")}}}}}},
        {QStringLiteral("favorites"),
         QJsonObject{{QStringLiteral("dictionary"),
                      QJsonObject{{QStringLiteral("a"), QJsonObject{{QStringLiteral("text"), QStringLiteral("x")}}},
                                  {QStringLiteral("b"), QJsonObject{{QStringLiteral("set"), QJsonArray{}}}}}}}},
    };
    // Mirrors what the file should hold. Each change made through the store is repeated here by
    // hand, and the two are then compared.
    QJsonObject file = unknownHere;
    file.insert(QStringLiteral("plain"), QJsonObject{{QStringLiteral("integer"), 1}});
    writeFile(path(), QJsonDocument(file).toJson());
    // Compares parsed objects, so neither indentation nor the order of keys matters.
    const auto entries = [&] { return QJsonDocument::fromJson(readFile(path())).object(); };

    LinuxUserDefaults defaults(m_console, path());
    EXPECT_TRUE(m_console.lines().isEmpty());
    EXPECT_FALSE(defaults.foundUnreadableStorage());
    EXPECT_FALSE(defaults.value(QStringLiteral("volume")).has_value());
    // What can be read of a container is read.
    EXPECT_EQ(defaults.arrayValue(QStringLiteral("colors")), PropertyValue::Array{QStringLiteral("#ff0000")});

    // Changing one key saves the whole file, so the seven entries the store could not fully decode
    // have to be written along with it.
    defaults.set(QStringLiteral("plain"), 2);
    file.insert(QStringLiteral("plain"), QJsonObject{{QStringLiteral("integer"), 2}});
    EXPECT_EQ(entries(), file);
    defaults.remove(QStringLiteral("lastSeen"));
    EXPECT_EQ(entries(), file) << "nothing of it was stored here, so nothing is removed";

    // A value stored under a key takes the place of what was there; a container changed or removed goes with it.
    defaults.set(QStringLiteral("volume"), 3);
    defaults.set(QStringLiteral("colors"), PropertyValue::Array{QStringLiteral("#00ff00")});
    // Unlike "lastSeen", this entry was partly readable: its item "a" is a normal text. The store
    // therefore has a value under the key, and removing that takes the whole entry, including the
    // unknown item "b".
    defaults.remove(QStringLiteral("favorites"));
    file.insert(QStringLiteral("volume"), QJsonObject{{QStringLiteral("integer"), 3}});
    file.insert(QStringLiteral("colors"),
                QJsonObject{{QStringLiteral("array"),
                             QJsonArray{QJsonObject{{QStringLiteral("text"), QStringLiteral("#00ff00")}}}}});
    file.remove(QStringLiteral("favorites"));
    EXPECT_EQ(entries(), file);
    // The integer 3 had replaced the undecodable "loud". Removing it must leave no entry, not
    // bring the old one back.
    defaults.remove(QStringLiteral("volume"));
    file.remove(QStringLiteral("volume"));
    EXPECT_EQ(entries(), file);

    // An edit from outside brings its own entries.
    QJsonObject edited{{QStringLiteral("later"), QJsonObject{{QStringLiteral("uuid"), QStringLiteral("1234")}}}};
    writeFile(path(), QJsonDocument(edited).toJson());
    // "plain" is missing from the edited file, so its disappearance shows that the edit has been
    // read. Setting it earlier would save the entries of the previous file over the edit.
    ASSERT_TRUE(waitUntil([&] { return !defaults.value(QStringLiteral("plain")).has_value(); }));
    defaults.set(QStringLiteral("plain"), 4);
    edited.insert(QStringLiteral("plain"), QJsonObject{{QStringLiteral("integer"), 4}});
    // Entries kept from the earlier file, such as "bare" and "twoKinds", must be gone, or the next
    // save would undo part of the outside edit.
    EXPECT_EQ(entries(), edited);
    EXPECT_TRUE(m_console.lines().isEmpty());
}

TEST_F(LinuxUserDefaultsTest, unusableFileThatCannotBeKeptAsideIsNeverOverwritten) {
    if (getuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    writeFile(path(), "{ broken");
    LinuxUserDefaults defaults(m_console, path());
    // The folder takes no new names, so nothing can be moved aside or created in it.
    ASSERT_TRUE(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
    // Both changes try to save and fail, but only the first failure is reported. The values still
    // change in memory.
    defaults.set(QStringLiteral("flag"), true);
    defaults.set(QStringLiteral("flag"), false);
    // Write permission comes back before the checks, because the save further down needs to move
    // the broken file and create a new one.
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(readFile(path()), "{ broken");
    // The first line is the failed read from the constructor, the second the failed save.
    ASSERT_EQ(m_console.lines().size(), 2) << "one report for both changes";
    EXPECT_TRUE(m_console.lines()[1].startsWith(QStringLiteral("Failed to save defaults: ")));
    EXPECT_EQ(defaults.value(QStringLiteral("flag")), PropertyValue(false));

    // Once it can be kept aside, it is, and the values are written.
    defaults.set(QStringLiteral("flag"), true);
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("defaults.json.broken-*")}).size(), 1);
    EXPECT_EQ(LinuxUserDefaults(m_console, path()).value(QStringLiteral("flag")), PropertyValue(true));
}

// A settings folder that is there but cannot be read hides whether the file is, and a file in the folder's place
// leaves no place for it: either is an unusable store, not a first start, so the program has run before and nothing
// is written over what is there. The console says why.
TEST_F(LinuxUserDefaultsTest, aFolderThatCannotBeReadOrIsAFileCountsAsAnUnreadableFile) {
    const QByteArray content = R"({"hasShownTour": {"bool": true}})";
    // The reason is the system's own error text, EACCES for the closed folder and ENOTDIR for a
    // path that leads through a file. The message has to end with it.
    struct Case {
        const char* name;
        bool fileInTheFolderPlace;
        const char* reason;
    };
    const Case cases[]{
        {"folder at mode 000", false, "Permission denied"},
        {"a file in the folder's place", true, "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScopedXdgEnvironment environment;
        RecordingConsole console;
        const QString folder = environment.configHome() + QStringLiteral("/Tessavane");
        const QString path = folder + QStringLiteral("/defaults.json");
        writeFile(c.fileInTheFolderPlace ? folder : path, content);
        {
            // Instead of skipping for the superuser as the tests above do, this one asserts that
            // permission checks are in force, and it closes and reopens the folder while the guard
            // lives.
            test::ScopedPermissionChecks permissionsBind;
            ASSERT_TRUE(permissionsBind.active());
            if (!c.fileInTheFolderPlace) {
                ASSERT_TRUE(QFile::setPermissions(folder, {}));
            }
            LinuxUserDefaults defaults(console, path);
            EXPECT_TRUE(defaults.foundUnreadableStorage()) << "not the same as no file at all";
            EXPECT_FALSE(defaults.value(QStringLiteral("hasShownTour")).has_value());
            defaults.set(QStringLiteral("flag"), true);
            defaults.set(QStringLiteral("flag"), false);
            EXPECT_EQ(defaults.value(QStringLiteral("flag")), PropertyValue(false));
            if (!c.fileInTheFolderPlace) {
                // The folder is opened again before the store is destroyed at the end of this
                // block, so a save made on destruction would show up in the checks below.
                ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            }
        }
        EXPECT_EQ(readFile(c.fileInTheFolderPlace ? folder : path), content);
        // The config folder may hold nothing else, so no backup or temporary file was left beside
        // the settings folder or the file in its place.
        EXPECT_EQ(QDir(environment.configHome()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("Tessavane")});
        if (!c.fileInTheFolderPlace) {
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{QStringLiteral("defaults.json")});
        }
        // One line for the reading, one for the changes that could not be saved, each saying why.
        const QString lines = console.lines().join(u'\n');
        ASSERT_EQ(console.lines().size(), 2) << lines.toStdString();
        EXPECT_TRUE(console.lines()[0].startsWith(QStringLiteral("Failed to read defaults: ")));
        EXPECT_TRUE(console.lines()[0].endsWith(QLatin1String(c.reason))) << lines.toStdString();
        EXPECT_TRUE(console.lines()[1].startsWith(QStringLiteral("Failed to save defaults: ")));
        // A message that the file does not exist would hide the real cause: in one case it is
        // there but out of reach, in the other its folder is a file.
        EXPECT_FALSE(lines.contains(QStringLiteral("does not exist"))) << lines.toStdString();

        // Once the folder can be read again, the store reads it as it is.
        if (!c.fileInTheFolderPlace) {
            EXPECT_EQ(LinuxUserDefaults(console, path).value(QStringLiteral("hasShownTour")), PropertyValue(true));
        }
    }
}

TEST_F(LinuxUserDefaultsTest, failedWriteIsReportedOnceAndKeepsTheValues) {
    // Opened while nothing is in the way, so the constructor has nothing to report and the single
    // line below comes from the saves.
    LinuxUserDefaults defaults(m_console, path());
    // A file put where the folder should be: the folder cannot be created.
    writeFile(folder(), "in the way");

    defaults.set(QStringLiteral("first"), 1);
    defaults.set(QStringLiteral("second"), 2);

    ASSERT_EQ(m_console.lines().size(), 1);
    EXPECT_TRUE(m_console.lines().front().startsWith(QStringLiteral("Failed to save defaults: ")));
    EXPECT_EQ(defaults.integerValue(QStringLiteral("first")), 1);
    EXPECT_EQ(defaults.integerValue(QStringLiteral("second")), 2);

    // Once the way is clear, the next change writes every value.
    QFile::remove(folder());
    defaults.set(QStringLiteral("third"), 3);
    LinuxUserDefaults reread(m_console, path());
    // "first" was set while saving failed. Finding it here shows that a save writes everything in
    // memory, not just the latest change.
    EXPECT_EQ(reread.integerValue(QStringLiteral("first")), 1);
    EXPECT_EQ(reread.integerValue(QStringLiteral("third")), 3);
    EXPECT_EQ(m_console.lines().size(), 1);
}

TEST_F(LinuxUserDefaultsTest, writesLeaveNoTemporaryFiles) {
    LinuxUserDefaults defaults(m_console, path());
    for (int i = 0; i < 5; ++i)
        defaults.set(QStringLiteral("count"), i);
    // Hidden entries are listed too, since a temporary file may have a name that starts with a
    // dot.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("defaults.json")});
}

TEST_F(LinuxUserDefaultsTest, leftoversOfAnInterruptedSaveAreRemovedAtStart) {
    {
        LinuxUserDefaults defaults(m_console, path());
        defaults.set(QStringLiteral("first"), 1);
    }
    // A save cut short before its rename, in a process of its own that writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The "fast" style forks at this point, so the child keeps this fixture and its path. The
    // "threadsafe" style would start the program again and build a different folder. A file with
    // even one entry is longer than 8 bytes, so the child ends in the middle of its save, and the
    // exit code proves that it ended there.
    EXPECT_EXIT(
        {
            LinuxUserDefaults defaults(m_console, path());
            tessavane::test::endProcessOnceAFileGrowsBeyond(8);
            defaults.set(QStringLiteral("second"), 2);
        },
        ::testing::ExitedWithCode(tessavane::test::kEndedWhileWriting), "");
    const auto entries = [&] {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    // The good file and the unfinished one. Without this check the test could pass although
    // nothing had been left to clean up.
    ASSERT_EQ(entries().size(), 2);

    LinuxUserDefaults defaults(m_console, path());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("defaults.json")});
    EXPECT_EQ(defaults.integerValue(QStringLiteral("first")), 1);
    // The unfinished file is thrown away, not recovered, so the store is back at its last complete
    // save.
    EXPECT_FALSE(defaults.value(QStringLiteral("second")).has_value());
}

TEST_F(LinuxUserDefaultsTest, outsideEditsAreReadAndAnnouncedOnce) {
    LinuxUserDefaults defaults(m_console, path());
    defaults.set(QStringLiteral("volume"), 1);
    int announcements = 0;
    auto subscription = defaults.onChange([&] { ++announcements; });

    // The program's own write must not come back as an outside change.
    defaults.set(QStringLiteral("volume"), 2);
    runEventLoopFor(300);
    // The first set() came before the subscription and is not counted. The one announcement
    // belongs to the second, and a notice about the store's own write would have made it two.
    EXPECT_EQ(announcements, 1);

    writeFile(path(), R"({"volume": {"double": 2.5}, "name": {"text": "Purr"}})");
    // "name" exists only in the edited file, so its arrival shows that the edit was read. "volume"
    // then comes from the same reading.
    ASSERT_TRUE(waitUntil([&] { return defaults.value(QStringLiteral("name")).has_value(); }));
    EXPECT_EQ(defaults.value(QStringLiteral("volume")), PropertyValue(2.5));
    EXPECT_EQ(defaults.textValue(QStringLiteral("name")), QStringLiteral("Purr"));

    // A second edit, replacing the file the way atomic writers do; a repeated announcement of the first edit would
    // have arrived before it.
    QFile::remove(path() + QStringLiteral(".new"));
    writeFile(path() + QStringLiteral(".new"), R"({"volume": {"integer": 3}})");
    // QFile::rename refuses to replace an existing file, so the current one is moved away first.
    // The test runs no event loop between the two renames.
    ASSERT_TRUE(QFile::rename(path(), path() + QStringLiteral(".old")));
    ASSERT_TRUE(QFile::rename(path() + QStringLiteral(".new"), path()));
    ASSERT_TRUE(waitUntil([&] { return defaults.value(QStringLiteral("volume")) == PropertyValue(3); }));
    EXPECT_FALSE(defaults.value(QStringLiteral("name")).has_value());
    runEventLoopFor(300);
    // One for the program's own change and one for each of the two outside edits.
    EXPECT_EQ(announcements, 3);

    // A broken edit is reported; the values in memory stay.
    writeFile(path(), "{ broken");
    ASSERT_TRUE(waitUntil([&] { return !m_console.lines().isEmpty(); }));
    EXPECT_TRUE(m_console.lines().front().startsWith(QStringLiteral("Failed to read defaults: ")));
    EXPECT_EQ(defaults.value(QStringLiteral("volume")), PropertyValue(3));
    EXPECT_EQ(announcements, 3);
}

TEST_F(LinuxUserDefaultsTest, fileCreatedFromOutsideIsRead) {
    // Neither the file nor its folder exist when the program starts.
    LinuxUserDefaults defaults(m_console, path());
    writeFile(path(), R"({"flag": {"bool": true}})");
    // There was no file or folder to watch when the store was built, so it has to notice the
    // folder appearing as well as the file inside it.
    EXPECT_TRUE(waitUntil([&] { return defaults.boolValue(QStringLiteral("flag")); }));
}

} // namespace
} // namespace tessavane::desktop
