#include "SimNetworkFetch.h"

namespace tessavane::sim {

SimNetworkFetch::SimNetworkFetch(platform::BackgroundQueue& background) : m_background(background) {}

void SimNetworkFetch::get(const QUrl& address, Completion done) {
    std::optional<platform::FetchResponse> answer;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(address);
        if (auto it = m_scripts.find(address.toString()); it != m_scripts.end())
            answer = it->second;
    }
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
    m_scripts.erase(address.toString());
}

std::vector<QUrl> SimNetworkFetch::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

} // namespace tessavane::sim
