/*
 * Cuts the window to a rounded outline while the mask is wanted, and passes an accepted close on
 * to the owner's handler.
 */
#include "TourWindow.h"

#include "TourSlideshowView.h"

#include <QCloseEvent>
#include <QPainterPath>

namespace tessavane::ui {

TourWindow::TourWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("Tessavane"));
}

void TourWindow::setRoundCornerMask(bool masked) {
    m_masked = masked;
    applyMask();
}

void TourWindow::applyMask() {
    if (!m_masked) {
        clearMask();
        return;
    }
    // A mask keeps the shape it was made with, so it is built from the current rectangle and
    // resizeEvent builds it again.
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), TourSlideshowView::kCornerRadius, TourSlideshowView::kCornerRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void TourWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyMask();
}

void TourWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // A copy: the handler may drop this window's owner.
    if (auto closed = m_closed)
        closed();
}

} // namespace tessavane::ui
