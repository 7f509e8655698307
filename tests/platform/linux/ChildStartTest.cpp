// Real programs started by proc/ChildStart, each reporting on itself through a pipe read to its end.
#include "platform/linux/proc/ChildStart.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessavane::desktop {
namespace {

struct StartedOutput {
    int error = 0;
    QByteArray output;
};

// Starts the program with its standard output on a pipe and reads that to its end; an attached child is reaped.
StartedOutput startAndRead(ChildStart::Setup setup) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return {errno, {}};
    setup.output = ends[1];
    pid_t pid = -1;
    StartedOutput started;
    started.error = ChildStart::start(setup, pid);
    close(ends[1]);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(ends[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            started.output.append(buffer, got);
    close(ends[0]);
    if (started.error == 0 && !setup.detached)
        waitpid(pid, nullptr, 0);
    return started;
}

// The value of a "Name:\tvalue" line of /proc/<pid>/status.
QByteArray statusField(const QByteArray& status, const QByteArray& name) {
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed();
    return {};
}

bool signalIsSetIn(const QByteArray& hexMask, int signal) {
    bool ok = false;
    const qulonglong mask = hexMask.toULongLong(&ok, 16);
    return ok && (mask & (1ULL << (signal - 1))) != 0;
}

// Whatever the starting thread blocks, the program starts with no signal blocked; a signal this program ignores stays
// ignored across exec, as exec leaves it.
TEST(ChildStartTest, theProgramStartsWithNoSignalBlockedAndTheIgnoredOnesStillIgnored) {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigset_t ownMask;
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &blocked, &ownMask), 0);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction ownUsr2 {};
    ASSERT_EQ(sigaction(SIGUSR2, &ignore, &ownUsr2), 0);

    for (const bool detached : {false, true}) {
        ChildStart::Setup setup;
        setup.program = "/bin/cat";
        setup.arguments = {"/proc/self/status"};
        setup.detached = detached;
        const StartedOutput started = startAndRead(setup);
        ASSERT_EQ(started.error, 0) << detached;
        EXPECT_EQ(statusField(started.output, "SigBlk"), "0000000000000000") << detached;
        EXPECT_TRUE(signalIsSetIn(statusField(started.output, "SigIgn"), SIGUSR2)) << detached;
    }

    sigaction(SIGUSR2, &ownUsr2, nullptr);
    pthread_sigmask(SIG_SETMASK, &ownMask, nullptr);
}

// Detached: a session of its own, its standard input the null device, and never this program's child.
TEST(ChildStartTest, aDetachedProgramRunsInASessionOfItsOwnAwayFromThisProgram) {
    ChildStart::Setup setup;
    setup.program = "/bin/sh";
    setup.arguments = {"-c", "readlink /proc/$$/fd/0; exec cat /proc/self/stat"};
    setup.detached = true;
    const StartedOutput started = startAndRead(setup);
    ASSERT_EQ(started.error, 0);
    const QList<QByteArray> lines = started.output.split('\n');
    ASSERT_GE(lines.size(), 2) << started.output.toStdString();
    EXPECT_EQ(lines[0], "/dev/null");
    // "pid (name) state ppid pgrp session …"
    const QByteArray& stat = lines[1];
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    ASSERT_GE(fields.size(), 4) << stat.toStdString();
    EXPECT_NE(fields[1].toInt(), getpid());
    EXPECT_NE(fields[3].toInt(), getsid(0));
    EXPECT_EQ(fields[2], fields[3]) << "in the process group of the session's leader, its first parent";
}

// What keeps the program from starting comes back as the error number of the call that failed, attached or detached.
TEST(ChildStartTest, aProgramThatCannotStartGivesTheErrorOfTheFailedCall) {
    QTemporaryDir folder;
    const QByteArray notExecutable = QFile::encodeName(folder.filePath(QStringLiteral("plain.txt")));
    QFile file(QFile::decodeName(notExecutable));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        QByteArray program;
        QByteArray folder;
        int error;
    } cases[] = {
        {"/no/such/program", {}, ENOENT},
        {notExecutable, {}, EACCES},
        {"/bin/true", QFile::encodeName(folder.filePath(QStringLiteral("no such folder"))), ENOENT},
    };
    for (const Case& c : cases)
        for (const bool detached : {false, true}) {
            ChildStart::Setup setup;
            setup.program = c.program;
            setup.folder = c.folder;
            setup.detached = detached;
            pid_t pid = -1;
            EXPECT_EQ(ChildStart::start(setup, pid), c.error) << c.program.toStdString() << " " << detached;
            EXPECT_EQ(pid, -1) << "no process to watch";
        }
}

} // namespace
} // namespace tessavane::desktop
