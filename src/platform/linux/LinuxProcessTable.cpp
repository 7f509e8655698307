/*
 * Turns the text files and links under /proc into the platform's process records. Listing gives
 * bare numbers, and each later query looks its process up again, so a process that ends in between
 * shows as an empty optional or an unknown display, not as an error. Entry and identity go through
 * readProcStat and the /proc descriptor held since construction; the other queries each open a
 * ProcDirectory of their own. The parsing itself is left to procfiles, and the tick rate and page
 * size read once in the constructor convert the kernel's counts.
 */
#include "LinuxProcessTable.h"

#include "platform/linux/proc/ProcDirectory.h"
#include "platform/linux/proc/ProcFileFormats.h"
#include "platform/linux/proc/ProcStatReading.h"

#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace tessavane::desktop {

namespace {

std::optional<ProcStat> processTableStat(const ProcDirectory& directory) {
    const auto text = directory.read("stat");
    if (!text)
        return std::nullopt;
    return procfiles::parseStat(std::string_view(text->constData(), static_cast<std::size_t>(text->size())));
}

// Accepts names made of digits alone, building the number from the left: "417" goes 4, 41, 417.
// "self" stops at its first letter, and an empty name or "0" ends with zero, which is no process
// id here.
std::optional<qint64> processTableId(const char* name) {
    qint64 pid = 0;
    for (const char* c = name; *c; ++c) {
        if (*c < '0' || *c > '9')
            return std::nullopt;
        pid = pid * 10 + (*c - '0');
    }
    return pid > 0 ? std::optional<qint64>(pid) : std::nullopt;
}

} // namespace

// O_PATH gives a descriptor good for looking up paths but not for listing the folder, which is why
// processIds opens /proc separately. A failed open leaves -1, which the destructor skips.
LinuxProcessTable::LinuxProcessTable()
    : m_procFolder(::open("/proc", O_PATH | O_DIRECTORY | O_CLOEXEC))
    , m_ticksPerSecond(static_cast<quint64>(sysconf(_SC_CLK_TCK)))
    , m_pageSize(static_cast<quint64>(sysconf(_SC_PAGESIZE))) {}

LinuxProcessTable::~LinuxProcessTable() {
    if (m_procFolder >= 0)
        ::close(m_procFolder);
}

// The list is a snapshot in the order the kernel gives, and an id in it may be gone, or belong to
// another process, by the time it is queried. If /proc cannot be opened the list is empty.
std::vector<qint64> LinuxProcessTable::processIds() {
    std::vector<qint64> ids;
    DIR* folder = ::opendir("/proc");
    if (!folder)
        return ids;
    while (const dirent* item = ::readdir(folder)) {
        if (const auto pid = processTableId(item->d_name))
            ids.push_back(*pid);
    }
    ::closedir(folder);
    return ids;
}

std::optional<platform::ProcessEntry> LinuxProcessTable::entry(qint64 pid) {
    // Only a name the kernel may have cut short needs the executable's.
    const auto reading = readProcStat(m_procFolder, pid, procfiles::nameMayBeCutShort);
    if (!reading)
        return std::nullopt;
    platform::ProcessEntry entry;
    // The start time and owner go with the id because ids are reused: LinuxProcessSignals compares
    // all of them before it sends anything.
    entry.identity = {pid, reading->stat.startTime, static_cast<quint32>(reading->owner)};
    entry.name = procfiles::processName(reading->stat.comm, reading->executablePath);
    // A name the executable's could not complete ("Isolated Web Co" of a process that renamed itself).
    entry.nameMayBeCutShort =
        procfiles::nameMayBeCutShort(reading->stat) && entry.name == QString::fromUtf8(reading->stat.comm);
    entry.parent = reading->stat.parent;
    // A zombie still has a stat file, so it is reported as an entry with this flag and not as
    // missing.
    entry.zombie = reading->stat.state == 'Z';
    return entry;
}

std::optional<platform::ProcessIdentity> LinuxProcessTable::identity(qint64 pid) {
    const auto reading = readProcStat(m_procFolder, pid);
    if (!reading)
        return std::nullopt;
    return platform::ProcessIdentity{pid, reading->stat.startTime, static_cast<quint32>(reading->owner)};
}

