/*
 * Checks the actions on the last download, the zip action and the emptying of the trash. The
 * download tests create real files and folders with chosen modification times, because the newest
 * visible item decides what is opened or copied. The other tests script the simulated process
 * runner or move the clock and compare the recorded requests. A toasts() call returns only what
 * has appeared since the call before it, so the order of those calls matters.
 */
#include "support/ActionTest.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace tessavane {
namespace {

using platform::ProcessRequest;

class DownloadActionsTest : public test::ActionTest {
protected:
    QString downloads() { return sim().files().downloadsFolder(); }

    /// Creates an item in the downloads folder with the given modification time (seconds and nanoseconds since the
    /// epoch).
    QString item(const QString& name, qint64 modified, bool folder = false, long nanoseconds = 0) {
        const QString path = downloads() + '/' + name;
        QDir().mkpath(folder ? path : downloads());
        if (!folder)
            writeFile(path, "x");
        // Comes last, because creating the item gives it the current time.
        setModified(path, modified, nanoseconds);
        return path;
    }

    // Kept apart from item() because ASSERT_EQ returns without a value and so needs a void
    // function. The two array entries are the access time and the modification time.
    static void setModified(const QString& path, qint64 seconds, long nanoseconds) {
        const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.toLocal8Bit().constData(), times, 0), 0);
    }
};

TEST_F(DownloadActionsTest, EmptyOrMissingFolderDoesNothing) {
    QDir().mkpath(downloads());
    fire("openDownload");
    fire("copyDownload");
    EXPECT_TRUE(sim().launcher().openedFiles().isEmpty());
    // A count of 0 means the pasteboard was not even cleared, so what the user had copied stays.
    EXPECT_EQ(sim().pasteboard().changeCount(), 0);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(DownloadActionsTest, NewestVisibleItemWinsFolderIncluded) {
    item("old.pdf", 1'000'000);
    // The newest of the three, but hidden by its leading dot; the folder at 2,000,000 therefore
    // wins over the file at 1,000,000.
    item(".secret", 3'000'000);
    const QString folder = item("photos", 2'000'000, true);
    fire("openDownload");
    EXPECT_EQ(sim().launcher().openedFiles(), QStringList{folder});
    fire("copyDownload");
    EXPECT_EQ(sim().pasteboard().string(), folder);
    EXPECT_EQ(sim().pasteboard().changeCount(), 2) << "cleared, then written";
    EXPECT_TRUE(toasts().empty());
}

TEST_F(DownloadActionsTest, EqualDatesKeepTheListingOrder) {
    item("a", 5'000'000);
    item("b", 5'000'000);
    item("c", 5'000'000);
    // The expected item is read from the listing, as the order in which a folder lists its entries
    // is not fixed to a, b, c.
    const auto listing = sim().files().listFolder(downloads());
    ASSERT_TRUE(listing);
    fire("copyDownload");
    EXPECT_EQ(sim().pasteboard().string(), listing.value().front().path);
}

TEST_F(DownloadActionsTest, ItemsWrittenWithinOneSecondOrderByNanoseconds) {
    item("a", 5'000'000);
    item("b", 5'000'000);
    const auto listing = sim().files().listFolder(downloads());
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing.value().size(), 2u);
    // The item listed second is newer by less than a millisecond, so a coarser reading would pick the first.
    const QString first = listing.value()[0].path;
    const QString second = listing.value()[1].path;
    setModified(first, 5'000'000, 400);
    setModified(second, 5'000'000, 900);
    fire("copyDownload");
    EXPECT_EQ(sim().pasteboard().string().value_or(QString()).toStdString(), second.toStdString());
    // One second later but with 0 nanoseconds against 900: the seconds must be compared first, or
    // the second item would still win.
    setModified(first, 5'000'001, 0);
    fire("copyDownload");
    EXPECT_EQ(sim().pasteboard().string().value_or(QString()).toStdString(), first.toStdString());
}

TEST_F(DownloadActionsTest, ListingFailureIsReported) {
    sim().files().failOperation(sim::SimFileSystem::Operation::List, "Permission denied");
    fire("openDownload");
    fire("copyDownload");
    EXPECT_EQ(toasts(), (std::vector<Toast>{failure("Failed to open last download"), failure("Failed to copy path")}));
}

TEST_F(DownloadActionsTest, ZipArchivesTheFolderBesideItself) {
    const QString parent = sim().files().root() + "/home";
    // The name -rf looks like an option, so the expected arguments carry a ./ prefix that makes
    // zip take it as a path.
    for (const char* name : {"Docs", "-rf"})
        QDir().mkpath(parent + '/' + name);
    writeFile(parent + "/notes.txt", "x");
    sim().processes().script("/usr/bin/zip", 0);

    fire("createZip", parent + "/Docs/");
    fire("createZip", parent + "/-rf");
    const auto requests = sim().processes().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].program, "/usr/bin/zip");
    // The trailing slash of the input is dropped: the name is Docs, and its parent becomes the
    // working directory, so the archive lands beside the folder.
    EXPECT_EQ(requests[0].arguments, (QStringList{"-r", "./Docs.zip", "./Docs"}));
    EXPECT_EQ(requests[0].workingDirectory, parent);
    EXPECT_EQ(requests[1].arguments, (QStringList{"-r", "./-rf.zip", "./-rf"}));
    EXPECT_TRUE(toasts().empty());

    // A plain file gets the same message as a missing path, while the root, which has no parent to
    // hold an archive, gets the general failure.
    fire("createZip", parent + "/notes.txt");
    fire("createZip", parent + "/absent");
    fire("createZip", QStringLiteral("/"));
    EXPECT_EQ(toasts(),
              (std::vector<Toast>{failure("Error: Folder does not exist"), failure("Error: Folder does not exist"),
                                  failure("Failed to create zip archive")}));
    // A program that ends with a non-zero status and one that cannot be started are told apart in
    // the message.
    sim().processes().script("/usr/bin/zip", 15);
    fire("createZip", parent + "/Docs");
    sim().processes().failLaunch("/usr/bin/zip", "gone");
    fire("createZip", parent + "/Docs");
    EXPECT_EQ(toasts(),
              (std::vector<Toast>{failure("Failed to create zip archive"), failure("Error running zip process")}));
}

TEST_F(DownloadActionsTest, EmptyTrashAsksTheFinderAfterItsDelays) {
    sim().runningApplications().setRunningApplications(
        {{QStringLiteral("com.apple.finder"), std::nullopt, "Finder", 9}});
    fire("emptyTrash");
    EXPECT_EQ(sim().launcher().openedApplications(), QStringList{"/System/Library/CoreServices/Finder.app"});
    // The waits close in on each step from both sides: Finder comes forward between 1.99 and 2.01
    // seconds, and the keys follow between 2.28 and 2.31 seconds.
    wait(1.99);
    EXPECT_TRUE(sim().runningApplications().activations().empty());
    wait(0.02);
    ASSERT_EQ(sim().runningApplications().activations().size(), 1u);
    EXPECT_EQ(sim().runningApplications().activations()[0], std::pair(QStringLiteral("com.apple.finder"), true));
    wait(0.27);
    EXPECT_TRUE(sim().keyEvents().posted().empty());
    wait(0.03);
    // Key 51 is backspace, and 0x120000 is command (0x100000) plus shift (0x20000), Finder's
    // shortcut for emptying the trash.
    EXPECT_EQ(sim().keyEvents().posted(),
              (std::vector<platform::KeyEvent>{{51, true, 0x120000}, {51, false, 0x120000}}));
}

} // namespace
} // namespace tessavane
