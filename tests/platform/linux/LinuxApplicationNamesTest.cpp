/*
 * Checks the table that links an application's reference identifier to the desktop entries, window
 * classes and process names it has on Linux. The first test walks all the rows for clashes, and
 * the second looks up chosen applications through linuxNamesOf.
 */
#include "platform/linux/LinuxApplicationNames.h"

#include <QSet>

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

TEST(LinuxApplicationNamesTest, knowsEachApplicationOnceAndNoLinuxNameTwice) {
    const auto& table = linuxApplicationNames();
    // Adding or removing a row means changing this number too.
    EXPECT_EQ(table.size(), 40U);
    QSet<QString> references;
    QSet<QString> identifiers;
    for (const LinuxApplicationNames& row : table) {
        // Compared in lower case because linuxNamesOf ignores case, so two rows differing only in
        // case would answer to the same identifier.
        EXPECT_FALSE(references.contains(row.referenceIdentifier.toLower())) << row.referenceIdentifier.toStdString();
        references.insert(row.referenceIdentifier.toLower());
        QStringList own = row.desktopEntries + row.windowClasses;
        for (QString& id : own)
            id = id.toLower();
        // A row may give one name as both desktop entry and window class, perhaps in different
        // case. Without this step it would clash with itself below. Process names are left out of
        // the check, so rows may share them.
        own.removeDuplicates();
        // One Linux identifier naming two applications would let either's windows spare the other's leftovers.
        for (const QString& id : own) {
            EXPECT_FALSE(identifiers.contains(id)) << id.toStdString();
            identifiers.insert(id);
        }
    }
}

TEST(LinuxApplicationNamesTest, givesTheNamesTheLinuxBuildsShipUnder) {
    struct Case {
        const char* reference;
        const char* identifier;
        const char* processName;
    };
    const Case cases[] = {
        {"com.google.Chrome", "google-chrome", "chrome"},
        {"COM.GOOGLE.CHROME", "Google-chrome", "chrome"},
        {"org.mozilla.firefox", "firefox_firefox", "Web Content"},
        {"com.jetbrains.intellij", "com.jetbrains.IntelliJ-IDEA-Community", "idea.sh"},
        {"com.jetbrains.pycharm", "jetbrains-pycharm-ce", "pycharm.sh"},
        {"com.microsoft.edgemac", "microsoft-edge", "msedge"},
        {"ru.keepcoder.Telegram", "org.telegram.desktop", "telegram-desktop"},
        {"com.tinyspeck.slackmacgap", "com.slack.Slack", nullptr},
    };
    for (const Case& each : cases) {
        const LinuxApplicationNames* names = linuxNamesOf(QString::fromLatin1(each.reference));
        ASSERT_NE(names, nullptr) << each.reference;
        // The identifier may stand in either list, but it must be there in exactly this case: the
        // lookup ignores case, contains() does not.
        EXPECT_TRUE((names->desktopEntries + names->windowClasses).contains(QString::fromLatin1(each.identifier)))
            << each.reference;
        // A null process name leaves that check out for the row.
        if (each.processName) {
            EXPECT_TRUE(names->processNames.contains(QString::fromLatin1(each.processName))) << each.reference;
        }
    }
    // The reference system's own tools have no Linux build, and an unknown identifier no row.
    ASSERT_NE(linuxNamesOf(QStringLiteral("com.apple.dt.Xcode")), nullptr);
    // A row without Linux names differs from no row at all: the first gives empty lists, the
    // second a null pointer, and callers have to handle both.
    EXPECT_TRUE(linuxNamesOf(QStringLiteral("com.apple.dt.Xcode"))->desktopEntries.isEmpty());
    EXPECT_TRUE(linuxNamesOf(QStringLiteral("com.apple.dt.Xcode"))->processNames.isEmpty());
    EXPECT_EQ(linuxNamesOf(QStringLiteral("org.example.unknown")), nullptr);
}

} // namespace
} // namespace tessavane::desktop
