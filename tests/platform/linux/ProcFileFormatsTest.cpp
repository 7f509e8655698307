// The readers of the kernel's process and memory files, over fixed texts.
#include "platform/linux/proc/ProcFileFormats.h"

#include <gtest/gtest.h>

namespace tessavane::desktop {
namespace {

// The command name runs from the first opening parenthesis to the last closing one, because a
// process may put parentheses and blanks in its own name. Cutting at the first closing one would
// give "we" here and shift every later field.
TEST(ProcFileFormats, ReadsStatAfterTheLastParenthesis) {
    // Counted from the number in front, the state is field 3, the parent 4, the flags 9, the user
    // and system ticks 14 and 15, and the start time 22. What follows the start time is not
    // checked here.
    const auto stat =
        procfiles::parseStat("1234 (we) (ird) S 77 1234 1234 0 -1 4194560 100 0 0 0 25 13 0 0 20 0 1 0 987654 "
                             "5000000 300 18446744073709551615 1 1 0 0 0 0 0 0 0 0 0 17 3 0 0 0 0 0\n");
    // Ends the test on a failed parse, since the lines below dereference the result.
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->comm, QByteArray("we) (ird"));
    EXPECT_EQ(stat->state, 'S');
    EXPECT_EQ(stat->parent, 77);
    EXPECT_EQ(stat->userTicks, 25u);
    EXPECT_EQ(stat->systemTicks, 13u);
    EXPECT_EQ(stat->startTime, 987654u);
    // The flags 4194560 are 0x400100, without the kernel thread bit 0x200000.
    EXPECT_FALSE(stat->kernelThread);
    // This line stops right at field 22, the start time, and must still parse: nothing after that
    // field is required.
    EXPECT_EQ(procfiles::parseStat("1 (zombie) Z 1 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 42")->state, 'Z');
    // In turn: no text, no closing parenthesis, too few fields, and a parent that is no number.
    // The last has all 22 fields, so only the bad parent can make it fail.
    for (const char* broken : {"", "1 (x S 1", "1 (x) S 1 2 3", "1 (x) S nope 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 42"})
        EXPECT_FALSE(procfiles::parseStat(broken)) << broken;
}

// The kernel keeps at most 15 bytes of a command name, so only a name of exactly that length may
// have lost its end.
TEST(ProcFileFormats, LooksForTheExecutableOnlyWhereTheKernelMayHaveCutTheNameShort) {
    // Flags 0x208040: one of the kernel's own threads, which runs no executable.
    const struct {
        // "a-fifteen-bytes" has 15 bytes and "fourteen-bytes" 14, which pins the limit from both
        // sides. "kworker/u16:0-e" has 15 too, but its flags make it a kernel thread, and without
        // an executable there is no longer name to look up.
        const char* stat;
        bool kernelThread;
        bool mayBeCutShort;
    } cases[] = {
        {"7 (a-fifteen-bytes) S 1 7 7 0 -1 4194560 0 0 0 0 0 0 0 0 20 0 1 0 42", false, true},
        {"7 (fourteen-bytes) S 1 7 7 0 -1 4194560 0 0 0 0 0 0 0 0 20 0 1 0 42", false, false},
        {"9 (kworker/u16:0-e) I 2 0 0 0 -1 2129984 0 0 0 0 0 0 0 0 20 0 1 0 42", true, false},
        {"2 (kthreadd) S 0 0 0 0 -1 2129984 0 0 0 0 0 0 0 0 20 0 1 0 42", true, false},
    };
    for (const auto& each : cases) {
        const auto stat = procfiles::parseStat(each.stat);
        ASSERT_TRUE(stat) << each.stat;
        EXPECT_EQ(stat->kernelThread, each.kernelThread) << each.stat;
        EXPECT_EQ(procfiles::nameMayBeCutShort(*stat), each.mayBeCutShort) << each.stat;
    }
}

// An environment block: each item ended by a zero byte.
QByteArray environmentOf(std::initializer_list<const char*> items) {
    // The last item gets its zero byte as well, and an empty list gives an empty block. The zero
    // has to be appended by itself, because appending a C string stops before its terminator.
    QByteArray block;
    for (const char* item : items)
        block.append(item).append('\0');
    return block;
}

// A Wayland display that is not empty outweighs a matching X display, while an empty variable
// counts as unset. Names must match whole: XDISPLAY is not DISPLAY, and ":70" is not ":7".
TEST(ProcFileFormats, TellsTheDisplayAProcessShowsItsWindowsOn) {
    using platform::ProcessDisplay;
    // Each block is compared with ":7" as the display of the caller. The screen number after the
    // dot does not matter and "unix:7" is the same local display, but "localhost:7" names a host
    // and so counts as another one.
    const struct {
        QByteArray environment;
        ProcessDisplay display;
    } cases[] = {
        {environmentOf({"HOME=/root", "DISPLAY=:7"}), ProcessDisplay::thisDisplay},
        {environmentOf({"DISPLAY=:7.0"}), ProcessDisplay::thisDisplay},
        {environmentOf({"DISPLAY=unix:7"}), ProcessDisplay::thisDisplay},
        {environmentOf({"DISPLAY=:8"}), ProcessDisplay::otherDisplay},
        {environmentOf({"DISPLAY=:70"}), ProcessDisplay::otherDisplay},
        {environmentOf({"DISPLAY=localhost:7"}), ProcessDisplay::otherDisplay},
        {environmentOf({"DISPLAY=:7", "WAYLAND_DISPLAY=wayland-0"}), ProcessDisplay::otherDisplay},
        {environmentOf({"XDISPLAY=:8", "WAYLAND_DISPLAY="}), ProcessDisplay::none},
        {environmentOf({"DISPLAY="}), ProcessDisplay::none},
        {QByteArray(), ProcessDisplay::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(procfiles::displayOf(c.environment, ":7"), c.display) << c.environment.toStdString();
    // Without a display of its own, a process's display is another one.
    EXPECT_EQ(procfiles::displayOf(environmentOf({"DISPLAY=:7"}), ""), ProcessDisplay::otherDisplay);
    // Only the screen number is ignored; host and display number must both agree. "wayland-0" has
    // no colon and so is no X display at all.
    EXPECT_TRUE(procfiles::sameXDisplay("host:3.1", "host:3"));
    EXPECT_FALSE(procfiles::sameXDisplay("host:3", "other:3"));
    EXPECT_FALSE(procfiles::sameXDisplay("wayland-0", ":0"));
}

// How Flatpak and Snap mark the processes of their applications.
TEST(ProcFileFormats, ReadsTheSandboxesOfFlatpakAndSnap) {
    using platform::ApplicationSandbox;
    using System = ApplicationSandbox::System;
    // The name counts only inside the [Application] group. The later name=other belongs to
    // [Instance] and must not replace it.
    EXPECT_EQ(procfiles::flatpakApplicationOf("[Application]\nname=com.visualstudio.code\nruntime=runtime/org.x/23\n"
                                              "\n[Instance]\nname=other\n"),
              QStringLiteral("com.visualstudio.code"));
    EXPECT_EQ(procfiles::flatpakApplicationOf("[Instance]\nname=com.visualstudio.code\n"), std::nullopt);
    // An empty name gives no application rather than an application with an empty identifier.
    EXPECT_EQ(procfiles::flatpakApplicationOf("[Application]\nname=\n"), std::nullopt);
    EXPECT_EQ(procfiles::flatpakApplicationOf(""), std::nullopt);

    // For Flatpak the identifier lies between "app-flatpak-" and the last dash, which precedes the
    // number: "org.gnome.Text-Editor-12" gives "org.gnome.Text-Editor". Splitting at the first
    // dash would lose "-Editor". For Snap it is the part between "snap." and the next dot, so
    // dashes in it do no harm.
    const struct {
        QByteArray groups;
        std::optional<ApplicationSandbox> sandbox;
    } cases[] = {
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/"
         "app-flatpak-com.visualstudio.code-2145813587.scope\n",
         ApplicationSandbox{System::flatpak, "com.visualstudio.code"}},
        // An id that holds a dash; a version-1 hierarchy among others.
        {"12:pids:/\n1:name=systemd:/user.slice/app-flatpak-org.gnome.Text-Editor-12.scope\n0::/\n",
         ApplicationSandbox{System::flatpak, "org.gnome.Text-Editor"}},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/snap.zoom-client.zoom-client-4f7c2b1e-9d0a-4c1b-"
         "8e4b-6a5f3d2c1b0a.scope\n",
         ApplicationSandbox{System::snap, "zoom-client"}},
        {"0::/system.slice/snap.docker.dockerd.service\n", ApplicationSandbox{System::snap, "docker"}},
        // A terminal's scope, snapd's own service, a Flatpak scope without its number, a path with colons.
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-code-1234.scope\n", std::nullopt},
        {"0::/system.slice/snapd.service\n0::/system.slice/snap-core22-1380.mount\n", std::nullopt},
        {"0::/app.slice/app-flatpak-com.visualstudio.code.scope\n", std::nullopt},
        {"0::/a:b/c\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(procfiles::sandboxOfControlGroups(c.groups), c.sandbox) << c.groups.toStdString();

    // The snap's name is the directory below /snap, and it counts only with a revision directory
    // and a file after it. /snap/bin holds launchers, so "bin" must not be taken for a snap, nor
    // may a snap folder elsewhere, such as in a home directory.
    EXPECT_EQ(procfiles::snapOfExecutable("/snap/zoom-client/225/zoom/zoom"), QStringLiteral("zoom-client"));
    EXPECT_EQ(procfiles::snapOfExecutable("/snap/bin/zoom-client"), std::nullopt);
    EXPECT_EQ(procfiles::snapOfExecutable("/snap/zoom-client"), std::nullopt);
    EXPECT_EQ(procfiles::snapOfExecutable("/home/user/snap/zoom-client/225/zoom"), std::nullopt);
    EXPECT_EQ(procfiles::snapOfExecutable("/usr/bin/snap"), std::nullopt);
}

// The file name replaces the kernel's name only if that name has 15 bytes and the file name begins
// with it; each condition has a row that fails it alone.
TEST(ProcFileFormats, NamesALongProcessByItsExecutable) {
    const struct {
        const char* comm;
        // Without a path there is nothing to complete the name from, so even a name of 15 bytes
        // stays as it is.
        std::optional<QByteArray> path;
        const char* name;
    } cases[] = {
        {"sleep", QByteArray("/usr/bin/sleep"), "sleep"},
        // 15 bytes, the most the kernel keeps, and the start of the file name: the name was cut.
        {"a-rather-long-p", QByteArray("/opt/x/a-rather-long-process-name"), "a-rather-long-process-name"},
        {"a-rather-long-p", std::nullopt, "a-rather-long-p"},
        // Renamed by the process itself: its own name stands.
        {"kworker-renamed", QByteArray("/usr/bin/python3"), "kworker-renamed"},
        {"short", QByteArray("/usr/bin/short-but-longer"), "short"},
    };
    // "kworker-renamed" also has 15 bytes, so only the differing file name keeps it. "short" does
    // begin its file name, but with 5 bytes it cannot have been cut.
    for (const auto& c : cases)
        EXPECT_EQ(procfiles::processName(c.comm, c.path), QString::fromLatin1(c.name)) << c.comm;
}

TEST(ProcFileFormats, ArgumentTextIsThePathThenTheArgumentsWithBlanks) {
    // The literal is split after each zero on purpose: written in one piece, "\0" followed by "30"
    // would be read as the single octal escape "\030".
    const char raw[] = "/tmp/x/we) (ird\0"
                       "30\0"
                       "--name=K\xC3\xB6ln";
    // The kernel ends every argument with a zero byte, the last one too.
    const QByteArray commandLine(raw, sizeof raw);
    // The process's own first argument is kept after the path, even where the two differ. Each
    // zero byte becomes a blank, hence the blank at the end.
    EXPECT_EQ(procfiles::argumentText("/usr/bin/sleep", commandLine),
              QStringLiteral("/usr/bin/sleep /tmp/x/we) (ird 30 --name=Köln "));
    // Invalid UTF-8 is replaced, never dropped with what follows.
    EXPECT_EQ(procfiles::argumentText("/bin/a\xFF", QByteArray("b\0", 2)), QStringLiteral("/bin/a\uFFFD b "));
}

TEST(ProcFileFormats, FootprintAndResidentPages) {
    // Anonymous plus swapped memory: 300 kB + 20 kB = 320 kB. VmRSS and RssFile are left out, as
    // file pages do not count towards the footprint.
    EXPECT_EQ(procfiles::footprintBytes(
                  "Name:\tx\nVmRSS:\t  900 kB\nRssAnon:\t  300 kB\nRssFile:\t 600 kB\nVmSwap:\t  20 kB\n"),
              320u * 1024);
    // A missing VmSwap line counts as zero and does not spoil the result.
    EXPECT_EQ(procfiles::footprintBytes("Name:\tx\nRssAnon:\t  300 kB\n"), 300u * 1024);
    // Kernel threads and zombies have no memory lines.
    EXPECT_EQ(procfiles::footprintBytes("Name:\tkthreadd\nState:\tS (sleeping)\n"), std::nullopt);
    // The resident pages are the second number, so a text with just one number has no answer.
    EXPECT_EQ(procfiles::residentPages("2000 512 100 10 0 300 0\n"), 512u);
    EXPECT_EQ(procfiles::residentPages("2000"), std::nullopt);
    EXPECT_EQ(procfiles::ticksToMilliseconds(250, 100), 2500u);
    // 7 ticks at 3 a second are 2333.3 ms, rounded down. Dividing before multiplying by 1000 would
    // give 2000.
    EXPECT_EQ(procfiles::ticksToMilliseconds(7, 3), 2333u);
}

// Several names here begin alike, such as Zswap and Zswapped or Active and Active(file), so a
// reader has to match the whole name. The tests below also cut lines out by their neighbours, so
// the order matters.
const char* const kProcFileFormatsMeminfo = "MemTotal:       16318252 kB\n"
                                            "MemFree:         1000000 kB\n"
                                            "MemAvailable:    9000000 kB\n"
                                            "Buffers:          300000 kB\n"
                                            "Cached:          5000000 kB\n"
                                            "Active:          3000000 kB\n"
                                            "Inactive:        2000000 kB\n"
                                            "Active(anon):    1500000 kB\n"
                                            "Inactive(anon):   500000 kB\n"
                                            "Active(file):     400000 kB\n"
                                            "Inactive(file):   600000 kB\n"
                                            "Unevictable:        4096 kB\n"
                                            "Mlocked:            4096 kB\n"
                                            "Zswap:              8192 kB\n"
                                            "Zswapped:          40000 kB\n"
                                            "AnonPages:       2000000 kB\n"
                                            "KReclaimable:     200000 kB\n"
                                            "Slab:             320000 kB\n"
                                            "SReclaimable:     200000 kB\n"
                                            "SUnreclaim:       120000 kB\n"
                                            "KernelStack:       16384 kB\n"
                                            "PageTables:        40960 kB\n"
                                            "HugePages_Total:       0\n"
                                            "Hugepagesize:       2048 kB\n";

TEST(ProcFileFormats, MeminfoBecomesPageCounts) {
    // With pages of 4 kB, free is 1000000 / 4 = 250000. External matches the two file lists,
    // (400000 + 600000) / 4 = 250000. Wired matches SUnreclaim, KernelStack, PageTables and 4096
    // kB of unevictable memory: 181440 / 4 = 45360. The compressor is Zswap, 8192 / 4 = 2048.
    const auto counts = procfiles::parseMeminfo(kProcFileFormatsMeminfo, 4096);
    ASSERT_TRUE(counts);
    // page size, free, speculative, purgeable, external, internal, wired, compressor
    EXPECT_EQ(*counts, (platform::MemoryPageCounts{4096, 250000, 0, 0, 250000, 500000, 45360, 2048}));
    // The same 2000000 kB of anonymous memory in pages of 16 kB: 125000.
    EXPECT_EQ(procfiles::parseMeminfo(kProcFileFormatsMeminfo, 16384)->internal, 125000u);

    std::string withoutZswap(kProcFileFormatsMeminfo);
    // Removes the Zswap line alone; the colon keeps the search from stopping at Zswapped. That
    // line stays and must not be read in its place, which would give 40000 / 4 = 10000 pages
    // instead of 0.
    withoutZswap.erase(withoutZswap.find("Zswap:"), withoutZswap.find("Zswapped:") - withoutZswap.find("Zswap:"));
    EXPECT_EQ(procfiles::parseMeminfo(withoutZswap, 4096)->compressor, 0u);

    std::string withoutFree(kProcFileFormatsMeminfo);
    // Unlike Zswap, MemFree is required: without it there are no counts at all, rather than a free
    // count of zero.
    withoutFree.erase(withoutFree.find("MemFree:"), withoutFree.find("MemAvailable:") - withoutFree.find("MemFree:"));
    EXPECT_EQ(procfiles::parseMeminfo(withoutFree, 4096), std::nullopt);
    // A page size of zero cannot divide the amounts, so it too gives no counts.
    EXPECT_EQ(procfiles::parseMeminfo(kProcFileFormatsMeminfo, 0), std::nullopt);
}

} // namespace
} // namespace tessavane::desktop
