#pragma once

#include "platform/api/BackgroundQueue.h"
#include "platform/api/NetworkFetch.h"

namespace tessavane::desktop {

inline constexpr char kNetworkFetchPlugin[] = "libtessavane-network-fetch.so";
/// `platform::NetworkFetch* tessavane_create_network_fetch(platform::BackgroundQueue&)`: a fetcher that lives in the
/// calling (main) thread and hands its answers to the queue; owned by the caller. Requests still in flight when it is
/// deleted are abandoned.
inline constexpr char kCreateNetworkFetch[] = "tessavane_create_network_fetch";
using CreateNetworkFetch = platform::NetworkFetch* (*)(platform::BackgroundQueue& background);

} // namespace tessavane::desktop
