#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tessavane::platform {

/// A fixed run of one of the Apple platform's tools that the program asks for by name: its tool, arguments and
/// script text are written once, in the table of `ToolRequest.cpp`. The simulated desktop records the run's exact
/// text; this desktop performs what the name means through its own standard, or runs the tool as named.
enum class ToolRequestName {
    // Session and displays
    sleepDisplays,
    sleepSystem,
    /// Keeps the machine awake while the process `number` lives.
    keepAwakeWhileRunning,
    // Sound
    volumeDown,
    volumeUp,
    readMute,
    mute,
    unmute,
    /// Sets the output volume to `number` (0-100).
    setVolume,
    // Network
    readWifiPower,
    wifiPowerOn,
    wifiPowerOff,
    // Appearance
    toggleDarkMode,
    // The Apple platform's own applications
    showApplicationWindows,
    readSafariFrontURL,
    closeFrontFinderWindow,
    /// Closes the Finder windows whose titles are `texts`.
    closeFinderWindowsTitled,
};

/// What a named request carries besides its name: nothing, a number or a list of texts.
enum class ToolRequestValue {
    none,
    number,
    texts,
};

/// One named request with its value.
struct ToolRequest {
    ToolRequestName name = ToolRequestName::sleepDisplays;
    /// The level or process identifier of a request that takes a number.
    qint64 number = 0;
    /// The texts of a request that takes texts.
    QStringList texts = {};

    bool operator==(const ToolRequest&) const = default;
};

/// The script tool, which also runs the user's own script files.
QString scriptToolProgram();

/// Every name, in the table's order.
const std::vector<ToolRequestName>& toolRequestNames();

/// The kind of value the named request carries.
ToolRequestValue toolRequestValue(ToolRequestName name);

/// The name as a word, for messages ("setVolume").
QString toolRequestNameText(ToolRequestName name);

/// The absolute path of the tool the request runs.
QString toolRequestProgram(const ToolRequest& request);

/// The arguments the request runs its tool with, its value filled in.
QStringList toolRequestArguments(const ToolRequest& request);

/// The script text of a request that runs a script (the last argument), its value filled in; empty for one that
/// runs no script.
QString toolRequestScript(const ToolRequest& request);

/// Each text as a string literal of the scripting language: backslashes doubled, then quotes escaped, enclosed in
/// quotes.
QStringList appleScriptStringLiterals(const QStringList& texts);

} // namespace tessavane::platform
