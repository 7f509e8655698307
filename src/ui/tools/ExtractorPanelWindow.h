#pragma once

#include "TextExtractorView.h"
#include "core/tools/ExtractorPanelSurface.h"
#include "core/tools/TextExtractorManager.h"
#include "ui/feedback/OpacityFader.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tessavane::platform {
class Pasteboard;
}

namespace tessavane::ui {

/// The recent-extractions panel's window: a utility window above ordinary ones with a close control only, moved by
/// its background, never taking the keyboard focus (X11 cannot make a window key without activating its program), so
/// copy buttons and mouse selection work while the user's window keeps the keyboard.
class ExtractorPanelWindow final : public QWidget, public tools::ExtractorPanelSurface {
public:
    using HistorySource = std::function<std::shared_ptr<tools::TextExtractorManager>()>;

    static constexpr int initialWidth = 450;
    static constexpr int initialHeight = 260;

    ExtractorPanelWindow(HistorySource history, platform::Pasteboard& pasteboard);
    ~ExtractorPanelWindow() override;

    void buildContent() override;
    void discardContent() override;
    bool isVisible() const override { return QWidget::isVisible(); }
    void setOpacity(double opacity) override;
    void animateOpacity(double target, double seconds) override;
    void orderFront() override;
    void setCloseHandler(std::function<void()> handler) override;

    /// The list while the content exists.
    TextExtractorView* list() const { return m_list; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    HistorySource m_history;
    platform::Pasteboard& m_pasteboard;
    QPointer<QWidget> m_content;
    QPointer<TextExtractorView> m_list;
    std::function<void()> m_closeHandler;
    OpacityFader m_fader;
};

/// Makes `ExtractorPanelWindow`s; the composition root provides it to core.
class ExtractorPanelWindows final : public tools::ExtractorPanelSurfaceFactory {
public:
    ExtractorPanelWindows(ExtractorPanelWindow::HistorySource history, platform::Pasteboard& pasteboard)
        : m_history(std::move(history))
        , m_pasteboard(pasteboard) {}

    std::unique_ptr<tools::ExtractorPanelSurface> makeExtractorPanelSurface() override {
        return std::make_unique<ExtractorPanelWindow>(m_history, m_pasteboard);
    }

private:
    ExtractorPanelWindow::HistorySource m_history;
    platform::Pasteboard& m_pasteboard;
};

} // namespace tessavane::ui
