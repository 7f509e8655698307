/*
 * Checks which screen corners the desktop environment already uses, and that the answer keeps up
 * with the desktop. XDG_CURRENT_DESKTOP decides the source: a GSettings key for GNOME, the kwinrc
 * file for Plasma and nothing for other desktops. LinuxPreferenceDomains reads that source and
 * SystemHotCornersManager turns it into occupied corners on a later turn of the main queue, so the
 * cases set the variable before they make the domains and then wait on the event loop. The reading
 * of kwinrc is also tested alone, from text in memory.
 */
#include "core/config/SystemHotCornersManager.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxMainQueue.h"
#include "platform/linux/LinuxPreferenceDomains.h"
#include "platform/linux/xdg/KWinScreenEdges.h"
#include "platform/sim/SimRunningApplications.h"
#include "support/EventLoopWaits.h"
#include "support/ScopedXdgEnvironment.h"

// GLib's headers name a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QFile>

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

using platform::DesktopHotCorner;
using Corner = DesktopHotCorner::Corner;
using testing::waitUntil;

const DesktopHotCorner kGnome{Corner::topLeft, QStringLiteral("GNOME"), QStringLiteral("Activities Overview"),
                              QStringLiteral("Settings \u203a Multitasking \u203a Hot Corner")};

// Builds the corner expected for Plasma. The function is the name shown to the user, such as "Show
// Desktop", not the ShowDesktop that kwinrc stores.
DesktopHotCorner plasma(Corner corner, const char* function) {
    return {corner, QStringLiteral("KDE Plasma"), QString::fromUtf8(function),
            QStringLiteral("the Screen Edges page of System Settings")};
}

// The desktop's settings in GSettings' memory store (main.cpp), put back to GNOME's default when the case ends.
class LinuxDesktopHotCornersTest : public ::testing::Test {
protected:
    // The fixture owns the reference that g_settings_new returned, so it is given back here, after
    // the reset that still needs it.
    ~LinuxDesktopHotCornersTest() override {
        g_settings_reset(m_interface, "enable-hot-corners");
        g_object_unref(m_interface);
    }
    void switchHotCorner(bool on) { g_settings_set_boolean(m_interface, "enable-hot-corners", on ? TRUE : FALSE); }

    // Made before the XDG folders change: GIO finds its schemas once, in the data folders of that moment.
    GSettings* m_interface = g_settings_new("org.gnome.desktop.interface");
    testing::ScopedXdgEnvironment m_environment;
    LinuxClock m_clock;
    LinuxMainQueue m_mainQueue{m_clock};
};

TEST_F(LinuxDesktopHotCornersTest, GnomesHotCornerTakesTheTopLeftWhileItsKeyIsOnAndEveryChangeIsFollowed) {
    m_environment.set("XDG_CURRENT_DESKTOP", QStringLiteral("ubuntu:GNOME"));
    LinuxPreferenceDomains domains(m_mainQueue, 0.0);
    sim::SimRunningApplications applications;
    SystemHotCornersManager corners(m_mainQueue, domains, applications);
    // Read on a later turn of the main queue, and announced.
    EXPECT_TRUE(waitUntil([&] { return corners.isOccupied(CornerPosition::Corner::topLeft); }));
    EXPECT_EQ(domains.desktopHotCorners(), std::vector{kGnome}) << "on by default";
    EXPECT_EQ(corners.occupant(CornerPosition::Corner::topLeft)->label(), QStringLiteral("GNOME: Activities Overview"));

    // Only the desktop's announcement re-reads: no application became active and nothing refreshed.
    switchHotCorner(false);
    EXPECT_TRUE(waitUntil([&] { return !corners.isOccupied(CornerPosition::Corner::topLeft); }));
    // The published set is waited for separately from the direct question above, so both ways of
    // learning about a corner are seen to empty.
    EXPECT_TRUE(waitUntil([&] { return corners.occupiedCorners.get().empty(); }));
    EXPECT_EQ(domains.desktopHotCorners(), std::vector<DesktopHotCorner>{});
    switchHotCorner(true);
    EXPECT_TRUE(waitUntil([&] { return corners.occupiedCorners.get().count(CornerPosition::Corner::topLeft) == 1; }));
}

