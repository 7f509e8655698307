#pragma once

#include <QByteArray>
#include <QList>

#include <sys/resource.h>
#include <sys/types.h>

namespace tessavane::desktop {

/// Every program this one starts is started here, so that it gets the limit of open files this program was started
/// with rather than the raised one (a program that still uses select() fails past 1 024 descriptors). Between fork
/// and exec the child calls only async-signal-safe functions: another thread may hold any lock at the fork.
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

    /// Starts the program with this program's environment: 0 with `pid` set (never set when detached), else the
    /// error number, that of a failed exec included.
    static int start(const Setup& setup, pid_t& pid);
};

} // namespace tessavane::desktop
