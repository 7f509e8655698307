#pragma once

#include "core/config/CornerPosition.h"

#include <QPixmap>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QPushButton;

namespace tessavane::ui {

class ClearActionButton;

/// The desktop picture of the position screens with a button on each of its positions. The picture keeps 16 : 9,
/// fitted into the widget's width and height, and follows the palette: a dark window colour shows the dark
/// wallpaper. Clearing a position cross-fades its button over 0.15 s, easing in and out.
class PositionPreview : public QWidget {
public:
    /// `pictureAlignment` places the fitted picture where the widget has room to spare.
    PositionPreview(std::vector<CornerPosition::Corner> positions, Qt::Alignment pictureAlignment,
                    QWidget* parent = nullptr);

    /// What the button of one position shows.
    struct Entry {
        QString label;
        QString tooltip;
        /// Taken by the system: an orange warning sign and a medium-weight label.
        bool taken = false;
        bool showsClearButton = false;
    };
    void setEntry(CornerPosition::Corner position, const Entry& entry);
    /// Without anything to show: the message in the middle of the picture and no buttons. An empty message shows
    /// the buttons again.
    void setEmptyMessage(const QString& message);
    bool isEmpty() const { return !m_emptyMessage.isEmpty(); }
    const QString& emptyMessage() const { return m_emptyMessage; }

    void setOnClick(std::function<void(CornerPosition::Corner)> onClick) { m_onClick = std::move(onClick); }
    void setOnClear(std::function<void(CornerPosition::Corner)> onClear) { m_onClear = std::move(onClear); }

    /// Where the picture is drawn.
    QRect pictureRect() const;
    /// "ClassicWallpaperDark" or "ClassicWallpaperLight", as the palette asks.
    QString wallpaperName() const;
    /// Whether the program ships the wallpaper.
    static bool hasWallpaper(const QString& name);

    QPushButton* button(CornerPosition::Corner position) const;
    ClearActionButton* clearButton(CornerPosition::Corner position) const;
    /// The running cross-fade of a cleared position, if any.
    QPropertyAnimation* clearAnimation() const { return m_clearAnimation; }

    QSize minimumSizeHint() const override { return {320, 180}; }
    QSize sizeHint() const override { return {640, 360}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Slot {
        QPushButton* button = nullptr;
        ClearActionButton* clear = nullptr;
        Entry entry;
    };
    void placeButtons();
    void clear(CornerPosition::Corner position);
    QPixmap wallpaper(const QSize& size) const;

    std::vector<CornerPosition::Corner> m_positions;
    Qt::Alignment m_alignment;
    std::map<CornerPosition::Corner, Slot> m_slots;
    QString m_emptyMessage;
    std::function<void(CornerPosition::Corner)> m_onClick;
    std::function<void(CornerPosition::Corner)> m_onClear;
    QPointer<QPropertyAnimation> m_clearAnimation;
    mutable QPixmap m_wallpaperCache;
    mutable QString m_wallpaperCacheKey;
};

} // namespace tessavane::ui
