/*
 * Checks which URL schemes count as having a handler on a Linux desktop, and that opening an
 * address without one reports failure. The tests write association files into temporary XDG
 * folders and then ask for a scheme, so the answers depend on those files and not on the desktop
 * running the tests. One group covers the syntax of scheme names, one the places and sections in
 * which a handler may be listed, and the last the result of openUrl().
 */
#include "platform/linux/LinuxWorkspace.h"
#include "ScopedXdgEnvironment.h"
#include "platform/linux/XdgSchemeHandlers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

// Creates missing parent folders, as the XDG folders need not contain "applications" yet. The
// assertion leaves only this helper, so a test carries on after a failed open, though it is marked
// as failed.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(XdgSchemeHandlers, acceptsOnlyWellFormedSchemes) {
    for (const char* scheme : {"mailto", "svn+ssh", "x-test.v2", "A1"})
        EXPECT_TRUE(XdgSchemeHandlers::isValidScheme(QString::fromUtf8(scheme))) << scheme;
    // A scheme starts with an ASCII letter, followed by letters, digits, "+", "-" or ".". The
    // trailing line break is worth its own case because "$" in a regular expression also matches
    // just before one.
    for (const char* scheme : {"", "1abc", "+x", "a b", "a/b", "a;b", "x\n", "ä"})
        EXPECT_FALSE(XdgSchemeHandlers::isValidScheme(QString::fromUtf8(scheme))) << scheme;
}

TEST(XdgSchemeHandlers, findsHandlersInEveryAssociationFile) {
    enum class Where {
        ConfigHome,
        ConfigDirs,
        DataHomeApplications,
        DataDirsMimeApps,
        DataDirsDefaults
    };
    // Each row puts one file in one place. The rows expecting false show that a line counts only
    // in a section that adds a handler, with the exact scheme and at least one entry: ";" alone is
    // an empty list, and "tessa2" must not match "tessa".
    const struct {
        const char* name;
        Where where;
        const char* content;
        bool expected;
    } cases[] = {
        {"user default", Where::ConfigHome, "[Default Applications]\nx-scheme-handler/tessa=tessa.desktop\n", true},
        {"system added", Where::ConfigDirs, "[Added Associations]\nx-scheme-handler/tessa=a.desktop;b.desktop;\n",
         true},
        {"user data", Where::DataHomeApplications, "[Default Applications]\nx-scheme-handler/tessa=t.desktop\n", true},
        {"system data", Where::DataDirsMimeApps, "[Added Associations]\nx-scheme-handler/tessa=t.desktop\n", true},
        {"defaults.list", Where::DataDirsDefaults, "[Default Applications]\nx-scheme-handler/tessa=t.desktop\n", true},
        {"letter case", Where::ConfigHome, "[Default Applications]\nX-Scheme-Handler/Tessa = t.desktop\n", true},
        {"removed", Where::ConfigHome, "[Removed Associations]\nx-scheme-handler/tessa=t.desktop\n", false},
        {"no section", Where::ConfigHome, "x-scheme-handler/tessa=t.desktop\n", false},
        {"empty value", Where::ConfigHome, "[Default Applications]\nx-scheme-handler/tessa=;\n", false},
        {"other scheme", Where::ConfigHome, "[Default Applications]\nx-scheme-handler/tessa2=t.desktop\n", false},
        {"comment", Where::ConfigHome, "[Default Applications]\n#x-scheme-handler/tessa=t.desktop\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New folders for each row, so a file from an earlier row cannot answer for a later one.
        testing::ScopedXdgEnvironment environment;
        const QString path = [&] {
            switch (c.where) {
            case Where::ConfigHome:
                return environment.configHome() + QStringLiteral("/mimeapps.list");
            case Where::ConfigDirs:
                return environment.configDir() + QStringLiteral("/mimeapps.list");
            case Where::DataHomeApplications:
                return environment.dataHome() + QStringLiteral("/applications/mimeapps.list");
            case Where::DataDirsMimeApps:
                return environment.dataDir() + QStringLiteral("/applications/mimeapps.list");
            case Where::DataDirsDefaults:
                return environment.dataDir() + QStringLiteral("/applications/defaults.list");
            }
            return QString();
        }();
        writeFile(path, c.content);
        // The same scheme is asked for in every row with different results, so the answer has to
        // come from the files as they are now and not from an earlier call.
        EXPECT_EQ(XdgSchemeHandlers::hasHandler(QStringLiteral("tessa")), c.expected);
    }
}

TEST(LinuxWorkspace, addressWithoutAHandlerDoesNotOpen) {
    testing::ScopedXdgEnvironment environment;
    // The list is valid and names a handler for http, so the failures below are about the scheme
    // asked for and not about an empty or missing list.
    writeFile(environment.configHome() + QStringLiteral("/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/http=browser.desktop\n");
    LinuxWorkspace workspace;
    EXPECT_FALSE(workspace.openUrl(QUrl(QStringLiteral("tessa-unregistered://settings"))));
    EXPECT_FALSE(workspace.openUrl(QUrl(QStringLiteral("mailto:someone@example.com"))));
    // An empty URL has no scheme to look up and must fail in the same way.
    EXPECT_FALSE(workspace.openUrl(QUrl()));
}

} // namespace
} // namespace tessavane::desktop
