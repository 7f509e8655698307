/*
 * Turns a request's name and value into the exact program path, arguments and script text of a
 * tool run. One constant table describes the runs, lookups by name go through `rowOf`, and
 * `filledIn` puts the request's number or texts in place of the placeholder. Script rows hold no
 * arguments and the other rows hold no script; `toolRequestArguments` turns both shapes into one
 * argument list, which `namedToolRun` packs together with the request itself.
 */
#include "ToolRequest.h"

#include "Processes.h"

#include <algorithm>

namespace tessavane::platform {
namespace {

// One named request: its tool and either its arguments or the script it hands the script tool. "%1" in the last
// argument or the script stands for the value.
struct ToolRequestRow {
    ToolRequestName name;
    const char* word;
    // Also tells the two kinds of row apart: `toolRequestArguments` treats a row as a script when
    // this equals `kOsascript`.
    QString program;
    QStringList arguments;
    QString script;
    // Decides which field of the request `filledIn` reads; with `none`, a number or texts set in
    // the request are ignored.
    ToolRequestValue value = ToolRequestValue::none;
};

const QString kPmset = QStringLiteral("/usr/bin/pmset");
const QString kCaffeinate = QStringLiteral("/usr/bin/caffeinate");
const QString kNetworksetup = QStringLiteral("/usr/sbin/networksetup");
const QString kOsascript = QStringLiteral("/usr/bin/osascript");

// Leaves the script empty, which is what `toolRequestScript` then returns for these rows.
ToolRequestRow toolRow(ToolRequestName name, const char* word, const QString& program, QStringList arguments,
                       ToolRequestValue value = ToolRequestValue::none) {
    return {name, word, program, std::move(arguments), {}, value};
}

ToolRequestRow scriptRow(ToolRequestName name, const char* word, const QString& script,
                         ToolRequestValue value = ToolRequestValue::none) {
    return {name, word, kOsascript, {}, script, value};
}

const std::vector<ToolRequestRow>& toolRequestRows() {
    using Name = ToolRequestName;
    // Built once, on the first call, and constant from then on, so references to its rows stay
    // valid while the program runs. The order here is the order `toolRequestNames` reports.
    static const std::vector<ToolRequestRow> rows{
        toolRow(Name::sleepDisplays, "sleepDisplays", kPmset, {QStringLiteral("displaysleepnow")}),
        toolRow(Name::sleepSystem, "sleepSystem", kPmset, {QStringLiteral("sleepnow")}),
        toolRow(Name::keepAwakeWhileRunning, "keepAwakeWhileRunning", kCaffeinate,
                {QStringLiteral("-w"), QStringLiteral("%1")}, ToolRequestValue::number),
        scriptRow(Name::volumeDown, "volumeDown",
                  QStringLiteral("set volume output volume ((output volume of (get volume settings)) - 10) --0% min")),
        scriptRow(
            Name::volumeUp, "volumeUp",
            QStringLiteral("set volume output volume ((output volume of (get volume settings)) + 10) --100% max")),
        scriptRow(Name::readMute, "readMute", QStringLiteral("output muted of (get volume settings)")),
        scriptRow(Name::mute, "mute", QStringLiteral("set volume with output muted")),
        scriptRow(Name::unmute, "unmute", QStringLiteral("set volume without output muted")),
        scriptRow(Name::setVolume, "setVolume", QStringLiteral("set volume output volume %1"),
                  ToolRequestValue::number),
        toolRow(Name::readWifiPower, "readWifiPower", kNetworksetup,
                {QStringLiteral("-getairportpower"), QStringLiteral("en0")}),
        toolRow(Name::wifiPowerOn, "wifiPowerOn", kNetworksetup,
                {QStringLiteral("-setairportpower"), QStringLiteral("en0"), QStringLiteral("on")}),
        toolRow(Name::wifiPowerOff, "wifiPowerOff", kNetworksetup,
                {QStringLiteral("-setairportpower"), QStringLiteral("en0"), QStringLiteral("off")}),
        scriptRow(Name::toggleDarkMode, "toggleDarkMode",
                  QStringLiteral("tell application \"System Events\"\n"
                                 "    tell appearance preferences\n"
                                 "        set dark mode to not dark mode\n"
                                 "    end tell\n"
                                 "end tell")),
        scriptRow(Name::showApplicationWindows, "showApplicationWindows",
                  QStringLiteral("tell application \"System Events\"\n"
                                 "    key code 125 using control down -- Down Arrow\n"
                                 "end tell")),
        scriptRow(Name::readSafariFrontURL, "readSafariFrontURL",
                  QStringLiteral("tell application \"Safari\"\n"
                                 "    if exists front document then\n"
                                 "        return URL of front document\n"
                                 "    else\n"
                                 "        return \"\"\n"
                                 "    end if\n"
                                 "end tell")),
        scriptRow(Name::closeFrontFinderWindow, "closeFrontFinderWindow",
                  QStringLiteral("tell application \"Finder\"\n"
                                 "    try\n"
                                 "        close Finder window 1\n"
                                 "    end try\n"
                                 "end tell")),
        // The value is the titles, each as a string literal, separated by ", ".
        scriptRow(Name::closeFinderWindowsTitled, "closeFinderWindowsTitled",
                  QStringLiteral("tell application \"Finder\"\n"
                                 "    repeat with winTitle in {%1}\n"
                                 "        try\n"
                                 "            close (every Finder window whose name is winTitle)\n"
                                 "        end try\n"
                                 "    end repeat\n"
                                 "end tell"),
                  ToolRequestValue::texts),
    };
    return rows;
}

const ToolRequestRow& rowOf(ToolRequestName name) {
    const auto& rows = toolRequestRows();
    const auto it =
        std::find_if(rows.begin(), rows.end(), [name](const ToolRequestRow& row) { return row.name == name; });
    // Every name has its row (the table test proves it); the first stands in should one ever be missing.
    return it != rows.end() ? *it : rows.front();
}

// The template with the request's value in place of "%1"; a request without a value leaves the text as it stands.
QString filledIn(const QString& text, const ToolRequest& request, ToolRequestValue value) {
    switch (value) {
    case ToolRequestValue::none:
        return text;
    case ToolRequestValue::number:
        // The number goes in as decimal digits, just as given: 30 makes `set volume output volume
        // 30`. Keeping a volume within 0-100 is up to the caller.
        return text.arg(request.number);
    case ToolRequestValue::texts:
        // Each title becomes a quoted literal before it enters the script, so the titles a and b
        // give {"a", "b"} in the repeat line. An empty list gives {}, and the loop runs zero
        // times. A single `arg` call does not scan the text it inserts, so a title that contains
        // %1 stays as it is.
        return text.arg(appleScriptStringLiterals(request.texts).join(QStringLiteral(", ")));
    }
    return text;
}

} // namespace

QString scriptToolProgram() {
    return kOsascript;
}

const std::vector<ToolRequestName>& toolRequestNames() {
    // Taken from the table rather than listed a second time, so a new row shows up here by itself.
    static const std::vector<ToolRequestName> names = [] {
        std::vector<ToolRequestName> result;
        for (const ToolRequestRow& row : toolRequestRows())
            result.push_back(row.name);
        return result;
    }();
    return names;
}

ToolRequestValue toolRequestValue(ToolRequestName name) {
    return rowOf(name).value;
}

QString toolRequestNameText(ToolRequestName name) {
    return QString::fromLatin1(rowOf(name).word);
}

QString toolRequestProgram(const ToolRequest& request) {
    return rowOf(request.name).program;
}

QStringList toolRequestArguments(const ToolRequest& request) {
    const ToolRequestRow& row = rowOf(request.name);
    // The script tool takes the whole script as the one argument after `-e`. For `readMute` the
    // list is `-e` and `output muted of (get volume settings)`.
    if (row.program == kOsascript)
        return {QStringLiteral("-e"), toolRequestScript(request)};
    // A copy, since the row belongs to the shared table and must keep its placeholder for the next
    // request.
    QStringList arguments = row.arguments;
    // Only the last argument is filled in, so a new row must put its value there. For
    // `keepAwakeWhileRunning` with number 4242, the arguments `-w` and `%1` become `-w` and
    // `4242`. The check keeps `back()` off an empty list.
    if (!arguments.isEmpty())
        arguments.back() = filledIn(arguments.back(), request, row.value);
    return arguments;
}

QString toolRequestScript(const ToolRequest& request) {
    const ToolRequestRow& row = rowOf(request.name);
    return filledIn(row.script, request, row.value);
}

QStringList appleScriptStringLiterals(const QStringList& texts) {
    QStringList literals;
    for (QString text : texts) {
        // Backslashes must come first: done after the quotes, this step would double the
        // backslashes that escape them, and the literal would end early. The text a"b\c becomes
        // a"b\\c here and a\"b\\c in the next step.
        text.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
        text.replace(QStringLiteral("\""), QStringLiteral("\\\""));
        literals.append(QLatin1Char('"') + text + QLatin1Char('"'));
    }
    return literals;
}

ProcessRequest namedToolRun(const ToolRequest& request, ProcessRequest::Output output) {
    ProcessRequest run;
    run.program = toolRequestProgram(request);
    run.arguments = toolRequestArguments(request);
    run.output = output;
    // The request travels along with the finished command line, so a receiver can act on its name
    // and value or run the program as given.
    run.named = request;
    return run;
}

} // namespace tessavane::platform
