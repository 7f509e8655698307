// Must not compile: the core sees the platform's interfaces, never the desktop backend behind them.
#include "core/common/Registry.h"
#include "platform/linux/LinuxPlatform.h"

int main() {
    tessavane::desktop::LinuxPlatform platform;
    tessavane::Registry::instance().install(&platform);
    return 0;
}
