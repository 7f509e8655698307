/*
 * Paints a centred row of dots whose widths slide between two pages. setPages stores a settled
 * state, so a page change has to call it first and setTransition after it, which then supplies the
 * page to come from and how far the change has got. Both only store values and ask for a repaint;
 * paintEvent works the row out anew from them.
 */
#include "PageIndicator.h"

#include "core/tour/TourGeometry.h"
#include "core/tour/TourTexts.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tessavane::ui {

PageIndicator::PageIndicator(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setPages(0, 0);
}

void PageIndicator::setPages(int totalPages, int currentIndex) {
    m_totalPages = totalPages;
    m_currentIndex = currentIndex;
    // With the previous page equal to the current one and progress 1, the blend yields the settled
    // widths until setTransition says otherwise.
    m_previousIndex = currentIndex;
    m_progress = 1;
    setAccessibleName(TourTexts::pageLabel(currentIndex, totalPages));
    updateGeometry();
    update();
}

void PageIndicator::setTransition(int previousIndex, double progress) {
    m_previousIndex = previousIndex;
    m_progress = progress;
    update();
}

std::vector<double> PageIndicator::dotWidths() const {
    const auto to = TourGeometry::dotWidths(m_totalPages, m_currentIndex);
    const auto from = TourGeometry::dotWidths(m_totalPages, m_previousIndex);
    std::vector<double> widths;
    // Both lists are made for the same page count, so an index valid in one is valid in the other.
    // A dot going from 8 to 20 is 8 + 12 × 0.25 = 11 wide at progress 0.25.
    for (std::size_t index = 0; index < to.size(); ++index)
        widths.push_back(from[index] + (to[index] - from[index]) * m_progress);
    return widths;
}

QSize PageIndicator::sizeHint() const {
    // Uses the settled widths, not the blended ones, so the size asked for does not vary with the
    // progress.
    const double width = TourGeometry::indicatorWidth(TourGeometry::dotWidths(m_totalPages, m_currentIndex));
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(TourGeometry::kDotHeight));
}

void PageIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const auto widths = dotWidths();
    double x = (width() - TourGeometry::indicatorWidth(widths)) / 2;
    const double y = (height() - TourGeometry::kDotHeight) / 2;
    for (std::size_t index = 0; index < widths.size(); ++index) {
        // Brightness switches to the new page at once; the width alone is blended.
        const bool current = static_cast<int>(index) == m_currentIndex;
        painter.setBrush(QColor::fromRgbF(1, 1, 1, current ? 0.95f : 0.32f));
        const QRectF dot(x, y, widths[index], TourGeometry::kDotHeight);
        painter.drawRoundedRect(dot, TourGeometry::kDotHeight / 2, TourGeometry::kDotHeight / 2);
        x += widths[index] + TourGeometry::kDotSpacing;
    }
}

} // namespace tessavane::ui
