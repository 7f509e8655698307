/*
 * Checks how DesktopEntries indexes desktop entry files and finds them by id, path, window class
 * and program. The fixture points the XDG variables at a user folder and two system folders; a
 * test writes its files there, builds a DesktopEntries and compares what the lookups return. A
 * lookup gives null when nothing fits. Static helpers that read one file or split an Exec line are
 * tested without an index. The last test changes files under a living index, which needs a running
 * event loop to notice a replacement or a removal.
 */
#include "platform/linux/xdg/DesktopEntries.h"
#include "support/EventLoopWaits.h"
#include "support/ScopedXdgEnvironment.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

using test::writeFile;

// Supplies the group header and the type, so callers give just their keys, each ending in a
// newline. Tests of a missing group or another type write the whole file themselves.
QByteArray entry(const QByteArray& keys) {
    return "[Desktop Entry]\nType=Application\n" + keys;
}

// Two system folders behind the user's, so that precedence among all three shows.
class DesktopEntriesTest : public ::testing::Test {
protected:
    // XDG_DATA_DIRS is a colon-separated list with the preferred folder first, so dataDir() wins
    // over share2. It is set in the constructor because a test's body builds its index after that.
    DesktopEntriesTest() {
        m_environment.set("XDG_DATA_DIRS", m_environment.dataDir() + QLatin1Char(':') + secondDataDir());
    }
    QString user(const QString& relative) const { return m_environment.dataHome() + "/applications/" + relative; }
    QString system(const QString& relative) const { return m_environment.dataDir() + "/applications/" + relative; }
    QString secondDataDir() const { return m_environment.root() + "/share2"; }
    QString second(const QString& relative) const { return secondDataDir() + "/applications/" + relative; }

    testing::ScopedXdgEnvironment m_environment;
};

// An id is the path below the applications folder with its slashes turned into hyphens and the
// suffix removed. So kde/apps/viewer.desktop becomes kde-apps-viewer and shadows the file of that
// literal name in the later folder.
TEST_F(DesktopEntriesTest, indexesIdsWithSubfoldersAndEarlierFoldersWin) {
    writeFile(user("tessa-editor.desktop"), entry("Name=User Editor\n"));
    writeFile(system("tessa-editor.desktop"), entry("Name=System Editor\n"));
    writeFile(second("tessa-editor.desktop"), entry("Name=Other Editor\n"));
    writeFile(system("kde/apps/viewer.desktop"), entry("Name=Viewer\n"));
    writeFile(second("kde-apps-viewer.desktop"), entry("Name=Shadowed Viewer\n"));
    // A hidden user entry removes the system one of the same id.
    writeFile(user("gone.desktop"), entry("Hidden=true\n"));
    writeFile(system("gone.desktop"), entry("Name=Gone\n"));
    writeFile(system("link.desktop"), "[Desktop Entry]\nType=Link\nName=Link\n");
    writeFile(system("no-group.desktop"), "Type=Application\nName=Nothing\n");
    writeFile(system("readme.txt"), entry("Name=Not an entry\n"));
    // The first Name in the main group counts, with the blanks around its equals sign dropped. The
    // escape \s becomes a space between two real ones, hence three spaces in the expected "Main
    // Name". Keys of the action group must not leak into the entry.
    writeFile(system("actions.desktop"),
              "# comment\n[Desktop Entry]\nName = Main \\s Name\nName=Second\nName[de]=Haupt\nStartupWMClass=Acts\n"
              "[Desktop Action new]\nName=Action\nStartupWMClass=Other\n");

    DesktopEntries entries;
    const struct {
        const char* id;
        const char* name; // null: no entry
        QString path;
    } cases[] = {
        {"tessa-editor", "User Editor", user("tessa-editor.desktop")},
        {"kde-apps-viewer", "Viewer", system("kde/apps/viewer.desktop")},
        {"gone", nullptr, {}},
        {"link", nullptr, {}},
        {"no-group", nullptr, {}},
        {"readme", nullptr, {}},
        {"actions", "Main   Name", system("actions.desktop")},
        {"Tessa-Editor", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Ids are compared with case, so Tessa-Editor finds nothing although tessa-editor exists.
        // Window classes, in contrast, ignore case.
        const DesktopEntry* found = entries.byId(QString::fromUtf8(c.id));
        if (!c.name) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name, QString::fromUtf8(c.name));
        EXPECT_EQ(found->path, c.path);
    }
    EXPECT_EQ(entries.byWindowClass({QStringLiteral("Acts")})->id, QStringLiteral("actions"));
    EXPECT_EQ(entries.byWindowClass({QStringLiteral("Other")}), nullptr);
    EXPECT_EQ(entries.byPath(system("kde/apps/viewer.desktop"))->id, QStringLiteral("kde-apps-viewer"));
    // A shadowed file is not reachable by its path either: one file stands for an id.
    EXPECT_EQ(entries.byPath(second("kde-apps-viewer.desktop")), nullptr);
}

