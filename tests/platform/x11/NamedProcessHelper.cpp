// A windowless process for the desktop tests that waits under the name given: PR_SET_NAME sets the kernel's name of
// the process, of which the kernel keeps 15 bytes, as a browser's content processes name themselves. Without a name it
// keeps the one its executable's file gives. It ends on SIGTERM, and by itself after 30 s.
//
//   tessavane_named_process_helper [NAME]
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (argc > 1 && argv[1][0] != '\0')
        prctl(PR_SET_NAME, argv[1], 0, 0, 0);
    alarm(30);
    for (;;)
        pause();
}
