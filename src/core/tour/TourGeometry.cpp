/*
 * Computes the tour's sizes from a width, the panel heights and the page position, without keeping
 * any state.
 */
#include "TourGeometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tessavane {

int TourGeometry::imageAreaHeight(double width) {
    // A width of 500 gives 312.5 and so 313, while `windowHeight` keeps the 312.5.
    return static_cast<int>(std::round(imageHeight(width)));
}

double TourGeometry::windowHeight(double width, const std::vector<double>& panelHeights) {
    double height = imageHeight(width);
    if (!panelHeights.empty())
        height += *std::max_element(panelHeights.begin(), panelHeights.end());
    return height <= 1 ? 1 : height;
}

std::vector<double> TourGeometry::dotWidths(int totalPages, int currentIndex) {
    std::vector<double> widths;
    widths.reserve(static_cast<std::size_t>(std::max(totalPages, 0)));
    // A current index outside the pages makes no dot long; a negative page count gives no dots.
    for (int index = 0; index < totalPages; ++index)
        widths.push_back(index == currentIndex ? kCurrentDotWidth : kDotWidth);
    return widths;
}

double TourGeometry::indicatorWidth(const std::vector<double>& dotWidths) {
    // Also keeps `size() - 1` below from wrapping around. Four pages give 24 + 3 * 8 + 3 * 7 = 69.
    if (dotWidths.empty())
        return 0;
    return std::accumulate(dotWidths.begin(), dotWidths.end(), 0.0) +
           kDotSpacing * static_cast<double>(dotWidths.size() - 1);
}

} // namespace tessavane