TEST_F(LinuxDesktopHotCornersTest, OtherDesktopsKeepNoCornerWhateverGnomesKeySays) {
    // The key is on from the start, so an empty answer below can only come from the desktop's
    // name.
    switchHotCorner(true);
    // The last two list GNOME as well and still count as other desktops, whereas "ubuntu:GNOME" in
    // the case above counts as GNOME. Finding GNOME somewhere in the list is therefore not enough.
    for (const char* desktop : {"", "openbox", "XFCE", "Budgie:GNOME", "GNOME-Flashback:GNOME"}) {
        m_environment.set("XDG_CURRENT_DESKTOP", QString::fromUtf8(desktop));
        LinuxPreferenceDomains domains(m_mainQueue);
        int announced = 0;
        const auto subscription = domains.onDesktopHotCornersChange([&] { ++announced; });
        EXPECT_EQ(domains.desktopHotCorners(), std::vector<DesktopHotCorner>{}) << desktop;
        // Off and on again makes two real changes of the key, and leaves it on for the next
        // desktop in the loop.
        switchHotCorner(false);
        switchHotCorner(true);
        testing::runEventLoopFor(50);
        EXPECT_EQ(announced, 0) << desktop;
    }
}

TEST_F(LinuxDesktopHotCornersTest, PlasmasCornersAreReadFromKwinrcAsItIsNow) {
    m_environment.set("XDG_CURRENT_DESKTOP", QStringLiteral("KDE"));
    LinuxPreferenceDomains domains(m_mainQueue);
    EXPECT_EQ(domains.desktopHotCorners(), std::vector<DesktopHotCorner>{}) << "no kwinrc";
    QFile kwinrc(m_environment.configHome() + QStringLiteral("/kwinrc"));
    ASSERT_TRUE(kwinrc.open(QIODevice::WriteOnly));
    kwinrc.write("[ElectricBorders]\nBottomRight=LockScreen\n");
    // Closing flushes what QFile has buffered; before that the file on disk could still be empty.
    // The same domains object is then asked again without a turn of the event loop, so the answer
    // has to come from the file at the time of the question.
    kwinrc.close();
    EXPECT_EQ(domains.desktopHotCorners(), std::vector{plasma(Corner::bottomRight, "Lock Screen")});
}

TEST(KWinScreenEdgesTest, NamedBordersAndBorderListsTakeCornersAndTheFirstToNameOneWins) {
    // TopRight and BottomLeft are taken by name, the latter in spite of its [$i] suffix, while
    // TopLeft=None leaves its corner free. In the number lists 7 then gives the top left to
    // Overview, and 1 is the top right, already taken. "x, 3" gives the bottom right to Window
    // View although x is no number. The later 3 and 5 name corners that are gone by then, and
    // TopLeft under [Windows] is not in the group that counts.
    const QByteArray kwinrc = "# edges\n"
                              "[ElectricBorders]\n"
                              "TopLeft=None\n"
                              "TopRight=ShowDesktop\n"
                              "Top=KRunner\n"
                              "BottomLeft[$i]=ApplicationLauncher\n"
                              "\n"
                              "[Effect-overview]\n"
                              "BorderActivate=7,4,1\n"
                              "[Effect-windowview]\n"
                              "BorderActivateAll=9\n"
                              "BorderActivateClass=x, 3\n"
                              "[Script-minimizeall][Extra]\n"
                              "BorderActivate=3\n"
                              "[TabBox]\n"
                              "BorderAlternativeActivate=5\n"
                              "[Windows]\n"
                              "ElectricBorderDelay=150\n"
                              "TopLeft=ShowDesktop\n";
    // The order matters in this comparison: corners are listed as the text assigns them, not
    // clockwise or by number.
    EXPECT_EQ(kwinCornerEdges(kwinrc),
              (std::vector{plasma(Corner::topRight, "Show Desktop"), plasma(Corner::bottomLeft, "Application Launcher"),
                           plasma(Corner::topLeft, "Overview"), plasma(Corner::bottomRight, "Window View")}));
    // A border set to None and an empty list both leave every corner free.
    EXPECT_EQ(kwinCornerEdges("[ElectricBorders]\nTopLeft=None\n[Effect-cube]\nBorderActivate=\n"),
              std::vector<DesktopHotCorner>{});
    // The shown name can come from the group's own: "Script-tiler" loses its prefix and gains a
    // capital to become "Tiler", while TabBox has a name of its own.
    EXPECT_EQ(kwinCornerEdges("[Script-tiler]\nBorderActivate=5\n[TabBox]\nBorderActivate=7\n"),
              (std::vector{plasma(Corner::bottomLeft, "Tiler"), plasma(Corner::topLeft, "Task Switcher")}));
}

} // namespace
} // namespace tessavane::desktop
