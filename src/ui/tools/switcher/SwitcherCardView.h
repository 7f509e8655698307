#pragma once

#include "SwitcherTile.h"

#include "core/tools/cleaner/ResidualPanelModel.h"
#include "core/tools/switcher/AppSwitcherViewModel.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QVBoxLayout;

namespace tessavane::ui {

class ResidualPanelView;

/// One tile as the card shows it: the item, its icon and its position in the switcher's list. Where a source is
/// given, the tile takes its icon from it once it shows (see `SwitcherTile::setItem`).
struct SwitcherCardTile {
    tools::AppSwitcherItem item;
    QPixmap icon;
    int index = 0;
    SwitcherTile::IconSource iconSource = {};
};

/// One desktop's group: its header and tiles.
struct SwitcherCardGroup {
    QString name;
    bool isCurrent = false;
    std::vector<SwitcherCardTile> tiles;
};

/// Everything the card draws, taken from the switcher's published state at one moment.
struct SwitcherCardContent {
    QString title;
    /// Empty when no application runs: the card then shows its placeholder.
    std::vector<SwitcherCardGroup> groups;
    int selectedIndex = 0;
    /// The width the groups need; wider than the card, they scroll.
    double contentWidth = 0;
    bool hasClosableApps = false;
    std::optional<tools::MemoryProvider::SystemMemory> systemMemory;
    quint8 pressureLevel = 0;
    bool isScanning = false;
    bool showResidualList = false;
    tools::ResidualPanelContent residual;
};

/// The switcher's card: title, the desktop groups of tiles, the memory row ("Close All", the memory figures, "Clean
/// RAM") and, while it is open, the residual-process panel; a dark rounded card with a light edge. X11 has no blur
/// behind windows, so the card's gradients lie over a dark translucent fill.
class SwitcherCardView final : public QWidget {
public:
    static constexpr int kHeight = 245;
    static constexpr int kHeightWithResidualList = 440;
    static constexpr double kCornerRadius = 28.0;

    explicit SwitcherCardView(QWidget* parent = nullptr);
    ~SwitcherCardView() override;

    void setContent(const SwitcherCardContent& content);
    /// Drops every action (its own and the residual list's) and scrolls back to the start, keeping the tiles for the
    /// next content: the next selection is centred as in a new card.
    void recycle();

    /// A tap on a tile; its close button; the pointer over a tile (every move reports again; leaving changes
    /// nothing).
    void setOnSelect(std::function<void(const platform::RunningApplication&)> action) {
        m_onSelect = std::move(action);
    }
    void setOnClose(std::function<void(const platform::RunningApplication&)> action) { m_onClose = std::move(action); }
    void setOnHoverIndex(std::function<void(int)> action) { m_onHoverIndex = std::move(action); }
    void setOnCloseAll(std::function<void()> action) { m_onCloseAll = std::move(action); }
    void setOnCleanRam(std::function<void()> action) { m_onCleanRam = std::move(action); }
    ResidualPanelView& residualPanel() const { return *m_residual; }

    QString shownTitle() const;
    std::vector<SwitcherTile*> tiles() const { return m_tiles; }
    /// Whether the groups lie in a scroll view now.
    bool groupsScroll() const { return m_groupsScroll; }
    QAbstractButton* closeAllButton() const { return m_closeAll; }
    QAbstractButton* cleanRamButton() const { return m_cleanRam; }
    /// The memory bar's fill width now (absent without memory figures).
    std::optional<double> memoryBarWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildGroups(const SwitcherCardContent& content);
    void refreshMemoryRow(const SwitcherCardContent& content);
    /// Scrolls the selected tile to the middle of the list's width now, animated or at once.
    void centreSelectedTile(int selectedIndex, bool animated);

    SwitcherCardContent m_content;
    QVBoxLayout* m_layout;
    QLabel* m_title;
    QWidget* m_groupsHost;
    QVBoxLayout* m_groupsLayout;
    QScrollArea* m_scroll = nullptr;
    // The running scroll to a new selection, stopped by the next one.
    QPointer<QPropertyAnimation> m_centring;
    // Centres the selection again whenever the scroll area's width changes, until the card is drawn for an opening.
    QMetaObject::Connection m_widthFollower;
    bool m_centreOnResize = true;
    std::vector<SwitcherTile*> m_tiles;
    bool m_groupsScroll = false;
    QWidget* m_divider = nullptr;
    QAbstractButton* m_closeAll;
    QWidget* m_memoryDisplay;
    QLabel* m_memoryText;
    QWidget* m_memoryBar;
    QAbstractButton* m_cleanRam;
    ResidualPanelView* m_residual;
    std::function<void(const platform::RunningApplication&)> m_onSelect;
    std::function<void(const platform::RunningApplication&)> m_onClose;
    std::function<void(int)> m_onHoverIndex;
    std::function<void()> m_onCloseAll;
    std::function<void()> m_onCleanRam;
};

} // namespace tessavane::ui
