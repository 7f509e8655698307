#pragma once

#include <QAbstractButton>

namespace tessavane::ui {

/// The tour's continue button: its title on a blue capsule, 220 × 42, the whole capsule its hit area.
class TourContinueButton final : public QAbstractButton {
public:
    static constexpr int kWidth = 220;
    static constexpr int kHeight = 42;

    explicit TourContinueButton(QWidget* parent = nullptr);

    /// The title's font: 15 pixels, semibold.
    static QFont titleFont(const QFont& base);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
};

} // namespace tessavane::ui
