#pragma once

#include <QAbstractButton>

namespace tessavane::ui {

/// A row of the about sheet's "Links" group: a plain button across the row, its title in the primary colour at the
/// leading edge and a chevron in the secondary colour at the trailing edge.
class AppInfoLinkRow final : public QAbstractButton {
public:
    explicit AppInfoLinkRow(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tessavane::ui
