// The update feed's parser on arbitrary bytes: it must never crash, and both the parse and the main thread must pay
// for a feed in proportion to its size. A release-notes link cut into many pieces once cost one main-queue step per
// piece, each copying the whole link so far; nested entities once grew a 300 KB feed to gigabytes inside the parse.
// Here the steps a parse posts, the text they hand over and the memory the parse holds at its peak are counted.
#include "core/app/UpdateManager.h"
#include "platform/sim/SimPlatform.h"

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The heap's growth over its level when the count began, and its peak: one parse at a time, on one thread.
bool feedFuzzCounting = false;
long long feedFuzzLive = 0;
long long feedFuzzPeak = 0;

void feedFuzzOnMalloc(const volatile void*, std::size_t size) {
    if (!feedFuzzCounting)
        return;
    feedFuzzLive += static_cast<long long>(size);
    feedFuzzPeak = std::max(feedFuzzPeak, feedFuzzLive);
}

void feedFuzzOnFree(const volatile void* pointer) {
    // Called before the block is released, so its size is still known.
    if (feedFuzzCounting && pointer)
        feedFuzzLive -= static_cast<long long>(__sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
}

// The reader holds the feed as UTF-16 and hands out texts, names and attributes that are copied again: a few times
// the feed's size, and a fixed amount for the reader itself.
constexpr long long kFeedFuzzFixedBytes = 1 << 20;
constexpr long long kFeedFuzzBytesPerFeedByte = 32;

struct FeedFuzzWorld {
    tessavane::sim::SimPlatform sim;
    std::shared_ptr<tessavane::UpdateManager> manager;
    qint64 handedOver = 0;
    tessavane::platform::Subscription release;
    tessavane::platform::Subscription version;

    FeedFuzzWorld() {
        __sanitizer_install_malloc_and_free_hooks(feedFuzzOnMalloc, feedFuzzOnFree);
        tessavane::platform::BundleInfo bundle;
        // No running version: a parse ends without a comparison, so no alert piles up between inputs.
        bundle.updateFeed = QUrl(QStringLiteral("https://updates.example.test/appcast.xml"));
        manager = std::make_shared<tessavane::UpdateManager>(tessavane::UpdateManager::Services{
            .mainQueue = sim.mainQueue(),
            .network = sim.networkFetch(),
            .defaults = sim.userDefaults(),
            .launcher = sim.launcher(),
            .runningApplications = sim.runningApplications(),
            .alerts = sim.alerts(),
            .bundle = bundle,
        });
        release = manager->latestRelease.subscribe([this](const QString& text) { handedOver += text.size(); },
                                                   {.skipCurrent = true});
        version = manager->latestVersion.subscribe([this](const QString& text) { handedOver += text.size(); },
                                                   {.skipCurrent = true});
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FeedFuzzWorld world;
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    world.handedOver = 0;
    feedFuzzLive = 0;
    feedFuzzPeak = 0;
    feedFuzzCounting = true;
    world.manager->parseFeed(body);
    feedFuzzCounting = false;
    if (feedFuzzPeak > kFeedFuzzFixedBytes + kFeedFuzzBytesPerFeedByte * body.size())
        std::abort();
    const int steps = world.sim.mainQueue().runUntilIdle();
    // Every step follows from an element of the feed (an enclosure, a link), and each element begins with a '<'.
    if (steps > body.count('<') + 1)
        std::abort();
    // Each piece of the feed is handed over at most once, and all of it together is no longer than the feed, even
    // where a document type declaration's entities and default attributes would multiply it.
    if (world.handedOver > body.size())
        std::abort();
    const QString running = QStringLiteral("1.0");
    const QString& latest = world.manager->latestVersion.get();
    if (tessavane::UpdateManager::compareNumerically(running, latest) !=
        -tessavane::UpdateManager::compareNumerically(latest, running))
        std::abort();
    return 0;
}
