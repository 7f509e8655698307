/*
 * Checks the about sheet: how it words the version and build, and what its links do. sheet()
 * builds an AppInfo over the simulated launcher and a WindowManager, and openLink() ends in one of
 * these two: the help link changes the active modal, another link reaches the launcher if its
 * address passes.
 */
#include "core/views/AppInfo.h"
#include "support/SimTest.h"

namespace tessavane {
namespace {

using Modal = WindowManager::ActiveModal;

class AppInfoTest : public test::SimTest {
protected:
    // Changes a copy of the simulated bundle, so the website and the other fields stay those of
    // sim().bundleInfo(), which the link test compares with.
    AppInfo sheet(const QString& version = "1.4", const QString& build = "27") {
        platform::BundleInfo bundle = sim().bundleInfo();
        bundle.version = version;
        bundle.build = build;
        return AppInfo(bundle, sim().launcher(), windows);
    }

    WindowManager windows{sim().mainQueue(), sim().userDefaults(), sim().activationPolicySwitch(),
                          sim().runningApplications()};
};

TEST_F(AppInfoTest, AMissingVersionOrBuildReadsUnknown) {
    struct Case {
        QString version, build, shownVersion, row;
    };
    // A version of one space counts as missing just like an empty one. The two parts fall back
    // separately: "1.4" with no build gives "1.4 (Unknown)".
    const Case cases[]{{"1.4", "27", "1.4", "1.4 (27)"},
                       {"1.4", "", "1.4", "1.4 (Unknown)"},
                       {"", "27", "Unknown", "Unknown (27)"},
                       {" ", "", "Unknown", "Unknown (Unknown)"}};
    for (const Case& c : cases) {
        const AppInfo info = sheet(c.version, c.build);
        EXPECT_EQ(info.version(), c.shownVersion) << c.version.toStdString();
        EXPECT_EQ(info.versionRowText(), c.row) << c.version.toStdString() << "/" << c.build.toStdString();
    }
}

TEST_F(AppInfoTest, TheHelpLinkSwitchesToTheHelpSheetAndNeverOpensAnAddress) {
    AppInfo info = sheet();
    ASSERT_EQ(info.links().size(), 2u);
    EXPECT_EQ(info.links()[0].title, "Tessavane Help");
    EXPECT_TRUE(info.links()[0].address.isEmpty());
    windows.activeModal.set(Modal::about);
    info.openLink("Tessavane Help", "");
    EXPECT_EQ(windows.activeModal.get(), Modal::help);
    // Whatever address it is given.
    windows.activeModal.set(Modal::about);
    info.openLink("Tessavane Help", "https://tessavane.example.org/help");
    EXPECT_EQ(windows.activeModal.get(), Modal::help);
    EXPECT_TRUE(sim().launcher().openedUrls().empty());
}

TEST_F(AppInfoTest, OtherLinksOpenOnlyAValidHttpsAddress) {
    AppInfo info = sheet();
    const AppInfo::Link website = info.links()[1];
    EXPECT_EQ(website.title, "Website");
    EXPECT_EQ(QUrl(website.address), sim().bundleInfo().website);
    EXPECT_EQ(QUrl(website.address).scheme(), "https");
    windows.activeModal.set(Modal::about);
    // The addresses fail in different ways: empty, no scheme, a space in the host, no host, http
    // instead of https, other schemes, and a bare path. openLink has to drop them without a call
    // to the launcher.
    for (const char* address : {"", "not a url", "https://exa mple.org/", "https://", "http://tessavane.example.org/",
                                "file:///etc/passwd", "javascript:alert(1)", "/tmp/page.html"})
        info.openLink("Website", address);
    EXPECT_TRUE(sim().launcher().openedUrls().empty());
    info.openLink(website.title, website.address);
    EXPECT_EQ(sim().launcher().openedUrls(), std::vector{sim().bundleInfo().website});
    EXPECT_EQ(windows.activeModal.get(), Modal::about);
}

} // namespace
} // namespace tessavane
