#pragma once

#include <QAbstractButton>

namespace tessavane::ui {

/// The tour's round button over the picture: a 32-pixel circle of translucent white with a symbol, the whole circle
/// its hit area.
class TourCircleButton final : public QAbstractButton {
public:
    TourCircleButton(const QString& symbolName, const QString& accessibleName, QWidget* parent = nullptr);

    QString symbolName() const { return m_symbolName; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    QString m_symbolName;
};

} // namespace tessavane::ui
