#include "platform/linux/functions/ToolStandIns.h"

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

enum class Expected {
    none,
    run,
    startOnly
};

struct StandInCase {
    const char* program;
    QStringList arguments;
    Expected expected;
};

// Only the exact tool path with the exact arguments (the exact script) is performed the Linux way; anything else
// runs as named.
TEST(ToolStandIns, recogniseOnlyTheExactRequests) {
    constexpr qint64 self = 4242;
    const QString dark = QStringLiteral("tell application \"System Events\"\n"
                                        "    tell appearance preferences\n"
                                        "        set dark mode to not dark mode\n"
                                        "    end tell\n"
                                        "end tell");
    const auto script = [](const QString& text) { return QStringList{QStringLiteral("-e"), text}; };
    const std::vector<StandInCase> cases{
        {"/usr/bin/pmset", {"displaysleepnow"}, Expected::run},
        {"/usr/bin/pmset", {"sleepnow"}, Expected::run},
        {"/usr/bin/pmset", {"displaysleepnow", "now"}, Expected::none},
        {"/usr/local/bin/pmset", {"displaysleepnow"}, Expected::none},
        {"/usr/bin/caffeinate", {"-w", "4242"}, Expected::startOnly},
        {"/usr/bin/caffeinate", {"-w", "4243"}, Expected::none},
        {"/usr/bin/caffeinate", {"-d", "-w", "4242"}, Expected::none},
        {"/usr/bin/caffeinate", {}, Expected::none},
        {"/usr/bin/osascript", script("set volume output volume 50"), Expected::run},
        {"/usr/bin/osascript", script("set volume output volume 0"), Expected::run},
        {"/usr/bin/osascript", script("set volume output volume 050"), Expected::none},
        {"/usr/bin/osascript", script("set volume output volume 5e1"), Expected::none},
        {"/usr/bin/osascript", script("set volume output volume -1"), Expected::none},
        {"/usr/bin/osascript", script("set volume output volume "), Expected::none},
        {"/usr/bin/osascript", script("set volume with output muted"), Expected::run},
        {"/usr/bin/osascript", script("set volume with output muted "), Expected::none},
        {"/usr/bin/osascript", script("output muted of (get volume settings)"), Expected::run},
        {"/usr/bin/osascript", script(dark), Expected::run},
        {"/usr/bin/osascript", script(dark + QStringLiteral("\n")), Expected::none},
        {"/usr/bin/osascript", {"/tmp/dark.scpt"}, Expected::none},
        {"/usr/sbin/networksetup", {"-getairportpower", "en0"}, Expected::run},
        {"/usr/sbin/networksetup", {"-setairportpower", "en0", "off"}, Expected::run},
        {"/usr/sbin/networksetup", {"-setairportpower", "en0", "Off"}, Expected::none},
        {"/usr/sbin/networksetup", {"-setairportpower", "en1", "on"}, Expected::none},
    };
    for (const StandInCase& c : cases) {
        const auto standIn = toolStandIn({QString::fromUtf8(c.program), c.arguments, {}, {}}, self);
        const Expected found = !standIn ? Expected::none : standIn->run ? Expected::run : Expected::startOnly;
        EXPECT_EQ(found, c.expected) << c.program << " " << c.arguments.join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
} // namespace tessavane::desktop
