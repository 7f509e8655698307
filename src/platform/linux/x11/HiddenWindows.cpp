#include "HiddenWindows.h"

#include <algorithm>
#include <utility>

namespace tessavane::desktop {

HiddenWindows::HiddenWindows(std::function<void(const std::vector<unsigned long>&)> watch)
    : m_watch(std::move(watch)) {}

void HiddenWindows::hid(const std::vector<unsigned long>& windows) {
    if (windows.empty())
        return;
    m_windows.insert(windows.begin(), windows.end());
    if (m_watch)
        m_watch(windows);
}

void HiddenWindows::shown(unsigned long window) {
    m_windows.erase(window);
}

void HiddenWindows::keepOnly(const std::vector<unsigned long>& clients) {
    if (m_windows.empty())
        return;
    const std::unordered_set<unsigned long> current(clients.begin(), clients.end());
    std::erase_if(m_windows, [&current](unsigned long window) { return !current.contains(window); });
}

bool HiddenWindows::keepsHidden(const std::vector<Client>& clients) const {
    bool anyHidden = false;
    for (const Client& client : clients) {
        const bool hidden = m_windows.contains(client.window);
        if (!client.minimised || (client.workWindow && !hidden))
            return false;
        anyHidden = anyHidden || hidden;
    }
    return anyHidden;
}

} // namespace tessavane::desktop