// LC_ALL goes before LC_MESSAGES and that before LANG, with an empty value counting as unset. The
// encoding is ignored, and a locale without its own name falls back to a shorter one: de_DE.UTF-8
// finds no de_DE and takes de, while sr_RS@latin takes sr@latin. The empty French name is passed
// over in favour of the plain Name.
TEST_F(DesktopEntriesTest, namesAnEntryByTheNameOfTheUsersMessageLocale) {
    const QString path = user("org.example.Files.desktop");
    writeFile(path, entry("Name=Files\nName[de]=Dateien\nName[de_AT]=Dateien (AT)\nName[sr@latin]=Datoteke\n"
                          "Name[fr]=\n"));
    m_environment.unset("LC_ALL");
    m_environment.unset("LC_MESSAGES");
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* name;
    } cases[] = {
        {"", "", "de_DE.UTF-8", "Dateien"},
        {"", "", "de_AT.UTF-8", "Dateien (AT)"},
        {"", "de_DE", "en_US.UTF-8", "Dateien"},
        {"de_AT", "en_GB", "en_US", "Dateien (AT)"},
        {"", "", "sr_RS@latin", "Datoteke"},
        {"", "", "fr_FR.UTF-8", "Files"},
        {"", "", "C.UTF-8", "Files"},
        {"", "", "", "Files"},
    };
    for (const auto& c : cases) {
        m_environment.set("LC_ALL", QString::fromUtf8(c.lcAll));
        m_environment.set("LC_MESSAGES", QString::fromUtf8(c.lcMessages));
        m_environment.set("LANG", QString::fromUtf8(c.lang));
        // readFile needs no index and reads the file under the locale of the moment, so one file
        // serves all the rows.
        const auto read = DesktopEntries::readFile(path);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->name, QString::fromUtf8(c.name)) << c.lcAll << " " << c.lcMessages << " " << c.lang;
    }
    // The index built here reads under the empty locale values the last row left behind.
    EXPECT_EQ(DesktopEntries().byPath(path)->name, QStringLiteral("Files"));
}

// All the given names are tried against StartupWMClass before one is tried as an id, and this
// outranks folder order. For {"nothing", "Writer"} the system folder has an entry with the id
// writer, but late, in the last folder, declares the class Writer and wins.
TEST_F(DesktopEntriesTest, matchesWindowClassesByStartupWmClassThenIdIgnoringCase) {
    writeFile(user("org.example.Main.desktop"), entry("Name=Main\nStartupWMClass=TessaMain\n"));
    writeFile(system("tessamain.desktop"), entry("Name=Named like the class\n"));
    writeFile(system("writer.desktop"), entry("Name=Writer\n"));
    writeFile(second("late.desktop"), entry("Name=Late\nStartupWMClass=Writer\n"));

    DesktopEntries entries;
    const struct {
        QStringList names;
        const char* id; // null: no entry
    } cases[] = {
        {{"tessamain"}, "org.example.Main"}, // StartupWMClass before a file name, whatever the case
        {{"TESSAMAIN"}, "org.example.Main"},
        {{"ORG.EXAMPLE.MAIN"}, "org.example.Main"},
        {{"nothing", "Writer"}, "late"}, // any StartupWMClass before any id
        {{"WRITER"}, "late"},
        {{"", "unknown"}, nullptr},
        {{}, nullptr},
    };
    // ORG.EXAMPLE.MAIN matches by id, since that entry declares another class. The empty name must
    // match nothing, or it would pick an entry that has no StartupWMClass, such as writer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.join(QLatin1Char('/')).toStdString());
        const DesktopEntry* found = entries.byWindowClass(c.names);
        if (!c.id) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->id, QString::fromUtf8(c.id));
    }
}

