#pragma once

#include "core/feedback/ToastSurface.h"
#include "platform/api/Screens.h"
#include "ui/common/OpacityFader.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace tessavane::ui {

/// The toast's floating panel: a rounded notice with a symbol and a message wrapped at word boundaries, at most 300
/// wide, on top of other windows, never taking focus.
class ToastPanel final : public QWidget, public ToastSurface {
public:
    /// Places itself through the screens' coordinate flip.
    explicit ToastPanel(platform::Screens& screens);
    ~ToastPanel() override;

    void setContent(const QString& message, const QString& iconName) override;
    QSizeF fittingSize(double maximumHeight) override;
    QSizeF size() const override;
    void setSize(const QSizeF& size) override;
    void setOrigin(const QPointF& origin) override;
    void setOpacity(double opacity) override;
    void animateOpacity(double target, double seconds, std::function<void()> completion) override;
    void orderFront() override;
    void orderOut() override;
    void setTapHandler(std::function<void()> handler) override;

    /// The message as given.
    QString message() const;
    /// The message as laid out: its lines, separated by line feeds, the last ending in an ellipsis when cut short.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshIcon();
    void layOutMessage();

    platform::Screens& m_screens;
    QLabel* m_icon;
    QLabel* m_message;
    QString m_text;
    QString m_iconName;
    // The last height asked for; until then, the screen's.
    std::optional<double> m_maximumHeight;
    QPointF m_origin;
    std::function<void()> m_tapHandler;
    OpacityFader m_fader;
};

} // namespace tessavane::ui
