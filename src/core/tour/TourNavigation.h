#pragma once

#include <functional>

namespace tessavane {

/// Where the tour's slideshow stands and what its three buttons do. The index moves by one per press and never
/// leaves the pages; the tour ends only through the callbacks or the dismiss action.
class TourNavigation {
public:
    struct Callbacks {
        /// The user finished the tour (continue on the last page).
        std::function<void()> onFinish;
        /// The user closed the tour (and finished it without `onFinish`).
        std::function<void()> onClose;
        /// Ends the presentation when neither callback is given.
        std::function<void()> dismiss;
    };

    /// Starts at `initialIndex` kept within the pages; at 0 for an empty list or a negative index.
    TourNavigation(int pageCount, int initialIndex, Callbacks callbacks);

    int pageCount() const { return m_pageCount; }
    int currentIndex() const { return m_currentIndex; }
    bool isLastPage() const { return m_pageCount > 0 && m_currentIndex + 1 == m_pageCount; }
    /// The back button shows from the second page on.
    bool showsBackButton() const { return m_currentIndex > 0; }

    /// Continue: on the last page finishes (onFinish, else onClose, else dismiss), otherwise moves on one page.
    void advance();
    /// Back one page; nothing on the first.
    void goBack();
    /// Close: onClose, else dismiss. Never onFinish, on the last page neither.
    void closeTour();

    /// Called with the previous index after every change of the current one.
    void setIndexObserver(std::function<void(int previousIndex)> observer) { m_observer = std::move(observer); }

private:
    void moveTo(int index);

    int m_pageCount;
    int m_currentIndex;
    Callbacks m_callbacks;
    std::function<void(int)> m_observer;
};

} // namespace tessavane
