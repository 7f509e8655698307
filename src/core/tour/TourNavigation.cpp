/*
 * Keeps the slideshow's index and passes the buttons on to callbacks: moves go through `moveTo`,
 * which tells the observer, while ending the tour calls just one callback and leaves the index
 * alone.
 */
#include "TourNavigation.h"

#include <algorithm>

namespace tessavane {

// With no pages the upper bound would be -1, below the lower one, which `std::clamp` does not
// allow. With 5 pages, an initial index of 9 becomes 4.
TourNavigation::TourNavigation(int pageCount, int initialIndex, Callbacks callbacks)
    : m_pageCount(std::max(0, pageCount))
    , m_currentIndex(m_pageCount == 0 ? 0 : std::clamp(initialIndex, 0, m_pageCount - 1))
    , m_callbacks(std::move(callbacks)) {}

void TourNavigation::advance() {
    if (m_pageCount == 0)
        return;
    if (!isLastPage()) {
        moveTo(m_currentIndex + 1);
        return;
    }
    // Copies: a callback may end the view that owns this object.
    if (auto onFinish = m_callbacks.onFinish)
        onFinish();
    else if (auto onClose = m_callbacks.onClose)
        onClose();
    else if (auto dismiss = m_callbacks.dismiss)
        dismiss();
}

void TourNavigation::goBack() {
    const int index = std::max(0, m_currentIndex - 1);
    if (index != m_currentIndex)
        moveTo(index);
}

void TourNavigation::closeTour() {
    if (auto onClose = m_callbacks.onClose)
        onClose();
    else if (auto dismiss = m_callbacks.dismiss)
        dismiss();
}

void TourNavigation::moveTo(int index) {
    const int previous = m_currentIndex;
    // Stored before the observer is called, so it can read the new index from this object.
    m_currentIndex = index;
    if (m_observer)
        m_observer(previous);
}

} // namespace tessavane
