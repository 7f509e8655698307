#pragma once

#include "core/tools/switcher/AppSwitcherViewModel.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace tessavane::ui {

/// One running application in the switcher: its icon, name and memory figure, with a close button when it may be
/// quit. The tile tracks the pointer itself (enter, every move, leave) and takes every click: on the close button
/// only the close, anywhere else the switch.
class SwitcherTile final : public QWidget {
public:
    static constexpr QSize kSize{104, 122};
    /// Gives a tile's icon when it is needed.
    using IconSource = std::function<QPixmap()>;

    explicit SwitcherTile(QWidget* parent = nullptr);

    /// Redraws only when the item differs from the one shown (or the icon or help text changed). With a source, the
    /// icon comes from it instead: at once when the tile has been painted before, else when it is first painted, so
    /// that a tile scrolled out of view asks for no icon until it comes into view.
    void setItem(const tools::AppSwitcherItem& item, const QPixmap& icon, IconSource source = {});
    const tools::AppSwitcherItem& item() const { return m_item; }
    /// The icon shown now (null while the source has not been asked yet).
    const QPixmap& icon() const { return m_icon; }

    void setOnSelect(std::function<void()> action) { m_onSelect = std::move(action); }
    void setOnClose(std::function<void()> action) { m_onClose = std::move(action); }
    void setOnHover(std::function<void(bool)> action) { m_onHover = std::move(action); }

    /// Where the close button lies in the tile; empty when it is not shown.
    QRect closeButtonRect() const;
    bool isCloseHovered() const { return m_closeHovered; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setCloseHovered(bool hovered);

    tools::AppSwitcherItem m_item;
    QPixmap m_icon;
    IconSource m_iconSource;
    // Whether the source is yet to be asked, on the next paint.
    bool m_iconPending = false;
    bool m_painted = false;
    bool m_hasItem = false;
    bool m_closeHovered = false;
    std::function<void()> m_onSelect;
    std::function<void()> m_onClose;
    std::function<void(bool)> m_onHover;
};

} // namespace tessavane::ui
