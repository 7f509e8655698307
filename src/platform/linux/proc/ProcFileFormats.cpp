/*
 * Turns the text of process and memory files, and X display names, into values, without opening a
 * file or keeping state between calls. The string_view parsers share the word, number and
 * kilobyte-line helpers at the top, whose results point into the caller's text; the QByteArray
 * functions split and copy instead. Parsers that return an optional give nothing when a part they
 * require is missing or malformed. For names, parseStat supplies the kernel name,
 * nameMayBeCutShort tells whether the executable's path is worth reading, and processName combines
 * the two.
 */
#include "ProcFileFormats.h"

#include <QList>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <vector>

namespace tessavane::desktop::procfiles {

namespace {

// The kernel keeps 15 bytes of the name (16 with the terminating zero).
constexpr qsizetype kProcFormatsCommLimit = 15;
// The flag (field 9) of the kernel's own threads.
constexpr quint64 kProcFormatsKernelThreadFlag = 0x00200000;

// Accepts the text only when all of it is one decimal number. from_chars stops quietly at the
// first character that is no digit, so the end is compared as well: "12kB" is refused, as are a
// minus sign and a value beyond 64 bits.
std::optional<quint64> procFormatsNumber(std::string_view text) {
    quint64 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

bool procFormatsIsBlank(char c) {
    return c == ' ' || c == '\n' || c == '\t';
}

// The next blank-separated word from `at` on (empty at the end), with `at` moved past it.
std::string_view procFormatsNextWord(std::string_view text, std::size_t& at) {
    while (at < text.size() && procFormatsIsBlank(text[at]))
        ++at;
    const std::size_t start = at;
    while (at < text.size() && !procFormatsIsBlank(text[at]))
        ++at;
    return text.substr(start, at - start);
}

// The blank-separated words of the text.
std::vector<std::string_view> procFormatsWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    for (std::string_view word = procFormatsNextWord(text, at); !word.empty(); word = procFormatsNextWord(text, at))
        words.push_back(word);
    return words;
}

// "Name:   1234 kB" lines, the figure of every name.
std::map<std::string_view, quint64> procFormatsKilobyteLines(std::string_view text) {
    // The keys are views into the text, so the map must not outlive it.
    std::map<std::string_view, quint64> figures;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        // A last line without a newline has its end at the text's size, so this moves one past the
        // size and the loop stops.
        at = end + 1;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const auto words = procFormatsWords(line.substr(colon + 1));
        if (words.empty())
            continue;
        // The unit is not looked at, so callers must know that the figure is in kB. A line whose
        // first word is no number is left out, and emplace keeps the first figure of a repeated
        // name.
        if (const auto value = procFormatsNumber(words[0]))
            figures.emplace(line.substr(0, colon), *value);
    }
    return figures;
}

} // namespace

std::optional<ProcStat> parseStat(std::string_view text) {
    const std::size_t open = text.find('(');
    // Pairing the first "(" with the last ")" keeps parentheses inside the name: "7 (a) b) S 1"
    // yields the name "a) b" and leaves "S 1" to be split.
    const std::size_t close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::nullopt;
    // After the name: state (field 3), ppid (4), …, utime (14), stime (15), …, starttime (22).
    // Only the first 20 are needed; the file is read for every process, so they are not gathered in a list.
    std::array<std::string_view, 20> fields;
    const std::string_view rest = text.substr(close + 1);
    std::size_t at = 0;
    for (std::string_view& field : fields)
        if ((field = procFormatsNextWord(rest, at)).empty())
            return std::nullopt;
    if (fields[0].size() != 1)
        return std::nullopt;
    // Index i holds field i + 3, because the pid and the name come before: ppid (4) is at 1, utime
    // (14) at 11, stime (15) at 12 and starttime (22) at 19.
    const auto parent = procFormatsNumber(fields[1]);
    const auto user = procFormatsNumber(fields[11]);
    const auto system = procFormatsNumber(fields[12]);
    const auto start = procFormatsNumber(fields[19]);
    if (!parent || !user || !system || !start)
        return std::nullopt;
    ProcStat stat;
    const std::string_view comm = text.substr(open + 1, close - open - 1);
    stat.comm = QByteArray(comm.data(), static_cast<qsizetype>(comm.size()));
    stat.state = fields[0][0];
    stat.parent = static_cast<qint64>(*parent);
    stat.userTicks = *user;
    stat.systemTicks = *system;
    stat.startTime = *start;
    // Unlike the figures above, unreadable flags do not reject the whole text; the process then
    // counts as an ordinary one.
    const auto flags = procFormatsNumber(fields[6]);
    stat.kernelThread = flags && (*flags & kProcFormatsKernelThreadFlag) != 0;
    return stat;
}

bool nameMayBeCutShort(const ProcStat& stat) {
    return stat.comm.size() == kProcFormatsCommLimit && !stat.kernelThread;
}

