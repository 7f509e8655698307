// The readers of the kernel's process files on arbitrary bytes, as a process can shape them: it chooses its own name
// (up to 15 bytes, blanks, parentheses and line breaks included), its command line and its environment. The bytes
// are read as each file (stat, cmdline, environ, status, statm, meminfo, /proc/stat); no crash, no undefined
// behaviour. And a stat line the kernel writes for a process named by the leading bytes always reads back with that
// name and the fields that follow it.
#include "platform/linux/proc/ProcFileFormats.h"
#include "platform/linux/proc/ProcessStat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace tessavane::desktop;

// The kernel keeps up to 15 bytes of a name, and no zero byte.
QByteArray procFuzzChosenName(const QByteArray& bytes) {
    QByteArray name = bytes.left(15);
    if (const qsizetype zero = name.indexOf('\0'); zero >= 0)
        name.truncate(zero);
    return name;
}

// The stat line as the kernel writes it for a process of that name: pid (comm) state ppid ... starttime ...
QByteArray procFuzzStatLine(const QByteArray& name) {
    return "4242 (" + name +
           ") S 17 4242 4242 0 -1 4194560 1200 0 3 0 250 75 0 0 20 0 4 0 987654 123456789 2048 "
           "18446744073709551615 1 1 0 0 0 0 0 4096 0 0 0 0 17 3 0 0 0 0 0\n";
}

void procFuzzCheckStatRoundTrip(const QByteArray& bytes) {
    const QByteArray name = procFuzzChosenName(bytes);
    const QByteArray line = procFuzzStatLine(name);
    const auto stat = procfiles::parseStat(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
    if (!stat || stat->comm != name || stat->state != 'S' || stat->parent != 17 || stat->userTicks != 250 ||
        stat->systemTicks != 75 || stat->startTime != 987654 || stat->kernelThread)
        std::abort();
    const auto plain = ProcessStat::parse(line);
    if (!plain || plain->state != 'S' || plain->startTicks != 987654)
        std::abort();
    // The executable's file name stands in only for a 15-byte name it begins with (a name with a slash begins none).
    const QString named = procfiles::processName(name, QByteArray("/usr/bin/") + name + "-long-name");
    const bool standsIn = name.size() == 15 && !name.contains('/');
    if (named != QString::fromUtf8(standsIn ? name + "-long-name" : name))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));

    if (const auto stat = procfiles::parseStat(text))
        static_cast<void>(procfiles::nameMayBeCutShort(*stat));
    static_cast<void>(ProcessStat::parse(bytes));
    procFuzzCheckStatRoundTrip(bytes);

    // The command line: no zero byte survives into the argument text.
    if (procfiles::argumentText(QByteArrayLiteral("/usr/bin/tool"), bytes).contains(QChar(0)))
        std::abort();
    static_cast<void>(procfiles::processName(procFuzzChosenName(bytes), bytes));

    for (const QByteArray& own : {QByteArrayLiteral(":0"), QByteArray()})
        static_cast<void>(procfiles::displayOf(bytes, own));
    static_cast<void>(procfiles::sameXDisplay(bytes, QByteArrayLiteral("unix:0.0")));

    static_cast<void>(procfiles::footprintBytes(text));
    static_cast<void>(procfiles::residentPages(text));
    static_cast<void>(procfiles::parseMeminfo(text, 4096));
    static_cast<void>(ProcessStat::parseBootTime(bytes));
    return 0;
}
