/*
 * Checks how applications are found through desktop entries and scheme registrations, and how a
 * running process is tied to its program. Each case that needs files builds a private XDG tree,
 * writes entries and association lists into it and then asks. DesktopEntries is the index of
 * installed entries, XdgSchemeHandlers matches a scheme's registrations against it, and
 * LinuxLauncher answers with ids, programs and sandboxes. The environment has to exist before
 * anything reads it, and files are in place before the question, except where a case adds one
 * afterwards to see it noticed.
 */
#include "platform/linux/LinuxLauncher.h"
#include "platform/linux/LinuxRunningApplications.h"
#include "platform/linux/xdg/DesktopEntries.h"
#include "platform/linux/xdg/XdgSchemeHandlers.h"
#include "support/CapturedStandardError.h"
#include "support/ScopedXdgEnvironment.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <thread>

namespace tessavane::desktop {
namespace {

using test::writeFile;

// A scheme starts with an ASCII letter and goes on with letters, digits, plus signs, hyphens and
// dots.
TEST(XdgSchemeHandlers, acceptsOnlyWellFormedSchemes) {
    for (const char* scheme : {"mailto", "svn+ssh", "x-test.v2", "A1"})
        EXPECT_TRUE(XdgSchemeHandlers::isValidScheme(QString::fromUtf8(scheme))) << scheme;
    // "x\n" catches a pattern whose end anchor also matches before a final line break, and "ä" one
    // that takes letters beyond ASCII. A semicolon or a slash would break apart the key or list a
    // scheme is looked up in.
    for (const char* scheme : {"", "1abc", "+x", "a b", "a/b", "a;b", "x\n", "ä"})
        EXPECT_FALSE(XdgSchemeHandlers::isValidScheme(QString::fromUtf8(scheme))) << scheme;
}

// Where a test writes a file: "config/…", "config-dirs/…", "data/…" (the user's applications) or "data-dirs/…".
QString placed(const testing::ScopedXdgEnvironment& environment, const QString& where) {
    // The slash stays with the rest, so "config/mimeapps.list" becomes the config folder followed
    // by "/mimeapps.list".
    const qsizetype slash = where.indexOf(u'/');
    const QString folder = where.left(slash);
    const QString rest = where.mid(slash);
    if (folder == QLatin1String("config"))
        return environment.configHome() + rest;
    if (folder == QLatin1String("config-dirs"))
        return environment.configDir() + rest;
    // Both data places lead into the applications folder, so "data/tools/tessa.desktop" lands in
    // applications/tools of the user's data folder.
    if (folder == QLatin1String("data"))
        return environment.dataHome() + QStringLiteral("/applications") + rest;
    // Reached by every other first part, so a misspelt place also ends up in the system's data
    // folder.
    return environment.dataDir() + QStringLiteral("/applications") + rest;
}

// Names no MimeType, so on its own it installs an application without registering it for any
// scheme. It ends in a line break so that a case can append further keys.
const QByteArray tessaEntry = "[Desktop Entry]\nType=Application\nName=Tessa\nExec=tessa %u\n";

TEST(XdgSchemeHandlers, countsEveryKindOfRegistrationOfAnInstalledEntry) {
    // Each row lists the files it adds to an environment in which tessa.desktop is already
    // installed without a registration. A row may name that same file to replace it, or put one of
    // the same id in the user's folder to outrank it. In "association removed by the user" the
    // MimeType, the cache and the system's list all register the application, and one removal in
    // the user's configuration outweighs all three.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, QByteArray>> files;
        bool expected;
    } cases[] = {
        {"nothing registered", {}, false},
        {"list of the second current desktop",
         {{"config/gnome-mimeapps.list", "[Default Applications]\nx-scheme-handler/tessa=tessa.desktop\n"}},
         true},
        {"list of another desktop",
         {{"config/kde-mimeapps.list", "[Default Applications]\nx-scheme-handler/tessa=tessa.desktop\n"}},
         false},
        {"plain list, user default",
         {{"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/tessa=tessa.desktop\n"}},
         true},
        {"plain list, system addition",
         {{"config-dirs/mimeapps.list", "[Added Associations]\nx-scheme-handler/tessa=gone.desktop;tessa.desktop;\n"}},
         true},
        {"plain list, user data folder",
         {{"data/mimeapps.list", "[Default Applications]\nx-scheme-handler/tessa=tessa.desktop\n"}},
         true},
        {"older defaults.list",
         {{"data-dirs/defaults.list", "[Default Applications]\nx-scheme-handler/tessa=tessa.desktop\n"}},
         true},
        {"letter case and blanks",
         {{"config/mimeapps.list", "[Default Applications]\nX-Scheme-Handler/Tessa = tessa.desktop\n"}},
         true},
        {"entry's MimeType",
         {{"data-dirs/tessa.desktop", tessaEntry + "MimeType=text/plain;x-scheme-handler/tessa;\n"}},
         true},
        {"mimeinfo.cache",
         {{"data-dirs/mimeinfo.cache", "[MIME Cache]\nx-scheme-handler/tessa=tessa.desktop;\n"}},
         true},
        {"handler not installed",
         {{"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/tessa=missing.desktop\n"}},
         false},
        {"handler hidden by the user",
         {{"data/tessa.desktop", "[Desktop Entry]\nType=Application\nHidden=true\n"},
          {"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/tessa=tessa.desktop\n"}},
         false},
        {"id without .desktop",
         {{"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/tessa=tessa\n"}},
         false},
        {"association removed by the user",
         {{"data-dirs/tessa.desktop", tessaEntry + "MimeType=x-scheme-handler/tessa\n"},
          {"data-dirs/mimeinfo.cache", "[MIME Cache]\nx-scheme-handler/tessa=tessa.desktop;\n"},
          {"config-dirs/mimeapps.list", "[Added Associations]\nx-scheme-handler/tessa=tessa.desktop\n"},
          {"config/mimeapps.list", "[Removed Associations]\nx-scheme-handler/tessa=tessa.desktop\n"}},
         false},
        {"removal in the desktop's own list outranks the plain list",
         {{"config/tessa-mimeapps.list", "[Removed Associations]\nx-scheme-handler/tessa=tessa.desktop\n"},
          {"config/mimeapps.list", "[Added Associations]\nx-scheme-handler/tessa=tessa.desktop\n"}},
         false},
        {"removal in a less important folder leaves an addition",
         {{"config/mimeapps.list", "[Added Associations]\nx-scheme-handler/tessa=tessa.desktop\n"},
          {"data/mimeapps.list", "[Removed Associations]\nx-scheme-handler/tessa=tessa.desktop\n"}},
         true},
        {"removal of another application",
         {{"data-dirs/tessa.desktop", tessaEntry + "MimeType=x-scheme-handler/tessa\n"},
          {"config/mimeapps.list", "[Removed Associations]\nx-scheme-handler/tessa=other.desktop\n"}},
         true},
        {"no group", {{"config/mimeapps.list", "x-scheme-handler/tessa=tessa.desktop\n"}}, false},
        {"empty value", {{"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/tessa=;\n"}}, false},
        {"other scheme",
         {{"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/tessa2=tessa.desktop\n"}},
         false},
        {"comment",
         {{"config/mimeapps.list", "[Default Applications]\n#x-scheme-handler/tessa=tessa.desktop\n"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for every row, so no registration carries over to the next.
        testing::ScopedXdgEnvironment environment;
        // The names are tried in lower case as list prefixes: tessa-mimeapps.list and
        // gnome-mimeapps.list count, and kde-mimeapps.list does not.
        environment.set("XDG_CURRENT_DESKTOP", QStringLiteral("Tessa:GNOME"));
        // Written before the row's own files, so that a row naming the same path replaces it.
        writeFile(placed(environment, QStringLiteral("data-dirs/tessa.desktop")), tessaEntry);
        for (const auto& [where, content] : c.files)
            writeFile(placed(environment, QString::fromUtf8(where)), content);
        // Made after the files, so the index is read from the finished tree.
        DesktopEntries entries;
        EXPECT_EQ(XdgSchemeHandlers::hasHandler(QStringLiteral("tessa"), entries), c.expected);
    }
}

TEST(XdgSchemeHandlers, defaultsComeFirstAndNewEntriesCount) {
    testing::ScopedXdgEnvironment environment;
    // With no current desktop only the plain mimeapps.list is left to name a default.
    environment.unset("XDG_CURRENT_DESKTOP");
    writeFile(placed(environment, QStringLiteral("data-dirs/mail-reader.desktop")),
              tessaEntry + "MimeType=x-scheme-handler/mailto;\n");
    // A subfolder becomes part of the id, joined by a hyphen: kde/mail-writer.desktop is
    // "kde-mail-writer". The entry has no MimeType, so it is a handler only through the list
    // below.
    writeFile(placed(environment, QStringLiteral("data-dirs/kde/mail-writer.desktop")), tessaEntry);
    writeFile(placed(environment, QStringLiteral("config/mimeapps.list")),
              "[Default Applications]\nx-scheme-handler/mailto=kde-mail-writer.desktop\n");
    DesktopEntries entries;
    // The scheme is looked up regardless of letter case. The default from the list comes first,
    // and the application that only declares the type follows.
    EXPECT_EQ(XdgSchemeHandlers::handlers(QStringLiteral("MailTo"), entries),
              (QStringList{"kde-mail-writer", "mail-reader"}));
    // This question also makes sure the index has been read before the entry for news is
    // installed, which the next step depends on.
    EXPECT_FALSE(XdgSchemeHandlers::hasHandler(QStringLiteral("news"), entries));

    // Installed after the index was read, before the folder watch could tell.
    writeFile(placed(environment, QStringLiteral("data/news-reader.desktop")),
              tessaEntry + "MimeType=x-scheme-handler/news;\n");
    EXPECT_TRUE(XdgSchemeHandlers::hasHandler(QStringLiteral("news"), entries));
    // An invalid scheme gives an empty list, not an error.
    EXPECT_TRUE(XdgSchemeHandlers::handlers(QStringLiteral("not a scheme"), entries).isEmpty());
}

// A program's path names the application whose process runs that program, through links; nothing else does.
TEST(LinuxRunningApplications, aProgramPathNamesTheApplicationWhoseProcessRunsIt) {
    testing::ScopedXdgEnvironment environment;
    LinuxRunningApplications running;
    platform::RunningApplication own;
    // The test program itself serves as the running application, since its process and path are
    // both known.
    own.processIdentifier = QCoreApplication::applicationPid();
    const QString program = QCoreApplication::applicationFilePath();
    const QString link = environment.root() + "/bin/tests";
    QDir().mkpath(environment.root() + "/bin");
    ASSERT_TRUE(QFile::link(program, link));
    const QString entry = environment.root() + "/tests.desktop";
    // The entry's Exec names this very program, so the refusal below is due to the path being an
    // entry and not to a different program.
    writeFile(entry, ("[Desktop Entry]\nType=Application\nName=Tests\nExec=" + program + "\n").toUtf8());

    EXPECT_TRUE(running.runsProgram(own, program));
    EXPECT_TRUE(running.runsProgram(own, link));
    EXPECT_FALSE(running.runsProgram(own, "/bin/sh"));
    EXPECT_FALSE(running.runsProgram(own, entry)) << "an entry names its application by where it lies";
    EXPECT_FALSE(running.runsProgram(own, QFileInfo(program).fileName())) << "a bare name is no path";
    // The folder that holds the program is a valid path but no program.
    EXPECT_FALSE(running.runsProgram(own, QFileInfo(program).absolutePath()));
    EXPECT_FALSE(running.runsProgram(own, environment.root() + "/gone"));
    // Left as constructed, without a process identifier set, so it must match no program, not even
    // the one running the test.
    platform::RunningApplication none;
    EXPECT_FALSE(running.runsProgram(none, program));
}

TEST(LinuxLauncher, addressWithoutAHandlerDoesNotOpen) {
    testing::ScopedXdgEnvironment environment;
    // A list that exists but registers only http must not make other schemes count as handled.
    writeFile(environment.configHome() + QStringLiteral("/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/http=browser.desktop\n");
    LinuxRunningApplications runningApplications;
    LinuxLauncher launcher(runningApplications);
    EXPECT_FALSE(launcher.openUrl(QUrl(QStringLiteral("tessa-unregistered://settings"))));
    EXPECT_FALSE(launcher.openUrl(QUrl(QStringLiteral("mailto:someone@example.com"))));
    // An empty address has no scheme to look up.
    EXPECT_FALSE(launcher.openUrl(QUrl()));
}

// What this desktop lacks says so on the console, as a missing function does; nothing opens, and nothing else is said.
TEST(LinuxLauncher, applePlatformApplicationsWithoutACounterpartSaySoAndOpenNothing) {
    testing::ScopedXdgEnvironment environment;
    LinuxRunningApplications runningApplications;
    LinuxLauncher launcher(runningApplications);
    const std::pair<const char*, const char*> cases[] = {
        {"/System/Applications/Apps.app", "This desktop does not provide the Apps view.\n"},
        {"/System/Applications/Mission Control.app", "This desktop does not provide Mission Control.\n"},
        {"/System/Applications/Utilities/Screenshot.app", "This desktop does not provide the Screenshot utility.\n"},
        {"/System/Library/CoreServices/Finder.app/Contents/Applications/AirDrop.app",
         "This desktop does not provide AirDrop.\n"},
    };
    for (const auto& [path, line] : cases) {
        // Starts as true so that only a false returned by the launcher can pass.
        bool opened = true;
        const QString requested = QString::fromUtf8(path);
        // The capture returns what was written to standard error, so the call's own result is
        // carried out through the reference.
        const QByteArray said = testing::captureStandardError([&] { opened = launcher.openApplication(requested); });
        EXPECT_FALSE(opened) << path;
        // The whole output is compared, so a second message or a missing line break fails too.
        EXPECT_EQ(said.toStdString(), line) << path;
    }
    // Any other application that is not there fails without a word, as before.
    const QByteArray said = testing::captureStandardError(
        [&] { EXPECT_FALSE(launcher.openApplication(QStringLiteral("/System/Applications/Calculator.app"))); });
    EXPECT_EQ(said.toStdString(), "");
}

TEST(LinuxLauncher, installedApplicationsByDesktopFileId) {
    testing::ScopedXdgEnvironment environment;
    const QString nested = placed(environment, QStringLiteral("data/tools/tessa.desktop"));
    // The program it starts is named with its links resolved (/bin/sh is a link); a shell in a folder of everyone's.
    writeFile(nested, "[Desktop Entry]\nType=Application\nName=Tessa\nExec=/bin/sh -c true\nIcon=tessa-icon\n");
    // Lies outside every applications folder. It still gets an id from its file name, but asking
    // for that id as an installed application finds nothing.
    const QString loose = environment.root() + QStringLiteral("/elsewhere/loose.desktop");
    writeFile(loose, tessaEntry);
    LinuxRunningApplications runningApplications;
    LinuxLauncher launcher(runningApplications);

    EXPECT_EQ(launcher.applicationIdentifier(nested), QStringLiteral("tools-tessa"));
    EXPECT_EQ(launcher.applicationIdentifier(loose), QStringLiteral("loose"));
    // The id comes from a file that has to exist; a path alone gives none.
    EXPECT_FALSE(launcher.applicationIdentifier(environment.root() + QStringLiteral("/missing.desktop")));

    // The program is the resolved target of /bin/sh, not the path in Exec. Both flags are true
    // because a shell runs other programs and its folder belongs to many.
    EXPECT_EQ(launcher.installedApplication(QStringLiteral("tools-tessa")),
              (platform::InstalledApplication{"tools-tessa", nested, "Tessa", "tessa-icon",
                                              QFileInfo(QStringLiteral("/bin/sh")).canonicalFilePath(), true, true}));
    EXPECT_FALSE(launcher.installedApplication(QStringLiteral("loose")));

    // Background work reads an index of its own, which sees an entry added after its first question.
    const auto installedOffMain = [&](const char* id) {
        std::optional<platform::InstalledApplication> found;
        std::thread([&] { found = launcher.installedApplication(QString::fromLatin1(id)); }).join();
        return found;
    };
    EXPECT_EQ(installedOffMain("tools-tessa").value_or(platform::InstalledApplication{}).bundlePath, nested);
    // Asked before the entry exists, so that the index off the main thread has already been read
    // once. The answer after the file is written then shows that it is brought up to date.
    EXPECT_FALSE(installedOffMain("later"));
    writeFile(placed(environment, QStringLiteral("data/later.desktop")), tessaEntry);
    EXPECT_TRUE(installedOffMain("later"));
}

// What an entry's program tells of whose a process is: a launcher's file nothing, a folder many programs share
// nothing beyond the program's own file; a package system's entry names the sandbox of its application.
TEST(LinuxLauncher, describesWhatAnEntrysProgramTellsOfItsProcesses) {
    using platform::ApplicationSandbox;
    using System = ApplicationSandbox::System;
    testing::ScopedXdgEnvironment environment;
    const QString root = environment.root();
    // Creates a small script under the test's root and returns its path. The owner's execute
    // permission is set because a program search normally passes over files that cannot be run.
    const auto program = [&](const QString& where) {
        const QString path = root + QLatin1Char('/') + where;
        writeFile(path, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    const QString flatpak = program(QStringLiteral("searched/flatpak"));
    const QString own = program(QStringLiteral("opt-tools/editor/editor"));
    // An interpreter in a folder of its own separates the two answers: it is a launcher, yet its
    // folder is not shared.
    const QString python = program(QStringLiteral("opt-tools/editor/python3.11"));
    const QString localBin = program(QStringLiteral("home/.local/bin/editor"));
    // A program directly in the home folder counts as lying in a shared folder, just like one in
    // .local/bin.
    const QString inHome = program(QStringLiteral("home/editor"));
    const QString shell = QFileInfo(QStringLiteral("/bin/sh")).canonicalFilePath();
    // The test's folder comes first, so its flatpak is found before one the machine may have. The
    // old PATH is kept because the last case needs sh to be found by name.
    environment.set("PATH", root + QStringLiteral("/searched:") + qEnvironmentVariable("PATH"));

    // The keys follow a common entry head, and the remaining columns are the expected answer.
    // Where the program does not exist, as with the two snap entries, an empty path and two false
    // flags are expected while the sandbox is still known. The older snap entry has only its
    // command to go by: "/snap/bin/tessa-older.app" gives "tessa-older", the part of the file name
    // before the dot.
    const struct {
        const char* id;
        QByteArray keys;
        QString program;
        bool launcher;
        bool shared;
        std::optional<ApplicationSandbox> sandbox;
    } cases[] = {
        {"com.visualstudio.code",
         "Exec=flatpak run --branch=stable --command=code com.visualstudio.code @@ %F "
         "@@\nX-Flatpak=com.visualstudio.code\n",
         flatpak, true, true, ApplicationSandbox{System::flatpak, "com.visualstudio.code"}},
        // snapd's entry names the instance; an older one only its /snap/bin program (not installed here).
        {"tessa-meet_tessa-meet",
         "Exec=env BAMF_DESKTOP_FILE_HINT=/x.desktop /snap/bin/tessa-meet %U\nX-SnapInstanceName=tessa-meet\n",
         {},
         false,
         false,
         ApplicationSandbox{System::snap, "tessa-meet"}},
        {"older_snap",
         "Exec=env BAMF_DESKTOP_FILE_HINT=/x.desktop /snap/bin/tessa-older.app %U\n",
         {},
         false,
         false,
         ApplicationSandbox{System::snap, "tessa-older"}},
        {"own", "Exec=" + own.toUtf8() + " %F\n", own, false, false, std::nullopt},
        {"interpreted", "Exec=" + python.toUtf8() + " -m editor\n", python, true, false, std::nullopt},
        {"local", "Exec=" + localBin.toUtf8() + "\n", localBin, false, true, std::nullopt},
        {"in-home", "Exec=" + inHome.toUtf8() + "\n", inHome, false, true, std::nullopt},
        {"shell", "Exec=sh -c \"exec editor\"\n", shell, true, true, std::nullopt},
    };
    // All entries are installed before the launcher is made and stay side by side, so each lookup
    // also has to pick the right one by id.
    for (const auto& c : cases)
        writeFile(placed(environment, QStringLiteral("data/%1.desktop").arg(QLatin1String(c.id))),
                  "[Desktop Entry]\nType=Application\nName=Editor\n" + c.keys);
    LinuxRunningApplications runningApplications;
    LinuxLauncher launcher(runningApplications);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto installed = launcher.installedApplication(QLatin1String(c.id));
        // Ends the case when the entry is not found, because the lines below dereference the
        // result.
        ASSERT_TRUE(installed);
        EXPECT_EQ(installed->program, c.program);
        EXPECT_EQ(installed->programIsLauncher, c.launcher);
        EXPECT_EQ(installed->programFolderIsShared, c.shared);
        EXPECT_EQ(installed->sandbox, c.sandbox);
    }
    // What counts is the folder that directly holds the file. A program straight in /usr/lib
    // shares it with others, while /usr/lib/slack/slack has a folder of its own, and a file in the
    // root folder lies in a shared one.
    EXPECT_TRUE(DesktopEntries::liesInSharedFolder(QStringLiteral("/usr/bin/flatpak")));
    EXPECT_TRUE(DesktopEntries::liesInSharedFolder(QStringLiteral("/usr/lib/editor")));
    EXPECT_FALSE(DesktopEntries::liesInSharedFolder(QStringLiteral("/usr/lib/slack/slack")));
    EXPECT_FALSE(DesktopEntries::liesInSharedFolder(QStringLiteral("/usr/lib64/editor")));
    EXPECT_TRUE(DesktopEntries::liesInSharedFolder(QStringLiteral("/editor")));
    // None of these files is created by the test, so the answer rests on the path given. python3
    // shows that a version after the name is accepted.
    for (const char* file : {"/usr/bin/env", "/usr/bin/snap", "/bin/bash", "/usr/bin/python3", "/usr/bin/perl"})
        EXPECT_TRUE(DesktopEntries::isLauncher(QLatin1String(file))) << file;
    // The name has to match as a whole: "pythonista" merely begins like an interpreter, and
    // "ZoomLauncher" is an application in spite of its name.
    for (const char* file : {"/usr/share/code/code", "/usr/bin/pythonista", "/opt/zoom/ZoomLauncher"})
        EXPECT_FALSE(DesktopEntries::isLauncher(QLatin1String(file))) << file;
}

} // namespace
} // namespace tessavane::desktop
