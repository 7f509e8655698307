#pragma once

#include <QWidget>

#include <vector>

namespace tessavane::ui {

/// The row of position dots over the tour's picture: the current page's dot long, the others round. One element for
/// accessibility, named "Page 2 of 5".
class PageIndicator final : public QWidget {
public:
    explicit PageIndicator(QWidget* parent = nullptr);

    void setPages(int totalPages, int currentIndex);
    /// During a page change: the dots' widths between those of `previousIndex` (0) and the current page (1).
    void setTransition(int previousIndex, double progress);

    int totalPages() const { return m_totalPages; }
    int currentIndex() const { return m_currentIndex; }
    /// The dots' widths as drawn now.
    std::vector<double> dotWidths() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_totalPages = 0;
    int m_currentIndex = 0;
    int m_previousIndex = 0;
    double m_progress = 1;
};

} // namespace tessavane::ui
