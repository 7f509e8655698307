/*
 * Blocks the calling thread for a number of seconds; zero, negative and NaN return at once.
 */
#include "LinuxBlockingSleep.h"

#include <chrono>
#include <thread>

namespace tessavane::desktop {

void LinuxBlockingSleep::sleep(double seconds) {
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace tessavane::desktop
