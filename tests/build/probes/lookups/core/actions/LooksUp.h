#pragma once

// A file outside the composition root that reads the registry, for build.shared_lookups_caught. `X::shared()` in a
// comment line does not count.
inline void looksUp() {
    auto& queue = thePlatform().mainQueue();
    queue.post([] { Something::shared().run(); });
    thePlatform().mainQueue();
}
