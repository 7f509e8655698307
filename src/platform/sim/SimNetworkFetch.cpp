/*
 * Decides each answer at the moment of the request, from the scripts and durations stored under
 * the address's text, and hands it to the background queue for delivery. Both kinds of request go
 * through `answer`, which differs only in whether a time limit is given. No time passes for a slow
 * answer: its duration is just compared with the limit.
 */
#include "SimNetworkFetch.h"

namespace tessavane::sim {

SimNetworkFetch::SimNetworkFetch(platform::BackgroundQueue& background) : m_background(background) {}

void SimNetworkFetch::get(const QUrl& address, Completion done) {
    answer(address, std::nullopt, std::move(done));
}

void SimNetworkFetch::getWithin(const QUrl& address, double timeLimitSeconds, Completion done) {
    answer(address, timeLimitSeconds, std::move(done));
}

void SimNetworkFetch::answer(const QUrl& address, std::optional<double> timeLimit, Completion done) {
    std::optional<platform::FetchResponse> answer;
    {
        std::lock_guard lock(m_mutex);
        // Both lists grow under one lock, so the same index in each belongs to the same request.
        m_requests.push_back(address);
        m_timeLimits.push_back(timeLimit);
        const auto duration = m_durations.find(address.toString());
        // Only a duration above the limit fails: with a limit of 5, an answer taking 5 arrives and
        // one taking 6 does not. Without a limit the duration has no effect.
        const bool tooSlow = timeLimit && duration != m_durations.end() && duration->second > *timeLimit;
        if (auto it = m_scripts.find(address.toString()); it != m_scripts.end() && !tooSlow)
            answer = it->second;
    }
    // The task carries its own copy of the answer, so scripting the address again before the queue
    // drains does not change it. A failure still calls `done`, with nothing in it.
    m_background.run([done = std::move(done), answer = std::move(answer)] {
        if (done)
            done(answer);
    });
}

void SimNetworkFetch::script(const QUrl& address, int statusCode, QByteArray body) {
    std::lock_guard lock(m_mutex);
    m_scripts[address.toString()] = platform::FetchResponse{statusCode, std::move(body)};
}

void SimNetworkFetch::failRequests(const QUrl& address) {
    std::lock_guard lock(m_mutex);
    // The scripted duration stays, and applies again if the address gets a new script.
    m_scripts.erase(address.toString());
}

void SimNetworkFetch::scriptDuration(const QUrl& address, double seconds) {
    std::lock_guard lock(m_mutex);
    m_durations[address.toString()] = seconds;
}

std::vector<std::optional<double>> SimNetworkFetch::timeLimits() const {
    std::lock_guard lock(m_mutex);
    return m_timeLimits;
}

std::vector<QUrl> SimNetworkFetch::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

} // namespace tessavane::sim
