/*
 * Checks reading, writing, moving and cleaning up files against a real file system inside a
 * private XDG tree. Writes go through a temporary file that then takes the place of the target,
 * and much of what is tested follows from that: a failed write keeps the old content, a symbolic
 * link stays a link, and an interrupted save leaves a temporary that removeLeftoverTemporaries has
 * to recognise. Reads are bounded and limited to regular files. Failures come back as results with
 * an error text, which the cases inspect.
 */
#include "platform/linux/LinuxFileSystem.h"
#include "platform/support/LocalFiles.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedXdgEnvironment.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace tessavane::desktop {
namespace {

// Every name in a folder, hidden ones too.
QStringList folderEntries(const QString& folder) {
    // The order by name lets a case compare the listing with a sorted list of its own.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class LinuxFileSystemTest : public ::testing::Test {
protected:
    // Declared before the file system, so the XDG variables already point into the test's folders
    // when that is made.
    testing::ScopedXdgEnvironment m_environment;
    LinuxFileSystem m_files;
};

TEST_F(LinuxFileSystemTest, applicationSupportFolderIsTheXdgDataFolder) {
    EXPECT_EQ(m_files.applicationSupportFolder(), m_environment.dataHome());

    const QString fallback = m_environment.home() + QStringLiteral("/.local/share");
    // The XDG specification has relative paths in these variables ignored, so this must give the
    // same folder as an unset variable.
    m_environment.set("XDG_DATA_HOME", QStringLiteral("relative/data"));
    EXPECT_EQ(m_files.applicationSupportFolder(), fallback);
    m_environment.unset("XDG_DATA_HOME");
    EXPECT_EQ(m_files.applicationSupportFolder(), fallback);
}

TEST_F(LinuxFileSystemTest, readsWritesAndCreatesFolders) {
    const QString folder = m_files.applicationSupportFolder() + QStringLiteral("/Tessavane/deeper");
    const QString file = folder + QStringLiteral("/notes.txt");

    // Has to come before createFolders, while the parent folder is still missing.
    EXPECT_FALSE(m_files.writeAtomically(file, "lost").ok()) << "writing does not create folders";
    ASSERT_TRUE(m_files.createFolders(folder).ok());
    EXPECT_TRUE(m_files.createFolders(folder).ok()) << "an existing folder is no error";

    ASSERT_TRUE(m_files.writeAtomically(file, "first").ok());
    ASSERT_TRUE(m_files.writeAtomically(file, "second").ok());
    EXPECT_TRUE(m_files.exists(file));
    EXPECT_EQ(m_files.readAll(file).value(), QByteArray("second"));

    EXPECT_FALSE(m_files.createFolders(file).ok()) << "a file of that name is in the way";
    // The error must name the file, since the text is what a caller has to show.
    const auto missing = m_files.readAll(folder + QStringLiteral("/missing.txt"));
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().contains(QStringLiteral("missing.txt")));
}

TEST_F(LinuxFileSystemTest, moveNeverReplacesAnExistingItem) {
    const QString from = m_environment.dataHome() + QStringLiteral("/from.txt");
    const QString to = m_environment.dataHome() + QStringLiteral("/to.txt");
    ASSERT_TRUE(m_files.writeAtomically(from, "from").ok());
    ASSERT_TRUE(m_files.writeAtomically(to, "to").ok());

    // A refused move must leave both sides alone, so the content of the target and the presence of
    // the source are checked as well as the result.
    EXPECT_FALSE(m_files.moveItem(from, to).ok());
    EXPECT_EQ(m_files.readAll(to).value(), QByteArray("to"));
    EXPECT_TRUE(m_files.exists(from));

    const QString free = m_environment.dataHome() + QStringLiteral("/moved.txt");
    ASSERT_TRUE(m_files.moveItem(from, free).ok());
    EXPECT_FALSE(m_files.exists(from));
    EXPECT_EQ(m_files.readAll(free).value(), QByteArray("from"));
}

