#pragma once

#include <QByteArray>
#include <QList>

#include <sys/resource.h>
#include <sys/types.h>

namespace tessavane::desktop {

/// Every program this one starts is started here, so that it gets the limit of open files this program was started
/// with rather than the raised one (a program that still uses select() fails past 1 024 descriptors). The child
/// shares this program's memory until its exec, on a stack of its own, while the starting thread waits (as
/// posix_spawn starts one): nothing of the program is copied, however large it has grown. Until its exec it calls
/// only async-signal-safe functions and writes nothing of this program's but its stack, the starting thread's errno
/// and its error number: another thread may hold any lock, and the memory is this program's.
class ChildStart {
public:
    /// Records the soft limit of open files now in force as the one for the programs started from here; called before
    /// the limit is raised (a later call changes nothing). Until then they get the limit in force.
    static void keepOpenFileLimit();
    /// The soft limit recorded, 0 for none.
    static rlim_t keptOpenFileLimit();
    /// Sets it as `keepOpenFileLimit` records it (0: none), for tests.
    static void setKeptOpenFileLimit(rlim_t soft);

    /// What the child is given: the program by absolute path (no search), its arguments after the program itself,
    /// the descriptors that become its standard input, output and error (-1: the program's own), the folder it starts
    /// in (empty: the program's).
    struct Setup {
        QByteArray program;
        QList<QByteArray> arguments;
        int input = -1;
        int output = -1;
        int error = -1;
        QByteArray folder;
        /// Its own session, and re-parented away at once (this program is never its parent): the program is the
        /// user's from then on. Its standard input is the null device unless `input` says otherwise.
        bool detached = false;
    };

    /// Starts the program with this program's environment, its caught signals back to their defaults and none
    /// blocked: 0 with `pid` set (never set when detached), else the error number, that of a failed exec included.
    /// Returns once the program has run exec (detached: once its first parent has ended too).
    static int start(const Setup& setup, pid_t& pid);
};

} // namespace tessavane::desktop
