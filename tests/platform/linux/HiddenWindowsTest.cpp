// Which applications count as hidden: only those this program hid, until one of their windows is shown again.
#include "platform/linux/x11/HiddenWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessavane::desktop {
namespace {

using Client = HiddenWindows::Client;

TEST(HiddenWindows, OnlyWhatThisProgramHidAndNobodyShowedSinceCountsAsHidden) {
    std::vector<std::vector<unsigned long>> followed;
    HiddenWindows hidden([&followed](const std::vector<unsigned long>& windows) { followed.push_back(windows); });
    // The main window 1 and its palette 2 hidden together; 3 opened after the hiding.
    hidden.hid({1, 2});
    EXPECT_EQ(followed, (std::vector<std::vector<unsigned long>>{{1, 2}}));
    const Client main{1, true, true};
    const Client palette{2, true, false};

    const struct {
        std::string name;
        std::vector<Client> clients;
        bool expected;
    } cases[] = {
        {"hid, all minimised", {main, palette}, true},
        {"no windows", {}, false},
        {"minimised by the user", {{7, true, true}}, false},
        {"a window of it still shown", {main, {2, false, false}}, false},
        {"a window opened after the hiding, minimised by the user", {main, {3, true, true}}, false},
        // A palette the window manager iconified with its main window is not one the user works in.
        {"another minimised palette", {main, {8, true, false}}, true},
        {"only a palette was hid", {palette}, true},
    };
    for (const auto& item : cases)
        EXPECT_EQ(hidden.keepsHidden(item.clients), item.expected) << item.name;

    // Shown again (by anyone), then minimised by the user: in reach.
    hidden.shown(1);
    EXPECT_FALSE(hidden.keepsHidden({main, palette}));
    EXPECT_TRUE(hidden.contains(2));
    // A window the window manager no longer lists is gone.
    hidden.keepOnly({1, 3});
    EXPECT_TRUE(hidden.empty());
    hidden.hid({});
    EXPECT_EQ(followed.size(), 1u) << "nothing hid, nothing to follow";
}

} // namespace
} // namespace tessavane::desktop