TEST_F(LinuxFileSystemTest, writeThatCannotBeStoredWholeFailsAndKeepsTheOldFile) {
    const QString folder = m_environment.dataHome();
    const QString file = folder + QStringLiteral("/config.json");
    // Each pair is the largest file size allowed and the number of bytes to write, and the second
    // always exceeds the first. The sizes make the failure surface at different steps. With 1000
    // and 2000 the bytes may all be accepted into a buffer and fail only when it is flushed, so a
    // write that checked only its write calls would report success and replace the old file.
    const std::pair<rlim_t, qsizetype> cases[] = {
        {0, 10},           // not a byte fits
        {1000, 2000},      // small enough to sit in a write buffer until the end
        {4096, 64 * 1024}, // larger than any buffer
    };
    for (const auto& [room, size] : cases) {
        SCOPED_TRACE(size);
        // Written before the limit applies, so that every round starts from a complete old file.
        ASSERT_TRUE(m_files.writeAtomically(file, "the old content").ok());
        platform::Result<void> written;
        {
            // The block ends the limit before the checks, whose own output could otherwise run
            // into it. The result is declared outside so that it outlives the block.
            test::FileSizeLimit limit(room);
            written = m_files.writeAtomically(file, QByteArray(size, 'x'));
        }
        ASSERT_FALSE(written.ok());
        EXPECT_TRUE(written.error().startsWith(file + QStringLiteral(": "))) << written.error().toStdString();
        EXPECT_EQ(m_files.readAll(file).value(), QByteArray("the old content"));
        EXPECT_EQ(folderEntries(folder), QStringList{QStringLiteral("config.json")}) << "no temporary file is left";
    }
}

TEST_F(LinuxFileSystemTest, onlyRegularFilesAreRead) {
    const QString fifo = m_environment.dataHome() + QStringLiteral("/config.json");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a named pipe for reading waits for a writer; should it wait, end the test instead of hanging it.
    alarm(20);
    const auto pipe = m_files.readAll(fifo);
    const auto folder = m_files.readAll(m_environment.dataHome());
    // Cancels the pending alarm; otherwise its signal would end the whole test program twenty
    // seconds later, in whichever case was running then.
    alarm(0);
    ASSERT_FALSE(pipe.ok());
    EXPECT_TRUE(pipe.error().startsWith(fifo + QStringLiteral(": "))) << pipe.error().toStdString();
    EXPECT_FALSE(folder.ok());

    // A symbolic link to a regular file is read through.
    const QString target = m_environment.dataHome() + QStringLiteral("/target.json");
    const QString link = m_environment.dataHome() + QStringLiteral("/link.json");
    ASSERT_TRUE(m_files.writeAtomically(target, "through the link").ok());
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(m_files.readAll(link).value(), QByteArray("through the link"));
}

TEST_F(LinuxFileSystemTest, filesBeyondTheReadLimitAreRefusedWithoutTheirSize) {
    using platform::LocalFiles::kReadLimit;
    // A sparse file larger than any memory: refused at once, nothing allocated for it.
    const QString file = m_environment.dataHome() + QStringLiteral("/config.json");
    // The cast comes first because 100 << 30 does not fit in an int. As qint64 it is
    // 107,374,182,400 bytes, or 100 GiB.
    test::writeSparseFile(file, qint64(100) << 30);
    const auto huge = m_files.readAll(file);
    ASSERT_FALSE(huge.ok());
    EXPECT_TRUE(huge.error().startsWith(file + QStringLiteral(": "))) << huge.error().toStdString();

    // The limit is inclusive: one byte more is refused, and a file of exactly kReadLimit bytes is
    // read whole.
    test::writeSparseFile(file, kReadLimit + 1);
    EXPECT_FALSE(m_files.readAll(file).ok());
    test::writeSparseFile(file, kReadLimit);
    EXPECT_EQ(m_files.readAll(file).value().size(), kReadLimit);

    // The size a file states is no bound: those of /proc state 0, and the reading itself stops past the limit.
    const QString status = QStringLiteral("/proc/self/status");
    // Makes sure the file really states 0. With a true size the next line could be refused on that
    // alone and would not show that the reading itself counts bytes.
    ASSERT_EQ(QFileInfo(status).size(), 0);
    EXPECT_FALSE(platform::LocalFiles::readAll(status, 64).ok());
    EXPECT_GT(platform::LocalFiles::readAll(status).value().size(), 64);
}

