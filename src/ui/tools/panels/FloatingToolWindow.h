#pragma once

#include "core/feedback/FloatingPanelContent.h"
#include "core/feedback/FloatingPanelSurface.h"
#include "ui/common/OpacityFader.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QSizeGrip;
class QToolButton;

namespace tessavane::platform {
class Screens;
} // namespace tessavane::platform

#include <functional>
#include <optional>

namespace tessavane::ui {

/// The window of a floating tool panel: a frameless utility window above ordinary windows that never takes the
/// keyboard focus (X11 cannot make a window key without activating its program). The window manager gives it no title
/// bar, and a minimise or maximise that something else asks for is undone; its own close control sits in its top-left
/// corner, a resizable one has a size grip in its bottom-right corner, and the user drags it by its background. It goes
/// under its panel's name in window lists. Its view tree is a translucent backdrop under the content view.
///
/// Shown again, a panel stays where the user last dragged it. One the user never moved opens centred on the main
/// screen, or, where that would cover another tool panel on screen, at the nearest place beside one that covers none
/// (offset from the others when the screen has no such place).
class FloatingToolWindow final : public QWidget, public FloatingPanelSurface {
public:
    /// Makes a fresh content view for the window's view tree.
    using ContentMaker = std::function<QWidget*()>;

    /// Opens on the main screen of `screens`, which must outlive the window.
    FloatingToolWindow(const FloatingPanelContent& content, ContentMaker makeContent, platform::Screens& screens);
    ~FloatingToolWindow() override;

    void buildContent() override;
    void replaceContent() override;
    void discardContent() override;
    bool isVisible() const override { return QWidget::isVisible(); }
    void setOpacity(double opacity) override;
    void animateOpacity(double target, double seconds, std::function<void()> completion) override;
    void orderFront() override;
    void setCloseHandler(std::function<void()> handler) override { m_closeHandler = std::move(handler); }

    /// The content view while the view tree exists.
    QWidget* contentView() const { return m_content; }
    /// The view tree's root while it exists.
    QWidget* viewTree() const { return m_container; }
    /// The close control.
    QToolButton* closeButton() const { return m_closeButton; }
    /// Whether the user has dragged the window since it was made.
    bool placedByUser() const { return m_placedByUser; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Where the window opens when the user has not placed it: centred, unless that covers another tool panel.
    QPoint freePlace() const;
    void placeSizeGrip();

    platform::Screens& m_screens;
    ContentMaker m_makeContent;
    QToolButton* m_closeButton;
    // Only on a resizable panel.
    QSizeGrip* m_sizeGrip = nullptr;
    bool m_placedByUser = false;
    QPointer<QWidget> m_container;
    QPointer<QWidget> m_content;
    std::function<void()> m_closeHandler;
    std::optional<QPoint> m_dragOffset;
    OpacityFader m_fader;
};

} // namespace tessavane::ui