// A field code standing alone takes its whole argument with it, while one inside a word leaves the
// rest: --file=%f becomes --file=. A double percent gives one percent and is not read again, so
// %%u ends as the text %u. Quotes may start inside a word, and a"b c"d is the single argument ab
// cd.
TEST(DesktopEntries, splitsExecLinesWithoutFieldCodes) {
    const struct {
        const char* exec;
        QStringList expected;
    } cases[] = {
        {"app %U", {"app"}},
        {"app %f --new-window %i %c %k", {"app", "--new-window"}},
        {"app %d %D %n %N %v %m %x", {"app"}},
        {"app --file=%f --ratio=100%%", {"app", "--file=", "--ratio=100%"}},
        {"app %%u 50%", {"app", "%u", "50%"}},
        {"\"/opt/My App/bin/app\" --name \"two words\" %u", {"/opt/My App/bin/app", "--name", "two words"}},
        {R"(sh -c "echo \"\$HOME\" \`date\` \\ \n")", {"sh", "-c", R"(echo "$HOME" `date` \ \n)"}},
        {"app \"\" x", {"app", "", "x"}},
        {"app a\"b c\"d", {"app", "ab cd"}},
        {"  app \t  x  ", {"app", "x"}},
        {"app ; rm -rf ~ | cat > out", {"app", ";", "rm", "-rf", "~", "|", "cat", ">", "out"}},
        {"app \"unclosed", {}},
        {"%U", {}},
        {"\"\" app", {}},
        {"", {}},
    };
    // Shell operators stay ordinary arguments because no shell is involved. An empty list means
    // the line cannot be run: a quote is left open, no word remains after the field codes, or the
    // first word, the program, is empty.
    for (const auto& c : cases)
        EXPECT_EQ(DesktopEntries::execArguments(QString::fromUtf8(c.exec)), c.expected) << c.exec;
}

// A bare name is searched on PATH and an absolute path is taken as it is. A leading env is skipped
// along with its assignments, so env LANG=C A=1 tessa-tool --flag resolves to tessa-tool.
TEST_F(DesktopEntriesTest, findsTheExecProgramOnPathWithoutRunningIt) {
    // The tool would leave a mark if anything ran it.
    const QString bin = m_environment.root() + "/bin";
    const QString marker = m_environment.root() + "/ran";
    const QString tool = bin + "/tessa-tool";
    const QString spaced = m_environment.root() + "/with space/tool";
    for (const QString& path : {tool, spaced}) {
        writeFile(path, "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
        // The execute permission is what lets these two be found; not-executable lies in the same
        // folder without it and yields nothing.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    writeFile(bin + "/not-executable", "data\n");
    // The relative folder comes first to show that it does not keep the search from reaching bin.
    m_environment.set("PATH", "relative:" + bin);

    const struct {
        QString exec;
        QString program;
    } cases[] = {
        {"tessa-tool %U", tool},
        {"env LANG=C A=1 tessa-tool --flag", tool},
        {"\"tessa-tool\"", tool},
        {"\"" + spaced + "\" %f", spaced},
        {tool, tool},
        {"not-executable", {}},
        {"./tessa-tool", {}},
        {"missing-tool", {}},
        {"", {}},
        {"env", {}},
    };
    // An empty result covers a name that is not found, a relative path such as ./tessa-tool, and
    // env with no program after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exec.toStdString());
        EXPECT_EQ(DesktopEntries::programOfExec(c.exec), c.program);
    }

    // byProgram compares full paths: the entry says just tessa-tool, and resolving that on PATH
    // has to give the path asked for.
    writeFile(user("tool.desktop"), entry("Name=Tool\nExec=tessa-tool --run\n"));
    DesktopEntries entries;
    ASSERT_NE(entries.byProgram(tool), nullptr);
    EXPECT_EQ(entries.byProgram(tool)->id, QStringLiteral("tool"));
    EXPECT_EQ(entries.byProgram(spaced), nullptr);
    // Checked last, so that it covers all the lookups above.
    EXPECT_FALSE(QFileInfo::exists(marker));
}

// Two ways of noticing changes are tested apart. A lookup that misses looks at the folders again
// at once, while a lookup that hits can return old content until the folder watch reports.
TEST_F(DesktopEntriesTest, readsNewAndChangedEntries) {
    writeFile(user("first.desktop"), entry("Name=First\n"));
    DesktopEntries entries;
    ASSERT_NE(entries.byId(QStringLiteral("first")), nullptr);

    // Added a moment ago: found on the miss, before any announcement.
    writeFile(user("sub/second.desktop"), entry("Name=Second\n"));
    ASSERT_NE(entries.byId(QStringLiteral("sub-second")), nullptr);

    // Replaced in place, as package managers and editors do: the folder watch tells.
    writeFile(user("first.desktop.new"), entry("Name=First again\n"));
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    QFile::remove(user("first.desktop"));
    QFile::rename(user("first.desktop.new"), user("first.desktop"));
    // The id first is still known, so no miss forces a reread and the new name can arrive only
    // through the watch. Each poll looks the entry up afresh, so no pointer is held while the
    // event loop runs.
    EXPECT_TRUE(testing::waitUntil([&] {
        const DesktopEntry* first = entries.byId(QStringLiteral("first"));
        return first && first->name == QStringLiteral("First again");
    }));

    // The folder sub appeared after the index was built, so this also shows that folders found
    // later are followed.
    QFile::remove(user("sub/second.desktop"));
    EXPECT_TRUE(testing::waitUntil([&] { return entries.byId(QStringLiteral("sub-second")) == nullptr; }));
}

} // namespace
} // namespace tessavane::desktop