TEST_F(LinuxFileSystemTest, savingThroughASymbolicLinkKeepsTheLinkAndThePermissions) {
    const QString target = m_environment.dataHome() + QStringLiteral("/target.json");
    const QString link = m_environment.dataHome() + QStringLiteral("/link.json");
    ASSERT_TRUE(m_files.writeAtomically(target, "first").ok());
    // Narrowed to the owner so that the mode differs from what a newly created file usually gets.
    // A save that replaced the file without carrying its permissions over would then show up
    // below.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_TRUE(m_files.writeAtomically(link, "second").ok());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(m_files.readAll(target).value(), QByteArray("second"));
    // On Unix, QFile reports the current user's rights next to the owner's, so four flags are
    // expected although two were set.
    EXPECT_EQ(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST_F(LinuxFileSystemTest, leftoversOfInterruptedSavesAreRemovedAndNothingElse) {
    const QString folder = m_environment.dataHome() + QStringLiteral("/Tessavane");
    const QString file = folder + QStringLiteral("/config.json");
    ASSERT_TRUE(m_files.createFolders(folder).ok());
    ASSERT_TRUE(m_files.writeAtomically(file, "the saved content").ok());

    // A save cut short between the temporary file's creation and the rename, in a process of its own that writes
    // into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The fast style forks this process without starting the test afresh, so the child sees the
    // same folder and the same config.json. It tries to write 100 bytes and ends once a file grows
    // beyond 8, which is before the rename. By the time the statement returns the child is gone,
    // so the process id in the temporary's name belongs to no running save.
    EXPECT_EXIT(
        {
            test::endProcessOnceAFileGrowsBeyond(8);
            (void)m_files.writeAtomically(file, QByteArray(100, 'x'));
        },
        ::testing::ExitedWithCode(test::kEndedWhileWriting), "");
    QStringList entries = folderEntries(folder);
    entries.removeOne(QStringLiteral("config.json"));
    ASSERT_EQ(entries.size(), 1) << "the interrupted save left its temporary file";
    const QString leftover = entries.front();
    ASSERT_TRUE(leftover.contains(QStringLiteral("config.json"))) << "named after the file it replaces";

    // What must stay: a temporary of a save still running (this process), another file's temporary, names of the
    // user's own (among them names a temporary's but for a line break after it, or a process id that is missing, too
    // long or not in ASCII digits), and a folder.
    const QString running =
        QString(leftover).replace(QRegularExpression(QStringLiteral("-\\d+-")), QStringLiteral("-%1-").arg(getpid()));
    // If the pattern did not match, the replacement would return the name unchanged, and the file
    // meant to stay would be the very one to be removed.
    ASSERT_NE(running, leftover);
    const QString otherFile = QString(leftover).replace(QStringLiteral("config.json"), QStringLiteral("other.json"));
    // Puts other text where the process id stands between its hyphens; an empty text leaves "--".
    const auto withProcess = [&](const QString& digits) {
        return QString(leftover).replace(QRegularExpression(QStringLiteral("-\\d+-")), '-' + digits + '-');
    };
    // Eleven digits are more than a 32-bit process id can have, whose largest value, 2147483647,
    // has ten. The last name holds 1, 2 and 3 as Arabic-Indic digits, which a test for Unicode
    // digits would accept.
    const QStringList kept{running,
                           otherFile,
                           QStringLiteral("config.json.backup"),
                           leftover + QStringLiteral("x"),
                           leftover + QStringLiteral("\n"),
                           withProcess(QString()),
                           withProcess(QStringLiteral("12345678901")),
                           withProcess(QStringLiteral("\u0661\u0662\u0663"))};
    // These writes use temporaries too, but each is renamed to its final name before the next
    // begins, so none adds an entry of its own.
    for (const QString& name : kept)
        ASSERT_TRUE(m_files.writeAtomically(folder + '/' + name, "keep").ok());
    // Differs from the leftover only in its last character, which becomes 'b' if it was 'a' and
    // 'a' otherwise. The name is thus new but of the same form, and what has to save it is being a
    // folder.
    const QString folderLike = QString(leftover).replace(leftover.size() - 1, 1, leftover.back() == 'a' ? 'b' : 'a');
    ASSERT_TRUE(QDir(folder).mkdir(folderLike));

    m_files.removeLeftoverTemporaries(file);
    // The expected listing is everything except the leftover, so the comparison fails if that
    // stays or if anything else goes. It is sorted because folderEntries returns names in order.
    QStringList expected = kept + QStringList{QStringLiteral("config.json"), folderLike};
    expected.sort();
    EXPECT_EQ(folderEntries(folder), expected);
    EXPECT_EQ(m_files.readAll(file).value(), QByteArray("the saved content"));
}

} // namespace
} // namespace tessavane::desktop
