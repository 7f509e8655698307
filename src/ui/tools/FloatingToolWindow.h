#pragma once

#include "core/tools/FloatingPanelContent.h"
#include "core/tools/FloatingPanelSurface.h"
#include "ui/feedback/OpacityFader.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tessavane::ui {

/// The window of a floating tool panel: a utility window above ordinary windows that never takes the keyboard focus
/// (X11 cannot make a window key without activating its program), with a close control and no minimise or zoom
/// control, dragged by its background. Its view tree is a translucent backdrop under the content view.
class FloatingToolWindow final : public QWidget, public FloatingPanelSurface {
public:
    /// Makes a fresh content view for the window's view tree.
    using ContentMaker = std::function<QWidget*()>;

    FloatingToolWindow(const FloatingPanelContent& content, ContentMaker makeContent);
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

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ContentMaker m_makeContent;
    QPointer<QWidget> m_container;
    QPointer<QWidget> m_content;
    std::function<void()> m_closeHandler;
    std::optional<QPoint> m_dragOffset;
    OpacityFader m_fader;
};

} // namespace tessavane::ui
