#pragma once

#include <QAbstractButton>

class QScrollArea;

namespace tessavane::ui {

/// A filter chip of the action picker: a small rounded label, tinted with the highlight colour while it is on. It is
/// reached with Tab (a click leaves the focus where it was); Space or Return toggles it.
class ActionPickerChip final : public QAbstractButton {
public:
    explicit ActionPickerChip(const QString& title, QWidget* parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return m_on; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_on = false;
};

/// The cue at one end of the chip row while more chips lie beyond that end: the row fades out under a chevron, and
/// a click scrolls the row that way.
class ActionPickerChipCue final : public QAbstractButton {
public:
    enum class Side {
        leading,
        trailing
    };
    static constexpr int kWidth = 30;

    ActionPickerChipCue(Side side, QScrollArea* area);

    Side side() const { return m_side; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    Side m_side;
    QScrollArea* m_area;
};

} // namespace tessavane::ui
