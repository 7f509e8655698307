#pragma once

#include <vector>

namespace tessavane {

/// The tour's sizes, in device-independent pixels.
class TourGeometry {
public:
    /// The picture is 1.6 times wider than high.
    static constexpr double kImageAspect = 1.6;
    static constexpr double kDotHeight = 8;
    static constexpr double kDotWidth = 8;
    static constexpr double kCurrentDotWidth = 24;
    static constexpr double kDotSpacing = 7;

    /// The picture's height for a slideshow width, not rounded (the window's height is made from it).
    static double imageHeight(double width) { return width / kImageAspect; }
    /// The picture area as the slideshow lays it out: the image height rounded, halves away from zero.
    static int imageAreaHeight(double width);
    /// The window's height: the picture's plus the tallest text panel; with no pages, the picture's alone. Never
    /// below 1.
    static double windowHeight(double width, const std::vector<double>& panelHeights);
    /// Each dot's width: the current page's long, the others round.
    static std::vector<double> dotWidths(int totalPages, int currentIndex);
    /// The row of dots: their widths and the spaces between them.
    static double indicatorWidth(const std::vector<double>& dotWidths);
};

} // namespace tessavane
