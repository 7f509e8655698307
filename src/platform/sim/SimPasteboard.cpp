/*
 * Holds either text or an image, never both, behind one mutex, with a change count that rises
 * whenever the contents are replaced or cleared. The direct getters return the contents at once,
 * while `readString` and `readImage` take a copy under the lock and deliver it later through the
 * main queue.
 */
#include "SimPasteboard.h"

namespace tessavane::sim {

SimPasteboard::SimPasteboard(platform::MainQueue& mainQueue) : m_mainQueue(mainQueue) {}

void SimPasteboard::clearContents() {
    std::lock_guard lock(m_mutex);
    // The count goes up even when there was nothing to clear.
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
    // A refused write leaves the change count alone too. `setString` does not look at this switch.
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

void SimPasteboard::readString(TextCompletion completion) {
    // What it holds when asked is what the answer carries.
    platform::PasteboardText read;
    double delay = 0;
    {
        // Contents, failure and delay are taken under one lock, so they belong to the same moment.
        // A failure wins over any text; with neither, `read` keeps its default outcome.
        std::lock_guard lock(m_mutex);
        if (m_readFailure)
            read.outcome = *m_readFailure;
        else if (m_text)
            read = {platform::PasteboardText::Outcome::text, *m_text};
        delay = m_readDelay;
    }
    answerAfterDelay([completion = std::move(completion), read = std::move(read)] { completion(read); }, delay);
}

void SimPasteboard::readImage(ImageCompletion completion) {
    platform::ImageHandle image;
    double delay = 0;
    {
        std::lock_guard lock(m_mutex);
        if (!m_readFailure)
            image = m_image;
        delay = m_readDelay;
    }
    // Posted after the lock is released. Changing the pasteboard before the delay is over does not
    // alter this answer.
    answerAfterDelay([completion = std::move(completion), image = std::move(image)] { completion(image); }, delay);
}

void SimPasteboard::answerAfterDelay(std::function<void()> answer, double delay) {
    // Even without a delay the answer is queued, so a completion does not run inside the call that
    // asked for it.
    if (delay > 0)
        m_mainQueue.postAfter(delay, 0, std::move(answer));
    else
        m_mainQueue.post(std::move(answer));
}

void SimPasteboard::failReads(std::optional<platform::PasteboardText::Outcome> failure) {
    std::lock_guard lock(m_mutex);
    m_readFailure = failure;
}

void SimPasteboard::setReadDelay(double seconds) {
    std::lock_guard lock(m_mutex);
    m_readDelay = seconds;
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
    // Dropping the text keeps the rule that only one kind of content is held; a later `string()`
    // gives nothing.
    m_text.reset();
    ++m_changeCount;
}

} // namespace tessavane::sim
