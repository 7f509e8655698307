#include "DeferredToolbarIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <functional>
#include <memory>
#include <optional>

namespace tessavane::ui {

namespace {

// An icon that asks for the real one at its first use and from then on answers as it does.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> load) : m_load(std::move(load)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override {
        auto* copy = new DeferredIconEngine(m_load);
        copy->m_icon = m_icon;
        return copy;
    }

private:
    const QIcon& icon() {
        if (!m_icon)
            m_icon = m_load();
        return *m_icon;
    }

    std::function<QIcon()> m_load;
    std::optional<QIcon> m_icon;
};

} // namespace

DeferredToolbarIconStyle::DeferredToolbarIconStyle() = default;

QIcon DeferredToolbarIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                             const QWidget* widget) const {
    if (standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The option and the widget are the caller's, gone by the time the icon is drawn: a copy of the one, a guarded
    // pointer to the other.
    std::shared_ptr<const QStyleOption> copied = option ? std::make_shared<QStyleOption>(*option) : nullptr;
    return QIcon(new DeferredIconEngine(
        [style = QPointer<const DeferredToolbarIconStyle>(this), standardIcon, copied, from = QPointer(widget)] {
            return style ? style->QProxyStyle::standardIcon(standardIcon, copied.get(), from.data()) : QIcon();
        }));
}

} // namespace tessavane::ui
