// A windowless process for the desktop tests that waits under the name given: PR_SET_NAME sets the kernel's name of
// the process, of which the kernel keeps 15 bytes, as a browser's content processes name themselves. Without a name it
// keeps the one its executable's file gives. It ends on SIGTERM, and by itself after 30 s.
//
// With --root it first makes the folder its root, as a package system's sandbox does (the folder holding the sandbox's
// files, Flatpak's /.flatpak-info): in a user namespace of its own, so that no privilege is needed. It exits with 3
// when the system allows no such namespace.
//
//   tessavane_named_process_helper [--root FOLDER] [NAME]
#include <sched.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstring>

int main(int argc, char* argv[]) {
    int next = 1;
    if (argc > next + 1 && std::strcmp(argv[next], "--root") == 0) {
        if (::unshare(CLONE_NEWUSER) != 0 || ::chroot(argv[next + 1]) != 0 || ::chdir("/") != 0)
            return 3;
        next += 2;
    }
    if (argc > next && argv[next][0] != '\0')
        prctl(PR_SET_NAME, argv[next], 0, 0, 0);
    alarm(30);
    for (;;)
        pause();
}
