#pragma once

#include "platform/api/ColorSampler.h"
#include "platform/api/MainQueue.h"

#include <mutex>
#include <set>
#include <vector>

namespace tessavane::sim {

/// The simulated colour sampler: a request stays open until the test clicks a colour or cancels. Conversions keep
/// the components and change only the space, unless the test makes a target space fail.
class SimColorSampler final : public platform::ColorSampler {
public:
    explicit SimColorSampler(platform::MainQueue& mainQueue) : m_mainQueue(mainQueue) {}

    bool canSample() const override { return true; }
    void sample(Completion done) override;
    std::optional<platform::Color> convert(const platform::Color& color, platform::ColorSpace target) const override;

    /// How many requests were made, and how many are still open.
    int requestCount() const;
    int openRequests() const;
    /// The user clicks a pixel of this colour: every open request is answered on the next turn of the main queue.
    void click(const platform::Color& color);
    /// The user presses Escape: every open request is answered with nothing.
    void cancel();
    /// Conversions into the space fail from now on.
    void failConversionTo(platform::ColorSpace target);

private:
    void answer(std::optional<platform::Color> color);

    platform::MainQueue& m_mainQueue;
    mutable std::mutex m_mutex;
    std::vector<Completion> m_open;
    int m_requests = 0;
    std::set<platform::ColorSpace> m_failingSpaces;
};

} // namespace tessavane::sim
