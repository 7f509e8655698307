/*
 * Holds colour requests in a list until a click or a cancel answers them all together through the
 * main queue. The list, the request count and the failing spaces share one mutex.
 */
#include "SimColorSampler.h"

namespace tessavane::sim {

void SimColorSampler::sample(Completion done) {
    std::lock_guard lock(m_mutex);
    ++m_requests;
    m_open.push_back(std::move(done));
}

std::optional<platform::Color> SimColorSampler::convert(const platform::Color& color,
                                                        platform::ColorSpace target) const {
    std::lock_guard lock(m_mutex);
    if (m_failingSpaces.contains(target))
        return std::nullopt;
    platform::Color converted = color;
    converted.space = target;
    return converted;
}

int SimColorSampler::requestCount() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int SimColorSampler::openRequests() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_open.size());
}

void SimColorSampler::click(const platform::Color& color) {
    answer(color);
}

void SimColorSampler::cancel() {
    answer(std::nullopt);
}

void SimColorSampler::failConversionTo(platform::ColorSpace target) {
    std::lock_guard lock(m_mutex);
    m_failingSpaces.insert(target);
}

// Swapping under the lock empties m_open, so each request is answered once, and a completion that
// calls sample() again waits for the next click or cancel. Posting starts after the lock is
// released, because sample() takes the same non-recursive mutex.
void SimColorSampler::answer(std::optional<platform::Color> color) {
    std::vector<Completion> open;
    {
        std::lock_guard lock(m_mutex);
        open.swap(m_open);
    }
    for (auto& done : open)
        m_mainQueue.post([done = std::move(done), color] {
            // A request without a completion is still counted and closed, but there is nothing to
            // call.
            if (done)
                done(color);
        });
}

} // namespace tessavane::sim
