/*
 * Checks the tray icon and its menu against action sets read from a configuration file. start()
 * writes the file, launches the program and settles; front() then changes the application in
 * front, and openMenu() or choose() shows what the menu offers for it. A chosen entry acts on a
 * later turn of the main queue, so tests settle before they look at opened addresses, the selected
 * tab or the count of terminations.
 */
#include "core/actions/CornerAction.h"
#include "core/app/TessavaneApp.h"
#include "core/app/WindowManager.h"
#include "support/Builders.h"
#include "support/SimTest.h"

#include <optional>

namespace tessavane {
namespace {

using C = CornerPosition::Corner;
using platform::MenuEntry;
using platform::MenuModel;

class TrayMenuTest : public test::SimTest {
protected:
    sim::SimTrayIcon& tray() { return sim().trayIcon(); }
    void settle() { sim().mainQueue().runUntilIdle(); }

    /// A set whose top-left corner and top zone open "https://<id>.test/<position>", titled by that host.
    static ActionSet site(const QString& id, std::optional<QString> bundleID = std::nullopt) {
        // Without a bundle ID the set applies to whatever application is in front.
        ActionSet set = test::makeSet(id, std::move(bundleID));
        for (C p : {C::topLeft, C::bottomRight, C::top})
            set.assignment(p) = {QStringLiteral("openWebsite"),
                                 QStringLiteral("https://%1.test/%2").arg(id, toText(p))};
        return set;
    }
    void start(std::vector<ActionSet> sets) {
        // The file must be in place before start(), because the program reads its sets from there.
        writeFile(configPath(), ActionsConfig{std::move(sets)}.toJson());
        // Counts the end of the program instead of ending the test process.
        lifecycle().start([this] { ++m_terminations; });
        settle();
    }
    // An empty ID puts no application in front at all.
    void front(const std::optional<QString>& bundleID) {
        std::optional<platform::RunningApplication> application;
        if (bundleID)
            application =
                platform::RunningApplication{*bundleID, QStringLiteral("/x/%1.desktop").arg(*bundleID), *bundleID, 7};
        sim().runningApplications().bringToFront(application);
        settle();
    }
    // Matches top-level entries of whatever kind, so it serves for the commands Preferences and
    // Quit as well. The result points into the menu, or to a static empty entry after a recorded
    // failure, so the reference is valid on a miss too.
    static const MenuEntry& submenu(const MenuModel& menu, const QString& title) {
        for (const MenuEntry& entry : menu)
            if (entry.title == title)
                return entry;
        static const MenuEntry none;
        ADD_FAILURE() << "no submenu " << title.toStdString();
        return none;
    }
    static QStringList titles(const std::vector<MenuEntry>& entries) {
        QStringList result;
        for (const MenuEntry& entry : entries)
            result << (entry.kind == MenuEntry::Kind::separator ? QStringLiteral("-") : entry.title);
        return result;
    }
    QStringList opened() {
        QStringList result;
        for (const QUrl& url : sim().launcher().openedUrls())
            result << url.toString();
        return result;
    }

