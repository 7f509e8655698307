#pragma once

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace tessavane::ui {

/// The column a scrolling screen lays its parts out in, and the widget that holds it.
struct ScrollingColumn {
    QWidget* content;
    QVBoxLayout* column;
};

/// Fills `screen` edge to edge with the frameless `area`, scrolling vertically as needed, and makes the column for its
/// content. The caller adds its parts, then hands `content` to the area with `setWidget`.
inline ScrollingColumn fillWithScrollingColumn(QWidget* screen, QScrollArea* area, int margin, int spacing,
                                               Qt::ScrollBarPolicy horizontal) {
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(horizontal);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(spacing);
    return {content, column};
}

} // namespace tessavane::ui