QString processName(const QByteArray& comm, const std::optional<QByteArray>& executablePath) {
    if (comm.size() == kProcFormatsCommLimit && executablePath) {
        // Without a slash lastIndexOf gives -1, so the whole path is taken as the file name.
        const QByteArray fileName = executablePath->mid(executablePath->lastIndexOf('/') + 1);
        // The executable may bear another name than the process, as an interpreter running a
        // script does, so its file name is used only when it continues the kernel name:
        // "gnome-terminal-" with "/usr/libexec/gnome-terminal-server" becomes
        // "gnome-terminal-server".
        if (fileName.startsWith(comm))
            return QString::fromUtf8(fileName);
    }
    return QString::fromUtf8(comm);
}

QString argumentText(const QByteArray& executablePath, const QByteArray& commandLine) {
    QByteArray block = executablePath;
    block.append('\0');
    block.append(commandLine);
    // The terminating zero of the last argument turns into a blank too: "/bin/ls" with the
    // arguments "ls" and "-l" gives "/bin/ls ls -l " with a blank at the end.
    block.replace('\0', ' ');
    return QString::fromUtf8(block);
}

namespace {

// The parts of a display name that decide which server it means. After parseXDisplay the host is
// empty for the local socket, and the number is text that toUInt accepts.
struct XDisplayName {
    QByteArray host;
    QByteArray number;
};

std::optional<XDisplayName> parseXDisplay(const QByteArray& name) {
    // The last colon is the separator, since a host may hold colons itself. "localhost:10.0"
    // splits into "localhost" and "10.0", and dropping the screen leaves "10".
    const qsizetype colon = name.lastIndexOf(':');
    if (colon < 0)
        return std::nullopt;
    XDisplayName parsed{name.left(colon), name.mid(colon + 1)};
    if (const qsizetype dot = parsed.number.indexOf('.'); dot >= 0)
        parsed.number.truncate(dot);
    bool isNumber = false;
    // This also refuses an empty number, as in "host:", which sameXDisplay then compares as plain
    // text.
    parsed.number.toUInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    if (parsed.host == "unix")
        parsed.host.clear();
    return parsed;
}

} // namespace

bool sameXDisplay(const QByteArray& a, const QByteArray& b) {
    const auto first = parseXDisplay(a);
    const auto second = parseXDisplay(b);
    if (!first || !second)
        return a == b;
    // Numbers are compared by value, so ":0" and ":00" are the same server.
    return first->host == second->host && first->number.toUInt() == second->number.toUInt();
}

platform::ProcessDisplay displayOf(const QByteArray& environment, const QByteArray& ownDisplay) {
    std::optional<QByteArray> display;
    bool wayland = false;
    for (const QByteArray& item : environment.split('\0')) {
        // The first DISPLAY item counts and later ones are ignored. The prefix is 8 bytes long;
        // that of WAYLAND_DISPLAY is 16, so the size test below skips an empty value.
        if (item.startsWith("DISPLAY=") && !display)
            display = item.mid(8);
        else if (item.startsWith("WAYLAND_DISPLAY=") && item.size() > 16)
            wayland = true;
    }
    // Wayland is decided first: a process that has both variables counts as being on another
    // display even when its DISPLAY equals ownDisplay.
    if (wayland)
        return platform::ProcessDisplay::otherDisplay;
    if (!display || display->isEmpty())
        return platform::ProcessDisplay::none;
    // With an empty ownDisplay nothing can match, so a process with an X display is on another
    // one.
    return !ownDisplay.isEmpty() && sameXDisplay(*display, ownDisplay) ? platform::ProcessDisplay::thisDisplay
                                                                       : platform::ProcessDisplay::otherDisplay;
}

std::optional<QString> flatpakApplicationOf(const QByteArray& flatpakInfo) {
    bool inApplication = false;
    for (const QByteArray& rawLine : flatpakInfo.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            // Each group header sets the flag anew, so a "name=" line in another group is passed
            // over.
            inApplication = line == "[Application]";
        } else if (inApplication && line.startsWith("name=")) {
            const QString name = QString::fromUtf8(line.mid(5).trimmed());
            // The first "name=" line of the group settles the answer; an empty value gives nothing
            // rather than a search for a later one.
            return name.isEmpty() ? std::nullopt : std::optional(name);
        }
    }
    return std::nullopt;
}