std::optional<QString> LinuxProcessTable::executablePath(qint64 pid) {
    const auto path = ProcDirectory(pid).readLink("exe");
    if (!path)
        return std::nullopt;
    return QString::fromUtf8(*path);
}

std::optional<QString> LinuxProcessTable::argumentText(qint64 pid) {
    // One directory object serves both reads, so the executable and the arguments belong to the
    // same process.
    const ProcDirectory directory(pid);
    const auto path = directory.readLink("exe");
    // Without a readable executable link there is no answer, even where the command line alone
    // could be read.
    if (!path)
        return std::nullopt;
    const auto commandLine = directory.read("cmdline");
    if (!commandLine)
        return std::nullopt;
    return procfiles::argumentText(*path, *commandLine);
}

platform::ProcessDisplay LinuxProcessTable::display(qint64 pid) {
    const ProcDirectory directory(pid);
    const auto environment = directory.read("environ");
    // A zombie's environment reads empty: it has none left, and no windows either.
    if (!environment)
        return platform::ProcessDisplay::unknown;
    return procfiles::displayOf(*environment, qgetenv("DISPLAY"));
}

std::optional<platform::ApplicationSandbox> LinuxProcessTable::sandbox(qint64 pid) {
    // Flatpak's sandbox information is a few hundred bytes.
    constexpr qsizetype flatpakInfoLimit = 64 * 1024;
    // The tests run in order and the first that names an application wins. A source that is
    // readable but yields nothing falls through to the next one.
    const ProcDirectory directory(pid);
    if (const auto info = directory.readRegularFile("root/.flatpak-info", flatpakInfoLimit))
        if (auto application = procfiles::flatpakApplicationOf(*info))
            return platform::ApplicationSandbox{platform::ApplicationSandbox::System::flatpak, std::move(*application)};
    if (const auto groups = directory.read("cgroup"))
        if (auto sandbox = procfiles::sandboxOfControlGroups(*groups))
            return sandbox;
    if (const auto path = directory.readLink("exe"))
        if (auto snap = procfiles::snapOfExecutable(*path))
            return platform::ApplicationSandbox{platform::ApplicationSandbox::System::snap, std::move(*snap)};
    return std::nullopt;
}

std::optional<platform::ProcessFootprint> LinuxProcessTable::footprint(qint64 pid) {
    const ProcDirectory directory(pid);
    const auto status = directory.read("status");
    if (!status)
        return std::nullopt;
    const auto bytes =
        procfiles::footprintBytes(std::string_view(status->constData(), static_cast<std::size_t>(status->size())));
    const auto stat = processTableStat(directory);
    // Both files must give their figures: a process that ends between the two reads yields
    // nothing, not a half-filled record.
    if (!bytes || !stat)
        return std::nullopt;
    return platform::ProcessFootprint{
        *bytes, procfiles::ticksToMilliseconds(stat->userTicks + stat->systemTicks, m_ticksPerSecond), 0};
}

std::optional<platform::ProcessTaskReading> LinuxProcessTable::taskReading(qint64 pid) {
    const ProcDirectory directory(pid);
    const auto statm = directory.read("statm");
    if (!statm)
        return std::nullopt;
    const auto pages =
        procfiles::residentPages(std::string_view(statm->constData(), static_cast<std::size_t>(statm->size())));
    const auto stat = processTableStat(directory);
    if (!pages || !stat)
        return std::nullopt;
    // Memory comes in pages and time in ticks. With 4096-byte pages, 25 resident pages are 102400
    // bytes; at 100 ticks a second, 150 user and 50 system ticks are 2000 milliseconds.
    return platform::ProcessTaskReading{
        *pages * m_pageSize, procfiles::ticksToMilliseconds(stat->userTicks + stat->systemTicks, m_ticksPerSecond)};
}

platform::ProcessIdentity LinuxProcessTable::currentProcess() {
    const qint64 pid = ::getpid();
    if (const auto own = entry(pid))
        return own->identity;
    // With /proc unreadable the start time is unknown and given as 0, so this identity will not
    // match one read from a stat file with a real start time.
    return {pid, 0, static_cast<quint32>(::geteuid())};
}

} // namespace tessavane::desktop
