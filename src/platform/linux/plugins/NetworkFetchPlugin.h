#pragma once

#include "platform/api/BackgroundQueue.h"
#include "platform/api/NetworkFetch.h"

namespace tessavane::desktop {

inline constexpr char kNetworkFetchPlugin[] = "libtessavane-network-fetch.so";
/// `platform::NetworkFetch* tessavane_create_network_fetch(platform::BackgroundQueue&, qint64)`: a fetcher that lives
/// in the calling (main) thread and hands its answers to the queue; owned by the caller. A body larger than the
/// given number of bytes is aborted and answers nothing. Requests still in flight when it is deleted are abandoned.
inline constexpr char kCreateNetworkFetch[] = "tessavane_create_network_fetch";
using CreateNetworkFetch = platform::NetworkFetch* (*)(platform::BackgroundQueue& background, qint64 maxBodyBytes);

} // namespace tessavane::desktop
