#include "SimPasteboard.h"

namespace tessavane::sim {

void SimPasteboard::clearContents() {
    std::lock_guard lock(m_mutex);
    m_text.reset();
    m_image.reset();
    ++m_changeCount;
}

void SimPasteboard::setString(const QString& text) {
    std::lock_guard lock(m_mutex);
    m_text = text;
    m_image.reset();
    ++m_changeCount;
}

bool SimPasteboard::writeString(const QString& text) {
    std::lock_guard lock(m_mutex);
    if (m_refuseWrites)
        return false;
    m_text = text;
    m_image.reset();
    m_changeCount += 2; // cleared, then written
    return true;
}

void SimPasteboard::refuseWrites(bool refuse) {
    std::lock_guard lock(m_mutex);
    m_refuseWrites = refuse;
}

std::optional<QString> SimPasteboard::string() const {
    std::lock_guard lock(m_mutex);
    return m_text;
}

qint64 SimPasteboard::changeCount() const {
    std::lock_guard lock(m_mutex);
    return m_changeCount;
}

platform::ImageHandle SimPasteboard::image() const {
    std::lock_guard lock(m_mutex);
    return m_image;
}

void SimPasteboard::setImage(platform::ImageHandle image) {
    std::lock_guard lock(m_mutex);
    m_image = std::move(image);
    m_text.reset();
    ++m_changeCount;
}

} // namespace tessavane::sim
