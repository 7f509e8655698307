#include "platform/linux/functions/ToolStandIns.h"

#include <gtest/gtest.h>

#include <set>

namespace tessavane::desktop {
namespace {

using platform::ToolRequestName;

enum class Expected {
    none,
    run,
    startOnly
};

Expected found(const std::optional<ToolStandIn>& standIn) {
    return !standIn ? Expected::none : standIn->run ? Expected::run : Expected::startOnly;
}

struct StandInCase {
    platform::ProcessRequest request;
    Expected expected;
};

// Leaves the name empty, so the program and its arguments are all that toolStandIn has to go by.
platform::ProcessRequest unnamed(const char* program, QStringList arguments) {
    return {QString::fromUtf8(program), std::move(arguments), {}, {}};
}

// The program and arguments come from namedToolRun, not from the test. Names that take no number
// leave it at 0.
platform::ProcessRequest named(ToolRequestName name, qint64 number = 0) {
    return platform::namedToolRun({name, number});
}

// Only a request made by name is performed the Linux way, whatever its text; anything else runs as named.
TEST(ToolStandIns, recogniseOnlyNamedRequests) {
    // Passed as this program's own process number. keepAwakeWhileRunning is recognised only for
    // that process: 4242 gives startOnly, 4243 gives none.
    constexpr qint64 self = 4242;
    // The same script text that toggleDarkMode carries, so the unnamed case below differs from the
    // named one only in lacking the name.
    const QString dark = QStringLiteral("tell application \"System Events\"\n"
                                        "    tell appearance preferences\n"
                                        "        set dark mode to not dark mode\n"
                                        "    end tell\n"
                                        "end tell");
    const auto script = [](const QString& text) { return QStringList{QStringLiteral("-e"), text}; };
    // Volume 0 is a real request, though 0 is also the number of requests that give none.
    const std::vector<StandInCase> cases{
        {named(ToolRequestName::sleepDisplays), Expected::run},
        {named(ToolRequestName::sleepSystem), Expected::run},
        {unnamed("/usr/bin/pmset", {"displaysleepnow"}), Expected::none},
        {unnamed("/usr/bin/pmset", {"displaysleepnow", "now"}), Expected::none},
        {unnamed("/usr/local/bin/pmset", {"displaysleepnow"}), Expected::none},
        {named(ToolRequestName::keepAwakeWhileRunning, self), Expected::startOnly},
        {named(ToolRequestName::keepAwakeWhileRunning, self + 1), Expected::none},
        {unnamed("/usr/bin/caffeinate", {"-w", "4242"}), Expected::none},
        {unnamed("/usr/bin/caffeinate", {"-d", "-w", "4242"}), Expected::none},
        {unnamed("/usr/bin/caffeinate", {}), Expected::none},
        {named(ToolRequestName::setVolume, 50), Expected::run},
        {named(ToolRequestName::setVolume, 0), Expected::run},
        {unnamed("/usr/bin/osascript", script("set volume output volume 50")), Expected::none},
        {unnamed("/usr/bin/osascript", script("set volume output volume 050")), Expected::none},
        {unnamed("/usr/bin/osascript", script("set volume output volume 5e1")), Expected::none},
        {unnamed("/usr/bin/osascript", script("set volume output volume -1")), Expected::none},
        {unnamed("/usr/bin/osascript", script("set volume output volume ")), Expected::none},
        {named(ToolRequestName::mute), Expected::run},
        {unnamed("/usr/bin/osascript", script("set volume with output muted")), Expected::none},
        {unnamed("/usr/bin/osascript", script("set volume with output muted ")), Expected::none},
        {named(ToolRequestName::readMute), Expected::run},
        {named(ToolRequestName::toggleDarkMode), Expected::run},
        {unnamed("/usr/bin/osascript", script(dark)), Expected::none},
        {unnamed("/usr/bin/osascript", script(dark + QStringLiteral("\n"))), Expected::none},
        {unnamed("/usr/bin/osascript", {"/tmp/dark.scpt"}), Expected::none},
        {named(ToolRequestName::readWifiPower), Expected::run},
        {named(ToolRequestName::wifiPowerOff), Expected::run},
        {unnamed("/usr/sbin/networksetup", {"-getairportpower", "en0"}), Expected::none},
        {unnamed("/usr/sbin/networksetup", {"-setairportpower", "en0", "Off"}), Expected::none},
        {unnamed("/usr/sbin/networksetup", {"-setairportpower", "en1", "on"}), Expected::none},
    };
    for (const StandInCase& c : cases)
        EXPECT_EQ(found(toolStandIn(c.request, self)), c.expected)
            << (c.request.named ? platform::toolRequestNameText(c.request.named->name).toStdString() : "unnamed") << " "
            << c.request.program.toStdString() << " " << c.request.arguments.join(QLatin1Char('|')).toStdString();
}

// Every named request has its stand-in here, but for those of the Apple platform's own applications, whose tool is
// knowingly left missing.
TEST(ToolStandIns, everyNamedRequestHasAStandInOrIsListedAsMissing) {
    const std::set<ToolRequestName> missing{
        ToolRequestName::showApplicationWindows, ToolRequestName::readSafariFrontURL,
        ToolRequestName::closeFrontFinderWindow, ToolRequestName::closeFinderWindowsTitled};
    const std::set<ToolRequestName> startOnly{ToolRequestName::keepAwakeWhileRunning};
    // Used both as each request's number and as the process number, because keepAwakeWhileRunning
    // needs the two to agree.
    constexpr qint64 self = 4242;
    for (const ToolRequestName name : platform::toolRequestNames()) {
        const Expected expected = missing.contains(name)     ? Expected::none
                                  : startOnly.contains(name) ? Expected::startOnly
                                                             : Expected::run;
        // One shape serves every name, so number and texts are filled in even where a name ignores
        // them. setVolume gets 4242 here and must still be recognised.
        const platform::ToolRequest request{.name = name, .number = self, .texts = {QStringLiteral("Documents")}};
        EXPECT_EQ(found(toolStandIn(platform::namedToolRun(request), self)), expected)
            << platform::toolRequestNameText(name).toStdString();
        // The lookup by name alone, with neither number nor process, must give the same outcome as
        // the whole request.
        EXPECT_EQ(found(toolStandInOf(name)), expected) << platform::toolRequestNameText(name).toStdString();
    }
}

} // namespace
} // namespace tessavane::desktop
