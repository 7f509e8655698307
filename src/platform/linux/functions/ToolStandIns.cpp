#include "ToolStandIns.h"

#include "AppearanceFunctions.h"
#include "DisplayFunctions.h"
#include "NetworkFunctions.h"
#include "SessionFunctions.h"
#include "SoundFunctions.h"

#include <QRegularExpression>

namespace tessavane::desktop {
namespace {

const QString kStandInPmset = QStringLiteral("/usr/bin/pmset");
const QString kStandInCaffeinate = QStringLiteral("/usr/bin/caffeinate");
const QString kStandInNetworksetup = QStringLiteral("/usr/sbin/networksetup");
const QString kStandInOsascript = QStringLiteral("/usr/bin/osascript");

// How a row recognises its request's arguments.
enum class StandInMatch {
    // Exactly the row's arguments.
    exact,
    // The row's arguments, then this program's process identifier in decimal.
    thenOwnProcess,
    // The row's arguments, the last of which is a script that ends in a decimal integer.
    scriptThenInteger,
};

struct StandInRow {
    QString program;
    QStringList arguments;
    StandInMatch match;
    ToolStandIn standIn;
};

QStringList standInScript(const char* text) {
    return {QStringLiteral("-e"), QString::fromUtf8(text)};
}

// Every tool run of the Apple platform that this desktop performs through its own standard, by family.
const std::vector<StandInRow>& standInRows() {
    static const std::vector<StandInRow> rows{
        // Session (SessionFunctions.cpp, DisplayFunctions.cpp): logind, and DPMS on the X display.
        {kStandInPmset,
         {QStringLiteral("displaysleepnow")},
         StandInMatch::exact,
         {displayFunctions::sleepDisplays, nullptr}},
        {kStandInPmset, {QStringLiteral("sleepnow")}, StandInMatch::exact, {sessionFunctions::suspend, nullptr}},
        {kStandInCaffeinate,
         {QStringLiteral("-w")},
         StandInMatch::thenOwnProcess,
         {nullptr, sessionFunctions::holdAwake}},
        // Sound (SoundFunctions.cpp): the sound server's default output.
        {kStandInOsascript,
         standInScript("set volume output volume ((output volume of (get volume settings)) - 10) --0% min"),
         StandInMatch::exact,
         {soundFunctions::volumeDown, nullptr}},
        {kStandInOsascript,
         standInScript("set volume output volume ((output volume of (get volume settings)) + 10) --100% max"),
         StandInMatch::exact,
         {soundFunctions::volumeUp, nullptr}},
        {kStandInOsascript,
         standInScript("output muted of (get volume settings)"),
         StandInMatch::exact,
         {soundFunctions::readMute, nullptr}},
        {kStandInOsascript,
         standInScript("set volume without output muted"),
         StandInMatch::exact,
         {soundFunctions::unmute, nullptr}},
        {kStandInOsascript,
         standInScript("set volume with output muted"),
         StandInMatch::exact,
         {soundFunctions::mute, nullptr}},
        {kStandInOsascript,
         standInScript("set volume output volume "),
         StandInMatch::scriptThenInteger,
         {soundFunctions::setLevel, nullptr}},
        // Network (NetworkFunctions.cpp): NetworkManager.
        {kStandInNetworksetup,
         {QStringLiteral("-getairportpower"), QStringLiteral("en0")},
         StandInMatch::exact,
         {networkFunctions::readWifiPower, nullptr}},
        {kStandInNetworksetup,
         {QStringLiteral("-setairportpower"), QStringLiteral("en0"), QStringLiteral("on")},
         StandInMatch::exact,
         {networkFunctions::setWifiPower, nullptr}},
        {kStandInNetworksetup,
         {QStringLiteral("-setairportpower"), QStringLiteral("en0"), QStringLiteral("off")},
         StandInMatch::exact,
         {networkFunctions::setWifiPower, nullptr}},
        // Appearance (AppearanceFunctions.cpp): the colour-scheme preference.
        {kStandInOsascript,
         standInScript("tell application \"System Events\"\n"
                       "    tell appearance preferences\n"
                       "        set dark mode to not dark mode\n"
                       "    end tell\n"
                       "end tell"),
         StandInMatch::exact,
         {appearanceFunctions::toggleDarkMode, nullptr}},
    };
    return rows;
}

bool standInMatches(const StandInRow& row, const QStringList& arguments, qint64 ownProcess) {
    switch (row.match) {
    case StandInMatch::exact:
        return arguments == row.arguments;
    case StandInMatch::thenOwnProcess:
        return arguments == row.arguments + QStringList{QString::number(ownProcess)};
    case StandInMatch::scriptThenInteger: {
        if (arguments.size() != row.arguments.size() ||
            arguments.mid(0, arguments.size() - 1) != row.arguments.mid(0, row.arguments.size() - 1))
            return false;
        const QString& prefix = row.arguments.back();
        const QString& text = arguments.back();
        static const QRegularExpression integer(QStringLiteral("\\A(0|[1-9][0-9]{0,8})\\z"));
        return text.startsWith(prefix) && integer.match(text.mid(prefix.size())).hasMatch();
    }
    }
    return false;
}

// A stand-in that has done its work by the time it is handed out.
class FinishedStandIn final : public platform::ChildProcess {
public:
    qint64 processIdentifier() const override { return 0; }
    bool isRunning() override { return false; }
    void terminate() override {}
};

} // namespace

std::optional<ToolStandIn> toolStandIn(const platform::ProcessRequest& request, qint64 ownProcess) {
    for (const StandInRow& row : standInRows())
        if (row.program == request.program && standInMatches(row, request.arguments, ownProcess))
            return row.standIn;
    return std::nullopt;
}

platform::Result<std::shared_ptr<platform::ChildProcess>> startToolStandIn(const ToolStandIn& standIn,
                                                                           ToolStandInCall& call) {
    using Started = platform::Result<std::shared_ptr<platform::ChildProcess>>;
    if (standIn.start)
        return standIn.start(call);
    const platform::ProcessResult result = standIn.run(call);
    if (!result.launched)
        return Started::failure(result.launchError);
    // Nobody reads a started tool's error output: it goes to the console, as the tool's own would.
    if (const QString error = QString::fromUtf8(result.error).trimmed(); !error.isEmpty())
        call.console.line(error);
    return Started(std::make_shared<FinishedStandIn>());
}

namespace toolAnswers {

platform::ProcessResult unavailable(platform::Console& console, const QString& problem) {
    console.line(problem);
    platform::ProcessResult result;
    result.launched = false;
    result.launchError = problem;
    return result;
}

platform::ProcessResult success(const QByteArray& output) {
    platform::ProcessResult result;
    result.launched = true;
    result.output = output;
    return result;
}

platform::ProcessResult failure(const QString& message) {
    platform::ProcessResult result;
    result.launched = true;
    result.exitStatus = 1;
    result.error = message.toUtf8() + '\n';
    return result;
}

} // namespace toolAnswers

} // namespace tessavane::desktop