std::optional<platform::ApplicationSandbox> sandboxOfControlGroups(const QByteArray& controlGroups) {
    using System = platform::ApplicationSandbox::System;
    for (const QByteArray& line : controlGroups.split('\n')) {
        // The path comes after the second colon; it may hold colons itself.
        const qsizetype first = line.indexOf(':');
        const qsizetype second = first < 0 ? -1 : line.indexOf(':', first + 1);
        if (second < 0)
            continue;
        // Folders are tried from the root of the path downwards and the first match returns, so of
        // nested sandbox groups the outer one counts.
        for (const QByteArray& group : line.mid(second + 1).split('/')) {
            if (group.startsWith("app-flatpak-") && group.endsWith(".scope")) {
                // "app-flatpak-" ID "-" NUMBER ".scope"; the id may hold dashes itself.
                const QByteArray idAndNumber = group.mid(12, group.size() - 12 - 6);
                const qsizetype dash = idAndNumber.lastIndexOf('-');
                const QByteArray number = dash < 0 ? QByteArray() : idAndNumber.mid(dash + 1);
                // all_of is true for an empty range, so an empty number needs its own test.
                // "app-flatpak-org.example.App-1234.scope" leaves "org.example.App-1234", which
                // splits at its last dash into the id and 1234. A group that fails here is skipped
                // and the search goes on.
                if (dash > 0 && !number.isEmpty() &&
                    std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
                    return platform::ApplicationSandbox{System::flatpak, QString::fromUtf8(idAndNumber.left(dash))};
            } else if (group.startsWith("snap.")) {
                // "snap." NAME "." APP and the rest ("-UUID.scope", ".service").
                const qsizetype dot = group.indexOf('.', 5);
                // The name starts at index 5, so a dot found there means it is empty. In
                // "snap.editor.main.service" the dot is at 11, and the 6 bytes from 5 on give
                // "editor".
                if (dot > 5)
                    return platform::ApplicationSandbox{System::snap, QString::fromUtf8(group.mid(5, dot - 5))};
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> snapOfExecutable(const QByteArray& executablePath) {
    if (!executablePath.startsWith("/snap/"))
        return std::nullopt;
    const qsizetype slash = executablePath.indexOf('/', 6);
    // In "/snap/editor/42/bin/editor" the slash is at 12, which gives "editor". Without a further
    // slash the rest is taken, but the test below refuses it, since the path then names nothing
    // inside a Snap's folder.
    const QByteArray name = executablePath.mid(6, slash < 0 ? -1 : slash - 6);
    if (slash < 0 || name.isEmpty() || name == "bin")
        return std::nullopt;
    return QString::fromUtf8(name);
}

std::optional<quint64> footprintBytes(std::string_view status) {
    const auto figures = procFormatsKilobyteLines(status);
    const auto anonymous = figures.find("RssAnon");
    if (anonymous == figures.end())
        return std::nullopt;
    const auto swap = figures.find("VmSwap");
    // The sum is in kB: RssAnon 2000 and VmSwap 48 give 2048 * 1024 = 2097152 bytes.
    return (anonymous->second + (swap == figures.end() ? 0 : swap->second)) * 1024;
}

std::optional<quint64> residentPages(std::string_view statm) {
    const auto fields = procFormatsWords(statm);
    if (fields.size() < 2)
        return std::nullopt;
    return procFormatsNumber(fields[1]);
}

quint64 ticksToMilliseconds(quint64 ticks, quint64 ticksPerSecond) {
    if (ticksPerSecond == 0)
        return 0;
    // Whole seconds and the remainder are converted apart, because ticks * 1000 could overflow for
    // a large count. With 250 ticks at 100 per second, 2 * 1000 + 50 * 1000 / 100 gives 2500.
    return ticks / ticksPerSecond * 1000 + ticks % ticksPerSecond * 1000 / ticksPerSecond;
}

std::optional<platform::MemoryPageCounts> parseMeminfo(std::string_view text, quint64 pageSize) {
    if (pageSize == 0)
        return std::nullopt;
    const auto figures = procFormatsKilobyteLines(text);
    const auto required = [&](std::string_view name) -> std::optional<quint64> {
        const auto found = figures.find(name);
        return found == figures.end() ? std::nullopt : std::optional<quint64>(found->second);
    };
    const auto optional = [&](std::string_view name) { return required(name).value_or(0); };
    const auto free = required("MemFree");
    const auto activeFile = required("Active(file)");
    const auto inactiveFile = required("Inactive(file)");
    const auto anonymous = required("AnonPages");
    if (!free || !activeFile || !inactiveFile || !anonymous)
        return std::nullopt;
    // The division rounds down to whole pages: 10 kB at 4096 bytes a page is 2 pages.
    const auto pages = [&](quint64 kilobytes) { return kilobytes * 1024 / pageSize; };
    platform::MemoryPageCounts counts;
    counts.pageSize = pageSize;
    counts.free = pages(*free);
    // Figures are added in kB before the conversion, so rounding happens once: 6 kB and 6 kB make
    // 3 pages of 4096 bytes, where converting each alone would give 2.
    counts.external = pages(*activeFile + *inactiveFile);
    counts.internal = pages(*anonymous);
    counts.wired =
        pages(optional("Unevictable") + optional("KernelStack") + optional("PageTables") + optional("SUnreclaim"));
    counts.compressor = pages(optional("Zswap"));
    return counts;
}

} // namespace tessavane::desktop::procfiles