    int m_terminations = 0;
};

TEST_F(TrayMenuTest, TheMenuShowsTheFirstSetThatAppliesToTheApplicationInFront) {
    // The set bound to Safari stands second and still wins while Safari is in front, ahead of the
    // general set before it. For other applications, or none, the first general set applies, so
    // "two" is not expected in any case.
    start({site("one"), site("safari", "com.apple.Safari"), site("two")});
    const std::pair<std::optional<QString>, const char*> cases[]{{QStringLiteral("com.apple.Safari"), "safari.test"},
                                                                 {QStringLiteral("org.other.App"), "one.test"},
                                                                 {std::nullopt, "one.test"}};
    for (const auto& [bundleID, host] : cases) {
        front(bundleID);
        const MenuModel menu = tray().openMenu();
        EXPECT_EQ(titles(menu), (QStringList{"Corners", "Zones", "Favorites", "-", "Preferences", "Quit"}));
        EXPECT_EQ(submenu(menu, "Corners").entries.front().title, host) << host;
        EXPECT_EQ(titles(submenu(menu, "Zones").entries),
                  (QStringList{host, "Do Nothing", "Do Nothing", "Do Nothing"}));
    }
    const MenuModel menu = tray().openMenu();
    const auto& preferences = submenu(menu, "Preferences");
    const auto& quit = submenu(menu, "Quit");
    EXPECT_EQ(preferences.shortcut, "Ctrl+,");
    EXPECT_EQ(quit.shortcut, "Ctrl+Q");
    // Gathers corners and then zones, so the comparison fixes the order of the positions along
    // with their icons.
    QStringList symbols;
    for (const char* name : {"Corners", "Zones"})
        for (const MenuEntry& entry : submenu(menu, name).entries)
            symbols << entry.symbolName;
    EXPECT_EQ(symbols, (QStringList{"inset.filled.topleft.rectangle", "inset.filled.topright.rectangle",
                                    "inset.filled.bottomleft.rectangle", "inset.filled.bottomright.rectangle",
                                    "rectangle.topthird.inset.filled", "rectangle.leadingthird.inset.filled",
                                    "rectangle.trailingthird.inset.filled", "rectangle.bottomthird.inset.filled"}));
}

TEST_F(TrayMenuTest, WithoutAnApplicableSetTheMenuIsEmpty) {
    start({site("safari", "com.apple.Safari")});
    front(QStringLiteral("org.other.App"));
    EXPECT_TRUE(tray().openMenu().empty());
    // An empty menu has no Quit either, so the choice finds nothing and reports false.
    EXPECT_FALSE(tray().choose({"Quit"}));
}

TEST_F(TrayMenuTest, ACornerTheSystemTakesIsDisabledAndSaysWhat) {
    // Two separate sources take a corner: the desktop's own hot corners take top-left and the dock
    // preference takes bottom-right. Both are set before the launch.
    sim().preferenceDomains().setDesktopHotCorners({test::gnomeHotCorner()});
    sim().preferenceDomains().setValue("com.apple.dock", "wvous-br-corner", 14);
    start({site("one")});
    const MenuModel menu = tray().openMenu();
    const auto& corners = submenu(menu, "Corners").entries;
    EXPECT_EQ(titles(corners), (QStringList{"one.test (GNOME: Activities Overview)", "Do Nothing", "Do Nothing",
                                            "one.test (System: Quick Note)"}));
    // The two unassigned corners stay enabled although they do nothing; being taken by the system
    // is what disables an entry.
    EXPECT_EQ((std::vector<bool>{corners[0].enabled, corners[1].enabled, corners[2].enabled, corners[3].enabled}),
              (std::vector<bool>{false, true, true, false}));
    // The full title with its suffix is given, so the refusal comes from the disabled entry and
    // not from a title that doesn't match.
    EXPECT_FALSE(tray().choose({"Corners", "one.test (GNOME: Activities Overview)"}));
    settle();
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(TrayMenuTest, ChosenPositionsRunTheirAssignedActionOnALaterTurn) {
    start({site("one")});
    // Top-left and bottom-right are both titled "one.test" here. The choice takes the first, as
    // the address ending in "topLeft" shows below.
    ASSERT_TRUE(tray().choose({"Corners", "one.test"}));
    EXPECT_TRUE(opened().isEmpty()) << "not while the menu closes";
    settle();
    ASSERT_TRUE(tray().choose({"Zones", "one.test"}));
    settle();
    EXPECT_EQ(opened(), (QStringList{"https://one.test/topLeft", "https://one.test/top"}));
}

TEST_F(TrayMenuTest, FavoritesAreSortedByIdAndRunWithNoInput) {
    start({site("one")});
    EXPECT_EQ(titles(submenu(tray().openMenu(), "Favorites").entries), QStringList{"No Actions Favorited"});
    // Copies the entry, because the menu it sits in is a temporary that ends with this statement.
    const MenuEntry none = submenu(tray().openMenu(), "Favorites").entries.front();
    EXPECT_FALSE(none.enabled);
    EXPECT_FALSE(none.action);

    // Needs an id from the catalogue, since the result of find() is dereferenced unchecked.
    const auto title = [](const char* id) { return CornerAction::find(id)->title; };
    // Given out of order and with one id the catalogue doesn't know. The menu sorts by id,
    // createNote, lockScreen, openWebsite, and leaves "gone" out.
    sim().userDefaults().set("favoriteActionIDs", platform::PropertyValue::Dictionary{{"lockScreen", "lockScreen"},
                                                                                      {"openWebsite", "openWebsite"},
                                                                                      {"createNote", "createNote"},
                                                                                      {"gone", "gone"}});
    const auto favorites = submenu(tray().openMenu(), "Favorites").entries;
    EXPECT_EQ(titles(favorites), (QStringList{title("createNote"), title("lockScreen"), title("openWebsite")}));
    EXPECT_EQ(favorites[0].symbolName, CornerAction::find("createNote")->iconName);

    // Not the input of any position: the entry itself decides what no input means.
    sim().userDefaults().set("showToastNotifications", true);
    ASSERT_TRUE(tray().choose({"Favorites", title("openWebsite")}));
    settle();
    EXPECT_TRUE(opened().isEmpty());
    ASSERT_FALSE(surfaces().toastsShown.empty());
    EXPECT_EQ(surfaces().toastsShown.back().first, "Error: Invalid URL");
}

TEST_F(TrayMenuTest, PreferencesAndQuit) {
    start({site("one")});
    ASSERT_TRUE(tray().choose({"Preferences"}));
    settle();
    EXPECT_EQ(WindowManager::shared().selectedTab.get(), SelectedTab::settings);
    // Checked between the two choices, so an end caused by Preferences could not be mistaken for
    // the one from Quit.
    EXPECT_EQ(m_terminations, 0);
    ASSERT_TRUE(tray().choose({"Quit"}));
    settle();
    EXPECT_TRUE(WindowManager::shared().isTerminating);
    EXPECT_EQ(m_terminations, 1);
}

TEST_F(TrayMenuTest, TheIconFollowsTheSettingAtOnceAndAClickOpensTheMenu) {
    start({site("one")});
    EXPECT_TRUE(tray().isShown());
    EXPECT_EQ(tray().symbolName(), "rectangle.3.group");
    EXPECT_EQ(tray().toolTip(), "Menu");
    // No settle() follows: the icon has to go within the call that changes the setting.
    sim().userDefaults().set("showMenuBarExtra", false);
    EXPECT_FALSE(tray().isShown());
    sim().userDefaults().set("showInDock", true); // another key: no call
    sim().userDefaults().remove("showMenuBarExtra");
    EXPECT_TRUE(tray().isShown()) << "a removed key reads its registered default";
    tray().click();
    // One show at launch and one after the key was removed. The change of "showInDock" must not
    // add a third.
    EXPECT_EQ(tray().calls().filter("show").size(), 2);
    EXPECT_EQ(tray().calls().filter("hide").size(), 1);
    EXPECT_EQ(tray().calls().back(), "popUpMenu");
}

} // namespace
} // namespace tessavane
