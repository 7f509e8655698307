#pragma once

#include "SwitcherPanelWindow.h"

#include "core/tools/switcher/AppSwitcherManager.h"
#include "core/tools/switcher/MemoryProvider.h"
#include "core/tools/switcher/SwitcherPanel.h"
#include "platform/api/ApplicationIcon.h"
#include "platform/api/KeyEvents.h"
#include "platform/api/Screens.h"
#include "platform/api/Subscription.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QVariantAnimation;

namespace tessavane::ui {

/// The picture inside an application icon the platform drew; null when it holds none this side can show.
using ApplicationIconImage = std::function<QPixmap(const platform::ApplicationIconRef&)>;

/// A window a released panel left for the next one: making the window and its tiles is most of a panel's cost.
using SpareSwitcherWindow = std::unique_ptr<SwitcherPanelWindow>;

/// The switcher's panel on the desktop: its window shows the card drawn from its switcher's published state (with the
/// quitter's and the cleaner's), redrawn after every change, and hands clicks, hovers and keys back to the switcher.
/// It holds the switcher weakly: once the switcher has gone, nothing acts on it. With a spare, it takes the window
/// left there, if any, and leaves its own there when it goes (when the spare is empty and still kept).
class QtSwitcherPanel final : public tools::SwitcherPanel {
public:
    QtSwitcherPanel(std::weak_ptr<tools::AppSwitcherManager> switcher, platform::Screens& screens,
                    platform::KeyEvents& keyEvents, tools::MemoryProvider memory, ApplicationIconImage iconImage,
                    std::weak_ptr<SpareSwitcherWindow> spare = {});
    ~QtSwitcherPanel() override;

    QRectF frame() const override { return m_frame; }
    void setFrame(const QRectF& frame) override;
    void animateFrame(const QRectF& frame, double seconds, tools::AnimationCurve curve,
                      std::function<void()> completion) override;
    double alpha() const override;
    void setAlpha(double alpha) override;
    void animateAlpha(double target, double seconds, tools::AnimationCurve curve,
                      std::function<void()> completion) override;
    void setAcceptsMouseMovedEvents(bool accepts) override;
    void animateNextChanges(double seconds, tools::AnimationCurve curve) override;
    void orderFront() override;
    void orderOut() override;
    std::optional<platform::ScreenInfo> screen() const override;
    bool tookPress(std::uint64_t time) const override { return m_window->tookPress(time); }

    SwitcherPanelWindow& window() const { return *m_window; }
    /// Draws the switcher's state now (otherwise on the next turn after a change).
    void redraw();

private:
    void scheduleRedraw();
    /// The picture of the application's icon, looked up when its tile first shows. The look-ups of one turn of the
    /// event loop (one painting's tiles) share what they read.
    QPixmap iconOf(const platform::RunningApplication& application);
    void finishFrameAnimation();
    /// Runs the step with the switcher, when it is still there.
    template <typename Step> void withSwitcher(Step step) const {
        if (auto switcher = m_switcher.lock())
            step(*switcher);
    }

    std::weak_ptr<tools::AppSwitcherManager> m_switcher;
    platform::Screens& m_screens;
    tools::MemoryProvider m_memory;
    ApplicationIconImage m_iconImage;
    // The pictures made of the icons shown, so that an icon is converted once and its tile is not redrawn for the
    // same picture.
    QHash<const platform::ApplicationIcon*, std::pair<platform::ApplicationIconRef, QPixmap>> m_iconPictures;
    // The program's own application, as first drawn.
    std::optional<QString> m_ownBundleIdentifier;
    bool m_ownBundleIdentifierRead = false;
    std::optional<tools::AppIconCache::Batch> m_iconBatch;
    std::weak_ptr<SpareSwitcherWindow> m_spare;
    std::unique_ptr<SwitcherPanelWindow> m_window;
    QRectF m_frame;
    QPointer<QVariantAnimation> m_frameAnimation;
    std::function<void()> m_frameCompletion;
    bool m_visible = false;
    bool m_redrawScheduled = false;
    // Whether a change was published since the card was last drawn.
    bool m_stale = true;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<platform::Subscription> m_subscriptions;
};

/// Makes the switcher's panels; the composition root provides it to core.
class QtSwitcherPanels final : public tools::SwitcherPanelFactory {
public:
    QtSwitcherPanels(platform::Screens& screens, platform::KeyEvents& keyEvents, tools::MemoryProvider memory,
                     ApplicationIconImage iconImage)
        : m_screens(screens)
        , m_keyEvents(keyEvents)
        , m_memory(memory)
        , m_iconImage(std::move(iconImage)) {}

    std::unique_ptr<tools::SwitcherPanel>
    makeSwitcherPanel(std::weak_ptr<tools::AppSwitcherManager> switcher) override {
        return std::make_unique<QtSwitcherPanel>(std::move(switcher), m_screens, m_keyEvents, m_memory, m_iconImage,
                                                 m_spare);
    }
    /// The tiles give the pointer back its arrow as it leaves them.
    void setArrowCursor() override {}

private:
    platform::Screens& m_screens;
    platform::KeyEvents& m_keyEvents;
    tools::MemoryProvider m_memory;
    ApplicationIconImage m_iconImage;
    // The window of the last panel released, kept for the next opening.
    std::shared_ptr<SpareSwitcherWindow> m_spare = std::make_shared<SpareSwitcherWindow>();
};

} // namespace tessavane::ui
